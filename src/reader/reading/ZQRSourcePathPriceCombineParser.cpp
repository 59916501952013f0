/*
 * Splits one gateway reply into its parts and hands each part's embedded JSON to one of two child
 * parsers, then joins their results into this parser's own datas. The source-path result alone
 * decides success and supplies the error on failure. The children stay reachable afterwards, so a
 * caller can look at each half separately.
 */
#include "reader/reading/ZQRSourcePathPriceCombineParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"

namespace zq {

bool ZQRSourcePathPriceCombineParser::parseWithAPI(const ZQRRequest& api) {
  return dynamic_cast<const ZQRGatewayParallelApi*>(&api) && parseWithJSONObject(replyOf(api));
}

bool ZQRSourcePathPriceCombineParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonArray list = reply.toObject().value(QLatin1String("list")).toArray();
  if (list.isEmpty()) {
    setError(ZQRApiError::errorDataListEmpty());
    return false;
  }
  bool pathRead = false;
  std::optional<ZQRError> pathError;
  for (const QJsonValue& part : list) {
    const QJsonObject o = part.toObject();
    const QString action = ZQRRequest::actionName(o.value(QLatin1String("name")).toString());
    const QJsonValue result = o.value(QLatin1String("result"));
    const QJsonDocument doc = result.isString() ? QJsonDocument::fromJson(result.toString().toUtf8()) : QJsonDocument();
    // A part's "result" is JSON held in a string, hence the second decode. Anything that does not
    // decode to an object reaches the child parser as a null value, so the child decides how that
    // counts.
    const QJsonValue object = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue();
    if (action == QLatin1String("entityPath.action")) {
      pathRead = sourcePathParser->parseWithJSONObject(object);
      pathError = sourcePathParser->error();
    } else if (action == QLatin1String("bookPrice.action")) {
      priceParser->parseWithJSONObject(object);
    }
  }
  if (!pathRead) {
    setError(pathError);
    return false;
  }
  // Element 0 is the path list; element 1, the price list, exists only when prices were read, so
  // check the size before using it. Wrapping each list in a QVariant keeps it as one nested
  // element; appending the bare list would flatten its items into `datas`.
  QVariantList datas;
  datas.append(QVariant(sourcePathParser->datas()));
  if (!priceParser->datas().isEmpty()) datas.append(QVariant(priceParser->datas()));
  setDatas(datas);
  return true;
}

}  // namespace zq
