#pragma once
// Asks for the state of an unfinished store order; the caller reads the reply.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQCheckPayStateApi : public ZQParamsApi {
 public:
  explicit ZQCheckPayStateApi(const QString& orderNo);
  static std::shared_ptr<ZQCheckPayStateApi> initWithOrder(const QString& orderNo) {
    return std::make_shared<ZQCheckPayStateApi>(orderNo);
  }

  QString requestUrl() const override;

  // Whether a reply says the order is settled: "data"."orderState" reads as 1 (a number
  // or the text of one).
  static bool orderIsSettled(const QJsonValue& reply);
};

}  // namespace zq
