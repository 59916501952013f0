#pragma once
// The process-wide JSON cache: the table "KeyValueStore" of the database file, one row per
// key (usually the MD5 key of a seed), each value a JSON text kept wrapped in a
// one-element array. It also gives the lifetime of cached book details and section pages,
// which the server sets through the "resRefresh" strategy.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zq {

class ZQKeyValueStore;

class ZQSimpleDBCache {
 public:
  static constexpr const char* kTableName = "KeyValueStore";
  static constexpr const char* kDetailLifetimeMark = "resRefresh";
  // Lifetime of cached details when no "resRefresh" strategy is stored, in seconds.
  static constexpr double kDefaultDetailLifetime = 1800;

  // Created on first use: opens its store on the database file and creates its table.
  static ZQSimpleDBCache& shareSimpleDBCache();
  // The store of the current root's database file (reopened after the root changes).
  std::shared_ptr<ZQKeyValueStore> store();

  // "kv<seed>store" as 32 lower-case hex digits of its MD5; a null text for a null seed.
  static QString buildCacheKeyWithSeed(const QString& seed);

  // Stores the JSON text under the key (createdTime = now). Nothing for a null key or text.
  void cacheWithKey(const QString& key, const QString& value);
  // The JSON text stored last under the key; a null text when none. With `createdSeconds`,
  // the row's time (seconds since 1970) goes there when a text is found.
  QString selectJsonValueWithKey(const QString& key, double* createdSeconds = nullptr);
  // The same text as UTF-8 (a null array when none), for a caller that parses it.
  QByteArray selectJsonUtf8WithKey(const QString& key, double* createdSeconds = nullptr);
  void deleteCacheWithKey(const QString& key);
  // Deletes every row.
  void deleteCache();
  // Expire (keep the value, never fresh again until written anew).
  void markCacheExpiredWithKey(const QString& key);
  void markCacheExpired();
  // True when the key has no row or its row is older than `cachTime` seconds; a row
  // exactly that old is still valid. Judged on the row's time alone: the value is not read.
  bool checkCacheIsExpiredWithKey(const QString& key, double cachTime);
  // The same judgement of a row time read before (from selectJsonValueWithKey).
  static bool isExpiredCreatedSeconds(double createdSeconds, double cachTime);
  // Grows after every change made through this cache (a write, a deletion, an expiry) and
  // when the root changes: a row time read after it had one value still holds while it
  // keeps that value.
  quint64 changeCount() const { return m_changes.load(); }

  // The strategy store lives above this library; the app registers a provider that gives
  // the value ("incDecValue") of the first stored strategy of a mark, nothing when the
  // mark has none. Without a provider no strategy is stored.
  using StrategyValueProvider = std::function<std::optional<QString>(const QString& mark)>;
  static void setStrategyValueProvider(StrategyValueProvider provider);
  // Seconds: the "resRefresh" value; 1800 without one; 0 when the value is not a number.
  static double detailAndSectionsCacheTimeInterval();

 private:
  ZQSimpleDBCache();

  void changed() { ++m_changes; }

  std::mutex m_mutex;
  std::shared_ptr<ZQKeyValueStore> m_store;
  std::atomic<quint64> m_changes{0};
};

}  // namespace zq
