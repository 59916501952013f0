/*
 * Takes a coin purchase from order to confirmed receipt and keeps a charged trade on record until
 * the service accepts it. purchaseWithProduct creates the order, pay goes to the store, and
 * confirm records the trade before sending its receipt; transactionFinished does the same for a
 * transaction that reaches the model as store observer. The answers arrive later and may outlive
 * the model, so they hold it by QPointer: a live model drops the trade through removeTrade and
 * storeFailTradeOrders, a dead one through rechargeForgetStoredTrade. addTrade and removeTrade
 * change memory only, so storeFailTradeOrders has to follow them.
 */
#include "reader/payment/ui/ZQRRechargeVM.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "API/ZQCheckPayStateApi.h"
#include "API/ZQCreatePayOrderApi.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQPayAuthenticationApi.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "models/ZQStrategy.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/SecureStore.h"
#include "pay/ui/ZQPayRecordsVC.h"
#include "platform/ui/ProgressHud.h"
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
Q_LOGGING_CATEGORY(lcRecharge, "zq.reader.recharge")

constexpr quint64 kCoinOrderType = 5;
constexpr qint64 kValidate = 0;

// User 42 gets the account "42_coin", so the trades of different users never share an entry.
QString coinListAccount(qint64 user) { return QString::number(user) + QStringLiteral("_coin"); }

// The stored list of `user`; empty when absent, empty or unreadable.
ZQTradeOrderList rechargeStoredTrades(qint64 user) {
  const auto item = SecureStore::shared().findOne(Bundle::info().identifier, coinListAccount(user));
  if (!item) return {};
  if (auto orders = ZQTradeOrder::traderOrdersWithData(item->value)) return *orders;
  // An empty value is how an empty list is written, so only a value with bytes in it that cannot
  // be parsed is worth a warning.
  if (!item->value.isEmpty()) qCWarning(lcRecharge) << "the stored coin-trade list is unreadable";
  return {};
}

// Replaces the whole list of the user. An empty list does not delete the entry but overwrites it
// with an empty value.
void rechargeWriteTrades(qint64 user, const ZQTradeOrderList& orders) {
  SecureItem item;
  item.service = Bundle::info().identifier;
  item.account = coinListAccount(user);
  item.value = orders.isEmpty() ? QByteArray("") : ZQTradeOrder::dataWithTradeOrders(orders);
  // QByteArray("") is empty but not null, unlike a default QByteArray; a null result of the
  // serializer is turned into it so that the stored value is never null.
  if (item.value.isNull()) item.value = QByteArray("");
  if (!SecureStore::shared().set(item)) qCWarning(lcRecharge) << "cannot store the coin-trade list";
}

// Drops one order number from the stored list of `user`, whatever else it holds now; used
// by answers that may arrive after their model is gone.
void rechargeForgetStoredTrade(qint64 user, const QString& orderNo) {
  ZQTradeOrderList stored = rechargeStoredTrades(user);
  const qsizetype before = stored.size();
  ZQTradeOrder::removeOrderWithOrderNo(orderNo, stored);
  // The entry is written again only if the order number was really in it.
  if (stored.size() != before) rechargeWriteTrades(user, stored);
}


}  // namespace

// One purchase on its way through order, payment and confirmation. The callbacks of these steps
// share it, so it outlives the model if need be and its blocks can still be run.
struct ZQRRechargeVM::Purchase {
  std::shared_ptr<ZQStrategy> product;
  QString orderNo;
  std::function<void()> success;
  std::function<void()> failure;
  bool done = false;
};

// The user is fixed here and does not follow a later login, so trades are read from and written to
// one list for the model's whole life. Creating a model also starts network requests, as
// restoreFailTradeOrders settles the stored trades.
ZQRRechargeVM::ZQRRechargeVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRViewModel(token, services, params), m_userId(ZQUserManager::shareUserManager().activeUserId()) {
  setTitle(QStringLiteral("我的钱包"));
  Store::shared().addObserver(this);
  m_observing = true;
  restoreFailTradeOrders();
}

void ZQRRechargeVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRRechargeVC, ZQRRechargeVM>(className());
}

// The store keeps a plain pointer to the observer, which must go before the object does. Requests
// under way are not cancelled; their answers find the QPointer null.
ZQRRechargeVM::~ZQRRechargeVM() {
  if (m_observing) Store::shared().removeObserver(this);
}

void ZQRRechargeVM::addTrade(const QString& orderNo, const QString& productId, const QString& receipt) {
  const qsizetype before = m_failOrders.size();
  ZQTradeOrderPtr trade = ZQTradeOrder::addOrderWithOrderNo(orderNo, productId, receipt, m_failOrders);
  // If the list did not grow, nothing new was added, and no change is recorded for the next write.
  if (m_failOrders.size() != before) m_changes.append({trade, QString()});
}

