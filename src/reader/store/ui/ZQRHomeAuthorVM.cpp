/*
 * Loads the category tree and turns the children of its first category into the pages of the
 * author column. The cached tree and a network reply both pass through takeTree, which replaces
 * the categories and rebuilds the pages together, so the two stay in step. A load looks at the
 * cache first and requests the tree when that does not settle it; a failed request tries the cache
 * again before it reports the error.
 */
#include "reader/store/ui/ZQRHomeAuthorVM.h"

#include <QPointer>

#include "API/ZQError.h"
#include "API/ZQGetCategoryApi.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCategory.h"
#include "reader/store/ui/ZQSubAuthorChildVM.h"

namespace zq {

ZQRHomeAuthorVM::ZQRHomeAuthorVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(std::move(category)) {
  setTitleName(titleName());
  setForceShowSegment(true);
  // No categories are known yet, so this sets an empty page list.
  createSubViewModel();
}

std::shared_ptr<ZQRHomeAuthorVM> ZQRHomeAuthorVM::initWithCategory(std::shared_ptr<ZQBaseCategory> category) {
  return std::make_shared<ZQRHomeAuthorVM>(std::move(category));
}

QString ZQRHomeAuthorVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QString::fromLatin1(kCacheSeed));
}

QString ZQRHomeAuthorVM::reuseIdForIndex(qint64) const { return QString::fromLatin1(kChildReuseId); }

QStringList ZQRHomeAuthorVM::allReuseId() const { return {QString::fromLatin1(kChildReuseId)}; }

void ZQRHomeAuthorVM::createSubViewModel() {
  QList<ZQSegBarBaseChildVM*> pages;
  for (const auto& category : m_categories)
    if (category) pages.append(new ZQSubAuthorChildVM(category, this));
  // deleteLater keeps the old pages alive until control returns to the event loop, so they are
  // still valid while setViewModels swaps the list.
  for (ZQSegBarBaseChildVM* old : viewModels())
    if (old) old->deleteLater();
  setViewModels(pages);
}

bool ZQRHomeAuthorVM::takeTree(const QJsonValue& reply) {
  const auto api = ZQGetCategoryApi::initWithPublishType(kPublishType, kOpen);
  api->parseResponseWithJSONObject(reply);
  // These checks come before m_categories is touched, so a tree that is refused leaves the present
  // pages alone.
  if (!api->categories || api->categories->isEmpty() || !api->categories->first()) return false;
  const auto first = api->categories->first();
  m_categories.clear();
  // Further top-level categories are ignored: a tree of A with children a1 and a2, then B with b1,
  // gives the pages a1 and a2. A first category without children is still accepted and gives no
  // pages.
  if (first->subCategory)
    for (const auto& child : *first->subCategory)
      if (child) m_categories.append(child);
  createSubViewModel();
  return true;
}

std::optional<QJsonValue> ZQRHomeAuthorVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  // Reading the cache also builds the pages; a stored tree that takeTree refuses counts as no
  // cache.
  if (!stored || !takeTree(*stored)) return std::nullopt;
  return stored;
}

void ZQRHomeAuthorVM::loadDataWithSuccessBlock(Success success, Failure failure) {
  CachedLoad load = cachedLoadOf(this);
  // A stale copy must not end the load: its pages show, but success waits for the request.
  load.answerStaleCopy = false;
  loadWithCache(load, std::move(success), std::move(failure));
}

void ZQRHomeAuthorVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  auto api = ZQGetCategoryApi::initWithPublishType(kPublishType, kOpen);
  const QPointer<ZQRHomeAuthorVM> self(this);
  const Failure failed = fallingBackToCache([this] { return bool(getObjectFromCache()); }, success, std::move(failure));
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        const std::optional<QJsonValue> reply = request.responseJSONObject();
        // A reply without a usable category clears the pages and still ends in success, as an
        // empty column.
        if (!reply || !self->takeTree(*reply)) {
          self->m_categories.clear();
          self->createSubViewModel();
        }
        if (reply) self->cacheDataWithJsonObject(*reply);
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [failed](ZQRequest& request) { failed(request.error() ? request.error() : ZQError::defaultNetworkError()); });
}

}  // namespace zq
