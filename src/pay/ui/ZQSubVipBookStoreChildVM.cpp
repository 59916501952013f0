/*
 * Loads one category's VIP books page by page and keeps them in a paged list. A load goes either
 * to the next page or through the cache to the first page, depending on the first-page flag, which
 * the caller sets beforehand. A busy flag spans each load and is cleared by the request's report,
 * or at once when the cache has answered.
 */
#include "pay/ui/ZQSubVipBookStoreChildVM.h"

#include "models/ZQCategory.h"
#include "pay/ui/ZQSubVipBookStoreChildVC.h"

#include <QPointer>

namespace zq {

namespace {
constexpr qint64 kStoreListType = 1;
constexpr qint64 kPageSize = 20;
}  // namespace

// The list's request factory copies m_subCatoryID, so that member must stay declared before
// m_list. A null category gives id 0.
ZQSubVipBookStoreChildVM::ZQSubVipBookStoreChildVM(std::shared_ptr<ZQCategory> category, QObject* parent)
    : ZQSegBarBaseChildVM(parent),
      m_category(std::move(category)),
      m_subCatoryID(m_category ? m_category->cId : 0),
      m_list([id = m_subCatoryID] { return ZQVIPRecommandBookApi::initWithType(kStoreListType, id, 1, 1, kPageSize); },
             [](const ZQVIPRecommandBookApi& api) { return api.recommandVipBooks; }) {}

QString ZQSubVipBookStoreChildVM::segmentName() const { return m_category ? m_category->cName : QString(); }

ZQSegBarPageScreenClass ZQSubVipBookStoreChildVM::viewControllerClass() const {
  return {QStringLiteral("ZQSubVipBookStoreChildVC"), [] { return new ZQSubVipBookStoreChildVC; }};
}

QString ZQSubVipBookStoreChildVM::cacheKey() const {
  return QStringLiteral("ZQSubVipBookStoreChildVM_id%1").arg(m_subCatoryID);
}

std::optional<QJsonValue> ZQSubVipBookStoreChildVM::getObjectFromCache() { return m_list.readCache(*this, cacheKey()); }

void ZQSubVipBookStoreChildVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  // A call made while a load is running is dropped, and neither of its callbacks is called.
  if (m_isDoingRequest) return;
  m_isDoingRequest = true;
  m_list.hasMoreData = true;
  // Later pages skip the cache, so ignoreCache has no effect on them.
  if (!m_list.isFirstPage) {
    requestMoreBookListWithSuccessBlock(std::move(success), std::move(failure));
    return;
  }
  CachedLoad load = cachedLoadOf(this);
  load.answersNow = [this] { return isActive(); };
  // The refresh of a stale cache does not hold back another load.
  if (loadWithCache(load, std::move(success), std::move(failure), ignoreCache) != CachedAnswer::None)
    m_isDoingRequest = false;
}

void ZQSubVipBookStoreChildVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  const QPointer<ZQSubVipBookStoreChildVM> self(this);
  m_list.requestFirstPage(*this, cacheKey(), vipListReport(this, std::move(success), std::move(failure), [self] {
                            self->m_isDoingRequest = false;
                          }));
}

void ZQSubVipBookStoreChildVM::requestMoreBookListWithSuccessBlock(Success success, Failure failure) {
  const QPointer<ZQSubVipBookStoreChildVM> self(this);
  m_list.requestNextPage(vipListReport(this, std::move(success), std::move(failure), [self] {
    self->m_isDoingRequest = false;
  }));
}

}  // namespace zq
