// Building and signing a request beside the bare floor: the same canonical string and MD5
// written directly with Qt. The signed argument's floor does the same work as the app:
// the filtered paths looked through, the serial raised and, halfway through each hundred,
// the next hundred's reservation written to a file (atomically, on a writer thread of its
// own, as the app does, waiting for it only when a serial would run past what is on disk),
// the token, device id, network type and signature. Both sides first give the same argument for the same
// serial. Each *_Ours is compared with its *_Floor in one run; the ratios are printed at
// the end.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQNetManager.h"
#include "API/ZQRequest.h"
#include "API/ZQRequestAgent.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "base/Security.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SecureStore.h"
#include "platform/net/NetworkInfo.h"
#include "tracking/ZQUserTrackManager.h"
#include "support/PairedRuns.h"
#include "support/RatioReporter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace {

const QString kPath = QStringLiteral("/zzharu/bookclient/ClientGetBookResource.action");

class BenchApi : public zq::ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  QString requestUrl() const override { return kPath; }
  std::optional<QVariantMap> requestArgument() override {
    return zq::ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
  }
};

QVariantMap endpointParams() {
  return {{"bookId", 101}, {"pageNum", 1}, {"pageSize", 50}, {"sortType", "0"}};
}

// The floor of the signature: sorted pairs joined, the key appended, MD5 in hex.
QString floorSign(const QString& path, const QVariantMap& params, const QString& key) {
  QString text = path + QLatin1Char('?');
  bool first = true;
  for (auto it = params.cbegin(); it != params.cend(); ++it) {
    if (!first) text += QLatin1Char('&');
    first = false;
    text += it.key() + QLatin1Char('=') + it.value().toString();
  }
  text += key;
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QVariantMap signedParams() {
  QVariantMap params = endpointParams();
  params.insert("imei", zq::BASE64Encode(zq::DeviceIdentifiers::shared().advertisingIdentifier()));
  params.insert("token", "0123456789abcdef0123456789abcdef");
  params.insert("nwt", 1);
  params.insert("q", 4242);
  return params;
}

void BM_Signature_Ours(benchmark::State& state) {
  const QVariantMap params = signedParams();
  for (auto _ : state) benchmark::DoNotOptimize(zq::ZQRequestAgent::signature(kPath, params));
}
void BM_Signature_Floor(benchmark::State& state) {
  const QVariantMap params = signedParams();
  const QString key = zq::Config::value("api.signKey");
  for (auto _ : state) benchmark::DoNotOptimize(floorSign(kPath, params, key));
}

// The whole signed argument: serial, token, device id, network type, signature. The app
// keeps every hundredth serial on disk.
void BM_SignedArgument_Ours(benchmark::State& state) {
  auto api = std::make_shared<BenchApi>(endpointParams());
  for (auto _ : state) benchmark::DoNotOptimize(api->requestArgument());
}
// The floor's request numbering: the paths that are not numbered, the serial, and the
// file that keeps the reservation, written by one thread of its own that stays for the run
// (as the app's writer queue does), with a wait for what it was handed.
struct FloorSerial {
  FloorSerial() : thread([this] { write(); }) {}
  ~FloorSerial() {
    {
      std::lock_guard hold(writes);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }
  void save(qint64 value) {
    {
      std::lock_guard hold(writes);
      pending.push_back(value);
    }
    wake.notify_all();
  }
  void waitForSaves() {
    std::unique_lock hold(writes);
    wake.wait(hold, [this] { return pending.empty() && !writing; });
  }
  const QStringList filtered{QStringLiteral("/zzharu/bookclient/ClientAddConllection.action"),
                             QStringLiteral("/zzharu/bookclient/ClientGetConllectionBooks.action"),
                             QStringLiteral("/zzharu/bookclient/ClientAddRecentListen.action"),
                             QStringLiteral("/zzharu/bookclient/ClientGetRecentListenBooks.action"),
                             QStringLiteral("/zzharu/notify/getUnreadMsg.action"),
                             QStringLiteral("/zzharu/notify/GetValidNotify.action"),
                             QStringLiteral("/zzharu/userclient/ClientGetStrategy.action"),
                             QStringLiteral("/zzharu/userclient/ClientGetAllStrategy.action"),
                             QStringLiteral("/upload/roadmap")};
  const QString file = zq::Paths::documents() + QStringLiteral("/floor_serial");
  std::mutex lock;
  qint64 serial = 0, requested = 0;
  std::atomic<qint64> onDisk{0};

 private:
  void write() {
    std::unique_lock hold(writes);
    for (;;) {
      wake.wait(hold, [this] { return stopping || !pending.empty(); });
      if (pending.empty()) return;
      const qint64 value = pending.front();
      pending.pop_front();
      writing = true;
      hold.unlock();
      QSaveFile out(file);
      if (out.open(QIODevice::WriteOnly) && out.write(QByteArray::number(value)) > 0 && out.commit())
        onDisk = std::max(onDisk.load(), value);
      hold.lock();
      writing = false;
      wake.notify_all();
    }
  }
  std::mutex writes;
  std::condition_variable wake;
  std::deque<qint64> pending;
  bool writing = false, stopping = false;
  std::thread thread;
};

QVariantMap floorArgument(FloorSerial& numbering, const QString& key) {
  QVariantMap params = endpointParams();
  bool numbered = true;
  for (const QString& path : numbering.filtered)
    if (kPath.contains(path)) numbered = false;
  if (numbered) {
    std::lock_guard lock(numbering.lock);
    const qint64 serial = ++numbering.serial;
    params.insert("q", serial);
    if (serial > 0 && serial % 100 == 50) {
      const qint64 value = serial + 150;
      numbering.requested = value;
      numbering.save(value);
    }
    if (serial - 100 > numbering.onDisk.load() && numbering.requested > numbering.onDisk.load())
      numbering.waitForSaves();
  }
  const QString token = zq::ZQUserManager::shareUserManager().token();
  if (!token.isEmpty()) params.insert("token", token);
  const QString udid = zq::ZQUDIDTools::UDID();
  if (!udid.isEmpty()) params.insert("imei", zq::BASE64Encode(udid));
  int nwt = zq::ZQNetManager::getNetworkDetailStatus();
  if (nwt > 0) --nwt;
  params.insert("nwt", nwt);
  params.insert("sc", floorSign(kPath, params, key));
  return params;
}

void BM_SignedArgument_Floor(benchmark::State& state) {
  const QString key = zq::Config::value("api.signKey");
  FloorSerial numbering;
  for (auto _ : state) benchmark::DoNotOptimize(floorArgument(numbering, key));
}

// Both sides give the same argument for the same serial.
bool sameArgument() {
  zq::ZQUserTrackManager::shareUserTrackManager().setSerialParam(41);
  FloorSerial numbering;
  numbering.serial = 41;
  const QVariantMap ours = BenchApi(endpointParams()).requestArgument().value_or(QVariantMap());
  const QVariantMap floor = floorArgument(numbering, zq::Config::value("api.signKey"));
  std::printf("signed argument: ours sc=%s q=%s, floor sc=%s q=%s\n", qPrintable(ours.value("sc").toString()),
              qPrintable(ours.value("q").toString()), qPrintable(floor.value("sc").toString()),
              qPrintable(floor.value("q").toString()));
  return !ours.isEmpty() && ours == floor;
}

// The request the HTTP client sends: base URL, path, argument, headers.
void BM_BuildRequest_Ours(benchmark::State& state) {
  for (auto _ : state) {
    auto api = std::make_shared<BenchApi>(endpointParams());
    benchmark::DoNotOptimize(api->buildRequest());
  }
}

BENCHMARK(BM_Signature_Ours)->Repetitions(9);
BENCHMARK(BM_Signature_Floor)->Repetitions(9);
// Every hundredth serial goes to disk: a longer span takes in more of those writes.
BENCHMARK(BM_SignedArgument_Ours)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(4 * zq::bench::kNoisyMinSeconds)->UseRealTime();
BENCHMARK(BM_SignedArgument_Floor)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(4 * zq::bench::kNoisyMinSeconds)->UseRealTime();
BENCHMARK(BM_BuildRequest_Ours);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // In memory-backed storage where there is one: every hundredth serial is written and
  // synced, and on a disk that others share the sync's wait, not the code, would set both
  // sides' times.
  QTemporaryDir root(zq::bench::scratchRoot());
  zq::Paths::setRoot(root.path());
  zq::SecureStore::useInMemory();
  zq::DeviceIdentifiers::install(std::make_shared<zq::FakeDeviceIdentifiers>());
  zq::NetworkInfo::install(std::make_shared<zq::FakeNetworkInfo>());
  zq::Config::set("httpdns.address", QString());
  zq::ZQUserManager::shareUserManager().setToken("0123456789abcdef0123456789abcdef");
  zq::ZQBaseUrlManager::shareBaseUrlManager().startBaseUrlManager();
  if (!sameArgument()) {
    std::fprintf(stderr, "the two sides signed differently: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runPairedBenchmarks(argc, argv);
}
