// The list player on the fake engine and a scripted address source: choosing tracks,
// the seven states built from the basic player's six, pending seeks, the watchdog, errors
// with their play codes, the audio session and the now-playing information.
#include <gtest/gtest.h>

#include <QFile>
#include <atomic>

#include "PlayAudio/PlayerManager/ZQALPDataSource.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQBasicAudioPlayer.h"
#include "models/ZQBook.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/media/NowPlaying.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// Never answers an address request by itself: it keeps the two callbacks of the latest request, so
// a test decides when and how the answer arrives, even after the player has moved on.
class ScriptedSource final : public ZQALPDataSource {
 public:
  void requestUrlForTrack(const std::shared_ptr<AudioTrack>&, UrlSuccess s, UrlFailure f) override {
    ++requests;
    success = std::move(s);
    failure = std::move(f);
  }
  // A test that wants to deliver an answer after the cancel has to copy the callback first, since
  // calling an emptied std::function throws.
  void cancelUrlRequest() override {
    success = nullptr;
    failure = nullptr;
  }
  void loadArtworkForTrack(const std::shared_ptr<AudioTrack>&, ArtworkCompletion complete) override {
    complete(std::nullopt);
  }
  void cancelLoadArtwork() override {}
  int requests = 0;
  UrlSuccess success;
  UrlFailure failure;
};

// Builds one list player per test on fake parts: the test plays the engine's role through
// engine(), the system's through session and the address service's through source, while clock
// moves the virtual time. State changes of the list player are collected in log.
class ListPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    FakeStreamEngine::installFactory(&engines);
    session = std::make_shared<FakeAudioSession>();
    AudioSession::install(session);
    NowPlaying::shared().reset();
    auto owned = std::make_unique<ScriptedSource>();
    // The player takes ownership in the next line, so this raw pointer is valid as long as the
    // player lives.
    source = owned.get();
    player = std::make_unique<ZQAudioListPlayer>(std::move(owned));
    player->alp_state().observe(nullptr, [this](const int& s, const int&) { log.push_back("list:" + QString::number(s)); });
    book = std::make_shared<ZQBook>();
    book->bId = 100;
    book->name = "书";
    book->announcer = "主播";
    book->sections = 5;
    album = std::make_shared<ZQPlayAlbum>();
    album->origin = book;
    album->albumIdValue = 100;
    album->entityType = 4;
  }
  void TearDown() override {
    // Order matters: the player goes while the engine factory and the session are still installed,
    // then work left on the main queue runs, and after that the globals are cleared so that the
    // next test does not inherit them.
    player.reset();
    test::drainMainQueue();
    setDownloadedAudioLocator(nullptr);
    StreamEngine::setFactory(nullptr);
    // The session's worker thread ends here, not at process exit.
    AudioSession::install(std::make_shared<FakeAudioSession>());
    session.reset();
  }
  // A default url is null and gets a generated address, while QString("") is empty but not null
  // and is kept, giving a track without an address. Section 3 yields id 1003 and an address ending
  // in 3.mp3.
  std::shared_ptr<ZQPlayItem> track(qint64 section, QString url = QString()) {
    auto t = std::make_shared<ZQPlayItem>();
    t->pId = 1000 + section;
    t->section = section;
    t->entityType = 4;
    t->pName = QStringLiteral("第%1章").arg(section);
    t->pUrl = url.isNull() ? QStringLiteral("http://127.0.0.1:9/%1.mp3").arg(section) : url;
    t->setAlbumObject(album);
    return t;
  }
  // current is a section number, not a list index: load({1, 2}, 2) selects the second track. The
  // list is set first because the choice looks the number up in it.
  void load(std::initializer_list<qint64> sections, qint64 current) {
    AudioTrackList list;
    for (qint64 s : sections) list << track(s);
    player->setAlp_tracks(list);
    player->setAlp_curTrackIndex(current);
  }
  // Needs at least one listed engine, because back() on an empty vector is undefined. Call it
  // after a play that has opened a stream.
  FakeStreamEngine& engine() { return *engines.back(); }
  ZQBasicAudioPlayerProtocol& basic() { return *player->basicPlayer(); }
  // Lets the engine open and report playing until the list player plays.
  void reachPlaying(qint64 durationMs = 100000) {
    // The length is set before the playing report, so a pending start position could be sought at
    // once. The 250 ms let timed work run and count as play time: later positions start from 0.25
    // s, not 0.
    engine().setDurationMs(durationMs);
    engine().emitState(StreamState::Buffering);
    engine().emitState(StreamState::Playing);
    clock->advance(250);
  }
  int state() { return player->alp_state().get(); }

  // Declared first, so it is constructed before the other members and destroyed after them.
  test::ScopedVirtualClock clock;
  std::vector<FakeStreamEngine*> engines;
  std::shared_ptr<FakeAudioSession> session;
  ScriptedSource* source = nullptr;
  std::unique_ptr<ZQAudioListPlayer> player;
  std::shared_ptr<ZQBook> book;
  std::shared_ptr<ZQPlayAlbum> album;
  QStringList log;
};

