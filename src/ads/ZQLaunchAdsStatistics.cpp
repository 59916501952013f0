/*
 * Reports shows and clicks of ads to the analytics service, to the ad's own counting addresses and
 * to the count request. Banner records are collected in a JSON file and sent in batches; other
 * records go out at once, and a show that cannot be sent may wait in the same file.
 * applicationDidBecomeActive sends the waiting lists whose interval has passed, and a reply
 * removes just the records it covered. The file, the batch in flight and the upload times in the
 * user defaults are the state these steps share.
 */
#include "ads/ZQLaunchAdsStatistics.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <mutex>

#include "API/ZQNetManager.h"
#include "ads/ZQOpenAdCountApi.h"
#include "ads/ZQPVCountRequest.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"

Q_LOGGING_CATEGORY(lcAdStatistics, "zq.ads.statistics")

namespace zq {
namespace {

constexpr qint64 kOpClick = 1;
constexpr qint64 kOpShow = 3;
constexpr double kDefaultInterval = 60;

// Guards g_finishAdTask, which is shared by the whole process rather than held by an instance.
std::mutex g_taskMutex;
std::function<void()> g_finishAdTask;

// Gives the file's list for a record type. Type 3 never gets this far, as paramsWithLaunchAd has
// turned it into 1; a type without a list, such as 1001, gives an empty key and is not stored.
QString listKeyOfType(qint64 type) {
  if (type == 1) return QString::fromLatin1(kStatisticsDataLaunch);
  if (type == 4 || type == 5) return QString::fromLatin1(kStatisticsDataBanner);
  return QString();
}

QVariantMap toParams(const QJsonObject& record) { return record.toVariantMap(); }

}  // namespace

// A snapshot of what one upload carries, kept so that the reply can take out those records and no
// later ones.
struct ZQLaunchAdsStatistics::Batch {
  QStringList keys;
  QJsonObject sent;  // key → the records sent under it
};

ZQLaunchAdsStatistics::ZQLaunchAdsStatistics() {
  m_activeToken = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kApplicationDidBecomeActiveNotification), nullptr,
      [this](const Notification&) { applicationDidBecomeActive(); });
}

ZQLaunchAdsStatistics::~ZQLaunchAdsStatistics() {
  *m_alive = false;
  // The observer captures this object, so it must be gone before the object is.
  NotificationCenter::defaultCenter().removeObserver(m_activeToken);
}

void ZQLaunchAdsStatistics::setFinishAdTaskHandler(std::function<void()> handler) {
  std::lock_guard lock(g_taskMutex);
  g_finishAdTask = std::move(handler);
}

void ZQLaunchAdsStatistics::adsShowActionWithArgs(const std::shared_ptr<ZQLaunchAd>& ad, qint64 statisticsType) {
  uploadStatisticsWithLaunchAd(ad, statisticsType, kOpShow);
}

void ZQLaunchAdsStatistics::adsClickActionWithArgs(const std::shared_ptr<ZQLaunchAd>& ad, qint64 statisticsType) {
  uploadStatisticsWithLaunchAd(ad, statisticsType, kOpClick);
  std::function<void()> task;
  {
    // The handler is copied under the lock and run after it is released, so it may itself call
    // setFinishAdTaskHandler without a deadlock.
    std::lock_guard lock(g_taskMutex);
    task = g_finishAdTask;
  }
  if (task) task();
}

