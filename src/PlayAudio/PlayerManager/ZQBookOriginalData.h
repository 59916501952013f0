#pragma once
// Loads a book's detail and pages of at most 50 of its chapters, cache first. The play
// list takes whatever is stored however old and fetches only what is missing; the book
// screens' detail and page requests also refetch what is out of date (strictly younger
// than the lifetime of cached details). What is fetched is stored before it is handed on.
//
// A loader keeps no state: requests in flight carry what they need to finish, so the
// object may go away before its callbacks run. Callbacks are optional and run on the
// main thread.
#include <functional>
#include <memory>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQBook;
class ZQBookDetail;
class ZQSection;

class ZQBookOriginalData {
 public:
  // The loader's request directions.
  enum RequestDirection : qint64 { PreviousPage = 0, CurrentPage = 1, NextPage = 2 };
  static constexpr qint64 kPageSize = 50;

  using DataSuccess =
      std::function<void(const std::shared_ptr<ZQBookDetail>& detail, const ZQList<ZQSection>& list)>;
  using DetailSuccess = std::function<void(const std::shared_ptr<ZQBookDetail>& detail)>;
  using ListSuccess = std::function<void(const ZQList<ZQSection>& list)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  // The play-list path: the stored detail and page (or downloaded chapters, list type 1)
  // as they are; only a missing part is fetched.
  void requestPlayOriginalDataWithBookId(qint64 bookId, qint64 playSection, qint64 reqeustDirection,
                                         qint64 enterListType, DataSuccess originalData, Failure errorInfo) const;
  void requestPlayOriginalDataWithBook(const ZQBook& book, qint64 playSection, qint64 reqeustDirection,
                                       qint64 enterListType, DataSuccess originalData, Failure errorInfo) const;
  // The detail for the book screens: a fresh stored detail alone; otherwise the stored one
  // (or nothing) at once, then the fetched one — success may run twice.
  void requestBookDetailDataWithBId(qint64 bookId, DetailSuccess success, Failure failure) const;
  // The page around a chapter for the chapter list: a fresh stored page, else a fetch; a
  // failed fetch falls back to a stored page that is not empty.
  void requestBookSectionListDataWithBookId(qint64 bookId, qint64 playSection, qint64 reqeustDirection,
                                            ListSuccess originalData, Failure errorInfo) const;
  // The book's finished downloads in the book's order.
  ZQList<ZQSection> requestBookSectionListFromLocalWithBId(qint64 bookId, qint64 sortType) const;

  void getBookDetailDataFromServerWithBId(qint64 bookId, DetailSuccess success, Failure failure) const;
  // The detail gives the book, its order and its chapter count; without one the request
  // fails at once.
  void getBookSectionListDataFromServerWithBook(const std::shared_ptr<ZQBookDetail>& book, qint64 section,
                                                qint64 direction, ListSuccess success, Failure failure) const;
  void getBookDetailAndSectionListDataFromServerWithBId(qint64 bookId, qint64 playSection,
                                                        qint64 reqeustDirection, qint64 enterListType,
                                                        DataSuccess dataSuccess, Failure errorInfo) const;

  bool checkBookDetailCacheIsValid(const ZQBookDetail* detail) const;
  // A detail that came from the detail request (it carries the rating text).
  static bool checkIsRequestBookDetailFromServer(const ZQBookDetail* detail);
  bool checkBookSectionCacheIsValidWithBook(const ZQBookDetail* book, qint64 pageNum) const;
  // The page (from 1) holding chapter `section` in the detail's order, moved by the
  // direction; a previous page never goes below 0.
  static qint64 caculatePageNumWithBookDetail(const ZQBookDetail* detail, qint64 section, qint64 direction,
                                              qint64 sectionSortType);

 private:
  // Sends the page request, stores a non-empty reply as the page and answers with the page
  // as stored afterwards.
  static void fetchPage(qint64 bookId, qint64 sort, qint64 pageNum, ListSuccess success, Failure failure);
};

}  // namespace zq