// The asked number is matched against the tracks' sections. An exact match wins: 2 in {1, 2, 3} is
// index 1. A gap takes the next higher section: 3 in {1, 2, 4, 5} gives section 4 at index 2. A
// number past the end takes the last: 7 in 1..5 gives index 4. An empty list gives kNotFound and
// no track.
TEST_F(ListPlayerTest, ChoosingByPositionTakesTheNextOrTheLastTrack) {
  struct Case {
    std::vector<qint64> sections;
    qint64 asked;
    int index;
  } cases[] = {{{1, 2, 3, 4, 5}, 7, 4}, {{1, 2, 4, 5}, 3, 2}, {{1, 2, 3}, 2, 1}, {{}, 2, ZQAudioListPlayer::kNotFound}};
  for (const auto& c : cases) {
    player->alp_reset();
    AudioTrackList list;
    for (qint64 s : c.sections) list << track(s);
    player->setAlp_tracks(list);
    player->setAlp_curTrackIndex(c.asked);
    EXPECT_EQ(player->alp_curIndexInList(), c.index) << c.asked;
    // The number asked for is kept as it was, even when another track was taken: after asking for
    // 7 this still returns 7, not 5.
    EXPECT_EQ(player->alp_curTrackIndex(), c.asked);
    if (c.index >= 0)
      EXPECT_EQ(player->alp_currentTrack().get(), list[c.index]);
    else
      EXPECT_FALSE(player->alp_currentTrack().get());
  }
}

TEST_F(ListPlayerTest, ChoosingTheCurrentTrackAgainKeepsThePendingSeek) {
  load({1, 2, 3}, 2);
  player->alp_playFromTime(40);  // stream not open: kept as the pending seek
  ASSERT_EQ(player->timeNeedSeek(), 40.0);
  // The current track is recognised by its values rather than by object address, so a refreshed
  // list does not lose the requested position.
  player->setAlp_tracks({track(1), track(2), track(3)});  // fresh objects, same tracks
  player->setAlp_curTrackIndex(2);
  EXPECT_EQ(player->timeNeedSeek(), 40.0);
  player->setAlp_curTrackIndex(3);
  EXPECT_FALSE(player->timeNeedSeek());
  EXPECT_EQ(player->alp_curTrackId(), 1003);
}

