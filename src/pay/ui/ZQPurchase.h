#pragma once
// The in-app purchase manager: the store's observer from launch on, so that transactions
// the store finishes or fails (and those it delivers again after a restart) are kept
// until they are sent to the service.
#include "platform/store/Store.h"

#include <QList>

namespace zq {

class ZQPurchase : public StoreObserver {
 public:
  static ZQPurchase& sharePurchase();
  ~ZQPurchase() override;

  // Installs the store observer (once).
  void initializePurchase();
  bool isInitialized() const { return m_observing; }

  void transactionFinished(const StoreTransaction& transaction) override;
  void transactionFailed(const StoreTransaction& transaction, const StoreError& error) override;

  // Finished transactions not yet sent to the service, oldest first.
  const QList<StoreTransaction>& unsentTransactions() const { return m_unsent; }

 private:
  ZQPurchase() = default;
  bool m_observing = false;
  QList<StoreTransaction> m_unsent;
};

}  // namespace zq
