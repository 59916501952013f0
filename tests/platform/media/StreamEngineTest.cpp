// The stream engines: the fake's clock-driven position and logs, and the Qt Multimedia
// engine playing a generated MP3 from a file and over HTTP (pause, seek, end of track,
// a missing file and a 404).
#include <gtest/gtest.h>

#include <QFile>
#include <thread>

#include "MediaFixtures.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/media/Mp3Info.h"
#include "platform/media/QtStreamEngine.h"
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

TEST_F(QtStreamEngineTest, PlaysOverHttpAndFailsOnAMissingFileAndA404) {
  httplib::Server server;
  const std::string body = mp3.toStdString();
  server.Get("/tone.mp3", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "audio/mpeg"); });
  server.set_keep_alive_max_count(1);
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  {
    QtStreamEngine engine(StreamEngineConfiguration{});
    attach(engine);
    engine.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/tone.mp3").arg(port)));
    engine.setVolume(0);
    engine.play();
    ASSERT_TRUE(spinUntil([&] { return engine.isPlaying(); }, 10000));
    ASSERT_TRUE(spinUntil([&] { return engine.contentLength() == mp3.size(); }));
    ASSERT_TRUE(spinUntil([&] { return saw(StreamState::PlaybackCompleted); }, 10000));
  }

  struct Case {
    QUrl url;
  } cases[] = {{QUrl::fromLocalFile(Paths::documents() + "/missing.mp3")},
               {QUrl(QStringLiteral("http://127.0.0.1:%1/missing.mp3").arg(port))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.toString().toStdString());
    failures.clear();
    QtStreamEngine engine(StreamEngineConfiguration{});
    attach(engine);
    engine.setUrl(c.url);
    engine.play();
    ASSERT_TRUE(spinUntil([&] { return !failures.empty(); }, 10000));
    EXPECT_EQ(engine.state(), StreamState::Failed);
    EXPECT_FALSE(engine.isPlaying());
  }
  server.stop();
  thread.join();
}

}  // namespace
