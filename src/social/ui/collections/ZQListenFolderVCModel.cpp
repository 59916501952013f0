/*
 * Keeps the recommended and well-rated lists in memory and in a key-value table. getFolderDatas
 * shows the stored lists first and asks the server only when they are missing or too old;
 * getFolderDatasFromServer sends both list requests as one batch. Replies return by name, and
 * parseJsonDic, filled before the batch starts, leads each to its block and its cache id.
 * Completions take a null error as success and read the lists from the members.
 */
#include "social/ui/collections/ZQListenFolderVCModel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQFolderListApi.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Clock.h"

namespace zq {

namespace {
QString table() { return QString::fromLatin1(ZQCacheHelper::kListenFolderTable); }

ZQList<ZQListenCollection> convert(const QJsonValue& reply) {
  // A reply that yields no list becomes an empty one, so callers need no separate case.
  return ZQListenCollection::converFolderListFromServerData(reply).value_or(ZQList<ZQListenCollection>());
}

std::shared_ptr<ZQRequest> folderListApi(qint64 size, qint64 type) {
  return std::make_shared<ZQFolderListApi>(QVariantMap{{QStringLiteral("size"), size},
                                                       {QStringLiteral("referId"), 0},
                                                       {QStringLiteral("opType"), QStringLiteral("T")},
                                                       {QStringLiteral("type"), type}});
}
}  // namespace

// The table is created here so that it is there before the first read or write.
ZQListenFolderVCModel::ZQListenFolderVCModel(QObject* parent) : QObject(parent) { createCacheTable(); }

void ZQListenFolderVCModel::createCacheTable() {
  if (auto store = ZQKeyValueStoreHelper::store()) store->createTableWithName(table());
}

void ZQListenFolderVCModel::cleanCacheTable() {
  if (auto store = ZQKeyValueStoreHelper::store()) store->clearTable(table());
}

bool ZQListenFolderVCModel::getFolderDatasFromLocalCache() {
  auto store = ZQKeyValueStoreHelper::store();
  if (!store) return false;
  const QList<ZQKeyValueItem> items = store->getAllItemsFromTable(table());
  if (items.isEmpty()) return false;
  for (const ZQKeyValueItem& item : items) {
    if (item.itemId == QLatin1String(kRecommendId)) {
      recommendFolders = convert(item.itemObject);
    } else {
      // Only two ids are ever written to this table, so whatever is not the recommended entry is
      // the well-rated one. A single stored entry is enough to return true; the other list then
      // keeps its value.
      goodFolders = convert(item.itemObject);
    }
  }
  return true;
}

bool ZQListenFolderVCModel::isCacheFresh() {
  auto store = ZQKeyValueStoreHelper::store();
  if (!store) return false;
  const auto item = store->getKeyValueItemById(QString::fromLatin1(kRecommendId), table());
  // The age of the recommended entry stands for both lists. A missing entry or a creation time of
  // 0 counts as stale, and so does an age of exactly kFreshSeconds.
  if (!item || item->createdSeconds == 0) return false;
  const double now = Clock::current()->nowSeconds();
  return now - item->createdSeconds < kFreshSeconds;
}

// A fresh cache completes once, before this returns. A stale one completes at once and again when
// the server succeeds. With nothing stored there is one call, carrying the server's result or its
// error.
void ZQListenFolderVCModel::getFolderDatas(Completion completion) {
  const bool shown = getFolderDatasFromLocalCache();
  if (shown && completion) completion(nullptr);
  if (shown && isCacheFresh()) return;
  getFolderDatasFromServer([shown, completion](const ZQErrorPtr& error) {
    if (!completion) return;
    // A failed refresh behind shown lists keeps them without a word.
    if (error && shown) return;
    completion(error);
  });
}

void ZQListenFolderVCModel::getFolderDatasFromServer(Completion completion) {
  const auto recommend = folderListApi(kRecommendSize, 1);
  const auto good = folderListApi(kGoodSize, 3);
  // The order here matters: the texts are matched to the ids by position below, recommended first.
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({recommend, good});
  // The gateway names each carried reply by the operation text it was sent, so the ids
  // are keyed by those very texts.
  const QStringList texts = batch->operationTexts();
  parseJsonDic.clear();
  // With any other number of texts the map stays empty, and then no entry of the reply is stored.
  if (texts.size() == 2) {
    parseJsonDic.insert(texts.at(0), QString::fromLatin1(kRecommendId));
    parseJsonDic.insert(texts.at(1), QString::fromLatin1(kGoodId));
  }
  QPointer<ZQListenFolderVCModel> self(this);
  batch->startWithProcessedCompletionBlockWithSuccess(
      [self, completion, batch](ZQRequest& request) {
        if (!self) return;
        self->cacheToLocalTableWithData(request.responseJSONObject().value_or(QJsonValue()));
        if (completion) completion(nullptr);
      },
      [self, completion](ZQRequest& request) {
        if (!self) return;
        // Callers read a null error as success, so a failure without its own error gets the
        // default network error.
        ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (completion) completion(error);
      });
}

void ZQListenFolderVCModel::cacheToLocalTableWithData(const QJsonValue& reply) {
  const QJsonArray list = reply.toObject().value(QLatin1String("list")).toArray();
  auto store = ZQKeyValueStoreHelper::store();
  for (const QJsonValue& entry : list) {
    const QString name = entry.toObject().value(QLatin1String("name")).toString();
    const auto id = parseJsonDic.constFind(name);
    // An entry that answers none of the carried requests is not ours to store.
    if (id == parseJsonDic.constEnd()) continue;
    const bool isRecommend = *id == QLatin1String(kRecommendId);
    ZQList<ZQListenCollection>& block = isRecommend ? recommendFolders : goodFolders;
    const auto decoded = ZQBatchOperationApi::decodedResultOfItem(entry);
    if (!decoded) {
      // An entry that cannot be decoded empties its list in memory, while the copy in the table
      // stays.
      block.clear();
      continue;
    }
    // A carried request the service refused leaves its block and its cache as they were.
    const QJsonValue status = decoded->toObject().value(QLatin1String("status"));
    // An absent or null status passes, as does 0 sent as a number or as text, because both become
    // "0". A status of 500 skips the entry.
    if (!status.isUndefined() && !status.isNull() && status.toVariant().toString() != QLatin1String("0")) continue;
    block = convert(*decoded);
    // The decoded reply is stored, not the converted list, so a later cache read runs through the
    // same convert. Without a store the list in memory is still updated.
    if (store) store->putObject(*decoded, *id, table());
  }
}

}  // namespace zq
