#pragma once
// The reader's coin recharge model. It buys one coin pack on its own: the service's
// order (type 5), the store payment, then the receipt confirmed with the service. While a
// purchase waits for the store its order is kept as the purchase under way; a charged
// trade whose receipt the service has not confirmed stays in the user's coin-trade list
// in the secure item store. It observes the store, which hands every transaction to every
// observer, and acts only on the product of its own purchase under way.
#include "pay/ZQTradeOrder.h"
#include "platform/store/Store.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

#include <functional>
#include <memory>

namespace zq {

class ZQStrategy;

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

  // Writes the trade list under "<user id>_coin" (never for the anonymous user).
  void storeFailTradeOrders();
  // Reads the active user's list; empty when there is none.
  void restoreFailTradeOrders();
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

  ZQTradeOrderList m_failOrders;
  QStringList m_productIds;
  bool m_observing = false;
};

}  // namespace zq
