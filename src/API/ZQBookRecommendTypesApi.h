#pragma once
// The recommendation sections of a page ("type", "typeId", "size"). Keeps the section
// objects of the reply's "list" for the rankings-and-lists area, which builds its records.
#include <QJsonArray>

#include "API/ZQParamsApi.h"

namespace zq {

class ZQBookRecommendTypesApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQBookRecommendTypesApi> initWithType(quint64 type, qint64 typeId, qint64 size);
  static std::shared_ptr<ZQBookRecommendTypesApi> bookRecommendTypesApiWithType(quint64 type, qint64 typeId,
                                                                                qint64 size) {
    return initWithType(type, typeId, size);
  }

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getRecommendTypes.action"); }
  // True when there is at least one section.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QJsonArray recommends;
};

}  // namespace zq
