/*
 * Loads recommended announcers from the local store or the network. The cache date and the stored
 * rows feed a pure planning function, and its plan decides whether the store answers at once and
 * whether a failed request may fall back on it. A reply is tagged with its list kind, stored if it
 * is the first page, and then handed to the caller.
 */
#include "social/ZQDataManagerAnnouncer.h"

#include "API/ZQGetRecommendUserApi.h"
#include "data/ZQDBManager.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

namespace zq {

bool isListenBarAnnouncerCacheFresh(const std::optional<QDateTime>& date, const QDateTime& now) {
  if (!date || !date->isValid()) return false;
  // The limit is 86400 * 1000 = 86,400,000 ms. Exactly one day old is still fresh, and one
  // millisecond more is stale.
  return date->msecsTo(now) <= kListenBarAnnouncerCacheLifetime * 1000;
}

ZQAnnouncerLoadPlan planListenBarRecommendAnnouncers(bool allowCache, bool fresh, bool hasStoredRows,
                                                     bool isForSecondView) {
  if (!allowCache) return {false, !isForSecondView};
  // The date is shared by all kinds, so it can be fresh while this kind has no rows. Then the
  // request goes out without a fall-back, as the store was just found empty.
  if (fresh) return {hasStoredRows, false};
  return {false, true};
}

void getListenBarRecommendAnnouncersWithOpenType(const QString& opType, qint64 referId, qint64 pageSize, qint64 type,
                                                 qint64 needAlbum, qint64 needFollow, bool allowCache,
                                                 bool isForSecondView, bool isResetTime,
                                                 std::function<void(const ZQList<ZQAnnouncer>& announcers)> success,
                                                 std::function<void(const ZQErrorPtr& error)> failure) {
  auto& db = ZQDBManager::shareDBManager();
  const QString key = QString::fromLatin1(kListenBarAnnouncerCacheKey);
  // The stored rows are read only where the plan needs them: a fresh date asks whether
  // there are any.
  bool fresh = false;
  ZQList<ZQAnnouncer> stored;
  if (allowCache) {
    const QDateTime date = UserDefaults::standard().dateForKey(key);
    fresh = isListenBarAnnouncerCacheFresh(date.isValid() ? std::optional<QDateTime>(date) : std::nullopt,
                                           Clock::current()->now());
    if (fresh) stored = db.queryAllAnnouncersWithType(type);
  }
  // When the date is stale, `stored` is empty because it was never read, not because the table is;
  // the plan ignores hasStoredRows in that case.
  const ZQAnnouncerLoadPlan plan = planListenBarRecommendAnnouncers(allowCache, fresh, !stored.isEmpty(),
                                                                    isForSecondView);
  if (plan.answerFromStore) {
    if (success) success(stored);
    return;
  }
  auto api = ZQGetRecommendUserApi::initRecommendUserWithOpenType(opType, referId, pageSize, type, needAlbum,
                                                                  needFollow);
  api->startWithProcessedCompletionBlockWithSuccess(
      [success, type, referId, isResetTime, key](ZQRequest& request) {
        const auto& reply = static_cast<ZQGetRecommendUserApi&>(request).announcerList;
        // A reply without a list is treated as an empty page and still counts as success.
        const ZQList<ZQAnnouncer> page = reply.value_or(ZQList<ZQAnnouncer>());
        for (const auto& a : page) {
          // Tagged before saving, so the stored rows and the caller's records carry the same kind.
          if (a) a->aType = type;
        }
        // The stored copy and its date stand for the first page only.
        if (referId == 0) {
          ZQDBManager::shareDBManager().saveAnnouncerIntoDB(page, type);
          // Without isResetTime the rows are replaced but the old date stands, so the copy goes
          // stale on its earlier schedule.
          if (isResetTime) UserDefaults::standard().setDate(Clock::current()->now(), key);
        }
        if (success) success(page);
      },
      [success, failure, type, fallBack = plan.fallBackOnFailure](ZQRequest& request) {
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (fallBack && success) {
          // Read again at failure time, since rows may have been saved while the request was under
          // way. If there are none, or no success block was given, the error is reported.
          const ZQList<ZQAnnouncer> rows = ZQDBManager::shareDBManager().queryAllAnnouncersWithType(type);
          if (!rows.isEmpty()) {
            success(rows);
            return;
          }
        }
        if (failure) failure(error);
      });
}

}  // namespace zq
