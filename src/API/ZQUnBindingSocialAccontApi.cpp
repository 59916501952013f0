#include "API/ZQUnBindingSocialAccontApi.h"

#include "API/ZQErrorManager.h"
#include "API/ZQReplyValues.h"

#include <QJsonObject>

namespace zq {

ZQUnBindingSocialAccontApi::ZQUnBindingSocialAccontApi(qint64 platformType) : type(platformType) {
  setRequestParams({{QStringLiteral("type"), platformType}});
}

QString ZQUnBindingSocialAccontApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/unBund.action"); }

ZQErrorPtr ZQUnBindingSocialAccontApi::replyContentError() const {
  const std::optional<QJsonValue> json = responseJSONObject();
  const QJsonValue status = json && json->isObject() ? json->toObject().value(QStringLiteral("status")) : QJsonValue();
  if (replyInteger(status) == 0) return nullptr;
  // The envelope check passed without a status: the service said nothing about the unbinding.
  return ZQErrorManager::errorWithCode(1000);
}

}  // namespace zq
