// The basic player on the fake stream engine: the six states it makes of the engine's
// reports, the quarter second of silence, seeks, time values and failure messages.
#include <gtest/gtest.h>

#include "PlayAudio/PlayerManager/ZQBasicAudioPlayer.h"
#include "platform/foundation/Clock.h"
#include "platform/media/FakeStreamEngine.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// The two kinds of address matter because the player gives them different bounce limits, 10
// against 60, and different failure messages.
const QString kRemote = QStringLiteral("http://127.0.0.1:9/a.mp3");
const QString kFile = QStringLiteral("file:///tmp/a.mp3");

// Drives the player with fake engines and a virtual clock: a test emits engine reports, advances
// the time by hand and compares the player's state with the calls the engine recorded.
class BasicPlayerTest : public testing::Test {
 protected:
  // Must happen before a player is created, since creation already asks the factory for an engine.
  void SetUp() override { FakeStreamEngine::installFactory(&engines); }
  void TearDown() override {
    // Lets the player go while the engine list and the clock it works with still exist.
    player.reset();
    StreamEngine::setFactory(nullptr);
  }
  void make(const QString& url) {
    player = ZQFSAudioPlayer::basicPlayerWithUrlString(url);
    // Observation starts after creation, so states holds later changes and not the initial stopped
    // state. Calling make again does not clear the list.
    player->basicPlayerState().observe(nullptr, [this](const int& s, const int&) { states.push_back(s); });
  }
  // The newest engine is the current one. The list does not own the engines, so do not hold this
  // reference across a call to make or the end of a track, where the engine is replaced.
  FakeStreamEngine& engine() { return *engines.back(); }
  // Plays and lets the engine report playing until the sound is back.
  void playToPlaying() {
    player->basicPlayer_play();
    engine().emitState(StreamState::Buffering);
    engine().emitState(StreamState::Playing);
    // Exactly the length of the silence; without this step the player would still report
    // buffering.
    clock->advance(250);
    ASSERT_EQ(player->basicPlayerState().get(), BP_StatePlaying);
  }

  // Declared ahead of the player so that it is destroyed after it.
  test::ScopedVirtualClock clock;
  std::vector<FakeStreamEngine*> engines;
  std::shared_ptr<ZQFSAudioPlayer> player;
  std::vector<int> states;
};

TEST_F(BasicPlayerTest, CreationPreparesASilentStreamConfiguredForTheAddress) {
  make(kRemote);
  ASSERT_EQ(engines.size(), 1u);
  // The full call list is compared, which also proves that creation does not start playback.
  EXPECT_EQ(engine().calls(), (QStringList{"setUrl:" + kRemote, "preload"}));
  EXPECT_EQ(engine().volume(), 0.0f);
  EXPECT_EQ(engine().configuration().maxBounceCount, 10);
  EXPECT_FALSE(engine().configuration().automaticAudioSessionHandling);
  EXPECT_FALSE(engine().configuration().cacheEnabled);
  EXPECT_EQ(engine().configuration().maxPrebufferedByteCount, 80000000);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StateStopped);
  // Creates a second player, so engine() now means the stream of the file.
  make(kFile);
  EXPECT_EQ(engine().configuration().maxBounceCount, 60);
}

TEST_F(BasicPlayerTest, PlayingIsReportedOnlyAfterAQuarterSecondOfSilence) {
  make(kRemote);
  player->basicPlayer_play();
  EXPECT_TRUE(engine().calls().contains("play"));
  engine().emitState(StreamState::Buffering);
  engine().emitState(StreamState::Playing);
  // The engine already plays, but the sound is still off, so the player holds on to buffering.
  EXPECT_EQ(player->basicPlayerState().get(), BP_StateBuffering);
  // 249 ms and then 1 ms pin the limit: nothing may change before 250 ms, and at 250 ms the state
  // and the volume change together.
  clock->advance(249);
  EXPECT_EQ(engine().volume(), 0.0f);
  clock->advance(1);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePlaying);
  EXPECT_EQ(engine().volume(), 1.0f);
  EXPECT_TRUE(player->isEverPlayed());
  // Comparing the whole list shows that each state was reported once, with no early playing in
  // between.
  EXPECT_EQ(states, (std::vector<int>{BP_StateBuffering, BP_StatePlaying}));

  // Sound already on and played before: a playing report counts at once.
  engine().emitState(StreamState::Buffering);
  engine().emitState(StreamState::Playing);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePlaying);

  // A playing report that is gone by the time the quarter second ends changes nothing.
  make(kRemote);
  player->basicPlayer_play();
  engine().emitState(StreamState::Playing);
  // Arrives before the delay is over, so the check at its end finds a paused engine and must not
  // announce playing.
  engine().emitState(StreamState::Paused);
  clock->advance(300);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePaused);
}

