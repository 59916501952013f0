#include "data/ZQCacheHelper.h"

#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQDynamic.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

namespace {

QString name(const char* table) { return QString::fromLatin1(table); }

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
  auto integer = [&o](const char* key) { return qint64(o.value(QLatin1String(key)).toDouble()); };
  auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
  d->dy_id = integer("contentId");
  d->dy_userId = integer("userId");
  d->dy_nickName = text("userNick");
  d->dy_userCover = text("userCover");
  d->contentType = integer("contentType");
  d->dy_des = text("description");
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

QJsonObject groupDetailEntry(const ZQListenerGroupDetail& g) {
  return QJsonObject{
      {QStringLiteral("groupId"), g.groupId},
      {QStringLiteral("groupName"), g.groupName},
      {QStringLiteral("cover"), g.cover},
      {QStringLiteral("typeName"), g.typeName},
      {QStringLiteral("userCount"), g.userCount},
      {QStringLiteral("recommentCount"), g.recommentCount},
      {QStringLiteral("audioCount"), g.audioCount},
      {QStringLiteral("createTime"), g.createTime},
      {QStringLiteral("entryType"), qint64(g.entryType)},
      {QStringLiteral("description"), g.groupDesc},
      {QStringLiteral("role"), qint64(g.role)},
      {QStringLiteral("contentCount"), g.topicCount},
  };
}

}  // namespace

// ---- Listener dynamics ----

void ZQCacheHelper::createListenBarDynamicTable() {
  ZQKeyValueStoreHelper::store()->createTableWithName(name(kDynamicTable));
}

void ZQCacheHelper::cacheDynamics(const ZQList<ZQDynamic>& dynamics, qint64 userId) {
  const auto store = ZQKeyValueStoreHelper::store();
  const QString key = QString::number(userId);
  store->deleteObjectById(key, name(kDynamicTable));
  auto& defaults = UserDefaults::standard();
  defaults.setDate(Clock::current()->now(), QString::fromLatin1(kDynamicCacheDateKey));
  defaults.synchronize();
  QJsonArray entries;
  for (const auto& d : dynamics) {
    if (d) entries.append(dynamicEntry(*d));
  }
  store->putObject(entries, key, name(kDynamicTable));
}

ZQOptionalList<ZQDynamic> ZQCacheHelper::getDynamicsWithUserId(qint64 userId, bool checkDate) {
  const auto item = ZQKeyValueStoreHelper::store()->getKeyValueItemById(QString::number(userId), name(kDynamicTable));
  if (!item) return std::nullopt;
  if (checkDate) {
    // Each user's row is judged by its own write time.
    const double age = Clock::current()->nowSeconds() - item->createdSeconds;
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

// ---- Listener-group detail ----

void ZQCacheHelper::createListenerGroupDetailTable() {
  ZQKeyValueStoreHelper::store()->createTableWithName(name(kGroupDetailTable));
}

QString ZQCacheHelper::listenerGroupDetailKey(qint64 groupId) {
  return QStringLiteral("listener_group_detail_id%1_key").arg(groupId);
}

void ZQCacheHelper::cacheListenerGroupDetail(const ZQListenerGroupDetail* detail) {
  if (!detail) return;
  const auto store = ZQKeyValueStoreHelper::store();
  const QString key = listenerGroupDetailKey(detail->groupId);
  store->deleteObjectById(key, name(kGroupDetailTable));
  store->putObject(groupDetailEntry(*detail), key, name(kGroupDetailTable));
}

void ZQCacheHelper::deleteListenerGroupDetailWithGroupId(qint64 groupId) {
  ZQKeyValueStoreHelper::store()->deleteObjectById(listenerGroupDetailKey(groupId), name(kGroupDetailTable));
}

// ---- Clearing and expiring ----

void ZQCacheHelper::cleanBookCityRankingData() {
  ZQKeyValueStoreHelper::store()->clearTable(name(kBookCityRankingTable));
}

void ZQCacheHelper::cleanBookCityRecommendData() {
  ZQKeyValueStoreHelper::store()->clearTable(name(kBookCityRecommendTable));
}

void ZQCacheHelper::cleanBookCityRankingDataCache() {
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(name(kBookCityRankingTable));
}

void ZQCacheHelper::cleanBookCityRecommendDataCache() {
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(name(kBookCityRecommendTable));
}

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
