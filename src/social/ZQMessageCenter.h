#pragma once
// The message centre: the active user's unread counts of private letters, comment notices
// and system notices.
#include <QtGlobal>

namespace zq {

class ZQMessageCenter {
 public:
  static ZQMessageCenter& shareMessageCenter();

  // Reads the active user's unread counts from the message tables.
  void initMessageUnreadCount();

  qint64 unreadChatSession() const { return m_unreadChatSession; }
  qint64 unreadSystemNotice() const { return m_unreadSystemNotice; }
  qint64 unreadCommentNotice() const { return m_unreadCommentNotice; }

 private:
  ZQMessageCenter() = default;
  qint64 m_unreadChatSession = 0;
  qint64 m_unreadSystemNotice = 0;
  qint64 m_unreadCommentNotice = 0;
};

}  // namespace zq
