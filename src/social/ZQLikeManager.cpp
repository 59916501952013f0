/*
 * Sends likes and unlikes, and keeps on the device which topics each user has liked. Both
 * likeEntity overloads end in handleLikeBehaviorWithEntity; once the service accepts,
 * cachelikeEntity edits the user's stored id list, the same list isCachedlikeEntity searches. Only
 * topics are remembered, though other kinds of entity can be liked. Like counts are separate
 * entries, one per topic and not tied to a user.
 */
#include "social/ZQLikeManager.h"

#include "API/ZQLikeApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQComment.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "models/ZQTopic.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace zq {

namespace {
const QLatin1String kLikeManagerTopicListKey("zqTopic");

// The stored ids of the user's list; ids are read as 64-bit integers (a stored number
// that is not an integer never matches).
QJsonArray likeManagerStoredIds(const ZQLikeManager& manager, qint64 userId) {
  const auto stored = manager.getObjectFromCacheWithKey(ZQLikeManager::likeListKey(userId));
  if (!stored) return {};
  // An entry of another shape reads as an empty list, since toObject and toArray return empty
  // values on a type mismatch.
  return stored->toObject().value(kLikeManagerTopicListKey).toArray();
}

// The fallback given to toInteger is chosen to differ from id, so a stored 2.5 matches nothing:
// for id 7 it reads as 0, for id 0 as 1.
bool likeManagerSameId(const QJsonValue& stored, qint64 id) {
  return stored.isDouble() && stored.toInteger(id == 0 ? 1 : 0) == id;
}
}  // namespace

ZQLikeManager& ZQLikeManager::shareLikeManager() {
  static ZQLikeManager manager;
  return manager;
}

// Both kinds of key start with a plain number, a user id here and a topic id in likeCountKey. The
// different endings keep user 7 and topic 7 apart.
QString ZQLikeManager::likeListKey(qint64 userId) {
  return QStringLiteral("%1__%2__topic_isLike").arg(userId).arg(kTopicCacheType);
}

QString ZQLikeManager::likeCountKey(qint64 topicId) {
  return QStringLiteral("%1__%2__topic_likeCount").arg(topicId).arg(kTopicCacheType);
}

// The id's field depends on the entity's actual type, so the casts are tried in turn. A null
// entity fails every cast and gives 0, as does a type not listed.
qint64 ZQLikeManager::getEntityId(const std::shared_ptr<ZQBaseModel>& entity) {
  if (const auto book = std::dynamic_pointer_cast<ZQBookDetail>(entity)) return book->bId;
  if (const auto programme = std::dynamic_pointer_cast<ZQProgramme>(entity)) return programme->pId;
  if (const auto item = std::dynamic_pointer_cast<ZQLGDynamicEntity>(entity)) return item->entityId;
  if (const auto topic = std::dynamic_pointer_cast<ZQTopic>(entity)) return topic->tId;
  if (const auto comment = std::dynamic_pointer_cast<ZQComment>(entity)) return comment->cId;
  return 0;
}

// 0 means the entity is not remembered; cachelikeEntity and isCachedlikeEntity both stop on it.
qint64 ZQLikeManager::getCacheType(const std::shared_ptr<ZQBaseModel>& entity) {
  return std::dynamic_pointer_cast<ZQTopic>(entity) ? kTopicCacheType : 0;
}

void ZQLikeManager::cachelikeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType) {
  const auto& users = ZQUserManager::shareUserManager();
  if (getCacheType(entity) == 0 || !users.clientIsLogin()) return;
  const qint64 id = getEntityId(entity);
  QJsonArray ids = likeManagerStoredIds(*this, users.activeUserId());
  bool listed = false;
  // Runs backwards because removeAt shifts the later elements down. An unlike removes every copy,
  // so [5, 9, 5] without 5 becomes [9]; a like of 9 finds it listed and adds nothing.
  for (qsizetype i = ids.size() - 1; i >= 0; --i) {
    if (!likeManagerSameId(ids.at(i), id)) continue;
    if (likeType) {
      listed = true;
    } else {
      ids.removeAt(i);
    }
  }
  if (likeType && !listed) ids.append(id);
  cacheDataWithJsonObject(QJsonObject{{kLikeManagerTopicListKey, ids}}, likeListKey(users.activeUserId()));
}

