#pragma once
// The data facade's download queries: the finished downloads per book or programme, the
// unfinished download records, and the preparation of a chapter range for a batch
// download (every 50-chapter page covering it stored and fresh).
#include "models/ZQBaseModel.h"

#include <functional>
#include <memory>

namespace zq {

class ZQBook;
class ZQDownloadItem;
class ZQError;
class ZQSection;

class ZQDataManager {
 public:
  static constexpr qint64 kSectionPageSize = 50;

  using Failure = std::function<void(const std::shared_ptr<const ZQError>& error)>;
  // One page of a book's chapters from the server ("bookId", "pageNum", "pageSize" 50,
  // "sortType"): `success` with the reply's chapter list (none when it held no list), or
  // `failure` with the request's error. The server-access layer registers it at start-up.
  using SectionPageFetcher = std::function<void(qint64 bookId, qint64 pageNum, qint64 sort,
                                                std::function<void(const ZQOptionalList<ZQSection>&)> success,
                                                Failure failure)>;
  static void setSectionPageFetcher(SectionPageFetcher fetcher);

  static ZQDataManager& shareDataManager();

  // One record per book or programme with finished downloads; `finish` runs before the
  // call returns. The failure block is never called.
  void getAllDownloadEntityInfoWithFinish(const std::function<void(const ZQList<ZQDownloadItem>&)>& finish,
                                          const Failure& failure);
  // The unfinished download records, oldest update first; `finish` runs before returning.
  void getAllDownloadTaskInfoWithFinishBlock(const std::function<void(const ZQList<ZQDownloadItem>&)>& finish,
                                             const Failure& failure);
  // Makes sure every page holding chapters `startIndex`..`endIndex` (1-based) is stored
  // and was stored today, fetching the others. `finish` runs once all are stored: at once
  // (on this thread) when nothing needed fetching, else on a background queue. A page that
  // fails calls `failure` with its error, and `finish` is then never called. An invalid
  // range calls neither.
  void getAllSectionsReadyToDownloadWith(const std::shared_ptr<ZQBook>& book, qint64 startIndex, qint64 endIndex,
                                         const std::function<void()>& finish, const Failure& failure);

  // Whether the page is missing or was stored on another calendar day than today.
  static bool isBookSectionOutOfDate(qint64 bookId, qint64 pageNum);

 private:
  ZQDataManager() = default;
};

}  // namespace zq
