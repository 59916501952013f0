#pragma once
// The user's order records, a page at a time, from the order-list endpoint. Nothing is
// cached or stored.
#include "API/ZQError.h"
#include "models/ZQConsumption.h"

#include <functional>

namespace zq {

// `type` 2 consumption records, 1 recharge records; pages count from 1. At most one
// callback runs, on the main thread: `success` with the page's records (a reply without a
// usable "list" gives none), or `failure` with the request's error. Either may be empty.
void getConsumptionRecordWithType(qint64 type, qint64 pageNum, qint64 pageSize,
                                  std::function<void(ZQList<ZQConsumption>)> success,
                                  std::function<void(ZQErrorPtr)> failure);

}  // namespace zq
