#pragma once
// The secure item store: generic-password items keyed by service and account. Their list
// is kept in an owner-only file under the root (outside documents and caches); their
// values go to the desktop keyring (SecretService) when one runs, and stay in that file
// only where none does (headless machines, tests). Values met in the file while a keyring
// runs move into it. In memory only for unit tests. Values are never logged.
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

class SecretService;

class SecureStore {
 public:
  // The store of the current root (reloaded when the root changes). Its values go to the
  // keyring when the configuration's "services.keychain" is "real" (the default) and a
  // Secret Service runs; "standin" keeps them in the file.
  static SecureStore& shared();
  // Replaces the shared store with one that keeps nothing on disk (unit tests).
  static void useInMemory();

  // `filePath` empty: in memory only. `keyring` null: values stay in the file.
  explicit SecureStore(const QString& filePath, std::shared_ptr<const SecretService> keyring = nullptr);
  ~SecureStore();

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
  // Why the file was found damaged and set aside when this store read it (its items were
  // lost with it), or empty.
  QString damagedAtLoad() const {
    std::lock_guard lock(m_mutex);
    return m_damagedAtLoad;
  }
  // True when values go to the keyring.
  bool usesKeyring() const { return m_keyring != nullptr; }
  // The keyring key of an item.
  static QString keyringKey(const QString& service, const QString& account);

 private:
  struct Entry {
    SecureItem item;
    bool inKeyring = false;  // the value is in the keyring, not in the file
    bool unreadable = false;  // in a keyring that cannot be read now: kept, not offered
  };
  std::vector<Entry>::iterator find(const QString& service, const QString& account, bool ci);
  // Puts the entry's value where it belongs before the list is saved.
  void placeValue(Entry& entry);
  void load();
  bool save();

  mutable std::mutex m_mutex;
  QString m_path;
  std::shared_ptr<const SecretService> m_keyring;
  std::vector<Entry> m_items;
  bool m_keepFile = false;  // the file is out of reach: never written over
  QString m_damagedAtLoad;
};

}  // namespace zq
