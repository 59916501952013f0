/*
 * Carries a purchase from product to result as a chain of asynchronous steps that share one Run:
 * product lookup, order creation, store payment, receipt confirmation. Failures and success meet
 * in endIAPWithTradeOrder. Once an order exists, its trade also sits in the in-memory list, which
 * is written to the secure store, so a purchase cut short can be settled later by the store's
 * observer callbacks or refreshFailureTradeNoState. Handlers that change state first compare the
 * generation they captured with the current one.
 */
#include "pay/ui/ZQPurchase.h"

#include <QJsonObject>
#include <QLoggingCategory>

#include "API/ZQCheckPayStateApi.h"
#include "API/ZQCreatePayOrderApi.h"
#include "API/ZQForIAPRegisterApi.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQNetManager.h"
#include "API/ZQPayAuthenticationApi.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "app/ZQStrategyStore.h"
#include "base/InternalNullExtention.h"
#include "base/Money.h"
#include "data/ZQDBManager.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SecureStore.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TabBarController.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

Q_LOGGING_CATEGORY(lcPurchase, "zq.pay.purchase")

namespace zq {

namespace {

// A trade still at "paying" this long after its payment started gets the tip, and the
// screens become usable again.
constexpr qint64 kStillPayingMs = 240 * 1000;
// A finished purchase counts as a membership by this order type or by the product prefix below.
// The store callbacks see only a product identifier, so they test the prefix alone.
constexpr qint64 kMembershipOrderType = 23;
const QString kMembershipPrefix = QStringLiteral("dunecast.vip.");

void showProgress(const QString& text) { ui::ProgressHud::show(text, ui::ProgressHud::MaskType::Clear); }

// All users' lists share this service name; the account part, the user id, keeps them apart.
QString itemService() { return Bundle::info().identifier; }

qint64 activeUserId() { return ZQUserManager::shareUserManager().activeUserId(); }

// An alert without close of its own, on a new full-screen overlay with the pop entrance.
void showAlert(const QString& title, const QString& message, const QStringList& buttons,
               ZQAlertView::Completion completion) {
  auto* alert = new ZQAlertView(title, message, buttons, std::move(completion));
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

// The order total in yuan: the exact price text, or the integer money when no text came.
double orderTotal(const ZQStrategy& strategy) {
  // Both parts become double before the division, since an integer division would cut the
  // fraction: 1250/100 must give 12.5, not 12.
  if (const auto price = money::parseDecimal(strategy.incDecValue)) return double(price->num) / double(price->den);
  return strategy.money;
}

QString receiptText(const StoreTransaction& transaction) {
  return QString::fromLatin1(transaction.transactionReceipt.toBase64());
}

}  // namespace

// Expects a final status. Any status without a case here, such as kPaying, gets the general
// failure text.
QString ZQPurchase::resultText(qint64 status) {
  switch (status) {
    case ZQTradeOrder::kSucceeded: return QStringLiteral("支付成功！");
    case ZQTradeOrder::kRegisterFailed: return QStringLiteral("支付失败，请检查您的网络或者登录后再尝试！");
    case ZQTradeOrder::kCreateOrderFailed: return QStringLiteral("创建支付订单失败，请稍后再尝试！");
    case ZQTradeOrder::kCancelled: return QStringLiteral("您已取消支付！");
    case ZQTradeOrder::kPayFailed: return QStringLiteral("支付请求失败，请稍后再尝试！");
    case ZQTradeOrder::kConfirmFailed: return QStringLiteral("支付验证失败，请稍后再尝试！");
    case ZQTradeOrder::kProductInfoFailed: return QStringLiteral("支付信息获取失败，请稍后再尝试！");
    default: return QStringLiteral("支付失败，请稍后再尝试！");
  }
}

// State of one purchase, kept alive by the handlers that capture it. The trade is shared with the
// failed-trade list, so a status set through the run shows in the list at once, and the next
// archive sees it.
struct ZQPurchase::Run {
  std::shared_ptr<ZQStrategy> strategy;
  ZQTradeOrderPtr trade;
  ResultBlock result;
  quint64 generation = 0;
};

ZQPurchase& ZQPurchase::sharePurchase() {
  static ZQPurchase purchase;
  return purchase;
}

ZQPurchase::~ZQPurchase() {
  if (m_observing) Store::shared().removeObserver(this);
}

void ZQPurchase::resetForTesting() {
  for (const ObserverToken& token : m_tokens) NotificationCenter::defaultCenter().removeObserver(token);
  m_tokens.clear();
  if (m_observing) Store::shared().removeObserver(this);
  m_observing = false;
  m_failureTradeArray = std::make_shared<ZQTradeOrderList>();
  m_recordTradeOrderChange = false;
  m_answeredTransactions.clear();
  m_answeredFailures.clear();
  // Requests already under way are not cancelled; their handlers just stop matching. A purchase
  // begun at generation 0 finds 1 when its answer arrives and returns before it touches the new
  // list.
  ++m_generation;
}

void ZQPurchase::initializePurchase() {
  // A second call would register each notice handler again.
  if (m_observing) return;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  const auto observe = [&](const char* name, void (ZQPurchase::*handler)()) {
    m_tokens.push_back(center.addObserver(QString::fromLatin1(name), nullptr,
                                          [this, handler](const Notification&) { (this->*handler)(); }));
  };
  observe(kLoginUserChangeNotice, &ZQPurchase::loginUserChangeNotice);
  observe(kLoginUserWillChangeNotice, &ZQPurchase::loginUserWillChangeNotice);
  observe(kApplicationWillEnterForegroundNotification, &ZQPurchase::applicationWillEnterForeground);
  observe(kApplicationDidEnterBackgroundNotification, &ZQPurchase::applicationDidEnterBackground);
  observe(kApplicationWillTerminateNotification, &ZQPurchase::applicationWillTerminate);
  // Loaded before the store observer is added, because transactionFinished and transactionFailed
  // match against this list. With the order reversed, a transaction delivered on registration
  // would find none of the user's stored trades.
  m_failureTradeArray = unArchiveFailureTradeWithUserkey();
  m_observing = true;
  Store::shared().addObserver(this);
}

// ---- a purchase ----

void ZQPurchase::purchaseWithStrategy(const std::shared_ptr<ZQStrategy>& strategy, ResultBlock result) {
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络"), QStringLiteral("wifi_home"));
    return;
  }
  if (!strategy) return;
  auto run = std::make_shared<Run>();
  run->strategy = strategy;
  run->result = std::move(result);
  run->generation = m_generation;
  run->trade = std::make_shared<ZQTradeOrder>();
  run->trade->tradeStatus = ZQTradeOrder::kNew;
  run->trade->productId = strategy->productId;

