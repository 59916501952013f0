/*
 * Carries several requests in one gateway call and hands each answer back to the request it
 * belongs to. Each request becomes one operation text, and the gateway's reply items are matched
 * to the requests by that text. m_operationTexts and m_requstAPIs run in parallel, so an index
 * found in one is valid in the other. The batch is either parallel or serial, which decides the
 * path, the extra "type" parameter and whether carried errors are read.
 */
#include "API/ZQBatchOperationApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "API/ZQRequestAgent.h"
#include "base/GatewayOperations.h"

namespace zq {

ZQBatchOperationApi::ZQBatchOperationApi(QList<std::shared_ptr<ZQRequest>> requestAPIs, unsigned type)
    : batchOperationType(type), m_requstAPIs(std::move(requestAPIs)) {
  // Null entries go before the texts are built, because later loops dereference each entry and the
  // two lists must keep equal indexes.
  m_requstAPIs.removeAll(nullptr);
  createRequestOperationPara();
}

std::shared_ptr<ZQBatchOperationApi> ZQBatchOperationApi::batchOperationApiWithRequestAPIs(
    QList<std::shared_ptr<ZQRequest>> requestAPIs) {
  return std::make_shared<ZQBatchOperationApi>(std::move(requestAPIs), kParallel);
}

std::shared_ptr<ZQBatchOperationApi> ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs(
    QList<std::shared_ptr<ZQRequest>> requestAPIs) {
  return std::make_shared<ZQBatchOperationApi>(std::move(requestAPIs), kSerial);
}

QString ZQBatchOperationApi::operationText(const ZQRequest& request) {
  // A request without an operation line gives an empty text, so it still holds its place in the
  // list.
  return gatewayOperationLine(request.requestUrl(), request.requestParams(), GatewayValues::Escaped).value_or(QString());
}

// The "result" of an item is JSON inside a string, so it is parsed a second time: the string
// {"count":3} becomes an object with count 3. A missing, non-string or malformed result gives
// nothing.
std::optional<QJsonValue> ZQBatchOperationApi::decodedResultOfItem(const QJsonValue& item) {
  const QJsonValue result = item.toObject().value(QLatin1String("result"));
  if (!result.isString()) return std::nullopt;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(result.toString().toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return std::nullopt;
  return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// Reply names are compared with these stored texts, while createArgument builds its lines afresh.
// The parameters of carried requests must therefore stay unchanged between this call and the
// reply.
void ZQBatchOperationApi::createRequestOperationPara() {
  m_operationTexts.clear();
  for (const auto& api : m_requstAPIs) m_operationTexts.append(operationText(*api));
}

QString ZQBatchOperationApi::requestUrl() const {
  const QString path = batchOperationType == kSerial ? QStringLiteral("/zzharu/gateway/serialOperation.action")
                                                     : QStringLiteral("/zzharu/gateway/batchOperation.action");
  return isSpecialBatchApi() ? ZQRequestAgent::addParamForSpecailPostRequestUrl(path)
                             : ZQRequestAgent::addParamForPostRequestUrl(path);
}

QVariantMap ZQBatchOperationApi::requestParams() const {
  QVariantMap params{{QStringLiteral("operations"), createArgument()}};
  // Only a serial batch sends "type"; batchOperationSerialType 0 selects the fail-fast form.
  if (batchOperationType == kSerial) {
    params.insert(QStringLiteral("type"),
                  batchOperationSerialType == 0 ? QStringLiteral("serial_fail_fast") : QStringLiteral("serial"));
  }
  return params;
}

QString ZQBatchOperationApi::createArgument() const {
  QStringList lines;
  for (const auto& api : m_requstAPIs) lines.append(operationText(*api));
  return gatewayOperationsText(lines);
}

int ZQBatchOperationApi::carriedIndexForItem(int position, const QString& name, QList<bool>& served) const {
  // The gateway answers in the order of the operations; an item in its own place goes to
  // the call there. Otherwise the first call of that name not yet served takes it, so two
  // calls with the same operation text each get one answer.
  if (position < m_operationTexts.size() && !served[position] && m_operationTexts[position] == name) {
    return position;
  }
  // For operations A, A, B answered as B, A, A, the first item takes index 2, the second its own
  // index 1, and the third finds 2 served and takes 0.
  for (int i = 0; i < m_operationTexts.size(); ++i) {
    if (!served[i] && m_operationTexts[i] == name) return i;
  }
  return -1;
}

bool ZQBatchOperationApi::parseResponseWithJSONObject(const QJsonValue& json) {
  if (!json.isObject()) return false;
  const QJsonValue listValue = json.toObject().value(QLatin1String("list"));
  if (!listValue.isArray() || listValue.toArray().isEmpty()) return false;
  const QJsonArray items = listValue.toArray();
  QList<bool> served(m_requstAPIs.size(), false);
  for (int position = 0; position < items.size(); ++position) {
    if (!items[position].isObject()) continue;
    const QJsonValue name = items[position].toObject().value(QLatin1String("name"));
    if (!name.isString()) continue;
    const auto decoded = decodedResultOfItem(items[position]);
    // Skipped before a request is marked as served, so an unreadable item does not use up a
    // request that a later item could answer.
    if (!decoded) continue;
    const int index = carriedIndexForItem(position, name.toString(), served);
    if (index < 0) continue;
    served[index] = true;
    ZQRequest& carried = *m_requstAPIs[index];
    // The carried request's own verdict is not passed on: the batch succeeds once "list" is a
    // non-empty array.
    carried.parseResponseWithJSONObject(*decoded);
    if (batchOperationType == kSerial) carried.parseResponseErrorWithJSONObject(*decoded);
  }
  return true;
}

}  // namespace zq
