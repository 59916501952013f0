#pragma once
// The local tables of listen collections (listenCollection) and their items (Collection)
// as a change of user and the collection sync use them. Main thread; every statement
// runs synchronously on the database's queues, every value bound.
#include <QList>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection;

class ZQListenCollectionManager {
 public:
  // Up to 100 local collections in `state` (0 live, -1 deleted locally).
  static ZQList<ZQListenCollection> getAllListenCollectionsWithState(qint64 state);
  // The live local collections of a kind: own ones (1) newest id first, the default
  // collection in front (a made-up default one when none is stored); other kinds those
  // without a paging id by newest collect time, then the others by paging id, highest
  // first. Each keeps its stored count of unseen updates.
  static ZQList<ZQListenCollection> getAllListenCollectionsFromLocalWithType(qint64 type);

  // Stores a server list (all of one kind) as the live local collections of its kind. An
  // own collection the server no longer lists loses its items, except the local default
  // collection 0, whose items wait for the server's id of the default collection. A
  // collection deleted locally is not brought back while its deletion is pending. One
  // transaction; an empty list changes nothing.
  static bool saveListenCollectionList(const ZQList<ZQListenCollection>& list);
  // Every item of the local default collection 0 moves into `folderId`.
  static bool updateDefaultCollectionsWithId(qint64 folderId);

  // Marks the collections deleted and all their items pending delete, in one transaction.
  static bool markListenCollectionsDeleted(const QList<qint64>& folderIds);
  // Removes the collections and their items once the server confirmed the deletion.
  static bool removeListenCollections(const QList<qint64>& folderIds);

  static bool cleanListenCollectionTable();
  static bool cleanCollectioinsTable();
  // The anonymous account's items go to the new user, in one transaction: pending
  // deletions are dropped, pending adds move into the default collection 0, synced items
  // and the local collection list stay as they are.
  static bool batchUpdateListenCollectionToDefault();
};

}  // namespace zq