TEST_F(BasicPlayerTest, PauseOnceResumeAndStop) {
  make(kRemote);
  playToPlaying();
  player->basicPlayer_pause();
  // The second call finds the player already paused and has to be ignored. The engine's pause is a
  // toggle, so passing it on would resume the sound.
  player->basicPlayer_pause();
  EXPECT_EQ(engine().calls().count("pause"), 1);
  EXPECT_EQ(std::count(states.begin(), states.end(), int(BP_StatePaused)), 1);
  EXPECT_TRUE(player->isEverPaused());
  player->basicPlayer_play();  // resumes through the engine's pause
  EXPECT_EQ(engine().calls().count("pause"), 2);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePlaying);
  EXPECT_FALSE(player->isPaused());

  // Stopping clears both marks, played and paused.
  player->basicPlayer_stop();
  EXPECT_EQ(player->basicPlayerState().get(), BP_StateStopped);
  EXPECT_FALSE(player->isEverPaused());
  EXPECT_FALSE(player->isEverPlayed());
  // The once-per-player mark of the first pause has been used.
  player->basicPlayer_pause();
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePaused);
  EXPECT_FALSE(player->isEverPaused());
}

TEST_F(BasicPlayerTest, SeeksAreDroppedWhileBufferingAndBecomePlayWithoutALength) {
  make(kRemote);
  player->basicPlayer_play();
  engine().emitState(StreamState::Buffering);
  // Gives the stream a length of 100 seconds, so that buffering is the only reason left for
  // dropping the seek.
  engine().setDurationMs(100000);
  player->basicPlayer_seekToTime(50);
  // Longer than the quarter second a seek may be delayed, so a postponed seek would have shown up
  // by now.
  clock->advance(500);
  EXPECT_FALSE(engine().calls().join(',').contains("seek"));

  engine().emitState(StreamState::Playing);
  clock->advance(250);
  // Counted from here because earlier steps have already called play.
  const int plays = engine().calls().count("play");
  player->basicPlayer_seekToTime(150);  // past the end
  EXPECT_EQ(engine().calls().count("play"), plays + 1);
  // A length of 0 stands for unknown, so no position can be worked out and the request turns into
  // play.
  engine().setDurationMs(0);
  player->basicPlayer_seekToTime(10);  // no length known
  EXPECT_EQ(engine().calls().count("play"), plays + 2);
  EXPECT_FALSE(engine().calls().join(',').contains("seek"));
}

TEST_F(BasicPlayerTest, SeekWhilePausedResumesAtOnceAndMovesAfterAQuarterSecond) {
  make(kRemote);
  engine().setDurationMs(100000);
  playToPlaying();
  player->basicPlayer_pause();
  // The engine takes a fraction of the length, not seconds: 25 of 100 seconds becomes seek:0.25.
  player->basicPlayer_seekToTime(25);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StateBuffering);
  EXPECT_FALSE(player->isPaused());
  EXPECT_EQ(engine().state(), StreamState::Playing);  // resumed through pause
  // The sound stays off while the engine runs on from the old position, so that stretch is not
  // heard before the jump.
  EXPECT_EQ(engine().volume(), 0.0f);
  EXPECT_FALSE(engine().calls().contains("seek:0.25"));
  clock->advance(250);
  EXPECT_TRUE(engine().calls().contains("seek:0.25"));
  // The seek needs its own playing report and another quarter second before the player leaves
  // buffering and the sound returns.
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePlaying);
  EXPECT_EQ(engine().volume(), 1.0f);
}

TEST_F(BasicPlayerTest, TimeValues) {
  make(kRemote);
  // With no length and no content size yet, the answer is 0 instead of a division by zero.
  EXPECT_EQ(player->basicPlayerLoadedTime(), 0);  // length unknown
  engine().setDurationMs(200500);
  engine().setContentLength(1000);
  engine().setPrebufferedByteCount(250);
  EXPECT_EQ(player->basicPlayerDuration(), 200);  // whole seconds
  // 250 of 1000 bytes is a quarter, taken from the whole-second length: 200 / 4 = 50. The
  // unrounded 200.5 seconds would give 50.125.
  EXPECT_DOUBLE_EQ(player->basicPlayerLoadedTime(), 50);
  playToPlaying();
  clock->advance(3000);
  // The extra quarter second spent in playToPlaying does not show, because the position is given
  // in whole seconds.
  EXPECT_EQ(player->basicPlayerCurrentTime(), 3);
  engine().emitState(StreamState::PlaybackCompleted);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StateFinished);
  // After completion the position is the full length, not the 3 seconds last reached.
  EXPECT_EQ(player->basicPlayerCurrentTime(), 200);
}

