#pragma once
// The user's listen collections: the local tables listenCollection (one row per
// collection) and Collection (one row per filed book or programme), the uploads of the
// user's changes to them, and the server calls that read and create collections.
//
// Main thread. Every statement runs synchronously on the database's queues with every value
// bound. Every request is signed for the user active when it started, and its reply changes
// the tables and reaches the caller's blocks only while that user is still active.
#include <QList>
#include <QString>
#include <functional>

#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection;
class ZQListenCollectionDetail;
class ZQCollection;

class ZQListenCollectionManager {
 public:
  using ListBlock = std::function<void(const ZQList<ZQListenCollection>&)>;
  using DetailBlock = std::function<void(const ZQList<ZQListenCollectionDetail>&)>;
  using ItemsBlock = std::function<void(const ZQList<ZQCollection>&)>;
  using FailureBlock = std::function<void(const ZQErrorPtr&)>;
  using DoneBlock = std::function<void()>;

  static constexpr qint64 kItemsCountCap = 100;
  static constexpr double kEntityListFreshSeconds = 86400;

  // ---- Reading collections ----

  // The live collections of a kind. Own ones (1): highest id first with the default
  // collection moved to the front (an unsaved default collection when none is stored); the
  // first carries its capped live item count and cover. Collected ones (2): those without a
  // collect record id, newest collect first, then the others by that id, highest first.
  // Every record has updateCount 0.
  static ZQList<ZQListenCollection> getAllListenCollectionsFromLocalWithType(qint64 type);
  static void getListenCollectionsFromLocalWithType(qint64 type, const ListBlock& completeBlk);
  // Up to 100 local collections in `state` (0 live, -1 deleted locally), any kind.
  static ZQList<ZQListenCollection> getAllListenCollectionsWithState(qint64 state);
  // The live collection `folderId`, or null.
  static std::shared_ptr<ZQListenCollection> getFolderWithId(qint64 folderId);
  // Every collection not marked deleted, any kind.
  static ZQList<ZQListenCollection> getAllListenCollections();
  static bool isCollectedListenCollection(const ZQListenCollection& collection);

  // ---- Items, counts and covers ----

  // The collection's live items (pending deletions and rows with updateState 2 or more left
  // out).
  static ZQList<ZQCollection> getAllItemsInListenCollection(const ZQListenCollection& collection);
  // Items of `folderId` in `recordState` (1, 0, -1), or every item but the pending deletions
  // for 2 and above; pending ones first, then the others, each highest row id first.
  static ZQList<ZQCollection> getAllItemsInListenCollection(qint64 folderId, qint64 recordState);
  static qint64 getAllItemsCountFromLocalInListenCollection(const ZQListenCollection& collection);
  // The same count capped at 100.
  static qint64 getItemsCountInListenCollection(qint64 folderId);
  // Live items with an unseen update, counting at most 100.
  static qint64 getUpdateCountInListenCollection(qint64 folderId);
  // The first synced item's cover, else the earliest pending one's, else "".
  static QString getListenCollectionCoverWithId(qint64 folderId);
  static bool updateListenCollectionCoverWithId(qint64 folderId);

  static bool changeListenCollection(const ZQListenCollection& collection, qint64 itemsCountWithNewCount);
  static bool updateListenCollectionModifyDateWithId(qint64 folderId);
  static bool updateListenCollectionEntityUpdateTimeWithId(qint64 folderId);
  static bool updateBookUpdateStateInFolderId(qint64 folderId, qint64 count);
  static bool cleanUpdateCountForListenCollection(qint64 folderId);
  // Whether an item list fetched at `entityUpdateTime` must be fetched again (more than a
  // day old; 0 always).
  static bool isNeedGetListenCollectionsEntityListForServer(double entityUpdateTime);

  // ---- Writes of many rows ----

