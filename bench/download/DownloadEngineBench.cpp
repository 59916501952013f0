// Download throughput of a 50 MB file from the local service: our transfer engine (range
// request, checked writes into the file, state and progress on the main thread) beside
// libcurl fetching the same file from the same service into a file. The file is made at
// run time. Before timing, each side downloads it once and the bytes it wrote must be the
// file served.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "download/ZQDownloadModel.h"
#include "download/ZQDownloadTask.h"
#include "platform/foundation/Paths.h"
#include "support/RatioReporter.h"

namespace {

constexpr qint64 kFileSize = 50 * 1024 * 1024;

struct Service {
  Service() {
    QByteArray data(kFileSize, Qt::Uninitialized);
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(data.data()), kFileSize / 4);
    QFile file(files.path() + "/big.bin");
    if (file.open(QIODevice::WriteOnly)) file.write(data);
    digest = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    file.close();
    process.setProgram(QStringLiteral(ZQ_SERVICE_BINARY));
    process.setArguments({"--port", "0", "--files", files.path()});
    process.start();
    process.waitForStarted(5000);
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QByteArray seen;
    QDeadlineTimer deadline(10000);
    while (port == 0 && !deadline.hasExpired() && process.state() == QProcess::Running) {
      if (!process.waitForReadyRead(200)) continue;
      seen += process.readAllStandardOutput();
      const auto match = listening.match(QString::fromUtf8(seen));
      if (match.hasMatch()) port = match.captured(1).toInt();
    }
  }
  ~Service() {
    process.terminate();
    if (!process.waitForFinished(3000)) process.kill();
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/files/big.bin").arg(port); }
  QTemporaryDir files;
  QProcess process;
  int port = 0;
  QByteArray digest;  // of the file served
};

Service& service() {
  static Service s;
  return s;
}

// Waits for the end of a job in the main thread's event loop, which sleeps until the
// engine's report arrives (no polling).
class Waiter final : public zq::ZQDownloadDelegate {
 public:
  void downloadWithTaskModel(const std::shared_ptr<zq::ZQDownloadModel>&, double) override {}
  void downloadWithTaskModelDidChangeState(const std::shared_ptr<zq::ZQDownloadModel>&, qint64 s) override {
    if (s < zq::ZQDownloadModel::Suspended) return;
    state = s;
    loop.quit();
  }
  void wait() {
    if (state == 0) loop.exec();
  }
  QEventLoop loop;
  qint64 state = 0;
};

// One download by our engine into `target`; false when it did not finish whole.
bool engineDownload(Waiter& waiter, const QString& target) {
  auto job = zq::ZQDownloadModel::initWithString(service().url(), target);
  job->setTaskId(QStringLiteral("1,1,4"));
  zq::ZQDownloadTask::shareManager().startWithDownloadModel(job);
  waiter.wait();
  return waiter.state == zq::ZQDownloadModel::Finished && job->totalBytesRead() == kFileSize;
}

const QString& engineTarget() {
  static const QString target = zq::Paths::temporary() + "/engine.bin";
  return target;
}

void BM_DownloadEngine(benchmark::State& state) {
  if (service().port == 0) {
    state.SkipWithError("the local service did not start");
    return;
  }
  Waiter waiter;
  auto& engine = zq::ZQDownloadTask::shareManager();
  engine.setDelegate(&waiter);
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(engineTarget());
    waiter.state = 0;
    state.ResumeTiming();
    if (!engineDownload(waiter, engineTarget())) {
      state.SkipWithError("incomplete download");
      break;
    }
  }
  engine.setDelegate(nullptr);
  state.SetBytesProcessed(state.iterations() * kFileSize);
}
// Each repetition downloads the file once; the median of the repetitions is compared.
BENCHMARK(BM_DownloadEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);

// One download by libcurl into `target`, with `curl` set to the file's address.
bool curlDownload(CURL* curl, const QByteArray& target) {
  FILE* file = std::fopen(target.constData(), "wb");
  if (!file) return false;
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);  // the default writer fwrites here
  const CURLcode code = curl_easy_perform(curl);
  std::fclose(file);
  curl_off_t bytes = 0;
  curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
  return code == CURLE_OK && bytes == kFileSize;
}

// Whether the file at `path` holds the bytes served.
bool holdsTheFileServed(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.size() == kFileSize &&
         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) == service().digest;
}

// Before timing: each side downloads the file once and must have written the bytes served.
bool bothWriteTheFileServed() {
  if (service().port == 0) {
    std::fprintf(stderr, "the local service did not start\n");
    return false;
  }
  Waiter waiter;
  auto& engine = zq::ZQDownloadTask::shareManager();
  engine.setDelegate(&waiter);
  QFile::remove(engineTarget());
  const bool ours = engineDownload(waiter, engineTarget()) && holdsTheFileServed(engineTarget());
  engine.setDelegate(nullptr);
  const QByteArray url = service().url().toUtf8();
  const QString target = zq::Paths::temporary() + "/curl.bin";
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  const bool floor = curlDownload(curl, target.toUtf8()) && holdsTheFileServed(target);
  curl_easy_cleanup(curl);
  if (!ours || !floor)
    std::fprintf(stderr, "the bytes written differ from the file served (%s)\n", ours ? "curl" : "our engine");
  return ours && floor;
}

void BM_CurlFloor(benchmark::State& state) {
  if (service().port == 0) {
    state.SkipWithError("the local service did not start");
    return;
  }
  const QByteArray url = service().url().toUtf8();
  const QByteArray target = (zq::Paths::temporary() + "/curl.bin").toUtf8();
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  for (auto _ : state) {
    // As on our side: the last file goes untimed, so that neither side's span holds freeing
    // (or waiting for the write-back of) the 50 MB it wrote before.
    state.PauseTiming();
    std::remove(target.constData());
    state.ResumeTiming();
    if (!curlDownload(curl, target)) {
      state.SkipWithError("curl failed");
      break;
    }
  }
  curl_easy_cleanup(curl);
  state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_CurlFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  curl_global_init(CURL_GLOBAL_DEFAULT);
  if (!bothWriteTheFileServed()) return 1;
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.time("BM_DownloadEngine"), floor = reporter.time("BM_CurlFloor");
  const auto [low, high] = reporter.range("BM_DownloadEngine", "BM_CurlFloor");
  if (ours > 0 && floor > 0) {
    std::printf("50 MB download time ratio (engine / curl): median %.2f, range %.2f-%.2f\n", ours / floor, low, high);
    zq::bench::reportPair("50 MB download, engine / curl (time)", ours / floor, zq::bench::kThroughputAim, low, high,
                          "BM_DownloadEngine", "BM_CurlFloor");
  }
  curl_global_cleanup();
  benchmark::Shutdown();
  return 0;
}
