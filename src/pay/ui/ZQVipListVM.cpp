/*
 * Marks more data as available before any load, then sends later pages to the server and first
 * pages through the cache.
 */
#include "pay/ui/ZQVipListVM.h"

namespace zq {

void ZQVipListVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  setHasMoreData(true);
  if (!isFirstPage()) {
    requestMoreBookListWithSuccessBlock(std::move(success), std::move(failure));
    return;
  }
  loadWithCache(cachedLoadOf(this), std::move(success), std::move(failure), ignoreCache);
}

}  // namespace zq
