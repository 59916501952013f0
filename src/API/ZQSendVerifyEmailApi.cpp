#include "API/ZQSendVerifyEmailApi.h"

namespace zq {

QString ZQSendVerifyEmailApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/SendVerifyEmail.action"); }

ZQSendVerifyEmailApi::ZQSendVerifyEmailApi(qint64 type, const QString& email, const QString& code) {
  QVariantMap params{{QStringLiteral("type"), type}, {QStringLiteral("email"), email}};
  if (type != 0) params.insert(QStringLiteral("code"), code);
  setRequestParams(params);
}

}  // namespace zq
