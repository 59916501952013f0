/*
 * Buys one chapter in a single serial gateway call and hands reported balances on to the active
 * user. The order, its coin payment and the caller's source path request go out together, and the
 * part parsers made here are read once the synchronous send has returned. The purchase itself
 * changes no user record; that happens only through the second function.
 */
#include "reader/payment/ZQRAutoPurchase.h"

#include "API/ZQListenBookOrderApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "reader/framework/network/ZQRGatewaySerialApi.h"
#include "reader/payment/ZQRAutoPaymentSerailParser.h"
#include "reader/payment/ZQRPaymentOrderApi.h"

namespace zq {

ZQRAutoPurchaseResult zqrAutoPurchaseChapter(qint64 bookId, qint64 userId, qint64 serverSection,
                                             std::shared_ptr<ZQRResourcePathApi> sourcePathRequest) {
  // One client order number goes to both order and payment. The payment has no server order number
  // to give, since the order is created in the same call.
  const QString clientOrderNo = ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId(userId);
  auto order = std::make_shared<ZQRPaymentOrderApi>(clientOrderNo, bookId, kZQROrderTypeAutoChapter, 3,
                                                    ZQRPaymentOrderApi::serialItems({serverSection}, 3), 1, 0);
  auto pay = std::make_shared<ZQRPaymentCoinPayApi>(std::nullopt, clientOrderNo, 0);
  auto api = ZQRGatewaySerialApi::initWithRequests({order, pay, std::move(sourcePathRequest)}, 0);
  auto parser = std::make_shared<ZQRAutoPaymentSerailParser>();
  parser->orderParser = std::make_shared<ZQRPaymentOrderParser>();
  parser->coinPayParser = std::make_shared<ZQRPaymentCoinPayParser>();
  parser->sourcePathParser = std::make_shared<ZQRResourcePathParser>();

  ZQRAutoPurchaseResult result;
  const bool accepted = api->sendSynchronouslyWithParse(parser);
  // Taken before the verdict is looked at, because a refused payment may also report balances.
  result.balances = parser->coinPayParser->balances();
  if (accepted) {
    result.sourcePath = parser->sourcePath();
  } else {
    result.error = api->error();
    result.errorInfo = parser->errorUserInfo();
  }
  return result;
}

void zqrApplyReportedBalances(qint64 userId, const ZQRReportedBalances& balances) {
  if (!balances.hasBalance && !balances.hasTicket) return;
  dispatchMain([userId, balances] {
    auto& manager = ZQUserManager::shareUserManager();
    const auto user = manager.activeUser();
    // Checked inside the block, not before the dispatch: the active user may change while it
    // waits.
    if (!user || user->userId != userId) return;
    ZQBalanceChange change;
    if (balances.hasBalance) change.coin = balances.balance;
    // A double outside the qint64 range must not be converted, hence the clamp first; the
    // conversion then drops a fraction, so 250.7 becomes 250.
    if (balances.hasTicket) change.tickets = qint64(std::clamp(balances.ticket, 0.0, 9.0e15));
    manager.updateUserBalance(change);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kUserInfoChangeNotice));
  });
}

}  // namespace zq
