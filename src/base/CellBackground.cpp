/*
 * Builds a tinted view from the cell's content bounds at the time of the call and installs it for
 * the selected state.
 */
#include "base/CellBackground.h"

#include "base/ColorHEX.h"
#include "platform/ui/CollectionViewCell.h"

namespace zq {

void customSelectedBackgroundView(ui::CollectionViewCell* cell) {
  if (!cell) return;
  auto* view = new ui::View(cell->contentView()->bounds());
  view->setBackgroundColor(colorWithHexString(QStringLiteral("#1f1f1f"), 0.2).value_or(QColor()));
  cell->setSelectedBackgroundView(view);
}

}  // namespace zq
