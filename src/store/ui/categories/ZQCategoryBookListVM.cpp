/*
 * Loads a book list page by page for the chosen sort order and keeps the recommended books beside
 * it. loadDataWithSuccessBlock is the way in: a first page comes from the stored reply, the
 * in-memory copy of the newest books or a request, and later pages use up the known ids before a
 * new page is asked for. m_curIndex counts the books loaded and is also the position in m_ids
 * where the next window starts. One load runs at a time, and each path has to finish with endLoad
 * or later loads are dropped.
 */
#include "store/ui/categories/ZQCategoryBookListVM.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQError.h"
#include "API/ZQReplyValues.h"
#include "models/ZQBookDetail.h"

#include <QPointer>
#include <QSet>

namespace zq {

// Recommendations take three rows however many there are. The book section has one row more than
// its books, so 20 books give 21 rows; an empty list gives none.
qint64 ZQCategoryBookListVM::numberOfRowInSection(qint64 section) const {
  if (section == 0) return m_recommendList.isEmpty() ? 0 : 3;
  if (section == 1) return m_bookList.isEmpty() ? 0 : m_bookList.size() + 1;
  return 0;
}

// Each sort order has its own entry: class X, list 5 and sort 1 give "X_id5_sort1".
QString ZQCategoryBookListVM::cacheKey() const {
  return QStringLiteral("%1_id%2_sort%3").arg(className(), listId()).arg(m_sortType);
}

// An inactive model stays silent, yet callers still end the load. The receiver must read the
// variant as a QObject pointer, the type it is stored under.
void ZQCategoryBookListVM::deliverSuccess(const Success& success) {
  if (isActive() && success) success(QVariant::fromValue(static_cast<QObject*>(this)));
}

void ZQCategoryBookListVM::deliverFailure(const Failure& failure, std::shared_ptr<const ZQError> error) {
  if (isActive() && failure) failure(error ? error : ZQError::defaultNetworkError());
}

// Recommended books come first, then the others whose id is not among them: 3, 7 and 7, 9 give 3,
// 7, 9. Null entries are skipped; repeats within one list remain.
ZQList<ZQBookDetail> ZQCategoryBookListVM::mergedRecommendAndBooks() const {
  ZQList<ZQBookDetail> merged;
  QSet<qint64> recommended;
  for (const auto& book : m_recommendList) {
    if (!book) continue;
    merged.append(book);
    recommended.insert(book->bId);
  }
  for (const auto& book : m_bookList)
    if (book && !recommended.contains(book->bId)) merged.append(book);
  return merged;
}

// Returns at most kPageSize ids from m_curIndex on. With a page size of 20, 50 ids and index 40,
// these are the last ten. No value means the ids are used up and a new page is due.
std::optional<QJsonArray> ZQCategoryBookListVM::getCurIds() const {
  if (m_curIndex >= m_ids.size()) return std::nullopt;
  QJsonArray window;
  for (qint64 i = m_curIndex; i < m_ids.size() && window.size() < kPageSize; ++i) window.append(m_ids.at(int(i)));
  return window;
}

std::optional<QJsonValue> ZQCategoryBookListVM::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  if (!stored) return std::nullopt;
  const auto apis = rebuildApiArray();
  // The stored reply runs through the same parser as a live one, so the requests must be rebuilt
  // first and their page data read only afterwards.
  ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apis)->parseResponseWithJSONObject(*stored);
  const PageData books = pageDataOf(bookListApi());
  m_bookList = books.books;
  m_ids = books.ids;
  m_totalBooksCount = books.count;
  m_recommendList = recommendListApi() ? pageDataOf(recommendListApi()).books : ZQList<ZQBookDetail>();
  m_curIndex = m_bookList.size();
  handleRecommendData();
  return stored;
}

void ZQCategoryBookListVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  // A load asked for during another is dropped, and neither of its callbacks is called.
  if (m_isDoingRequest) return;
  m_isDoingRequest = true;
  m_hasMoreData = true;
  if (!m_isFirstPage) {
    requestMoreBookListWithSuccessBlock(std::move(success), std::move(failure));
    return;
  }
  m_curPage = 1;
  m_curIndex = 0;
  // Newest-first skips the stored reply unless the caller ignores the cache; that case also takes
  // the batch route.
  if (ignoreCache || m_sortType != kSortNewest) {
    CachedLoad load = cachedLoadOf(this);
    load.answersNow = [this] { return isActive(); };
    // A stale entry is refreshed; the load lasts until that batch ends, so a pull-up in
    // between is dropped instead of appending rows the batch would then replace.
    if (loadWithCache(load, std::move(success), std::move(failure), ignoreCache) == CachedAnswer::Fresh) endLoad();
    return;
  }
  // Both halves of the copy are needed: books without their ids would leave later pages no
  // position to continue from.
  if (!m_newestBookListCache.isEmpty() && !m_newestBookIdsCache.isEmpty()) {
    m_bookList = m_newestBookListCache;
    m_ids = m_newestBookIdsCache;
    m_curPage = 1;
    m_curIndex = m_bookList.size();
    deliverSuccess(success);
    // Ending the load comes after the callback, so a load started from inside the callback is
    // still dropped.
    endLoad();
    return;
  }
  requestBookListWithNewPageSuccessBlock(std::move(success), std::move(failure));
}

void ZQCategoryBookListVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  const auto apis = rebuildApiArray();
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apis);
  // The reply can arrive after the model is gone; the guarded pointer then turns null and the
  // callback leaves.
  const QPointer<ZQCategoryBookListVM> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        const std::optional<QJsonValue> reply = request.responseJSONObject();
        // A reply that is not a JSON object counts as a failure and leaves the lists and the cache
        // untouched.
        if (!reply || !reply->isObject()) {
          self->deliverFailure(failure, ZQError::defaultNetworkError());
          self->endLoad();
          return;
        }
        const PageData books = self->pageDataOf(self->bookListApi());
        self->m_ids = books.ids;
        self->m_bookList = books.books;
        // Other sort orders keep the recommendations already held.
        if (self->m_sortType == kSortHot)
          self->m_recommendList =
              self->recommendListApi() ? self->pageDataOf(self->recommendListApi()).books : ZQList<ZQBookDetail>();
        if (self->m_sortType == kSortNewest && self->m_curPage == 1) {
          self->m_newestBookIdsCache = books.ids;
          self->m_newestBookListCache = books.books;
        }
        self->cacheDataWithJsonObject(*reply, self->cacheKey());
        self->m_curIndex = self->m_bookList.size();
        // A short first page ends the list: with a page size of 20, 19 books mean there is no
        // more.
        self->m_hasMoreData = self->m_bookList.size() >= kPageSize;
        self->m_totalBooksCount = books.count;
        if (self->m_sortType == kSortHot && (!self->m_bookList.isEmpty() || !self->m_recommendList.isEmpty()))
          self->handleRecommendData();
        self->deliverSuccess(success);
        self->endLoad();
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        self->deliverFailure(failure, request.error());
        self->endLoad();
      });
}

void ZQCategoryBookListVM::requestMoreBookListWithSuccessBlock(Success success, Failure failure) {
  if (const auto ids = getCurIds()) {
    requestBookListWithIds(*ids, std::move(success), std::move(failure));
    return;
  }
  // The page number moves before the request reads it; a failed request moves it back.
  ++m_curPage;
  requestBookListWithNewPageSuccessBlock(std::move(success), std::move(failure));
}

void ZQCategoryBookListVM::requestBookListWithNewPageSuccessBlock(Success success, Failure failure) {
  auto api = newestBookListApi();
  const QPointer<ZQCategoryBookListVM> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, api](ZQRequest&) {
        if (!self) return;
        const PageData page = self->pageDataOf(api);
        if (self->m_sortType == kSortNewest && self->m_curPage == 1) {
          self->m_newestBookIdsCache = page.ids;
          self->m_newestBookListCache = page.books;
        }
        // Zero means nothing is loaded yet, so the page replaces the lists; otherwise it extends
        // them.
        if (self->m_curIndex != 0) {
          for (const QJsonValue& id : page.ids) self->m_ids.append(id);
          self->m_bookList.append(page.books);
        } else {
          self->m_ids = page.ids;
          self->m_bookList = page.books;
        }
        // The index advances by books, not ids. A page with 60 ids and 20 books leaves 40 ids for
        // the following loads.
        self->m_curIndex += page.books.size();
        self->m_hasMoreData = !page.ids.isEmpty();
        self->deliverSuccess(success);
        self->endLoad();
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        // The page was not read: the next pull-up asks for it again.
        if (self->m_curPage > 1) --self->m_curPage;
        self->deliverFailure(failure, request.error());
        self->endLoad();
      });
}

void ZQCategoryBookListVM::requestBookListWithIds(const QJsonArray& ids, Success success, Failure failure) {
  // Ids that can't be read as integers are left out of the request.
  QList<qint64> numbers;
  for (const QJsonValue& id : ids)
    if (const auto number = replyInteger(id)) numbers.append(*number);
  auto api = idsRequest(numbers);
  const QPointer<ZQCategoryBookListVM> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, api](ZQRequest&) {
        if (!self) return;
        const PageData page = self->pageDataOf(api);
        // The ids are already in m_ids, so only the books grow. m_hasMoreData stays true, and a
        // new page is tried once the ids run out.
        self->m_bookList.append(page.books);
        self->m_curIndex += page.books.size();
        self->deliverSuccess(success);
        self->endLoad();
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        // The index has not moved, so the next load asks for the same window again.
        self->deliverFailure(failure, request.error());
        self->endLoad();
      });
}

}  // namespace zq
