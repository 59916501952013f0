// The open-screen ad pick on the launch path, beside its floor: 100 own ads stored with
// their pictures on disk, the rotation index at the last valid ad, and each side finding
// the ad to show and storing the next index. Ours is the manager's currentShowOpenAd; the
// floor reads the same rows bare through sqlite3, parses each ad with QJsonDocument,
// checks its window and its picture with QFileInfo, and writes the index file with
// QSaveFile. Before timing, both must pick the same ad and keep the same next index.
#include "ads/ZQOpenAdManager.h"
#include "app/ZQTools.h"
#include "base/MD5.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "support/PairedRuns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kAds = 100;
constexpr int kLastValid = kAds - 1;

std::unique_ptr<QTemporaryDir>& root() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

QString databaseFile() {
  return zq::ZQKeyValueStoreHelper::store() ? zq::ZQKeyValueStoreHelper::store()->dbPath() : QString();
}

// 100 ads in their windows with their pictures; the first ad's picture is missing, so the
// walk meets an invalid row too.
bool fill() {
  root() = std::make_unique<QTemporaryDir>(zq::bench::scratchRoot());
  zq::Paths::setRoot(root()->path());
  const auto store = zq::ZQKeyValueStoreHelper::store();
  if (!store) return false;
  const QString table = QString::fromLatin1(zq::kLaunchAdTable);
  store->createTableWithName(table);
  const double now = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
  QImage picture(64, 90, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  for (int i = 0; i < kAds; ++i) {
    zq::ZQLaunchAd ad;
    ad.adId = QString::number(7000 + i);
    ad.adName = QStringLiteral("开屏 %1").arg(i);
    ad.adType = 3;
    ad.adIcon = QStringLiteral("http://127.0.0.1:18686/files/ad/splash.png?%1").arg(i);
    ad.adShowStartTime = now - 3600e3;
    ad.adShowEndTime = now + 86400e3;
    store->putObject(ad.dicFromZQLaunchAd(), ad.adId, table);
    if (i > 0 && !zq::ZQTools::saveLaunchAdCoverWithName(ad.adIcon, picture)) return false;
  }
  return true;
}

QString launchAdFile(const QString& icon) {
  return zq::Paths::documents() + QStringLiteral("/launchAd/") + zq::MD5DigestToNSString(icon);
}

// A side's whole result: the ad it picked and the order it keeps for the next launch.
struct Pick {
  QString ad;
  qint64 next = -1;
  bool operator==(const Pick&) const = default;
};

// One pick by the manager, from the order that points at the last valid ad.
Pick managerPick() {
  auto& defaults = zq::UserDefaults::standard();
  const QString key = QString::fromLatin1(zq::kNextAppLaunchShowAdOrderKey);
  defaults.setInteger(kLastValid, key);
  const auto ad = zq::ZQOpenAdManager::shareInstance().currentShowOpenAd();
  return ad ? Pick{ad->adId, defaults.integerForKey(key)} : Pick{};
}

void BM_ManagerPick(benchmark::State& state) {
  for (auto _ : state) {
    const Pick pick = managerPick();
    if (pick.ad.isEmpty()) {
      state.SkipWithError("no ad picked");
      break;
    }
    benchmark::DoNotOptimize(pick.ad.data());
  }
}

// The floor's pick: the stored ads read in order with sqlite3 and QJsonDocument, the first
// valid one from the kept order on taken, and the next order written to a file.
Pick barePick(sqlite3_stmt* stmt, const QString& indexFile) {
  const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
  quint64 j = kLastValid, i = 0;
  QString result;
  sqlite3_reset(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const QByteArray json(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    const QJsonObject ad = QJsonDocument::fromJson(json).object();
    const QString icon = ad.value(QLatin1String("icon")).toString();
    const bool inWindow = ad.value(QLatin1String("startTime")).toDouble() <= nowMs &&
                          ad.value(QLatin1String("endTime")).toDouble() >= nowMs;
    const bool valid = !icon.isEmpty() && inWindow && QFileInfo::exists(launchAdFile(icon));
    if (valid) {
      result = ad.value(QLatin1String("id")).toString();
      if (i == j) break;
    } else if (i == j) {
      ++j;
    }
    ++i;
  }
  QSaveFile file(indexFile);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("NextAppLaunchShowAdOrderKey"), qint64(j + 1)}}).toJson());
    file.commit();
  }
  return {result, qint64(j + 1)};
}

// The statement barePick steps, on the ad table; null (and the base closed) when it cannot be read.
sqlite3_stmt* openAdTable(sqlite3** db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open_v2(databaseFile().toUtf8().constData(), db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(*db, "SELECT json FROM LaunchAd ORDER BY rowid", -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(*db);
    *db = nullptr;
    return nullptr;
  }
  return stmt;
}

QString floorIndexFile() { return root()->path() + QStringLiteral("/floor-index.json"); }

void BM_BarePick(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = openAdTable(&db);
  if (!stmt) {
    state.SkipWithError("cannot read the ad table");
    return;
  }
  const QString indexFile = floorIndexFile();
  for (auto _ : state) {
    const Pick pick = barePick(stmt, indexFile);
    benchmark::DoNotOptimize(pick.ad.data());
  }
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!fill()) {
    std::fprintf(stderr, "cannot fill the ad table\n");
    return 1;
  }
  // Both sides pick the same ad and keep the same order for the next launch.
  const Pick ours = managerPick();
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = openAdTable(&db);
  const Pick floor = stmt ? barePick(stmt, floorIndexFile()) : Pick{};
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  if (ours.ad.isEmpty() || ours != floor) {
    std::fprintf(stderr, "the two sides picked differently: ad %s, next %lld / ad %s, next %lld\n", qPrintable(ours.ad),
                 qlonglong(ours.next), qPrintable(floor.ad), qlonglong(floor.next));
    return 1;
  }
  zq::bench::registerRealTimeRuns({{"BM_ManagerPick", BM_ManagerPick}, {"BM_BarePick", BM_BarePick}},
                                   zq::bench::kSteadyRepetitions);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  zq::bench::printPairs(reporter, {{"open-screen ad pick over 100 stored ads", "BM_ManagerPick", "BM_BarePick"}});
  benchmark::Shutdown();
  return 0;
}
