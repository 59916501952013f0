#pragma once
// Several reader requests in one round trip of the service's gateway, run side by side.
// The carried requests travel only as operation texts (their path and own arguments,
// unsigned); the gateway request itself gets the common parameters and the signature.
// Start it with a ZQRBatchOperationParser made with the same requests: each carried
// request's parser then reads its own part of the reply.
#include <QList>
#include <memory>

#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRGatewayParallelApi : public ZQRRequest {
 public:
  explicit ZQRGatewayParallelApi(QList<std::shared_ptr<ZQRRequest>> requests);
  static std::shared_ptr<ZQRGatewayParallelApi> initWithRequests(QList<std::shared_ptr<ZQRRequest>> requests) {
    return std::make_shared<ZQRGatewayParallelApi>(std::move(requests));
  }

  const QList<std::shared_ptr<ZQRRequest>>& requests() const { return m_requests; }

  QString roughUrl() const override { return QStringLiteral("/zzharu/gateway/batchOperation.action"); }
  // {"operations": the operations text}; none when a carried request's text is refused.
  std::optional<QVariantMap> roughArgument() const override;

 protected:
  // A carried value holding "&", "=", "?" or "#" fails the call with errorArgumentWrong.
  std::optional<ZQRError> refusalBeforeStart() const override;

 private:
  QList<std::shared_ptr<ZQRRequest>> m_requests;
};

}  // namespace zq
