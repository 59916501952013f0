#pragma once
// A listen collection: a named folder of books and programmes that a user builds, or
// another user's folder that the user collected.
#include <QJsonValue>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection : public ZQBaseModel {
 public:
  qint64 folderId = 0;         // server id; 0 is the local default collection before login
  qint64 collectFolderId = 0;  // the user's collect record of another user's collection
  QString collectionName;
  QString collectionCover;
  qint64 itemsCount = 0;
  qint64 collectedCount = 0;
  double updateTime = 0;         // seconds since 1970
  double collectFolderTime = 0;  // seconds since 1970
  double entityUpdateTime = 0;   // when the item list was last fetched; 0 never
  qint64 commentCount = 0;
  qint64 colectionType = 0;  // 1 own, 2 collected
  qint64 updateCount = 0;    // items with updates not yet seen
  qint64 lc_state = 0;       // 0 live, -1 deleted locally, not yet confirmed
  qint64 authorId = 0;
  qint64 backFolderType = 0;  // 1 the user's default collection
  qint64 referId = 0;
  QString nickName;

  // The own or collected collections of a reply's "list", as seen by the user `viewerId`:
  // a collection whose creator is the viewer is an own one (type 1), any other a collected
  // one (type 2). Nothing for a reply that is not an object.
  static ZQOptionalList<ZQListenCollection> converListenCollectionListFromServerData(const QJsonValue& reply,
                                                                                     qint64 viewerId);
  // The same, seen by the active user.
  static ZQOptionalList<ZQListenCollection> converListenCollectionListFromServerData(const QJsonValue& reply);
};

}  // namespace zq