// The two numbers work apart: statisticsType picks the analytics event and the ad's addresses (1
// for a show, 2 for a click), while opType is what the record tells the server.
void ZQLaunchAdsStatistics::uploadStatisticsWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad, qint64 statisticsType,
                                                         qint64 opType) {
  if (!ad) return;
  const QString name = ad->adName.isNull() ? QStringLiteral("墨鲸听书") : ad->adName;
  if (statisticsType == 1) {
    Analytics::shared().event(QStringLiteral("sum_viewLaunchAd"), {{QStringLiteral("sum_viewLaunchAd"), name}});
    for (const QString& url : ad->showStatisticUrls) {
      const QString target = ad->showUrlAddParam != 0 ? ZQLaunchAd::addParamByUrl(url, ad->showArguDic) : url;
      if (!target.isEmpty()) ZQPVCountRequest(target).start();
    }
  } else if (statisticsType == 2) {
    Analytics::shared().event(QStringLiteral("sum_LanuchAd"), {{QStringLiteral("sum_LanuchAd"), name}});
    if (ad->adType == 1001) {
      for (const QString& url : ad->clickStatisticUrls) {
        if (!url.isEmpty()) ZQPVCountRequest(url).start();
      }
    }
  }

  // Built before the network check, so a record that waits in the file keeps the time of the
  // event, not of its upload.
  const QJsonObject record = paramsWithLaunchAd(*ad, opType, ad->adType);
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    // Offline: a show waits in the file, a click is lost.
    if (opType == kOpShow) storeStatisticsWithDict(record);
    return;
  }
  // Banner shows and clicks are both stored first and leave only with a batch. The call below
  // tests the intervals again for both lists, so waiting launch records may travel along.
  if (ad->adType == 4 || ad->adType == 5) {
    storeStatisticsWithDict(record);
    if (checkNeedToUploadWithKey(QString::fromLatin1(kBannerAdsStatisticsUploadKey), getUmengIntervalConfWithAdType(4))) {
      applicationDidBecomeActive();
    }
    return;
  }
  auto api = std::make_shared<ZQOpenAdCountApi>(toParams(record));
  const std::weak_ptr<bool> alive = m_alive;
  // Success needs no work, as the record was never in the file. On failure a show is stored for a
  // later batch and a click is dropped.
  api->startWithProcessedCompletionBlockWithSuccess(nullptr, [this, alive, record, opType](ZQRequest&) {
    if (alive.expired()) return;
    if (opType == kOpShow) storeStatisticsWithDict(record);
  });
}

QJsonObject ZQLaunchAdsStatistics::paramsWithLaunchAd(const ZQLaunchAd& ad, qint64 opType, qint64 adType) {
  return QJsonObject{
      {QStringLiteral("id"), ad.adId.isNull() ? QStringLiteral("") : ad.adId},
      {QStringLiteral("op"), opType},
      {QStringLiteral("type"), adType == 3 ? 1 : adType},
      {QStringLiteral("time"), qint64(Clock::current()->nowSeconds())},
      {QStringLiteral("net"), ZQNetManager::getNetworkDetailStatus()},
  };
}

// A missing file or list reads as empty, so the first record starts both.
void ZQLaunchAdsStatistics::storeStatisticsWithDict(const std::optional<QJsonObject>& record) {
  if (!record) return;
  const QString key = listKeyOfType(record->value(QStringLiteral("type")).toInteger());
  if (key.isEmpty()) return;
  QJsonObject dictionary = readStatisticFileToDictionary().value_or(QJsonObject());
  QJsonArray list = dictionary.value(key).toArray();
  list.append(*record);
  dictionary.insert(key, list);
  writeDictionaryToStatisticFile(dictionary);
}

