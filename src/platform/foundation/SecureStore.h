#pragma once
// The secure item store: generic-password items keyed by service and account, kept in an
// owner-only file under the root (outside documents and caches), or in memory for unit
// tests. Values are never logged.
#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zq {

struct SecureItem {
  QString service;
  QString account;
  QByteArray value;
  QByteArray generic;
  QString description;
  QString label;
  QString accessGroup;
};

class SecureStore {
 public:
  // The store of the current root (reloaded when the root changes).
  static SecureStore& shared();
  // Replaces the shared store with one that keeps nothing on disk (unit tests).
  static void useInMemory();

  // `filePath` empty: in memory only.
  explicit SecureStore(const QString& filePath);

  // Fails when an item with the same service and account exists.
  bool add(const SecureItem& item);
  // Replaces the fields of an existing item; fails when there is none.
  bool update(const SecureItem& item);
  // add, or update when present.
  bool set(const SecureItem& item);
  std::optional<SecureItem> findOne(const QString& service, const QString& account,
                                    bool caseInsensitive = false) const;
  bool remove(const QString& service, const QString& account);

  const QString& filePath() const { return m_path; }

 private:
  std::vector<SecureItem>::iterator find(const QString& service, const QString& account, bool ci);
  void load();
  bool save();

  mutable std::mutex m_mutex;
  QString m_path;
  std::vector<SecureItem> m_items;
};

}  // namespace zq
