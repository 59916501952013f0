#pragma once
// The in-app purchase service. A screen hands it a product (a strategy record) and a
// result handler; the service does the rest: the network check, a missing login (the
// login screen, or a guest registration for this device), the store's product
// information, the service's order, the store payment, the confirmation of the receipt,
// the progress HUD, the result alert, the member mark and "ZQPaySuccessNotification".
//
// Every trade whose server order exists stays in the buyer's failed-trade list (the
// secure item store, account = the user id) until it is settled. A payment the store
// failed or the user cancelled is reported to the service as it ends, which closes its
// order; only one that could not be reported (no network) stays listed. Settling later has two
// paths: the store's observer callbacks, which match finished and failed transactions
// (also those the store delivers again after a restart) with listed trades, and
// refreshFailureTradeNoState, which the account tab calls as it appears. A transaction (or
// a failure) the store answered to a payment of this process is that purchase's own: the
// observer callbacks leave it alone, so that it never settles another listed trade of the
// same product (a failed order paid with the next payment's receipt). Main thread.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <vector>

#include "pay/ZQTradeOrder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/store/Store.h"

namespace zq {

class ZQStrategy;

inline constexpr const char* kZQPaySuccessNotification = "ZQPaySuccessNotification";

class ZQPurchase : public StoreObserver {
 public:
  // Called once with the final status (0 on success) of a purchase that started.
  using ResultBlock = std::function<void(qint64 status)>;
  using TradeList = std::shared_ptr<ZQTradeOrderList>;

  static ZQPurchase& sharePurchase();
  ~ZQPurchase() override;
  // The message the result alert shows for a final status (a ZQTradeOrder status).
  static QString resultText(qint64 status);

  // Start-up, once: the session and life-cycle notices, the active user's list, then the
  // store observer.
  void initializePurchase();
  bool isInitialized() const { return m_observing; }

  // Starts a purchase of `strategy` (its productId, type, quantity, incDecValue or money).
  // `result` is bound to this purchase only: a purchase that ends after another started
  // still reports to its own handler. It is not called when the purchase does not start
  // (no network, no product, the login screen shown, the guest alert cancelled).
  void purchaseWithStrategy(const std::shared_ptr<ZQStrategy>& strategy, ResultBlock result);

  // Trades of `list` (null: the in-memory list) settled again: those holding a receipt
  // are confirmed, the others reported to the service as failed. Never writes the list.
  void refreshFailureTradeNoState(const TradeList& list = nullptr);

  // ---- the failed-trade lists ----
  // The active user's list in memory; null while nobody is logged in.
  const TradeList& failureTradeArray() const { return m_failureTradeArray; }
  bool recordTradeOrderChange() const { return m_recordTradeOrderChange; }
  // Writes `list` (null: the in-memory list) under `userKey` (none: the active user),
  // dropping trades below 3002 from it first. Never for the anonymous user. False when
  // nothing was written (the store refused, or there was nothing to write).
  bool archiveFailureTrade(const TradeList& list = nullptr, std::optional<qint64> userKey = std::nullopt);
  // The user's stored list (none: the active user); null for the anonymous user. Trades
  // cut off while paying (5001, 5002) read as 3004 with a receipt, else 3003.
  TradeList unArchiveFailureTradeWithUserkey(std::optional<qint64> userKey = std::nullopt) const;

  // ---- store observer ----
  void transactionFinished(const StoreTransaction& transaction) override;
  void transactionFailed(const StoreTransaction& transaction, const StoreError& error) override;

  // ---- notices ----
  void loginUserWillChangeNotice();
  void loginUserChangeNotice();
  void applicationWillEnterForeground();
  void applicationDidEnterBackground();
  void applicationWillTerminate();

  // Tests: forgets every observation and all in-memory state, as a new process would.
  void resetForTesting();

 private:
  struct Run;
  using RunPtr = std::shared_ptr<Run>;

  ZQPurchase() = default;
  void presentLoginViewController();
  void registerLoginUserWithTradeOrder(const RunPtr& run);
  void beginIAPWithStrategy(const RunPtr& run);
  void requestPurchaseInfoWithStrategy(const RunPtr& run);
  void createPurchaseOrderWithStrategy(const RunPtr& run);
  void purchaseToAppleServerWithTradeOrder(const RunPtr& run);
  void confirmPurchaseToDozlySeverWithTradeOrder(const RunPtr& run);
  void IAPSuccessWithTradeOrder(const RunPtr& run);
  void IAPFailureWithTradeOrder(const RunPtr& run, qint64 status);
  void endIAPWithTradeOrder(const RunPtr& run);
  void promptPurchaseResultWithTradeOrder(const RunPtr& run);
  void changePurchaseProgressView(const ZQTradeOrderPtr& trade);
  // Reports `trade` to the service as failed with its status and marks it reported; false,
  // changing nothing, without a network.
  bool reportFailedTrade(const ZQTradeOrderPtr& trade);
  // The list a transaction of `owner` settles against, and the trade it matches.
  TradeList listForOwner(qint64 owner) const;
  void confirmLateCharge(const StoreTransaction& transaction, const ZQTradeOrderPtr& matched);
  bool alive(quint64 generation) const { return generation == m_generation; }

  bool m_observing = false;
  // What the store answered to this process's payments, before it tells the observers:
  // the transactions charged, and the failures not yet told, by product.
  std::set<QString> m_answeredTransactions;
  std::map<QString, int> m_answeredFailures;
  TradeList m_failureTradeArray = std::make_shared<ZQTradeOrderList>();
  bool m_recordTradeOrderChange = false;
  std::vector<ObserverToken> m_tokens;
  // Bumped by a reset, so that answers of an earlier generation's requests are dropped.
  quint64 m_generation = 0;
};

}  // namespace zq
