/*
 * Keeps the user's collected books and programmes in step with the service. Local changes wait in
 * the tables by state, 0 for a filing and -1 for a removal, and go up as one JSON list; deletions
 * are sent before filings, and a daily stamp decides when a full run is due. The download stores
 * the folder lists first and then the items. Replies can arrive after a change of user, so the
 * callbacks check the active user before they touch the tables. Single filings and removals change
 * the local rows at once and upload in the background.
 */
#include "social/ZQUserCollectionSync.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQRequestAgent.h"
#include "API/ZQSynCollectionFromServerApi.h"
#include "API/ZQSynCollectionToServerApi.h"
#include "API/ZQUserCollectionFoldersApi.h"
#include "API/ZQUserCreateFoldersApi.h"
#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ReplyReading.h"
#include "models/ZQCollection.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueText.h"
#include "models/ZQListenCollection.h"
#include "social/ZQCommentNotifications.h"
#include "social/ZQListenCollectionManager.h"
#include "API/ZQRunSignedApi.h"
#include "social/ZQCollectionRows.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"

namespace zq {
namespace {

const QString kCollectTimeKey = QStringLiteral("RecordCollectUpDateTime");
constexpr double kSyncPeriodSeconds = 86400;

bool isActive(qint64 userId) { return ZQUserManager::shareUserManager().activeUserId() == userId; }

void post(const char* name) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name)); }

// One upload run of one user.
struct UploadRun : std::enable_shared_from_this<UploadRun> {
  qint64 userId = 0;
  QString token;
  // Told the user of the run as well as the result, because another user may be active by then.
  ZQUserCollectionSync::Completion completion;
  // The items as they were uploaded, kept so that the reply is applied to these rows and not to
  // ones changed later.
  ZQList<ZQCollection> adds;
  ZQList<ZQCollection> deletes;

  void start() {
    // The local tables hold the active user's changes only: a run for anyone else has
    // nothing of its own to send.
    if (!isActive(userId)) return finish(false);
    // Collections deleted locally: their items join the pending deletions below, the
    // collection request runs beside the item uploads.
    const auto deletedFolders = ZQListenCollectionManager::getAllListenCollectionsWithState(-1);
    if (!deletedFolders.isEmpty()) ZQListenCollectionManager::batchDeleteListenCollections(deletedFolders);

    auto& db = ZQDBManager::shareDBManager();
    adds = db.queryUserCollectionsWithRecordState(0);
    // Set again on the loaded items because the uploaded text takes its opType from stateType: 0
    // is sent as 0, and -1 below as 1.
    for (const auto& item : adds) item->stateType = 0;
    deletes = db.queryUserCollectionsWithRecordState(-1);
    for (const auto& item : deletes) item->stateType = -1;

    if (!deletes.isEmpty()) {
      // Filings wait for the deletions to succeed; a failure here ends the run with no filing sent
      // and the stamp unmoved. The callback's shared pointer keeps the run alive after start()
      // returns.
      upload(deletes, [self = shared_from_this()](bool ok) {
        if (!ok) return self->finish(false);
        // Checked again because the reply may come after a user change, when the tables belong to
        // someone else. The filings are still uploaded, with the run's own token.
        if (isActive(self->userId)) collectionrows::removeUnchanged(collectionrows::fromStoredItems(self->deletes));
        self->uploadAdds();
      });
    } else {
      uploadAdds();
    }
  }

  void uploadAdds() {
    // Nothing to file counts as success, so a run with no changes at all also renews the daily
    // stamp.
    if (adds.isEmpty()) return finish(true);
    upload(adds, [self = shared_from_this()](bool ok) {
      // The carried rows stay, now synced: the download that follows replaces them, and
      // should it fail they are not lost.
      if (ok && isActive(self->userId)) collectionrows::markSynced(collectionrows::fromStoredItems(self->adds));
      self->finish(ok);
    });
  }

  void upload(const ZQList<ZQCollection>& items, std::function<void(bool)> done) {
    const QString list = ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(items);
    auto api = std::make_shared<ZQRunSignedApi<ZQSynCollectionToServerApi>>(QVariantMap{{QStringLiteral("list"), list}},
                                                                           token);
    api->startWithProcessedCompletionBlockWithSuccess([done](ZQRequest&) { done(true); },
                                                      [done](ZQRequest&) { done(false); });
  }

