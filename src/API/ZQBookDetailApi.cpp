/*
 * Asks for one book by id and reads the reply into its detail and its announcers; a refused reply
 * leaves earlier results as they were.
 */
#include "API/ZQBookDetailApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"

namespace zq {

std::shared_ptr<ZQBookDetailApi> ZQBookDetailApi::initWithBookId(qint64 bookId) {
  return std::make_shared<ZQBookDetailApi>(QVariantMap{{QStringLiteral("id"), bookId}});
}

bool ZQBookDetailApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  if (read::int64(reply, QLatin1String("status")) != 0) return false;
  const ZQBook book;
  bookDetail = ZQBookDetail::getBookDetailWithDatasource(json, &book);
  ZQList<ZQAnnouncer> list;
  QList<qint64> ids;
  for (const QJsonValue& user : reply.value(QLatin1String("users")).toArray()) {
    auto announcer = ZQAnnouncer::getAnnouncerWithDataSource(user);
    // A user that yields no announcer is left out of both lists, so ids and announcers match by
    // position.
    if (!announcer) continue;
    // The id has to be read before the move below empties the pointer.
    ids.append(announcer->aId);
    list.append(std::move(announcer));
  }
  // With no usable user, both members keep their previous values.
  if (!ids.isEmpty()) {
    announcerIds = ids;
    announcers = list;
  }
  return true;
}

}  // namespace zq
