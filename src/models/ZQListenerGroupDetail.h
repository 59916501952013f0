#pragma once
// A listener group.
#include "models/ZQBaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace zq {

class ZQListenerGroupDetail : public ZQBaseModel {
 public:
  qint64 groupId = 0;
  QString groupName;
  QString cover;
  QString typeName;
  qint64 userCount = 0;
  qint64 recommentCount = 0;
  qint64 audioCount = 0;
  double createTime = 0;  // milliseconds since 1970
  quint64 entryType = 0;
  QString groupDesc;
  quint64 role = 0;  // the viewer's role: 1 president, 2 vice-president, 3 member, 4/5 not a member
  qint64 topicCount = 0;

  // A group from its object; none for a value that is not an object or an empty object.
  static std::shared_ptr<ZQListenerGroupDetail> listenerGroupDetailWithDict(const QJsonValue& dict);
  // The stored form of every group cache: the twelve keys of the reply, an absent text
  // as JSON null; none for no group. Reading it back gives an equal group.
  static std::optional<QJsonObject> convertToDictWithGroupDetail(const ZQListenerGroupDetail* detail);
  // No result for a value that is not an object; otherwise at most one group.
  static ZQOptionalList<ZQListenerGroupDetail> getListenerGroupDetailWithData(const QJsonValue& group);
};

}  // namespace zq