  void finish(bool ok) {
    // The stamp belongs to the active user's daily upload; a run of a user who left
    // does not move it.
    if (ok && isActive(userId)) {
      auto& defaults = UserDefaults::standard();
      defaults.setDouble(read::nowSeconds(), kCollectTimeKey);
      defaults.synchronize();
    }
    if (completion) completion(ok, userId);
  }
};

void appendNumber(QString& out, qint64 value) { appendCanonicalValueText(out, QVariant(value)); }

// One item of the change list, appended to `out`.
void appendItemText(QString& out, const ZQCollection& item) {
  // A book goes out as 3; other entity types keep their own code.
  const qint64 srcType = item.entityType == ZQPlayerEntityBook ? 3 : item.entityType;
  const qint64 opType = item.stateType == 0 ? 0 : item.stateType == -1 ? 1 : item.stateType;
  out += QLatin1String("{\"srcType\":");
  appendNumber(out, srcType);
  out += QLatin1String(",\"srcEntityId\":");
  appendNumber(out, item.entityId);
  // Only a filing carries a time and a folder. A deleted book with id 15 becomes
  // {"srcType":3,"srcEntityId":15,"opType":1}.
  if (opType == 0) {
    out += QLatin1String(",\"createTime\":\"");
    appendDateTimeText(out, item.updateTime);
    out += QLatin1String("\",\"opType\":");
    appendNumber(out, opType);
    out += QLatin1String(",\"folderId\":");
    appendNumber(out, item.belongListenCollectionId);
  } else {
    out += QLatin1String(",\"opType\":");
    appendNumber(out, opType);
  }
  out += QLatin1Char('}');
}

// Sorts the batch reply by the request path in each entry's name: created folders or collected
// folders. An entry that cannot be decoded, matches neither path or holds no folders is skipped,
// and the rest are still stored.
void storeFolderLists(const QJsonValue& reply, qint64 userId, qint64 previousUserId) {
  const QString createdPath = ZQUserCreateFoldersApi().requestUrl();
  const QString collectedPath = ZQUserCollectionFoldersApi().requestUrl();
  const auto list = read::object(reply) ? read::array(reply.toObject(), QLatin1String("list")) : std::nullopt;
  if (!list) return;
  for (const QJsonValue& entry : *list) {
    const QString name = entry.toObject().value(QLatin1String("name")).toString();
    const std::optional<QJsonValue> result = ZQBatchOperationApi::decodedResultOfItem(entry);
    if (!result) continue;
    const bool created = name.contains(createdPath);
    if (!created && !name.contains(collectedPath)) continue;
    const auto folders = ZQListenCollection::converListenCollectionListFromServerData(*result, userId);
    if (!folders || folders->isEmpty()) continue;
    // After anonymous use, the first created folder of type 1 passes its id to the default
    // collection before the list is saved. The search stops at that folder even when its id is 0.
    if (created && previousUserId == kAnonymousUserId) {
      for (const auto& folder : *folders) {
        if (folder->backFolderType != 1) continue;
        if (folder->folderId != 0) ZQListenCollectionManager::updateDefaultCollectionsWithId(folder->folderId);
        break;
      }
    }
    ZQListenCollectionManager::saveListenCollectionList(*folders);
  }
}

void fetchItems(qint64 userId, const QString& ids) {
  auto api = std::make_shared<ZQSynCollectionFromServerApi>(QVariantMap{{QStringLiteral("ids"), ids}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [userId](ZQRequest& request) {
        // A second request has passed since the folders were stored, so the user is checked again.
        if (!isActive(userId)) return;
        const auto items = ZQCollection::getCollectionListWithData(request.responseJSONObject().value_or(QJsonValue()));
        if (items && !items->isEmpty()) {
          // An entity with a change still waiting for upload keeps it.
          ZQDBManager::shareDBManager().saveCollections(collectionrows::withoutPendingEntities(*items));
          post(kLocalBookUpdateStateChangeNotification);
        }
        // Posted even when the reply held no items, so listeners learn that the download ended;
        // the update notice above needs at least one item.
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kSuccessGetCollectionNotification));
      },
      nullptr);
}

}  // namespace