// The removal is recorded even when this model does not hold the order, because the stored list
// may have it from another model.
void ZQRRechargeVM::removeTrade(const QString& orderNo) {
  ZQTradeOrder::removeOrderWithOrderNo(orderNo, m_failOrders);
  m_changes.append({nullptr, orderNo});
}

void ZQRRechargeVM::storeFailTradeOrders() {
  // Another model may have written the list since this one read it: its entries stay.
  ZQTradeOrderList stored = rechargeStoredTrades(m_userId);
  // Changes are replayed in the order they were made, so a trade added and then removed ends up
  // removed. With A stored and the changes "add B, remove A", the list written is B alone.
  for (const Change& change : std::as_const(m_changes)) {
    if (change.added) {
      // The order number decides whether a trade is already stored; a second entry for it would
      // send the same receipt twice.
      const bool known = std::any_of(stored.cbegin(), stored.cend(), [&](const ZQTradeOrderPtr& t) {
        return t && t->tradeId == change.added->tradeId;
      });
      if (!known) stored.append(change.added->copy());
    } else {
      ZQTradeOrder::removeOrderWithOrderNo(change.removed, stored);
    }
  }
  m_changes.clear();
  rechargeWriteTrades(m_userId, stored);
}

void ZQRRechargeVM::restoreFailTradeOrders() {
  // Changes not yet written are dropped here, as the list is read anew from the store.
  m_changes.clear();
  m_failOrders = rechargeStoredTrades(m_userId);
  for (const ZQTradeOrderPtr& trade : std::as_const(m_failOrders))
    if (trade && !trade->tradeId.isEmpty()) settle(trade);
}

// Asks the service about one stored trade and acts on the answer: settled trades are forgotten,
// others have their receipt sent again. A failed request at either step leaves the trade in the
// list.
void ZQRRechargeVM::settle(const ZQTradeOrderPtr& trade) {
  QPointer<ZQRRechargeVM> self(this);
  const qint64 user = m_userId;
  // Copied out because the callbacks run when the trade may have left the list.
  const QString orderNo = trade->tradeId;
  const QString receipt = trade->appStoreSignature;
  // A live model removes the trade from its own list too, so memory and store agree; without a
  // model only the stored list is left to edit.
  const auto forget = [self, user, orderNo] {
    if (self) {
      self->removeTrade(orderNo);
      self->storeFailTradeOrders();
    } else {
      rechargeForgetStoredTrade(user, orderNo);
    }
  };
  ZQCheckPayStateApi::initWithOrder(orderNo)->startWithProcessedCompletionBlockWithSuccess(
      [forget, orderNo, receipt](ZQRequest& request) {
        if (ZQCheckPayStateApi::orderIsSettled(request.responseJSONObject().value_or(QJsonValue()))) return forget();
        // Paid at the store but not credited: the receipt goes again.
        if (receipt.isEmpty()) return;
        ZQPayAuthenticationApi::initPayV3WithResultType(kValidate, orderNo, receipt)
            ->startWithProcessedCompletionBlockWithSuccess([forget](ZQRequest&) { forget(); }, nullptr);
      },
      // Left for the next model to try.
      nullptr);
}

// The pack fields are written through the shared pointers, so any other holder of the same objects
// sees them. A quantity of 60 with incDecValue " 6.00 " gets money 6, a product id ending in ".60"
// and the name "60墨鲸币".
ZQStrategyList ZQRRechargeVM::getPurchaseDisplayData() {
  ZQStrategyList products;
  const ZQStrategyList packs =
      ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("IOS_RECHARGE_COIN"));
  for (const std::shared_ptr<ZQStrategy>& pack : packs) {
    if (!pack || pack->quantity <= 0) continue;
    bool priced = false;
    const double price = pack->incDecValue.trimmed().toDouble(&priced);
    if (!priced || !(price > 0) || price > 1e9) continue;
    // Only whole yuan are kept in money: 12.5 becomes 12. purchaseWithProduct does not use this
    // field but parses incDecValue itself.
    pack->money = std::trunc(price);
    pack->type = kCoinOrderType;
    pack->productId = QStringLiteral("dunecast.coin.%1").arg(pack->quantity);
    pack->displayName = QStringLiteral("%1墨鲸币").arg(pack->quantity);
    // pay asks the store for these ids together when the product it needs is not loaded yet.
    m_productIds.append(pack->productId);
    products.append(pack);
  }
  return products;
}

// Looks at the list in memory only, which is read from the store by restoreFailTradeOrders; a
// trade another model has stored since is not seen.
bool ZQRRechargeVM::checkUserNeedRePurchase(const QString& productId) const {
  return std::any_of(m_failOrders.cbegin(), m_failOrders.cend(), [&](const ZQTradeOrderPtr& t) {
    return t && t->productId == productId && t->tradeStatus == ZQTradeOrder::kConfirmFailed;
  });
}

