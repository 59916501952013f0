#pragma once
// The listen collections that hold an entity. Keeps the collection objects of the reply's
// "list" (each with "folderId", "name", "nickName", "headPic", "entityCount") for the
// listen-collection area, which owns the collection record.
#include <QJsonArray>

#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetFolderByEntityApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetFolderByEntityApi> initWithEntityType(qint64 entityType, qint64 entityId, qint64 size);

  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/getFolderByEntity.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  // The object elements of "list", in order; empty when there is none.
  QJsonArray entityFolders;
};

}  // namespace zq
