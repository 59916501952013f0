#pragma once
// Sends a verification mail (type 0) or confirms an address with the mailed code.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQSendVerifyEmailApi : public ZQParamsApi {
 public:
  // Type 0 sends {"type", "email"}; any other type adds "code".
  ZQSendVerifyEmailApi(qint64 type, const QString& email, const QString& code);
  static std::shared_ptr<ZQSendVerifyEmailApi> initWithType(qint64 type, const QString& email, const QString& code) {
    return std::make_shared<ZQSendVerifyEmailApi>(type, email, code);
  }

  qint64 type = 0;
  QString email;
  QString code;

  QString requestUrl() const override;
};

}  // namespace zq
