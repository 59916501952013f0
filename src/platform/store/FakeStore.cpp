#include "platform/store/FakeStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/StandinPrompt.h"

Q_LOGGING_CATEGORY(lcStore, "zq.store")

namespace zq {

namespace {

constexpr int kProductNotAvailable = 5;
const QString kLocale = QStringLiteral("zh_CN@currency=CNY");

QVariantMap toMap(const StoreTransaction& t) {
  return {{"transactionIdentifier", t.transactionIdentifier},
          {"productIdentifier", t.productIdentifier},
          {"applicationUsername", t.applicationUsername},
          {"transactionReceipt", QString::fromLatin1(t.transactionReceipt.toBase64())},
          {"transactionDate", t.transactionDate.toString(Qt::ISODateWithMs)}};
}

StoreTransaction fromMap(const QVariantMap& m) {
  StoreTransaction t;
  t.transactionIdentifier = m.value("transactionIdentifier").toString();
  t.productIdentifier = m.value("productIdentifier").toString();
  t.applicationUsername = m.value("applicationUsername").toString();
  t.transactionReceipt = QByteArray::fromBase64(m.value("transactionReceipt").toString().toLatin1());
  t.transactionDate = QDateTime::fromString(m.value("transactionDate").toString(), Qt::ISODateWithMs);
  return t;
}

// "id=fen=title;…"; an entry without a valid price is skipped.
std::vector<StoreProduct> readCatalogue() {
  std::vector<StoreProduct> list;
  const QStringList entries = Config::value(QStringLiteral("store.products")).split(';', Qt::SkipEmptyParts);
  for (const QString& entry : entries) {
    const QStringList parts = entry.split('=');
    bool ok = false;
    const qint64 fen = parts.value(1).trimmed().toLongLong(&ok);
    const QString id = parts.value(0).trimmed();
    if (id.isEmpty() || !ok || fen < 0) {
      qCWarning(lcStore) << "store.products: skipping a malformed entry";
      continue;
    }
    list.push_back({id, parts.size() > 2 ? parts.mid(2).join('=').trimmed() : id, fen, kLocale});
  }
  return list;
}

}  // namespace

Store& Store::shared() {
  const auto service = ServiceRegistry::getOrInstall<Store>([] { return std::make_shared<FakeStore>(); });
  return *service;
}

FakeStore::FakeStore() : m_catalogue(readCatalogue()) { loadState(); }

FakeStore::~FakeStore() = default;

QString FakeStore::statePath() const { return Paths::library() + QStringLiteral("/store/transactions.json"); }

void FakeStore::loadState() {
  const auto data = files::readAll(statePath());
  if (!data) return;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
  if (!document.isObject()) {
    // A damaged journal cannot be trusted for anything; it is kept aside for a look.
    qCWarning(lcStore) << "the store journal is damaged:" << error.errorString();
    QFile::rename(statePath(), statePath() + QStringLiteral(".damaged"));
    return;
  }
  const QJsonObject object = document.object();
  m_nextTransaction = std::max<qint64>(1, object.value("nextTransaction").toInteger(1));
  m_journal = object.value("journal").toArray().toVariantList();
  m_finished = object.value("finished").toVariant().toStringList();
}

void FakeStore::saveState() const {
  files::makeDir(Paths::library() + QStringLiteral("/store"));
  const QJsonObject object{{"nextTransaction", m_nextTransaction},
                           {"journal", QJsonArray::fromVariantList(m_journal)},
                           {"finished", QJsonArray::fromStringList(m_finished)}};
  if (!files::atomicWrite(statePath(), QJsonDocument(object).toJson(QJsonDocument::Compact)))
    qCWarning(lcStore) << "cannot write the store journal";
}

std::optional<StoreProduct> FakeStore::productForIdentifier(const QString& identifier) const {
  if (!m_fetched.count(identifier)) return std::nullopt;
  const auto it = std::find_if(m_catalogue.begin(), m_catalogue.end(),
                               [&](const StoreProduct& p) { return p.productIdentifier == identifier; });
  if (it == m_catalogue.end()) return std::nullopt;
  return *it;
}

void FakeStore::requestProducts(const QStringList& identifiers, ProductsCompletion completion) {
  m_calls.push_back({QStringLiteral("requestProducts"), {identifiers}});
  std::optional<StoreError> error;
  StoreProductsResponse response;
  if (!m_productFailures.empty()) {
    error = StoreError{0, m_productFailures.front()};
    m_productFailures.pop_front();
  } else {
    for (const QString& id : identifiers) {
      const auto it = std::find_if(m_catalogue.begin(), m_catalogue.end(),
                                   [&](const StoreProduct& p) { return p.productIdentifier == id; });
      if (it == m_catalogue.end() || m_invalid.count(id)) {
        response.invalidProductIdentifiers << id;
      } else {
        response.products.push_back(*it);
        m_fetched.insert(id);
      }
    }
  }
  std::weak_ptr<bool> alive = m_alive;
  dispatchMain([alive, response, error, completion = std::move(completion)] {
    if (alive.lock() && completion) completion(response, error);
  });
}

void FakeStore::addPayment(const QString& productIdentifier, const QString& applicationUsername,
                           PaymentCompletion completion) {
  m_calls.push_back({QStringLiteral("addPayment"), {productIdentifier, applicationUsername}});
  StoreTransaction request;
  request.productIdentifier = productIdentifier;
  request.applicationUsername = applicationUsername;
  const bool known = std::any_of(m_catalogue.begin(), m_catalogue.end(), [&](const StoreProduct& p) {
    return p.productIdentifier == productIdentifier;
  });
  if (!known || m_invalid.count(productIdentifier)) {
    settle(Outcome::failed(kProductNotAvailable), request, std::move(completion));
    return;
  }
  if (!m_outcomes.empty() || !m_prompt) {
    Outcome outcome;
    if (!m_outcomes.empty()) {
      outcome = m_outcomes.front();
      m_outcomes.pop_front();
    }
    settle(outcome, request, std::move(completion));
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  m_prompt->ask(StandinPrompt::question(QStringLiteral("store.payment"),
                                        {QStringLiteral("charged"), QStringLiteral("cancelled"), QStringLiteral("failed")}),
                [this, alive, request, completion = std::move(completion)](int choice) mutable {
                  if (!alive.lock()) return;
                  const Outcome outcome = choice == 1   ? Outcome::cancelled()
                                          : choice == 2 ? Outcome::failed(0)
                                                        : Outcome::charged();
                  settle(outcome, request, std::move(completion));
                });
}

void FakeStore::settle(const Outcome& outcome, const StoreTransaction& request, PaymentCompletion completion) {
  std::weak_ptr<bool> alive = m_alive;
  auto run = [this, alive, outcome, request, completion = std::move(completion)] {
    if (!alive.lock()) return;
    switch (outcome.kind) {
      case Outcome::Kind::Charged: {
        const StoreTransaction transaction = charge(request);
        // The payment's own answer first, then the observers; finished after both.
        if (completion) completion(transaction, std::nullopt);
        if (!alive.lock()) return;
        deliver(transaction, std::nullopt);
        if (alive.lock()) finish(transaction.transactionIdentifier);
        break;
      }
      case Outcome::Kind::ChargedThenProcessDies:
        charge(request);
        break;
      case Outcome::Kind::Cancelled:
      case Outcome::Kind::Failed: {
        const StoreError error{outcome.code, outcome.kind == Outcome::Kind::Cancelled
                                                 ? StandinPrompt::text(QStringLiteral("store.cancelled"))
                                                 : StandinPrompt::text(QStringLiteral("store.failed"))};
        if (completion) completion(request, error);
        if (alive.lock()) deliver(request, error);
        break;
      }
    }
  };
  if (outcome.delayMs > 0) dispatchAfter(outcome.delayMs, std::move(run));
  else dispatchMain(std::move(run));
}

StoreTransaction FakeStore::charge(const StoreTransaction& request) {
  StoreTransaction transaction = request;
  transaction.transactionIdentifier = QString::number(100000000000 + m_nextTransaction++);
  transaction.transactionDate = Clock::current()->now().toUTC();
  transaction.transactionReceipt = receiptFor(transaction);
  m_journal.append(toMap(transaction));
  saveState();
  qCDebug(lcStore) << "charged" << transaction.productIdentifier << transaction.transactionIdentifier;
  return transaction;
}

void FakeStore::finish(const QString& transactionId) {
  for (int i = 0; i < m_journal.size(); ++i) {
    if (m_journal.at(i).toMap().value("transactionIdentifier") == transactionId) {
      m_journal.removeAt(i);
      break;
    }
  }
  if (!m_finished.contains(transactionId)) m_finished << transactionId;
  saveState();
}

void FakeStore::deliver(const StoreTransaction& transaction, const std::optional<StoreError>& error) {
  // A copy: an observer may remove itself (or another) while being told.
  const std::vector<StoreObserver*> observers = m_observers;
  std::weak_ptr<bool> alive = m_alive;
  for (StoreObserver* observer : observers) {
    if (!alive.lock()) return;
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) continue;
    if (error) observer->transactionFailed(transaction, *error);
    else observer->transactionFinished(transaction);
  }
}

void FakeStore::addObserver(StoreObserver* observer) {
  m_calls.push_back({QStringLiteral("addObserver"), {}});
  if (!observer || std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) return;
  m_observers.push_back(observer);
  if (m_redelivered) return;
  m_redelivered = true;
  std::weak_ptr<bool> alive = m_alive;
  dispatchMain([this, alive] {
    if (alive.lock()) redeliverJournal();
  });
}

void FakeStore::redeliverJournal() {
  // Only what was journalled before this process: a payment charged meanwhile answers
  // for itself.
  const QVariantList pending = m_journal;
  for (const QVariant& entry : pending) {
    const StoreTransaction transaction = fromMap(entry.toMap());
    qCDebug(lcStore) << "redelivering unfinished" << transaction.transactionIdentifier;
    std::weak_ptr<bool> alive = m_alive;
    deliver(transaction, std::nullopt);
    if (!alive.lock()) return;
    finish(transaction.transactionIdentifier);
  }
}

void FakeStore::removeObserver(StoreObserver* observer) {
  m_calls.push_back({QStringLiteral("removeObserver"), {}});
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

std::vector<StoreTransaction> FakeStore::unfinishedTransactions() const {
  std::vector<StoreTransaction> list;
  for (const QVariant& entry : m_journal) list.push_back(fromMap(entry.toMap()));
  return list;
}

QByteArray FakeStore::receiptFor(const StoreTransaction& t) {
  const QJsonObject object{{"product", t.productIdentifier},
                           {"transactionId", t.transactionIdentifier},
                           {"user", t.applicationUsername},
                           {"time", t.transactionDate.toString(Qt::ISODateWithMs)}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString FakeStore::appReceiptBase64() const {
  if (m_finished.isEmpty()) return QString();
  const QJsonObject object{{"bundleId", Config::value(QStringLiteral("bundle.identifier"))},
                           {"transactions", QJsonArray::fromStringList(m_finished)}};
  return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64());
}

}  // namespace zq
