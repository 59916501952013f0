/*
 * Indexes the carried requests by operation name at construction, then uses that index to route
 * each entry of a gateway reply to the parser of the request it belongs to. The base parser checks
 * the reply first; only then is the list walked, so a refused envelope leaves the carried parsers
 * untouched.
 */
#include "reader/framework/network/ZQRBatchOperationParser.h"

#include <QJsonArray>
#include <QJsonObject>

#include "API/ZQBatchOperationApi.h"
#include "base/URLString.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

ZQRBatchOperationParser::ZQRBatchOperationParser(QList<std::shared_ptr<ZQRRequest>> requests)
    : m_requests(std::move(requests)) {
  createRequestOperationPara();
}

QString ZQRBatchOperationParser::operationName(const ZQRRequest& request) {
  return createURLStringWithPath(request.roughUrl(), request.roughArgument().value_or(QVariantMap())).value_or(QString());
}

// The keys are computed here only, so changing a request's URL or arguments afterwards does not
// move it in the index. Null requests are left out.
void ZQRBatchOperationParser::createRequestOperationPara() {
  m_apiDic.clear();
  for (const auto& request : m_requests)
    if (request) m_apiDic.insert(operationName(*request), request);
}

bool ZQRBatchOperationParser::parseWithAPI(const ZQRRequest& api) { return parseWithJSONObject(replyOf(api)); }

bool ZQRBatchOperationParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonValue listValue = reply.toObject().value(QLatin1String("list"));
  const QJsonArray list = listValue.toArray();
  if (!listValue.isArray() || list.isEmpty()) {
    setError(ZQRApiError::errorDataListEmpty());
    return false;
  }
  QVariantList collected;
  for (const QJsonValue& entry : list) {
    const QJsonValue name = entry.toObject().value(QLatin1String("name"));
    const auto carried = name.isString() ? m_apiDic.value(name.toString()) : nullptr;
    // An entry with an unknown name, or whose request has no parser yet, is passed over without an
    // error.
    if (!carried || !carried->parser()) continue;
    const std::optional<QJsonValue> result = ZQBatchOperationApi::decodedResultOfItem(entry);
    if (!result) {
      // The action's reply is missing or unreadable: its parser says so.
      carried->parser()->setError(ZQRApiError::errorUnknown());
      continue;
    }
    if (carried->parser()->parseWithJSONObject(*result)) collected.append(QVariant(carried->parser()->datas()));
  }
  setDatas(collected);
  // True means the list was read, even if no entry was accepted; each action's outcome is in its
  // own parser.
  return true;
}

}  // namespace zq
