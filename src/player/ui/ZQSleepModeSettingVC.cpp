/*
 * Connects a time panel and a track panel to the play manager's sleep timer, of which one kind is
 * shown as running at a time. Taps and switching on both end in sleepModeView, which saves the
 * option's index, resets the other panel if it was active and starts the timer.
 * decorateUIAccordingSet then redraws the page from the timer, and doSleepConfigUIChange follows
 * the countdown and resets a panel when its count has run out. m_showState records which panel is
 * active and decides how much has to be reset on the next choice.
 */
#include "player/ui/ZQSleepModeSettingVC.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQColorSetting.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <algorithm>
#include <cmath>

namespace zq {

namespace {

ui::Label* sleepModeSettingVCFramedLabel(const QRectF& frame) {
  auto* label = new ui::Label;
  label->setFrame(frame);
  return label;
}

constexpr double kCountBarHeight = 45;
constexpr double kPanelHeight = 174;
constexpr double kPanelGap = 10;
constexpr double kInsetAnimationSeconds = 0.4;
constexpr int kDefaultTimeIndex = 4;  // one hour
constexpr int kDefaultSectionIndex = 0;  // one track

}  // namespace

ZQSleepModeSettingVC::ZQSleepModeSettingVC(QObject* parent) : ZQBaseVC(parent) {}

// Fetched through the play manager on each use, so the page keeps no copy of the timer's state
// that could go stale.
AudioPlaySleep& ZQSleepModeSettingVC::sleeper() const { return *screensPlayManager().sleeper(); }

// The caller picks the fallback: 0 when redrawing a running timer, the panel's default when its
// switch is turned on. A stored 7 is returned as 7, while 10 gives the fallback.
int ZQSleepModeSettingVC::storedOptionIndex(const char* key, int fallback) {
  const auto stored = UserDefaults::standard().objectForKey(QString::fromLatin1(key));
  if (!stored) return fallback;
  bool ok = false;
  const qint64 index = stored->toLongLong(&ok);
  // Only 0…9 were ever written; anything else (another number, a text) counts as absent.
  if (!ok || index < 0 || index >= ZQSleepModeChooseView::kOptionCount) return fallback;
  return int(index);
}

// Minutes are not split into hours: 3725 seconds gives 62:05 and four hours gives 240:00.
// Fractions are cut off, so 59.9 shows 00:59, and a small negative value such as -5 shows 00:00.
QString ZQSleepModeSettingVC::timeText(double seconds) {
  const qint64 minutes = qint64(seconds / 60);
  const qint64 rest = std::max<qint64>(0, qint64(seconds - double(minutes) * 60));
  return QString::asprintf("%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(rest));
}

void ZQSleepModeSettingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  ui::View* root = view();
  root->setBackgroundColor(pageBackgroundColor());
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("睡眠模式"));
  addLeftBackBarItem(this);

  const double screenWidth = Device::profile().width;
  const double barHeight = customBarHeight();
  const QRectF b = root->bounds();
  m_contentScrollView = new ui::ScrollView;
  m_contentScrollView->setFrame(QRectF(0, barHeight, b.width(), b.height() - barHeight));
  m_contentScrollView->setBackgroundColor(pageBackgroundColor());
  m_contentScrollView->setContentSize(QSizeF(screenWidth, b.height() - barHeight));
  m_contentScrollView->setClipsToBounds(true);
  root->addSubview(m_contentScrollView);

