#pragma once
// A page of a listener group's posts (or, "type" 100 with "userId", of one member's).
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQLGDynamicFrame;

class ZQGetGroupContentListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetGroupContentListApi> initListenerGroupDynamicListApiWithType(
      qint64 type, qint64 contentType, qint64 groupId, qint64 size, qint64 referId, qint64 likeCount,
      const QString& opType);

  QString requestUrl() const override { return QStringLiteral("/zzharu/group/getGroupContentList.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQLGDynamicFrame> contentList;
};

}  // namespace zq
