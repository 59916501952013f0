/*
 * Picks the open-screen ad to show and keeps two lists stocked for it: own ads as rows of a
 * key-value table, partner ads as one JSON text in the simple cache. A successful fetch replaces
 * the own list and asks for the partner list only when no own ad has been found in its period.
 * Download passes then save pictures to disk, and a pick takes only an ad whose picture is already
 * there. Dates in UserDefaults pace shows and fetches. Asynchronous blocks hold m_alive weakly and
 * return once the manager is gone.
 */
#include "ads/ZQOpenAdManager.h"

#include "API/ZQNetManager.h"
#include "ads/ZQOpenAdRequest.h"
#include "ads/ZQToutiaoOpenAdRequest.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "base/Saturated.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ReplyReading.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageDownloader.h"

#include <QDir>
#include <QTimeZone>
#include <QLoggingCategory>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <utility>

Q_LOGGING_CATEGORY(lcOpenAds, "zq.ads.open")

namespace zq {

namespace {

constexpr double kDefaultFetchInterval = 14400;
constexpr double kDefaultShowInterval = 3600;
// Ads of this type load their picture address unchanged and do not set the own-ad flag.
constexpr qint64 kPartnerAdType = 1001;
constexpr qint64 kDelayedPassMs = 60 * 1000;

// Lives to the end of the process and is never torn down at exit (its picture writer's
// thread must not be joined after the application object is gone); tests end it early.
ZQOpenAdManager*& sharedManager() {
  static ZQOpenAdManager* manager = nullptr;
  return manager;
}

ZQOpenAdManager::StatisticsReporter& reporter() {
  static ZQOpenAdManager::StatisticsReporter r;
  return r;
}

QString key(const char* name) { return QString::fromLatin1(name); }

// A date far before any show or fetch: the first check of a process finds its interval passed.
QDateTime distantPast() { return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()); }

double nowSeconds() { return Clock::current()->now().toMSecsSinceEpoch() / 1000.0; }

// Seconds since `date`; a missing date counts as 1970-01-01.
double secondsSince(const QDateTime& date) {
  const double then = date.isValid() ? date.toMSecsSinceEpoch() / 1000.0 : 0;
  return nowSeconds() - then;
}

// The integer value of an online parameter, 0 when absent or not a number.
qint64 onlineInteger(const char* name) {
  const std::optional<QString> text = ZQOnlineParams::value(key(name));
  return text ? text->trimmed().toLongLong() : 0;
}

// The store of the current root with the own-ad table made, once per opened store (the
// launch path asks for it on every pick). Main thread.
std::shared_ptr<ZQKeyValueStore> adStore() {
  // Held weakly so that this check does not keep a closed store open; a store opened later differs
  // from it and gets its table made.
  static std::weak_ptr<ZQKeyValueStore> made;
  auto store = ZQKeyValueStoreHelper::store();
  if (store && made.lock() != store) {
    store->createTableWithName(key(kLaunchAdTable));
    made = store;
  }
  return store;
}

bool fastConnection() {
  const int status = ZQNetManager::getNetworkDetailStatus();
  return status == ZQNetworkDetailWiFi || status == ZQNetworkDetail4G;
}

// The address an ad's picture is loaded from: own ads ask for the size variant of the
// screen class ("…_1080x1530.ext" or "…_640x765.ext"); an address without an extension
// loads unchanged.
QString pictureAddress(const ZQLaunchAd& ad) {
  if (ad.adType == kPartnerAdType) return ad.adIcon;
  const qsizetype dot = ad.adIcon.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return ad.adIcon;
  const QString tail = currentResolution() > 2 ? QStringLiteral("_1080x1530.") : QStringLiteral("_640x765.");
  // The last dot splits the name: "pic.v2.jpg" becomes "pic.v2_1080x1530.jpg" when the resolution
  // class is above 2.
  return ad.adIcon.left(dot) + tail + ad.adIcon.mid(dot + 1);
}

}  // namespace

ZQOpenAdManager& ZQOpenAdManager::shareInstance() {
  auto& manager = sharedManager();
  if (!manager) manager = new ZQOpenAdManager;
  return *manager;
}

// The pointer is emptied before the delete, so the next shareInstance() builds a new manager.
void ZQOpenAdManager::releaseSharedInstance() { delete std::exchange(sharedManager(), nullptr); }

void ZQOpenAdManager::setStatisticsReporter(StatisticsReporter r) { reporter() = std::move(r); }

