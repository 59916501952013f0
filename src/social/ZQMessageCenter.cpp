#include "social/ZQMessageCenter.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"

namespace zq {

ZQMessageCenter& ZQMessageCenter::shareMessageCenter() {
  static ZQMessageCenter center;
  return center;
}

void ZQMessageCenter::initMessageUnreadCount() {
  const qint64 userId = ZQUserManager::shareUserManager().activeUserId();
  auto& db = ZQDBManager::shareDBManager();
  m_unreadChatSession = db.getUnreadChatCountWithActiveUserId(userId);
  m_unreadSystemNotice = db.getUnreadSysMsgCountWithActiveUserId(userId);
  m_unreadCommentNotice = db.getUnreadCommentCountWithActiveUserId(userId);
}

}  // namespace zq
