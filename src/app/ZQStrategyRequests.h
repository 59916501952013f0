#pragma once
// The two strategy requests of the data facade, behind an interface so the strategy
// manager does not depend on how they travel (the service API in the app, fakes in tests).
#include "app/ZQStrategyStore.h"

#include <QString>
#include <functional>
#include <memory>

namespace zq {

class ZQStrategyRequests {
 public:
  using Success = std::function<void(const ZQStrategyList& strategies)>;
  // The failure's description (for the log only).
  using Failure = std::function<void(const QString& error)>;

  virtual ~ZQStrategyRequests() = default;
  // "ClientGetStrategy": parameters "strategyType" and, only when `mark` is not empty,
  // "strategyMark". Absent callbacks are skipped.
  virtual void getUserStrategyWithStrategyType(qint64 type, const QString& mark, Success success,
                                               Failure failure) = 0;
  // "ClientGetAllStrategy": parameter "types", the type numbers joined by ",".
  virtual void getAllStrategyWithTypes(const QString& types, Success success, Failure failure) = 0;
};

}  // namespace zq
