#pragma once
// The candidate base URLs of one host role. The first candidate is the one in use; a
// reported failure discards it, and an empty list is refilled from the next source of the
// cycle HTTP DNS → local lookup → online backup list → built-in addresses → HTTP DNS.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zq {

class ZQOptimalBaseUrl : public std::enable_shared_from_this<ZQOptimalBaseUrl> {
 public:
  enum Step { HttpDns = 0, LocalDns = 1, OnlineList = 2, BuiltIn = 3 };

  // Does not start the first lookup: call getIpsFromHttpdns() once the object is shared.
  explicit ZQOptimalBaseUrl(QString originalDomain);
  // A candidate list for `domain` with its HTTP DNS lookup started.
  static std::shared_ptr<ZQOptimalBaseUrl> initWithOriginalBaseUrl(const QString& domain);

  const QString& originalDomain() const { return m_originalDomain; }
  // "http://" + the host name (unchanged when it already holds the prefix).
  QString originalBaseUrl() const;
  // The first candidate, or the bare host name when the list is empty. Any thread.
  QString optimalBaseUrl() const;
  // Discards the head after a failure at `curBaseUrl`; none when that was already discarded.
  std::optional<QString> resetOptimalBaseUrlWithCurBaseUrl(const QString& curBaseUrl);

  void getIpsFromHttpdns();
  void getIpsFromLocaldns();
  void getIpsFromUmeng();
  void getIpsFromLocation();
  // Prefixes the scheme where missing and keeps the entries that are neither candidates nor discarded.
  QStringList filterRepeatOrFailedIpWithNewIps(const QStringList& ips) const;

  QStringList optimalIps() const;
  QStringList discardIps() const;
  int optimalStep() const;

  // How an HTTP DNS lookup's request is sent: the given start runs at once unless a
  // starter is set, which may hold it back (the launch holds the first lookups until its
  // first frame is shown). The lookup's step is set when it is asked for either way.
  using LookupStarter = std::function<void(std::function<void()> start)>;
  static void setLookupStarter(LookupStarter starter);

 private:
  void startHttpdnsLookup();

  QString m_originalDomain;
  mutable std::recursive_mutex m_mutex;
  QStringList m_optimalIps;
  QStringList m_discardIps;
  int m_optimalStep = HttpDns;
};

// "http://" + `text` unless it already holds a scheme.
QString withHttpScheme(const QString& text);

}  // namespace zq