TEST_F(ListPlayerTest, PlayPauseResumeRunThroughTheThreeLayersInOrder) {
  load({1, 2}, 1);
  player->alp_play();
  EXPECT_EQ(state(), ALP_StateLoading);
  ASSERT_EQ(engines.size(), 1u);
  // The id joins the album id 100 and the track id 1001.
  EXPECT_EQ(basic().basicPlayerId(), "100_1001");
  EXPECT_TRUE(session->isActive());
  EXPECT_EQ(session->category(), AudioSession::Category::Playback);
  basic().basicPlayerState().observe(nullptr, [this](const int& s, const int&) { log.push_back("basic:" + QString::number(s)); });
  auto emit = [this](StreamState s, const char* name) {
    log.push_back(QString("engine:") + name);
    engine().emitState(s);
  };
  log.clear();
  engine().setDurationMs(100000);
  // The two layers number their states differently: playing is 1 in both, but paused is 2 in the
  // list player and 3 in the basic player, where 2 is buffering. Buffering adds no list line
  // because the list player is loading already.
  emit(StreamState::Buffering, "buffering");
  emit(StreamState::Playing, "playing");
  clock->advance(250);
  // Each engine report reaches the basic player, whose change reaches the list player
  // (the list player observes first, so its line comes before the test's basic line).
  EXPECT_EQ(log, (QStringList{"engine:buffering", "basic:2", "engine:playing", "list:1", "basic:1"}));
  EXPECT_EQ(NowPlaying::shared().info().value(kNowPlayingTitle).toString(), "第1章");
  EXPECT_EQ(NowPlaying::shared().info().value(kNowPlayingArtist).toString(), "主播");
  EXPECT_EQ(NowPlaying::shared().info().value(kNowPlayingAlbumTitle).toString(), "书");
  EXPECT_EQ(NowPlaying::shared().info().value(kNowPlayingPlaybackRate).toDouble(), 1.0);
  EXPECT_EQ(NowPlaying::shared().info().size(), 7);

  log.clear();
  player->alp_pause();
  EXPECT_EQ(log, (QStringList{"list:2", "basic:3"}));
  // While paused the published rate is 0, so the lock screen's clock stands still.
  EXPECT_EQ(NowPlaying::shared().info().value(kNowPlayingPlaybackRate).toDouble(), 0.0);
  player->alp_pause();  // only from playing or loading
  EXPECT_EQ(log.size(), 2);

  log.clear();
  player->alp_play();  // the paused player is reused and resumes
  EXPECT_EQ(engines.size(), 1u);
  EXPECT_EQ(log, (QStringList{"list:1", "basic:1"}));
}

TEST_F(ListPlayerTest, PlayFromATimeBeforeTheStreamIsOpenSeeksOnTheFirstPlayingReport) {
  load({1}, 1);
  // No stream is open yet, so the 600 s are kept as the pending seek, and the engine plays at
  // volume 0 so that the track's beginning is not heard before the jump.
  player->alp_playFromTime(600);
  EXPECT_EQ(player->timeNeedSeek(), 600.0);
  EXPECT_EQ(engine().volume(), 0.0f);
  EXPECT_TRUE(engine().calls().contains("play"));
  engine().setDurationMs(300000);  // shorter than 602 s: lands 2 s before the end
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  EXPECT_FALSE(player->timeNeedSeek());
  EXPECT_EQ(state(), ALP_StateLoading);  // the seek runs; playing comes with its report
  clock->advance(250);
  // Seeks reach the engine as a fraction of the length: 600 is cut to 300 - 2 = 298 s, so 298 /
  // 300. The division is done in float and then widened, because a double division would print
  // other digits and the text would not match.
  EXPECT_TRUE(engine().calls().contains(QStringLiteral("seek:%1").arg(double(float(298) / float(300)))));
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  EXPECT_EQ(state(), ALP_StatePlaying);
}

// A stream that plays before it knows its length (a stream over the network often does):
// the start position is sought once the length is known, and only then is it playing.
TEST_F(ListPlayerTest, PlayFromATimeWaitsForTheLengthOfAStreamThatPlaysWithoutOne) {
  load({1}, 1);
  player->alp_playFromTime(40);
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  clock->advance(500);
  EXPECT_EQ(state(), ALP_StateLoading) << "nothing sought yet";
  EXPECT_EQ(player->timeNeedSeek(), 40.0);
  EXPECT_EQ(engine().volume(), 0.0f) << "silent while it waits";
  EXPECT_TRUE(player->isLoadWatchdogRunning());
  engine().setDurationMs(100000);
  // The length arrives without a new engine report, so the player has to look for it itself; 100
  // ms are enough for that.
  clock->advance(100);
  EXPECT_FALSE(player->timeNeedSeek());
  clock->advance(250);
  EXPECT_TRUE(engine().calls().contains(QStringLiteral("seek:%1").arg(double(float(40) / float(100)))));
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  EXPECT_EQ(state(), ALP_StatePlaying);
  EXPECT_EQ(engine().volume(), 1.0f);

  // A length that never comes ends in the watchdog's error, not in loading for ever.
  load({1, 2}, 2);
  player->alp_playFromTime(40);
  engine().emitState(StreamState::Playing);
  clock->advance(ZQAudioListPlayer::kLoadTimeoutMs + 1000);
  EXPECT_EQ(state(), ALP_StateError);
}

