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
  // Local send number of a letter the service has not confirmed yet (one above the
  // chat's highest); 0 once it is confirmed.
  qint64 sendId = 0;
  qint64 sendOk = 0;  // 1 being sent, 0 sent, -1 sending failed
  // The laid-out size of `content`, measured once by the conversation screen.
  double contentStrWidth = 0;
  double contentStrHeight = 0;
  qint64 fake = 0;  // 1 while the letter exists only on this device
  qint64 displayCreateTime = 0;  // 0 not decided yet, 1 the time shows above it, 2 it does not

  // No result unless the reply is an object whose "msgList" is a non-empty array; every
  // letter carries the other party given once beside the list.
  static ZQOptionalList<ZQChatMessageDetail> getChatMessageDetailWithDataSource(const QJsonValue& reply);
};

}  // namespace zq