ZQOpenAdManager::ZQOpenAdManager() {
  readShowInterval();
  auto& defaults = UserDefaults::standard();
  // A far date is stored rather than none, because checkIsTimeToShowOpenAd() refuses to show when
  // the date is missing.
  defaults.setDate(distantPast(), key(kShowLaunchAdImageIntervalKey));
  readFetchInterval();
  defaults.setDate(distantPast(), key(kGetAdImageIntervalKey));
  defaults.synchronize();
  adStore();
}

ZQOpenAdManager::~ZQOpenAdManager() {
  *m_alive = false;
  for (const auto& load : m_tempIVArray) load->cancel();
}

void ZQOpenAdManager::readShowInterval() {
  const qint64 minutes = onlineInteger("openAd_showTime_interal");
  // Minutes to seconds: 30 gives 1800. A huge value saturates instead of overflowing, and zero, a
  // negative or a missing value leaves the interval as it was.
  const qint64 seconds = saturatedMul(minutes, 60);
  if (seconds > 0) m_launchAdShowIntervaltTime = static_cast<double>(seconds);
}

void ZQOpenAdManager::readFetchInterval() {
  const qint64 perDay = onlineInteger("openAd_getData_interal");
  // The division is in whole hours: 5 fetches a day give 24 / 5 = 4 hours, or 14400 s, not 4.8
  // hours. The zero test keeps the present interval when the parameter is absent or unreadable,
  // and prevents a division by zero.
  if (perDay != 0) m_openAdGetDataInteral = static_cast<double>((24 / perDay) * 3600);
}

void ZQOpenAdManager::waitForPictureWrites() {
  if (m_writer) m_writer->waitIdle();
}

// ---------------------------------------------------------------------------- marks

void ZQOpenAdManager::recordAppTerminatedEvent() {
  // The mark reads as set until consumeAppTerminateEventOnce() stores 0; it is synchronised at
  // once so that the next process can find it.
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(1, key(kAdRecordAppTerminatedKey));
  defaults.synchronize();
}

bool ZQOpenAdManager::isApplicationBeTerminated() const {
  return UserDefaults::standard().integerForKey(key(kAdRecordAppTerminatedKey)) == 1;
}

void ZQOpenAdManager::consumeAppTerminateEventOnce() {
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(0, key(kAdRecordAppTerminatedKey));
  defaults.synchronize();
}

void ZQOpenAdManager::statisticsWithType(qint64 type, const std::shared_ptr<ZQLaunchAd>& ad) {
  if (reporter()) reporter()(type, ad);
}

double ZQOpenAdManager::adCacheValidTimeWithType(qint64 type) const {
  constexpr qint64 kHomeBannerType = 4;
  constexpr qint64 kCategoryBannerType = 5;
  const std::optional<QString> text = ZQOnlineParams::value(QStringLiteral("cache_time"));
  if (!text) return kDefaultFetchInterval;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return kDefaultFetchInterval;
  if (type != kHomeBannerType && type != kCategoryBannerType) return kDefaultFetchInterval;
  // JSON that is not an object keeps the default, as unreadable JSON does.
  if (!document.isObject()) return kDefaultFetchInterval;
  // A readable object without a usable "AdBanner" number gives 0: the stored list is
  // always expired and asked for again.
  const QJsonValue value = document.object().value(QLatin1String("AdBanner"));
  // Both {"AdBanner": 600} and {"AdBanner": "600"} give 600; text that is not a number gives 0.
  if (value.isString()) return value.toString().toDouble();
  return value.toDouble(0);
}

// ---------------------------------------------------------------------------- showing

bool ZQOpenAdManager::checkIsTimeToShowOpenAd() {
  readShowInterval();
  const QDateTime last = UserDefaults::standard().dateForKey(key(kShowLaunchAdImageIntervalKey));
  if (!last.isValid()) return false;
  return secondsSince(last) >= m_launchAdShowIntervaltTime;
}

std::shared_ptr<ZQLaunchAd> ZQOpenAdManager::currentShowOpenAd() {
  // The own list goes first: besides picking, this walk can set m_hasSumaroAdData, which the
  // partner test below reads.
  std::shared_ptr<ZQLaunchAd> ad = curShowAdFromCache();
  const QDateTime fetched = UserDefaults::standard().dateForKey(key(kGetAdImageIntervalKey));
  if (secondsSince(fetched) < m_openAdGetDataInteral) {
    const qint64 vendorSwitch = onlineInteger("openAd_vendor_switch");
    // Partner ads stand in only while the last own fetch is recent and succeeded, the online
    // switch is on, and no own ad has been seen in its period. An own ad that merely lacks its
    // picture therefore blocks them, and nothing is shown.
    if (!m_hasSumaroAdData && m_successSumaroOpenAd && vendorSwitch != 0 && !ad) ad = curShowAdFromToutiaoCache();
  }
  return ad;
}

