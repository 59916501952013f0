/*
 * Splits a combined payment reply among optional sub-parsers and reduces their results to one
 * verdict. A usable source path settles the matter at once; otherwise certain payment or order
 * errors make it fail, with details for the caller in the error's user info.
 */
#include "reader/payment/ZQRAutoPaymentSerailParser.h"

#include "reader/framework/network/ZQRGatewaySerialApi.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/payment/ZQRGatewayPart.h"

namespace zq {

QString ZQRAutoPaymentSerailParser::actionName(const QString& name) { return ZQRRequest::actionName(name); }

bool ZQRAutoPaymentSerailParser::parseWithAPI(const ZQRRequest& api) {
  // Replies from other request types are refused before anything is parsed.
  if (!dynamic_cast<const ZQRGatewaySerialApi*>(&api)) return false;
  return parseWithJSONObject(replyOf(api));
}

std::optional<ZQRSourcePath> ZQRAutoPaymentSerailParser::sourcePath() const {
  return sourcePathParser ? sourcePathParser->sourcePathAtIndex(0) : std::nullopt;
}

bool ZQRAutoPaymentSerailParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!reply.isObject()) return false;
  // Clears the previous run's outcome so that it cannot leak into this one.
  setError(std::nullopt);
  m_errorUserInfo.clear();
  for (const ZQRGatewayPart& part : zqrGatewayParts(reply)) {
    ZQRBaseParser* parser = nullptr;
    if (part.action == QLatin1String("entityPath.action")) parser = sourcePathParser.get();
    if (part.action == QLatin1String("order.action")) parser = orderParser.get();
    if (part.action == QLatin1String("coinPay.action")) parser = coinPayParser.get();
    // Parts with an unknown action or no parser set are skipped; a part without a reply is passed
    // on as a JSON null.
    if (parser) parser->parseWithJSONObject(part.reply.value_or(QJsonValue()));
  }
  const std::optional<ZQRSourcePath> path = sourcePath();
  // A non-empty address means success even if the order or coin part reported an error.
  if (path && !path->url.isEmpty()) return true;

  bool verdict = true;
  if (coinPayParser && coinPayParser->error()) {
    verdict = false;
    setError(coinPayParser->error());
  }
  // Other order errors leave the verdict unchanged. This check runs last, so an unavailable book
  // replaces a coin payment error.
  if (orderParser && orderParser->error() && orderParser->error()->code == ZQRApiError::errorBookUnavailable().code) {
    verdict = false;
    setError(orderParser->error());
  }
  if (error()) {
    const QString preview = path ? path->attach : QString();
    if (!preview.isEmpty()) m_errorUserInfo.insert(kZQRPaymentAttachTextKey, preview);
    // When no balance was reported the entry is still present, as 0.
    const bool reported = coinPayParser && coinPayParser->balances().hasBalance;
    m_errorUserInfo.insert(kZQRPaymentBalanceKey, reported ? coinPayParser->balance() : 0.0);
  }
  return verdict;
}

}  // namespace zq
