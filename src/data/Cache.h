#pragma once
// The cache mix-in that records, view models and managers carry: one JSON value per class
// (or under any key) in the shared JSON cache, with a lifetime of one day. A class replaces
// cacheKey() or cacheTime() to change its key or lifetime. A screen model typically shows
// getObjectFromCache() at once, asks the server when there is none or checkCacheValid() is
// NO, and stores each successful reply with cacheDataWithJsonObject().
#include <QJsonValue>
#include <QString>
#include <optional>

namespace zq {

class ObjectCache {
 public:
  virtual ~ObjectCache() = default;

  // The key of the most derived class's plain name (no namespace) by default.
  virtual QString cacheKey() const;
  // Seconds.
  virtual double cacheTime() const { return 86400; }

  // Nothing for an undefined value or a null key; a value that cannot be written as
  // JSON leaves the earlier row as it was.
  void cacheDataWithJsonObject(const QJsonValue& value, const QString& key) const;
  void cacheDataWithJsonObject(const QJsonValue& value) const { cacheDataWithJsonObject(value, cacheKey()); }
  // A new tree parsed from the stored text; nothing when no row or the text is not JSON.
  std::optional<QJsonValue> getObjectFromCacheWithKey(const QString& key) const;
  std::optional<QJsonValue> getObjectFromCache() const { return getObjectFromCacheWithKey(cacheKey()); }
  bool checkCacheValid() const;

  // The plain name of this object's most derived class.
  QString cacheClassName() const;
};

}  // namespace zq
