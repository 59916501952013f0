#pragma once
// "ClientGetStrategy": the strategies of one type (type 1: the type records with their
// versions), optionally of one mark.
#include "API/ZQRequest.h"

namespace zq {

class ZQGetStrategyApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  QString requestUrl() const override { return QStringLiteral("/zzharu/userclient/ClientGetStrategy.action"); }
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