TEST_F(BasicPlayerTest, TheEndOfATrackPreparesAFreshStream) {
  make(kRemote);
  playToPlaying();
  engine().emitState(StreamState::PlaybackCompleted);
  EXPECT_EQ(player->basicPlayerState().get(), BP_StateFinished);
  // The stream is replaced from the main queue and not inside the completion report, so the queue
  // has to run before the new engine exists.
  test::drainMainQueue();
  ASSERT_EQ(engines.size(), 1u);  // the old stream is gone, a new one prepared
  // The new stream has the same address and is only preloaded; it stays quiet until play is
  // called.
  EXPECT_EQ(engine().calls(), (QStringList{"setUrl:" + kRemote, "preload"}));
  player->basicPlayer_play();
  EXPECT_TRUE(engine().calls().contains("play"));
}

TEST_F(BasicPlayerTest, AfterAllDataOfAPausedPlayerTheResumeReportsPlaying) {
  make(kRemote);
  playToPlaying();
  player->basicPlayer_pause();
  engine().emitState(StreamState::EndOfData);
  // Reaching the end of the data while paused sets this mark, and the next play clears it. While
  // it is set, the engine's playing report does not move the state, so the resume has to do so
  // itself.
  EXPECT_EQ(player->loadFileState(), 1);
  engine().emitState(StreamState::Paused);  // the engine stays paused with all data read
  player->basicPlayer_play();  // the engine's playing report is swallowed...
  EXPECT_EQ(player->loadFileState(), 0);
  // ...and the resume itself reported playing.
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePlaying);
}

TEST_F(BasicPlayerTest, FailuresBecomeMessagesWithCodes) {
  // The address matters for an unsupported format: only the remote one suggests downloading. The
  // last two rows pass the engine's own text through with code 3000, while the others replace it
  // with a fixed message.
  struct Case {
    StreamErrorKind kind;
    QString url;
    QString message;
    qint64 code;
  } cases[] = {
      {StreamErrorKind::NetworkError, kRemote, "网络异常，无法继续播放。", 10},
      {StreamErrorKind::OpenFailed, kFile, "网络异常，无法继续播放。", 10},
      {StreamErrorKind::UnsupportedFormat, kFile, "资源错误，请反馈客服。", 110},
      {StreamErrorKind::UnsupportedFormat, kRemote, "资源错误，请尝试下载播放。", 110},
      {StreamErrorKind::StreamBouncing, kRemote, "当前网络差，请检查网络设置。", 404},
      {StreamErrorKind::OutputFailed, kRemote, "系统音频不可用", kBasicPlayerNoAudioOutputCode},
      {StreamErrorKind::StreamParseError, kRemote, "bad frame", 3000},
      {StreamErrorKind::Terminated, kRemote, "bad frame", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // Each row gets a fresh player, so an error left by the previous row cannot satisfy the
    // checks.
    make(c.url);
    player->basicPlayer_play();
    engine().emitFailure(c.kind, "bad frame");
    EXPECT_EQ(player->basicPlayerState().get(), BP_StateError);
    ASSERT_TRUE(player->basicPlayerError());
    EXPECT_EQ(player->basicPlayerError()->errorMessage(), c.message);
    EXPECT_EQ(player->basicPlayerError()->errorCode(), c.code);
    // After a failure buffering reports no longer move the state; play clears the error.
    engine().emitState(StreamState::Buffering);
    EXPECT_EQ(player->basicPlayerState().get(), BP_StateError);
    player->basicPlayer_play();
    EXPECT_FALSE(player->basicPlayerError());
  }
}

// Running dry is an error with code 404 for a remote stream, as the table above shows, but for a
// file the same report is ignored and playback goes on.
TEST_F(BasicPlayerTest, ABouncingFileNeitherFailsNorChangesState) {
  make(kFile);
  playToPlaying();
  engine().emitFailure(StreamErrorKind::StreamBouncing, "dry");
  EXPECT_EQ(player->basicPlayerState().get(), BP_StatePlaying);
  EXPECT_FALSE(player->basicPlayerError());
}

}  // namespace
