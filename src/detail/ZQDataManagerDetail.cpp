/*
 * Answers from the database when the stored detail is current, and otherwise asks the endpoint,
 * stores the reply and then reports it. The network path changes threads twice: the reply is
 * parsed in the request's callback, the writes run on a background queue, and finish is dispatched
 * to the main thread after the last of them.
 */
#include "detail/ZQDataManagerDetail.h"

#include <QVariantList>

#include "API/ZQBookDetailApi.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/Dispatch.h"

namespace zq {

namespace {

constexpr double kDetailFreshness = 86400;

// A query without a result becomes an empty list, so a stored detail is still delivered when its
// announcers cannot be read.
ZQList<ZQAnnouncer> storedAnnouncers(const QList<qint64>& ids) {
  QVariantList list;
  for (qint64 id : ids) list.append(id);
  return ZQDBManager::shareDBManager().queryAnnouncersDetailWithIds(list).value_or(ZQList<ZQAnnouncer>());
}

}  // namespace

void getBookDetailDataWithBook(const std::shared_ptr<ZQBook>& book,
                               std::function<void(std::shared_ptr<ZQBookDetail>, ZQList<ZQAnnouncer>)> finish,
                               std::function<void(ZQErrorPtr)> failure) {
  // A null book is looked up and requested as id 0.
  const qint64 bookId = book ? book->bId : 0;
  // True here means the detail must be fetched. False only allows the stored copy to be tried: if
  // no row is found, control falls through to the request.
  if (!ZQDataManager::shareDataManger().isBook(bookId, kDetailFreshness)) {
    auto stored = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(bookId);
    if (stored) {
      // Runs synchronously, so a caller must be ready for finish before this function returns.
      if (finish) finish(stored, storedAnnouncers(stored->announcerIds));
      return;
    }
  }

  auto api = ZQBookDetailApi::initWithBookId(bookId);
  api->startWithProcessedCompletionBlockWithSuccess(
      [book, finish, failure](ZQRequest& request) {
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        auto detail = ZQBookDetail::getBookDetailWithDatasource(reply, book.get());
        if (!detail) {
          // An envelope that passed but holds no readable book.
          if (failure) failure(ZQError::errorWithMessage(QStringLiteral("数据格式错误")));
          return;
        }
        // The endpoint has read "users" into announcers and their ids (set only when any).
        const auto& api = static_cast<const ZQBookDetailApi&>(request);
        const ZQList<ZQAnnouncer> announcers = api.announcers.value_or(ZQList<ZQAnnouncer>());
        // Must precede the save below, so that the ids are in the detail when it is written; the
        // cached path finds its announcers through them.
        if (api.announcerIds) detail->announcerIds = *api.announcerIds;
        // Without finish the reply ends here and none of the writes below run.
        if (!finish) return;
        dispatchBackground(QueuePriority::High, [detail, announcers, finish] {
          auto& db = ZQDBManager::shareDBManager();
          db.saveBookDetailInfoToDatabase(*detail);
          db.updateBookLastUpdateTimeByBookId(detail->bId);
          db.insertLikeOfEntityWithId(detail->bId, ZQPlayerEntityBook, detail->like);
          for (const auto& announcer : announcers) db.insertAnnouncerDetailWith(*announcer);
          // Queued after the writes, so a finish that reads the database finds the new rows.
          dispatchMain([detail, announcers, finish] { finish(detail, announcers); });
        });
      },
      [failure](ZQRequest& request) {
        // A request that failed without an error object still reports one, the default network
        // error.
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
