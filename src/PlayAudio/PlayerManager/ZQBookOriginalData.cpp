#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"

#include <algorithm>

#include "API/ZQBookAudiosApi.h"
#include "API/ZQBookDetailApi.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"

namespace zq {

namespace {


ZQErrorPtr errorOf(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::defaultNetworkError();
}

// Fresh when 0 < now − stored < lifetime; a time in the future, or never stored, is stale.
bool isYoungerThanLifetime(double storedTime) {
  const double age = Clock::current()->nowSeconds() - storedTime;
  return age > 0 && age < ZQSimpleDBCache::detailAndSectionsCacheTimeInterval();
}

// Stores a fetched detail: the book's pages go when its order or chapter count changed,
// then the detail with a new cache time, its like flag and its announcers.
void storeFetchedDetail(const ZQBookDetail& detail, const ZQList<ZQAnnouncer>& announcers) {
  auto& db = ZQDBManager::shareDBManager();
  if (auto stored = db.getOneBookInfoFromDatabaseByBookId(detail.bId)) {
    if (stored->sort != detail.sort || stored->sections != detail.sections)
      db.deleteAllBookSectionWithBookId(detail.bId);
  }
  db.saveBookDetailInfoToDatabase(detail);
  db.updateBookLastUpdateTimeByBookId(detail.bId);
  db.insertLikeOfEntityWithId(detail.bId, ZQPlayerEntityBook, detail.like);
  for (const auto& announcer : announcers) {
    if (announcer) db.insertAnnouncerDetailWith(*announcer);
  }
}

}  // namespace

void ZQBookOriginalData::requestPlayOriginalDataWithBookId(qint64 bookId, qint64 playSection,
                                                           qint64 reqeustDirection, qint64 enterListType,
                                                           DataSuccess originalData, Failure errorInfo) const {
  ZQBook book;
  book.bId = bookId;
  requestPlayOriginalDataWithBook(book, playSection, reqeustDirection, enterListType, std::move(originalData),
                                  std::move(errorInfo));
}

void ZQBookOriginalData::requestPlayOriginalDataWithBook(const ZQBook& book, qint64 playSection,
                                                         qint64 reqeustDirection, qint64 enterListType,
                                                         DataSuccess originalData, Failure errorInfo) const {
  auto& db = ZQDBManager::shareDBManager();
  const qint64 bookId = book.bId;
  std::shared_ptr<ZQBookDetail> detail = db.getOneBookInfoFromDatabaseByBookId(bookId);
  const qint64 sort = detail ? detail->sort : 0;
  const qint64 page = caculatePageNumWithBookDetail(detail.get(), playSection, reqeustDirection, sort);

  ZQList<ZQSection> list;
  if (enterListType == 1) list = requestBookSectionListFromLocalWithBId(bookId, sort);
  if (list.isEmpty()) list = db.queryBookSetionFromDatabaseWithBookId(bookId, page, sort);

  if (detail && !list.isEmpty()) {
    if (originalData) originalData(detail, list);
    return;
  }
  if (!detail && list.isEmpty()) {
    getBookDetailAndSectionListDataFromServerWithBId(bookId, playSection, reqeustDirection, enterListType,
                                                     std::move(originalData), std::move(errorInfo));
    return;
  }
  if (detail) {
    getBookSectionListDataFromServerWithBook(
        detail, playSection, reqeustDirection,
        [detail, originalData](const ZQList<ZQSection>& fetched) {
          if (originalData) originalData(detail, fetched);
        },
        std::move(errorInfo));
    return;
  }
  getBookDetailDataFromServerWithBId(
      bookId,
      [list, originalData](const std::shared_ptr<ZQBookDetail>& fetched) {
        if (originalData) originalData(fetched, list);
      },
      std::move(errorInfo));
}

void ZQBookOriginalData::requestBookDetailDataWithBId(qint64 bookId, DetailSuccess success,
                                                      Failure failure) const {
  std::shared_ptr<ZQBookDetail> cached = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(bookId);
  if (checkBookDetailCacheIsValid(cached.get())) {
    if (success) success(cached);
    return;
  }
  if (success) success(cached);
  getBookDetailDataFromServerWithBId(
      bookId,
      [success](const std::shared_ptr<ZQBookDetail>& fetched) {
        if (success) success(fetched);
      },
      [cached, success, failure](const ZQErrorPtr& error) {
        // Only the server's own refusal (status 1) gets past a stored detail.
        if (error->errorCode() != 1 && cached) {
          if (success) success(cached);
          return;
        }
        if (failure) failure(error);
      });
}

void ZQBookOriginalData::requestBookSectionListDataWithBookId(qint64 bookId, qint64 playSection,
                                                              qint64 reqeustDirection, ListSuccess originalData,
                                                              Failure errorInfo) const {
  auto& db = ZQDBManager::shareDBManager();
  std::shared_ptr<ZQBookDetail> detail = db.getOneBookInfoFromDatabaseByBookId(bookId);
  const qint64 sort = detail ? detail->sort : 0;
  const qint64 page = caculatePageNumWithBookDetail(detail.get(), playSection, reqeustDirection, sort);
  ZQList<ZQSection> cached = db.queryBookSetionFromDatabaseWithBookId(bookId, page, sort);
  if (checkBookSectionCacheIsValidWithBook(detail.get(), page)) {
    if (originalData) originalData(cached);
    return;
  }
  fetchPage(
      bookId, sort, page,
      [originalData](const ZQList<ZQSection>& fetched) {
        if (originalData) originalData(fetched);
      },
      [cached, originalData, errorInfo](const ZQErrorPtr& error) {
        if (!cached.isEmpty()) {
          if (originalData) originalData(cached);
          return;
        }
        if (errorInfo) errorInfo(error);
      });
}

ZQList<ZQSection> ZQBookOriginalData::requestBookSectionListFromLocalWithBId(qint64 bookId, qint64 sortType) const {
  ZQList<ZQSection> sections;
  for (const auto& record :
       ZQDBManager::shareDBManager().queryAllDownloadedAudioByEntityId(bookId, ZQPlayerEntityBook, sortType)) {
    if (auto section = std::dynamic_pointer_cast<ZQSection>(record)) sections.append(std::move(section));
  }
  return sections;
}

void ZQBookOriginalData::getBookDetailDataFromServerWithBId(qint64 bookId, DetailSuccess success,
                                                            Failure failure) const {
  auto api = ZQBookDetailApi::initWithBookId(bookId);
  api->startWithProcessedCompletionBlockWithSuccess(
      [bookId, success, failure](ZQRequest& request) {
        auto& reply = static_cast<ZQBookDetailApi&>(request);
        std::shared_ptr<ZQBookDetail> detail = reply.bookDetail;
        if (!detail) {
          // Nothing usable came back (not a detail object): keep what is stored.
          if (failure) failure(ZQError::defaultNetworkError());
          return;
        }
        // The reply does not repeat the id: the detail belongs to the book asked for.
        detail->bId = bookId;
        if (reply.announcerIds) detail->announcerIds = *reply.announcerIds;
        const ZQList<ZQAnnouncer> announcers = reply.announcers.value_or(ZQList<ZQAnnouncer>());
        dispatchBackground(QueuePriority::High, [detail, announcers, success] {
          storeFetchedDetail(*detail, announcers);
          dispatchMain([detail, success] {
            if (success) success(detail);
          });
        });
      },
      [failure](ZQRequest& request) {
        if (failure) failure(errorOf(request));
      });
}

void ZQBookOriginalData::getBookSectionListDataFromServerWithBook(const std::shared_ptr<ZQBookDetail>& book,
                                                                  qint64 section, qint64 direction,
                                                                  ListSuccess success, Failure failure) const {
  if (!book) {
    if (failure) failure(ZQError::defaultNetworkError());
    return;
  }
  const qint64 page = caculatePageNumWithBookDetail(book.get(), section, direction, book->sort);
  fetchPage(book->bId, book->sort, page, std::move(success), std::move(failure));
}

void ZQBookOriginalData::getBookDetailAndSectionListDataFromServerWithBId(qint64 bookId, qint64 playSection,
                                                                          qint64 reqeustDirection, qint64,
                                                                          DataSuccess dataSuccess,
                                                                          Failure errorInfo) const {
  getBookDetailDataFromServerWithBId(
      bookId,
      [bookId, playSection, reqeustDirection, dataSuccess, errorInfo](const std::shared_ptr<ZQBookDetail>& detail) {
        const qint64 page = caculatePageNumWithBookDetail(detail.get(), playSection, reqeustDirection, detail->sort);
        fetchPage(
            bookId, detail->sort, page,
            [detail, dataSuccess](const ZQList<ZQSection>& list) {
              if (dataSuccess) dataSuccess(detail, list);
            },
            errorInfo);
      },
      errorInfo);
}

void ZQBookOriginalData::fetchPage(qint64 bookId, qint64 sort, qint64 pageNum, ListSuccess success,
                                   Failure failure) {
  auto api = std::make_shared<ZQBookAudiosApi>(QVariantMap{{QStringLiteral("bookId"), bookId},
                                                           {QStringLiteral("pageNum"), pageNum},
                                                           {QStringLiteral("pageSize"), kPageSize},
                                                           {QStringLiteral("sortType"), sort}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [bookId, sort, pageNum, success](ZQRequest& request) {
        auto& reply = static_cast<ZQBookAudiosApi&>(request);
        auto& db = ZQDBManager::shareDBManager();
        if (reply.audioList && !reply.audioList->isEmpty()) {
          db.deleteBookSectionWithBookId(bookId, pageNum);
          db.savebookSectionToDatabase(*reply.audioList, bookId, pageNum);
        }
        // Read back: the stored chapters carry their download state.
        const ZQList<ZQSection> list = db.queryBookSetionFromDatabaseWithBookId(bookId, pageNum, sort);
        if (success) success(list);
      },
      [failure](ZQRequest& request) {
        if (failure) failure(errorOf(request));
      });
}

bool ZQBookOriginalData::checkBookDetailCacheIsValid(const ZQBookDetail* detail) const {
  if (!checkIsRequestBookDetailFromServer(detail)) return false;
  return isYoungerThanLifetime(ZQDBManager::shareDBManager().queryBookLastUpdateTimeByBookId(detail->bId));
}

bool ZQBookOriginalData::checkIsRequestBookDetailFromServer(const ZQBookDetail* detail) {
  return detail && !detail->commentMean.isEmpty();
}

bool ZQBookOriginalData::checkBookSectionCacheIsValidWithBook(const ZQBookDetail* book, qint64 pageNum) const {
  if (!book) return false;
  return isYoungerThanLifetime(ZQDBManager::shareDBManager().queryBookSectionLastUpdateTimeWithBookId(book->bId, pageNum));
}

qint64 ZQBookOriginalData::caculatePageNumWithBookDetail(const ZQBookDetail* detail, qint64 section,
                                                         qint64 direction, qint64 sectionSortType) {
  const qint64 count = detail ? detail->sections : 0;
  qint64 page = sectionSortType == 0 ? pagesFor(section, kPageSize) : saturatedSub(count, section) / kPageSize + 1;
  switch (direction) {
    case PreviousPage:
      page = std::max<qint64>(page - 1, 0);
      break;
    case NextPage:
      page = saturatedAdd(page, 1);
      break;
    default:
      break;
  }
  return page;
}

}  // namespace zq