  if (activeUserId() == kAnonymousUserId) {
    // Guest purchase is offered only if the first record under this mark exists and its value
    // reads as 1. No record, a null one or another number leads to the login screen.
    const ZQStrategyList guest =
        ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("appstoreBuyRegister"));
    const bool guestMode = !guest.isEmpty() && guest.first() &&
                           leadingInteger(guest.first()->incDecValue, 0, 1000) == 1;
    // The login screen is not given the run, so nothing resumes the purchase after a login; the
    // user has to start it again.
    if (guestMode) registerLoginUserWithTradeOrder(run);
    else presentLoginViewController();
    return;
  }
  showProgress(QStringLiteral("准备支付..."));
  beginIAPWithStrategy(run);
}

void ZQPurchase::presentLoginViewController() {
  ui::TabBarController* tabs = ZQShell::shared().tabBarController();
  if (!tabs) return;
  // Presentations live on the root of the tab bar controller's tree; the login screen goes
  // over whatever is presented at the moment.
  ui::ViewController* presenter = tabs;
  while (presenter->parentViewController()) presenter = presenter->parentViewController();
  while (presenter->presentedViewController()) presenter = presenter->presentedViewController();
  auto* nav = new ui::NavigationController(new ZQLoginViewController());
  presenter->presentViewController(nav, true);
}

