#pragma once
// The two listening counts of the service: a play or download report to the log host, and
// the one-time beta-install count.
#include "API/ZQRequest.h"

namespace zq {

// POST "/upload/playAndDown" with "id", "op" (1 play, 2 download) and "type" (1 programme).
class ZQPlayAndDownloadCountApi : public ZQRequest {
 public:
  explicit ZQPlayAndDownloadCountApi(QVariantMap params) : ZQRequest(std::move(params)) {}
  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
  std::optional<QVariantMap> requestArgument() override;
};

// GET "/zzharu/obt/updateObtCount.action" with "version" and "type".
class ZQTrialStatisticsApi : public ZQRequest {
 public:
  ZQTrialStatisticsApi(const QString& version, quint64 type)
      : ZQRequest(QVariantMap{{QStringLiteral("version"), version}, {QStringLiteral("type"), type}}) {}
  QString requestUrl() const override { return QStringLiteral("/zzharu/obt/updateObtCount.action"); }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
