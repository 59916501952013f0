// Download throughput on loopback: our DownloadSession (a Qt network manager on its
// serial queue, chunks handed to a delegate) beside libcurl fetching the same file from
// the same in-process server. Before timing, each side fetches the file once keeping what it
// received, which must be the served file byte for byte; the timed fetches only count the
// bytes, so that the transports are compared.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/foundation/Paths.h"
#include "platform/net/DownloadSession.h"
#include "support/RatioReporter.h"

namespace {

constexpr qsizetype kFileSize = 32 * 1024 * 1024;
// What the server writes at a time.
constexpr size_t kChunk = 256 * 1024;

struct Server {
  Server() {
    body.resize(size_t(kFileSize));
    for (size_t i = 0; i < body.size(); ++i) body[i] = char((i * 131) & 0xff);
    // Streamed from the one body in chunks, so that no reply copies the file: the copy
    // (tens of milliseconds a download) fell on whichever side ran while it was made.
    http.Get("/file.bin", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(body.size(), "application/octet-stream",
                               [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(body.data() + offset, std::min(length, kChunk));
                               });
    });
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
  }
  ~Server() {
    http.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/file.bin"; }
  httplib::Server http;
  std::string body;
  std::thread thread;
  int port = 0;
};

Server& server() {
  static Server s;
  return s;
}

class CountingDelegate final : public zq::DownloadSessionDelegate {
 public:
  bool didReceiveResponse(zq::DownloadTask&, int, const zq::HeaderList&) override { return true; }
  void didReceiveData(zq::DownloadTask&, const QByteArray& chunk) override {
    bytes += chunk.size();
    if (kept) kept->append(chunk);
  }
  void didComplete(zq::DownloadTask&, const std::optional<zq::NetError>& e) override {
    std::lock_guard lock(mutex);
    failed = e.has_value();
    done = true;
    cv.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex);
    cv.wait(lock, [this] { return done; });
    done = false;
  }
  qint64 bytes = 0;
  bool failed = false;
  QByteArray* kept = nullptr;  // what arrived, when set

 private:
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
};

void BM_DownloadSession(benchmark::State& state) {
  CountingDelegate delegate;
  zq::DownloadSession session(&delegate);
  const QUrl url(QString::fromStdString(server().url()));
  for (auto _ : state) {
    delegate.bytes = 0;
    session.dataTask(url, {}, QStringLiteral("bench"))->resume();
    delegate.wait();
    if (delegate.failed || delegate.bytes != kFileSize) state.SkipWithError("incomplete download");
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}
// Enough downloads per repetition for a stable time, and repetitions for a median: at 9 of
// half a second two runs on a loaded machine gave medians a sixth apart (the server's copy
// of the body and its pages fall on either side as the machine allows).
constexpr double kDownloadSeconds = 2;
BENCHMARK(BM_DownloadSession)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(kDownloadSeconds)
    ->Repetitions(zq::bench::kNoisyRepetitions);

size_t countBytes(char*, size_t size, size_t n, void* user) {
  *static_cast<qint64*>(user) += qint64(size * n);
  return size * n;
}

size_t keepBytes(char* data, size_t size, size_t n, void* user) {
  static_cast<QByteArray*>(user)->append(data, qsizetype(size * n));
  return size * n;
}

// One fetch by each side, keeping what it received: empty when one failed.
QByteArray fetchOurs() {
  CountingDelegate delegate;
  QByteArray received;
  delegate.kept = &received;
  zq::DownloadSession session(&delegate);
  session.dataTask(QUrl(QString::fromStdString(server().url())), {}, QStringLiteral("bench"))->resume();
  delegate.wait();
  return delegate.failed ? QByteArray() : received;
}

QByteArray fetchCurl() {
  CURL* curl = curl_easy_init();
  QByteArray received;
  curl_easy_setopt(curl, CURLOPT_URL, server().url().c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  const bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok ? received : QByteArray();
}

void BM_CurlFloor(benchmark::State& state) {
  CURL* curl = curl_easy_init();
  qint64 bytes = 0;
  curl_easy_setopt(curl, CURLOPT_URL, server().url().c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, countBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  for (auto _ : state) {
    bytes = 0;
    if (curl_easy_perform(curl) != CURLE_OK || bytes != kFileSize) state.SkipWithError("curl failed");
  }
  curl_easy_cleanup(curl);
  state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_CurlFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(kDownloadSeconds)
    ->Repetitions(zq::bench::kNoisyRepetitions);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const QByteArray served = QByteArray::fromStdString(server().body);
  const QByteArray ours = fetchOurs(), curl = fetchCurl();
  if (ours != served || curl != served) {
    std::fprintf(stderr, "a side did not receive the file served (%lld bytes): DownloadSession %lld%s, curl %lld%s\n",
                 qlonglong(served.size()), qlonglong(ours.size()), ours == served ? "" : " (differs)",
                 qlonglong(curl.size()), curl == served ? "" : " (differs)");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double oursTime = reporter.time("BM_DownloadSession"), floorTime = reporter.time("BM_CurlFloor");
  const auto [low, high] = reporter.range("BM_DownloadSession", "BM_CurlFloor");
  if (oursTime > 0 && floorTime > 0) {
    std::printf("download time ratio (DownloadSession / curl): median %.2f, range %.2f-%.2f\n", oursTime / floorTime,
                low, high);
    zq::bench::reportPair("download, DownloadSession / curl (time)", oursTime / floorTime, zq::bench::kThroughputAim,
                          low, high, "BM_DownloadSession", "BM_CurlFloor");
  }
  curl_global_cleanup();
  benchmark::Shutdown();
  return 0;
}