// The alert answers with the position of the button: 0 logs in, 1 registers a guest, 2 cancels.
// Changing the order of the buttons means changing the index tests too.
void ZQPurchase::registerLoginUserWithTradeOrder(const RunPtr& run) {
  showAlert(QStringLiteral("开通VIP"),
            QStringLiteral("登录后购买，可以在其他设备上享受会员权益。游客模式购买，只会为当前设备开通会员。"),
            {QStringLiteral("登录购买"), QStringLiteral("游客模式购买"), QStringLiteral("取消购买")},
            [this, run](qint64 index) {
              if (!alive(run->generation)) return;
              if (index == 0) {
                presentLoginViewController();
                return;
              }
              if (index != 1) return;  // "取消购买": ends quietly
              showProgress(QStringLiteral("准备支付..."));
              auto api = std::make_shared<ZQForIAPRegisterApi>();
              api->startWithProcessedCompletionBlockWithSuccess(
                  [this, run](ZQRequest& request) {
                    if (!alive(run->generation)) return;
                    const auto reply = request.responseJSONObject();
                    if (auto user = ZQUser::getUserWithDatasource(reply.value_or(QJsonValue()))) {
                      // Made active before the notice and before the purchase goes on:
                      // loginUserChangeNotice loads the list of the active user, and the order
                      // number and the payment's username are both built from the active id.
                      ZQUserManager::shareUserManager().setActiveUser(user);
                      ZQUserManager::shareUserManager().setActiveUserChange(true);
                    }
                    // Comes before beginIAPWithStrategy because loginUserChangeNotice replaces the
                    // in-memory list. Replacing it after the new trade was appended would drop
                    // that trade from the list.
                    NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
                    beginIAPWithStrategy(run);
                  },
                  [this, run](ZQRequest&) {
                    if (!alive(run->generation)) return;
                    IAPFailureWithTradeOrder(run, ZQTradeOrder::kRegisterFailed);
                  });
            });
}

void ZQPurchase::beginIAPWithStrategy(const RunPtr& run) { requestPurchaseInfoWithStrategy(run); }

// The payment is made by product identifier, so the store's information on the product is fetched
// first; a product the store already knows goes straight to the order. A failure here comes before
// any order exists, so no trade has been listed yet.
void ZQPurchase::requestPurchaseInfoWithStrategy(const RunPtr& run) {
  const QString productId = run->trade->productId;
  if (Store::shared().productForIdentifier(productId)) {
    createPurchaseOrderWithStrategy(run);
    return;
  }
  Store::shared().requestProducts(
      {productId}, [this, run](const StoreProductsResponse& response, const std::optional<StoreError>& error) {
        if (!alive(run->generation)) return;
        if (error || response.products.empty()) {
          IAPFailureWithTradeOrder(run, ZQTradeOrder::kProductInfoFailed);
          return;
        }
        createPurchaseOrderWithStrategy(run);
      });
}

void ZQPurchase::createPurchaseOrderWithStrategy(const RunPtr& run) {
  const ZQStrategy& product = *run->strategy;
  // A negative type is raised to 0 before the cast, as an unsigned conversion would turn -1 into
  // 18446744073709551615.
  auto api = ZQCreatePayOrderApi::initWithOutOrderNo(ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId(activeUserId()),
                                                     quint64(std::max<qint64>(0, product.type)), product.quantity,
                                                     orderTotal(product));
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, run](ZQRequest& request) {
        if (!alive(run->generation)) return;
        const QString orderNo =
            ZQCreatePayOrderApi::getOrderNoFromResponseJSONObject(request.responseJSONObject().value_or(QJsonValue()));
        if (orderNo.isEmpty()) {
          // Nothing to pay or to confirm against.
          qCWarning(lcPurchase) << "the order reply carries no order number";
          IAPFailureWithTradeOrder(run, ZQTradeOrder::kCreateOrderFailed);
          return;
        }
        run->trade->tradeId = orderNo;
        // The list is null after a load for the anonymous user, so it may have to be created
        // before the append.
        if (!m_failureTradeArray) m_failureTradeArray = std::make_shared<ZQTradeOrderList>();
        m_failureTradeArray->append(run->trade);
        m_recordTradeOrderChange = true;
        showProgress(QStringLiteral("支付中..."));
        // The timer captures the trade and not the run, so it does not hold the caller's result
        // handler for the full four minutes.
        const ZQTradeOrderPtr trade = run->trade;
        const quint64 generation = run->generation;
        dispatchAfter(kStillPayingMs, [this, trade, generation] {
          if (alive(generation)) changePurchaseProgressView(trade);
        });
        purchaseToAppleServerWithTradeOrder(run);
      },
      [this, run](ZQRequest&) {
        if (!alive(run->generation)) return;
        IAPFailureWithTradeOrder(run, ZQTradeOrder::kCreateOrderFailed);
      });
}

