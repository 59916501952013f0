/*
 * Passes a table cell's layout to the ZQBookRow it holds, which buildRow has to create first, and
 * sizes that row to the content view after the base class has laid out.
 */
#include "widgets/ui/rows/ZQBookRowCell.h"

namespace zq {

ZQBookRowCell::ZQBookRowCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {}

void ZQBookRowCell::buildRow(const ZQBookRow::Options& options) {
  m_row = ZQBookRow(options);
  m_row.build(contentView());
}

void ZQBookRowCell::setShowWholeBottomLine(bool show) {
  m_showWholeBottomLine = show;
  m_row.setWholeBottomLine(show);
  setNeedsLayout();
}

void ZQBookRowCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  m_row.layout(contentView()->bounds().size());
}

}  // namespace zq
