#include "ads/ui/ZQNativeAdsManager.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQAdsEntityCellTableViewCell.h"
#include "app/ZQOnlineParams.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QJsonDocument>
#include <QUrl>
#include <cmath>

namespace zq {

namespace {

const QString kReuseIdentifier = QStringLiteral("nativeAdsIdentity");
double g_nativeAdFreePeriod = 0;

void count(const char* moment) {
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
    if (ok && !ids.contains(id)) ids << id;
  }
  return ids;
}

}  // namespace

void ZQNativeAd::clearNativeAd() {
  adDatasource.clear();
  bindView = nullptr;
  isReportShow = false;
  isReportClick = false;
  isRequestSucess = false;
  if (imNative) imNative->setDelegate(nullptr);
  imNative.reset();
  beginEffectiveTime = 0;
}

ZQNativeAdsManager& ZQNativeAdsManager::shareNativeAdsManager() {
  // Never destroyed: screens may call it while the process winds down.
  static auto* manager = new ZQNativeAdsManager;
  return *manager;
}

qint64 ZQNativeAdsManager::defaultPlacement() { return placements().value(0, 0); }

double ZQNativeAdsManager::adFreePeriod() { return g_nativeAdFreePeriod; }

void ZQNativeAdsManager::resetForTesting() {
  for (auto& [id, record] : m_nativeAdDic) record.clearNativeAd();
  m_nativeAdDic.clear();
  m_curPlacementId = 0;
  m_adSuccessBlock = nullptr;
  if (m_unrecordedLoad) m_unrecordedLoad->setDelegate(nullptr);
  m_unrecordedLoad.reset();
  m_showOrderProvider = nullptr;
  m_calls.clear();
  g_nativeAdFreePeriod = 0;
}

ZQNativeAd* ZQNativeAdsManager::currentRecord() {
  const auto found = m_nativeAdDic.find(m_curPlacementId);
  return found == m_nativeAdDic.end() ? nullptr : &found->second;
}

void ZQNativeAdsManager::configInmobi() {
  AdNetworks::shared().initNative(Config::value(QStringLiteral("adNetworks.inmobi.accountId")), 2);
  m_curPlacementId = defaultPlacement();
  registerNativeAdDic();
  g_nativeAdFreePeriod = ZQOnlineParams::value(QStringLiteral("Ads_FreeTime")).value_or(QString()).trimmed().toDouble();
  reLoadNativeAds();
}

void ZQNativeAdsManager::registerNativeAdDic() {
  for (const qint64 id : placements()) m_nativeAdDic.insert_or_assign(id, ZQNativeAd(id));
}

void ZQNativeAdsManager::registerWillShowNativeAdWithPlacement(qint64 placement) {
  m_curPlacementId = placement;
  m_calls << QStringLiteral("register:%1").arg(placement);
}

void ZQNativeAdsManager::reLoadNativeAdsWithCallBackBlock(std::function<void()> callback) {
  m_adSuccessBlock = std::move(callback);
  m_calls << QStringLiteral("reload:%1").arg(m_curPlacementId);
  reLoadNativeAds();
}

bool ZQNativeAdsManager::isShowAd() const {
  const QDateTime installed = UserDefaults::standard().dateForKey(QStringLiteral("InstallDate"));
  const double age = installed.isValid() ? std::abs(installed.msecsTo(Clock::current()->now()) / 1000.0) : 0;
  if (age < g_nativeAdFreePeriod) return false;
  const auto user = ZQUserManager::shareUserManager().activeUser();
  if (user && user->isVipMember()) return false;
  return ZQNetManager::getNetworkStatus() == ZQNetworkWiFi;
}

void ZQNativeAdsManager::reLoadNativeAds() {
  if (isShowAd()) loadNativeAds();
}

