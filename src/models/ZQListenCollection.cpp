/*
 * Builds collection records from replies that name the same facts with different keys.
 * converFolderListFromServerData only unwraps the list and leaves the reading to
 * converFolderListFromDicts; the other two readers walk the list with their own keys. The record
 * has one shape for all of them, so fields a reader does not fill keep their defaults. Only the
 * reader that takes a viewer decides whether a collection is an own or a collected one.
 */
#include "models/ZQListenCollection.h"

#include <QJsonObject>

#include "models/ReplyList.h"
#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;

// `key`, or `fallback` when `key` is missing or null.
QLatin1String either(const QJsonObject& o, QLatin1String key, QLatin1String fallback) {
  // Returns the key to read, not its value, so one helper serves numbers and texts. Presence
  // decides, not content: a collectCount of 0 wins over a collectionCount of 5, while a null
  // collectCount gives way to it.
  const QJsonValue v = o.value(key);
  return (v.isUndefined() || v.isNull()) ? fallback : key;
}

QString listenCollectionTextOrEmpty(const QJsonObject& o, QLatin1String key) {
  const QString t = read::text(o, key);
  // Turns a null QString into an empty one, so users of these records need not tell the two apart.
  return t.isNull() ? QStringLiteral("") : t;
}

// Takes a time sent in milliseconds and returns seconds with the fraction kept: 1500 gives 1.5.
double milliseconds(const QJsonObject& o, QLatin1String key) { return read::real(o, key) / 1000.0; }
}  // namespace

ZQList<ZQListenCollection> ZQListenCollection::converFolderListFromDicts(const QJsonArray& dicts) {
  ZQList<ZQListenCollection> out;
  out.reserve(dicts.size());
  for (const QJsonValue& element : dicts) {
    if (!element.isObject()) continue;
    const QJsonObject o = element.toObject();
    auto c = std::make_shared<ZQListenCollection>();
    c->collectionName = listenCollectionTextOrEmpty(o, L("name"));
    c->nickName = listenCollectionTextOrEmpty(o, L("nickName"));
    c->authorId = read::int64(o, L("userId"));
    c->collectedCount = read::int64(o, either(o, L("collectCount"), L("collectionCount")));
    c->itemsCount = read::int64(o, L("entityCount"));
    // The folder's id may come under either name; "id" is preferred when both are present.
    c->folderId = read::int64(o, either(o, L("id"), L("folderId")));
    c->referId = read::int64(o, L("referId"));
    c->collectionCover = listenCollectionTextOrEmpty(o, either(o, L("cover"), L("headPic")));
    c->updateTime = milliseconds(o, L("updateTime"));
    c->backFolderType = read::int64(o, L("folderType"));
    out.append(std::move(c));
  }
  return out;
}

ZQOptionalList<ZQListenCollection> ZQListenCollection::converFolderListFromServerData(const QJsonValue& reply) {
  const auto o = read::object(reply);
  if (!o) return std::nullopt;
  // An object without a readable list yields an empty list, not nullopt, so no value here means
  // only that the reply was not an object.
  return converFolderListFromDicts(read::array(*o, L("list")).value_or(QJsonArray()));
}

ZQList<ZQListenCollection> ZQListenCollection::converFolderListIncludeEntityFromServerData(const QJsonValue& reply) {
  ZQList<ZQListenCollection> out;
  for (const QJsonValue& element : read::array(reply.toObject(), L("list")).value_or(QJsonArray())) {
    if (!element.isObject()) continue;
    const QJsonObject o = element.toObject();
    auto c = std::make_shared<ZQListenCollection>();
    c->folderId = read::int64(o, L("folderId"));
    c->collectionName = listenCollectionTextOrEmpty(o, L("name"));
    c->nickName = listenCollectionTextOrEmpty(o, L("nickName"));
    c->itemsCount = read::int64(o, L("entityCount"));
    c->collectionCover = listenCollectionTextOrEmpty(o, L("headPic"));
    out.append(std::move(c));
  }
  return out;
}

ZQOptionalList<ZQListenCollection> ZQListenCollection::converListenCollectionListFromServerData(
    const QJsonValue& reply, qint64 viewerId) {
  return read::listOrNoneForNonObject<ZQListenCollection>(reply, [viewerId](ZQListenCollection& c,
                                                                            const QJsonObject& o) {
    c.collectionName = read::text(o, L("name"));
    c.nickName = read::text(o, L("nickName"));
    c.authorId = read::int64(o, L("userId"));
    c.collectedCount = read::int64(o, L("collectionCount"));
    c.itemsCount = read::int64(o, L("entityCount"));
    c.folderId = read::int64(o, L("folderId"));
    c.collectFolderId = read::int64(o, L("collectionId"));
    c.collectionCover = read::text(o, L("headPic"));
    // Times come in milliseconds, as the collected items' times do.
    c.updateTime = milliseconds(o, L("updateTime"));
    c.collectFolderTime = milliseconds(o, L("collectionCreateTime"));
    c.backFolderType = read::int64(o, L("folderType"));
    // Ownership is not sent but derived: for viewer 7, a collection with userId 7 gets type 1 and
    // one with userId 8 gets type 2.
    if (c.authorId == viewerId) {
      c.colectionType = 1;
      // The viewer's own default collection shows this fixed title in place of the name sent.
      // Another user's default collection keeps its name, which is why the check sits inside the
      // ownership branch.
      if (c.backFolderType == 1) c.collectionName = QStringLiteral("我喜欢的书籍（默认收藏）");
    } else {
      c.colectionType = 2;
    }
  });
}

}  // namespace zq
