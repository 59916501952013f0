// Time from "play this section" to the first position update above 0: the list player
// (track lookup, audio session, basic player, engine) beside a bare QMediaPlayer playing
// the same audio. Both stop at the same event, the media player's position passing 0 (for
// the list player, that of the media player inside its engine). Two sources, each in its
// own pair: a generated 30 s MP3 on disk, and the same file streamed over HTTP from the
// local service (the list player's engine also sends its HEAD request for the length).
//
// Playback needs an audio output that runs at the speed of real time: on a machine
// without sound hardware, start a sound server with a null sink first (README). A start
// that shows no position within 10 s counts as a stall: it is timed at 10 s and counted
// in "stalls", and the run goes on.
#include <benchmark/benchmark.h>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "MediaFixtures.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQBasicAudioPlayer.h"
#include "models/ZQBook.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "support/RatioReporter.h"

namespace {

constexpr qint64 kStallMs = 10000;
QString g_file;
QString g_httpUrl;

bool spin(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > kStallMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

// The source of a pair: 0 the file, 1 the local service over HTTP.
QString sourceUrl(int source) { return source == 0 ? QUrl::fromLocalFile(g_file).toString() : g_httpUrl; }

void record(benchmark::State& state, bool ok, const QElapsedTimer& timer, int& stalls) {
  if (!ok) ++stalls;
  state.SetIterationTime(ok ? double(timer.nsecsElapsed()) / 1e9 : double(kStallMs) / 1000);
}

void listPlayerPlaySection(benchmark::State& state, int source) {
  auto book = std::make_shared<zq::ZQBook>();
  book->bId = 1;
  book->sections = 1;
  auto album = std::make_shared<zq::ZQPlayAlbum>();
  album->origin = book;
  zq::setDownloadedAudioLocator([source](qint64, qint64) -> std::optional<QString> {
    return source == 0 ? std::optional<QString>(g_file) : std::nullopt;
  });
  int stalls = 0;
  for (auto _ : state) {
    auto item = std::make_shared<zq::ZQPlayItem>();
    item->pId = 5;
    item->section = 1;
    item->entityType = 4;
    item->pUrl = g_httpUrl;
    item->setAlbumObject(album);
    zq::ZQAudioListPlayer player;
    player.setAlp_tracks({item});
    player.setAlp_curTrackIndex(1);
    QElapsedTimer timer;
    timer.start();
    player.alp_play();
    const bool ok = spin([&] {
      auto* basic = dynamic_cast<zq::ZQFSAudioPlayer*>(player.basicPlayer());
      auto* engine = basic ? dynamic_cast<QObject*>(basic->innerPlayer()) : nullptr;
      auto* media = engine ? engine->findChild<QMediaPlayer*>() : nullptr;
      return media && media->position() > 0;
    });
    record(state, ok, timer, stalls);
    player.alp_reset();
    QCoreApplication::processEvents();
  }
  state.counters["stalls"] = stalls;
  zq::setDownloadedAudioLocator(nullptr);
}

void qtPlayerFloor(benchmark::State& state, int source) {
  const QUrl url(sourceUrl(source));
  int stalls = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    QMediaPlayer player;
    QAudioOutput output;
    output.setVolume(0);
    player.setAudioOutput(&output);
    player.setSource(url);
    player.play();
    // The backend can end a start at position 0 (it flushes with a segment that ends at
    // the duration it does not know yet); the list player's engine plays on from such an
    // end, and so does the floor, once, so that both time a start rather than the fault.
    bool replayed = false;
    const bool ok = spin([&] {
      if (!replayed && player.mediaStatus() == QMediaPlayer::EndOfMedia && player.position() == 0) {
        replayed = true;
        player.play();
      }
      return player.position() > 0;
    });
    record(state, ok, timer, stalls);
    player.stop();
    QCoreApplication::processEvents();
  }
  state.counters["stalls"] = stalls;
}

// The local service serving `files` on a free port; its base address, or "" when it did
// not start.
QString startService(QProcess& service, const QString& files) {
  service.start(QStringLiteral(ZQ_SERVICE_BINARY), {QStringLiteral("--port"), QStringLiteral("0"),
                                                     QStringLiteral("--files"), files});
  static const QRegularExpression listening(QStringLiteral("listening on (127\\.0\\.0\\.1:\\d+)"));
  QByteArray seen;
  while (service.waitForReadyRead(10000)) {
    seen += service.readAllStandardOutput();
    const auto match = listening.match(QString::fromUtf8(seen));
    if (match.hasMatch()) return QStringLiteral("http://") + match.captured(1);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  zq::AudioSession::install(std::make_shared<zq::FakeAudioSession>());
  g_file = root.path() + "/tone.mp3";
  QFile file(g_file);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(zq::test::makeMp3(30.0));
  file.close();
  QProcess service;
  const QString base = startService(service, root.path());
  if (base.isEmpty()) {
    std::fprintf(stderr, "the local service did not start\n");
    return 1;
  }
  g_httpUrl = base + "/files/tone.mp3";

  benchmark::Initialize(&argc, argv);
  const char* names[] = {"File", "Http"};
  for (int source : {0, 1}) {
    for (const bool ours : {true, false}) {
      const std::string name = std::string(ours ? "BM_ListPlayerPlaySection_" : "BM_QtPlayerFloor_") + names[source];
      benchmark::RegisterBenchmark(name.c_str(), [source, ours](benchmark::State& state) {
        if (ours) listPlayerPlaySection(state, source);
        else qtPlayerFloor(state, source);
      })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(5);
    }
  }
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* source : names) {
    const double ours = reporter.time(std::string("BM_ListPlayerPlaySection_") + source);
    const double floor = reporter.time(std::string("BM_QtPlayerFloor_") + source);
    if (ours > 0 && floor > 0) {
      std::printf("play-to-first-position ratio, %s (list player / QMediaPlayer): %.2f (%.1f ms / %.1f ms)\n", source,
                  ours / floor, ours, floor);
      const auto [low, high] = reporter.range(std::string("BM_ListPlayerPlaySection_") + source,
                                              std::string("BM_QtPlayerFloor_") + source);
      zq::bench::reportPair(std::string("play to first position, ") + source, ours / floor, zq::bench::kTimeAim, low, high);
    }
  }
  benchmark::Shutdown();
  service.terminate();
  service.waitForFinished(3000);
  return 0;
}