void ZQNativeAdsManager::loadNativeAds() {
  ZQNativeAd* record = currentRecord();
  if (record && record->isRequestSucess && !record->isReportShow && !record->isReportClick &&
      Clock::current()->nowSeconds() - record->beginEffectiveTime < kReuseSeconds) {
    if (m_adSuccessBlock) m_adSuccessBlock();
    return;
  }
  if (record) record->clearNativeAd();
  std::shared_ptr<NativeAd> ad = AdNetworks::shared().createNative(m_curPlacementId, this);
  if (!ad) return;
  if (record) {
    record->imNative = ad;
  } else {
    if (m_unrecordedLoad) m_unrecordedLoad->setDelegate(nullptr);
    m_unrecordedLoad = ad;
  }
  ad->load();
}

void ZQNativeAdsManager::nativeAdDidFinishLoading(NativeAd* ad) {
  ZQNativeAd* record = currentRecord();
  const QByteArray content = ad ? ad->content() : QByteArray();
  if (!content.isEmpty()) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(content, &error);
    if (error.error == QJsonParseError::NoError && !json.isNull()) {
      if (record && record->imNative.get() == ad) {
        record->adDatasource = json.toVariant().toMap();
        record->beginEffectiveTime = Clock::current()->nowSeconds();
        record->isRequestSucess = true;
      }
      if (m_adSuccessBlock) m_adSuccessBlock();
    }
  }
  count("request_success");
}

void ZQNativeAdsManager::nativeAdDidFail(NativeAd*, const QString&) { count("request_failure"); }

qint64 ZQNativeAdsManager::nativeAdsShowOrderByDataSourceCount(qint64 count) const {
  return m_showOrderProvider ? m_showOrderProvider(count) : -1;
}

ui::TableViewCell* ZQNativeAdsManager::buildNativeAdsCellWithContentView(ui::TableView* table,
                                                                       const ui::IndexPath& indexPath, qint64 cellType) {
  m_calls << QStringLiteral("build:%1.%2").arg(indexPath.section).arg(indexPath.row);
  auto* cell = table ? qobject_cast<ZQAdsEntityCellTableViewCell*>(table->dequeueReusableCell(kReuseIdentifier)) : nullptr;
  if (!cell) {
    cell = new ZQAdsEntityCellTableViewCell(ui::TableViewCell::Style::Default, kReuseIdentifier,
                                            static_cast<quint64>(std::max<qint64>(cellType, 0)));
    if (cellType == 2) cell->contentView()->setBackgroundColor(style::kPageBackground);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  ZQNativeAd* record = currentRecord();
  if (record) cell->setCellDataSource(record->adDatasource);
  if (!record || !record->isReportShow) {
    count("ad_show");
    if (record) {
      if (record->imNative) record->imNative->bind(cell->contentView());
      record->bindView = cell->contentView();
      record->isReportShow = true;
    }
  }
  return cell;
}

void ZQNativeAdsManager::bindNativeWithContainerView(ui::View* view) {
  ZQNativeAd* record = currentRecord();
  ui::View* target = view ? view : record ? record->bindView.data() : nullptr;
  if (record && record->isReportShow) return;
  count("ad_show");
  if (!record) return;
  if (record->imNative && target) record->imNative->bind(target);
  record->isReportShow = true;
}

void ZQNativeAdsManager::unBindAdsShowView(ui::View* view) {
  m_calls << QStringLiteral("unbind:%1").arg(view ? view->metaObject()->className() : "nil");
  ZQNativeAd* record = currentRecord();
  if (!record) return;
  if (record->imNative && (view || record->bindView)) record->imNative->unbind();
  if (record->siteId == defaultPlacement()) reLoadNativeAds();
}

void ZQNativeAdsManager::reportAdsClickWithUrl(const QString& url) {
  m_calls << QStringLiteral("click:%1").arg(url.isEmpty() ? QStringLiteral("nil") : url);
  ZQNativeAd* record = currentRecord();
  if (!record || !record->isReportClick) {
    if (record) {
      if (record->imNative) record->imNative->reportClick({});
      record->isReportClick = true;
    }
    count("ad_click");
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
