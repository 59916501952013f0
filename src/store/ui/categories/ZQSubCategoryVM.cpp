/*
 * Builds the child pages of a category's segment screen and keeps them in step with the loaded
 * category. The constructor makes pages from the category it was given; a cached or fresh reply
 * then goes through setupDataFromApi, which replaces m_category and picks the tab, and
 * createSubViewModel, which rebuilds the pages. m_originCategory stays the opening category
 * throughout, so the cache key and the tab lookup don't shift when m_category is replaced by a
 * parent.
 */
#include "store/ui/categories/ZQSubCategoryVM.h"

#include "API/ZQError.h"
#include "API/ZQListenBarCategoryApi.h"
#include "models/ZQCategory.h"
#include "store/ui/categories/ZQSubCategoryChildVM.h"
#include "store/ui/categories/ZQSubCategoryRecommendVM.h"

#include <QPointer>

namespace zq {

namespace {
const QString kChildReuseId = QStringLiteral("SubCategoryChildVC");
const QString kRecommendReuseId = QStringLiteral("SubCategoryRecommendVC");
constexpr qint64 kOpen = 2;

bool hasSubCategories(const ZQBaseCategory& category) {
  return category.subCategory && !category.subCategory->isEmpty();
}
}  // namespace

// The first member takes a copy and the second moves the parameter. This relies on m_category
// being declared before m_originCategory in the class; with the declarations swapped, m_category
// would be copied from an emptied pointer.
ZQSubCategoryVM::ZQSubCategoryVM(std::shared_ptr<ZQCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(category), m_originCategory(std::move(category)) {
  setSpecialItemCount(0);
  setSelectIndex(getTabIndexWithCategoryId(m_category ? m_category->cId : 0));
  createSubViewModel();
}

QString ZQSubCategoryVM::titleName() const {
  if (!m_category || m_category->level != 0) return QString();
  return m_category->cName;
}

QString ZQSubCategoryVM::reuseIdForIndex(qint64 index) const {
  return index == 0 && m_category && hasSubCategories(*m_category) ? kRecommendReuseId : kChildReuseId;
}

QStringList ZQSubCategoryVM::allReuseId() const { return {kChildReuseId, kRecommendReuseId}; }

// Tab 0 is the recommend page, so sub-categories count from 1. With sub-category ids 5, 9 and 12,
// id 9 gives 2; the category's own id or an unknown one gives 0.
qint64 ZQSubCategoryVM::getTabIndexWithCategoryId(qint64 categoryId) const {
  if (!m_category || !m_category->subCategory) return 0;
  const auto& subs = *m_category->subCategory;
  for (int i = 0; i < subs.size(); ++i)
    if (subs.at(i) && subs.at(i)->cId == categoryId) return i + 1;
  return 0;
}

QString ZQSubCategoryVM::cacheKey() const {
  return QStringLiteral("%1_category%2").arg(QStringLiteral("ZQSubCategoryVM")).arg(m_originCategory ? m_originCategory->cId : 0);
}

// A level 0 category with sub-categories gets the recommend page plus one list for each; without
// them it gets a single list if its cType is 1. In the remaining cases the page list is empty.
void ZQSubCategoryVM::createSubViewModel() {
  QList<ZQSegBarBaseChildVM*> pages;
  if (m_category && m_category->level == 0) {
    if (hasSubCategories(*m_category)) {
      pages.append(new ZQSubCategoryRecommendVM(m_category, this));
      for (const auto& sub : *m_category->subCategory)
        if (sub) pages.append(new ZQSubCategoryChildVM(sub, ZQSubCategoryChildVM::kTypeCategory, this));
    } else if (m_category->cType == 1) {
      pages.append(new ZQSubCategoryChildVM(m_category, ZQSubCategoryChildVM::kTypeCategory, this));
    }
  }
  // The old pages are released with deleteLater, so they still exist while setViewModels swaps the
  // lists and are destroyed once control is back in the event loop.
  for (ZQSegBarBaseChildVM* old : viewModels())
    if (old) old->deleteLater();
  setViewModels(pages);
}

void ZQSubCategoryVM::setupDataFromApi(const ZQListenBarCategoryApi& api) {
  if (!api.categories || api.categories->isEmpty()) return;
  const auto first = api.categories->first();
  if (m_category && m_category->level == 0 && m_category->cType == 0) {
    setSelectIndex(0);
    m_category = first;
    return;
  }
  // The tab lookup searches m_category, so the new category must be assigned first. If the screen
  // was opened with sub-category 9 and the reply is its parent with sub-categories 5 and 9, tab 2
  // is selected.
  const qint64 opened = m_originCategory ? m_originCategory->cId : 0;
  m_category = first;
  setSelectIndex(getTabIndexWithCategoryId(opened));
}

std::optional<QJsonValue> ZQSubCategoryVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  if (!stored) return std::nullopt;
  auto api = ZQListenBarCategoryApi::initWithFid(m_category ? m_category->cId : 0, kOpen);
  api->parseResponseWithJSONObject(*stored);
  // A stored reply that yields no usable category counts as a miss, and the current category and
  // pages stay as they are.
  if (!api->categories || api->categories->isEmpty() || !api->categories->first()) return std::nullopt;
  setupDataFromApi(*api);
  createSubViewModel();
  return stored;
}

void ZQSubCategoryVM::loadDataWithSuccessBlock(Success success, Failure failure) {
  CachedLoad load = cachedLoadPassingCopyOf(this);
  load.answerStaleCopy = false;
  loadWithCache(load, std::move(success), std::move(failure));
}

void ZQSubCategoryVM::requestDataWithSuccessBlock(Success success, Failure failure, std::optional<QJsonValue> cacheData) {
  const qint64 id = m_category ? m_category->cId : 0;
  auto api = m_category && m_category->level != 0 ? ZQListenBarCategoryApi::initWithSid(id, kOpen)
                                                  : ZQListenBarCategoryApi::initWithFid(id, kOpen);
  const QPointer<ZQSubCategoryVM> self(this);
  const Failure failed =
      fallingBackToCache([fallback = cacheData.has_value()] { return fallback; }, success, failure);
  // The block holds api, so the parsed categories are still there when it runs, but it holds the
  // view model weakly. A successful reply that arrives after the view model is gone calls neither
  // success nor failure.
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, failure, api](ZQRequest& request) {
        if (!self) return;
        // Exactly one category: the category itself (or the parent of the opened one).
        if (!api->categories || api->categories->size() != 1 || !api->categories->first()) {
          if (failure) failure(ZQError::defaultNetworkError());
          return;
        }
        // The reply is stored after the check above, so one without exactly one category never
        // gets into the cache from here.
        if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply, self->cacheKey());
        self->setupDataFromApi(*api);
        self->createSubViewModel();
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [failed](ZQRequest& request) { failed(request.error() ? request.error() : ZQError::defaultNetworkError()); });
}

}  // namespace zq
