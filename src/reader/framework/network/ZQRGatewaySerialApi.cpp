/*
 * Builds the "operations" text and the optional run mode of a serial gateway call, and refuses the
 * start when a carried request is null or its text cannot be made.
 */
#include "reader/framework/network/ZQRGatewaySerialApi.h"

#include "reader/framework/network/ZQRApiError.h"

namespace zq {

ZQRGatewaySerialApi::ZQRGatewaySerialApi(QList<std::shared_ptr<ZQRRequest>> requests, qint64 type)
    : m_requests(std::move(requests)), m_type(type) {
  setIsSpecialBatchApi(true);
}

QString ZQRGatewaySerialApi::opTypeStr() const {
  if (m_type == 0) return QStringLiteral("serial");
  if (m_type == 1) return QStringLiteral("serail_fail_fast");
  return QString();
}

std::optional<QVariantMap> ZQRGatewaySerialApi::roughArgument() const {
  const auto operations = createArgumentWithRequests(m_requests);
  if (!operations) return std::nullopt;
  QVariantMap argument{{QStringLiteral("operations"), *operations}};
  const QString type = opTypeStr();
  // A type other than 0 or 1 gives a null text, and the argument then goes out without a "type"
  // entry.
  if (!type.isNull()) argument.insert(QStringLiteral("type"), type);
  return argument;
}

std::optional<ZQRError> ZQRGatewaySerialApi::refusalBeforeStart() const {
  if (!createArgumentWithRequests(m_requests)) return ZQRApiError::errorArgumentWrong();
  return std::nullopt;
}

}  // namespace zq
