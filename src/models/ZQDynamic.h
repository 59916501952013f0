#pragma once
// An item of the dynamics feed: what a user did (published, commented, collected...).
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQDynamic : public ZQBaseModel {
 public:
  qint64 dy_id = 0;
  qint64 dy_userId = 0;
  QString dy_nickName;
  QString dy_userCover;
  qint64 contentType = 0;
  QString dy_des;
  double dy_createTime = 0;  // milliseconds since 1970
  qint64 dy_commentCount = 0;
  qint64 dy_entityId = 0;
  qint64 dy_entityType = 0;
  QString dy_entityName;
  QString dy_entityCover;
  QString dy_entityAnnouncer;
  qint64 entitySource = 0;
  qint64 dy_flag = 0;

  // No result for a reply that is not an object; an empty list when it has no items.
  static ZQOptionalList<ZQDynamic> getDynamicsWithData(const QJsonValue& reply);
};

}  // namespace zq
