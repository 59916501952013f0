/*
 * Builds the pages of the paid zone from one category object and keeps them in step with the
 * category list, whether that list comes from the cache or from the server. Both ways run the same
 * pair of steps: setupDataFromApi puts the list into m_category and sets the selected index, then
 * createSubViewModel makes the pages. That order matters, because the pages are built from what
 * m_category holds at that moment.
 */
#include "store/ui/ZQChargeZoneVM.h"

#include "API/ZQError.h"
#include "API/ZQListenBarCategoryApi.h"
#include "models/ZQCategory.h"
#include "store/ui/zones/ZQChargeZoneCategoryVM.h"
#include "store/ui/zones/ZQChargeZoneRecommendVM.h"

#include <QPointer>

namespace zq {

namespace {
const QString kRecommendReuseId = QStringLiteral("ChargeZoneRecommendVC");
const QString kCategoryReuseId = QStringLiteral("ChargeZoneCategoryVC");
constexpr qint64 kSubOpen = 2;
constexpr qint64 kRootOpen = 3;
}  // namespace

ZQChargeZoneVM::ZQChargeZoneVM(std::shared_ptr<ZQChargeCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(std::move(category)) {
  setSpecialItemCount(0);
  setSelectIndex(getTabIndexWithCategoryId(m_category ? m_category->cId : 0));
  createSubViewModel();
}

std::shared_ptr<ZQCategory> ZQChargeZoneVM::segmentCategory() const { return m_category; }

// Page 0 is the recommend page, so the sub-category at list position i sits at index i + 1: with
// 6001 and 6002 in the list, 6002 gives 2. An id that is not listed, or a missing list, gives 0.
qint64 ZQChargeZoneVM::getTabIndexWithCategoryId(qint64 categoryId) const {
  if (!m_category || !m_category->subCategory) return 0;
  const auto& subs = *m_category->subCategory;
  for (int i = 0; i < subs.size(); ++i)
    if (subs.at(i) && subs.at(i)->cId == categoryId) return i + 1;
  return 0;
}

QString ZQChargeZoneVM::reuseIdForIndex(qint64 index) const {
  const bool hasSubs = m_category && m_category->subCategory && !m_category->subCategory->isEmpty();
  return index == 0 && hasSubs ? kRecommendReuseId : kCategoryReuseId;
}

QStringList ZQChargeZoneVM::allReuseId() const { return {kCategoryReuseId, kRecommendReuseId}; }

// The key does not depend on the category, so zones opened on different sub-categories share one
// stored list.
QString ZQChargeZoneVM::cacheKey() const { return QStringLiteral("%1_charge_category").arg(QStringLiteral("ZQChargeZoneVM")); }

void ZQChargeZoneVM::createSubViewModel() {
  QList<ZQSegBarBaseChildVM*> pages;
  if (m_category && m_category->subCategory && !m_category->subCategory->isEmpty()) {
    pages.append(new ZQChargeZoneRecommendVM(m_category, this));
    for (const auto& sub : *m_category->subCategory)
      if (auto category = std::dynamic_pointer_cast<ZQCategory>(sub)) pages.append(new ZQChargeZoneCategoryVM(category, this));
  }
  // The old pages are read before setViewModels replaces them, and go through deleteLater so that
  // code still running on one of them can finish first.
  for (ZQSegBarBaseChildVM* old : viewModels())
    if (old) old->deleteLater();
  setViewModels(pages);
}

void ZQChargeZoneVM::setupDataFromApi(const ZQListenBarCategoryApi& api) {
  if (!m_category) return;
  ZQList<ZQBaseCategory> subs;
  if (api.categories)
    for (const auto& category : *api.categories)
      if (category) subs.append(category);
  // A category already at the root only takes the new list and opens page 0. Otherwise the index
  // must be looked up before cId is overwritten: opened on 6002 at level 1, with 6001 and 6002
  // listed, the zone selects 2 and then becomes 6000 at level 0, so the next request goes out by
  // initWithFid. The object is shared, so its other holders see these changes.
  if (m_category->level == 0 && m_category->cType == 0) {
    setSelectIndex(0);
    m_category->subCategory = subs;
    return;
  }
  m_category->subCategory = subs;
  setSelectIndex(getTabIndexWithCategoryId(m_category->cId));
  // From now on the zone shows the root of the paid categories.
  m_category->cId = kRootCategoryId;
  m_category->level = 0;
  m_category->cType = 0;
}

std::optional<QJsonValue> ZQChargeZoneVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  if (!stored) return std::nullopt;
  auto api = ZQListenBarCategoryApi::initWithFid(m_category ? m_category->cId : 0, kSubOpen);
  api->parseResponseWithJSONObject(*stored);
  if (!api->categories || api->categories->isEmpty()) return std::nullopt;
  setupDataFromApi(*api);
  createSubViewModel();
  return stored;
}

void ZQChargeZoneVM::loadDataWithSuccessBlock(Success success, Failure failure) {
  CachedLoad load = cachedLoadPassingCopyOf(this);
  load.answerStaleCopy = false;
  loadWithCache(load, std::move(success), std::move(failure));
}

void ZQChargeZoneVM::requestDataWithSuccessBlock(Success success, Failure failure, std::optional<QJsonValue> cacheData) {
  const qint64 id = m_category ? m_category->cId : 0;
  const bool sub = m_category && m_category->level != 0;
  auto api = sub ? ZQListenBarCategoryApi::initWithSid(id, kSubOpen) : ZQListenBarCategoryApi::initWithFid(id, kRootOpen);
  const QPointer<ZQChargeZoneVM> self(this);
  const Failure failed =
      fallingBackToCache([fallback = cacheData.has_value()] { return fallback; }, success, failure);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, api](ZQRequest& request) {
        if (!self) return;
        if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply, self->cacheKey());
        self->setupDataFromApi(*api);
        self->createSubViewModel();
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [failed](ZQRequest& request) { failed(request.error() ? request.error() : ZQError::defaultNetworkError()); });
}

}  // namespace zq