  const double width = m_contentScrollView->frame().width();
  // The count area sits at the top of the scroll content with the panels below it, so a negative
  // top inset of its height hides it and moves the panels up together.
  m_topView = new ui::View(QRectF(0, 0, width, kTopViewHeight));
  m_topView->setBackgroundColor(pageBackgroundColor());
  auto* bar = new ui::View(QRectF(0, 0, width, kCountBarHeight));
  bar->setBackgroundColor(style::kWhite);
  // The right-aligned count ends just before the fixed text. On a screen 375 wide the label ends
  // at 27.5 + 132 = 159.5 and the text starts 8 further on.
  m_countingLabel = sleepModeSettingVCFramedLabel(QRectF(0, 0, (screenWidth - 320) / 2 + 132, kCountBarHeight));
  m_countingLabel->setTextColor(style::kThemeGreen);
  m_countingLabel->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize));
  m_countingLabel->setTextAlignment(ui::TextAlignment::Right);
  bar->addSubview(m_countingLabel);
  auto* after = sleepModeSettingVCFramedLabel(QRectF(m_countingLabel->frame().right() + 8, 0, 134, kCountBarHeight));
  after->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  after->setText(QStringLiteral("后停止播放"));
  bar->addSubview(after);
  auto* line = new ui::View(QRectF(0, 44.5, width, 0.5));
  line->setBackgroundColor(style::kCellLine);
  bar->addSubview(line);
  m_topView->addSubview(bar);
  m_contentScrollView->addSubview(m_topView);

  m_timeSleepView = new ZQSleepModeChooseView(QRectF(0, m_topView->frame().bottom(), screenWidth, kPanelHeight),
                                              ZQSleepModeChooseView::kTimeType);
  m_sectionSleepView =
      new ZQSleepModeChooseView(QRectF(0, m_timeSleepView->frame().bottom() + kPanelGap, screenWidth, kPanelHeight),
                                ZQSleepModeChooseView::kSectionType);
  m_timeSleepView->setDelegate(this, this);
  m_sectionSleepView->setDelegate(this, this);
  m_contentScrollView->addSubview(m_timeSleepView);
  m_contentScrollView->addSubview(m_sectionSleepView);

  // Comes last because it uses the count label and both panels, which must exist by then.
  decorateUIAccordingSet();
}

void ZQSleepModeSettingVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The screen on top hears the countdown (the player page does the same).
  sleeper().setUiDelegate(this);
}

void ZQSleepModeSettingVC::setTopInset(double top) {
  ui::EdgeInsets inset = m_contentScrollView->contentInset();
  inset.top = top;
  m_contentScrollView->setContentInset(inset);
  // Keep the offset within what the new inset allows: a negative top scrolls the count
  // area out of the clipped scroll view, zero brings it back.
  const QPointF lo = m_contentScrollView->minimumContentOffset();
  const QPointF hi = m_contentScrollView->maximumContentOffset();
  QPointF offset = m_contentScrollView->contentOffset();
  // std::clamp needs its lower bound not to exceed the upper one. Content shorter than the view
  // could put hi below lo, so the upper bound is raised to lo.
  offset.setY(std::clamp(offset.y(), lo.y(), std::max(lo.y(), hi.y())));
  m_contentScrollView->setContentOffset(offset);
}

void ZQSleepModeSettingVC::showTopView(bool show) {
  // Hidden means the top inset one count area up from zero, however often it is asked.
  const double top = show ? 0 : -kTopViewHeight;
  ui::Animator::animate(kInsetAnimationSeconds, [this, top] { setTopInset(top); });
}

void ZQSleepModeSettingVC::showTimeLeft() { m_countingLabel->setText(timeText(sleeper().leftSleepTime())); }

void ZQSleepModeSettingVC::showSectionsLeft() {
  m_countingLabel->setText(QStringLiteral("%1集").arg(sleeper().leftSleepSection()));
}

// Rebuilds the page from the timer, looking at time before tracks. The marked button comes from
// the saved index, not from what is left on the timer, so the index must be saved before this
// runs. With nothing running it hides the count area and leaves the panels' marks as they are.
void ZQSleepModeSettingVC::decorateUIAccordingSet() {
  if (!m_contentScrollView) return;
  AudioPlaySleep& timer = sleeper();
  if (timer.leftSleepTime() > 0) {
    m_showState = ShowTime;
    setTopInset(0);
    m_timeSleepView->selectedButtonAtIndex(storedOptionIndex(kLastSleepTimeKey, 0), true);
    showTimeLeft();
  } else if (timer.leftSleepSection() > 0) {
    m_showState = ShowSection;
    setTopInset(0);
    m_sectionSleepView->selectedButtonAtIndex(storedOptionIndex(kLastSleepSectionKey, 0), true);
    showSectionsLeft();
  } else {
    m_showState = ShowNothing;
    setTopInset(-kTopViewHeight);
  }
}

// The timer is set first because the redraw reads its remaining time from it.
void ZQSleepModeSettingVC::setTimeSleep(double seconds) {
  sleeper().configureLeftTimeInterval(seconds);
  decorateUIAccordingSet();
}

void ZQSleepModeSettingVC::setSectionSleep(qint64 tracks) {
  sleeper().configureLeftSectionCount(tracks);
  decorateUIAccordingSet();
}

