// Recording one API record and one page record beside the bare floor: the same record text
// built and appended directly with Qt. Compare each *_Ours with its *_Floor in one run.
#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/foundation/Paths.h"
#include "tracking/ZQUserTrackManager.h"

namespace {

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

void BM_ApiRecord_Floor(benchmark::State& state) {
  QString buffer;
  int n = 0;
  for (auto _ : state) {
    quint64 h = 0;
    for (const QChar c : kUrl) h = h * 31u + c.unicode();
    const qint32 w = qint32(quint32(h));
    const qint64 m = (w < 0 ? -qint64(w) : qint64(w)) % 1024;
    const qint64 t = qint64(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - 1469980800.0);
    const QLatin1Char bar('|');
    const QString record = QString::number(kUrl.size()) + QLatin1Char('4') + QString::number(m) + bar +
                           QString::number(4242) + bar + bar + QString::number(t) + bar + QString::number(120) +
                           bar + QString::number(200) + bar + QString::number(0);
    if (!buffer.isEmpty()) buffer += QLatin1Char(';');
    buffer += record;
    if (++n % kFlushEvery == 0) buffer.clear();
    benchmark::DoNotOptimize(buffer);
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
  QString buffer;
  const QVariantList params{101};
  int n = 0;
  for (auto _ : state) {
    const qint64 t = qint64(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - 1469980800.0);
    QStringList parts;
    for (const QVariant& p : params) parts << p.toString();
    const QString record = QStringLiteral("a1|") + QString::number(t) + QLatin1Char('|') + parts.join(QLatin1Char(','));
    if (!buffer.isEmpty()) buffer += QLatin1Char(';');
    buffer += record;
    if (++n % kFlushEvery == 0) buffer.clear();
    benchmark::DoNotOptimize(buffer);
  }
}

BENCHMARK(BM_ApiRecord_Ours);
BENCHMARK(BM_ApiRecord_Floor);
BENCHMARK(BM_PageRecord_Ours);
BENCHMARK(BM_PageRecord_Floor);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
