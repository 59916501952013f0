// The stream engines: the fake's clock-driven position and logs, and the Qt Multimedia
// engine playing a generated MP3 from a file and over HTTP (pause, seek, end of track,
// a missing file and a 404).
#include <gtest/gtest.h>

#include <QFile>
#include <QMediaPlayer>
#include <optional>
#include <thread>

#include "MediaFixtures.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/media/Mp3Info.h"
#include "platform/media/qt/EarlyEndReplay.h"
#include "platform/media/qt/OutputStallWatch.h"
#include "platform/media/qt/QtStreamEngine.h"
#include "support/TestSupport.h"

#include <httplib.h>

using namespace zq;
using zq::test::spinUntil;

namespace {

TEST(Mp3InfoTest, DurationFromFramesSkipsTagsAndRejectsGarbage) {
  const QByteArray mp3 = test::makeMp3(2.0);
  const auto info = readMp3Info(mp3);
  ASSERT_TRUE(info.has_value());
  EXPECT_NEAR(info->durationSeconds, 2.0, 0.1);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->channels, 1);

  // An ID3v2 tag of 100 bytes in front (synch-safe size), holding a false frame sync.
  QByteArray tag("ID3\x03\x00\x00\x00\x00\x00\x64", 10);
  tag += QByteArray(100, '\xff');
  const auto tagged = readMp3Info(tag + mp3);
  ASSERT_TRUE(tagged.has_value());
  EXPECT_EQ(tagged->frameCount, info->frameCount);

  EXPECT_FALSE(readMp3Info(QByteArray(5000, 'x')).has_value());
  EXPECT_FALSE(readMp3Info(QByteArray("\xff\xfb", 2)).has_value());
  EXPECT_FALSE(readMp3Info(QByteArray::fromHex("494433ffffffffffffff")).has_value());
}

TEST(FakeStreamEngineTest, PositionFollowsTheClockAndCallsAreLogged) {
  test::ScopedVirtualClock clock;
  std::vector<FakeStreamEngine*> created;
  FakeStreamEngine::installFactory(&created);
  StreamEngineConfiguration config;
  config.maxBounceCount = 60;
  auto engine = StreamEngine::create(config);
  ASSERT_EQ(created.size(), 1u);
  FakeStreamEngine& fake = *created[0];
  EXPECT_EQ(fake.configuration().maxBounceCount, 60);

  std::vector<StreamState> states;
  std::vector<StreamErrorKind> failures;
  engine->setStateCallback([&](StreamState s) { states.push_back(s); });
  engine->setFailureCallback([&](StreamErrorKind k, const QString&) { failures.push_back(k); });
  fake.setDurationMs(125000);
  fake.setContentLength(1000000);
  engine->setUrl(QUrl("http://127.0.0.1/a.mp3"));
  engine->setVolume(0);
  engine->play();
  fake.emitState(StreamState::Playing);
  clock->advance(250);
  engine->setVolume(1);
  clock->advance(61750);
  EXPECT_EQ(engine->position().minute, 1);
  EXPECT_EQ(engine->position().second, 2);
  engine->pause();
  clock->advance(5000);
  EXPECT_EQ(engine->position().totalSeconds(), 62);
  engine->pause();  // resumes
  EXPECT_TRUE(engine->isPlaying());
  engine->seekToFraction(0.8);
  EXPECT_EQ(engine->position().totalSeconds(), 100);
  EXPECT_EQ(engine->readStartOffset(), 800000);
  fake.emitFailure(StreamErrorKind::NetworkError, "gone");
  clock->advance(3000);
  EXPECT_EQ(engine->position().totalSeconds(), 100);

  EXPECT_EQ(states, (std::vector<StreamState>{StreamState::Playing, StreamState::Paused, StreamState::Playing}));
  EXPECT_EQ(failures, std::vector<StreamErrorKind>{StreamErrorKind::NetworkError});
  EXPECT_EQ(fake.calls(), (QStringList{"setUrl:http://127.0.0.1/a.mp3", "play", "pause", "pause", "seek:0.8"}));
  ASSERT_EQ(fake.volumeLog().size(), 2u);
  EXPECT_EQ(fake.volumeLog()[1].atMs - fake.volumeLog()[0].atMs, 250);
  engine.reset();
  EXPECT_TRUE(created.empty());
  StreamEngine::setFactory(nullptr);
}

