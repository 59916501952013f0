#pragma once
// Several reader requests run one after another by the service's gateway, in one POST:
// type 0 runs them all ("serial"), type 1 stops at the first refusal ("serail_fail_fast",
// the service's own spelling). Its replies are read by the caller's parsers, which tell
// the entries apart by `ZQRRequest::actionName` of each entry's "name".
#include <QList>
#include <memory>

#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRGatewaySerialApi : public ZQRRequest {
 public:
  ZQRGatewaySerialApi(QList<std::shared_ptr<ZQRRequest>> requests, qint64 type);
  static std::shared_ptr<ZQRGatewaySerialApi> initWithRequests(QList<std::shared_ptr<ZQRRequest>> requests,
                                                               qint64 type) {
    return std::make_shared<ZQRGatewaySerialApi>(std::move(requests), type);
  }

  const QList<std::shared_ptr<ZQRRequest>>& requests() const { return m_requests; }
  qint64 type() const { return m_type; }
  // "serial" for 0, "serail_fail_fast" for 1, none for any other type.
  QString opTypeStr() const;

  QString roughUrl() const override { return QStringLiteral("/zzharu/gateway/serialOperation.action"); }
  int requestMethod() const override { return ZQRequestMethodPost; }
  // {"operations", "type"}; none when a carried request's text is refused.
  std::optional<QVariantMap> roughArgument() const override;

 protected:
  std::optional<ZQRError> refusalBeforeStart() const override;

 private:
  QList<std::shared_ptr<ZQRRequest>> m_requests;
  qint64 m_type;
};

}  // namespace zq