bool ZQOpenAdManager::checkAdIsValid(const std::shared_ptr<ZQLaunchAd>& ad) {
  if (!ad) return false;
  return checkAdIsValid(ad->adIcon, ad->adShowStartTime, ad->adShowEndTime, ad->adType);
}

bool ZQOpenAdManager::checkAdIsValid(const QJsonObject& dic) {
  // The fields as the record reads them (ZQLaunchAd::getLaunchAdWithDic).
  const QLatin1String type("type");
  // A record without a type is read as type 0 and so counts as an own ad.
  return checkAdIsValid(read::text(dic, QLatin1String("icon")), read::real(dic, QLatin1String("startTime")),
                        read::real(dic, QLatin1String("endTime")), dic.contains(type) ? read::int64(dic, type) : 0);
}

bool ZQOpenAdManager::checkAdIsValid(const QString& icon, double startMs, double endMs, qint64 type) {
  if (icon.isEmpty()) return false;
  const bool present = ZQTools::checkCoverIsExistInLocal(icon);
  const double nowMs = nowSeconds() * 1000;
  // Times are milliseconds since 1970 and both ends are inclusive: an ad ending exactly now is
  // still in its period.
  const bool outside = endMs < nowMs || startMs > nowMs;
  // Set whether or not the picture is on disk, so an own ad still waiting for its download already
  // keeps the partner list from being requested.
  if (!outside && type != kPartnerAdType) m_hasSumaroAdData = true;
  return present && !outside;
}

std::shared_ptr<ZQLaunchAd> ZQOpenAdManager::curShowAdFromCache() {
  const auto store = adStore();
  if (!store) return nullptr;
  const QList<ZQKeyValueItem> items = store->getAllItemsFromTable(key(kLaunchAdTable));
  if (items.isEmpty()) return nullptr;
  auto& defaults = UserDefaults::standard();
  // Compared as unsigned, so a negative stored index starts again at 0 too.
  quint64 j = static_cast<quint64>(defaults.integerForKey(key(kNextAppLaunchShowAdOrderKey)));
  if (j >= static_cast<quint64>(items.size())) j = 0;
  // i is the position in the walk and j the wanted one. With A valid, B invalid, C valid and a
  // stored index of 1: A is noted and i becomes 1; B is at the wanted place, so j moves to 2; C
  // matches and is picked. 3 is stored, which is past the end, so the next pick starts again at A.
  quint64 i = 0;
  // The walk reads only what the validity test needs; the record is made for the pick.
  const ZQKeyValueItem* picked = nullptr;
  for (const ZQKeyValueItem& item : items) {
    if (item.itemObject.isObject() && checkAdIsValid(item.itemObject.toObject())) {
      // Noted even before the wanted position, so that when no valid ad follows, the last valid
      // one passed is shown instead of none.
      picked = &item;
      if (i == j) break;
      ++i;
    } else {
      if (i == j) ++j;
      ++i;
    }
  }
  std::shared_ptr<ZQLaunchAd> result = picked ? ZQLaunchAd::getLaunchAdWithDic(picked->itemObject.toObject()) : nullptr;
  if (result) {
    defaults.setInteger(static_cast<qint64>(j + 1), key(kNextAppLaunchShowAdOrderKey));
    defaults.synchronize();
  }
  return result;
}

ZQList<ZQLaunchAd> ZQOpenAdManager::partnerAdsFromCache() const {
  const QString text = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(key(kPartnerAdCacheKey));
  if (text.isEmpty()) return {};
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return {};
  // Reads back the object cacheToutiaoKPAd() wrote, with its ads under "list".
  return ZQLaunchAd::getLaunchAdWithData(document.object()).value_or(ZQList<ZQLaunchAd>());
}