// Plays through Qt Multimedia; the states arrive in real time from the media backend.
class QtStreamEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    mp3 = test::makeMp3(2.0);
    path = Paths::documents() + "/tone.mp3";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(mp3);
  }
  void attach(StreamEngine& engine) {
    engine.setStateCallback([this](StreamState s) { states.push_back(s); });
    engine.setFailureCallback([this](StreamErrorKind k, const QString&) { failures.push_back(k); });
  }
  bool saw(StreamState s) const { return std::find(states.begin(), states.end(), s) != states.end(); }

  QByteArray mp3;
  QString path;
  std::vector<StreamState> states;
  std::vector<StreamErrorKind> failures;
  QString failureText;
};

TEST_F(QtStreamEngineTest, PlaysPausesSeeksAndCompletesAFile) {
  QtStreamEngine engine(StreamEngineConfiguration{});
  attach(engine);
  engine.setUrl(QUrl::fromLocalFile(path));
  engine.setVolume(0);
  engine.play();
  ASSERT_TRUE(spinUntil([&] { return engine.isPlaying(); }, 10000)) << "no media backend";
  EXPECT_EQ(engine.contentLength(), mp3.size());
  // The backend learns the duration of an MP3 shortly after it starts.
  ASSERT_TRUE(spinUntil([&] { return engine.duration().totalSeconds() == 2; }));
  engine.pause();
  ASSERT_TRUE(spinUntil([&] { return engine.state() == StreamState::Paused; }));
  engine.pause();  // resumes
  ASSERT_TRUE(spinUntil([&] { return engine.state() == StreamState::Playing; }));
  engine.seekToFraction(0.5);
  EXPECT_TRUE(saw(StreamState::Seeking));
  EXPECT_EQ(engine.readStartOffset(), mp3.size() / 2);
  ASSERT_TRUE(spinUntil([&] { return saw(StreamState::PlaybackCompleted); }, 10000));
  const auto end = std::find(states.begin(), states.end(), StreamState::EndOfData);
  ASSERT_NE(end, states.end());
  EXPECT_EQ(*(end + 1), StreamState::PlaybackCompleted);
  EXPECT_TRUE(failures.empty());
}

// A stream that the backend ends a second or more before the duration it reports is
// played on once from where it stopped (the backend's flush at the start of playback can
// end a stream at 0 before it knows the duration); a stream that really stops there ends
// again at the same place, and only then is the end reported. The file is a cut download:
// half a second of audio padded with zero bytes, so the duration the backend reads from
// its size is far longer than what it can play.
TEST_F(QtStreamEngineTest, AnEndShortOfTheDurationIsPlayedOnOnceBeforeItIsReported) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(mp3.left(2000) + QByteArray(100000, '\0'));
  file.close();
  QtStreamEngine engine(StreamEngineConfiguration{});
  attach(engine);
  engine.setUrl(QUrl::fromLocalFile(path));
  engine.preload();
  auto* media = engine.findChild<QMediaPlayer*>();
  ASSERT_NE(media, nullptr);
  std::vector<qint64> endsAt;  // the position at each end of media the backend reached
  QObject::connect(media, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) endsAt.push_back(media->position());
  });
  engine.setVolume(0);
  engine.play();
  ASSERT_TRUE(spinUntil([&] { return saw(StreamState::PlaybackCompleted); }, 10000)) << "no media backend";
  EXPECT_GT(engine.duration().totalSeconds(), 10);
  // The cut end, then the same end once more; on a busy machine the backend's flush end at
  // 0 can come first, and is played on as well.
  ASSERT_GE(endsAt.size(), 2u);
  ASSERT_LE(endsAt.size(), 3u);
  if (endsAt.size() == 3) {
    EXPECT_LT(endsAt[0], endsAt[1]);
  }
  const qint64 last = endsAt.back(), before = endsAt[endsAt.size() - 2];
  EXPECT_LT(last, 2000);
  EXPECT_NEAR(double(last), double(before), 300);
  EXPECT_EQ(std::count(states.begin(), states.end(), StreamState::EndOfData), 1);
  EXPECT_TRUE(failures.empty());
}

