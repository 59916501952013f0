#pragma once
// Lists of listener groups: the user's own (type 0, 2) or a category's (type 3).
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenerGroupDetail;

// One group per object of the reply's "list", in order; empty when there is none.
ZQList<ZQListenerGroupDetail> listenerGroupsFromReply(const QJsonValue& json);

class ZQGetGroupListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  // "type", "id" (the category).
  static std::shared_ptr<ZQGetGroupListApi> initWithType(quint64 type, qint64 categoryId);
  // "type", "size", "referId", "opType".
  static std::shared_ptr<ZQGetGroupListApi> initWithType(quint64 type, qint64 size, qint64 referId,
                                                         const QString& opType);

  QString requestUrl() const override { return QStringLiteral("/zzharu/group/getGroupList.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQListenerGroupDetail> groupList;
};

}  // namespace zq