void ZQRRechargeVM::valideWithZQServerWithProduct(const std::shared_ptr<ZQStrategy>& product,
                                                  std::function<void()> success, std::function<void(qint64)> failure) {
  ZQTradeOrderPtr trade;
  // Takes the first match, so one call sends one receipt even if several trades of the product
  // wait. A null product matches nothing.
  for (const ZQTradeOrderPtr& t : std::as_const(m_failOrders))
    if (product && t && t->productId == product->productId && t->tradeStatus == ZQTradeOrder::kConfirmFailed) {
      trade = t;
      break;
    }
  if (!trade) {
    // With no trade to send, the failure block runs before this method returns, not later as after
    // a request.
    if (failure) failure(ZQTradeOrder::kConfirmFailed);
    return;
  }
  QPointer<ZQRRechargeVM> self(this);
  const qint64 user = m_userId;
  const QString orderNo = trade->tradeId;
  ZQPayAuthenticationApi::initPayV3WithResultType(kValidate, orderNo, trade->appStoreSignature)
      ->startWithProcessedCompletionBlockWithSuccess(
          [self, user, orderNo, success](ZQRequest&) {
            if (self) {
              self->removeTrade(orderNo);
              self->storeFailTradeOrders();
            } else {
              rechargeForgetStoredTrade(user, orderNo);
            }
            // Runs even if the model is gone, since the receipt has been accepted either way.
            if (success) success();
          },
          [failure](ZQRequest&) {
            if (failure) failure(ZQTradeOrder::kConfirmFailed);
          });
}

void ZQRRechargeVM::updateUserInfoSuccess(std::function<void()> success, std::function<void()> failure) {
  // The user active at the moment of the call is refreshed, which after a change of login is not
  // the one in userId().
  const qint64 user = ZQUserManager::shareUserManager().activeUserId();
  if (user == kAnonymousUserId) return;
  ZQAccountOperations::shareDataManger().getUserInfoWithUserId(
      user,
      [success](const std::shared_ptr<ZQUser>&) {
        if (success) success();
      },
      [failure](const ZQErrorPtr&) {
        if (failure) failure();
      });
}

void ZQRRechargeVM::pushRecordsVC() {
  auto* records = new ZQPayRecordsVC;
  records->setTitle(QStringLiteral("消费记录"));
  const auto model = ZQRNormalViewControllerModel::initWithServices(services(), records);
  if (!model || !services()) {
    delete records;
    return;
  }
  services()->pushViewModel(model, true);
}

void ZQRRechargeVM::popSelfVC(bool animated) {
  if (services()) services()->popViewModelAnimated(animated);
}

// Ends a purchase at most once; later calls for the same run do nothing, whatever their result.
void ZQRRechargeVM::finish(const std::shared_ptr<Purchase>& run, bool ok) {
  if (run->done) return;
  run->done = true;
  // The blocks are taken out and cleared before one is called, so what they captured is released
  // even while a callback still holds the run, and a nested call finds the run done.
  const auto block = ok ? run->success : run->failure;
  run->success = nullptr;
  run->failure = nullptr;
  if (block) block();
}

void ZQRRechargeVM::purchaseWithProduct(const std::shared_ptr<ZQStrategy>& product, std::function<void()> success,
                                        std::function<void()> failure) {
  auto run = std::make_shared<Purchase>();
  run->product = product;
  run->success = std::move(success);
  run->failure = std::move(failure);
  // Refusals before the order request run the failure block at once, inside this call.
  if (!product || product->productId.isEmpty()) {
    finish(run, false);
    return;
  }
  bool priced = false;
  const double price = product->incDecValue.trimmed().toDouble(&priced);
  // A price that is no number, not positive or beyond any real pack is refused here.
  if (!priced || !(price > 0) || price > 1e9 || product->quantity <= 0) {
    finish(run, false);
    return;
  }
  const QString outOrderNo =
      ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId(ZQUserManager::shareUserManager().activeUserId());
  auto api = ZQCreatePayOrderApi::initWithOutOrderNo(outOrderNo, kCoinOrderType, product->quantity, price);
  QPointer<ZQRRechargeVM> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, run](ZQRequest& request) {
        if (!self) return finish(run, false);
        run->orderNo =
            ZQCreatePayOrderApi::getOrderNoFromResponseJSONObject(request.responseJSONObject().value_or(QJsonValue()));
        if (run->orderNo.isEmpty()) return finish(run, false);
        // Saved before the payment starts: transactionFinished receives only a product id and a
        // receipt, and finds the order number through this entry.
        ZQTradeOrder::saveTempOrderWithOrderNo(run->orderNo, run->product->productId, kAppleUnfinishTradeCoinKey);
        self->pay(run);
      },
      [run](ZQRequest&) { finish(run, false); });
}