void ZQPurchase::purchaseToAppleServerWithTradeOrder(const RunPtr& run) {
  run->trade->tradeStatus = ZQTradeOrder::kPaying;
  // Written at kPaying before the store is asked, so that a process that ends during the payment
  // leaves a record. On the next load that status marks the trade as interrupted.
  archiveFailureTrade();
  // The user id travels as the payment's username. When the store delivers the transaction later,
  // ownerOf reads it back to find whose list the trade is in, even if another user is active by
  // then.
  Store::shared().addPayment(
      run->trade->productId, QString::number(activeUserId()),
      [this, run](const StoreTransaction& transaction, const std::optional<StoreError>& error) {
        if (!alive(run->generation)) return;
        // This purchase settles what the store answered it; the observers hear it next.
        if (error) ++m_answeredFailures[transaction.productIdentifier];
        else m_answeredTransactions.insert(transaction.transactionIdentifier);
        if (error) {
          IAPFailureWithTradeOrder(run, error->code == StoreError::kPaymentCancelled ? ZQTradeOrder::kCancelled
                                                                                     : ZQTradeOrder::kPayFailed);
          return;
        }
        run->trade->appStoreSignature = receiptText(transaction);
        run->trade->tradeStatus = ZQTradeOrder::kCharged;
        confirmPurchaseToDozlySeverWithTradeOrder(run);
      });
}

void ZQPurchase::confirmPurchaseToDozlySeverWithTradeOrder(const RunPtr& run) {
  showProgress(QStringLiteral("支付验证..."));
  // The first argument is 0 for a confirmation; reportFailedTrade passes the failure status there
  // instead. The reply's body is not read: a success callback is enough to count the trade as
  // paid.
  auto api = ZQPayAuthenticationApi::initPayV3WithResultType(0, run->trade->tradeId, run->trade->appStoreSignature);
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, run](ZQRequest&) {
        if (!alive(run->generation)) return;
        // This status is 0, below kCancelled, so the archive at the end of the purchase takes the
        // trade off the list.
        run->trade->tradeStatus = ZQTradeOrder::kSucceeded;
        IAPSuccessWithTradeOrder(run);
      },
      [this, run](ZQRequest&) {
        if (!alive(run->generation)) return;
        IAPFailureWithTradeOrder(run, ZQTradeOrder::kConfirmFailed);
      });
}

// The status is tested when the timer fires, not when it is set. A trade answered after 200
// seconds has left kPaying by second 240 and shows no tip. For one still paying only the HUD goes;
// the purchase runs on and ends with its usual alert.
void ZQPurchase::changePurchaseProgressView(const ZQTradeOrderPtr& trade) {
  if (trade->tradeStatus != ZQTradeOrder::kPaying) return;
  ui::ProgressHud::dismiss();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("后台继续支付中，请耐心等待！"));
}

void ZQPurchase::IAPSuccessWithTradeOrder(const RunPtr& run) {
  // Only a membership makes the buyer a member; a coin pack is credited by its screen.
  const bool membership =
      run->strategy->type == kMembershipOrderType || run->trade->productId.startsWith(kMembershipPrefix);
  ZQUserManager& session = ZQUserManager::shareUserManager();
  if (auto user = session.activeUser()) {
    if (membership) session.updateUserBalance(ZQBalanceChange().withFeeType(ZQUser::kFeeTypeVip));
    ZQDBManager::shareDBManager().modifyUser(*user, 0);
  }
  // Posted for coin packs as well as memberships, and ahead of the result alert and the caller's
  // handler, which follow in endIAPWithTradeOrder.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQPaySuccessNotification));
  endIAPWithTradeOrder(run);
}

// The trade carries the outcome: the alert, the analytics event and the result handler all read
// the status from it, so it is set before the purchase is ended.
void ZQPurchase::IAPFailureWithTradeOrder(const RunPtr& run, qint64 status) {
  run->trade->tradeStatus = status;
  endIAPWithTradeOrder(run);
}

void ZQPurchase::endIAPWithTradeOrder(const RunPtr& run) {
  ui::ProgressHud::dismiss();
  promptPurchaseResultWithTradeOrder(run);
  // The alert and the handler must run before reportFailedTrade, which overwrites the status with
  // kReported. Otherwise a cancelled purchase (3002) would reach the caller as 1001.
  if (run->result) run->result(run->trade->tradeStatus);
  // A payment the store failed or the user cancelled is closed at the service now, so the
  // recharge records say so at once; offline, the next refresh reports it.
  const qint64 status = run->trade->tradeStatus;
  if ((status == ZQTradeOrder::kCancelled || status == ZQTradeOrder::kPayFailed) && !run->trade->tradeId.isEmpty())
    reportFailedTrade(run->trade);
  // Comes last so that it stores the outcome of the report. A cancelled trade that was reported
  // now stands at 1001 and is dropped; offline it is still at 3002 and stays for the next refresh.
  archiveFailureTrade();
}

