#include "pay/ui/ZQPurchase.h"

namespace zq {

ZQPurchase& ZQPurchase::sharePurchase() {
  static ZQPurchase purchase;
  return purchase;
}

ZQPurchase::~ZQPurchase() {
  if (m_observing) Store::shared().removeObserver(this);
}

void ZQPurchase::initializePurchase() {
  if (m_observing) return;
  m_observing = true;
  Store::shared().addObserver(this);
}

void ZQPurchase::transactionFinished(const StoreTransaction& transaction) {
  for (const StoreTransaction& known : m_unsent)
    if (known.transactionIdentifier == transaction.transactionIdentifier) return;  // delivered again
  m_unsent.append(transaction);
}

void ZQPurchase::transactionFailed(const StoreTransaction&, const StoreError&) {
  // Nothing was charged; the screen that started the payment tells the user.
}

}  // namespace zq
