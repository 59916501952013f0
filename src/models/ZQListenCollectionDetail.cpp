/*
 * Builds a collection detail from one of two sources: a server reply, or a collection the client
 * already holds together with its owner's profile. Both ways fill isV and isMember, so a reader of
 * the marks need not know the source. The reply path derives them from flag; the other takes them
 * from the owner and leaves flag at 0, so isTrueOfState answers false there.
 */
#include "models/ZQListenCollectionDetail.h"

#include <QJsonObject>

#include "models/ReplyReading.h"
#include "models/ZQUser.h"

namespace zq {

namespace {
using L = QLatin1String;

// Turns a null text into an empty one, so the name and picture fields filled through it are never
// null.
QString listenCollectionDetailTextOrEmpty(const QJsonObject& o, QLatin1String key) {
  const QString t = read::text(o, key);
  return t.isNull() ? QStringLiteral("") : t;
}
}  // namespace

ZQOptionalList<ZQListenCollectionDetail> ZQListenCollectionDetail::convertWithResponseObject(const QJsonValue& reply) {
  const auto o = read::object(reply);
  if (!o) return std::nullopt;
  const QJsonObject data = read::object(o->value(L("data"))).value_or(QJsonObject());
  auto d = std::make_shared<ZQListenCollectionDetail>();
  d->collectionName = listenCollectionDetailTextOrEmpty(data, L("name"));
  d->collectionCover = listenCollectionDetailTextOrEmpty(data, L("cover"));
  d->collectedCount = read::int64(data, L("collectCount"));
  d->itemsCount = read::int64(data, L("entityCount"));
  d->commentCount = read::int64(data, L("commentCount"));
  d->authorCover = listenCollectionDetailTextOrEmpty(data, L("headPic"));
  d->authorName = listenCollectionDetailTextOrEmpty(data, L("nickName"));
  // Floating-point division keeps the fraction: a sent 1500 becomes 1.5. The other builder copies
  // updateTime as it stands, without scaling.
  d->updateTime = read::real(data, L("updateTime")) / 1000.0;
  d->authorId = read::int64(data, L("userId"));
  d->flag = read::int64(data, L("flag"));
  // Both marks test d->flag, so it has to be read first. A flag of 0xC000 gives both marks, 0x4000
  // only the member mark.
  d->isV = d->isTrueOfState(kFlagVerified) ? 1 : 0;
  d->isMember = d->isTrueOfState(kFlagMember) ? 1 : 0;
  return ZQList<ZQListenCollectionDetail>{std::move(d)};
}

std::shared_ptr<ZQListenCollectionDetail> ZQListenCollectionDetail::constructWithListenCollection(
    const ZQListenCollection& collection, const ZQUser& owner) {
  auto d = std::make_shared<ZQListenCollectionDetail>();
  d->authorId = owner.userId;
  d->isV = owner.isV;
  d->isMember = owner.isVipMember() ? 1 : 0;
  d->authorCover = owner.cover;
  d->authorName = owner.nickname;
  d->folderId = collection.folderId;
  d->collectionName = collection.collectionName;
  d->collectionCover = collection.collectionCover;
  d->itemsCount = collection.itemsCount;
  d->collectedCount = collection.collectedCount;
  d->updateCount = collection.updateCount;
  d->updateTime = collection.updateTime;
  d->commentCount = collection.commentCount;
  d->colectionType = collection.colectionType;
  d->lc_state = collection.lc_state;
  d->backFolderType = collection.backFolderType;
  return d;
}

}  // namespace zq
