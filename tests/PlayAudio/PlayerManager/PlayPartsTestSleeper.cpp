// The sleep timer: a time countdown on the virtual clock (whole and fractional starts),
// a count of finished tracks, switching between them and off, and its two delegates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayAudio/PlayerManager/AudioPlaySleeper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// Records each call with the countdown seen at that moment.
class SleepRecorder : public AudioPlaySleepDelegate, public AudioPlaySleepUIDelegate {
 public:
  explicit SleepRecorder(const AudioPlaySleeper* sleeper) : m_sleeper(sleeper) {}
  void sleepEventDidHappened() override {
    ++sleepEvents;
    sleepOnAtEvent = m_sleeper->isSleepOn();
  }
  void doSleepConfigUIChange() override { uiChanges.push_back(m_sleeper->leftSleepTime()); }

  int sleepEvents = 0;
  bool sleepOnAtEvent = false;
  std::vector<double> uiChanges;

 private:
  const AudioPlaySleeper* m_sleeper;
};

TEST(PlayPartsSleeperTest, StartsOff) {
  AudioPlaySleeper sleeper;
  EXPECT_FALSE(sleeper.isSleepOn());
  EXPECT_EQ(sleeper.leftSleepTime(), -1.0);
  EXPECT_EQ(sleeper.leftSleepSection(), -1);
  EXPECT_FALSE(sleeper.autoSleepSection());
  EXPECT_EQ(sleeper.timer(), nullptr);
}

TEST(PlayPartsSleeperTest, TimeCountdownFiresOnceWhenTheTimeReachesOrPassesZero) {
  struct Case {
    double seconds;
    int firingTick;
  };
  for (const Case c : {Case{3.0, 3}, Case{1.0, 1}, Case{2.5, 3}, Case{0.4, 1}, Case{60.75, 61}}) {
    SCOPED_TRACE(c.seconds);
    test::ScopedVirtualClock clock;
    AudioPlaySleeper sleeper;
    SleepRecorder recorder(&sleeper);
    sleeper.setDelegate(&recorder);
    sleeper.setUiDelegate(&recorder);
    sleeper.configureLeftTimeInterval(c.seconds);
    ASSERT_TRUE(sleeper.isSleepOn());
    ASSERT_NE(sleeper.timer(), nullptr);
    EXPECT_EQ(sleeper.timer()->mode(), TimerMode::Common);
    EXPECT_EQ(sleeper.leftSleepTime(), c.seconds);

    for (int tick = 1; tick < c.firingTick; ++tick) clock->advance(1000);
    EXPECT_EQ(recorder.sleepEvents, 0);
    EXPECT_TRUE(sleeper.isSleepOn());
    EXPECT_DOUBLE_EQ(sleeper.leftSleepTime(), c.seconds - (c.firingTick - 1));

    clock->advance(1000);
    EXPECT_EQ(recorder.sleepEvents, 1);
    EXPECT_TRUE(recorder.sleepOnAtEvent);  // switched off after the delegate was told
    EXPECT_FALSE(sleeper.isSleepOn());
    EXPECT_EQ(sleeper.timer(), nullptr);
    EXPECT_EQ(sleeper.leftSleepTime(), -1.0);
    // The UI was told on every tick, the last one included (after switching off).
    ASSERT_EQ(recorder.uiChanges.size(), static_cast<size_t>(c.firingTick));
    EXPECT_EQ(recorder.uiChanges.back(), -1.0);

    clock->advance(10000);
    EXPECT_EQ(recorder.sleepEvents, 1);
    EXPECT_EQ(recorder.uiChanges.size(), static_cast<size_t>(c.firingTick));
  }
}

TEST(PlayPartsSleeperTest, CountdownTicksWhileAListIsDragged) {
  test::ScopedVirtualClock clock;
  AudioPlaySleeper sleeper;
  SleepRecorder recorder(&sleeper);
  sleeper.setDelegate(&recorder);
  sleeper.configureLeftTimeInterval(2);
  RunLoop::beginTracking();
  clock->advance(2000);
  const int eventsWhileTracking = recorder.sleepEvents;
  RunLoop::endTracking();
  EXPECT_EQ(eventsWhileTracking, 1);
}

