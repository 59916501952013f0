// The play manager with the book loader against the local service: the play counts of
// the chapters that become current reach the log host's "/upload/playAndDown", and two
// chapters of the demo book play one after the other on the real engine, and a resumed
// history entry seeks to its saved position and plays on.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <functional>

#include "ApiTestSupport.h"
#include "models/ZQPlayHistory.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "mine/ZQSettingManager.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "tracking/report/ZQStatisticsManager.h"

namespace zq::test {
namespace {

constexpr qint64 kDemoBook = 101;

class PlayManagerServiceTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSettingManager::sharedSettingManager().setAutoPlayNext(true);
  }
  void TearDown() override {
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ActionTest::TearDown();
  }

  // The fakes take themselves off this list when the manager destroys them (in TearDown),
  // so it outlives the manager.
  std::vector<FakeStreamEngine*> engines;
  std::unique_ptr<ZQAudioPlayManager> manager;
};

TEST_F(PlayManagerServiceTest, ChaptersThatBecomeCurrentAreCountedAtTheLogHost) {
  FakeStreamEngine::installFactory(&engines);
  ZQUserActionCount::shareActionCount();
  manager = std::make_unique<ZQAudioPlayManager>();
  manager->apm_playWithEntityId(kDemoBook, 4, 1, 0, 0);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityId().get() == 1011; }));
  ASSERT_TRUE(manager->apm_next());
  ASSERT_EQ(manager->apm_subEntityId().get(), 1012);
  ASSERT_TRUE(spinUntil([&] { return received("/upload/playAndDown").size() >= 2; }));
  const QJsonArray uploads = received("/upload/playAndDown");
  ASSERT_EQ(uploads.size(), 2);
  QStringList ids;
  for (const auto& upload : uploads) {
    const QJsonObject form = upload.toObject().value("form").toObject();
    ids << form.value("id").toVariant().toString();
    EXPECT_EQ(form.value("op").toVariant().toInt(), 1);  // a play
    EXPECT_EQ(form.value("type").toVariant().toInt(), 0);  // of a book
  }
  // Two requests in flight may reach the service in either order.
  ids.sort();
  EXPECT_EQ(ids, (QStringList{"1011", "1012"}));
}

TEST_F(PlayManagerServiceTest, TwoChaptersOfTheDemoBookPlayInARowOnTheRealEngine) {
  manager = std::make_unique<ZQAudioPlayManager>();
  std::vector<qint64> playedChapters;
  manager->apm_state().observe(nullptr, [&](const quint64& state, const quint64&) {
    if (state == APM_StatePlay) playedChapters.push_back(manager->apm_subEntityId().get());
  });
  manager->apm_playWithEntityId(kDemoBook, 4, 1, 0, 0);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_state().get() == APM_StatePlay; }, 20000))
      << "state " << manager->apm_state().get();
  EXPECT_EQ(manager->apm_subEntityId().get(), 1011);
  // The chapter is as long as the catalogue says (60 s); from two seconds before its end it
  // ends by itself and the next one plays without anybody touching the player.
  ASSERT_TRUE(spinUntil([&] { return manager->apm_duration() > 2.0; }));
  EXPECT_NEAR(manager->apm_duration(), 60.0, 1.5);
  manager->apm_seekToTime(manager->apm_duration() - 2.0);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityId().get() == 1012 &&
                                     manager->apm_state().get() == APM_StatePlay; }, 20000))
      << "state " << manager->apm_state().get();
  EXPECT_EQ(playedChapters.front(), 1011);
  EXPECT_EQ(playedChapters.back(), 1012);
  EXPECT_TRUE(spinUntil([&] { return manager->apm_duration() > 2.0; }));
  EXPECT_FALSE(manager->apm_error());
}

