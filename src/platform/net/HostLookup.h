#pragma once
// Asynchronous IPv4 lookup of a host name; addresses in the resolver's order, IPv6 skipped.
#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zq {

class HostLookup {
 public:
  // An empty list means the lookup failed or found no IPv4 address.
  using Callback = std::function<void(const QStringList& addresses)>;
  virtual ~HostLookup() = default;
  // `callback` runs on the main thread, on a later turn.
  virtual void ipv4(const QString& host, Callback callback) = 0;

  static HostLookup& shared();
  static void install(std::shared_ptr<HostLookup> lookup);
};

class QtHostLookup final : public HostLookup {
 public:
  void ipv4(const QString& host, Callback callback) override;
};

class FakeHostLookup final : public HostLookup {
 public:
  void setAddresses(const QString& host, const QStringList& addresses) { m_table[host] = addresses; }
  void setFailure(const QString& host) { m_table[host] = QStringList(); }
  QStringList askedHosts() const { return m_asked; }
  void ipv4(const QString& host, Callback callback) override;

 private:
  QMap<QString, QStringList> m_table;
  QStringList m_asked;
};

}  // namespace zq
