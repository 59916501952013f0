#pragma once
// Items related to a book (type 0) or a programme (any other type).
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQRelativeRecommendApi : public ZQParamsApi {
 public:
  ZQRelativeRecommendApi(QVariantMap params, qint64 entityType)
      : ZQParamsApi(std::move(params)), m_entityType(entityType) {}
  // "type", "id", "size".
  static std::shared_ptr<ZQRelativeRecommendApi> initWithEntityType(qint64 entityType, qint64 entityId, quint64 size);

  qint64 entityType() const { return m_entityType; }

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getRecommendByEntity.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  // ZQBook records for type 0, ZQProgramme records otherwise.
  ZQList<ZQBaseModel> recommendEntitys;

 private:
  qint64 m_entityType = 0;
};

}  // namespace zq