TEST(PlayPartsSleeperTest, TrackCountSwitchesOffAtZero) {
  AudioPlaySleeper sleeper;
  SleepRecorder recorder(&sleeper);
  sleeper.setUiDelegate(&recorder);
  sleeper.configureLeftSectionCount(2);
  EXPECT_TRUE(sleeper.isSleepOn());
  EXPECT_TRUE(sleeper.autoSleepSection());
  EXPECT_EQ(sleeper.timer(), nullptr);

  EXPECT_EQ(sleeper.reduceOnceLeftSectionCount(), 1);
  EXPECT_TRUE(sleeper.isSleepOn());
  EXPECT_EQ(sleeper.reduceOnceLeftSectionCount(), 0);
  EXPECT_FALSE(sleeper.isSleepOn());
  EXPECT_EQ(sleeper.leftSleepSection(), -1);
  EXPECT_EQ(recorder.uiChanges.size(), 2u);

  // A stray reduction while off keeps it off.
  EXPECT_EQ(sleeper.reduceOnceLeftSectionCount(), -1);
  EXPECT_FALSE(sleeper.isSleepOn());
  EXPECT_EQ(sleeper.leftSleepSection(), -1);
}

TEST(PlayPartsSleeperTest, ConfiguringReplacesSwitchesOffOrIsIgnored) {
  test::ScopedVirtualClock clock;
  AudioPlaySleeper sleeper;
  SleepRecorder recorder(&sleeper);
  sleeper.setDelegate(&recorder);

  // Values that are ignored leave a running track count alone.
  sleeper.configureLeftSectionCount(3);
  for (double ignored : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) sleeper.configureLeftTimeInterval(ignored);
  sleeper.configureLeftSectionCount(0);
  EXPECT_EQ(sleeper.leftSleepSection(), 3);
  EXPECT_TRUE(sleeper.autoSleepSection());
  EXPECT_EQ(sleeper.timer(), nullptr);

  // A time countdown replaces the track count.
  sleeper.configureLeftTimeInterval(5);
  EXPECT_EQ(sleeper.leftSleepSection(), -1);
  EXPECT_FALSE(sleeper.autoSleepSection());
  EXPECT_NE(sleeper.timer(), nullptr);

  // A track count replaces the time countdown, whose timer no longer ticks.
  sleeper.configureLeftSectionCount(4);
  EXPECT_EQ(sleeper.leftSleepTime(), -1.0);
  EXPECT_EQ(sleeper.timer(), nullptr);
  clock->advance(10000);
  EXPECT_EQ(recorder.sleepEvents, 0);
  EXPECT_EQ(sleeper.leftSleepSection(), 4);

  // -1, or any other negative count, switches off.
  for (qint64 off : {qint64(-1), qint64(-5)}) {
    sleeper.configureLeftTimeInterval(5);
    sleeper.configureLeftSectionCount(off);
    EXPECT_FALSE(sleeper.isSleepOn());
    EXPECT_EQ(sleeper.leftSleepSection(), -1);
    EXPECT_EQ(sleeper.leftSleepTime(), -1.0);
  }

  // Clearing keeps the track-count flag as it was.
  sleeper.configureLeftSectionCount(2);
  sleeper.clearAutoSleepConf();
  EXPECT_FALSE(sleeper.isSleepOn());
  EXPECT_TRUE(sleeper.autoSleepSection());
  clock->advance(10000);
  EXPECT_EQ(recorder.sleepEvents, 0);
}

TEST(PlayPartsSleeperTest, DelegatesAreHeldWeakly) {
  test::ScopedVirtualClock clock;
  AudioPlaySleeper sleeper;
  {
    SleepRecorder gone(&sleeper);
    sleeper.setDelegate(&gone);
    sleeper.setUiDelegate(&gone);
    EXPECT_EQ(sleeper.delegate(), &gone);
  }
  EXPECT_EQ(sleeper.delegate(), nullptr);
  EXPECT_EQ(sleeper.uiDelegate(), nullptr);
  sleeper.configureLeftTimeInterval(1);
  clock->advance(1000);  // nobody left to tell; the countdown still ends
  EXPECT_FALSE(sleeper.isSleepOn());

  // A sleeper destroyed mid-countdown leaves nothing behind on the clock.
  auto shortLived = std::make_unique<AudioPlaySleeper>();
  shortLived->configureLeftTimeInterval(30);
  shortLived.reset();
  EXPECT_EQ(clock->pendingCount(), 0);
}

}  // namespace
