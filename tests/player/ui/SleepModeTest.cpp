// The sleep-mode screen driven by taps over the player's real sleep timer: the count area,
// the two panels' switches and options, the tips, the countdown shown while the screen is
// the timer's UI delegate, and stored option indices that are not options.
#include "ChromeTestSupport.h"
#include "PlayAudio/PlayerManager/AudioPlaySleep.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "player/ui/ZQSleepModeSettingVC.h"
#include "player/ui/ZQTimeSleepHeadView.h"
#include "widgets/ui/controls/ZQSwitch.h"

namespace zq::test {
namespace {

class SleepModeTest : public ChromeTest {
 protected:
  ZQSleepModeSettingVC* open(const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    vc = new ZQSleepModeSettingVC;
    present(vc, profile);
    return vc;
  }
  AudioPlaySleep& sleeper() const { return *manager->sleeper(); }
  ZQSleepModeChooseView* timePanel() const { return vc->timeSleepView(); }
  ZQSleepModeChooseView* trackPanel() const { return vc->sectionSleepView(); }
  QString counting() const { return vc->countingLabel()->text(); }
  bool countAreaShown() const { return driver->isVisibleOnScreen(vc->countingLabel()); }
  bool tipShows(const QString& text) const { return driver->findByText(text) != nullptr; }
  void tapOption(ZQSleepModeChooseView* panel, int index) {
    ASSERT_TRUE(driver->tap(panel->buttons().at(index))) << driver->lastFailure().toStdString();
    driver->settle();
  }
  void tapSwitch(ZQSleepModeChooseView* panel) {
    ASSERT_TRUE(driver->tap(panel->sleepSettingSwitch())) << driver->lastFailure().toStdString();
    driver->settle();
  }

