// Rewriting image addresses into the carrier proxy's form while the proxy is on: 10,000
// addresses per iteration, each checked and rewritten (the authorization of the current
// second, its MD5 made once a second, and the origin percent-encoded). The floor does the
// same check, MD5 and formatting directly with QCryptographicHash and QString, keeping the
// authorization for its second as ours does. Both sides first rewrite alike. *_Ours is
// compared with *_Floor in one run.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "API/ZQProxyManager.h"
#include "base/DES.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/net/UrlInterceptor.h"
#include "support/RatioReporter.h"

namespace {

const QString kHost = QStringLiteral("127.0.0.1:18686");
const QString kProxy = QStringLiteral("127.0.0.6:18686");
const QString kKey = QStringLiteral("demo-proxy-key");
const QString kSecret = QStringLiteral("demo-proxy-secret");
constexpr int kCount = 10000;

const QStringList& addresses() {
  static const QStringList list = [] {
    QStringList out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      out.append(QStringLiteral("http://%1/files/images/cover-%2.jpg?w=%3&h=%3").arg(kHost).arg(i).arg(100 + i % 300));
    }
    return out;
  }();
  return list;
}

void BM_Rewrite10k_Ours(benchmark::State& state) {
  const auto& proxy = zq::ZQProxyManager::shareManager();
  for (auto _ : state) {
    for (const QString& url : addresses()) {
      if (proxy.checkFreeFlowWithUrl(url)) benchmark::DoNotOptimize(proxy.freeUrlWithOriginUrl(url));
    }
  }
}

QString floorRewrite(const QString& url) {
  // The authorization of the second: made again only when the second changes.
  static qint64 second = -1;
  static QString authorization;
  const qint64 now = qint64(std::floor(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0));
  if (now != second) {
    second = now;
    const QString time = QString::number(now);
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash((kKey + ':' + kSecret + ':' + time).toUtf8(), QCryptographicHash::Md5).toHex());
    authorization = kKey + ':' + time + ':' + digest;
  }
  return QLatin1String("http://") + kProxy + QLatin1String("/?xyz=") + authorization + QLatin1String("&url=") +
         QString::fromLatin1(QUrl::toPercentEncoding(url));
}

// Both sides rewrite an address alike (asked again should a second begin in between).
bool sameRewrite() {
  const auto& proxy = zq::ZQProxyManager::shareManager();
  QString ours, floor;
  for (int attempt = 0; attempt < 3; ++attempt) {
    ours = proxy.freeUrlWithOriginUrl(addresses().first());
    floor = floorRewrite(addresses().first());
    if (ours == floor) return true;
  }
  std::printf("rewritten: ours %s\n           floor %s\n", qPrintable(ours), qPrintable(floor));
  return false;
}

void BM_Rewrite10k_Floor(benchmark::State& state) {
  for (auto _ : state) {
    for (const QString& url : addresses()) {
      if (url.contains(kHost)) benchmark::DoNotOptimize(floorRewrite(url));
    }
  }
}

// The same through the interception every image request passes (address objects in and out).
void BM_Intercept10k_Ours(benchmark::State& state) {
  QList<QUrl> urls;
  for (const QString& url : addresses()) urls.append(QUrl(url));
  for (auto _ : state) {
    for (const QUrl& url : urls) benchmark::DoNotOptimize(zq::UrlInterceptors::rewriteUrl(url));
  }
}

void BM_Intercept10k_Floor(benchmark::State& state) {
  QList<QUrl> urls;
  for (const QString& url : addresses()) urls.append(QUrl(url));
  for (auto _ : state) {
    for (const QUrl& url : urls) {
      const QString text = url.toString(QUrl::FullyEncoded);
      benchmark::DoNotOptimize(text.contains(kHost) ? QUrl(floorRewrite(text)) : url);
    }
  }
}

BENCHMARK(BM_Rewrite10k_Ours)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rewrite10k_Floor)->Repetitions(zq::bench::kNoisyRepetitions)->MinTime(zq::bench::kLongerMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Intercept10k_Ours)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Intercept10k_Floor)->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  zq::Paths::setRoot(root.path());
  for (const char* role : {"host.read", "host.default", "host.log"}) zq::Config::set(role, kHost);
  const auto secret = zq::encryptWithText(kKey + ':' + kSecret + QStringLiteral(":demo-product"));
  zq::ZQProxyManager::setStrategySource([secret](const QString& mark) -> std::optional<QString> {
    if (mark == QLatin1String("unicomSecret")) return secret;
    if (mark == QLatin1String("unicomNetHost")) return kProxy;
    return std::nullopt;
  });
  auto& proxy = zq::ZQProxyManager::shareManager();
  proxy.setProxyOn(true);
  if (!proxy.isProxyOn() || !proxy.freeUrlWithOriginUrl(addresses().first()).contains(kProxy)) {
    std::fprintf(stderr, "the proxy did not switch on\n");
    return 1;
  }
  if (!sameRewrite()) {
    std::fprintf(stderr, "the two sides rewrote differently: the ratio would not compare like with like\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"Rewrite10k", "Intercept10k"}) reporter.printMedianAndRange(name);
  benchmark::Shutdown();
  return 0;
}
