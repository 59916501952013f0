/*
 * Checks a reply's envelope in two steps, first the request status and then the business status,
 * and keeps the error for the caller; endpoint parsers build on it.
 */
#include "reader/framework/network/ZQRBaseParser.h"

#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

bool ZQRBaseParser::parseWithAPI(const ZQRRequest&) { return false; }

QJsonValue ZQRBaseParser::replyOf(const ZQRRequest& api) { return api.responseJSONObject().value_or(QJsonValue()); }

bool ZQRBaseParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!reply.isObject()) return false;
  const QJsonObject object = reply.toObject();
  const QJsonValue statusValue = object.value(QLatin1String("status"));
  if (statusValue.isUndefined()) return false;
  // A status that is no whole number says nothing either (the request then fails with
  // the unknown error).
  const std::optional<qint64> status = replyInteger(statusValue);
  if (!status) return false;
  const bool a = parseRequesStatus(*status, replyText(object.value(QLatin1String("msg"))));
  // Runs even when the first check failed, so an override can replace the general error with its
  // own; folding both calls into one && would skip it for every nonzero status.
  const bool b = parseBusinessStatus(*status);
  return a && b;
}

bool ZQRBaseParser::parseRequesStatus(qint64 status, const QString& msg) {
  if (status == 0) return true;
  m_error = ZQRApiError::errorWithCode(status, msg);
  return false;
}

bool ZQRBaseParser::parseBusinessStatus(qint64) { return true; }

}  // namespace zq
