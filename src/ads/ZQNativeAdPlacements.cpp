/*
 * Loads, reuses and reports one native ad at a time, that of the current placement. A reload
 * passes mayLoad() and then load(), which answers from the record's unspent ad or clears the
 * record and asks the network; the reply arrives in the delegate methods and runs the kept
 * callback. Show and click reports set flags in the same record, and a set flag makes the next
 * load() fetch afresh. Records exist only once configure() has filled the table; without one,
 * loads and counts still go out but nothing is remembered.
 */
#include "ads/ZQNativeAdPlacements.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQOnlineParams.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"

#include <QJsonDocument>
#include <QUrl>
#include <cmath>

namespace zq {

namespace {

double g_nativeAdFreePeriod = 0;

void countNativeAd(const char* moment) {
  Analytics::shared().event(QStringLiteral("sum_nativeAd"), {{QStringLiteral("sum_nativeAd"), QString::fromLatin1(moment)}});
}

// The placements the network issued: the default first (the radio sub-categories share
// the listen folders' placement).
QList<qint64> placements() {
  QList<qint64> ids;
  for (const char* key : {"ads.defaultNativePlacement", "ads.spareNativePlacement", "ads.listenFolderNativePlacement",
                          "ads.segmentNativePlacement", "ads.programmeDetailNativePlacement"}) {
    bool ok = false;
    const qint64 id = Config::value(QString::fromLatin1(key)).trimmed().toLongLong(&ok);
    // Keys without a number are skipped and a repeated id is kept once, so the first usable id
    // serves as the default.
    if (ok && !ids.contains(id)) ids << id;
  }
  return ids;
}

}  // namespace

ZQNativeAdPlacements& ZQNativeAdPlacements::shared() {
  // Never destroyed: screens may call it while the process winds down.
  static auto* placements = new ZQNativeAdPlacements;
  return *placements;
}

qint64 ZQNativeAdPlacements::defaultPlacement() { return placements().value(0, 0); }

double ZQNativeAdPlacements::adFreePeriod() { return g_nativeAdFreePeriod; }

void ZQNativeAdPlacements::reset() {
  for (auto& [id, record] : m_nativeAdDic) record.clearNativeAd();
  m_nativeAdDic.clear();
  m_curPlacementId = 0;
  m_adSuccessBlock = nullptr;
  if (m_unrecordedLoad) m_unrecordedLoad->setDelegate(nullptr);
  m_unrecordedLoad.reset();
  g_nativeAdFreePeriod = 0;
}

ZQNativeAd* ZQNativeAdPlacements::currentRecord() {
  const auto found = m_nativeAdDic.find(m_curPlacementId);
  return found == m_nativeAdDic.end() ? nullptr : &found->second;
}

void ZQNativeAdPlacements::configure() {
  AdNetworks::shared().initNative(Config::value(QStringLiteral("adNetworks.inmobi.accountId")), 2);
  m_curPlacementId = defaultPlacement();
  for (const qint64 id : placements()) m_nativeAdDic.insert_or_assign(id, ZQNativeAd(id));
  g_nativeAdFreePeriod = ZQOnlineParams::value(QStringLiteral("Ads_FreeTime")).value_or(QString()).trimmed().toDouble();
  reload();
}

void ZQNativeAdPlacements::reload(std::function<void()> callback) {
  m_adSuccessBlock = std::move(callback);
  reload();
}

bool ZQNativeAdPlacements::mayLoad() const {
  const QDateTime installed = UserDefaults::standard().dateForKey(QStringLiteral("InstallDate"));
  // The absolute difference gives an age even when the clock was set back: an install date 300 s
  // ahead counts as 300. A missing date counts as age 0, so a positive ad-free period then holds
  // ads back.
  const double age = installed.isValid() ? std::abs(installed.msecsTo(Clock::current()->now()) / 1000.0) : 0;
  if (age < g_nativeAdFreePeriod) return false;
  const auto user = ZQUserManager::shareUserManager().activeUser();
  if (user && user->isVipMember()) return false;
  return ZQNetManager::getNetworkStatus() == ZQNetworkWiFi;
}

void ZQNativeAdPlacements::reload() {
  if (mayLoad()) load();
}

void ZQNativeAdPlacements::load() {
  ZQNativeAd* record = currentRecord();
  // An ad that arrived at second 1000 is reused until just before second 3400, and the callback
  // then runs before reload() returns. A reported show or click spends it earlier.
  if (record && record->isRequestSucess && !record->isReportShow && !record->isReportClick &&
      Clock::current()->nowSeconds() - record->beginEffectiveTime < kReuseSeconds) {
    if (m_adSuccessBlock) m_adSuccessBlock();
    return;
  }
  if (record) record->clearNativeAd();
  std::shared_ptr<NativeAd> ad = AdNetworks::shared().createNative(m_curPlacementId, this);
  if (!ad) return;
  if (record) {
    // Stored before ad->load(), so an answer delivered during that call already finds its object
    // in the record, which also keeps the object alive.
    record->imNative = ad;
  } else {
    if (m_unrecordedLoad) m_unrecordedLoad->setDelegate(nullptr);
    m_unrecordedLoad = ad;
  }
  ad->load();
}

void ZQNativeAdPlacements::nativeAdDidFinishLoading(NativeAd* ad) {
  ZQNativeAd* record = currentRecord();
  const QByteArray content = ad ? ad->content() : QByteArray();
  if (!content.isEmpty()) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(content, &error);
    if (error.error == QJsonParseError::NoError && !json.isNull()) {
      // The current placement may have changed while the ad loaded; without this test its content
      // would land in another placement's record.
      if (record && record->imNative.get() == ad) {
        record->adDatasource = json.toVariant().toMap();
        record->beginEffectiveTime = Clock::current()->nowSeconds();
        record->isRequestSucess = true;
      }
      if (m_adSuccessBlock) m_adSuccessBlock();
    }
  }
  countNativeAd("request_success");
}

