/*
 * Turns a folder-list reply of the service into collection objects and sorts them into own and
 * collected ones by comparing each creator with the viewer. The one-argument form takes the user
 * active at the time of the call as the viewer and leaves the rest to the other.
 */
#include "social/ZQListenCollection.h"

#include "account/ZQUserManager.h"
#include "models/ReplyList.h"

namespace zq {
namespace {
QLatin1String L(const char* key) { return QLatin1String(key); }
}  // namespace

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
    c.updateTime = read::real(o, L("updateTime")) / 1000.0;
    c.collectFolderTime = read::real(o, L("collectionCreateTime")) / 1000.0;
    c.backFolderType = read::int64(o, L("folderType"));
    // For viewer 7, a folder of creator 7 becomes type 1 and one of creator 9 type 2. The fixed
    // name replaces the server's only for the viewer's own default folder.
    if (c.authorId == viewerId) {
      c.colectionType = 1;
      if (c.backFolderType == 1) c.collectionName = QStringLiteral("我喜欢的书籍（默认收藏）");
    } else {
      c.colectionType = 2;
    }
  });
}

ZQOptionalList<ZQListenCollection> ZQListenCollection::converListenCollectionListFromServerData(
    const QJsonValue& reply) {
  return converListenCollectionListFromServerData(reply, ZQUserManager::shareUserManager().activeUserId());
}

}  // namespace zq