QString ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(const ZQList<ZQCollection>& items) {
  QString text;
  for (const auto& item : items) {
    // Null items leave no stray comma, because the text is still empty until the first real item:
    // [null, A, B] gives {"list":[A,B]}. A list with no real item gives a null string, not an
    // empty list.
    if (!item) continue;
    if (text.isEmpty()) {
      // About 110 characters an item.
      text.reserve(12 + 112 * items.size());
      text += QLatin1String("{\"list\":[");
    } else {
      text += QLatin1Char(',');
    }
    appendItemText(text, *item);
  }
  if (text.isEmpty()) return QString();
  text += QLatin1String("]}");
  return text;
}

bool ZQUserCollectionSync::checkCollectRecordNeedSync() {
  auto& session = ZQUserManager::shareUserManager();
  if (session.token().isEmpty() || !session.clientIsLogin()) return false;
  const double last = UserDefaults::standard().doubleForKey(kCollectTimeKey);
  // Strictly more than a day: at exactly 86400 seconds the sync is not yet due.
  return read::nowSeconds() - last > kSyncPeriodSeconds;
}

// The run is owned by its own callbacks from here on; the caller keeps nothing and hears through
// the completion, which may fire before this returns when the user is not active.
void ZQUserCollectionSync::syncUserCollection(qint64 userId, const QString& token, Completion completion) {
  auto run = std::make_shared<UploadRun>();
  run->userId = userId;
  run->token = token;
  run->completion = std::move(completion);
  run->start();
}

void ZQUserCollectionSync::syncUserCollection(Completion completion) {
  auto& session = ZQUserManager::shareUserManager();
  syncUserCollection(session.activeUserId(), session.token(), std::move(completion));
}

void ZQUserCollectionSync::saveUserServerCollectionToLocal(qint64 userId) {
  if (!isActive(userId)) return;
  // Read before the request goes out, so the item download names the rows held now, before the
  // folder lists are stored.
  const QString ids = getAllCollectionsActionParams().value(QStringLiteral("ids")).toString();
  const QVariantMap params{{QStringLiteral("size"), 20},
                           {QStringLiteral("referId"), 0},
                           {QStringLiteral("opType"), QStringLiteral("H")},
                           {QStringLiteral("userId"), userId}};
  // Captured now, because the session's previous user may have changed by the time the reply
  // arrives.
  const qint64 previousUserId = ZQUserManager::shareUserManager().preUserId();
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(
      {std::make_shared<ZQUserCreateFoldersApi>(params), std::make_shared<ZQUserCollectionFoldersApi>(params)});
  batch->startWithProcessedCompletionBlockWithSuccess(
      [userId, previousUserId, ids](ZQRequest& request) {
        // A reply for a user who is no longer active is dropped whole.
        if (!isActive(userId)) return;
        storeFolderLists(request.responseJSONObject().value_or(QJsonValue()), userId, previousUserId);
        // Started after the folders are stored, so the folders are in place before the items that
        // belong to them arrive.
        fetchItems(userId, ids);
      },
      nullptr);
}

// Takes the services already installed, replaces three and wraps two, then sets them back. Call it
// once: a second call would wrap its own wrappers, and each server load would download the
// collections twice.
void ZQUserCollectionSync::installSessionServices() {
  auto& session = ZQUserManager::shareUserManager();
  ZQSessionServices services = session.services();
  services.syncUserCollection = [](qint64 userId, const QString& token) { syncUserCollection(userId, token); };
  services.cleanCollections = [] {
    ZQListenCollectionManager::cleanListenCollectionTable();
    ZQListenCollectionManager::cleanCollectioinsTable();
  };
  services.moveAnonymousCollectionsToDefault = [] { ZQListenCollectionManager::batchUpdateListenCollectionToDefault(); };
  // The other downloads and activation steps of the session (the play history) keep
  // running beside these.
  services.loadServerData = [next = services.loadServerData](qint64 userId) {
    saveUserServerCollectionToLocal(userId);
    if (next) next(userId);
  };
  services.syncIfDue = [next = services.syncIfDue] {
    if (checkCollectRecordNeedSync()) {
      // The download waits for a successful upload, so the service has the local changes before
      // its list is fetched.
      syncUserCollection([](bool succeeded, qint64 userId) {
        if (succeeded) saveUserServerCollectionToLocal(userId);
      });
    }
    if (next) next();
  };
  session.setServices(std::move(services));
}

