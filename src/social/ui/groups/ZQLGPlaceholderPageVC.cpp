/*
 * Builds the single gray row that stands in for a list: a centred line of text from ZQBaseVC, as
 * wide as the screen.
 */
#include "social/ui/groups/ZQLGPlaceholderPageVC.h"

#include "app/ui/ZQBaseVC.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ui::TableViewCell* ZQLGPlaceholderPageVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath&) {
  const QString id = QStringLiteral("LGPlaceholderCell");
  ui::TableViewCell* cell = table->dequeueReusableCell(id);
  // A reused cell already has its colour and label, and nothing in it depends on the row or the
  // group, so it goes back untouched; adding the label again would stack a second one.
  if (cell) return cell;
  cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(QColor(238, 238, 238));
  auto* text = new ui::Label;
  text->setFrame(QRectF(0, 40, Device::profile().width, 40));
  text->setText(ZQBaseVC::notBuiltYetText());
  text->setTextAlignment(ui::TextAlignment::Center);
  text->setFont(ui::TextMetrics::shared().font(14));
  text->setTextColor(QColor(135, 135, 135));
  cell->contentView()->addSubview(text);
  return cell;
}

}  // namespace zq