// After a restart the centre play button (or the now-playing icon, then the player's play
// button) resumes the last history entry: it seeks to the saved position and plays on from
// there with its time running, a pause stops it, and the history keeps the position. On
// the fake engine, whose time runs with the clock (the real one's runs at no steady speed
// without a sound server).
TEST_F(PlayManagerServiceTest, AResumedHistoryEntryPlaysOnFromItsPositionAndPauses) {
  FakeStreamEngine::installFactory(&engines);
  constexpr qint64 kLengthMs = 60000;
  const auto seeks = [](const FakeStreamEngine& stream) {
    return int(std::count_if(stream.calls().begin(), stream.calls().end(),
                             [](const QString& call) { return call.startsWith("seek:"); }));
  };
  // The newest stream (opening: a new one, which learns its length) reports playing until
  // the manager plays: a start from a position seeks first and plays after the seek.
  const auto reachPlaying = [&](bool opening) {
    ASSERT_TRUE(spinUntil([&] { return !engines.empty() && engines.back()->calls().contains("play"); }, 20000))
        << "state " << manager->apm_state().get();
    FakeStreamEngine& stream = *engines.back();
    if (opening) {
      stream.setDurationMs(kLengthMs);
      stream.emitState(StreamState::Buffering);
    }
    for (int round = 0; round < 3 && manager->apm_state().get() != APM_StatePlay; ++round) {
      const int before = seeks(stream);
      stream.emitState(StreamState::Playing);
      EXPECT_TRUE(spinUntil([&] { return manager->apm_state().get() == APM_StatePlay || seeks(stream) > before; }));
    }
    ASSERT_EQ(manager->apm_state().get(), APM_StatePlay);
  };
  // The position of the newest stream's last seek, in seconds; -1 without one.
  const auto lastSeek = [&] {
    const QStringList calls = engines.back()->calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->startsWith("seek:")) return it->mid(5).toDouble() * kLengthMs / 1000.0;
    return -1.0;
  };
  const struct {
    const char* way;
    std::function<void(ZQAudioPlayManager&)> resume;
  } ways[] = {
      {"centre button",
       [](ZQAudioPlayManager& m) {
         EXPECT_FALSE(m.isPlayingDownLoadedTrack());
         EXPECT_TRUE(m.apm_play());
       }},
      {"now-playing icon",
       [](ZQAudioPlayManager& m) {
         EXPECT_TRUE(m.apm_loadTrackIfNeedByCache(false));
         EXPECT_TRUE(m.apm_play());
       }},
  };
  auto& db = ZQDBManager::shareDBManager();
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    manager = std::make_unique<ZQAudioPlayManager>();
    manager->apm_playWithEntityId(kDemoBook, 4, 2, 0, 0);
    reachPlaying(true);
    // Twenty seconds in, the history holds the position as playing goes on from there.
    manager->apm_seekToTime(20);
    reachPlaying(false);
    ASSERT_TRUE(spinUntil([&] {
      const auto history = db.queryLastPlayHistoryData();
      return history && history->audioId == 1012 && history->progress >= 20;
    }));
    const double saved = db.queryLastPlayHistoryData()->progress;
    // The app ends and starts again.
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    manager.reset();
    drainMainQueue();
    ASSERT_TRUE(engines.empty());
    manager = std::make_unique<ZQAudioPlayManager>();

    way.resume(*manager);
    reachPlaying(true);
    EXPECT_EQ(manager->apm_subEntityId().get(), 1012);
    EXPECT_NEAR(lastSeek(), saved, 0.01);
    EXPECT_GE(manager->apm_currentTime(), saved - 0.01);
    ASSERT_TRUE(spinUntil([&] { return manager->apm_currentTime() > saved + 1; }, 10000))
        << "at " << manager->apm_currentTime() << " (from " << saved << ")";
    ASSERT_TRUE(spinUntil([&] { return db.queryLastPlayHistoryData()->progress > saved; }, 10000));
    manager->apm_pause();
    EXPECT_EQ(manager->apm_state().get(), APM_StatePause);
    EXPECT_EQ(manager->player().alp_state().get(), ALP_StatePaused);
    EXPECT_GT(db.queryLastPlayHistoryData()->progress, saved);
    EXPECT_FALSE(manager->apm_error());
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    manager.reset();
    drainMainQueue();
  }
}

}  // namespace
}  // namespace zq::test
