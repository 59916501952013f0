#pragma once
// A notice from the service to the user.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQSystemNotice : public ZQBaseModel {
 public:
  qint64 msgId = 0;
  qint64 userId = 0;
  QString userNickName;
  QString userCover;
  double createTime = 0;  // seconds since 1970
  QString content;
  qint64 readState = 0;

  // No result unless the reply is an object whose "list" is a non-empty array.
  static ZQOptionalList<ZQSystemNotice> getSystemNoticeListithDataSource(const QJsonValue& reply);
};

}  // namespace zq
