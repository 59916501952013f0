// Audio session notices, the simple players, recorder input with metering, system
// volume and sounds, call events, now-playing information and media keys.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <atomic>

#include "MediaFixtures.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/NowPlaying.h"
#include "platform/media/RecorderInput.h"
#include "platform/media/SimplePlayer.h"
#include "platform/media/SystemAudio.h"
#include "platform/media/qt/QtAudioSession.h"
#include "platform/media/qt/QtRecorderInput.h"
#include "platform/media/qt/QtSimplePlayer.h"
#include "platform/media/qt/QtSystemSound.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

QString writeFile(const QString& name, const QByteArray& data) {
  const QString path = Paths::documents() + '/' + name;
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(data);
  return path;
}

TEST(AudioSessionTest, FakeFailsOnDemandAndPostsNoticesFromAWorker) {
  FakeAudioSession session;
  QString error;
  session.failNextActivation("busy");
  EXPECT_FALSE(session.setActive(true, &error));
  EXPECT_EQ(error, "busy");
  EXPECT_TRUE(session.setActive(true, &error));
  EXPECT_TRUE(session.setCategory(AudioSession::Category::PlayAndRecord, &error));
  EXPECT_EQ(session.calls(), (QStringList{"active:1", "active:1", "category:1"}));

  std::vector<QVariantMap> interruptions, routes;
  std::atomic<bool> offMain{false};
  std::mutex mutex;
  auto& center = NotificationCenter::defaultCenter();
  auto t1 = center.addObserver(kAudioSessionInterruptionNotification, &session, [&](const Notification& n) {
    std::lock_guard lock(mutex);
    offMain = !isMainThread();
    interruptions.push_back(*n.userInfo);
  });
  auto t2 = center.addObserver(kAudioSessionRouteChangeNotification, &session, [&](const Notification& n) {
    std::lock_guard lock(mutex);
    routes.push_back(*n.userInfo);
  });
  session.interrupt(true, false);
  session.interrupt(false, true, /*fromWorker=*/true);
  session.changeRoute(kAudioSessionRouteChangeReasonOldDeviceUnavailable, {kAudioSessionPortHeadphones}, true);
  ASSERT_TRUE(spinUntil([&] {
    std::lock_guard lock(mutex);
    return interruptions.size() == 2 && routes.size() == 1;
  }));
  EXPECT_TRUE(offMain);
  EXPECT_EQ(interruptions[0], (QVariantMap{{"type", 1}}));
  EXPECT_EQ(interruptions[1], (QVariantMap{{"type", 0}, {"option", 1}}));
  EXPECT_EQ(routes[0].value("reason"), 2);
  EXPECT_EQ(routes[0].value("previousPortTypes").toStringList(), QStringList{"Headphones"});
  center.removeObserver(t1);
  center.removeObserver(t2);

  // The host adapter: the default output going away is an "old device unavailable" change.
  for (const auto& [description, port] : std::vector<std::pair<QString, QString>>{
           {"Bluetooth A2DP Sink", "BluetoothA2DPOutput"}, {"USB Headset Analog", "Headphones"},
           {"Built-in Audio Analog Stereo", "Speaker"}}) {
    EXPECT_EQ(QtAudioSession::lostDefaultOutputPort("out-1", description, {"out-2"}), port);
  }
  EXPECT_FALSE(QtAudioSession::lostDefaultOutputPort("out-1", "Headset", {"out-2", "out-1"}).has_value());
  EXPECT_FALSE(QtAudioSession::lostDefaultOutputPort("", "Headset", {}).has_value());  // there was none
}

