#pragma once
// Likes of topics kept on this device: the current user's liked topics (one list per user)
// and each topic's like count (shared by all users), in the shared JSON cache.
#include "API/ZQError.h"
#include "data/Cache.h"

#include <functional>
#include <memory>
#include <optional>

namespace zq {

class ZQBaseModel;

class ZQLikeManager : public ObjectCache {
 public:
  static ZQLikeManager& shareLikeManager();

  // Topics only, and only while a user is logged in: adds the topic's id to (like) or
  // removes it from (unlike) the user's list.
  void cachelikeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType);
  // True for a topic in the logged-in user's list.
  bool isCachedlikeEntity(const std::shared_ptr<ZQBaseModel>& entity) const;
  void cacheTopicId(qint64 topicId, qint64 likeCount);
  // Sends a like (or takes it back) for a topic and, once the service agrees, records the
  // state for the user. No entity: failure with "发生错误" (code 3000).
  void likeEntity(const std::shared_ptr<ZQBaseModel>& entity, bool likeType, qint64 entityType,
                  std::function<void()> success, std::function<void(const ZQErrorPtr& error)> failure);
  // The stored count; none when the topic has none.
  std::optional<qint64> likeCountForTopicId(qint64 topicId) const;

  // "<user id>__100__topic_isLike" and "<topic id>__100__topic_likeCount".
  static QString likeListKey(qint64 userId);
  static QString likeCountKey(qint64 topicId);
};

}  // namespace zq
