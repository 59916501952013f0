#pragma once
// The message centre: the active user's unread counts of private letters, comment notices
// and system notices.
#include <QtGlobal>
#include <functional>
#include <memory>

namespace zq {

class ZQError;

// Posted (no object) when new unread letters or notices arrived, and when one of the
// unread counts changed.
inline constexpr const char* kZQMessageCenterNotificationHasNewUnreadMessage =
    "ZQMessageCenterNotificationHasNewUnreadMessage";
inline constexpr const char* kZQMessageCenterUnreadMessageCountUpdated = "ZQMessageCenterUnreadMessageCountUpdated";
// Posted with {"kNoticeUnreadFansNoticeCountKey": the number of new fans} when the
// server's unread counts arrive (and by the user's own centre at load).
inline constexpr const char* ZQMessageCenterNotificationNewFansNotification =
    "ZQMessageCenterNotificationNewFansNotification";
inline constexpr const char* kNoticeUnreadFansNoticeCountKey = "kNoticeUnreadFansNoticeCountKey";

class ZQMessageCenter {
 public:
  static ZQMessageCenter& shareMessageCenter();

  // Reads the active user's unread counts from the message tables.
  void initMessageUnreadCount();
  // While a session token is stored, asks the server for the unread counts; on the reply
  // the new-fans count is kept and announced (the other counts belong to the letter and
  // notice lists). Either block may be empty.
  void getUnreadMessageFromServerComplete(std::function<void()> complete,
                                          std::function<void(const std::shared_ptr<const ZQError>&)> failure);
  qint64 unreadNewFans() const { return m_unreadNewFans; }

  qint64 unreadChatSession() const { return m_unreadChatSession; }
  qint64 unreadSystemNotice() const { return m_unreadSystemNotice; }
  qint64 unreadCommentNotice() const { return m_unreadCommentNotice; }

  // New messages arrived since the user last went to them.
  bool messageIsNewUpdate() const { return m_messageIsNewUpdate; }
  void setMessageIsNewUpdate(bool isNew) { m_messageIsNewUpdate = isNew; }

 private:
  ZQMessageCenter() = default;
  qint64 m_unreadChatSession = 0;
  qint64 m_unreadSystemNotice = 0;
  qint64 m_unreadCommentNotice = 0;
  qint64 m_unreadNewFans = 0;
  bool m_messageIsNewUpdate = false;
};

}  // namespace zq