TEST(SimplePlayerTest, FakeReadsTheDurationAndFinishesOnTheClock) {
  test::ScopedVirtualClock clock;
  const QString path = writeFile("take.mp3", test::makeMp3(3.0));
  SimplePlayer::setFactory([](const QUrl& url) { return std::make_unique<FakeSimplePlayer>(url); });
  auto player = SimplePlayer::create(QUrl::fromLocalFile(path));
  SimplePlayer::setFactory(nullptr);
  std::vector<bool> finished;
  player->setFinishedHandler([&](bool ok) { finished.push_back(ok); });
  ASSERT_TRUE(player->prepare());
  EXPECT_NEAR(player->duration(), 3.0, 0.1);
  player->setInitialTime(1.0);
  player->play();
  EXPECT_EQ(player->playbackState(), SimplePlayer::PlaybackState::Playing);
  clock->advance(500);
  EXPECT_NEAR(player->currentTime(), 1.5, 0.001);
  player->pause();
  clock->advance(10000);
  EXPECT_TRUE(finished.empty());
  player->setCurrentTime(2.5);
  player->play();
  clock->advance(600);
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(player->playbackState(), SimplePlayer::PlaybackState::Stopped);

  FakeSimplePlayer broken(QUrl::fromLocalFile(writeFile("bad.mp3", "not audio")));
  broken.setFinishedHandler([&](bool ok) { finished.push_back(ok); });
  EXPECT_FALSE(broken.prepare());
  broken.play();
  EXPECT_EQ(finished.back(), false);
}

// The Qt player reports a clip's end where the clip ends: an end of media the backend
// reaches early (at the start, as a busy machine can make it, or short of the duration the
// frames promise) is played on once from where it stopped, and the end that follows is
// reported; a missing file fails.
TEST(SimplePlayerTest, QtPlayerPlaysAFileToItsEnd) {
  const QString path = writeFile("clip.mp3", test::makeMp3(1.0));
  QtSimplePlayer player(QUrl::fromLocalFile(path));
  player.audioOutput()->setVolume(0);
  std::optional<bool> finished;
  double endedAt = -1;
  player.setFinishedHandler([&](bool ok) {
    finished = ok;
    endedAt = player.currentTime();
  });
  player.play();
  ASSERT_TRUE(spinUntil([&] { return finished.has_value(); }, 10000));
  EXPECT_TRUE(*finished);
  EXPECT_NEAR(player.duration(), 1.0, 0.15);
  EXPECT_NEAR(endedAt, player.duration(), 0.15) << "reported where the clip ends";

  // The first 2,000 bytes of a long clip, then silence of no frames: the backend ends it
  // well before the duration it reads, and again at the same place.
  const QString cutPath = writeFile("cut.mp3", test::makeMp3(20.0).left(2000) + QByteArray(100000, '\0'));
  QtSimplePlayer cut(QUrl::fromLocalFile(cutPath));
  cut.audioOutput()->setVolume(0);
  ASSERT_TRUE(cut.prepare());
  auto* media = cut.findChild<QMediaPlayer*>();
  ASSERT_NE(media, nullptr);
  std::vector<qint64> endsAt;  // the position at each end of media the backend reached
  QObject::connect(media, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) endsAt.push_back(media->position());
  });
  std::vector<bool> reported;
  cut.setFinishedHandler([&](bool ok) { reported.push_back(ok); });
  cut.play();
  ASSERT_TRUE(spinUntil([&] { return !reported.empty(); }, 10000));
  EXPECT_EQ(reported, std::vector<bool>{true});
  EXPECT_GT(cut.duration(), 10);
  // The cut end, then the same end once more (the start's early end may come first).
  ASSERT_GE(endsAt.size(), 2u);
  ASSERT_LE(endsAt.size(), 3u);
  EXPECT_NEAR(double(endsAt.back()), double(endsAt[endsAt.size() - 2]), 300);

  QtSimplePlayer missing(QUrl::fromLocalFile(Paths::documents() + "/none.mp3"));
  std::optional<bool> failed;
  missing.setFinishedHandler([&](bool ok) { failed = ok; });
  missing.play();
  ASSERT_TRUE(spinUntil([&] { return failed.has_value(); }, 10000));
  EXPECT_FALSE(*failed);
}

