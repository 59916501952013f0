#pragma once
// The outcome of one load of a paged list, as a screen broadcasts it.
#include "API/ZQError.h"

namespace zq {

struct ZQLoadPageResult {
  ZQErrorPtr err;         // none when the load succeeded or came from the cache
  bool isFinish = false;  // the list has no further items
};

}  // namespace zq
