#include "models/ZQCollection.h"

#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

QString ZQCollection::unionTitleWithEntityTitle(const QString& title, const QString& desc) {
  return QString::fromLatin1(title.toUtf8().toBase64()) + u'#' +
         QString::fromLatin1(desc.toUtf8().toBase64());
}

namespace {
QString unionPart(const QString& unionTitle, int index) {
  const QStringList parts = unionTitle.split(u'#');
  if (index >= parts.size()) return QString("");
  return QString::fromUtf8(QByteArray::fromBase64(parts.at(index).toLatin1()));
}
}  // namespace

QString ZQCollection::getEntityTitleWithUnionTitle(const QString& unionTitle) { return unionPart(unionTitle, 0); }

QString ZQCollection::getEntityDesWithUnionTittle(const QString& unionTitle) { return unionPart(unionTitle, 1); }

ZQOptionalList<ZQCollection> ZQCollection::getCollectionListWithData(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQCollection>(reply, [](ZQCollection& c, const QJsonObject& o) {
    c.collectId = read::int64(o, L("collectionId"));
    c.entityId = read::int64(o, L("id"));
    const qint64 type = read::int64(o, L("entityType"));
    c.entityType = type == 3 ? 4 : type;  // the service's book type 3 is the player's 4
    c.entityTitle = read::text(o, L("name"));
    c.entityDesc = read::text(o, L("desc"));
    c.setTitle(unionTitleWithEntityTitle(c.entityTitle, c.entityDesc));
    c.setCover(read::text(o, L("cover")));
    c.setAnnouncer(read::text(o, L("announcer")));
    c.setAuthor(read::text(o, L("userNick")));
    c.commentCount = read::int64(o, L("commentCount"));
    c.audioCount = read::int64(o, L("sections"));
    c.hot = read::int64(o, L("hot"));
    c.entityState = read::int64(o, L("state"));
    c.updateState = read::int64(o, L("updateState"));
    c.source = read::int64(o, L("source"));
    c.c_version = read::textOrNumber(o, L("version"));
    c.belongListenCollectionId = read::int64(o, L("folderId"));
    c.updateTime = read::real(o, L("collectTime")) / 1000.0;
  });
}

}  // namespace zq
