/*
 * Loads books in steps, choosing for each load between the stored first page, a page request and a
 * request by ids. Each step ends by moving the queue allIds, pageNum and isPageFirst on, and the
 * next load reads its parameters from them. One request object is reused throughout, so its reply
 * fields are cleared before each load.
 */
#include "store/ZQBoutiqueBookApiPageHelper.h"

#include "API/ZQNetManager.h"
#include "data/ZQSimpleDBCache.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

namespace {
const QString kNoNetworkMessage = QStringLiteral("无可用网络，请检查您的网络设置!");
}

ZQBoutiqueBookApiPageHelper::ZQBoutiqueBookApiPageHelper(qint64 size)
    : boutiqueBookApi(std::make_shared<ZQBoutiqueBookApi>()), pageSize(size) {
  boutiqueBookApi->pageSize = size;
}

std::shared_ptr<ZQBoutiqueBookApiPageHelper> ZQBoutiqueBookApiPageHelper::initWithPageSize(qint64 pageSize) {
  return std::make_shared<ZQBoutiqueBookApiPageHelper>(pageSize);
}

QString ZQBoutiqueBookApiPageHelper::cacheKey() const {
  // The seed holds no page size, so pagers of different sizes ask with the same seed.
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQBoutiqueBookApiPageHelper"));
}

// Anything but an array gives an empty list. For example [5, " 6 ", "x", null] gives 5 and 6.
QList<qint64> ZQBoutiqueBookApiPageHelper::idsOfValue(const QJsonValue& value) {
  QList<qint64> ids;
  for (const QJsonValue& element : value.toArray()) {
    if (element.isDouble()) {
      ids.append(qint64(element.toDouble()));
    } else if (element.isString()) {
      bool ok = false;
      const qint64 id = element.toString().trimmed().toLongLong(&ok);
      if (ok) ids.append(id);
    }
  }
  return ids;
}

QList<qint64> ZQBoutiqueBookApiPageHelper::requestIds() const {
  if (!allIds) return {};
  return allIds->mid(0, qMax<qint64>(0, qMin<qint64>(allIds->size(), pageSize)));
}

// Must remove exactly the ids requestIds() returns, or books would be skipped or asked for twice.
void ZQBoutiqueBookApiPageHelper::dropRequestedIds() {
  if (allIds) allIds->remove(0, qMax<qint64>(0, qMin<qint64>(allIds->size(), pageSize)));
}

// With pageSize 10, 25 ids leave 15 queued and pageNum stays; 8 ids empty the queue, so
// isPageFirst turns true and pageNum goes from 1 to 2.
void ZQBoutiqueBookApiPageHelper::setCachedIds(const QList<qint64>& ids) {
  cachedIds = ids;
  if (ids.isEmpty()) return;
  isPageFirst = false;
  allIds = ids;
  dropRequestedIds();
  isPageFirst = allIds->isEmpty();
  if (isPageFirst) ++pageNum;
}

void ZQBoutiqueBookApiPageHelper::reset() {
  cachedIds.reset();
  allIds.reset();
  pageNum = 1;
  isFinished = false;
  isPageFirst = true;
  isFirstRequest = true;
}

bool ZQBoutiqueBookApiPageHelper::applyStoredFirstPage() {
  const auto stored = getObjectFromCache();
  if (!stored || !stored->isObject()) return false;
  boutiqueBookApi->parseResponseWithJSONObject(*stored);
  return true;
}

void ZQBoutiqueBookApiPageHelper::requsetListForResult(Result result) {
  isLoading = true;
  ZQBoutiqueBookApi& api = *boutiqueBookApi;
  api.pageNum = pageNum;
  // An empty queue sends no ids, which makes this a page request.
  api.ids = requestIds();
  api.boutiqueBooks.reset();
  api.pageIds = QJsonValue();
  api.setError(nullptr);

  if (isFirstRequest && checkCacheValid() && applyStoredFirstPage()) {
    setCachedIds(idsOfValue(api.pageIds));
    if (result) result(false, nullptr, api);
    isFirstRequest = false;
    isLoading = false;
    return;
  }

  // The callbacks hold the pager weakly: once it is gone, a late reply runs no result.
  const std::weak_ptr<ZQBoutiqueBookApiPageHelper> weak = weak_from_this();
  api.startWithProcessedCompletionBlockWithSuccess(
      [weak, result](ZQRequest&) {
        if (const auto self = weak.lock()) self->onSuccess(result);
      },
      [weak, result](ZQRequest&) {
        if (const auto self = weak.lock()) self->onFailure(result);
      });
}

void ZQBoutiqueBookApiPageHelper::onSuccess(const Result& result) {
  ZQBoutiqueBookApi& api = *boutiqueBookApi;
  const QList<qint64> replyIds = idsOfValue(api.pageIds);
  // A reply that carries an error leaves the queue and page number alone, so the next load asks
  // for the same books again.
  if (api.error()) {
    const ZQErrorPtr error = api.error();
    if (result) result(isFinished, error, api);
    isLoading = false;
    return;
  }
  // Only a page request can end the list; a reply to an id request may lack ids without meaning
  // the end.
  isFinished = isPageFirst && replyIds.isEmpty();
  if (isPageFirst) {
    if (isFirstRequest) {
      const auto reply = api.responseJSONObject();
      if (reply && api.boutiqueBooks && !api.boutiqueBooks->isEmpty()) cacheDataWithJsonObject(*reply);
      isFirstRequest = false;
    }
    allIds = replyIds.isEmpty() ? std::nullopt : std::optional<QList<qint64>>(replyIds);
  }
  // The books of this reply are done with, after a page request too: 25 ids at size 10 go to 15,
  // then 5, then 0, and pageNum rises.
  dropRequestedIds();
  isPageFirst = !allIds || allIds->isEmpty();
  if (isPageFirst) ++pageNum;
  if (result) result(isFinished, nullptr, api);
  isLoading = false;
}

void ZQBoutiqueBookApiPageHelper::onFailure(const Result& result) {
  ZQBoutiqueBookApi& api = *boutiqueBookApi;
  if (!ZQNetManager::networkIsAvailable()) {
    // Swaps the message but keeps the failed request's code.
    const qint64 code = api.error() ? api.error()->errorCode() : kZQNoErrorCode;
    api.setError(ZQError::errorWithMessage(kNoNetworkMessage, code));
  }
  if (isFirstRequest && applyStoredFirstPage()) {
    // A stored first page of any age stands in for the reply. It is taken over exactly as
    // a cache hit, so the next load goes on after it instead of repeating page 1.
    setCachedIds(idsOfValue(api.pageIds));
    const ZQErrorPtr none;
    if (result) result(false, none, api);
    isFirstRequest = false;
    isLoading = false;
    return;
  }
  const ZQErrorPtr error = api.error() ? api.error() : ZQError::defaultNetworkError();
  if (result) result(isFinished, error, api);
  isLoading = false;
}

}  // namespace zq