// The callback does not run, and the record that load() cleared stays unsuccessful, so the next
// reload() asks the network again.
void ZQNativeAdPlacements::nativeAdDidFail(NativeAd*, const QString&) { countNativeAd("request_failure"); }

void ZQNativeAdPlacements::reportFirstShow(ui::View* view, bool keepView) {
  ZQNativeAd* record = currentRecord();
  // Without a record there is no flag to test, so each call counts a show.
  if (record && record->isReportShow) return;
  countNativeAd("ad_show");
  if (!record) return;
  if (record->imNative && view) record->imNative->bind(view);
  if (keepView) record->bindView = view;
  record->isReportShow = true;
}

void ZQNativeAdPlacements::unbind(ui::View* view) {
  ZQNativeAd* record = currentRecord();
  if (!record) return;
  if (record->imNative && (view || record->bindView)) record->imNative->unbind();
  // A shown ad fails the reuse test in load(), so this reload asks for a new one when loading is
  // allowed.
  if (record->siteId == defaultPlacement()) reload();
}

void ZQNativeAdPlacements::reportClick(const QString& url) {
  ZQNativeAd* record = currentRecord();
  // Reporting stops after the first click on a record, but the page opens on later clicks too.
  if (!record || !record->isReportClick) {
    if (record) {
      if (record->imNative) record->imNative->reportClick({});
      record->isReportClick = true;
    }
    countNativeAd("ad_click");
  }
  const QString page =
      !url.isEmpty() ? url : record ? record->adDatasource.value(QStringLiteral("landingURL")).toString() : QString();
  if (page.isEmpty()) return;
  // The page comes from the ad network: only web addresses are opened.
  const QUrl address(page, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return;
  if (UrlOpener::canOpen(scheme)) UrlOpener::open(address);
}

}  // namespace zq