// Which ends of media are the backend's early ends, played on, and which are reported. The
// flush at the start of playback ends a stream at 0, with or without the duration known
// yet (under load it may still be unknown); each of those is played on.
TEST(EarlyEnds, EndsBeforeTheDurationOrBeforeAnyIsKnownArePlayedOn) {
  const struct {
    const char* name;
    qint64 duration, at;
    int replays;
    qint64 lastReplayAt;
    bool early;
  } cases[] = {
      {"flush end, duration known", 60000, 0, 0, -1, true},
      {"flush end, duration not yet known", 0, 0, 0, -1, true},
      {"played out", 60000, 59600, 0, -1, false},
      {"a stream of unknown length that played a while", 0, 5000, 0, -1, false},
      {"cut file, ended at the same place again", 60000, 520, 1, 500, false},
      {"unknown length, ended at 0 again", 0, 0, 1, 0, false},
      {"further than the last replay", 60000, 30000, 1, 0, true},
      {"replays used up", 60000, 40000, 3, 30000, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EarlyEndReplay::isEarlyEnd(c.duration, c.at, c.replays, c.lastReplayAt), c.early) << c.name;
}

// A playing stream whose position stands still is restarted where it stands, a few times;
// one that plays on between restarts is mended each time, one that never moves again is
// given up. A pause or a buffering spell in between starts the watch afresh.
TEST(OutputStalls, AStillPositionRestartsTheStreamAFewTimesThenGivesUp) {
  using V = OutputStallWatch::Verdict;
  constexpr qint64 stall = OutputStallWatch::kStallMs;
  struct Step {
    qint64 position, now;
    V verdict;
  };
  const auto run = [](OutputStallWatch& watch, const char* name, std::initializer_list<Step> steps) {
    int i = 0;
    for (const Step& s : steps) EXPECT_EQ(watch.check(s.position, s.now), s.verdict) << name << ", step " << i++;
  };
  {
    OutputStallWatch watch;
    run(watch, "playing", {{0, 0, V::Moving}, {1000, 1000, V::Moving}, {1001, 9000, V::Moving}});
  }
  {
    OutputStallWatch watch;
    run(watch, "stalled for good",
        {{30000, 0, V::Moving}, {30000, stall - 1, V::Still}, {30000, stall, V::Restart}});
    // Restarted just past where it stood; standing there again is no progress.
    EXPECT_EQ(watch.restartPosition(), 30001);
    run(watch, "stalled for good, restarted",
        {{30001, 2 * stall - 1, V::Still},
         {30001, 2 * stall, V::Restart},
         {30002, 3 * stall, V::Restart},
         {30003, 4 * stall, V::GiveUp},
         {30003, 5 * stall, V::GiveUp}});
    EXPECT_EQ(watch.restarts(), OutputStallWatch::kMaxRestarts);
    watch.reset();
    run(watch, "another position asked for", {{10000, 6 * stall, V::Moving}, {10000, 7 * stall, V::Restart}});
    EXPECT_EQ(watch.restarts(), 1);
  }
  {
    OutputStallWatch watch;
    run(watch, "mended by each restart",
        {{30000, 0, V::Moving},
         {30000, stall, V::Restart},
         {30200, stall + 1000, V::Moving},
         {30200, 2 * stall + 1000, V::Restart},
         {30400, 2 * stall + 2000, V::Moving},
         {30400, 3 * stall + 2000, V::Restart},
         {30600, 3 * stall + 3000, V::Moving},
         {30600, 4 * stall + 3000, V::Restart}});
    EXPECT_EQ(watch.restarts(), 1);
  }
  {
    OutputStallWatch watch;
    run(watch, "jumped back, then still", {{30000, 0, V::Moving}, {30000, stall, V::Restart}, {5000, stall + 1, V::Moving}});
    EXPECT_EQ(watch.restarts(), 1) << "a jump back is no sign that the restart mended it";
    run(watch, "jumped back, then still", {{5000, 2 * stall + 1, V::Restart}});
    EXPECT_EQ(watch.restarts(), 2);
  }
  {
    OutputStallWatch watch;
    run(watch, "paused in between", {{30000, 0, V::Moving}, {30000, stall - 1000, V::Still}});
    watch.hold();
    run(watch, "resumed", {{30000, 10 * stall, V::Moving}, {30000, 11 * stall - 1, V::Still}, {30000, 11 * stall, V::Restart}});
  }
}

// A failure of a stream that could be read, while no audio output is listed, is the
// output's; otherwise the player's error says what failed.
TEST(QtStreamEngineFailure, AReadableStreamWithoutAnOutputFailsAsTheOutput) {
  const struct {
    QMediaPlayer::Error error;
    bool file, reached, output;
    StreamErrorKind kind;
  } cases[] = {
      {QMediaPlayer::ResourceError, false, false, true, StreamErrorKind::NetworkError},
      {QMediaPlayer::ResourceError, false, false, false, StreamErrorKind::NetworkError},  // the server did not answer
      {QMediaPlayer::ResourceError, false, true, false, StreamErrorKind::OutputFailed},
      {QMediaPlayer::NetworkError, false, true, true, StreamErrorKind::NetworkError},
      {QMediaPlayer::ResourceError, true, false, false, StreamErrorKind::OpenFailed},  // no such file
      {QMediaPlayer::ResourceError, true, true, true, StreamErrorKind::OpenFailed},
      {QMediaPlayer::ResourceError, true, true, false, StreamErrorKind::OutputFailed},
      {QMediaPlayer::AccessDeniedError, true, true, false, StreamErrorKind::OutputFailed},
      {QMediaPlayer::FormatError, false, true, false, StreamErrorKind::UnsupportedFormat},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QtStreamEngine::failureKind(c.error, c.file, c.reached, c.output), c.kind)
        << c.error << " file " << c.file << " reached " << c.reached << " output " << c.output;
}

// The same over HTTP from an in-process server.
class QtStreamEngineHttpTest : public QtStreamEngineTest {
 protected:
  void SetUp() override {
    QtStreamEngineTest::SetUp();
    body = mp3.toStdString();
    server.Get("/tone.mp3", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "audio/mpeg");
    });
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    server.stop();
    if (thread.joinable()) thread.join();
  }
  QUrl url(const char* path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }

  std::string body;
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(QtStreamEngineHttpTest, PlaysToTheEndWithTheLengthFromTheServer) {
  QtStreamEngine engine(StreamEngineConfiguration{});
  attach(engine);
  engine.setUrl(url("/tone.mp3"));
  engine.setVolume(0);
  engine.play();
  ASSERT_TRUE(spinUntil([&] { return engine.isPlaying(); }, 10000)) << failureText.toStdString();
  ASSERT_TRUE(spinUntil([&] { return engine.contentLength() == mp3.size(); }));
  ASSERT_TRUE(spinUntil([&] { return saw(StreamState::PlaybackCompleted); }, 10000));
  EXPECT_TRUE(failures.empty());
}