TEST(RecorderInputTest, PcmSourceDeliversHalfSecondBlocksOnTheClockAndStopsAtOnce) {
  test::ScopedVirtualClock clock;
  auto source = PcmFileSource::tone(440, 1.0, 2.0);
  std::vector<QByteArray> blocks;
  ASSERT_FALSE(source->start([&](const QByteArray& b) { blocks.push_back(b); }).has_value());
  clock->advance(1999);
  ASSERT_EQ(blocks.size(), 3u);
  for (const auto& b : blocks) EXPECT_EQ(b.size(), kRecorderBlockBytes);
  const RecorderMeter loud = source->meter();
  EXPECT_NEAR(loud.averagePower, -3.0, 0.2);  // a full-scale sine
  EXPECT_NEAR(loud.peakPower, 0.0, 0.1);

  // The source has ended: silence follows, and long recordings take no real time.
  clock->advance(600 * 1000);
  EXPECT_EQ(source->blocksDelivered(), 1203);
  EXPECT_EQ(source->meter().averagePower, -160.0f);
  source->stop();
  clock->advance(5000);
  EXPECT_EQ(source->blocksDelivered(), 1203);

  // A handler that stops the source from inside gets no further block.
  auto again = PcmFileSource::tone(440, 0.5, 10);
  int seen = 0;
  again->start([&](const QByteArray&) {
    ++seen;
    again->stop();
  });
  clock->advance(3000);
  EXPECT_EQ(seen, 1);

  auto failing = PcmFileSource::tone(440, 0.5, 1);
  failing->failNextStart(RecorderInputError::Kind::Start);
  const auto error = failing->start([](const QByteArray&) {});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind, RecorderInputError::Kind::Start);
  EXPECT_FALSE(failing->isRunning());
}

TEST(RecorderInputTest, WavFilesAreConvertedToTheRecorderFormat) {
  struct Case {
    int rate, channels;
  } cases[] = {{8000, 1}, {44100, 2}, {48000, 1}, {16000, 2}, {6000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    auto source = PcmFileSource::fromWavFile(writeFile("in.wav", test::makeWav(1.0, c.rate, c.channels, 0.5)));
    ASSERT_TRUE(source);
    test::ScopedVirtualClock clock;
    QByteArray all;
    source->start([&](const QByteArray& b) { all += b; });
    clock->advance(1000);
    source->stop();
    ASSERT_EQ(all.size(), 2 * kRecorderBlockBytes);
    // One second of 8000 Hz audio at half scale: its level survives the conversion.
    EXPECT_NEAR(meterForBlock(all).averagePower, -9.0, 0.5);
  }
  EXPECT_FALSE(PcmFileSource::fromWavFile(writeFile("bad.wav", "RIFF....WAVEjunk")));
  EXPECT_FALSE(PcmFileSource::fromWavFile(Paths::documents() + "/none.wav"));
}

// WAV files whose format chunk comes after a 4 KB metadata chunk: the whole file is read
// as usual; the first 4 KB that the sound's duration looks at cut the format chunk, and
// give no duration rather than a read past their end.
TEST(RecorderInputTest, WavChunksAreWalkedPastMetadataAndACutFormatChunk) {
  QByteArray wav = test::makeWav(1.0, 8000, 1, 0.5);
  const quint32 listSize = 4060;  // the format chunk then starts 16 bytes before 4096
  wav.insert(12, "LIST" + QByteArray(reinterpret_cast<const char*>(&listSize), 4) + QByteArray(listSize, '\0'));
  const QString path = writeFile("tagged.wav", wav);
  EXPECT_TRUE(PcmFileSource::fromWavFile(path));
  EXPECT_EQ(wavDurationSeconds(path), 0.0);

  QByteArray floatWav = test::makeWav(0.1, 8000, 1);
  floatWav[20] = 3;  // format 3: floating point, not 16-bit PCM
  EXPECT_FALSE(PcmFileSource::fromWavFile(writeFile("float.wav", floatWav)));
}

TEST(RecorderInputTest, QtInputDeliversBlocksOrReportsAMissingDevice) {
  QtRecorderInput input;
  std::atomic<int> blocks{0};
  const auto error = input.start([&](const QByteArray& b) {
    if (b.size() == kRecorderBlockBytes) ++blocks;
  });
  if (QMediaDevices::defaultAudioInput().isNull()) {
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, RecorderInputError::Kind::QueueCreation);
    GTEST_SKIP() << "no audio input device";
  }
  ASSERT_FALSE(error.has_value());
  ASSERT_TRUE(spinUntil([&] { return blocks.load() >= 1; }, 5000));
  input.stop();
  const int after = blocks.load();
  test::drainMainQueue();
  EXPECT_EQ(blocks.load(), after);
}