void ZQPurchase::promptPurchaseResultWithTradeOrder(const RunPtr& run) {
  const qint64 status = run->trade->tradeStatus;
  showAlert(QString(), resultText(status), {QStringLiteral("知道了")}, [](qint64) {});
  Analytics::shared().event(QStringLiteral("sum_iapStates"),
                            {{QStringLiteral("sum_iapStates"), QString::number(status)}});
}

// ---- the failed-trade lists ----

bool ZQPurchase::archiveFailureTrade(const TradeList& list, std::optional<qint64> userKey) {
  // Later comparisons with m_failureTradeArray are by pointer: passing the in-memory list
  // explicitly still updates the changed flag, while writing another user's list leaves the flag
  // alone.
  const TradeList target = list ? list : m_failureTradeArray;
  const qint64 user = userKey.value_or(activeUserId());
  if (user == kAnonymousUserId || !target) return false;
  // Removes in place, so the caller's list shrinks too, even if the write then fails. The limit
  // itself is kept: 0 and 1001 go, while 3002, 3003, 3004 and 5001 stay.
  target->removeIf([](const ZQTradeOrderPtr& trade) { return !trade || trade->tradeStatus < ZQTradeOrder::kCancelled; });
  QByteArray data = ZQTradeOrder::dataWithTradeOrders(*target);
  if (data.isNull()) data = QByteArray("");
  SecureItem item;
  item.service = itemService();
  item.account = QString::number(user);
  item.value = data;
  if (!SecureStore::shared().set(item)) {
    // Marked changed, so the next write tries again.
    qCWarning(lcPurchase) << "cannot store the failed-trade list of user" << user;
    if (target == m_failureTradeArray) m_recordTradeOrderChange = true;
    return false;
  }
  if (target == m_failureTradeArray) m_recordTradeOrderChange = false;
  return true;
}

ZQPurchase::TradeList ZQPurchase::unArchiveFailureTradeWithUserkey(std::optional<qint64> userKey) const {
  const qint64 user = userKey.value_or(activeUserId());
  if (user == kAnonymousUserId) return nullptr;
  // For a real user the result is never null: with nothing stored, or data that cannot be decoded,
  // it is an empty list.
  auto list = std::make_shared<ZQTradeOrderList>();
  if (const auto item = SecureStore::shared().findOne(itemService(), QString::number(user))) {
    if (auto orders = ZQTradeOrder::traderOrdersWithData(item->value)) *list = std::move(*orders);
  }
  // The receipt decides what can still be done. With one, the trade can be confirmed again;
  // without one, it can only be reported as failed. Just the copies read here change, so a
  // purchase running in memory keeps its own status.
  for (const ZQTradeOrderPtr& trade : *list) {
    // Cut off while paying: the process ended before the purchase did.
    if (trade->tradeStatus == ZQTradeOrder::kPaying || trade->tradeStatus == ZQTradeOrder::kCharged)
      trade->tradeStatus =
          trade->appStoreSignature.isEmpty() ? ZQTradeOrder::kPayFailed : ZQTradeOrder::kConfirmFailed;
  }
  return list;
}

// Relies on the notice arriving while activeUserId() still names the leaving user, since the list
// is filed under whoever is active at that moment.
void ZQPurchase::loginUserWillChangeNotice() { archiveFailureTrade(); }

// Replaces the list and does not merge, so trades of the previous user never mix with those of the
// new one.
void ZQPurchase::loginUserChangeNotice() { m_failureTradeArray = unArchiveFailureTradeWithUserkey(); }

void ZQPurchase::applicationWillEnterForeground() {
  // A list with trades is left as it is, because it may hold the trade of a running purchase. A
  // reload would swap that trade for a stored copy turned from kPaying to kPayFailed, which the
  // run no longer updates.
  if (!m_failureTradeArray || m_failureTradeArray->isEmpty()) m_failureTradeArray = unArchiveFailureTradeWithUserkey();
}

