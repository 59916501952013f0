/*
 * Reads and writes JSON texts in one table through a lazily opened store, and judges their age
 * from the row's created time. Each operation asks store() for the current store, so after a root
 * change the next one reopens the file and creates the table there. Every changing call ends by
 * raising the change count, which lets a reader keep a row time it has already seen. The strategy
 * provider is separate static state under its own mutex.
 */
#include "data/ZQSimpleDBCache.h"

#include "base/MD5.h"
#include "data/ZQDBOperation.h"
#include "data/ZQKeyValueStore.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"

#include <QJsonArray>
#include <cmath>

namespace zq {

namespace {

std::mutex g_providerMutex;
ZQSimpleDBCache::StrategyValueProvider& strategyProvider() {
  static ZQSimpleDBCache::StrategyValueProvider provider;
  return provider;
}

QString table() { return QString::fromLatin1(ZQSimpleDBCache::kTableName); }

}  // namespace

ZQSimpleDBCache& ZQSimpleDBCache::shareSimpleDBCache() {
  // Never released: its store may be in use until the process ends.
  static ZQSimpleDBCache* cache = new ZQSimpleDBCache;
  return *cache;
}

ZQSimpleDBCache::ZQSimpleDBCache() {
  Paths::onRootChanged([this] {
    // Outlives the lock below, so a last reference to the old store is released after the mutex is
    // free.
    std::shared_ptr<ZQKeyValueStore> old;
    std::lock_guard lock(m_mutex);
    old.swap(m_store);
    // Row times read from the former root's file no longer hold, so the count must move here too.
    changed();
  });
  store();
}

std::shared_ptr<ZQKeyValueStore> ZQSimpleDBCache::store() {
  std::lock_guard lock(m_mutex);
  if (!m_store) {
    m_store = std::make_shared<ZQKeyValueStore>(ZQDBOperation::defaultDBFilePath());
    // Done with each newly opened store, because the file of a new root may not have the table
    // yet.
    m_store->createTableWithName(table());
  }
  return m_store;
}

QString ZQSimpleDBCache::buildCacheKeyWithSeed(const QString& seed) {
  // Only a null seed is refused; an empty but non-null one gives the MD5 of "kvstore".
  if (seed.isNull()) return {};
  return MD5DigestToNSString(QStringLiteral("kv") + seed + QStringLiteral("store"));
}

void ZQSimpleDBCache::cacheWithKey(const QString& key, const QString& value) {
  store()->putString(value, key, table());
  // Raised after the write, so whoever sees the new count also finds the new row. It moves even
  // when the store had nothing to write.
  changed();
}

QString ZQSimpleDBCache::selectJsonValueWithKey(const QString& key, double* createdSeconds) {
  const auto item = store()->getStringItemById(key, table());
  // createdSeconds is left untouched here, so a caller must set it beforehand or test the text
  // first.
  if (!item) return {};
  if (createdSeconds) *createdSeconds = item->createdSeconds;
  return item->text;
}

QByteArray ZQSimpleDBCache::selectJsonUtf8WithKey(const QString& key, double* createdSeconds) {
  const auto item = store()->getUtf8StringItemById(key, table());
  if (!item) return {};
  if (createdSeconds) *createdSeconds = item->createdSeconds;
  return item->text;
}

void ZQSimpleDBCache::deleteCacheWithKey(const QString& key) {
  store()->deleteObjectById(key, table());
  changed();
}

void ZQSimpleDBCache::deleteCache() {
  store()->clearTable(table());
  changed();
}

void ZQSimpleDBCache::markCacheExpiredWithKey(const QString& key) {
  store()->cleanDataCrateTimeWithId(key, table());
  changed();
}

void ZQSimpleDBCache::markCacheExpired() {
  store()->modifyTableDataCrateTimeToClearCache(table());
  changed();
}

bool ZQSimpleDBCache::checkCacheIsExpiredWithKey(const QString& key, double cachTime) {
  // Only the row's time is read: callers have just read the value itself, and a second
  // parse of a large reply would double the cost of showing it.
  const auto created = store()->getCreatedSecondsById(key, table());
  if (!created) return true;
  return isExpiredCreatedSeconds(*created, cachTime);
}

bool ZQSimpleDBCache::isExpiredCreatedSeconds(double createdSeconds, double cachTime) {
  const double age = Clock::current()->nowSeconds() - createdSeconds;
  // With a cachTime of 1800, an age of 1800 is still valid and 1800.5 is expired. A row time ahead
  // of the clock gives a negative age, which counts as valid for any cachTime from 0 up.
  return age > cachTime;
}

void ZQSimpleDBCache::setStrategyValueProvider(StrategyValueProvider provider) {
  std::lock_guard lock(g_providerMutex);
  strategyProvider() = std::move(provider);
}

double ZQSimpleDBCache::detailAndSectionsCacheTimeInterval() {
  // Copied under the lock and called outside it, so a provider that is slow or registers another
  // one cannot block or deadlock on this mutex.
  StrategyValueProvider provider;
  {
    std::lock_guard lock(g_providerMutex);
    provider = strategyProvider();
  }
  const auto value = provider ? provider(QString::fromLatin1(kDetailLifetimeMark)) : std::nullopt;
  if (!value) return kDefaultDetailLifetime;
  bool ok = false;
  const double seconds = value->trimmed().toDouble(&ok);
  return ok && std::isfinite(seconds) ? seconds : 0;
}

}  // namespace zq
