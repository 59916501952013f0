#pragma once
// A listen collection: a user's named folder of books and programmes, as the service lists
// it (search results, recommendations, the collections holding an entity). Times are in
// seconds since 1970.
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection : public ZQBaseModel {
 public:
  qint64 folderId = 0;
  qint64 collectFolderId = 0;  // "collectionId": the user's collect record of it
  QString collectionName;
  QString collectionCover;
  qint64 itemsCount = 0;
  qint64 collectedCount = 0;
  double updateTime = 0;
  double collectFolderTime = 0;
  double entityUpdateTime = 0;
  qint64 commentCount = 0;
  qint64 colectionType = 0;  // 1 own, 2 collected
  qint64 updateCount = 0;
  qint64 lc_state = 0;
  qint64 authorId = 0;
  qint64 backFolderType = 0;  // 1 the user's default collection
  bool coverValid = false;
  qint64 referId = 0;
  QString nickName;

  bool isCoverValid() const { return coverValid; }

  // The reply's "list" through converFolderListFromDicts; nothing for a reply that is not
  // an object.
  static ZQOptionalList<ZQListenCollection> converFolderListFromServerData(const QJsonValue& reply);
  // Recommended and found collections: one record per object element, in order.
  static ZQList<ZQListenCollection> converFolderListFromDicts(const QJsonArray& dicts);
  // The collections holding an entity: one per object element of the reply's "list"
  // ("folderId", "name", "nickName", "entityCount", "headPic"); empty for any other shape.
  static ZQList<ZQListenCollection> converFolderListIncludeEntityFromServerData(const QJsonValue& reply);
  // The own or collected collections of a reply's "list", as seen by the user `viewerId`:
  // a collection whose creator is the viewer is an own one (type 1), any other a collected
  // one (type 2). Nothing for a reply that is not an object.
  static ZQOptionalList<ZQListenCollection> converListenCollectionListFromServerData(const QJsonValue& reply,
                                                                                     qint64 viewerId);
};

}  // namespace zq
