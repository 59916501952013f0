/*
 * Builds a panel of ten option buttons and a switch, and keeps the chosen option in the buttons'
 * own look instead of in a field. A tap or a switch change is only reported to the delegate; the
 * panel marks nothing by itself. The delegate answers by calling selectedButtonAtIndex or
 * cleanSelectedStatewithSwitch, and selectedIndex reads the result back from the background
 * images.
 */
#include "player/ui/ZQSleepModeChooseView.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayerArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQSwitch.h"

#include <QPointer>

namespace zq {

namespace {

ui::Label* framedLabel(const QRectF& frame) {
  auto* label = new ui::Label;
  label->setFrame(frame);
  return label;
}

// Runs parallel to kTimeTitles, so the two must change together: index 4 is 60 minutes here and
// one hour there.
constexpr int kMinutes[ZQSleepModeChooseView::kOptionCount] = {10, 20, 30, 45, 60, 90, 120, 150, 180, 240};
const char* const kTimeTitles[ZQSleepModeChooseView::kOptionCount] = {
    "10\n分钟", "20\n分钟", "30\n分钟", "45\n分钟", "1\n小时", "1.5\n小时", "2\n小时", "2.5\n小时", "3\n小时", "4\n小时"};

constexpr double kSleepModeChooseViewButtonSide = 50;
constexpr double kSleepModeChooseViewTitleHeight = 45;

ui::Image sleepModeChooseViewNamed(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

ui::View* line(const QRectF& frame) {
  auto* view = new ui::View(frame);
  view->setBackgroundColor(style::kCellLine);
  return view;
}

}  // namespace

// An index outside 0 to 9 gives an empty title. Track titles count from one, so index 0 reads as
// 1.
QString ZQSleepModeChooseView::optionTitle(int type, int index) {
  if (index < 0 || index >= kOptionCount) return {};
  return type == kTimeType ? QString::fromUtf8(kTimeTitles[index]) : QStringLiteral("%1集").arg(index + 1);
}

int ZQSleepModeChooseView::timeOptionMinutes(int index) {
  return index >= 0 && index < kOptionCount ? kMinutes[index] : 0;
}

ZQSleepModeChooseView::ZQSleepModeChooseView(const QRectF& frame, int type, QObject* parent)
    : ui::View(frame, parent), m_sleepViewType(type) {
  registerPlayerArt();
  const double w = frame.width(), h = frame.height();
  setBackgroundColor(style::kWhite);

  m_titleLabel = framedLabel(QRectF(16, 0, 150, kSleepModeChooseViewTitleHeight));
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_titleLabel->setText(type == kTimeType ? QStringLiteral("定时停止播放") : QStringLiteral("定集停止播放"));
  addSubview(m_titleLabel);

  // Five buttons span the width between margins of 16, sharing the rest as four gaps: a width of
  // 375 gives (375 - 32 - 250) / 4 = 23.25. A height of 174 gives a row gap of 9, so the rows
  // start at 55 and 114 and the last ends 10 above the bottom.
  const double hGap = (w - 32 - 5 * kSleepModeChooseViewButtonSide) / 4;
  const double vGap = h - kSleepModeChooseViewTitleHeight - 20 - 2 * kSleepModeChooseViewButtonSide;
  for (int index = 0; index < kOptionCount; ++index) {
    // Fills row by row: index 7 lands in row 1, column 2.
    const int row = index / 5, column = index % 5;
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(16 + column * (kSleepModeChooseViewButtonSide + hGap), 55 + row * (kSleepModeChooseViewButtonSide + vGap), kSleepModeChooseViewButtonSide, kSleepModeChooseViewButtonSide));
    plainLook(button);
    button->setTitle(optionTitle(type, index), ui::StateNormal);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
    // The time titles hold a line break between number and unit, so the label must not be limited
    // to one line.
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setLineBreakMode(ui::LineBreakMode::CharWrap);
    button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    // The tag carries the option to the tap handler, which subtracts the base again: index 3 is
    // stored as 551.
    button->setTag(kButtonTagBase + index);
    button->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      if (auto* d = delegate()) d->sleepModeView(this, sender->tag() - kButtonTagBase);
    });
    addSubview(button);
    m_buttons.append(button);
  }

  QPointer<ZQSleepModeChooseView> self(this);
  // The position comes from the screen's width, not the frame's, so the panel is expected to be as
  // wide as the screen. On a width of 375 the switch runs from 312 to 364.
  m_sleepSettingSwitch = new ZQSwitch(QRectF(Device::profile().width - 63, 7, 52, 32), [self](bool on) {
    if (self && self->delegate()) self->delegate()->sleepModeViewSwitchOnorOff(self, on);
  });
  m_sleepSettingSwitch->setOnTintColor(style::kOrange);
  addSubview(m_sleepSettingSwitch);

  addSubview(line(QRectF(0, 0, w, 0.5)));
  addSubview(line(QRectF(16, kSleepModeChooseViewTitleHeight, w - 16, 0.5)));
  addSubview(line(QRectF(0, h - 0.5, w, 0.5)));
}

// The pressed look is the same as the chosen look. Choosing an option changes the normal state, so
// this method also undoes a choice.
void ZQSleepModeChooseView::plainLook(ui::Button* button) {
  button->setBackgroundImage(sleepModeChooseViewNamed("rectangle"), ui::StateNormal);
  button->setBackgroundImage(sleepModeChooseViewNamed("rectanglegreen"), ui::StateHighlighted);
  button->setTitleColor(style::kTextGrey, ui::StateNormal);
  button->setTitleColor(style::kWhite, ui::StateHighlighted);
}

// Passing false to the clearing step leaves the switch alone, so it does not flick off and on. An
// index out of range leaves no button marked, yet withSwitch still turns the switch on.
void ZQSleepModeChooseView::selectedButtonAtIndex(int index, bool withSwitch) {
  cleanSelectedStatewithSwitch(false);
  if (index >= 0 && index < kOptionCount) {
    m_buttons[index]->setBackgroundImage(sleepModeChooseViewNamed("rectanglegreen"), ui::StateNormal);
    m_buttons[index]->setTitleColor(style::kWhite, ui::StateNormal);
  }
  if (withSwitch) m_sleepSettingSwitch->setOnAuto(true, true);
}

void ZQSleepModeChooseView::cleanSelectedStatewithSwitch(bool withSwitch) {
  for (ui::Button* button : m_buttons) plainLook(button);
  if (withSwitch) m_sleepSettingSwitch->setOnAuto(false, true);
}

// Depends on the image name set by selectedButtonAtIndex; renaming that image in one place alone
// would make this return -1.
int ZQSleepModeChooseView::selectedIndex() const {
  for (int i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->backgroundImageForState(ui::StateNormal).name() == QLatin1String("rectanglegreen")) return i;
  return -1;
}

}  // namespace zq
