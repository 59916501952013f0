#pragma once
// The desktop keyring: secrets kept by the Secret Service of the user's session bus,
// reached through QtKeychain. Each secret is filed under this store's name and a key.
// QtKeychain's jobs need an event loop on the thread that runs them, so they run on a
// queue of their own; every call waits for its job (at most kTimeoutMs).
#include <QByteArray>
#include <QString>

namespace zq {

class SecretService {
 public:
  enum class Outcome { Done, NotFound, Failed };
  static constexpr int kTimeoutMs = 10000;

  // `name`: the service under which this store's secrets are filed in the keyring.
  explicit SecretService(QString name) : m_name(std::move(name)) {}

  // True when a Secret Service holds its name on the session bus now (none is started).
  static bool isRunning();

  const QString& name() const { return m_name; }
  Outcome read(const QString& key, QByteArray* value) const;
  Outcome write(const QString& key, const QByteArray& value) const;
  // Done also when there was nothing under `key`.
  Outcome remove(const QString& key) const;

 private:
  QString m_name;
};

}  // namespace zq
