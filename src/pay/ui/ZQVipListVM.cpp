#include "pay/ui/ZQVipListVM.h"

namespace zq {

void ZQVipListVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  setHasMoreData(true);
  if (!isFirstPage()) {
    requestMoreBookListWithSuccessBlock(std::move(success), std::move(failure));
    return;
  }
  if (ignoreCache || !getObjectFromCache()) {
    requestDataWithSuccessBlock(std::move(success), std::move(failure));
    return;
  }
  if (success) success(QVariant::fromValue(static_cast<QObject*>(this)));
  if (!checkCacheValid()) requestDataWithSuccessBlock(std::move(success), std::move(failure));
}

}  // namespace zq