void ZQPurchase::applicationDidEnterBackground() {
  // The flag covers changes made without a write, such as those of refreshFailureTradeNoState,
  // which reach the store here.
  if (m_recordTradeOrderChange) archiveFailureTrade();
}

void ZQPurchase::applicationWillTerminate() {
  if (m_recordTradeOrderChange) archiveFailureTrade();
}

// ---- settling later ----

ZQPurchase::TradeList ZQPurchase::listForOwner(qint64 owner) const {
  // The active user's list is the shared one in memory. For another owner this is a fresh copy, so
  // a change to it lasts only if the caller archives it under that owner.
  if (owner == activeUserId() && owner != kAnonymousUserId) return m_failureTradeArray;
  return unArchiveFailureTradeWithUserkey(owner);
}

namespace {

qint64 ownerOf(const StoreTransaction& transaction) {
  return leadingInteger(transaction.applicationUsername, std::numeric_limits<qint64>::min(),
                        std::numeric_limits<qint64>::max());
}

// Matches by product alone: of two listed trades for the same product, the one nearer the front is
// taken, whatever its status.
ZQTradeOrderPtr firstOfProduct(const ZQPurchase::TradeList& list, const QString& productId) {
  if (!list) return nullptr;
  for (const ZQTradeOrderPtr& trade : *list)
    if (trade && trade->productId == productId) return trade;
  return nullptr;
}

// Both limits are excluded. 3003 and 3004 pass; 3002 was cancelled, and 5001 or 5002 belongs to a
// purchase that is still running and settles its own trade.
bool settlable(const ZQTradeOrderPtr& trade) {
  return trade && trade->tradeStatus > ZQTradeOrder::kCancelled && trade->tradeStatus < ZQTradeOrder::kPaying;
}

}  // namespace

void ZQPurchase::transactionFinished(const StoreTransaction& transaction) {
  // Erasing tests and uses up the mark in one step, so it covers one callback; a later delivery of
  // the same identifier is treated as a late transaction.
  if (m_answeredTransactions.erase(transaction.transactionIdentifier) > 0) return;
  const qint64 owner = ownerOf(transaction);
  const TradeList list = listForOwner(owner);
  const ZQTradeOrderPtr trade = firstOfProduct(list, transaction.productIdentifier);
  if (!trade || trade->tradeStatus == ZQTradeOrder::kReported) {
    // Money was taken but no open trade waits for it: a membership charge is still sent to
    // the service, or it would never be credited. Coin packs belong to the reader's
    // recharge, which observes the store too.
    if (transaction.productIdentifier.startsWith(kMembershipPrefix)) confirmLateCharge(transaction, trade);
    return;
  }
  if (!settlable(trade)) return;
  trade->appStoreSignature = receiptText(transaction);
  trade->tradeStatus = ZQTradeOrder::kConfirmFailed;
  // The receipt is saved as kConfirmFailed before the request goes out. If no answer ever comes,
  // refreshFailureTradeNoState can still confirm the trade with the stored receipt.
  archiveFailureTrade(list, owner);
  const quint64 generation = m_generation;
  auto api = ZQPayAuthenticationApi::initPayV3WithResultType(0, trade->tradeId, trade->appStoreSignature);
  // List and owner are captured because the active user may change before the answer. Writing
  // under the user active at that time would put this list in the wrong account.
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, list, trade, owner, generation](ZQRequest&) {
        if (!alive(generation)) return;
        trade->tradeStatus = ZQTradeOrder::kSucceeded;
        archiveFailureTrade(list, owner);
      },
      [this, list, trade, owner, generation](ZQRequest&) {
        if (!alive(generation)) return;
        trade->tradeStatus = ZQTradeOrder::kConfirmFailed;
        archiveFailureTrade(list, owner);
      });
}

// Works without touching a list: the handlers only log. They use the captured product name and no
// member, which is why they need no generation check. A matched trade, already reported, lends its
// order number.
void ZQPurchase::confirmLateCharge(const StoreTransaction& transaction, const ZQTradeOrderPtr& matched) {
  const QString orderNo = matched ? matched->tradeId : QStringLiteral("");
  const QString product = transaction.productIdentifier;
  auto api = ZQPayAuthenticationApi::initPayV3WithResultType(0, orderNo, receiptText(transaction));
  api->startWithProcessedCompletionBlockWithSuccess(
      [product](ZQRequest&) { qCInfo(lcPurchase) << "late charge of" << product << "confirmed"; },
      [product](ZQRequest& request) {
        qCWarning(lcPurchase) << "late charge of" << product << "not confirmed:"
                              << (request.error() ? request.error()->errorCode() : 0);
      });
}