TEST_F(ListPlayerTest, TheEndOfATrackAndOfTheList) {
  load({1, 2}, 1);
  player->alp_play();
  reachPlaying();
  // Track 1 has a successor, so its end gives FinishTrack and the basic player is released. Moving
  // on is left to the caller, here through alp_next, which also starts the new stream.
  engine().emitState(StreamState::PlaybackCompleted);
  EXPECT_EQ(state(), ALP_StateFinishTrack);
  EXPECT_FALSE(player->basicPlayer());
  EXPECT_TRUE(player->alp_next(true));
  EXPECT_EQ(player->alp_curIndexInList(), 1);
  EXPECT_FALSE(player->alp_canNext());
  EXPECT_TRUE(player->alp_canPrev());
  reachPlaying();
  EXPECT_EQ(state(), ALP_StatePlaying);
  // The same report on the last track finds no successor: the state is FinishList and alp_next
  // refuses with false.
  engine().emitState(StreamState::PlaybackCompleted);
  EXPECT_EQ(state(), ALP_StateFinishList);
  EXPECT_FALSE(player->alp_next(true));
}

TEST_F(ListPlayerTest, AFailedPlayerIsReplacedAndItsErrorCarriesThePlayCode) {
  load({1}, 1);
  player->alp_play();
  reachPlaying();
  // The network failure maps to play code 6. The failed player is kept but flagged for reset, and
  // the next alp_play swaps it for a new one rather than resuming it.
  engine().emitFailure(StreamErrorKind::NetworkError, "down");
  EXPECT_EQ(state(), ALP_StateError);
  ASSERT_TRUE(player->alp_error());
  EXPECT_EQ(player->alp_error()->amp_errorCode, 6);
  EXPECT_EQ(player->alp_error()->errorMessage, "网络异常，无法继续播放。");
  EXPECT_TRUE(player->isNeedResetBasicPlayer());
  FakeStreamEngine* failed = &engine();
  player->alp_play();
  // The old engine goes away through the main queue; without draining it both engines could still
  // be listed. Afterwards failed serves as an address to compare with and must not be
  // dereferenced.
  test::drainMainQueue();
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_NE(&engine(), failed);  // a new stream
  EXPECT_EQ(state(), ALP_StateLoading);
}

TEST_F(ListPlayerTest, AddressRequestsAnswerOnlyWhileLoading) {
  AudioTrackList list{track(1, QString(""))};
  player->setAlp_tracks(list);
  player->setAlp_curTrackIndex(1);
  player->alp_play();
  EXPECT_EQ(source->requests, 1);
  EXPECT_EQ(state(), ALP_StateLoading);
  EXPECT_TRUE(engines.empty());
  // Copied before the pause, because cancelUrlRequest empties the source's own copy.
  auto late = source->success;
  player->alp_pause();  // cancels the request
  EXPECT_EQ(state(), ALP_StatePaused);
  late("http://127.0.0.1:9/late.mp3");
  EXPECT_TRUE(engines.empty());

  player->alp_play();
  source->success("http://127.0.0.1:9/got.mp3");
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(engine().url().toString(), "http://127.0.0.1:9/got.mp3");

  // Failures: the service's code becomes the play code.
  const std::pair<qint64, int> codes[] = {{2, 2}, {6, 3}, {10, 6}, {110, 0}};
  // Each pair is service code and play code: 6 becomes 3 and 10 becomes 6, while 110 has no play
  // code of its own and gives 0. The service code itself stays readable in errorCode.
  for (const auto& [code, playCode] : codes) {
    player->alp_cleanCurrentTrack();
    player->setAlp_curTrackIndex(1);
    player->alp_play();
    source->failure(ZQError::errorWithMessage("未购买", code));
    EXPECT_EQ(state(), ALP_StateError);
    EXPECT_EQ(player->alp_error()->amp_errorCode, playCode) << code;
    EXPECT_EQ(player->alp_error()->errorCode, code);
  }
}

