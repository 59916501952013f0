#pragma once
// The message centre: the active user's unread counts of private letters, comment notices
// and system notices.
#include <QtGlobal>

namespace zq {

// Posted (no object) when new unread letters or notices arrived, and when one of the
// unread counts changed.
inline constexpr const char* kZQMessageCenterNotificationHasNewUnreadMessage =
    "ZQMessageCenterNotificationHasNewUnreadMessage";
inline constexpr const char* kZQMessageCenterUnreadMessageCountUpdated = "ZQMessageCenterUnreadMessageCountUpdated";

class ZQMessageCenter {
 public:
  static ZQMessageCenter& shareMessageCenter();

  // Reads the active user's unread counts from the message tables.
  void initMessageUnreadCount();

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
  bool m_messageIsNewUpdate = false;
};

}  // namespace zq
