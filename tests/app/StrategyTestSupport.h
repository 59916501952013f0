/*
 * Makes a new heap-allocated ZQStrategy on every call, so a test can change one without touching
 * another; quantity and name may be left out.
 */
#pragma once
// Small builders shared by the strategy tests.
#include "models/ZQStrategy.h"

#include <memory>

namespace zq::test {

inline std::shared_ptr<ZQStrategy> strategy(const QString& mark, qint64 type, const QString& value,
                                            qint64 quantity = 0, const QString& name = QString()) {
  auto s = std::make_shared<ZQStrategy>();
  s->strategyMark = mark;
  s->type = type;
  s->incDecValue = value;
  s->quantity = quantity;
  s->name = name;
  return s;
}

}  // namespace zq::test