TEST_F(ListPlayerTest, TheWatchdogStopsARemoteLoadAfterAMinuteButNeverAFile) {
  load({1}, 1);
  player->alp_play();
  engine().emitState(StreamState::Buffering);
  EXPECT_TRUE(player->isLoadWatchdogRunning());
  // 59,999 ms plus 1 ms is exactly the limit of 60,000 ms, so the two checks sit on either side of
  // it.
  clock->advance(59999);
  EXPECT_EQ(state(), ALP_StateLoading);
  clock->advance(1);
  EXPECT_EQ(state(), ALP_StateError);
  EXPECT_EQ(player->alp_error()->errorMessage, "当前网络差，无法继续播放。");
  // A timeout carries code 10 with play code 0, whereas code 10 from the address service becomes
  // play code 6, so the play code cannot be derived from the error code alone.
  EXPECT_EQ(player->alp_error()->errorCode, 10);
  EXPECT_EQ(player->alp_error()->amp_errorCode, 0);
  EXPECT_TRUE(engine().calls().contains("pause"));

  const QString file = Paths::documents() + "/1001.mp3";
  QFile(file).open(QIODevice::WriteOnly);
  // The locator is asked by track id and entity type, and a match replaces the track's own
  // address. It is global, which is why TearDown clears it.
  setDownloadedAudioLocator([file](qint64 id, qint64 type) -> std::optional<QString> {
    if (id == 1001 && type == 4) return file;
    return std::nullopt;
  });
  player->alp_cleanCurrentTrack();
  player->setAlp_curTrackIndex(1);
  player->alp_play();
  EXPECT_TRUE(engine().url().isLocalFile());
  engine().emitState(StreamState::Buffering);
  EXPECT_FALSE(player->isLoadWatchdogRunning());
  clock->advance(120000);
  EXPECT_EQ(state(), ALP_StateLoading);
}

// A load that runs out of time while the machine lists no audio output blames the system
// audio (the basic player's no-output code and the play code that raises its one alert)
// rather than the network.
TEST_F(ListPlayerTest, TheWatchdogBlamesTheSystemAudioWhenNoOutputIsListed) {
  const struct {
    QStringList outputs;
    const char* text;
    qint64 code;
    qint64 playCode;
  } cases[] = {{{"Speaker"}, "当前网络差，无法继续播放。", 10, 0},
               {{}, "系统音频不可用", kBasicPlayerNoAudioOutputCode, ZQAPMError::AudioUnavailable}};
  load({1}, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    session->setOutputs(c.outputs);
    player->alp_cleanCurrentTrack();
    player->setAlp_curTrackIndex(1);
    player->alp_play();
    engine().emitState(StreamState::Buffering);
    ASSERT_TRUE(player->isLoadWatchdogRunning());
    clock->advance(ZQAudioListPlayer::kLoadTimeoutMs);
    EXPECT_EQ(state(), ALP_StateError);
    ASSERT_TRUE(player->alp_error());
    EXPECT_EQ(player->alp_error()->errorMessage, QString::fromUtf8(c.text));
    EXPECT_EQ(player->alp_error()->errorCode, c.code);
    EXPECT_EQ(player->alp_error()->amp_errorCode, c.playCode);
  }
}

TEST_F(ListPlayerTest, FifteenSecondStepsStayInsideTheTrack) {
  load({1}, 1);
  player->alp_play();
  EXPECT_FALSE(player->alp_seekToTime(10));  // loading
  reachPlaying(100000);
  // The 250 ms from reachPlaying and these 11,750 ms make 12 s. A step back would land at 12 - 15
  // = -3 s and is refused; a step forward lands at 27 s, hence 27 / 100 below.
  clock->advance(11750);  // position 12 s
  EXPECT_FALSE(player->alp_seekBackward());
  EXPECT_TRUE(player->alp_seekForward());
  clock->advance(250);
  EXPECT_TRUE(engine().calls().contains(QStringLiteral("seek:%1").arg(double(float(27) / float(100)))));
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  // From 90 s a step forward would reach 105 s in a 100 s track and is refused, while a step back
  // to 75 s is accepted.
  EXPECT_TRUE(player->alp_seekToTime(90));
  clock->advance(250);
  engine().emitState(StreamState::Playing);
  clock->advance(250);
  EXPECT_FALSE(player->alp_seekForward());  // 10 s before the end
  EXPECT_TRUE(player->alp_seekBackward());
}

