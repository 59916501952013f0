/*
 * Turns one category reply into the page view models of a segment bar. A reply comes in from the
 * cache or from the network, and on both paths categoriesOf filters the parsed list into
 * m_categories before createSubViewModel rebuilds the pages from it. The network path also stores
 * the raw JSON, so that a later cache read can run it through the same api class.
 */
#include "pay/ui/ZQVipBookStoreVM.h"

#include "API/ZQError.h"
#include "API/ZQListenBarCategoryApi.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCategory.h"
#include "pay/ui/ZQSubVipBookStoreChildVM.h"

#include <QPointer>

namespace zq {

namespace {
const QString kReuseId = QStringLiteral("vipBookStoreChildVCReuseId");
constexpr qint64 kVipCategoryParent = -6000;
constexpr qint64 kOpen = 2;

// A missing list gives an empty result and null entries are dropped, so the page builder can use
// each category without a check.
ZQList<ZQCategory> categoriesOf(const ZQListenBarCategoryApi& api) {
  ZQList<ZQCategory> out;
  if (api.categories)
    for (const auto& category : *api.categories)
      if (category) out.append(category);
  return out;
}
}  // namespace

ZQVipBookStoreVM::ZQVipBookStoreVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(std::move(category)) {
  setTitleName(QStringLiteral("会员书库"));
}

QString ZQVipBookStoreVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQVipBookStoreVM"));
}

QString ZQVipBookStoreVM::reuseIdForIndex(qint64) const { return kReuseId; }

QStringList ZQVipBookStoreVM::allReuseId() const { return {kReuseId}; }

void ZQVipBookStoreVM::createSubViewModel() {
  QList<ZQSegBarBaseChildVM*> pages;
  // The "全部" page depends on the list having something in it: three categories give four pages,
  // while an empty list gives none at all.
  if (!m_categories.isEmpty()) {
    auto all = std::make_shared<ZQCategory>();
    all->cName = QStringLiteral("全部");
    all->cId = 0;
    pages.append(new ZQSubVipBookStoreChildVM(all, this));
  }
  for (const auto& category : m_categories) pages.append(new ZQSubVipBookStoreChildVM(category, this));
  // The old pages must be read before setViewModels puts the new ones in their place, or the loop
  // would schedule the new pages for deletion. deleteLater puts the deletion off to the event
  // loop, so a page with a call still on the stack is not destroyed under it.
  for (ZQSegBarBaseChildVM* old : viewModels())
    if (old) old->deleteLater();
  setViewModels(pages);
}

std::optional<QJsonValue> ZQVipBookStoreVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  if (!stored) return std::nullopt;
  auto api = ZQListenBarCategoryApi::initWithFid(kVipCategoryParent, kOpen);
  api->parseResponseWithJSONObject(*stored);
  ZQList<ZQCategory> categories = categoriesOf(*api);
  // Returning before m_categories is assigned leaves the current categories and pages as they were
  // when the cache has nothing to offer.
  if (categories.isEmpty()) return std::nullopt;
  m_categories = std::move(categories);
  createSubViewModel();
  return stored;
}

void ZQVipBookStoreVM::loadDataWithSuccessBlock(Success success, Failure failure) {
  CachedLoad load = cachedLoadOf(this);
  // A stale copy is not answered at this point; it is left to the failure path of
  // requestDataWithSuccessBlock.
  load.answerStaleCopy = false;
  loadWithCache(load, std::move(success), std::move(failure));
}

void ZQVipBookStoreVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  auto api = ZQListenBarCategoryApi::initWithFid(kVipCategoryParent, kOpen);
  const QPointer<ZQVipBookStoreVM> self(this);
  // success is copied because the fallback may also end in it, while failure is moved since only
  // the fallback uses it.
  const Failure failed = fallingBackToCache([this] { return bool(getObjectFromCache()); }, success, std::move(failure));
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success, api](ZQRequest& request) {
        if (!self) return;
        // Unlike the cache path, an empty reply is accepted here: it clears the pages and still
        // reports success.
        self->m_categories = categoriesOf(*api);
        self->createSubViewModel();
        if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply);
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [failed](ZQRequest& request) { failed(request.error() ? request.error() : ZQError::defaultNetworkError()); });
}

}  // namespace zq
