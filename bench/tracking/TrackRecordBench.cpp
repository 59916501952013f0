// Recording one API record and one page record beside the bare floor: the same record text
// built and appended directly with Qt, with what every record of ours also does: the upload
// strategy read under a lock (no strategy is set here, so both record), and the append to
// the buffer under the buffer's lock. Before timing, one record of each kind from each side
// must give the same buffer text. Compare each *_Ours with its *_Floor in one run.
#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/foundation/Paths.h"
#include "support/RatioReporter.h"
#include "tracking/ZQUserTrackManager.h"

namespace {

// The floor's state: a strategy source behind a lock (none set), and a buffer behind its own.
struct FloorTracker {
  std::mutex hookLock, bufferLock;
  std::function<std::optional<qint64>(const QString&)> source;
  QString buffer;
  qint64 serial = 0;

  bool recording() {
    std::function<std::optional<qint64>(const QString&)> copy;
    {
      std::lock_guard lock(hookLock);
      copy = source;
    }
    const qint64 strategy = copy ? copy(QStringLiteral("logWriteUpload")).value_or(-11) : -11;
    return strategy != 0;
  }
  void append(const QString& record) {
    std::lock_guard lock(bufferLock);
    if (!buffer.isEmpty()) buffer += QLatin1Char(';');
    buffer += record;
  }
};

qint64 floorTime() { return qint64(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - 1469980800.0); }

const QString kUrl = QStringLiteral("/zzharu/bookclient/ClientGetBookResource.action");
constexpr int kFlushEvery = 1000;  // keeps the buffers small, as uploads do

void BM_ApiRecord_Ours(benchmark::State& state) {
  auto& tracker = zq::ZQUserTrackManager::shareUserTrackManager();
  tracker.cleanApiTracks();
  int n = 0;
  for (auto _ : state) {
    zq::ZQUserTrackManager::updateAPITracksWithUrlString(kUrl, 120, 200, 0);
    if (++n % kFlushEvery == 0) tracker.cleanApiTracks();
  }
}

[[gnu::noinline]] void floorApiRecord(FloorTracker& floor, const QString& url, qint64 interval, qint64 http, qint64 status) {
  if (!floor.recording()) return;
  quint64 h = 0;
  for (const QChar c : url) h = h * 31u + c.unicode();
  const qint32 w = qint32(quint32(h));
  const qint64 m = (w < 0 ? -qint64(w) : qint64(w)) % 1024;
  const QLatin1Char bar('|');
  floor.append(QString::number(url.size()) + QLatin1Char('4') + QString::number(m) + bar +
               QString::number(floor.serial) + bar + bar + QString::number(floorTime()) + bar +
               QString::number(interval) + bar + QString::number(http) + bar + QString::number(status));
}

[[gnu::noinline]] void floorPageRecord(FloorTracker& floor, const QString& mark, const QVariantList& params) {
  if (!floor.recording()) return;
  QStringList parts;
  for (const QVariant& p : params) parts << p.toString();
  floor.append(mark + QLatin1Char('|') + QString::number(floorTime()) + QLatin1Char('|') +
               parts.join(QLatin1Char(',')));
}

void BM_ApiRecord_Floor(benchmark::State& state) {
  FloorTracker floor;
  floor.serial = zq::ZQUserTrackManager::shareUserTrackManager().serialParam();
  int n = 0;
  for (auto _ : state) {
    floorApiRecord(floor, kUrl, 120, 200, 0);
    if (++n % kFlushEvery == 0) floor.buffer.clear();
    benchmark::DoNotOptimize(floor.buffer);
  }
}

void BM_PageRecord_Ours(benchmark::State& state) {
  auto& tracker = zq::ZQUserTrackManager::shareUserTrackManager();
  tracker.cleanTrack();
  const QVariant params = QVariantList{101};
  int n = 0;
  for (auto _ : state) {
    zq::ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("a1"), params);
    if (++n % kFlushEvery == 0) tracker.cleanTrack();
  }
}

void BM_PageRecord_Floor(benchmark::State& state) {
  FloorTracker floor;
  const QVariantList params{101};
  int n = 0;
  for (auto _ : state) {
    floorPageRecord(floor, QStringLiteral("a1"), params);
    if (++n % kFlushEvery == 0) floor.buffer.clear();
    benchmark::DoNotOptimize(floor.buffer);
  }
}

// Two records of each kind from both sides give the same buffers (tried again when the
// clock's second turns between them).
bool sameRecords() {
  auto& tracker = zq::ZQUserTrackManager::shareUserTrackManager();
  for (int attempt = 0; attempt < 3; ++attempt) {
    tracker.cleanApiTracks();
    tracker.cleanTrack();
    FloorTracker floor;
    floor.serial = tracker.serialParam();
    const qint64 before = floorTime();
    for (int i = 0; i < 2; ++i) {
      zq::ZQUserTrackManager::updateAPITracksWithUrlString(kUrl, 120 + i, 200, i);
      floorApiRecord(floor, kUrl, 120 + i, 200, i);
    }
    const QString ourApi = tracker.originalAPITracks(), floorApi = floor.buffer;
    floor.buffer.clear();
    for (int i = 0; i < 2; ++i) {
      zq::ZQUserTrackManager::updateUserTrackWithViewMark(QStringLiteral("a1"), QVariantList{101, i});
      floorPageRecord(floor, QStringLiteral("a1"), QVariantList{101, i});
    }
    const QString ourPage = tracker.originalTrackString(), floorPage = floor.buffer;
    if (floorTime() != before) continue;
    tracker.cleanApiTracks();
    tracker.cleanTrack();
    std::printf("api records: ours \"%s\", floor \"%s\"\npage records: ours \"%s\", floor \"%s\"\n",
                qPrintable(ourApi), qPrintable(floorApi), qPrintable(ourPage), qPrintable(floorPage));
    return !ourApi.isEmpty() && ourApi == floorApi && !ourPage.isEmpty() && ourPage == floorPage;
  }
  return false;
}

BENCHMARK(BM_ApiRecord_Ours)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);
BENCHMARK(BM_ApiRecord_Floor)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kNoisyMinSeconds);
BENCHMARK(BM_PageRecord_Ours)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds);
BENCHMARK(BM_PageRecord_Floor)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  if (!sameRecords()) {
    std::fprintf(stderr, "the two sides recorded differently: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runPairedBenchmarks(argc, argv);
}