namespace {

// Uploads one filing or removal for the active user; `success` runs only while that user is
// still active.
void uploadOne(const ZQCollection& item, std::function<void()> success) {
  // User and token are taken together at the start, so the reply is judged against the user who
  // made the change. There is no failure handler: the row keeps its waiting state.
  const ZQRunOwner owner = ZQRunOwner::active();
  const QString list = ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(
      {std::make_shared<ZQCollection>(item)});
  auto api = std::make_shared<ZQRunSignedApi<ZQSynCollectionToServerApi>>(QVariantMap{{QStringLiteral("list"), list}},
                                                                         owner.token);
  api->startWithProcessedCompletionBlockWithSuccess(
      [owner, success](ZQRequest&) {
        if (owner.isActive()) success();
      },
      nullptr);
}

// Writes the row in state 0 first and returns the result of that write, not of the upload. If the
// upload fails, the row is picked up by the next full run, which queries state 0.
bool fileItem(const std::shared_ptr<ZQCollection>& item) {
  item->stateType = 0;
  const bool written = ZQDBManager::shareDBManager().saveCollection(*item);
  // Without a login there is nothing to upload to; the row stays in the table in state 0.
  if (!ZQUserManager::shareUserManager().clientIsLogin()) return written;
  // Captured after the write and before the upload, so the reply marks the rows that were sent.
  const QList<ZQCarriedRow> carried = collectionrows::capture({item});
  uploadOne(*item, [carried] {
    collectionrows::markSynced(carried);
    post(kCreateDynamicNotice);
  });
  // Runs right after the upload starts, without waiting for its reply.
  ZQListenCollectionManager::updateListenCollectionModifyDateWithId(item->belongListenCollectionId);
  return written;
}

}  // namespace

bool saveCollectionWithBookDetail(const ZQBookDetail& book, const ZQListenCollection* collection) {
  return fileItem(ZQCollection::initCollectionWithBookDetail(book, collection));
}

bool saveCollectionWithProgramme(const ZQProgramme& programme, const ZQListenCollection* collection) {
  return fileItem(ZQCollection::initCollectionWithProgramme(programme, collection));
}

// Marks the row as deleted and adjusts its folder at once, and removes the row when the service
// confirms. The result tells whether the local marking changed something; a failed upload leaves
// the mark for the next full run.
bool deleteWithCollection(const std::shared_ptr<ZQCollection>& item) {
  if (!item) return false;
  const bool changed = collectionrows::markDeleted({item});
  if (const auto folder = ZQListenCollectionManager::getFolderWithId(item->belongListenCollectionId)) {
    // The subtraction is saturated, so it cannot wrap round at the lower 64-bit limit.
    ZQListenCollectionManager::changeListenCollection(*folder, saturatedSub(folder->itemsCount, 1));
    ZQListenCollectionManager::updateListenCollectionCoverWithId(folder->folderId);
  }
  const QList<ZQCarriedRow> carried = collectionrows::capture({item});
  // Set before the upload, because the text is built from this field: with -1 the item goes out as
  // opType 1, a removal.
  item->stateType = -1;
  uploadOne(*item, [carried] { collectionrows::removeUnchanged(carried); });
  return changed;
}

// Prefers the stored detail record and falls back to one built from the collection row. An entity
// type other than programme or book gives null.
std::shared_ptr<ZQBaseModel> transformToEntityWithCollection(const std::shared_ptr<ZQCollection>& item) {
  if (!item) return nullptr;
  auto& db = ZQDBManager::shareDBManager();
  if (item->entityType == ZQPlayerEntityProgramme) {
    if (auto programme = db.queryProgrammeDetailWithId(item->entityId)) return programme;
    return item->createProgrammeFromCollection();
  }
  if (item->entityType == ZQPlayerEntityBook) {
    if (auto book = db.getOneBookInfoFromDatabaseByBookId(item->entityId)) return book;
    return item->createBookDetailFromCollection();
  }
  return nullptr;
}

// Lists the ids of the rows in state 1, so waiting filings and removals are left out. Ids 12 and
// 15 give "12,15"; with no such row the text is "0", never empty.
QVariantMap getAllCollectionsActionParams() {
  QStringList collectIds;
  for (const auto& item : ZQDBManager::shareDBManager().queryUserCollectionsWithRecordState(1)) {
    collectIds.append(QString::number(item->collectId));
  }
  return {{QStringLiteral("ids"), collectIds.isEmpty() ? QStringLiteral("0") : collectIds.join(QLatin1Char(','))}};
}

ZQList<ZQCollection> getUserCollectionListFromLocal() { return ZQDBManager::shareDBManager().queryUserCollections(); }

}  // namespace zq