// Handles a tap, and also the switch being turned on. For time option 4, index 4 is saved, 60
// minutes become 3600 seconds for the timer, and the tip names 60 minutes.
void ZQSleepModeSettingVC::sleepModeView(ZQSleepModeChooseView* panel, int index) {
  if (index < 0 || index >= ZQSleepModeChooseView::kOptionCount) return;
  UserDefaults& defaults = UserDefaults::standard();
  if (panel->sleepViewType() == ZQSleepModeChooseView::kTimeType) {
    const int minutes = ZQSleepModeChooseView::timeOptionMinutes(index);
    // Saved before setTimeSleep, whose redraw reads the index back to mark the button.
    defaults.setInteger(index, QString::fromLatin1(kLastSleepTimeKey));
    switch (m_showState) {
      case ShowNothing:
        m_timeSleepView->selectedButtonAtIndex(index, true);
        showTopView(true);
        break;
      case ShowTime:
        // The time switch is already on in this state, so only the marked button moves.
        m_timeSleepView->selectedButtonAtIndex(index, false);
        break;
      default:
        // Time replaces a track count: the other panel is cleared with its switch off, and the old
        // setting is dropped before the new one is made. The switch is moved without its handler,
        // which would otherwise come back here as a switch-off.
        m_sectionSleepView->cleanSelectedStatewithSwitch(true);
        sleeper().clearAutoSleepConf();
        m_timeSleepView->selectedButtonAtIndex(index, true);
        break;
    }
    m_showState = ShowTime;
    setTimeSleep(minutes * 60.0);
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("%1分钟播放完毕后进入睡眠模式").arg(minutes), QString());
  } else {
    // The index is saved, not the number of tracks: index 2 is stored as 2 and stops after 3.
    const int tracks = index + 1;
    defaults.setInteger(index, QString::fromLatin1(kLastSleepSectionKey));
    switch (m_showState) {
      case ShowNothing:
        m_sectionSleepView->selectedButtonAtIndex(index, true);
        showTopView(true);
        break;
      case ShowTime:
        m_sectionSleepView->selectedButtonAtIndex(index, true);
        // The mirror of the change from tracks to time: the time panel and the old setting are
        // cleared before setSectionSleep starts the count.
        m_timeSleepView->cleanSelectedStatewithSwitch(true);
        sleeper().clearAutoSleepConf();
        break;
      default:
        m_sectionSleepView->selectedButtonAtIndex(index, false);
        break;
    }
    m_showState = ShowSection;
    setSectionSleep(tracks);
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("播放%1集完毕后进入睡眠模式").arg(tracks), QString());
  }
}

void ZQSleepModeSettingVC::sleepModeViewSwitchOnorOff(ZQSleepModeChooseView* panel, bool on) {
  const bool time = panel->sleepViewType() == ZQSleepModeChooseView::kTimeType;
  if (on) {
    // Turning the switch on acts like a tap on the last used option, or on one hour or one track
    // when nothing valid is saved.
    sleepModeView(panel, time ? storedOptionIndex(kLastSleepTimeKey, kDefaultTimeIndex)
                              : storedOptionIndex(kLastSleepSectionKey, kDefaultSectionIndex));
  } else {
    // The listener has already moved the switch, so only the buttons are cleared.
    panel->cleanSelectedStatewithSwitch(false);
    sleeper().clearAutoSleepConf();
    m_showState = ShowNothing;
  }
  const AudioPlaySleep& timer = sleeper();
  // Visibility follows what the timer holds after the change, not the switch position.
  showTopView(timer.leftSleepSection() >= 1 || timer.leftSleepTime() > 0);
}

// Runs when the timer reports a change, and does nothing until the page's views exist.
// autoSleepSection tells which kind of count to check for having run out.
void ZQSleepModeSettingVC::doSleepConfigUIChange() {
  if (!m_contentScrollView) return;
  AudioPlaySleep& timer = sleeper();
  if (timer.autoSleepSection() && timer.leftSleepSection() <= 0) {
    sleepModeViewSwitchOnorOff(m_sectionSleepView, false);
    // The switch-off path leaves the switch where it is, as it expects the listener to have moved
    // it. Here the timer ended by itself, so the switch has to be turned off as well.
    m_sectionSleepView->cleanSelectedStatewithSwitch(true);
  }
  // The timer is held by reference, so this test sees the state the branch above left behind. It
  // also holds when no count is set at all, and then the time panel is simply cleared again.
  if (!timer.autoSleepSection() && timer.leftSleepTime() <= 0) {
    sleepModeViewSwitchOnorOff(m_timeSleepView, false);
    m_timeSleepView->cleanSelectedStatewithSwitch(true);
  }
  if (timer.leftSleepSection() > 0)
    showSectionsLeft();
  else if (timer.leftSleepTime() > 0)
    showTimeLeft();
}

}  // namespace zq