  ZQSleepModeSettingVC* vc = nullptr;
};

TEST_F(SleepModeTest, OpensWithNothingActive) {
  open();
  EXPECT_EQ(vc->showState(), 0);
  EXPECT_FALSE(countAreaShown()) << "the count area is scrolled out of the clipped view";
  EXPECT_EQ(vc->contentScrollView()->contentInset().top, -55);
  for (ZQSleepModeChooseView* panel : {timePanel(), trackPanel()}) {
    EXPECT_FALSE(panel->sleepSettingSwitch()->isOn());
    EXPECT_EQ(panel->selectedIndex(), -1);
  }
  EXPECT_EQ(sleeper().uiDelegate(), vc);
  EXPECT_EQ(timePanel()->buttons().at(5)->titleForState(ui::StateNormal), QStringLiteral("1.5\n小时"));
  EXPECT_EQ(trackPanel()->buttons().at(9)->titleForState(ui::StateNormal), QStringLiteral("10集"));
}

TEST_F(SleepModeTest, TimeSwitchFirstChoosesAnHourThenOptionsRestartTheCountdown) {
  open();
  tapSwitch(timePanel());
  EXPECT_EQ(vc->showState(), 1);
  EXPECT_EQ(sleeper().leftSleepTime(), 3600);
  EXPECT_EQ(counting(), QStringLiteral("60:00"));
  EXPECT_TRUE(tipShows(QStringLiteral("60分钟播放完毕后进入睡眠模式")));
  EXPECT_EQ(timePanel()->selectedIndex(), 4);
  EXPECT_TRUE(timePanel()->sleepSettingSwitch()->isOn());
  EXPECT_TRUE(countAreaShown());
  EXPECT_EQ(UserDefaults::standard().integerForKey(QString::fromLatin1(kLastSleepTimeKey)), 4);
  driver->advance(1000);
  EXPECT_EQ(counting(), QStringLiteral("59:59")) << "the screen hears every tick";

  tapOption(timePanel(), 5);  // "1.5\n小时"
  EXPECT_EQ(counting(), QStringLiteral("90:00"));
  EXPECT_TRUE(tipShows(QStringLiteral("90分钟播放完毕后进入睡眠模式")));
  driver->advance(10000);
  EXPECT_EQ(counting(), QStringLiteral("89:50"));
  tapOption(timePanel(), 5);  // the same option again: from the full length
  EXPECT_EQ(counting(), QStringLiteral("90:00"));
  EXPECT_EQ(sleeper().leftSleepTime(), 5400);
  tapOption(timePanel(), 9);
  EXPECT_EQ(counting(), QStringLiteral("240:00")) << "minutes past 99 take three digits";
  EXPECT_EQ(timePanel()->selectedIndex(), 9);
  shot(QStringLiteral("sleep-time-active-375.png"));

  // The switch off stops the timer; playback is left alone.
  const quint64 state = manager->apm_state().get();
  tapSwitch(timePanel());
  EXPECT_EQ(vc->showState(), 0);
  EXPECT_FALSE(sleeper().isSleepOn());
  EXPECT_EQ(timePanel()->selectedIndex(), -1);
  EXPECT_FALSE(countAreaShown());
  EXPECT_EQ(manager->apm_state().get(), state);
}

TEST_F(SleepModeTest, ATrackOptionDuringATimeCountdownTakesOver) {
  open();
  tapOption(timePanel(), 2);
  ASSERT_EQ(counting(), QStringLiteral("30:00"));
  tapOption(trackPanel(), 1);  // "2集"
  EXPECT_EQ(vc->showState(), 2);
  EXPECT_FALSE(timePanel()->sleepSettingSwitch()->isOn());
  EXPECT_EQ(timePanel()->selectedIndex(), -1);
  EXPECT_LT(sleeper().leftSleepTime(), 0) << "the timer is stopped";
  EXPECT_EQ(sleeper().leftSleepSection(), 2);
  EXPECT_EQ(counting(), QStringLiteral("2集"));
  EXPECT_TRUE(tipShows(QStringLiteral("播放2集完毕后进入睡眠模式")));
  EXPECT_TRUE(trackPanel()->sleepSettingSwitch()->isOn());
  driver->advance(5000);
  EXPECT_EQ(counting(), QStringLiteral("2集")) << "no time runs";
}

TEST_F(SleepModeTest, ThreeTracksCountDownAndThenTheTrackModeSwitchesOff) {
  open();
  tapOption(trackPanel(), 2);  // "3集"
  QStringList shown{counting()};
  for (int track = 0; track < 3; ++track) {
    sleeper().reduceOnceLeftSectionCount();  // what the player does at each finished track
    driver->settle();
    shown << counting();
  }
  // The label keeps its last count while the count area slides away.
  EXPECT_EQ(shown, QStringList({"3集", "2集", "1集", "1集"}));
  EXPECT_FALSE(trackPanel()->sleepSettingSwitch()->isOn());
  EXPECT_EQ(trackPanel()->selectedIndex(), -1);
  EXPECT_EQ(vc->showState(), 0);
  EXPECT_FALSE(countAreaShown());
  EXPECT_EQ(vc->contentScrollView()->contentInset().top, -55);
}

TEST_F(SleepModeTest, StoredIndicesThatAreNoOptionsReadAsAbsent) {
  const QVariant stored[] = {QVariant(12), QVariant(-3), QVariant(QStringLiteral("abc"))};
  for (const QVariant& value : stored) {
    UserDefaults::standard().setObject(value, QString::fromLatin1(kLastSleepTimeKey));
    UserDefaults::standard().setObject(value, QString::fromLatin1(kLastSleepSectionKey));
    // A countdown running when the screen opens: the redraw selects the first option.
    sleeper().configureLeftTimeInterval(300);
    open();
    EXPECT_EQ(timePanel()->selectedIndex(), 0) << value.toString().toStdString();
    EXPECT_EQ(counting(), QStringLiteral("05:00"));
    tapSwitch(timePanel());  // off
    EXPECT_FALSE(sleeper().isSleepOn());
    tapSwitch(timePanel());  // on: one hour
    EXPECT_EQ(timePanel()->selectedIndex(), 4);
    EXPECT_EQ(counting(), QStringLiteral("60:00"));
    tapSwitch(trackPanel());  // on: one track
    EXPECT_EQ(trackPanel()->selectedIndex(), 0);
    EXPECT_EQ(counting(), QStringLiteral("1集"));
    sleeper().clearAutoSleepConf();
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

TEST_F(SleepModeTest, ScreensRendered) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    const int w = int(profile.width);
    open(profile);
    EXPECT_EQ(timePanel()->frame(), QRectF(0, 55, w, 174));
    EXPECT_EQ(trackPanel()->frame(), QRectF(0, 55 + 174 + 10, w, 174));
    EXPECT_EQ(vc->countingLabel()->frame(), QRectF(0, 0, (w - 320) / 2.0 + 132, 45));
    shot(QStringLiteral("sleep-nothing-%1.png").arg(w));
    tapOption(timePanel(), 3);
    driver->advance(61000);
    EXPECT_EQ(counting(), QStringLiteral("43:59"));
    shot(QStringLiteral("sleep-time-%1.png").arg(w));
    tapOption(trackPanel(), 4);
    shot(QStringLiteral("sleep-tracks-%1.png").arg(w));
    sleeper().clearAutoSleepConf();
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
  // The alternative head of the time option, which no screen places: shown on its own
  // page, in the place of the time panel, so that it lies over nothing of the screen.
  open();
  bool told = false;
  auto* page = new ui::View(vc->view()->bounds().adjusted(0, 64, 0, 0));  // under the bar
  page->setBackgroundColor(vc->view()->backgroundColor());
  vc->view()->addSubview(page);
  auto* head = new ZQTimeSleepHeadView(QRectF(0, 0, 375, 130), [&told](bool on) { told = on; });
  head->timeLabel()->setText(QStringLiteral("25:00"));
  page->addSubview(head);
  ASSERT_TRUE(driver->tap(head->timeSleepSwitch()));
  EXPECT_TRUE(told);
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("定时停止播放"), page)));
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("后停止播放"), page)));
  EXPECT_TRUE(driver->isVisibleOnScreen(head->timeLabel()));
  // The time ends before "后停止播放" starts (their frames, as given, overlap by 2 points).
  const ui::View* after = driver->findByText(QStringLiteral("后停止播放"), page);
  EXPECT_LE(head->timeLabel()->frame().x() + head->timeLabel()->sizeThatFits(QSizeF(1e6, 21)).width(), after->frame().x());
  shot(QStringLiteral("sleep-time-head-375.png"));
}

}  // namespace
}  // namespace zq::test
