#pragma once
// A programme's detail ("ablumn") with its uploader ("user").
#include <QList>

#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQProgramme;
class ZQAnnouncer;

class ZQProgramDetailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQProgramDetailApi> initWithProgramId(qint64 programId);

  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getAblumnDetail.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  std::shared_ptr<ZQProgramme> programe;
  // Set (together) only when "user" gave an announcer.
  ZQOptionalList<ZQAnnouncer> announcers;
  std::optional<QList<qint64>> announcerIds;
};

}  // namespace zq
