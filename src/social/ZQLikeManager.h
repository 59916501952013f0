#pragma once
// Likes and withdrawn likes of comments, topics and other entities, sent to the service;
// for topics also a record kept on this device: the logged-in user's liked topics (one
// list per user) and each topic's like count (shared by all users), in the shared JSON
// cache. Every callback may be empty; they run on the main thread.
#include "API/ZQError.h"
#include "data/Cache.h"

#include <functional>
#include <memory>
#include <optional>

namespace zq {

class ZQBaseModel;

class ZQLikeManager : public ObjectCache {
 public:
  using Success = std::function<void()>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  // The kind of the local record of topics; every other entity keeps none (0).
  static constexpr qint64 kTopicCacheType = 100;

  static ZQLikeManager& shareLikeManager();

  // The id a like names: a book detail's bId, a programme's pId, a listener-group item's
  // entityId, a topic's tId, a comment's cId; 0 for anything else.
  static qint64 getEntityId(const std::shared_ptr<ZQBaseModel>& entity);
  // 100 for a topic, 0 for everything else.
  static qint64 getCacheType(const std::shared_ptr<ZQBaseModel>& entity);

  // Only for an entity with a local record, and only while a user is logged in: adds its
  // id to (like) or removes it from (unlike) the user's list.
  void cachelikeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType);
  // True only for an entity with a local record in the logged-in user's list.
  bool isCachedlikeEntity(const std::shared_ptr<ZQBaseModel>& entity) const;
  void cacheTopicId(qint64 topicId, qint64 likeCount);
  // The stored count; none when the topic has none.
  std::optional<qint64> likeCountForTopicId(qint64 topicId) const;

  // Sends a like (`likeType` true) or takes it back, with the caller's entity type as it
  // is. Once the service agrees the local record follows, then `success`; a refusal
  // leaves the record and goes to `failure`. No entity: `failure` with "发生错误" (code
  // 3000) and no request.
  void likeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType, qint64 entityType, Success success,
                  Failure failure);
  // A like.
  void likeEntity(const std::shared_ptr<ZQBaseModel>& entity, qint64 entityType, Success success, Failure failure);
  void handleLikeBehaviorWithEntity(const std::shared_ptr<ZQBaseModel>& entity, qint64 entityType, bool like,
                                    Success success, Failure failure);

  // "<user id>__100__topic_isLike" and "<topic id>__100__topic_likeCount".
  static QString likeListKey(qint64 userId);
  static QString likeCountKey(qint64 topicId);
};

}  // namespace zq
