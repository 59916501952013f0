// History saving: what a save writes and announces, and the listened seconds counted on
// the monotonic clock (wall clock set back, runs at the five-hour limit, ends without a
// begin, the end of the process).
#include <gtest/gtest.h>

#include "PlayAudio/PlayerManager/AudioHistorySave.h"
#include "PlayPartsTestFakeManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/TestSupport.h"

using namespace zq;

namespace play_parts_test_history {
namespace {

constexpr qint64 kBookId = 800;

class PlayPartsHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    m_token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kZQPlayManagerNotificationPlayHistoryChanged), nullptr,
        [this](const Notification& n) {
          ++changeNotices;
          EXPECT_EQ(n.object, nullptr);
          EXPECT_FALSE(n.userInfo.has_value());
        });
  }
  void TearDown() override { NotificationCenter::defaultCenter().removeObserver(m_token); }

  static std::shared_ptr<ZQPlayHistory> row() {
    return ZQDBManager::shareDBManager().queryPlayHistoryDataWithEntityId(kBookId, 4);
  }
  static double storedSeconds() {
    const auto history = row();
    return history ? history->playSeconds : -1;
  }

  test::ScopedVirtualClock clock;
  test::FakePlayManager manager;
  int changeNotices = 0;

 private:
  ObserverToken m_token;
};

TEST_F(PlayPartsHistoryTest, SaveWritesTheCurrentTrackAndAnnouncesIt) {
  AudioHistorySave saver(&manager);
  saver.saveHistory();  // nothing current: no row, no notice
  EXPECT_EQ(ZQDBManager::shareDBManager().queryLastPlayHistoryData(), nullptr);
  EXPECT_EQ(changeNotices, 0);

  manager.playChapter(kBookId, 8003, 3);
  manager.playTime = 42.5;
  manager.duration = 300;
  manager.listType = 1;
  manager.item->playSeconds = 0;
  saver.saveHistory();
  EXPECT_EQ(changeNotices, 1);
  EXPECT_EQ(manager.item->currentTime, 42.5);
  EXPECT_EQ(manager.item->duration, 300);
  EXPECT_EQ(manager.item->enterType, 1);
  const auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->entityId, kBookId);
  EXPECT_EQ(history->entityType, 4);
  EXPECT_EQ(history->audioId, 8003);
  EXPECT_EQ(history->audioIndex, 3);
  EXPECT_EQ(history->progress, 42.5);
  EXPECT_EQ(history->enterType, 1);
  EXPECT_EQ(history->playSeconds, 0);

  // The next chapter replaces the row's position.
  manager.playChapter(kBookId, 8004, 4);
  manager.playTime = 7;
  saver.saveHistory();
  EXPECT_EQ(changeNotices, 2);
  EXPECT_EQ(row()->audioId, 8004);
  EXPECT_EQ(row()->progress, 7);

  // Saved before its stream knows a length (parked, or just made current), a chapter keeps
  // the length its record gave it.
  manager.playChapter(kBookId, 8005, 5);
  manager.item->duration = 240;
  manager.playTime = 0;
  manager.duration = 0;
  saver.saveHistory();
  EXPECT_EQ(manager.item->duration, 240);
}

TEST_F(PlayPartsHistoryTest, ListenedSecondsIgnoreTheWallClockBeingSetBack) {
  AudioHistorySave saver(&manager);
  manager.playChapter(kBookId, 8001, 1);
  saver.saveHistory();
  ASSERT_EQ(storedSeconds(), 0);

  saver.beginCalculatePlaySeconds();
  EXPECT_TRUE(saver.isCounting());
  clock->advance(90 * 1000);
  clock->setNow(clock->now().addSecs(-3600));  // the user sets the clock back an hour
  clock->advance(30 * 1000);
  saver.endCalculatePlaySeconds();
  EXPECT_DOUBLE_EQ(storedSeconds(), 120);
  EXPECT_EQ(manager.item->playSeconds, 0);
  EXPECT_FALSE(saver.isCounting());
  EXPECT_EQ(saver.beginTime(), 0);
  EXPECT_EQ(saver.endTime(), 0);
  EXPECT_EQ(changeNotices, 1);  // the end of a count saves without a notice

  // Further counts add up; a begin while counting restarts from now.
  saver.beginCalculatePlaySeconds();
  clock->advance(50 * 1000);
  saver.beginCalculatePlaySeconds();
  clock->advance(10 * 1000);
  saver.endCalculatePlaySeconds();
  EXPECT_DOUBLE_EQ(storedSeconds(), 130);
}

