#pragma once
// The reader's coin recharge model. It buys one coin pack on its own: the service's
// order (type 5), the store payment, then the receipt confirmed with the service. While a
// purchase waits for the store its order is kept as the purchase under way; a charged
// trade whose receipt the service has not confirmed stays in the user's coin-trade list
// in the secure item store, in the list of the user who was active when the model was made
// ("-10000_coin" for the anonymous user). Several models may live at once (the wallet's,
// the recharge screen's), so a write re-reads the stored list and applies only this
// model's own additions and removals. A new model settles what the list holds: a trade the
// service reports as paid is dropped, any other's receipt is sent again. It observes the
// store, which hands every transaction to every observer, and acts only on the product of
// its own purchase under way.
#include "app/ZQStrategyStore.h"
#include "pay/ZQTradeOrder.h"
#include "platform/store/Store.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

#include <functional>
#include <memory>

namespace zq {


inline const QString kAppleUnfinishTradeCoinKey = QStringLiteral("kAppleUnfinishTradeCoinKey");

class ZQRRechargeVM : public ZQRViewModel, public StoreObserver {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRRechargeVM";
  ZQRRechargeVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  ~ZQRRechargeVM() override;
  QString className() const override { return QString::fromLatin1(kClassName); }

  // Buys `product` (its productId, quantity and incDecValue, the price in yuan). Exactly
  // one of the blocks runs, once, on the main thread; neither reports why.
  void purchaseWithProduct(const std::shared_ptr<ZQStrategy>& product, std::function<void()> success,
                           std::function<void()> failure);

  // The coin packs of the strategy "IOS_RECHARGE_COIN", in the store's order, each given
  // its money, type 5, product id and name; their ids are appended to productIds(). A
  // pack without a positive quantity or price is left out.
  ZQStrategyList getPurchaseDisplayData();

  // Sends again the receipt of the first trade of that product awaiting validation (3004);
  // the failure block gets 3004 when there is none or the service refuses.
  void valideWithZQServerWithProduct(const std::shared_ptr<ZQStrategy>& product, std::function<void()> success,
                                     std::function<void(qint64)> failure);
  bool checkUserNeedRePurchase(const QString& productId) const;

  // Refreshes the active user (balance included); neither block runs for the anonymous user.
  void updateUserInfoSuccess(std::function<void()> success, std::function<void()> failure);
  // The consumption records, pushed through the services.
  void pushRecordsVC();
  void popSelfVC(bool animated);

  // Merges this model's changes into the stored list of its user.
  void storeFailTradeOrders();
  // Reads its user's list and settles every trade in it with the service.
  void restoreFailTradeOrders();
  qint64 userId() const { return m_userId; }
  const ZQTradeOrderList& failOrders() const { return m_failOrders; }
  const QStringList& productIds() const { return m_productIds; }

  void transactionFinished(const StoreTransaction& transaction) override;
  void transactionFailed(const StoreTransaction& transaction, const StoreError& error) override;

 protected:
  // Pairs the class with ZQRRechargeVC in the reader's router.
  void initialize() override;

 private:
  struct Purchase;
  void pay(const std::shared_ptr<Purchase>& run);
  void confirm(const std::shared_ptr<Purchase>& run, const StoreTransaction& transaction);
  static void finish(const std::shared_ptr<Purchase>& run, bool ok);
  void addTrade(const QString& orderNo, const QString& productId, const QString& receipt);
  void removeTrade(const QString& orderNo);
  void settle(const ZQTradeOrderPtr& trade);

  // Changes not yet written: trades added (by order number) and order numbers removed.
  struct Change {
    ZQTradeOrderPtr added;
    QString removed;
  };
  qint64 m_userId;
  QList<Change> m_changes;
  ZQTradeOrderList m_failOrders;
  QStringList m_productIds;
  bool m_observing = false;
};

}  // namespace zq