TEST_F(QtStreamEngineHttpTest, MissingFileAndA404Fail) {
  const QUrl cases[] = {QUrl::fromLocalFile(Paths::documents() + "/missing.mp3"), url("/missing.mp3")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toString().toStdString());
    failures.clear();
    QtStreamEngine engine(StreamEngineConfiguration{});
    attach(engine);
    engine.setUrl(c);
    engine.play();
    ASSERT_TRUE(spinUntil([&] { return !failures.empty(); }, 10000));
    EXPECT_EQ(engine.state(), StreamState::Failed);
    EXPECT_FALSE(engine.isPlaying());
  }
}

// A seek that fails (the server gone between the play and the seek) ends the stream as
// failed: what the backend reports while it stops does not make it "playing" again.
TEST_F(QtStreamEngineHttpTest, ASeekThatCannotReachTheServerFailsAndStaysFailed) {
  mp3 = test::makeMp3(20.0);
  body = mp3.toStdString();
  QtStreamEngine engine(StreamEngineConfiguration{});
  attach(engine);
  engine.setUrl(url("/tone.mp3"));
  engine.setVolume(0);
  engine.play();
  ASSERT_TRUE(spinUntil([&] { return engine.isPlaying() && engine.position().totalSeconds() >= 1; }, 10000))
      << failureText.toStdString();
  engine.pause();
  ASSERT_TRUE(spinUntil([&] { return engine.state() == StreamState::Paused; }));
  server.stop();
  thread.join();
  std::optional<StreamState> atFailure;
  engine.setFailureCallback([&](StreamErrorKind k, const QString&) {
    failures.push_back(k);
    atFailure = engine.state();
  });
  engine.pause();  // resumes
  engine.seekToFraction(0.9);
  ASSERT_TRUE(spinUntil([&] { return !failures.empty(); }, 10000));
  test::drainMainQueue();
  EXPECT_EQ(atFailure, StreamState::Failed);
  EXPECT_EQ(engine.state(), StreamState::Failed);
  EXPECT_FALSE(engine.isPlaying());
}

}  // namespace