std::shared_ptr<ZQLaunchAd> ZQOpenAdManager::curShowAdFromToutiaoCache() {
  // No rotation here: the first valid ad is returned each time until it expires or the list is
  // replaced.
  for (const auto& ad : partnerAdsFromCache()) {
    if (checkAdIsValid(ad)) return ad;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------- fetching

void ZQOpenAdManager::requestOpenAdDataSource() {
  const QDateTime fetched = UserDefaults::standard().dateForKey(key(kGetAdImageIntervalKey));
  // When no fetch is due, the stored lists are still walked, which retries pictures that are
  // missing and drops those of expired ads.
  if (secondsSince(fetched) >= m_openAdGetDataInteral) {
    requestLaunchAdData();
    return;
  }
  runDownloadPass([](ZQOpenAdManager& self) { self.getNextLaunchAppIcon(); });
}

void ZQOpenAdManager::requestLaunchAdData() {
  readFetchInterval();
  requestQuarloOpenAdData();
}

void ZQOpenAdManager::requestQuarloOpenAdData() {
  auto request = std::make_shared<ZQOpenAdRequest>(3, ZQOpenAdRequest::currentTerminalType(), 100, 1, 0);
  std::weak_ptr<bool> alive = m_alive;
  request->startWithProcessedCompletionBlockWithSuccess(
      [this, alive](ZQRequest& r) {
        if (alive.expired()) return;
        auto* request = static_cast<ZQOpenAdRequest*>(&r);
        m_successSumaroOpenAd = true;
        auto& defaults = UserDefaults::standard();
        // Stored before the answer is parsed, so an empty or unreadable list also waits a full
        // interval before the next fetch.
        defaults.setDate(Clock::current()->now(), key(kGetAdImageIntervalKey));
        defaults.synchronize();
        const std::optional<QJsonValue> json = request->responseJSONObject();
        const bool parsed = json && request->parseResponseWithJSONObject(*json);
        const ZQList<ZQLaunchAd> ads = parsed ? request->openAdList().value_or(ZQList<ZQLaunchAd>()) : ZQList<ZQLaunchAd>();
        if (!ads.isEmpty()) {
          m_tempIVArray.clear();
          // A random start varies which ad leads: A B C D with start 2 is cached as C D A B. The
          // list is known not to be empty here, so the remainder is defined.
          const qsizetype start = static_cast<qsizetype>(Random::next32() % static_cast<quint32>(ads.size()));
          ZQList<ZQLaunchAd> rotated = ads.mid(start);
          rotated.append(ads.mid(0, start));
          // The old index counted positions in the list being replaced.
          defaults.setInteger(0, key(kNextAppLaunchShowAdOrderKey));
          defaults.synchronize();
          cleanLaunchAdCache();
          cacheLaunchAd(rotated);
          runDownloadPass([](ZQOpenAdManager& self) { self.downloadSumaroAdIcon(); });
        } else {
          // Every stored picture goes with the list, the partner's too.
          cleanLaunchAdCache();
          QDir(Paths::documents() + QStringLiteral("/launchAd")).removeRecursively();
        }
        // Called for its effect on m_hasSumaroAdData, which the next line reads; the result is
        // dropped. If a picture is already on disk, the call also moves the show index on.
        curShowAdFromCache();
        if (!m_hasSumaroAdData) requestToutiaoOpenAdData();
      },
      [this, alive](ZQRequest&) {
        if (alive.expired()) return;
        // The fetch date is left alone, so a failed fetch stays due and is tried again at the next
        // request.
        m_successSumaroOpenAd = false;
      });
}

void ZQOpenAdManager::requestToutiaoOpenAdData() {
  auto request = std::make_shared<ZQToutiaoOpenAdRequest>();
  std::weak_ptr<bool> alive = m_alive;
  // The request lives while its blocks do: completion clears them.
  request->startWithProcessedCompletionBlockWithSuccess(
      [this, alive, request](ZQToutiaoOpenAdRequest& reply) {
        if (alive.expired()) return;
        // Returning before the old list is cleared keeps the earlier partner ads when the answer
        // is unusable.
        if (reply.responseStatusCode() != 200 || !reply.parseResponseWithDataObject(QVariant(reply.responseData()))) {
          return;
        }
        // Cleared separately because cacheToutiaoKPAd() writes nothing for an empty list; a usable
        // answer without ads must still remove the old ones.
        cleanToutiaoKPAdCache();
        cacheToutiaoKPAd(reply.openAdList().value_or(ZQList<ZQLaunchAd>()));
        runDownloadPass([](ZQOpenAdManager& self) { self.downloadToutiaoAdIcon(); });
      },
      [request](ZQToutiaoOpenAdRequest&) {});
}

void ZQOpenAdManager::cleanLaunchAdCache() {
  if (const auto store = adStore()) store->clearTable(key(kLaunchAdTable));
}

void ZQOpenAdManager::cacheLaunchAd(const ZQList<ZQLaunchAd>& ads) {
  const auto store = adStore();
  if (!store) return;
  for (const auto& ad : ads) store->putObject(ad->dicFromZQLaunchAd(), ad->adId, key(kLaunchAdTable));
}

void ZQOpenAdManager::cleanToutiaoKPAdCache() {
  ZQSimpleDBCache::shareSimpleDBCache().deleteCacheWithKey(key(kPartnerAdCacheKey));
}

void ZQOpenAdManager::cacheToutiaoKPAd(const ZQList<ZQLaunchAd>& ads) {
  if (ads.isEmpty()) return;
  QJsonArray list;
  for (const auto& ad : ads) list.append(ad->dicFromZQLaunchAd());
  const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("list"), list}}).toJson(QJsonDocument::Indented);
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(key(kPartnerAdCacheKey), QString::fromUtf8(text));
}

