// Time from "play this section" to the first position update above 0: the list player
// (track lookup, audio session, basic player, engine) beside a bare QMediaPlayer playing
// the same file. Both stop at the same event, the media player's position passing 0 (for
// the list player, that of the media player inside its engine). Both play a generated
// 4 s MP3 from disk.
#include <benchmark/benchmark.h>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>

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

QString g_file;

bool spin(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

void BM_ListPlayerPlaySection(benchmark::State& state) {
  auto book = std::make_shared<zq::ZQBook>();
  book->bId = 1;
  book->sections = 1;
  auto album = std::make_shared<zq::ZQPlayAlbum>();
  album->origin = book;
  zq::setDownloadedAudioLocator([](qint64, qint64) -> std::optional<QString> { return g_file; });
  for (auto _ : state) {
    auto item = std::make_shared<zq::ZQPlayItem>();
    item->pId = 5;
    item->section = 1;
    item->entityType = 4;
    item->setAlbumObject(album);
    zq::ZQAudioListPlayer player;
    player.setAlp_tracks({item});
    player.setAlp_curTrackIndex(1);
    player.alp_play();
    const bool ok = spin([&] {
      auto* basic = dynamic_cast<zq::ZQFSAudioPlayer*>(player.basicPlayer());
      auto* engine = basic ? dynamic_cast<QObject*>(basic->innerPlayer()) : nullptr;
      auto* media = engine ? engine->findChild<QMediaPlayer*>() : nullptr;
      return media && media->position() > 0;
    });
    if (!ok) {
      state.SkipWithError("no position update");
      break;  // timing calls after the error would abort the program
    }
    state.PauseTiming();
    player.alp_reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  zq::setDownloadedAudioLocator(nullptr);
}
BENCHMARK(BM_ListPlayerPlaySection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_QtPlayerFloor(benchmark::State& state) {
  for (auto _ : state) {
    QMediaPlayer player;
    QAudioOutput output;
    output.setVolume(0);
    player.setAudioOutput(&output);
    player.setSource(QUrl::fromLocalFile(g_file));
    player.play();
    const bool ok = spin([&] { return player.position() > 0; });
    if (!ok) {
      state.SkipWithError("no position update");
      break;  // timing calls after the error would abort the program
    }
    state.PauseTiming();
    player.stop();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QtPlayerFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  zq::AudioSession::install(std::make_shared<zq::FakeAudioSession>());
  g_file = root.path() + "/tone.mp3";
  QFile file(g_file);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(zq::test::makeMp3(4.0));
  file.close();
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.time("BM_ListPlayerPlaySection");
  const double floor = reporter.time("BM_QtPlayerFloor");
  if (ours > 0 && floor > 0)
    std::printf("play-to-first-position ratio (list player / QMediaPlayer): %.2f\n", ours / floor);
  benchmark::Shutdown();
  return 0;
}
