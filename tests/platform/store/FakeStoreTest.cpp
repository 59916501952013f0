// The store stand-in: products from the configured catalogue, each payment outcome with
// its answer before the observers', a delayed answer on the process clock, and a charge
// whose process ends before it is finished, delivered again at the next start.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/store/FakeStore.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// Drives the store through the main queue and checks what comes back and in which order. Payment
// completions and observers write into one shared log, so the order of its entries is the order of
// delivery. A test scripts an outcome with queuePayment before the addPayment that uses it, then
// spins until the answer shows. The restart and damage tests work through the journal on disk: one
// store leaves it behind, or the test writes it, and the next store reads it when it is
// constructed.
struct Recorder : StoreObserver {
  explicit Recorder(std::vector<QString>* log, QString name) : log(log), name(std::move(name)) {}
  void transactionFinished(const StoreTransaction& t) override {
    log->push_back(name + ":finished:" + t.productIdentifier);
    finished.push_back(t);
  }
  void transactionFailed(const StoreTransaction& t, const StoreError& e) override {
    log->push_back(name + ":failed:" + QString::number(e.code) + ":" + t.productIdentifier);
  }
  std::vector<QString>* log;
  QString name;
  std::vector<StoreTransaction> finished;
};

// Holds the answer to one payment. The completion captures this object's address, so it must stay
// alive and in place until the store has answered.
struct Payment {
  explicit Payment(std::vector<QString>* log) : log(log) {}
  std::vector<QString>* log;
  std::optional<StoreTransaction> transaction;
  std::optional<StoreError> error;
  // Needed beside error: a successful charge leaves error empty, so waiting on error alone would
  // never end.
  bool answered = false;
  Store::PaymentCompletion completion() {
    return [this](const StoreTransaction& t, const std::optional<StoreError>& e) {
      log->push_back(QStringLiteral("payment"));
      transaction = t;
      error = e;
      answered = true;
    };
  }
};

TEST(FakeStore, ProductsComeFromTheCatalogueWithInvalidOnesAndScriptedErrorsApart) {
  FakeStore store;
  store.markInvalid("dunecast.vip.90");
  EXPECT_FALSE(store.productForIdentifier("dunecast.vip.30").has_value());  // not fetched yet

  std::optional<StoreProductsResponse> response;
  store.requestProducts({"dunecast.vip.30", "dunecast.vip.90", "dunecast.nothing"},
                        [&](const StoreProductsResponse& r, const std::optional<StoreError>& e) {
                          EXPECT_FALSE(e.has_value());
                          response = r;
                        });
  EXPECT_FALSE(response.has_value());  // answered on a later turn
  ASSERT_TRUE(spinUntil([&] { return response.has_value(); }));
  ASSERT_EQ(response->products.size(), 1u);
  EXPECT_EQ(response->products[0].priceFen, 1800);
  // The marked product and the unknown one come back in one list, in the order they were
  // requested.
  EXPECT_EQ(response->invalidProductIdentifiers, (QStringList{"dunecast.vip.90", "dunecast.nothing"}));
  ASSERT_TRUE(store.productForIdentifier("dunecast.vip.30").has_value());
  EXPECT_EQ(store.productForIdentifier("dunecast.vip.30")->localizedTitle, "30天会员");

  std::optional<StoreError> error;
  store.failNextProductRequest("network down");
  store.requestProducts({"dunecast.coin.60"},
                        [&](const StoreProductsResponse& r, const std::optional<StoreError>& e) {
                          EXPECT_TRUE(r.products.empty());
                          error = e;
                        });
  ASSERT_TRUE(spinUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->message, "network down");
  // A failed request leaves nothing behind for the lookup to find.
  EXPECT_FALSE(store.productForIdentifier("dunecast.coin.60").has_value());
}

TEST(FakeStore, EachOutcomeAnswersThePaymentFirstThenEveryObserver) {
  FakeStore store;
  std::vector<QString> log;
  Recorder vip(&log, "vip"), coins(&log, "coins");
  store.addObserver(&vip);
  store.addObserver(&coins);
  // Runs whatever the registrations queued, so that it cannot land among the first payment's
  // entries.
  test::drainMainQueue();

  const struct {
    FakeStore::Outcome outcome;
    // Empty means charged. Zero is a real error code here, so it cannot stand for "no error".
    std::optional<int> errorCode;
    QString observed;
  } cases[] = {
      {FakeStore::Outcome::charged(), std::nullopt, "finished"},
      {FakeStore::Outcome::cancelled(), 2, "failed:2"},
      {FakeStore::Outcome::failed(0), 0, "failed:0"},
  };
  for (const auto& c : cases) {
    log.clear();
    Payment payment(&log);
    store.queuePayment(c.outcome);
    store.addPayment("dunecast.coin.60", "2001", payment.completion());
    // Three entries are one completion and two observers. The comparison below then checks their
    // order.
    ASSERT_TRUE(spinUntil([&] { return log.size() == 3; }));
    SCOPED_TRACE(qPrintable(c.observed));
    EXPECT_EQ(log, (std::vector<QString>{"payment", "vip:" + c.observed + ":dunecast.coin.60",
                                         "coins:" + c.observed + ":dunecast.coin.60"}));
    // Reduces the error to its code but keeps "none" apart from zero: a charge compares empty with
    // empty, failed(0) compares 0 with 0.
    EXPECT_EQ(payment.error ? std::optional<int>(payment.error->code) : std::nullopt, c.errorCode);
    EXPECT_EQ(payment.transaction->applicationUsername, "2001");
  }
  EXPECT_TRUE(store.unfinishedTransactions().empty());
  // Of the three outcomes only the charge reaches transactionFinished.
  ASSERT_EQ(vip.finished.size(), 1u);
  // The receipt is the deterministic JSON the app forwards as Base64.
  const StoreTransaction& charged = vip.finished[0];
  EXPECT_EQ(charged.transactionReceipt, FakeStore::receiptFor(charged));
  EXPECT_TRUE(charged.transactionReceipt.contains("\"user\":\"2001\""));
  EXPECT_FALSE(store.appReceiptBase64().isEmpty());

  // A product the store does not sell fails without a charge.
  log.clear();
  Payment unknown(&log);
  // Nothing is queued for this payment, so the failure comes from the identifier and not from a
  // script.
  store.addPayment("dunecast.vip.7", "2001", unknown.completion());
  ASSERT_TRUE(spinUntil([&] { return unknown.answered; }));
  ASSERT_TRUE(unknown.error.has_value());
  EXPECT_NE(unknown.error->code, StoreError::kPaymentCancelled);
  // The recorders are declared after the store and so are destroyed before it; removing them keeps
  // the store from holding dead pointers.
  store.removeObserver(&vip);
  store.removeObserver(&coins);
}

