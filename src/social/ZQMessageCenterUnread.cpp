/*
 * Asks the service for the unread figures in one request and, on success, stores the new-fans
 * figure, posts it to observers and then runs the caller's block. A failed request leaves the
 * stored figure alone and hands the caller an error.
 */
#include "social/ZQMessageCenter.h"

#include <QVariantMap>

#include "API/ZQError.h"
#include "API/ZQGetUnreadMsgApi.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {

void ZQMessageCenter::getUnreadMessageFromServerComplete(std::function<void()> complete,
                                                         std::function<void(const std::shared_ptr<const ZQError>&)> failure) {
  if (ZQUserManager::shareUserManager().token().isEmpty()) return;
  auto api = std::make_shared<ZQGetUnreadMsgApi>();
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, complete](ZQRequest& request) {
        const auto& reply = static_cast<ZQGetUnreadMsgApi&>(request);
        // Stored before the post, so an observer that reads the centre back gets the figure the
        // post carries.
        m_unreadNewFans = reply.newFansCount;
        NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kZQMessageCenterNotificationNewFansNotification), nullptr,
            QVariantMap{{QString::fromLatin1(kNoticeUnreadFansNoticeCountKey), reply.newFansCount}});
        if (complete) complete();
      },
      [failure](ZQRequest& request) {
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
