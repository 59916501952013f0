#include "app/ZQStrategyManager.h"

#include "account/ZQUserManager.h"
#include "app/ZQStrategyApiRequests.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"

#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcStrategy, "zq.app.strategy")

namespace zq {

namespace {

constexpr qint64 kCheckInterval = 86400;  // seconds
constexpr qint64 kTypeVersionType = 1;     // the strategy type whose rows are the type records

}  // namespace

ZQStrategyManager& ZQStrategyManager::shareStrategyManager() {
  static ZQStrategyManager* manager = new ZQStrategyManager;  // lives until the process ends
  return *manager;
}

ZQStrategyManager::ZQStrategyManager() : m_requests(std::make_shared<ZQStrategyApiRequests>()) {
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kApplicationWillEnterForegroundNotification),
                                                  nullptr, [this](const Notification&) { handleAppWillForeground(); });
  // A new root is a new install: nothing of this run applies to it.
  Paths::onRootChanged([this] { resetRunState(); });
}

ZQStrategyManager::~ZQStrategyManager() { NotificationCenter::defaultCenter().removeObserver(this); }

QString ZQStrategyManager::versionKey(const QString& typeMark) {
  return QLatin1String(kTypeVersionPrefix) + typeMark;
}

void ZQStrategyManager::setRequests(std::shared_ptr<ZQStrategyRequests> requests) {
  m_requests = requests ? std::move(requests) : std::make_shared<ZQStrategyApiRequests>();
}

void ZQStrategyManager::resetRunState() {
  m_defaultStrategy = false;
  m_defaultTypeStrategies.clear();
}

bool ZQStrategyManager::hasToken() {
  // The session token lives in the secure item store, behind the user manager.
  return !ZQUserManager::shareUserManager().token().isEmpty();
}

void ZQStrategyManager::handleAppWillForeground() { checkStrategyVersion(); }

void ZQStrategyManager::checkStrategyVersion() {
  const auto last = UserDefaults::standard().objectForKey(QLatin1String(kLastGetStrategyDate));
  const QDateTime lastDate = last ? last->toDateTime() : QDateTime();
  if (!last || !lastDate.isValid()) {
    loadDefaultStrategy();
    if (hasToken()) requestStrategyVersion();
    return;
  }
  if (lastDate.secsTo(Clock::current()->now()) > kCheckInterval) requestStrategyVersion();
}

void ZQStrategyManager::forceUpdateWithStrategyMark(const QString& mark) {
  auto& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(QLatin1String(kLastGetStrategyDate));
  const qint64 type = ZQStrategyStore::shareStrategyStore().strategyTypeDict().value(mark, 0);
  for (const auto& t : m_defaultTypeStrategies) {
    if (t->type == type) defaults.removeObjectForKey(versionKey(t->strategyMark));
  }
  checkStrategyVersion();
}

void ZQStrategyManager::requestStrategyVersion() {
  m_requests->getUserStrategyWithStrategyType(
      kTypeVersionType, QString(),
      [this](const ZQStrategyList& types) {
        if (types.isEmpty()) loadDefaultStrategy();
        else updateWithAllStrategyVersion(types);
      },
      [this](const QString& error) {
        qCInfo(lcStrategy).noquote() << "type versions failed:" << error;
        loadDefaultStrategy();
      });
}

void ZQStrategyManager::updateWithAllStrategyVersion(const ZQStrategyList& serverTypes) {
  auto& defaults = UserDefaults::standard();
  if (m_defaultTypeStrategies.size() != serverTypes.size()) {
    QSet<QString> serverMarks;
    for (const auto& s : serverTypes) serverMarks.insert(s->strategyMark);
    for (const auto& t : m_defaultTypeStrategies) {
      if (!serverMarks.contains(t->strategyMark)) defaults.removeObjectForKey(versionKey(t->strategyMark));
    }
  }
  ZQStrategyList changed;
  for (const auto& s : serverTypes) {
    const auto stored = defaults.objectForKey(versionKey(s->strategyMark));
    if (!stored || stored->toString() != s->incDecValue) changed.append(s);
  }
  if (changed.isEmpty()) {
    defaults.setDate(Clock::current()->now(), QLatin1String(kLastGetStrategyDate));
    return;
  }
  requestAllStrategyWithStrategies(changed);
  NotificationCenter::defaultCenter().postOnMainNextTurn(QLatin1String(kZQVersionUpdateNotification));
}

void ZQStrategyManager::requestAllStrategyWithStrategies(const ZQStrategyList& changedTypes) {
  if (changedTypes.isEmpty()) return;
  QStringList numbers;
  for (const auto& t : changedTypes) numbers << QString::number(t->type);
  m_requests->getAllStrategyWithTypes(
      numbers.join(QLatin1Char(',')),
      [this, changedTypes](const ZQStrategyList& strategies) {
        saveStrategyWithAllStrategies(strategies, changedTypes);
        UserDefaults::standard().setDate(Clock::current()->now(), QLatin1String(kLastGetStrategyDate));
      },
      [this](const QString& error) {
        qCInfo(lcStrategy).noquote() << "strategy fetch failed:" << error;
        loadDefaultStrategy();
      });
}

void ZQStrategyManager::saveStrategyWithAllStrategies(const ZQStrategyList& strategies, const ZQStrategyList& types) {
  auto& defaults = UserDefaults::standard();
  auto& store = ZQStrategyStore::shareStrategyStore();
  for (const auto& t : types) {
    ZQStrategyList rows;
    for (const auto& s : strategies) {
      if (s->type == t->type) rows.append(s);
    }
    // Without rows the type keeps what it had and no version, so it is asked for again.
    if (rows.isEmpty()) continue;
    if (store.saveWithStrategies(rows, t->type)) defaults.setString(t->incDecValue, versionKey(t->strategyMark));
    else qCWarning(lcStrategy) << "could not store strategies of type" << t->type;
  }
}

void ZQStrategyManager::loadDefaultStrategy() {
  if (m_defaultStrategy) return;
  m_defaultTypeStrategies = loadDefaultTypeStrategy();
  loadDefaultDetailStrategyWithTypeStrategies(m_defaultTypeStrategies);
  m_defaultStrategy = true;
}

ZQStrategyList ZQStrategyManager::loadDefaultTypeStrategy() {
  return ZQStrategyStore::readBuiltInList(QStringLiteral("DefaultTypeStrategy.json"));
}

void ZQStrategyManager::loadDefaultDetailStrategyWithTypeStrategies(const ZQStrategyList& types) {
  // Only types with nothing stored: rows the server delivered (keys, prices) stay.
  auto& store = ZQStrategyStore::shareStrategyStore();
  ZQStrategyList missing;
  for (const auto& t : types) {
    if (!store.hasStoredRowForType(t->type)) missing.append(t);
  }
  if (missing.isEmpty()) return;
  saveStrategyWithAllStrategies(ZQStrategyStore::readBuiltInList(QStringLiteral("DefaultStrategy.json")), missing);
}

}  // namespace zq