TEST_F(PlayPartsHistoryTest, RunsLongerThanFiveHoursAreDiscarded) {
  AudioHistorySave saver(&manager);
  manager.playChapter(kBookId, 8001, 1);
  saver.saveHistory();
  struct Case {
    qint64 runMs;
    double added;
  };
  double expected = 0;
  for (const Case c : {Case{18001 * 1000, 0}, Case{18000 * 1000, 18000}, Case{18000 * 1000 + 1, 0}}) {
    SCOPED_TRACE(c.runMs);
    saver.beginCalculatePlaySeconds();
    clock->advance(c.runMs);
    saver.endCalculatePlaySeconds();
    expected += c.added;
    EXPECT_DOUBLE_EQ(storedSeconds(), expected);
    EXPECT_FALSE(saver.isCounting());
  }
}

TEST_F(PlayPartsHistoryTest, EndWithoutARunningCountSavesNothing) {
  AudioHistorySave saver(&manager);
  saver.beginCalculatePlaySeconds();  // nothing current: no count starts
  EXPECT_FALSE(saver.isCounting());
  manager.playChapter(kBookId, 8001, 1);
  clock->advance(5000);
  saver.endCalculatePlaySeconds();
  EXPECT_EQ(row(), nullptr);

  saver.beginCalculatePlaySeconds();
  clock->advance(5000);
  saver.endCalculatePlaySeconds();
  saver.endCalculatePlaySeconds();  // a second end, as after a finished track
  EXPECT_DOUBLE_EQ(storedSeconds(), 5);
  EXPECT_EQ(changeNotices, 0);
}

TEST_F(PlayPartsHistoryTest, EndingTheProcessCountsTheSecondsSoFar) {
  {
    AudioHistorySave saver(&manager);
    manager.playChapter(kBookId, 8001, 1);
    saver.beginCalculatePlaySeconds();
    clock->advance(25 * 1000);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotifyApplicationWillTerminate));
    EXPECT_DOUBLE_EQ(storedSeconds(), 25);
    EXPECT_FALSE(saver.isCounting());
  }
  // A destroyed saver no longer listens.
  manager.playChapter(kBookId, 8002, 2);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotifyApplicationWillTerminate));
  EXPECT_EQ(row()->audioId, 8001);
}

// A clock whose monotonic reading the test sets, even backwards, which a broken host
// clock could do.
class SteerableClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC); }
  qint64 mediaTimeMs() const override { return monotonicMs; }
  quint64 schedule(qint64, Task) override { return ++m_ids; }
  void cancel(quint64) override {}
  qint64 monotonicMs = 0;

 private:
  quint64 m_ids = 0;
};

TEST_F(PlayPartsHistoryTest, ANegativeRunIsDiscarded) {
  const auto steerable = std::make_shared<SteerableClock>();
  Clock::install(steerable);
  AudioHistorySave saver(&manager);
  manager.playChapter(kBookId, 8001, 1);
  saver.saveHistory();
  steerable->monotonicMs = 50000;
  saver.beginCalculatePlaySeconds();
  steerable->monotonicMs = 20000;
  saver.endCalculatePlaySeconds();
  EXPECT_EQ(storedSeconds(), 0);
  EXPECT_FALSE(saver.isCounting());
  // The fixture's clock scope puts the system clock back at the end.
}

}  // namespace

}  // namespace play_parts_test_history
