#pragma once
// One private letter of a conversation.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQChatMessageDetail : public ZQBaseModel {
 public:
  qint64 msgId = 0;
  qint64 senderId = 0;
  qint64 otherUserId = 0;  // the other party of the conversation
  QString otherUserNick;
  QString otherUserCover;
  QString content;
  double createTime = 0;  // milliseconds since 1970
  qint64 readState = 0;
  QString sendId;
  qint64 sendOk = 0;  // 1 being sent, 0 sent, -1 sending failed
  double contentStrWidth = 0;
  double contentStrHeight = 0;
  bool fake = false;
  QString displayCreateTime;

  // No result unless the reply is an object whose "msgList" is a non-empty array; every
  // letter carries the other party given once beside the list.
  static ZQOptionalList<ZQChatMessageDetail> getChatMessageDetailWithDataSource(const QJsonValue& reply);
};

}  // namespace zq
