#include "pay/ui/ZQPurchaseViewModel.h"

#include "API/ZQListenBookPriceApi.h"
#include "data/ZQDBManager.h"

namespace zq {

void ZQPurchaseViewModel::cachePriceFromServerByBookId(qint64 bookId, Success success, Failure failure) {
  auto api = std::make_shared<ZQListenBookPriceApi>();
  api->entityId = bookId;
  api->startWithProcessedCompletionBlockWithSuccess(
      [bookId, success](ZQRequest& request) {
        const std::shared_ptr<ZQListenPriceModel> price = static_cast<ZQListenBookPriceApi&>(request).bookPrice;
        if (price) {
          auto& db = ZQDBManager::shareDBManager();
          if (price->payType == 1 || price->payType == 2) {
            if (price->buySectionIndexs) db.updateBookSectionBuyStatus(1, bookId, *price->buySectionIndexs);
            if (price->unbuySectionIndexs) db.updateBookSectionBuyStatus(0, bookId, *price->unbuySectionIndexs);
          }
          db.saveOneBookPriceInfoToDatabase(*price);
        }
        if (success) success();
      },
      [failure](ZQRequest& request) {
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
