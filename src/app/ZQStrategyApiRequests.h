#pragma once
// The strategy requests over the service API (signed GETs with the reply envelope).
#include "app/ZQStrategyRequests.h"

namespace zq {

class ZQStrategyApiRequests : public ZQStrategyRequests {
 public:
  void getUserStrategyWithStrategyType(qint64 type, const QString& mark, Success success, Failure failure) override;
  void getAllStrategyWithTypes(const QString& types, Success success, Failure failure) override;
};

}  // namespace zq