void ZQLaunchAdsStatistics::applicationDidBecomeActive() {
  // One batch at a time: a second one would send the same records again, since they leave the file
  // only after a reply.
  if (m_batch) return;
  QStringList keys;
  // The intervals are looked up under type 3 for the launch list and type 4 for the banner list,
  // which also holds type 5.
  if (checkNeedToUploadWithKey(QString::fromLatin1(kLaunchAdsStatisticsUploadKey), getUmengIntervalConfWithAdType(3))) {
    keys << QString::fromLatin1(kStatisticsDataLaunch);
  }
  if (checkNeedToUploadWithKey(QString::fromLatin1(kBannerAdsStatisticsUploadKey), getUmengIntervalConfWithAdType(4))) {
    keys << QString::fromLatin1(kStatisticsDataBanner);
  }
  if (keys.isEmpty()) return;
  const QJsonObject dictionary = readStatisticFileToDictionary().value_or(QJsonObject());
  auto batch = std::make_shared<Batch>();
  batch->keys = keys;
  QJsonArray joined;
  for (const QString& key : keys) {
    const QJsonArray list = dictionary.value(key).toArray();
    batch->sent.insert(key, list);
    for (const QJsonValue& record : list) joined.append(record);
  }
  const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("list"), joined}}).toJson(QJsonDocument::Indented);
  // Set before the request starts, so that a completion arriving during the start call would clear
  // it and not be overwritten afterwards.
  m_batch = batch;
  auto api = std::make_shared<ZQOpenAdCountApi>(QVariantMap{{QStringLiteral("list"), QString::fromUtf8(text)}});
  const std::weak_ptr<bool> alive = m_alive;
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, alive, batch](ZQRequest&) {
        if (alive.expired()) return;
        m_batch.reset();
        // Re-read the file: records stored while the batch was out stay; exactly the
        // records that were sent leave it.
        QJsonObject now = readStatisticFileToDictionary().value_or(QJsonObject());
        for (const QString& key : batch->keys) {
          QJsonArray remaining = now.value(key).toArray();
          for (const QJsonValue& sent : batch->sent.value(key).toArray()) {
            // Each sent record removes one equal entry at most. If the file holds A, A, B and one
            // A was sent, then A, B remain.
            for (qsizetype i = 0; i < remaining.size(); ++i) {
              if (remaining.at(i) == sent) {
                remaining.removeAt(i);
                break;
              }
            }
          }
          if (remaining.isEmpty()) now.remove(key); else now.insert(key, remaining);
        }
        const QString path = storePlistFilePath();
        QFile file(path);
        // A failed removal is only logged; the write below goes ahead regardless.
        if (file.exists() && !file.remove()) {
          qCWarning(lcAdStatistics).noquote() << QStringLiteral("删除文件错误：%1").arg(file.errorString());
        }
        writeDictionaryToStatisticFile(now);
        const double stamp = Clock::current()->nowSeconds();
        // The time is stamped on success alone. After a failure the records and the old times
        // stay, so the next activation tries again.
        for (const QString& key : batch->keys) {
          const char* timeKey = key == QLatin1String(kStatisticsDataLaunch) ? kLaunchAdsStatisticsUploadKey
                                                                             : kBannerAdsStatisticsUploadKey;
          UserDefaults::standard().setDouble(stamp, QString::fromLatin1(timeKey));
        }
      },
      [this, alive](ZQRequest&) {
        if (alive.expired()) return;
        m_batch.reset();
      });
}

bool ZQLaunchAdsStatistics::checkNeedToUploadWithKey(const QString& key, double minInterval) {
  const double last = UserDefaults::standard().doubleForKey(key);
  // A stored 0 stands for no upload yet and is due at once. Otherwise more than the interval must
  // have passed: after an upload at 1000 with interval 60, 1060 is too early and 1061 is due.
  if (last == 0) return true;
  return Clock::current()->nowSeconds() - last > minInterval;
}

// The first entry of the type decides, in seconds. If "confs" holds only type 4 with interval 120,
// type 4 gives 120 and type 3 the default 60; an entry whose interval is not a number gives 0.
double ZQLaunchAdsStatistics::getUmengIntervalConfWithAdType(qint64 adType) {
  const auto text = Analytics::shared().configParam(QStringLiteral("ad_statistic_interval"));
  if (!text) return kDefaultInterval;
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
  if (!document.isObject()) return kDefaultInterval;
  const QJsonValue confs = document.object().value(QStringLiteral("confs"));
  if (!confs.isArray()) return kDefaultInterval;
  for (const QJsonValue& entry : confs.toArray()) {
    const QJsonObject conf = entry.toObject();
    if (conf.value(QStringLiteral("type")).toInteger() == adType) {
      return conf.value(QStringLiteral("interval")).toDouble();
    }
  }
  return kDefaultInterval;
}

QString ZQLaunchAdsStatistics::storePlistFilePath() { return Paths::documents() + QStringLiteral("/adStatistic.json"); }

// A missing, empty or malformed file gives nothing, and the callers then go on with an empty
// dictionary.
std::optional<QJsonObject> ZQLaunchAdsStatistics::readStatisticFileToDictionary() {
  const auto data = files::readAll(storePlistFilePath());
  if (!data || data->isEmpty()) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(*data);
  if (!document.isObject()) return std::nullopt;
  return document.object();
}

// This replaces the whole file, so a caller has to pass the full dictionary, including the lists
// it did not touch.
bool ZQLaunchAdsStatistics::writeDictionaryToStatisticFile(const QJsonObject& dictionary) {
  return files::atomicWrite(storePlistFilePath(), QJsonDocument(dictionary).toJson(QJsonDocument::Compact));
}

}  // namespace zq
