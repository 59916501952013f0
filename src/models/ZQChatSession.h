#pragma once
// One conversation of the private-letter list.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQChatSession : public ZQBaseModel {
 public:
  qint64 msgId = 0;
  qint64 userId = 0;
  QString userNickName;
  QString userCover;
  double createTime = 0;  // milliseconds since 1970
  QString content;
  qint64 unreadCount = 0;
  qint64 readState = 0;

  // No result unless the reply is an object whose "list" is a non-empty array.
  static ZQOptionalList<ZQChatSession> getChatSessionListWithDataSource(const QJsonValue& reply);
};

}  // namespace zq