// ---------------------------------------------------------------------------- pictures

void ZQOpenAdManager::runDownloadPass(std::function<void(ZQOpenAdManager&)> pass) {
  // On Wi-Fi or 4G the pass runs inside this call; otherwise it waits 60 s and then runs without
  // testing the connection again. A delayed pass reads the stored lists when it runs, so it works
  // on whatever list is current by then.
  if (fastConnection()) {
    pass(*this);
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  ZQOpenAdManager* self = this;
  dispatchAfter(kDelayedPassMs, [alive, self, pass = std::move(pass)] {
    if (!alive.expired()) pass(*self);
  });
}

void ZQOpenAdManager::getNextLaunchAppIcon() {
  downloadSumaroAdIcon();
  downloadToutiaoAdIcon();
}

void ZQOpenAdManager::downloadSumaroAdIcon() {
  const auto store = adStore();
  if (!store) return;
  const double nowMs = nowSeconds() * 1000;
  for (const ZQKeyValueItem& item : store->getAllItemsFromTable(key(kLaunchAdTable))) {
    if (!item.itemObject.isObject()) continue;
    const auto ad = ZQLaunchAd::getLaunchAdWithDic(item.itemObject.toObject());
    // Only the end time counts, so ads that have not started yet get their pictures ahead of time.
    // An expired ad loses its picture, while its row stays until the next successful fetch clears
    // the table.
    if (ad->adShowEndTime < nowMs) {
      ZQTools::removeInvalidLocalCover(ad->adIcon);
    } else {
      dowloadAdImgWithLaunchAd(ad);
    }
  }
}

void ZQOpenAdManager::downloadToutiaoAdIcon() {
  const double nowMs = nowSeconds() * 1000;
  for (const auto& ad : partnerAdsFromCache()) {
    if (ad->adShowEndTime < nowMs) {
      ZQTools::removeInvalidLocalCover(ad->adIcon);
    } else {
      dowloadAdImgWithLaunchAd(ad);
    }
  }
}

bool ZQOpenAdManager::dowloadAdImgWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad) {
  // True means the picture is already on disk; a load that was merely started returns false, as a
  // refused one does.
  if (!ad || ad->adIcon.isEmpty()) return false;
  if (ZQTools::checkCoverIsExistInLocal(ad->adIcon)) return true;
  const QUrl address(pictureAddress(*ad), QUrl::StrictMode);
  if (!address.isValid() || address.scheme().isEmpty()) {
    qCWarning(lcOpenAds).noquote() << QStringLiteral("launch ad %1: unusable picture address").arg(ad->adId);
    return false;
  }
  // Saved under the plain icon address, not the size variant it is loaded from, because the
  // existence checks look it up by that name.
  const QString name = ad->adIcon;
  if (!m_writer) m_writer = std::make_unique<SerialQueue>(QStringLiteral("launch-ad-pictures"));
  // The manager owns the writer, so the completion may use this raw pointer only after its alive
  // test.
  SerialQueue* writer = m_writer.get();
  std::weak_ptr<bool> alive = m_alive;
  // The picture shows at a later launch, from its own file: its bytes are saved as fetched,
  // never decoded here (a full screen of pixels for nothing).
  auto load = ImageDownloader::shared().loadData(
      address, ImageRetryFailed,
      [name, writer, alive, id = ad->adId](const QByteArray& data, const std::optional<NetError>& error,
                                           const QUrl&) {
        if (alive.expired()) return;
        // Nothing is saved on failure, so the next download pass finds the picture missing and
        // tries again.
        if (error) {
          qCWarning(lcOpenAds).noquote()
              << QStringLiteral("launch ad %1: picture not loaded (%2)").arg(id).arg(error->message);
          return;
        }
        // The write runs on the serial queue and captures only values, so it needs nothing from
        // the manager.
        writer->async([name, data, id] {
          if (!ZQTools::saveLaunchAdCoverWithData(name, data))
            qCWarning(lcOpenAds).noquote() << QStringLiteral("launch ad %1: picture not saved").arg(id);
        });
      });
  // Kept so that the destructor can cancel the load.
  if (load) m_tempIVArray.push_back(std::move(load));
  return false;
}

}  // namespace zq