void ZQPurchase::transactionFailed(const StoreTransaction& transaction, const StoreError&) {
  // Failures are counted per product, not flagged. Two failed payments for one product leave 2,
  // and each callback takes one off; at 0 the entry goes, and the next failure is matched against
  // the listed trades.
  if (const auto answered = m_answeredFailures.find(transaction.productIdentifier);
      answered != m_answeredFailures.end() && answered->second > 0) {
    if (--answered->second == 0) m_answeredFailures.erase(answered);
    return;
  }
  const qint64 owner = ownerOf(transaction);
  const TradeList list = listForOwner(owner);
  const ZQTradeOrderPtr trade = firstOfProduct(list, transaction.productIdentifier);
  if (!settlable(trade)) return;
  trade->tradeStatus = ZQTradeOrder::kPayFailed;
  // Only the list is updated here. The service hears of the failure when
  // refreshFailureTradeNoState next meets the trade at kPayFailed.
  archiveFailureTrade(list, owner);
}

void ZQPurchase::refreshFailureTradeNoState(const TradeList& given) {
  const TradeList list = given ? given : m_failureTradeArray;
  if (!list) return;
  const quint64 generation = m_generation;
  const ZQTradeOrderList trades = *list;  // answers may change the list meanwhile
  for (const ZQTradeOrderPtr& trade : trades) {
    if (!trade) continue;
    const qint64 status = trade->tradeStatus;
    // Reported (1001) or settled (0): nothing is left to tell the service; a settled
    // trade reported as failed would reach it as a confirmation without a receipt.
    if (status == ZQTradeOrder::kReported || status == ZQTradeOrder::kSucceeded) continue;
    // A trade at paying or charged belongs to the purchase running now, which settles it
    // itself; reporting it as failed would leave its charge uncredited.
    if (status == ZQTradeOrder::kPaying || status == ZQTradeOrder::kCharged) continue;
    // The order's state is asked first, and the receipt is sent again only if the service has not
    // settled the order yet. Neither request has a failure handler: the trade then stays at
    // kConfirmFailed and the next refresh tries again.
    if (status == ZQTradeOrder::kConfirmFailed) {
      // Captures by value because it is copied into the state request's handler and runs after
      // this loop has moved on.
      const auto confirm = [this, trade, generation] {
        auto api = ZQPayAuthenticationApi::initPayV3WithResultType(0, trade->tradeId, trade->appStoreSignature);
        api->startWithProcessedCompletionBlockWithSuccess(
            [this, trade, generation](ZQRequest&) {
              if (!alive(generation)) return;
              trade->tradeStatus = ZQTradeOrder::kSucceeded;
              m_recordTradeOrderChange = true;
            },
            nullptr);
      };
      auto state = ZQCheckPayStateApi::initWithOrder(trade->tradeId);
      state->startWithProcessedCompletionBlockWithSuccess(
          [this, trade, generation, confirm](ZQRequest& request) {
            if (!alive(generation)) return;
            if (ZQCheckPayStateApi::orderIsSettled(request.responseJSONObject().value_or(QJsonValue()))) {
              trade->tradeStatus = ZQTradeOrder::kSucceeded;
              m_recordTradeOrderChange = true;
              return;
            }
            confirm();
          },
          nullptr);
      continue;
    }
    // What remains, such as 3002 or 3003 left over from an offline end, is reported as failed.
    // Without a network the call changes nothing, so the result can be ignored and a later refresh
    // repeats it.
    reportFailedTrade(trade);
  }
}

bool ZQPurchase::reportFailedTrade(const ZQTradeOrderPtr& trade) {
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) return false;
  // Sent once; its answer is not awaited.
  auto report =
      ZQPayAuthenticationApi::initPayV3WithResultType(trade->tradeStatus, trade->tradeId, QStringLiteral("uploadError"));
  report->startWithProcessedCompletionBlockWithSuccess(nullptr, nullptr);
  // Changed only after the request was built, as the request carries the old status. At 1001 the
  // trade is skipped by later refreshes and dropped by the next archive.
  trade->tradeStatus = ZQTradeOrder::kReported;
  m_recordTradeOrderChange = true;
  return true;
}

}  // namespace zq