TEST(SystemAudioTest, VolumeIsClampedAppliedAndAnnouncedOnEveryChange) {
  QAudioOutput output;
  SystemVolume::shared().attach(&output, [&output](float volume) { output.setVolume(volume); });
  std::vector<double> announced;
  auto token = NotificationCenter::defaultCenter().addObserver(
      kSystemVolumeDidChangeNotification, nullptr,
      [&](const Notification& n) { announced.push_back(n.userInfo->value("volume").toDouble()); });
  SystemVolume::shared().set(0.25f);
  SystemVolume::shared().set(1.5f);
  SystemVolume::shared().set(-1.0f);
  EXPECT_EQ(announced, (std::vector<double>{0.25, 1.0, 0.0}));
  EXPECT_EQ(output.volume(), 0.0f);
  SystemVolume::shared().set(1.0f);
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST(SystemAudioTest, FakeSoundEndsAfterItsDurationAndCallEventsArriveOffMain) {
  test::ScopedVirtualClock clock;
  const QString path = writeFile("cue.wav", test::makeWav(0.75, 8000, 1));
  EXPECT_NEAR(wavDurationSeconds(path), 0.75, 0.001);
  FakeSystemSound sound;
  bool done = false;
  sound.play(path, [&] { done = true; });
  clock->advance(749);
  EXPECT_FALSE(done);
  clock->advance(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(sound.played(), QStringList{path});

  std::atomic<int> state{-1};
  std::atomic<bool> onMain{true};
  CallCenter::shared().setCallEventHandler([&](CallCenter::CallState s) {
    onMain = isMainThread();
    state = int(s);
  });
  CallCenter::shared().inject(CallCenter::CallState::Incoming);
  ASSERT_TRUE(spinUntil([&] { return state.load() == int(CallCenter::CallState::Incoming); }));
  EXPECT_FALSE(onMain);
  CallCenter::shared().setCallEventHandler(nullptr);
}

TEST(NowPlayingTest, KeepsTheLastInfoAndMapsMediaKeysToRemoteEvents) {
  NowPlaying::shared().reset();
  NowPlaying::shared().set({{kNowPlayingTitle, "第一章"}, {kNowPlayingPlaybackRate, 1.0}});
  NowPlaying::shared().set({{kNowPlayingTitle, "第二章"}});
  EXPECT_EQ(NowPlaying::shared().updateCount(), 2);
  EXPECT_EQ(NowPlaying::shared().info().value(kNowPlayingTitle), "第二章");
  EXPECT_FALSE(NowPlaying::shared().info().contains(kNowPlayingPlaybackRate));

  std::vector<int> received;
  Application::shared().setGlobalRemoteHandler([&](int subtype) { received.push_back(subtype); });
  EXPECT_FALSE(deliverMediaKey(Qt::Key_MediaPlay));  // not receiving yet
  Application::shared().beginReceivingRemoteControlEvents();
  EXPECT_TRUE(deliverMediaKey(Qt::Key_MediaTogglePlayPause));
  EXPECT_TRUE(deliverMediaKey(Qt::Key_MediaNext));
  EXPECT_FALSE(deliverMediaKey(Qt::Key_A));
  EXPECT_EQ(received, (std::vector<int>{RemoteControlTogglePlayPause, RemoteControlNextTrack}));
  Application::shared().endReceivingRemoteControlEvents();
  Application::shared().setGlobalRemoteHandler(nullptr);
}

}  // namespace
