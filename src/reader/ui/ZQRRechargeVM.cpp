/*
 * Buys a coin pack in asynchronous steps: purchaseWithProduct creates the service's order, pay
 * hands the product to the store, and confirm sends the receipt to the service. A shared Purchase
 * record travels through the callbacks, and finish ends it. Two records track the trade meanwhile:
 * a temp order under kAppleUnfinishTradeCoinKey while the store is awaited, then an entry in
 * m_failOrders until the service accepts the receipt. The observer methods work from the temp
 * order, matching it by product id.
 */
#include "reader/ui/ZQRRechargeVM.h"

#include <QLoggingCategory>
#include <QPointer>

#include "API/ZQCreatePayOrderApi.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQPayAuthenticationApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQStrategy.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/SecureStore.h"
#include "platform/ui/ProgressHud.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/ui/ZQRRechargeVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
Q_LOGGING_CATEGORY(lcRecharge, "zq.reader.recharge")

constexpr quint64 kCoinOrderType = 5;
constexpr qint64 kValidate = 0;

QString coinListAccount(qint64 user) { return QString::number(user) + QStringLiteral("_coin"); }

}  // namespace

// State of one purchase, owned jointly by the callbacks under way, so it can outlive the view
// model and still report its end.
struct ZQRRechargeVM::Purchase {
  std::shared_ptr<ZQStrategy> product;
  QString orderNo;
  std::function<void()> success;
  std::function<void()> failure;
  bool done = false;
};

ZQRRechargeVM::ZQRRechargeVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : ZQRViewModel(token, services, params) {
  setTitle(QStringLiteral("我的钱包"));
  Store::shared().addObserver(this);
  m_observing = true;
  // The saved list must be in memory before a trade is added, because storeFailTradeOrders writes
  // the whole list and would otherwise replace the earlier entries.
  restoreFailTradeOrders();
}

void ZQRRechargeVM::initialize() {
  ZQRViewModel::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRRechargeVC, ZQRRechargeVM>(className());
}

ZQRRechargeVM::~ZQRRechargeVM() {
  // The store was given a plain pointer to this object, so it has to be withdrawn before the
  // object goes.
  if (m_observing) Store::shared().removeObserver(this);
}

void ZQRRechargeVM::storeFailTradeOrders() {
  const qint64 user = ZQUserManager::shareUserManager().activeUserId();
  if (user == kAnonymousUserId) return;
  SecureItem item;
  item.service = Bundle::info().identifier;
  item.account = coinListAccount(user);
  // An empty list is written too, so that confirmed trades do not come back at the next restore.
  item.value = m_failOrders.isEmpty() ? QByteArray("") : ZQTradeOrder::dataWithTradeOrders(m_failOrders);
  if (item.value.isNull()) item.value = QByteArray("");
  if (!SecureStore::shared().set(item)) qCWarning(lcRecharge) << "cannot store the coin-trade list";
}

void ZQRRechargeVM::restoreFailTradeOrders() {
  // Cleared first, so an anonymous user, a missing item and data that yields no list all end with
  // an empty list.
  m_failOrders.clear();
  const qint64 user = ZQUserManager::shareUserManager().activeUserId();
  if (user == kAnonymousUserId) return;
  if (const auto item = SecureStore::shared().findOne(Bundle::info().identifier, coinListAccount(user))) {
    if (auto orders = ZQTradeOrder::traderOrdersWithData(item->value)) m_failOrders = *orders;
  }
}

void ZQRRechargeVM::finish(const std::shared_ptr<Purchase>& run, bool ok) {
  // Makes a second call harmless, whichever path arrives first.
  if (run->done) return;
  run->done = true;
  // The chosen block is copied out and both stored ones are released before it runs, so whatever
  // they captured is not kept alive by the record.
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
  if (!product || product->productId.isEmpty()) {
    finish(run, false);
    return;
  }
  bool priced = false;
  // " 6.00 " gives 6 with priced true; "abc" leaves priced false.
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
        // The callback holds the model weakly but the record strongly, so the caller still hears
        // of a failure when the model is gone.
        if (!self) return finish(run, false);
        run->orderNo =
            ZQCreatePayOrderApi::getOrderNoFromResponseJSONObject(request.responseJSONObject().value_or(QJsonValue()));
        // Without an order number a receipt could not be tied to an order, so the run stops before
        // the store is asked to charge.
        if (run->orderNo.isEmpty()) return finish(run, false);
        // Saved before paying, since transactionFinished and transactionFailed find the purchase
        // under way through this entry.
        ZQTradeOrder::saveTempOrderWithOrderNo(run->orderNo, run->product->productId, kAppleUnfinishTradeCoinKey);
        self->pay(run);
      },
      [run](ZQRequest&) { finish(run, false); });
}