bool ZQLikeManager::isCachedlikeEntity(const std::shared_ptr<ZQBaseModel>& entity) const {
  const auto& users = ZQUserManager::shareUserManager();
  // Without a login the answer is false, whatever lists are stored.
  if (getCacheType(entity) == 0 || !users.clientIsLogin()) return false;
  const qint64 id = getEntityId(entity);
  for (const QJsonValue& stored : likeManagerStoredIds(*this, users.activeUserId()))
    if (likeManagerSameId(stored, id)) return true;
  return false;
}

void ZQLikeManager::cacheTopicId(qint64 topicId, qint64 likeCount) {
  cacheDataWithJsonObject(QJsonObject{{QStringLiteral("likeCount"), likeCount}}, likeCountKey(topicId));
}

std::optional<qint64> ZQLikeManager::likeCountForTopicId(qint64 topicId) const {
  const auto stored = getObjectFromCacheWithKey(likeCountKey(topicId));
  if (!stored) return std::nullopt;
  const QJsonValue count = stored->toObject().value(QLatin1String("likeCount"));
  if (!count.isDouble()) return std::nullopt;
  // Integers come back exact; a count that went through a double is cut to whole likes and
  // held inside qint64 (2^63 - 1 comes back from a double as 2^63). The stored count is
  // the service's, shown as it is, a negative one too.
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  // kMin serves as the mark for "not an integer". A count that really is kMin also falls through,
  // and the range check below turns it back into kMin. A stored 12.7 becomes 12, and -3.5 becomes
  // -3.
  const qint64 exact = count.toInteger(kMin);
  if (exact != kMin) return exact;
  const double d = std::trunc(count.toDouble());
  if (!std::isfinite(d)) return std::nullopt;
  // The bounds are tested before the cast, because converting a double outside the range of qint64
  // is undefined. 2^63 itself is already one too large.
  if (d >= 0x1p63) return std::numeric_limits<qint64>::max();
  if (d <= -0x1p63) return kMin;
  return qint64(d);
}

void ZQLikeManager::likeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType, qint64 entityType,
                               Success success, Failure failure) {
  handleLikeBehaviorWithEntity(entity, entityType, likeType, std::move(success), std::move(failure));
}

void ZQLikeManager::likeEntity(const std::shared_ptr<ZQBaseModel>& entity, qint64 entityType, Success success,
                               Failure failure) {
  handleLikeBehaviorWithEntity(entity, entityType, true, std::move(success), std::move(failure));
}

void ZQLikeManager::handleLikeBehaviorWithEntity(const std::shared_ptr<ZQBaseModel>& entity, qint64 entityType,
                                                 bool like, Success success, Failure failure) {
  // Without an entity nothing is sent, and failure runs before the function returns.
  if (!entity) {
    if (failure) failure(ZQError::errorWithMessage(QStringLiteral("发生错误"), 3000));
    return;
  }
  // opType runs against the bool: 0 is a like, 1 an unlike.
  auto api = std::make_shared<ZQLikeApi>(QVariantMap{{QStringLiteral("entityId"), getEntityId(entity)},
                                                     {QStringLiteral("entityType"), entityType},
                                                     {QStringLiteral("opType"), like ? 0 : 1}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, entity, like, success = std::move(success)](ZQRequest&) {
        // The list is updated before success runs, so a block that asks isCachedlikeEntity about a
        // topic sees the new state. The captured pointer keeps the entity alive until the reply.
        cachelikeEntity(entity, like);
        if (success) success();
      },
      [failure = std::move(failure)](ZQRequest& request) {
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
