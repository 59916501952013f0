/*
 * Fills the page model in two chained steps, first the ad list and then the page data, by parsing
 * JSON into request objects the model keeps for reuse. Stored JSON and fresh replies go through
 * the same parsing, after which setupDataFromApi turns the results of the page requests into
 * banners and rows. Fresh replies reach the cache only after parsing. The asynchronous callbacks
 * hold the model through a QPointer and do nothing once it is destroyed.
 */
#include "store/ui/categories/ZQCategoryRecommendPageVM.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQError.h"
#include "ads/ZQOpenAdManager.h"
#include "ads/ZQOpenAdRequest.h"
#include "base/DeviceAddition.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"

#include <QPointer>

namespace zq {

namespace {
constexpr qint64 kAdPageSize = 100;
constexpr qint64 kAdPageNum = 1;
}  // namespace

ZQCategoryRecommendPageVM::ZQCategoryRecommendPageVM(std::shared_ptr<ZQCategory> category, QObject* parent)
    : ZQSegBarBaseChildVM(parent), m_category(std::move(category)) {}

ZQCategoryRecommendPageVM::~ZQCategoryRecommendPageVM() = default;

QVariant ZQCategoryRecommendPageVM::trackCategoryId() const {
  return m_category ? QVariant(m_category->cId) : QVariant();
}

// The title test is isNull(), so an empty but non-null title is still attached; only the default
// argument leaves the extra info unset.
ZQTableCellViewModelPtr ZQCategoryRecommendPageVM::row(quint64 kind, std::any data, const QString& gridTitle) {
  auto model = std::make_shared<ZQTableCellViewModel>(kind, std::move(data));
  if (!gridTitle.isNull()) model->setExtrInfo(QVariantMap{{kTableCellVMExtraInfoName, gridTitle}});
  return model;
}

// Reads m_bannerList, so the banners have to be set before this runs. Without banners, spacer,
// title, grid becomes title, grid; with one banner, title, grid becomes spacer, title, grid. A
// second call changes nothing, a null first row counts as no spacer, and a page without sections
// stays without them.
void ZQCategoryRecommendPageVM::fixLeadingSpacer(ZQCellModelSections& sections) const {
  if (sections.isEmpty()) return;
  QList<ZQTableCellViewModelPtr>& first = sections.first();
  const bool leadsWithSpacer = !first.isEmpty() && first.first() && first.first()->type() == kSpacer;
  if (m_bannerList.isEmpty() && leadsWithSpacer) first.removeFirst();
  else if (!m_bannerList.isEmpty() && !leadsWithSpacer) first.prepend(row(kSpacer));
}

// Created on first use and then reused, so a stored list and a fresh reply are parsed into the
// same object. Without a category the request carries id 0.
const std::shared_ptr<ZQOpenAdRequest>& ZQCategoryRecommendPageVM::adBannerApi() {
  if (!m_adBannerApi)
    m_adBannerApi = std::make_shared<ZQOpenAdRequest>(kAdRequestType, currentDeviceType() == ZQDeviceTypeOther ? 4 : 3,
                                                      kAdPageSize, kAdPageNum, m_category ? m_category->cId : 0);
  return m_adBannerApi;
}

// The id keeps the ad lists of different categories apart: id 12 gives the seed
// "CategoryBanner12", while a page without a category uses "CategoryBanner0".
QString ZQCategoryRecommendPageVM::adBannerCacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("CategoryBanner%1").arg(m_category ? m_category->cId : 0));
}

std::optional<QJsonValue> ZQCategoryRecommendPageVM::getObjectFromHomeBannerCache() const {
  return getObjectFromCacheWithKey(adBannerCacheKey());
}

bool ZQCategoryRecommendPageVM::checkAdBannerCacheValid() const {
  const double lifetime = ZQOpenAdManager::shareInstance().adCacheValidTimeWithType(kAdRequestType);
  // A lifetime of 0 or less keeps nothing, not even a list stored this very second.
  return lifetime > 0 && !ZQSimpleDBCache::shareSimpleDBCache().checkCacheIsExpiredWithKey(adBannerCacheKey(), lifetime);
}

void ZQCategoryRecommendPageVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  const QPointer<ZQCategoryRecommendPageVM> self(this);
  // Holds its own copies of the callbacks because it may run long after this call has returned.
  auto next = [self, success, failure, ignoreCache] {
    if (self) self->loadRecommendDataAndRawBannerDataWithSuccessBlock(success, failure, ignoreCache);
  };
  if (ignoreCache) {
    requestServerAdBannerDataWithApi(adBannerApi(), std::move(next));
    return;
  }
  // The stored list is parsed before its age is checked, so even a stale list has already been
  // read into adBannerApi() when the new request goes out.
  const auto stored = getObjectFromHomeBannerCache();
  if (!stored) {
    requestServerAdBannerDataWithApi(adBannerApi(), std::move(next));
    return;
  }
  // An unreadable stored list goes straight on; a stale one waits for the service.
  if (!adBannerApi()->parseResponseWithJSONObject(*stored) || checkAdBannerCacheValid()) {
    next();
    return;
  }
  requestServerAdBannerDataWithApi(adBannerApi(), std::move(next));
}

void ZQCategoryRecommendPageVM::requestServerAdBannerDataWithApi(const std::shared_ptr<ZQOpenAdRequest>& api,
                                                                 std::function<void()> next) {
  const QPointer<ZQCategoryRecommendPageVM> self(this);
  // Both blocks end in next(), since a failed ad request must not keep the page data from loading.
  // A reply that does not parse is not cached, so it cannot overwrite the list stored earlier.
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, next](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        if (reply && self->adBannerApi()->parseResponseWithJSONObject(*reply))
          self->cacheDataWithJsonObject(*reply, self->adBannerCacheKey());
        next();
      },
      [self, next](ZQRequest&) {
        if (self) next();
      });
}

// The batch wraps the same requests that setupDataFromApi reads, so parsing has to come first; the
// rows are already rebuilt when the stored JSON is returned.
std::optional<QJsonValue> ZQCategoryRecommendPageVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  if (!stored) return std::nullopt;
  ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apiArray())->parseResponseWithJSONObject(*stored);
  setupDataFromApi();
  return stored;
}

void ZQCategoryRecommendPageVM::loadRecommendDataAndRawBannerDataWithSuccessBlock(Success success, Failure failure,
                                                                                 bool ignoreCache) {
  loadWithCache(cachedLoadOf(this), std::move(success), std::move(failure), ignoreCache);
}

void ZQCategoryRecommendPageVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apiArray());
  const QPointer<ZQCategoryRecommendPageVM> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        // A reply that is not a JSON object leaves both the current rows and the stored copy
        // untouched.
        if (!reply || !reply->isObject()) {
          if (self->isActive() && failure) failure(ZQError::defaultNetworkError());
          return;
        }
        // Rows are rebuilt before success runs, so the caller can read cellModels() and
        // bannerList() straight away. The value passed to success is this model as a QObject
        // pointer.
        self->setupDataFromApi();
        self->cacheDataWithJsonObject(*reply, self->cacheKey());
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [self, failure](ZQRequest& request) {
        if (self && failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
