#pragma once
// The collection side of the user session: the upload of the local collection changes
// that wait for the server and the download of the user's collections and items.
//
// A run belongs to the user it was started for. Every request of an upload run is signed
// with the user id and token captured when the run started, so that a run still going
// after a change of user sends nothing with the new user's token; and every completion
// checks that its user is still the active one before it changes a local table, so that
// it never touches the new user's rows. Main thread; callbacks run there.
#include <QString>
#include <QVariantMap>
#include <functional>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQCollection;
class ZQBookDetail;
class ZQProgramme;
class ZQListenCollection;

// Posted when the user's collections have been read from the service and stored; no
// object, no user info.
inline constexpr const char* kSuccessGetCollectionNotification = "SuccessGetCollection";

class ZQUserCollectionSync {
 public:
  // Called with whether every upload went through (or nothing was pending), and the user
  // the run belonged to.
  using Completion = std::function<void(bool succeeded, qint64 userId)>;

  // The change list text of the uploads: {"list":[...]}; the empty text for no items.
  static QString buildCollectionToServerJsonParamWithArray(const ZQList<ZQCollection>& items);

  // Whether the daily upload is due: a stored token, a logged-in user, and more than a day
  // since the last upload that ended well.
  static bool checkCollectRecordNeedSync();

  // Uploads the pending changes in the local tables, which belong to `userId`: collections
  // deleted locally, then item deletions, then item adds (the adds only once the deletions
  // went through), every request signed with `token`.
  static void syncUserCollection(qint64 userId, const QString& token, Completion completion = {});
  // The same for the active user and its token.
  static void syncUserCollection(Completion completion = {});

  // Fetches the collections and collected items of `userId`, which must be the active user,
  // into the local tables; nothing is stored when another user became active meanwhile.
  static void saveUserServerCollectionToLocal(qint64 userId);

  // Connects the session's user-change and activation steps to this sync.
  static void installSessionServices();
};

// Files a book or programme into `collection` (the local default collection 0 when none) as
// a pending row and, for a logged-in user, uploads it; the row becomes synced once the
// server accepted it. Answers whether the row was written.
bool saveCollectionWithBookDetail(const ZQBookDetail& book, const ZQListenCollection* collection);
bool saveCollectionWithProgramme(const ZQProgramme& programme, const ZQListenCollection* collection);
// Removes an item: its row is marked deleted until the server accepted the removal (also
// for an item never uploaded, so a failed removal is sent again by the daily upload); the
// holding collection's count and cover follow. Answers whether the local change succeeded.
bool deleteWithCollection(const std::shared_ptr<ZQCollection>& item);

// The full record of an item for opening or playing it: the stored programme detail or
// book, else the least record built from the item; null for another entity type.
std::shared_ptr<ZQBaseModel> transformToEntityWithCollection(const std::shared_ptr<ZQCollection>& item);
// {"ids": the collect ids of every synced row joined by ",", or "0" when there is none}.
QVariantMap getAllCollectionsActionParams();
// Every live item row.
ZQList<ZQCollection> getUserCollectionListFromLocal();

}  // namespace zq
