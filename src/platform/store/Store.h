#pragma once
// The in-app purchase store: products by identifier, payments carrying the buyer's user
// name, and observers of finished and failed transactions (also those delivered again at
// start-up that were left unfinished when the process ended). There is no store on the
// desktop: FakeStore answers as the store would.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zq {

struct StoreProduct {
  QString productIdentifier;
  QString localizedTitle;
  qint64 priceFen = 0;  // the price in the smallest unit of the currency
  QString priceLocale;  // e.g. "zh_CN@currency=CNY"
};

struct StoreTransaction {
  QString transactionIdentifier;
  QString productIdentifier;
  QString applicationUsername;
  QByteArray transactionReceipt;  // the receipt data; the app sends it on as Base64 text
  QDateTime transactionDate;      // UTC
};

struct StoreError {
  // The store's codes the app tells apart: 2 is a payment the user cancelled.
  static constexpr int kPaymentCancelled = 2;
  int code = 0;
  QString message;
};

struct StoreProductsResponse {
  std::vector<StoreProduct> products;
  QStringList invalidProductIdentifiers;
};

// Receives every transaction the store finishes or fails, on the main thread.
class StoreObserver {
 public:
  virtual ~StoreObserver() = default;
  virtual void transactionFinished(const StoreTransaction& transaction) = 0;
  virtual void transactionFailed(const StoreTransaction& transaction, const StoreError& error) = 0;
};

class Store {
 public:
  using ProductsCompletion = std::function<void(const StoreProductsResponse&, const std::optional<StoreError>&)>;
  // On success the transaction is charged and already finished; on failure `error` is set
  // (code 2: cancelled) and the transaction holds the product and user name.
  using PaymentCompletion = std::function<void(const StoreTransaction&, const std::optional<StoreError>&)>;

  virtual ~Store() = default;

  // The product of an earlier product request, or none.
  virtual std::optional<StoreProduct> productForIdentifier(const QString& identifier) const = 0;
  virtual void requestProducts(const QStringList& identifiers, ProductsCompletion completion) = 0;
  virtual void addPayment(const QString& productIdentifier, const QString& applicationUsername,
                          PaymentCompletion completion) = 0;
  // Observers are not owned; remove one before it is destroyed.
  virtual void addObserver(StoreObserver* observer) = 0;
  virtual void removeObserver(StoreObserver* observer) = 0;
  // The application's receipt as Base64 text (empty before the first purchase).
  virtual QString appReceiptBase64() const = 0;

  // The registered store (a FakeStore unless another was installed).
  static Store& shared();
};

}  // namespace zq
