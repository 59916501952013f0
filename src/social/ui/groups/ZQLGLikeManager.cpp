/*
 * Turns a like or a withdrawal into one request and reports the outcome through the completion.
 * m_finished is the gate: send closes it, either reply opens it again, and
 * handleLikeActionWithLike is where it is tested, while the add and cancel calls go straight to
 * send.
 */
#include "social/ui/groups/ZQLGLikeManager.h"

#include <QVariantMap>

#include "API/ZQLikeApi.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenerGroupDynamic.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
}

ZQLGLikeManager& ZQLGLikeManager::shareManager() {
  static ZQLGLikeManager manager;
  return manager;
}

void ZQLGLikeManager::handleLikeActionWithLike(bool like, const std::shared_ptr<ZQListenerGroupDynamic>& topic,
                                               Completion completion) {
  if (!m_finished) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("正在处理，请稍后"));
    return;
  }
  if (like)
    addLikeWithTopic(topic, std::move(completion));
  else
    cancelLikeWithTopic(topic, std::move(completion));
}

void ZQLGLikeManager::addLikeWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& topic, Completion completion) {
  send(topic, 0, std::move(completion));
}

void ZQLGLikeManager::cancelLikeWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& topic, Completion completion) {
  send(topic, 1, std::move(completion));
}

void ZQLGLikeManager::send(const std::shared_ptr<ZQListenerGroupDynamic>& topic, int opType, Completion completion) {
  const QVariantMap params{{QStringLiteral("entityId"), topic ? topic->contentId : 0},
                           {QStringLiteral("entityType"), EntityTypeGroupPost},
                           {QStringLiteral("opType"), opType}};
  // The gate opens again only after the completion has returned, so a like asked for through
  // handleLikeActionWithLike inside the completion is refused.
  m_finished = false;
  auto api = std::make_shared<ZQLikeApi>(params);
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, completion](ZQRequest&) {
        if (completion) completion(nullptr);
        m_finished = true;
      },
      [this, completion](ZQRequest& request) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("点赞失败，请稍后重试!"));
        // A failure without an error of its own gets the default network error, because a null
        // error means success to the caller.
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (completion) completion(error);
        m_finished = true;
      });
}

}  // namespace zq