void ZQRRechargeVM::pay(const std::shared_ptr<Purchase>& run) {
  const QString productId = run->product->productId;
  // Each id is kept once, and the list grows over the model's life.
  if (!m_productIds.contains(productId)) m_productIds.append(productId);
  QPointer<ZQRRechargeVM> self(this);
  const auto addPayment = [self, run, productId] {
    if (!self) return finish(run, false);
    Store::shared().addPayment(productId, QString(),
                               [self, run](const StoreTransaction& transaction, const std::optional<StoreError>& error) {
                                 // The store has answered, so the temp order goes whether the
                                 // payment succeeded or not.
                                 ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
                                 if (error || !self) return finish(run, false);
                                 self->confirm(run, transaction);
                               });
  };
  // A product the store already knows is paid for at once; otherwise the products are requested
  // first and the same lambda runs afterwards.
  if (Store::shared().productForIdentifier(productId)) {
    addPayment();
    return;
  }
  QStringList identifiers = m_productIds;
  Store::shared().requestProducts(identifiers, [run, addPayment](const StoreProductsResponse&,
                                                                 const std::optional<StoreError>& error) {
    if (!error) return addPayment();
    // No payment has been added at this point, so there is no receipt to keep and the temp order
    // can be dropped.
    ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
    // Nobody waits for this report.
    ZQPayAuthenticationApi::initPayV3WithResultType(ZQTradeOrder::kProductInfoFailed, run->orderNo,
                                                    QStringLiteral("uploadError"))
        ->startWithProcessedCompletionBlockWithSuccess(nullptr, nullptr);
    finish(run, false);
  });
}

void ZQRRechargeVM::confirm(const std::shared_ptr<Purchase>& run, const StoreTransaction& transaction) {
  const QString receipt = QString::fromLatin1(transaction.transactionReceipt.toBase64());
  // Listed and stored before the request goes out, so a charged trade is still on record if the
  // app ends before the service answers.
  ZQTradeOrder::addOrderWithOrderNo(run->orderNo, run->product->productId, receipt, m_failOrders);
  storeFailTradeOrders();
  QPointer<ZQRRechargeVM> self(this);
  ZQPayAuthenticationApi::initPayV3WithResultType(kValidate, run->orderNo, receipt)
      ->startWithProcessedCompletionBlockWithSuccess(
          [self, run](ZQRequest&) {
            if (self) {
              // Only this success path takes the trade off the list.
              ZQTradeOrder::removeOrderWithOrderNo(run->orderNo, self->m_failOrders);
              self->storeFailTradeOrders();
            }
            // Outside the check on self: the service has accepted the receipt, so the caller gets
            // success even if the model is gone.
            finish(run, true);
          },
          // The trade stays listed, receipt and all, for a later confirmation.
          [run](ZQRequest&) { finish(run, false); });
}

void ZQRRechargeVM::transactionFinished(const StoreTransaction& transaction) {
  const ZQTradeOrderPtr pending = ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey);
  // Every observer gets every transaction, so one with no temp order, or for another product, is
  // left alone.
  if (!pending || pending->productId != transaction.productIdentifier) return;
  ui::ProgressHud::show(QStringLiteral("正在验证支付..."), ui::ProgressHud::MaskType::Clear);
  const QString receipt = QString::fromLatin1(transaction.transactionReceipt.toBase64());
  const QString orderNo = pending->tradeId;
  // The trade enters the stored list before its temp order is deleted, so the order number is on
  // record throughout.
  ZQTradeOrder::addOrderWithOrderNo(orderNo, pending->productId, receipt, m_failOrders);
  storeFailTradeOrders();
  ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
  QPointer<ZQRRechargeVM> self(this);
  ZQPayAuthenticationApi::initPayV3WithResultType(kValidate, orderNo, receipt)
      ->startWithProcessedCompletionBlockWithSuccess(
          [self, orderNo](ZQRequest&) {
            // Dismissed before the check on self, so the progress display closes even when the
            // model no longer exists.
            ui::ProgressHud::dismiss();
            if (!self) return;
            ZQTradeOrder::removeOrderWithOrderNo(orderNo, self->m_failOrders);
            self->storeFailTradeOrders();
          },
          [](ZQRequest& request) {
            ui::ProgressHud::dismiss();
            if (request.error()) ZQTranslucenceView::showTipsWithTitle(request.error()->errorMessage());
          });
}

void ZQRRechargeVM::transactionFailed(const StoreTransaction& transaction, const StoreError&) {
  const ZQTradeOrderPtr pending = ZQTradeOrder::tempOrderForKey(kAppleUnfinishTradeCoinKey);
  // A failure of another product must not drop the order still waiting. No caller's block runs
  // here; the payment callback in pay ends the run.
  if (pending && pending->productId == transaction.productIdentifier)
    ZQTradeOrder::deleteTempOrderForKey(kAppleUnfinishTradeCoinKey);
}

}  // namespace zq