TEST_F(ListPlayerTest, ASessionThatCannotBeSetUpStopsTheStart) {
  load({1}, 1);
  session->failNextCategory("category refused");
  player->alp_play();
  EXPECT_EQ(state(), ALP_StateError);
  EXPECT_EQ(player->alp_error()->amp_errorCode, 1);
  EXPECT_EQ(player->alp_error()->errorMessage, "category refused");
  EXPECT_FALSE(engine().calls().contains("play"));
  // The category failure was used up by the first attempt, so the second play gets past the
  // category and fails at activation, the step after it.
  session->failNextActivation("busy");
  player->alp_play();
  EXPECT_EQ(player->alp_error()->errorMessage, "busy");
}

TEST_F(ListPlayerTest, InterruptionsPauseAndResumeWhenTheSystemSays) {
  load({1}, 1);
  player->alp_play();
  reachPlaying();
  clock->advance(5000);
  session->interrupt(true, false);
  EXPECT_EQ(state(), ALP_StatePaused);
  EXPECT_TRUE(player->isNeedResume());
  // 5.25 s have been played by now, and the position kept for resuming is the whole second, 5.
  EXPECT_EQ(player->timeNeedSeek(), 5.0);
  session->interrupt(false, true);
  EXPECT_FALSE(player->isNeedResume());
  EXPECT_EQ(state(), ALP_StatePlaying);

  // Ended without the resume option: stays paused.
  session->interrupt(true, false);
  session->interrupt(false, false);
  EXPECT_EQ(state(), ALP_StatePaused);
  EXPECT_FALSE(player->isNeedResume());

  // Interrupted while paused: nothing resumes even when allowed, also from another thread.
  std::atomic<int> delivered{0};
  // Notifications sent from another thread call this block there, hence the atomic counter.
  // Waiting for both keeps the checks below from running too early, and the observer is removed
  // before the local counter goes out of scope.
  const auto token = NotificationCenter::defaultCenter().addObserver(
      kAudioSessionInterruptionNotification, nullptr, [&](const Notification&) { ++delivered; });
  session->interrupt(true, false, true);
  session->interrupt(false, true, true);
  EXPECT_TRUE(test::spinUntil([&] { return delivered == 2; }));
  NotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(state(), ALP_StatePaused);
  EXPECT_FALSE(player->isNeedResume());
}

TEST_F(ListPlayerTest, LosingHeadphonesOrABluetoothDevicePauses) {
  struct Case {
    int reason;
    QString port;
    bool pauses;
  } cases[] = {{2, kAudioSessionPortHeadphones, true},
               {2, kAudioSessionPortBluetoothA2DP, true},
               {2, kAudioSessionPortBuiltInSpeaker, false},
               {1, kAudioSessionPortHeadphones, false}};
  load({1}, 1);
  player->alp_play();
  reachPlaying();
  // Reason 2 pauses when the route that was left had headphones or Bluetooth; the built-in
  // speaker, or reason 1 with the same headphones, changes nothing. Each round plays again so that
  // the next one starts from playing.
  for (const auto& c : cases) {
    session->changeRoute(c.reason, {c.port});
    EXPECT_EQ(state(), c.pauses ? ALP_StatePaused : ALP_StatePlaying) << c.port.toStdString() << c.reason;
    player->alp_play();
    ASSERT_EQ(state(), ALP_StatePlaying);
  }
}

TEST_F(ListPlayerTest, NowPlayingWaitsOnceForTheLength) {
  load({1}, 1);  // choosing the track refreshes; no stream yet
  // The refresh is held back while no length is known. After 200 ms it is published anyway with
  // length 0, so the title does not wait for the stream.
  EXPECT_EQ(NowPlaying::shared().updateCount(), 0);
  clock->advance(200);
  EXPECT_EQ(NowPlaying::shared().updateCount(), 1);
  EXPECT_EQ(NowPlaying::shared().info().value(kNowPlayingPlaybackDuration).toDouble(), 0.0);
  EXPECT_TRUE(NowPlaying::shared().info().value(kNowPlayingArtwork).value<QImage>().isNull());
}

}  // namespace
