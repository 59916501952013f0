#pragma once
// The standard user-defaults store: typed values by key, visible at once, written to one
// typed JSON file under the root on synchronize() and when the app goes to background.
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <mutex>
#include <optional>

namespace zq {

class UserDefaults {
 public:
  // The store of the current root (reloaded when the root changes).
  static UserDefaults& standard();

  explicit UserDefaults(const QString& filePath);
  ~UserDefaults();

  // Present value (set or registered), or nothing: absence differs from empty or 0.
  std::optional<QVariant> objectForKey(const QString& key) const;
  bool contains(const QString& key) const { return objectForKey(key).has_value(); }

  // Typed reads; a missing key reads as the type's zero value.
  bool boolForKey(const QString& key) const;
  qint64 integerForKey(const QString& key) const;
  double doubleForKey(const QString& key) const;
  QString stringForKey(const QString& key) const;
  QDateTime dateForKey(const QString& key) const;
  QByteArray dataForKey(const QString& key) const;
  QStringList stringArrayForKey(const QString& key) const;
  QVariantList arrayForKey(const QString& key) const;
  QVariantMap dictionaryForKey(const QString& key) const;

  // Typed writes (value first, then the key).
  void setObject(const QVariant& value, const QString& key);
  void setBool(bool value, const QString& key) { setObject(value, key); }
  void setInteger(qint64 value, const QString& key) { setObject(QVariant::fromValue(value), key); }
  void setDouble(double value, const QString& key) { setObject(value, key); }
  void setString(const QString& value, const QString& key) { setObject(value, key); }
  void setDate(const QDateTime& value, const QString& key) { setObject(value, key); }
  void setData(const QByteArray& value, const QString& key) { setObject(value, key); }
  void removeObjectForKey(const QString& key);

  // Fallback values, never written to the file.
  void registerDefaults(const QVariantMap& defaults);

  // Writes pending changes to disk; true when the file holds them. A file that could not be
  // read, and a damaged one that could not be set aside, is never written over: the values
  // of that run stay in memory (false).
  bool synchronize();
  // Re-reads the file, dropping unsaved changes (a "restart" in tests). A damaged file is
  // set aside under a dated name (DataFileTroubles) and the store starts empty.
  void reload();

  const QString& filePath() const { return m_path; }

 private:
  mutable std::mutex m_mutex;
  QString m_path;
  QVariantMap m_values;
  QVariantMap m_registered;
  bool m_dirty = false;
  bool m_keepFile = false;  // the file is out of reach: never written over
};

}  // namespace zq
