#include "pay/ui/ZQPurchaseViewModel.h"

#include "API/ZQListenBookPriceApi.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "platform/foundation/NotificationCenter.h"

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

namespace zq {

void ZQPurchaseViewModel::postZQPurchaseDidFinishOnePuchaseActionNotification(bool wholeBook,
                                                                             const QList<qint64>& sectionIndexs,
                                                                             qint64 bookId, const ZQErrorPtr& error) {
  QVariantList sections;
  for (qint64 s : sectionIndexs) sections << s;
  QVariantMap info{{QStringLiteral("bookId"), bookId}};
  if (error) {
    ZQDBManager::shareDBManager().deleteAllBookSectionWithBookId(bookId);
    info.insert(QStringLiteral("purchaseErrCode"), 20);
    info.insert(QStringLiteral("zqErrorObj"), QVariant::fromValue(error));
    info.insert(QStringLiteral("purchaseType"), 1);
    info.insert(QStringLiteral("sectionIndexs"), sections);
    info.insert(QStringLiteral("isBuyNewBook"), 0);
  } else if (wholeBook) {
    info.insert(QStringLiteral("purchaseErrCode"), 0);
    info.insert(QStringLiteral("purchaseType"), 0);
    if (!sections.isEmpty()) info.insert(QStringLiteral("sectionIndexs"), sections);
    info.insert(QStringLiteral("isBuyNewBook"), 1);
  } else {
    info.insert(QStringLiteral("purchaseErrCode"), 0);
    info.insert(QStringLiteral("purchaseType"), 1);
    info.insert(QStringLiteral("sectionIndexs"), sections);
    info.insert(QStringLiteral("isBuyNewBook"), 0);
  }
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr, info);
}

void ZQPurchaseViewModel::postZQPurchaseDidFinishRefreshSectionsNotification() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishRefreshSections));
}

void ZQPurchaseViewModel::finishPurchase(bool wholeBook, const QList<qint64>& sectionIndexs, qint64 bookId) {
  auto& db = ZQDBManager::shareDBManager();
  if (wholeBook) db.updateWholeBookBuyStatus(1, bookId);
  else db.updateBookSectionBuyStatus(1, bookId, sectionIndexs);
  postZQPurchaseDidFinishOnePuchaseActionNotification(wholeBook, sectionIndexs, bookId, nullptr);
  postZQPurchaseDidFinishRefreshSectionsNotification();
}

}  // namespace zq