TEST(FakeStore, ADelayedAnswerWaitsOnTheProcessClock) {
  test::ScopedVirtualClock clock;
  FakeStore store;
  std::vector<QString> log;
  Payment payment(&log);
  store.queuePayment(FakeStore::Outcome::charged().after(300000));
  store.addPayment("dunecast.vip.30", "2001", payment.completion());
  test::drainMainQueue();
  clock->advance(240000);
  // Draining after the advance shows that the answer is really not due, rather than due and still
  // waiting in the queue.
  test::drainMainQueue();
  EXPECT_FALSE(payment.answered);  // still paying when the app's 240-s notice is due
  // 240000 + 60000 ms is exactly the 300000 ms delay, so an answer is due once the clock reaches
  // its time, not only after it.
  clock->advance(60000);
  ASSERT_TRUE(spinUntil([&] { return payment.answered; }));
  EXPECT_FALSE(payment.error.has_value());
}

TEST(FakeStore, AChargeWhoseProcessDiesIsDeliveredAgainAtTheNextStart) {
  std::vector<QString> log;
  QString chargedId;
  {
    FakeStore store;
    Payment payment(&log);
    Recorder observer(&log, "before");
    store.addObserver(&observer);
    store.queuePayment(FakeStore::Outcome::chargedThenProcessDies());
    store.addPayment("dunecast.coin.120", "2002", payment.completion());
    // No answer will come to wait for, so the unfinished transaction is the sign that the charge
    // was made.
    ASSERT_TRUE(spinUntil([&] { return !store.unfinishedTransactions().empty(); }));
    test::drainMainQueue();
    EXPECT_FALSE(payment.answered);
    EXPECT_TRUE(log.empty());
    chargedId = store.unfinishedTransactions().front().transactionIdentifier;
    store.removeObserver(&observer);
  }  // the process ends here

  FakeStore next;
  // The journal is already loaded here, before any turn of the main queue.
  ASSERT_EQ(next.unfinishedTransactions().size(), 1u);
  Recorder vip(&log, "vip"), coins(&log, "coins");
  next.addObserver(&vip);
  next.addObserver(&coins);  // both registered before the journal is delivered
  // Only the observers are told: the completion belonged to the first store and went with it.
  ASSERT_TRUE(spinUntil([&] { return log.size() == 2; }));
  EXPECT_EQ(log, (std::vector<QString>{"vip:finished:dunecast.coin.120", "coins:finished:dunecast.coin.120"}));
  EXPECT_EQ(vip.finished[0].transactionIdentifier, chargedId);
  EXPECT_EQ(vip.finished[0].applicationUsername, "2002");
  EXPECT_EQ(vip.finished[0].transactionReceipt, FakeStore::receiptFor(vip.finished[0]));
  EXPECT_TRUE(next.unfinishedTransactions().empty());

  // Finished now: a third start hears nothing, and new numbers do not repeat the old one.
  FakeStore third;
  EXPECT_TRUE(third.unfinishedTransactions().empty());
  Payment payment(&log);
  third.addPayment("dunecast.coin.60", "2002", payment.completion());
  ASSERT_TRUE(spinUntil([&] { return payment.answered; }));
  EXPECT_NE(payment.transaction->transactionIdentifier, chargedId);
  next.removeObserver(&vip);
  next.removeObserver(&coins);
}

TEST(FakeStore, ADamagedJournalIsSetAsideNotTrusted) {
  files::makeDir(Paths::library() + "/store");
  // Cut off in the middle of a value, so it cannot parse. It must be written before the store
  // below is constructed, which is when the journal is read.
  ASSERT_TRUE(files::atomicWrite(Paths::library() + "/store/transactions.json", "{\"journal\": [tru"));
  FakeStore store;
  EXPECT_TRUE(store.unfinishedTransactions().empty());
  EXPECT_TRUE(QFile::exists(Paths::library() + "/store/transactions.json.damaged"));
  std::vector<QString> log;
  Payment payment(&log);
  // A fresh payment still goes through after the old journal was moved away.
  store.addPayment("dunecast.coin.60", "1", payment.completion());
  ASSERT_TRUE(spinUntil([&] { return payment.answered; }));
  EXPECT_FALSE(payment.error.has_value());
}

}  // namespace
