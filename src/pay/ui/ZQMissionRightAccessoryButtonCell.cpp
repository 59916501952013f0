/*
 * Builds a mission row's action button and sizes it to its title. The button is created once and
 * reports taps through the delegate, while layout refits its width to whatever title it carries at
 * that moment.
 */
#include "pay/ui/ZQMissionRightAccessoryButtonCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kMissionButtonHeight = 28;
constexpr double kMissionButtonLeast = 64;
}  // namespace

ZQMissionRightAccessoryButtonCell::ZQMissionRightAccessoryButtonCell(const QString& reuseIdentifier, QObject* parent)
    : ZQMissionCell(reuseIdentifier, parent) {
  m_doActionButton = new ui::Button;
  m_doActionButton->layer().setCornerRadius(4);
  m_doActionButton->setClipsToBounds(true);
  m_doActionButton->setBackgroundColor(style::kOrange);
  m_doActionButton->setTitleColor(style::kWhite, ui::StateNormal);
  m_doActionButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_doActionButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    // The delegate is looked up at tap time, so one set or replaced after construction is
    // honoured; with none, the tap does nothing.
    if (ZQMissionRightAccessoryButtonCellDelegate* d = m_delegate.get()) d->doActionButtonDidTap(this);
  });
  contentView()->addSubview(m_doActionButton);
}

void ZQMissionRightAccessoryButtonCell::layoutSubviews() {
  ZQMissionCell::layoutSubviews();
  const QRectF slot = accessoryFrame(kMissionButtonHeight);
  const QString title = m_doActionButton->titleForState(ui::StateNormal);
  const double textWidth = ui::TextMetrics::shared().singleLineSize(title, m_doActionButton->titleLabel()->font()).width();
  // The title gets 20 points of padding, within a floor of 64 and a ceiling of the slot: a
  // 30-point title gives 64, a 70-point one 90. The right edge stays fixed and growth goes left.
  const double width = std::clamp(textWidth + 20, kMissionButtonLeast, slot.width());
  m_doActionButton->setFrame(QRectF(slot.right() - width, slot.top(), width, slot.height()));
}

}  // namespace zq
