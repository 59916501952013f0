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
};

}  // namespace zq
