/*
 * Builds the rows of a coin recharge list and the band above them from plain views with fixed
 * frames. A tap goes from the outlined button, held in the row's accessory slot, straight to the
 * callback given at construction.
 */
#include "pay/ui/ZQRechargeRowCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kRechargeListHeaderHeight = 44.5;
constexpr double kRechargeListSide = 15;
}  // namespace

ZQRechargeRowCell::ZQRechargeRowCell(const QString& reuseIdentifier, double buttonWidth,
                                     std::function<void(ui::Button*)> buy, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  setSelectionStyle(SelectionStyle::None);
  textLabel()->setTextColor(style::kTextBlack);
  textLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  auto* button = new ui::Button;
  button->setFrame(QRectF(0, 0, buttonWidth, 29));
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(style::kOrange);
  button->layer().setCornerRadius(5);
  button->setTitleColor(style::kOrange);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  // The handler owns the callback after the move. An empty callback is allowed, and a tap then
  // does nothing.
  button->addTarget(this, ui::TouchUpInside, [buy = std::move(buy)](ui::Control* sender) {
    if (buy) buy(qobject_cast<ui::Button*>(sender));
  });
  setAccessoryView(button);
}

// Reads the button back from the accessory slot, since no member keeps it; with a different kind
// of accessory view in place the cast gives null.
ui::Button* ZQRechargeRowCell::priceButton() const { return qobject_cast<ui::Button*>(accessoryView()); }

ui::View* ZQRechargeRowCell::makeListHeader(double width) {
  auto* header = new ui::View;
  header->setFrame(QRectF(0, 0, width, kRechargeListHeaderHeight));
  header->setBackgroundColor(style::kPageBackground);
  auto* label = new ui::Label(QStringLiteral("请选择充值金额"));
  label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  label->setTextColor(style::kTextGrey);
  // Inset on both sides: for a width of 375 the label starts at 15 and is 345 wide.
  label->setFrame(QRectF(kRechargeListSide, 0, width - 2 * kRechargeListSide, kRechargeListHeaderHeight));
  header->addSubview(label);
  return header;
}

}  // namespace zq
