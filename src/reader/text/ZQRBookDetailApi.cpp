/*
 * Turns a detail reply into at most one book, kept both in m_detail and in datas; a reply without
 * a "data" object still succeeds and leaves both empty.
 */
#include "reader/text/ZQRBookDetailApi.h"

#include <QJsonObject>

namespace zq {

bool ZQRBookDetailParser::parseWithAPI(const ZQRRequest& api) {
  // A request of another type counts as parsed and leaves an earlier detail untouched.
  if (!dynamic_cast<const ZQRBookDetailApi*>(&api)) return true;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRBookDetailParser::parseWithJSONObject(const QJsonValue& reply) {
  m_detail.reset();
  const QJsonValue data = reply.toObject().value(QLatin1String("data"));
  if (!data.isObject()) {
    setDatas({});
    return true;
  }
  m_detail = std::make_shared<ZQRBookDetail>();
  m_detail->setPropertyValueFromDict(data.toObject());
  setDatas({QVariant::fromValue(m_detail)});
  return true;
}

}  // namespace zq
