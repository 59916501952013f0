/*
 * Keeps screen data as JSON in a shared table store and turns the stored rows back into model
 * objects. The free functions map a model to a JSON object and back, so the key names on the two
 * sides must stay in step. Freshness is judged from a row's creation time: the dynamics and group
 * reads do it themselves, while for book-city recommendations it is a separate call, and the read
 * returns rows of whatever age. Dynamics and single-group writes rely on their create-table call
 * having run first; the recommendation and group-list methods that read or write create their
 * table themselves. Clearing removes rows, whereas expiring leaves the values readable to a caller
 * that ignores age.
 */
#include "data/ZQCacheHelper.h"

#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQDynamic.h"
#include "base/Converter.h"
#include "models/ZQBook.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQRecommend.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

#include <QJsonArray>
#include <algorithm>
#include <QJsonObject>

namespace zq {

namespace {

QString name(const char* table) { return QString::fromLatin1(table); }

// The keys are the stored format: dynamicFromEntry reads the same names, and
// deleteSingleDynamicWithUserId finds an entry by "contentId". Renaming one here makes rows
// already stored read back as 0 or no text for that field.
QJsonObject dynamicEntry(const ZQDynamic& d) {
  // A missing text is written as an empty one: every key is always present.
  auto text = [](const QString& s) { return QJsonValue(s.isNull() ? QString(QLatin1String("")) : s); };
  return QJsonObject{
      {QStringLiteral("contentId"), d.dy_id},
      {QStringLiteral("userId"), d.dy_userId},
      {QStringLiteral("userNick"), text(d.dy_nickName)},
      {QStringLiteral("userCover"), text(d.dy_userCover)},
      {QStringLiteral("contentType"), d.contentType},
      {QStringLiteral("description"), text(d.dy_des)},
      {QStringLiteral("createTime"), d.dy_createTime},
      {QStringLiteral("commentCount"), d.dy_commentCount},
      {QStringLiteral("entityId"), d.dy_entityId},
      {QStringLiteral("entityType"), d.dy_entityType},
      {QStringLiteral("entityName"), text(d.dy_entityName)},
      {QStringLiteral("entityCover"), text(d.dy_entityCover)},
      {QStringLiteral("announcer"), text(d.dy_entityAnnouncer)},
      {QStringLiteral("source"), d.entitySource},
      {QStringLiteral("flag"), d.dy_flag},
  };
}

std::shared_ptr<ZQDynamic> dynamicFromEntry(const QJsonObject& o) {
  auto d = std::make_shared<ZQDynamic>();
  // Numbers come back through a double, which is exact for whole numbers up to 2^53. A missing
  // key, or a value that is not a number, gives 0.
  auto integer = [&o](const char* key) { return qint64(o.value(QLatin1String(key)).toDouble()); };
  auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
  d->dy_id = integer("contentId");
  d->dy_userId = integer("userId");
  d->dy_nickName = text("userNick");
  d->dy_userCover = text("userCover");
  d->contentType = integer("contentType");
  d->dy_des = text("description");
  // Read without the whole-number cast of the other numeric fields, so a stored fraction of a
  // second is not cut off here.
  d->dy_createTime = o.value(QLatin1String("createTime")).toDouble();
  d->dy_commentCount = integer("commentCount");
  d->dy_entityId = integer("entityId");
  d->dy_entityType = integer("entityType");
  d->dy_entityName = text("entityName");
  d->dy_entityCover = text("entityCover");
  d->dy_entityAnnouncer = text("announcer");
  d->entitySource = integer("source");
  d->dy_flag = integer("flag");
  return d;
}

QString orEmpty(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The kind is worked out from the lists, not copied from r.arrayType. A record with three books
// and two topics is stored as arrayType 0 with the books alone, and its topics are not written. A
// record with neither is stored as arrayType 1 with an empty "categoryArray".
QJsonObject recommendEntry(const ZQRecommend& r) {
  const bool books = !r.bookListArray.isEmpty();
  QJsonObject entry{{QStringLiteral("rId"), r.rId},
                    {QStringLiteral("rName"), orEmpty(r.rName)},
                    {QStringLiteral("arrayType"), books ? 0 : 1}};
  if (books) {
    QJsonArray list;
    for (const auto& b : r.bookListArray) {
      // Null books are left out and the later ones close up, so the stored list can be shorter
      // than the source.
      if (!b) continue;
      list.append(QJsonObject{{QStringLiteral("name"), orEmpty(b->name)},
                              {QStringLiteral("announcer"), orEmpty(b->announcer)},
                              {QStringLiteral("sections"), b->sections},
                              {QStringLiteral("hot"), b->hot},
                              {QStringLiteral("cover"), orEmpty(b->storedCover())},
                              {QStringLiteral("bookId"), b->bId},
                              {QStringLiteral("author"), orEmpty(b->author)}});
    }
    entry.insert(QStringLiteral("bookListArray"), list);
  } else {
    QJsonArray list;
    for (const auto& t : r.categoryArray) {
      if (!t) continue;
      list.append(QJsonObject{{QStringLiteral("name"), orEmpty(t->name)},
                              {QStringLiteral("cover"), orEmpty(t->cover)},
                              {QStringLiteral("topicId"), t->tId}});
    }
    entry.insert(QStringLiteral("categoryArray"), list);
  }
  return entry;
}

// Reverses recommendEntry. The model starts with both lists as its constructor leaves them, and
// just the one that arrayType names is filled.
std::shared_ptr<ZQRecommend> recommendFromEntry(const QJsonObject& o) {
  auto r = std::make_shared<ZQRecommend>();
  r->rId = qint64(o.value(QLatin1String("rId")).toDouble());
  r->rName = o.value(QLatin1String("rName")).toString();
  r->arrayType = qint64(o.value(QLatin1String("arrayType")).toDouble());
  // A missing arrayType also reads as 0 and so takes the book branch; without a "bookListArray"
  // the loop then runs zero times.
  if (r->arrayType == 0) {
    for (const QJsonValue& value : o.value(QLatin1String("bookListArray")).toArray()) {
      const QJsonObject b = value.toObject();
      auto book = std::make_shared<ZQBook>();
      book->bId = qint64(b.value(QLatin1String("bookId")).toDouble());
      book->setName(b.value(QLatin1String("name")).toString());
      book->setAnnouncer(b.value(QLatin1String("announcer")).toString());
      book->setAuthor(b.value(QLatin1String("author")).toString());
      book->setCover(b.value(QLatin1String("cover")).toString());
      book->sections = qint64(b.value(QLatin1String("sections")).toDouble());
      book->hot = qint64(b.value(QLatin1String("hot")).toDouble());
      r->bookListArray.append(std::move(book));
    }
  } else {
    for (const QJsonValue& value : o.value(QLatin1String("categoryArray")).toArray()) {
      const QJsonObject t = value.toObject();
      auto topic = std::make_shared<ZQTopic>();
      topic->tId = qint64(t.value(QLatin1String("topicId")).toDouble());
      topic->name = t.value(QLatin1String("name")).toString();
      topic->cover = t.value(QLatin1String("cover")).toString();
      r->categoryArray.append(std::move(topic));
    }
  }
  return r;
}

}  // namespace

// ---- Book-city recommendations ----

void ZQCacheHelper::cacheBookCityRecommendData(const ZQList<ZQRecommend>& recommends) {
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(name(kBookCityRecommendTable));
  // The new list may be shorter than the old one. With five old rows (0, 10, 20, 30, 40) and three
  // new ones, rows 30 and 40 would otherwise survive and be read back as part of the new list.
  store->clearTable(name(kBookCityRecommendTable));
  // The id comes from the source position, so a null record leaves a gap: A, null, C are stored
  // under 0 and 20. Order is unaffected, but row "0" is the one validAvailableRecommendDataCache
  // looks for.
  for (qsizetype i = 0; i < recommends.size(); ++i) {
    if (recommends[i]) {
      store->putObject(recommendEntry(*recommends[i]), QString::number(i * 10), name(kBookCityRecommendTable));
    }
  }
}

ZQList<ZQRecommend> ZQCacheHelper::getBookCityRecommendData() {
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(name(kBookCityRecommendTable));
  // Rows are keyed by position × 10; order by that number, whatever the table's scan order.
  auto items = store->getAllItemsFromTable(name(kBookCityRecommendTable));
  // Ids are text, and as text "100" sorts before "20", which would put the eleventh record ahead
  // of the third. Comparing them as numbers restores the stored order.
  std::stable_sort(items.begin(), items.end(), [](const ZQKeyValueItem& a, const ZQKeyValueItem& b) {
    return a.itemId.toLongLong() < b.itemId.toLongLong();
  });
  ZQList<ZQRecommend> out;
  for (const ZQKeyValueItem& item : items) {
    // A row whose value is not a JSON object is skipped rather than turned into a blank record.
    if (item.itemObject.isObject()) out.append(recommendFromEntry(item.itemObject.toObject()));
  }
  return out;
}

// Row "0" stands for the whole table, since cacheBookCityRecommendData rewrites all rows in one
// call. An empty table therefore counts as not available.
bool ZQCacheHelper::validAvailableRecommendDataCache() {
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(name(kBookCityRecommendTable));
  const auto first = store->getKeyValueItemById(QStringLiteral("0"), name(kBookCityRecommendTable));
  if (!first || first->createdSeconds == 0) return false;
  // validateTime is used here as "too old", hence the negation; getListenerGroupDetailWithGroupID
  // reads its answer the same way.
  return !validateTime(first->createdSeconds, 86400);
}

// ---- Listener dynamics ----

void ZQCacheHelper::createListenBarDynamicTable() {
  // The other dynamics methods do not create the table, so this has to run before them.
  ZQKeyValueStoreHelper::store()->createTableWithName(name(kDynamicTable));
}

// The whole feed is one JSON array in one row, keyed by the decimal user id. An empty list is
// stored too, so a later read can tell "known to be empty" (an empty list) from "never stored"
// (nullopt).
void ZQCacheHelper::cacheDynamics(const ZQList<ZQDynamic>& dynamics, qint64 userId) {
  const auto store = ZQKeyValueStoreHelper::store();
  const QString key = QString::number(userId);
  store->deleteObjectById(key, name(kDynamicTable));
  auto& defaults = UserDefaults::standard();
  // One date shared by all users. getDynamicsWithUserId does not consult it, so it must not be
  // taken as the age of a particular user's row.
  defaults.setDate(Clock::current()->now(), QString::fromLatin1(kDynamicCacheDateKey));
  defaults.synchronize();
  QJsonArray entries;
  for (const auto& d : dynamics) {
    if (d) entries.append(dynamicEntry(*d));
  }
  store->putObject(entries, key, name(kDynamicTable));
}

// With checkDate false the time is not looked at, so even an expired row is returned. A row whose
// value is not an array gives an empty list, not nullopt.
ZQOptionalList<ZQDynamic> ZQCacheHelper::getDynamicsWithUserId(qint64 userId, bool checkDate) {
  const auto item = ZQKeyValueStoreHelper::store()->getKeyValueItemById(QString::number(userId), name(kDynamicTable));
  if (!item) return std::nullopt;
  if (checkDate) {
    // Each user's row is judged by its own write time.
    const double age = Clock::current()->nowSeconds() - item->createdSeconds;
    // The limit itself is already stale: an age of 7199 seconds passes, 7200 does not. Zero is
    // tested on its own so that such a row is refused whatever the clock reads.
    if (item->createdSeconds == 0 || age >= kDynamicLifetime) return std::nullopt;
  }
  ZQList<ZQDynamic> dynamics;
  const QJsonArray entries = item->itemObject.toArray();
  for (const QJsonValue& entry : entries) {
    if (entry.isObject()) dynamics.append(dynamicFromEntry(entry.toObject()));
  }
  return dynamics;
}

void ZQCacheHelper::deleteDynamicsWithUserId(qint64 userId) {
  ZQKeyValueStoreHelper::store()->deleteObjectById(QString::number(userId), name(kDynamicTable));
}

// Filters the stored JSON directly, so the remaining entries are written back unchanged and in
// order: deleting 8 from 5, 8, 9 leaves 5, 9. Without a row nothing is created. An id that is not
// in the list still rewrites the row, and because that renews its time, the 7200 seconds of a
// checked read start again.
void ZQCacheHelper::deleteSingleDynamicWithUserId(qint64 userId, qint64 dynamicId) {
  const auto store = ZQKeyValueStoreHelper::store();
  const QString key = QString::number(userId);
  const auto item = store->getKeyValueItemById(key, name(kDynamicTable));
  if (!item) return;
  QJsonArray kept;
  for (const QJsonValue& entry : item->itemObject.toArray()) {
    if (qint64(entry.toObject().value(QLatin1String("contentId")).toDouble()) != dynamicId) kept.append(entry);
  }
  store->putObject(kept, key, name(kDynamicTable));
}

// ---- Listener-group detail ----

void ZQCacheHelper::createListenerGroupDetailTable() {
  ZQKeyValueStoreHelper::store()->createTableWithName(name(kGroupDetailTable));
}

// Writing, reading and deleting a group all build their row id here. Changing the form leaves rows
// stored under the old one out of reach.
QString ZQCacheHelper::listenerGroupDetailKey(qint64 groupId) {
  return QStringLiteral("listener_group_detail_id%1_key").arg(groupId);
}

void ZQCacheHelper::cacheListenerGroupDetail(const ZQListenerGroupDetail* detail) {
  if (!detail) return;
  const auto store = ZQKeyValueStoreHelper::store();
  const QString key = listenerGroupDetailKey(detail->groupId);
  // Only this group's row goes; the details of other groups in the table stay.
  store->deleteObjectById(key, name(kGroupDetailTable));
  store->putObject(*ZQListenerGroupDetail::convertToDictWithGroupDetail(detail), key, name(kGroupDetailTable));
}

std::shared_ptr<ZQListenerGroupDetail> ZQCacheHelper::getListenerGroupDetailWithGroupID(qint64 groupId) {
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(name(kGroupDetailTable));
  const auto item = store->getKeyValueItemById(listenerGroupDetailKey(groupId), name(kGroupDetailTable));
  // A missing, expired or outdated row all give the same null, so the caller cannot tell them
  // apart. The missing case must be tested first, as the other two read the item.
  if (!item || item->createdSeconds == 0 || validateTime(item->createdSeconds, 86400)) return nullptr;
  return ZQListenerGroupDetail::listenerGroupDetailWithDict(item->itemObject);
}

void ZQCacheHelper::deleteListenerGroupDetailWithGroupId(qint64 groupId) {
  ZQKeyValueStoreHelper::store()->deleteObjectById(listenerGroupDetailKey(groupId), name(kGroupDetailTable));
}

// ---- Listener-group lists ----

void ZQCacheHelper::createListenerGroupsTable() {
  ZQKeyValueStoreHelper::store()->createTableWithName(name(kListenerGroupsTable));
}

// The two empty answers differ: nullopt means the record was refused as not fresh, while an empty
// list means the read was allowed but found no groups.
ZQOptionalList<ZQListenerGroupDetail> ZQCacheHelper::getListenerGroups(const QString& recordId, bool ignoreExpire) {
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(name(kListenerGroupsTable));
  const auto item = store->getKeyValueItemById(recordId, name(kListenerGroupsTable));
  if (!ignoreExpire && !ZQKeyValueStoreHelper::shareKeyValueStoreHelper().checkCacheValid(item, kListenerGroupsLifetime)) {
    return std::nullopt;
  }
  ZQList<ZQListenerGroupDetail> groups;
  // The item can still be missing here, either because ignoreExpire skipped the check or because
  // the check accepted it, so it is tested before use.
  if (!item || !item->itemObject.isArray()) return groups;
  const QJsonArray stored = item->itemObject.toArray();
  for (const QJsonValue& entry : stored) {
    if (auto group = ZQListenerGroupDetail::listenerGroupDetailWithDict(entry)) groups.append(group);
  }
  return groups;
}

void ZQCacheHelper::cacheListenerGroups(const ZQList<ZQListenerGroupDetail>& groups, const QString& recordId) {
  QJsonArray stored;
  for (const auto& group : groups) {
    // A group that yields no dictionary is left out. The array is complete before the store is
    // touched.
    if (const auto dict = ZQListenerGroupDetail::convertToDictWithGroupDetail(group.get())) stored.append(*dict);
  }
  const auto store = ZQKeyValueStoreHelper::store();
  store->createTableWithName(name(kListenerGroupsTable));
  store->deleteObjectById(recordId, name(kListenerGroupsTable));
  store->putObject(stored, recordId, name(kListenerGroupsTable));
}

void ZQCacheHelper::deleteListenerGroups(const QString& recordId) {
  ZQKeyValueStoreHelper::store()->deleteObjectById(recordId, name(kListenerGroupsTable));
}

// Unlike deleteListenerGroups, this leaves the groups available to getListenerGroups with
// ignoreExpire set; after a delete, that same call gives an empty list.
void ZQCacheHelper::expireListenerGroups(const QString& recordId) {
  ZQKeyValueStoreHelper::store()->cleanDataCrateTimeWithId(recordId, name(kListenerGroupsTable));
}

// ---- Clearing and expiring ----

void ZQCacheHelper::cleanBookCityRankingData() {
  // Deletes the rows themselves, so nothing is left to fall back on, unlike
  // cleanBookCityRankingDataCache.
  ZQKeyValueStoreHelper::store()->clearTable(name(kBookCityRankingTable));
}

void ZQCacheHelper::cleanBookCityRecommendData() {
  ZQKeyValueStoreHelper::store()->clearTable(name(kBookCityRecommendTable));
}

void ZQCacheHelper::cleanBookCityRankingDataCache() {
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(name(kBookCityRankingTable));
}

// getBookCityRecommendData does not look at the time, so it still returns these records
// afterwards; it is validAvailableRecommendDataCache that turns false.
void ZQCacheHelper::cleanBookCityRecommendDataCache() {
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(name(kBookCityRecommendTable));
}

// Acts on the whole table, so every record id stored there expires at once; expireListenerGroups
// does it for a single one.
void ZQCacheHelper::cleanListenerGroupCache() {
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(name(kListenerGroupsTable));
}

void ZQCacheHelper::cleanAnnouncerRadioCache() {
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(name(kRadioTable));
}

void ZQCacheHelper::cleanHotListenFolderCache() {
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(name(kListenFolderTable));
}

}  // namespace zq
