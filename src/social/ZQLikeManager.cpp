#include "social/ZQLikeManager.h"

#include "API/ZQLikeApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQTopic.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zq {

namespace {
// The entity-type mark the keys carry for topics.
constexpr int kTopicMark = 100;
const QLatin1String kTopicListKey("zqTopic");
}  // namespace

ZQLikeManager& ZQLikeManager::shareLikeManager() {
  static ZQLikeManager manager;
  return manager;
}

QString ZQLikeManager::likeListKey(qint64 userId) {
  return QStringLiteral("%1__%2__topic_isLike").arg(userId).arg(kTopicMark);
}

QString ZQLikeManager::likeCountKey(qint64 topicId) {
  return QStringLiteral("%1__%2__topic_likeCount").arg(topicId).arg(kTopicMark);
}

void ZQLikeManager::cachelikeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType) {
  const auto topic = std::dynamic_pointer_cast<ZQTopic>(entity);
  const auto& users = ZQUserManager::shareUserManager();
  if (!topic || !users.clientIsLogin()) return;
  const QString key = likeListKey(users.activeUserId());
  QJsonObject stored = getObjectFromCacheWithKey(key).value_or(QJsonValue()).toObject();
  QJsonArray ids = stored.value(kTopicListKey).toArray();
  for (qsizetype i = ids.size() - 1; i >= 0; --i) {
    if (qint64(ids.at(i).toDouble()) == topic->tId) ids.removeAt(i);
  }
  if (likeType) ids.append(topic->tId);
  stored.insert(kTopicListKey, ids);
  cacheDataWithJsonObject(stored, key);
}

bool ZQLikeManager::isCachedlikeEntity(const std::shared_ptr<ZQBaseModel>& entity) const {
  const auto topic = std::dynamic_pointer_cast<ZQTopic>(entity);
  const auto& users = ZQUserManager::shareUserManager();
  if (!topic || !users.clientIsLogin()) return false;
  const auto stored = getObjectFromCacheWithKey(likeListKey(users.activeUserId()));
  if (!stored) return false;
  for (const QJsonValue& id : stored->toObject().value(kTopicListKey).toArray()) {
    if (qint64(id.toDouble()) == topic->tId) return true;
  }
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
  return qint64(count.toDouble());
}

void ZQLikeManager::likeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType, qint64 entityType,
                              std::function<void()> success, std::function<void(const ZQErrorPtr& error)> failure) {
  auto topic = std::dynamic_pointer_cast<ZQTopic>(entity);
  if (!entity) {
    if (failure) failure(ZQError::errorWithMessage(QStringLiteral("发生错误"), 3000));
    return;
  }
  auto api = std::make_shared<ZQLikeApi>(QVariantMap{{QStringLiteral("entityId"), topic ? topic->tId : 0},
                                                     {QStringLiteral("entityType"), entityType},
                                                     {QStringLiteral("opType"), likeType ? 0 : 1}});
  api->startWithParsedCompletionBlockWithSuccess(
      [this, entity, likeType, success](ZQRequest&) {
        cachelikeEntity(entity, likeType);
        if (success) success();
      },
      [failure](ZQRequest& request) {
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
