// Download throughput on loopback: our DownloadSession (a Qt network manager on its
// serial queue, chunks handed to a delegate) beside libcurl fetching the same file from
// the same in-process server. Both only count the bytes, so the transports are compared.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/foundation/Paths.h"
#include "platform/net/DownloadSession.h"
#include "support/RatioReporter.h"

namespace {

constexpr qsizetype kFileSize = 32 * 1024 * 1024;

struct Server {
  Server() {
    body.resize(size_t(kFileSize));
    for (size_t i = 0; i < body.size(); ++i) body[i] = char((i * 131) & 0xff);
    http.Get("/file.bin", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/octet-stream");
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
  void didReceiveData(zq::DownloadTask&, const QByteArray& chunk) override { bytes += chunk.size(); }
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
// Enough downloads per repetition for a stable time, and repetitions for a median.
BENCHMARK(BM_DownloadSession)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(9);

size_t countBytes(char*, size_t size, size_t n, void* user) {
  *static_cast<qint64*>(user) += qint64(size * n);
  return size * n;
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
BENCHMARK(BM_CurlFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.time("BM_DownloadSession"), floor = reporter.time("BM_CurlFloor");
  const auto [low, high] = reporter.range("BM_DownloadSession", "BM_CurlFloor");
  if (ours > 0 && floor > 0) {
    std::printf("download time ratio (DownloadSession / curl): median %.2f, range %.2f-%.2f\n", ours / floor, low,
                high);
    zq::bench::reportPair("download, DownloadSession / curl (time)", ours / floor, zq::bench::kThroughputAim, low, high);
  }
  curl_global_cleanup();
  benchmark::Shutdown();
  return 0;
}