  // Every item of the local default collection 0 moves into `folderId`.
  static bool updateDefaultCollectionsWithId(qint64 folderId);
  // Stores a server list (all of one kind) as the live local collections of its kind. An
  // own collection the server no longer lists loses its items, except the local default
  // collection 0, whose items wait for the server's id of the default collection. A
  // collection deleted locally is not brought back while its deletion is pending, and own
  // collections keep their local count of unseen updates. One transaction; an empty list
  // changes nothing.
  static bool saveListenCollectionList(const ZQList<ZQListenCollection>& list);
  // Marks the collection deleted locally; an own collection's items are removed first, each
  // as a single removal.
  static bool deleteOneListenCollection(const ZQListenCollection& collection);
  static bool cleanListenCollectionTable();
  static bool cleanCollectioinsTable();
  // The anonymous account's items go to the new user, in one transaction: pending
  // deletions are dropped, pending adds move into the default collection 0, synced items
  // stay, and the local collection list is emptied (the server's list replaces it).
  static bool batchUpdateListenCollectionToDefault();

  // ---- Single collection rows ----

  static bool addOneListenCollectionToLocal(const ZQListenCollection& collection);
  // The row and all its items, in one transaction.
  static bool deleteListenCollection(const ZQListenCollection& collection);
  // The row and all its items marked deleted, in one transaction.
  static bool deleteMarkListenCollection(const ZQListenCollection& collection);
  // The same for several collections; and their removal once the server confirmed it.
  static bool markListenCollectionsDeleted(const QList<qint64>& folderIds);
  static bool removeListenCollections(const QList<qint64>& folderIds);

  // ---- Uploads ----

  // Collects (or uncollects) another user's collection. The record's collectFolderTime
  // becomes now, and on a collect its colectionType 2, whatever the reply.
  static void collectOneListenCollecion(const std::shared_ptr<ZQListenCollection>& collection,
                                        bool toServerIsCollect, DoneBlock complete, FailureBlock failure);
  // Marks the collections and their items deleted, then asks the server to delete them;
  // removes them once it agreed. Either block may be empty.
  static void batchDeleteListenCollections(const ZQList<ZQListenCollection>& collections, DoneBlock complete = {},
                                           FailureBlock failure = {});
  // Marks the items deleted and uploads their removal; the rows go once it was accepted.
  static void batchDeleteCollection(const ZQList<ZQCollection>& items);
  // Files the items into `toListenCollection` as pending rows and uploads them.
  static void batchAddCollection(const ZQList<ZQCollection>& items, qint64 toListenCollection);
  static void batchMoveCollection(const ZQList<ZQCollection>& items, qint64 fromFolder, qint64 toFolder);

  // ---- Server calls ----

  // Type 1: the collections `userId` created; type 2: those it collected. For the active
  // user the list is stored (collected ones only from a first page) and type 2 sets the
  // user's collected count. Any other type sends nothing and never calls back.
  static void getFolderListWithType(qint64 type, const QString& openType, qint64 pageSize, qint64 referId,
                                    qint64 userId, ListBlock successBlk, FailureBlock failureBlk = {});
  // Creates a collection (folderId below 1) or renames `folderId`. A new collection is stored
  // as given; a rename changes only the stored name and update time. The success block gets
  // the row as stored.
  static void createListenCollectionWithName(const QString& name, qint64 folderId, ListBlock successBlk,
                                             FailureBlock failureBlk = {});
  static void getListenCollectionDetailWithId(qint64 folderId, DetailBlock successBlk, FailureBlock failureBlk);
  // The items of a collection. For the active user's own collection a first page ("H" at
  // referId 0) is the whole list: synced rows it no longer holds are removed. Items with a
  // local change still pending keep it. The success block then gets every live item as
  // stored; for anyone else the items as sent.
  static void getEntitiesOfListenCollectionWithId(qint64 folderId, qint64 userId, qint64 referId,
                                                  const QString& openType, qint64 pageSize, ItemsBlock successBlk,
                                                  FailureBlock failureBlk);
};

}  // namespace zq