// The store must have the product loaded before it is paid for. If it has, the payment is added at
// once, otherwise after a product request.
void ZQRRechargeVM::pay(const std::shared_ptr<Purchase>& run) {
  const QString productId = run->product->productId;
  if (!m_productIds.contains(productId)) m_productIds.append(productId);
  QPointer<ZQRRechargeVM> self(this);
  const auto addPayment = [self, run, productId] {
    if (!self) return finish(run, false);
    Store::shared().addPayment(productId, QString(),
                               [self, run](const StoreTransaction& transaction, const std::optional<StoreError>& error) {
                                 // The store has answered, so the purchase under way ends here
                                 // whatever the result; a later transaction of the same product is
                                 // then not tied to this order.
                                 ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
                                 if (error || !self) return finish(run, false);
                                 self->confirm(run, transaction);
                               });
  };
  if (Store::shared().productForIdentifier(productId)) {
    addPayment();
    return;
  }
  QStringList identifiers = m_productIds;
  Store::shared().requestProducts(identifiers, [run, addPayment](const StoreProductsResponse&,
                                                                 const std::optional<StoreError>& error) {
    if (!error) return addPayment();
    // No payment will follow, so the entry must not stay to match some later transaction.
    ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
    // Nobody waits for this report.
    ZQPayAuthenticationApi::initPayV3WithResultType(ZQTradeOrder::kProductInfoFailed, run->orderNo,
                                                    QStringLiteral("uploadError"))
        ->startWithProcessedCompletionBlockWithSuccess(nullptr, nullptr);
    finish(run, false);
  });
}

// The receipt is stored before it is sent. If the app quits or the answer is lost, the next model
// for this user finds the trade and settles it.
void ZQRRechargeVM::confirm(const std::shared_ptr<Purchase>& run, const StoreTransaction& transaction) {
  const QString receipt = QString::fromLatin1(transaction.transactionReceipt.toBase64());
  addTrade(run->orderNo, run->product->productId, receipt);
  storeFailTradeOrders();
  QPointer<ZQRRechargeVM> self(this);
  const qint64 user = m_userId;
  ZQPayAuthenticationApi::initPayV3WithResultType(kValidate, run->orderNo, receipt)
      ->startWithProcessedCompletionBlockWithSuccess(
          [self, run, user](ZQRequest&) {
            if (self) {
              self->removeTrade(run->orderNo);
              self->storeFailTradeOrders();
            } else {
              rechargeForgetStoredTrade(user, run->orderNo);
            }
            // The coins are paid and confirmed, so this counts as a success even without the
            // model.
            finish(run, true);
          },
          // The trade stays listed, receipt and all, for a later confirmation.
          [run](ZQRequest&) { finish(run, false); });
}

void ZQRRechargeVM::transactionFinished(const StoreTransaction& transaction) {
  const ZQTradeOrderPtr pending = ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey);
  // The store also reports transactions of other purchases; without a pending order for this very
  // product there is no order number to confirm, and the call is ignored.
  if (!pending || pending->productId != transaction.productIdentifier) return;
  ui::ProgressHud::show(QStringLiteral("正在验证支付..."), ui::ProgressHud::MaskType::Clear);
  const QString receipt = QString::fromLatin1(transaction.transactionReceipt.toBase64());
  const QString orderNo = pending->tradeId;
  addTrade(orderNo, pending->productId, receipt);
  storeFailTradeOrders();
  // Deleted only after the trade is in the stored list, so at no point is the order number missing
  // from both places.
  ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
  QPointer<ZQRRechargeVM> self(this);
  const qint64 user = m_userId;
  ZQPayAuthenticationApi::initPayV3WithResultType(kValidate, orderNo, receipt)
      ->startWithProcessedCompletionBlockWithSuccess(
          [self, orderNo, user](ZQRequest&) {
            ui::ProgressHud::dismiss();
            if (!self) return rechargeForgetStoredTrade(user, orderNo);
            self->removeTrade(orderNo);
            self->storeFailTradeOrders();
          },
          [](ZQRequest& request) {
            // A refusal leaves the trade in the list, where settle picks it up for a later model.
            ui::ProgressHud::dismiss();
            if (request.error()) ZQTranslucenceView::showTipsWithTitle(request.error()->errorMessage());
          });
}

// Only the pending entry is cleared here; the purchase's failure block is run by the payment
// callback in pay.
void ZQRRechargeVM::transactionFailed(const StoreTransaction& transaction, const StoreError&) {
  const ZQTradeOrderPtr pending = ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey);
  if (pending && pending->productId == transaction.productIdentifier)
    ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
}

}  // namespace zq
