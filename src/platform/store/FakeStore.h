#pragma once
// The store stand-in. The catalogue comes from the configuration ("store.products":
// "<identifier>=<price in fen>=<title>;…"); tests mark identifiers invalid, script a
// product-request error and queue the outcome of each next payment. A payment with no
// queued outcome is charged, or, in the interactive mode (a prompt set), asked of the
// developer.
//
// A charged transaction is written to a small journal under the root before anyone hears
// of it, answered to the payment, delivered to every observer, and only then removed. A
// transaction still in the journal when the process ends is delivered to the observers
// again at the next start, once the first observer has registered.
#include <QVariantList>
#include <deque>
#include <memory>
#include <set>

#include "platform/store/Store.h"

namespace zq {

class StandinPrompt;

class FakeStore final : public Store {
 public:
  struct Outcome {
    enum class Kind { Charged, Cancelled, Failed, ChargedThenProcessDies };
    Kind kind = Kind::Charged;
    int code = 0;
    qint64 delayMs = 0;

    static Outcome charged() { return {}; }
    static Outcome cancelled() { return {Kind::Cancelled, StoreError::kPaymentCancelled, 0}; }
    static Outcome failed(int code) { return {Kind::Failed, code, 0}; }
    // Charged and journalled, then the process ends before the payment is answered or the
    // transaction finished: nothing more is heard of it in this process.
    static Outcome chargedThenProcessDies() { return {Kind::ChargedThenProcessDies, 0, 0}; }
    // The same outcome, answered `ms` later on the process clock.
    Outcome after(qint64 ms) const {
      Outcome o = *this;
      o.delayMs = ms;
      return o;
    }
  };
  struct Call {
    QString name;  // "requestProducts", "addPayment", "addObserver", "removeObserver"
    QVariantList arguments;
  };

  FakeStore();
  ~FakeStore() override;

  std::optional<StoreProduct> productForIdentifier(const QString& identifier) const override;
  void requestProducts(const QStringList& identifiers, ProductsCompletion completion) override;
  void addPayment(const QString& productIdentifier, const QString& applicationUsername,
                  PaymentCompletion completion) override;
  void addObserver(StoreObserver* observer) override;
  void removeObserver(StoreObserver* observer) override;
  QString appReceiptBase64() const override;

  // Test controls.
  const std::vector<Call>& calls() const { return m_calls; }
  void markInvalid(const QString& identifier) { m_invalid.insert(identifier); }
  void failNextProductRequest(const QString& message) { m_productFailures.push_back(message); }
  void queuePayment(const Outcome& outcome) { m_outcomes.push_back(outcome); }
  // The transactions charged but not yet finished (the journal).
  std::vector<StoreTransaction> unfinishedTransactions() const;
  // The receipt the stand-in makes for a transaction: JSON {product, transactionId, user,
  // time}. The app sends its Base64 text on.
  static QByteArray receiptFor(const StoreTransaction& transaction);

  void setPrompt(std::shared_ptr<StandinPrompt> prompt) { m_prompt = std::move(prompt); }
  bool isInteractive() const { return m_prompt != nullptr; }

 private:
  void settle(const Outcome& outcome, const StoreTransaction& request, PaymentCompletion completion);
  StoreTransaction charge(const StoreTransaction& request);
  void finish(const QString& transactionId);
  void deliver(const StoreTransaction& transaction, const std::optional<StoreError>& error);
  void redeliverJournal();
  void loadState();
  void saveState() const;
  QString statePath() const;

  std::vector<StoreProduct> m_catalogue;
  std::set<QString> m_invalid;
  std::set<QString> m_fetched;
  std::deque<QString> m_productFailures;
  std::deque<Outcome> m_outcomes;
  std::vector<Call> m_calls;
  std::vector<StoreObserver*> m_observers;
  // Persisted: the next transaction number, the journal and the finished transactions.
  qint64 m_nextTransaction = 1;
  QVariantList m_journal;
  QStringList m_finished;
  bool m_redelivered = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::shared_ptr<StandinPrompt> m_prompt;
};

}  // namespace zq
