#pragma once
// The listen collections that hold an entity.
#include "API/ZQParamsApi.h"
#include "models/ZQListenCollection.h"

namespace zq {

class ZQGetFolderByEntityApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetFolderByEntityApi> initWithEntityType(qint64 entityType, qint64 entityId, qint64 size);

  QString requestUrl() const override { return QStringLiteral("/zzharu/collection/getFolderByEntity.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  // The collections of "list", in order; empty when there is none.
  ZQList<ZQListenCollection> entityFolders;
};

}  // namespace zq
