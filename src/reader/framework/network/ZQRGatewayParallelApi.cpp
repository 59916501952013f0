/*
 * Packs the carried requests into one "operations" argument, and builds the same text before the
 * start so that a call whose argument cannot be made is refused.
 */
#include "reader/framework/network/ZQRGatewayParallelApi.h"

#include "reader/framework/network/ZQRApiError.h"

namespace zq {

ZQRGatewayParallelApi::ZQRGatewayParallelApi(QList<std::shared_ptr<ZQRRequest>> requests)
    : m_requests(std::move(requests)) {
  // Makes orderArgu add "pfunction" to the arguments.
  setIsSpecialBatchApi(true);
}

std::optional<QVariantMap> ZQRGatewayParallelApi::roughArgument() const {
  const auto operations = createArgumentWithRequests(m_requests);
  if (!operations) return std::nullopt;
  return QVariantMap{{QStringLiteral("operations"), *operations}};
}

std::optional<ZQRError> ZQRGatewayParallelApi::refusalBeforeStart() const {
  if (!createArgumentWithRequests(m_requests)) return ZQRApiError::errorArgumentWrong();
  return std::nullopt;
}

}  // namespace zq
