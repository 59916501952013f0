#pragma once
// Fail-over of download hosts. When a file host fails with a status the server lists in
// the strategy "ResFailCode", the download engine asks for the backups the server
// publishes for that host ("<host>_domain": one domain, "<host>_ip": addresses, strategy
// type "7"), takes them one at a time, and remembers per origin host the backup with
// which a download last finished, so later downloads go there at once. That memory is
// dropped on returning to the foreground more than 30 minutes after the app first went to
// the background.
//
// The backup lists are kept per origin host, so a list built for one host never serves
// another; a rebuilt address keeps the origin's scheme, path and query and takes its port
// from the backup entry alone.
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>

namespace zq {

class ZQDisasterRecoveryManager : public QObject {
 public:
  // The stored server strategies' values (`incDecValue`) for a mark, in the store's
  // order: of the mark's registered type when `type` is empty, else of that type. The
  // strategy store registers itself here at start-up; with none, no strategy exists.
  using StrategySource = std::function<QStringList(const QString& mark, const QString& type)>;
  static void setStrategySource(StrategySource source);

  static ZQDisasterRecoveryManager& sharedManager();

  // The address to fetch `originUrl` from; remembers its host as the origin host.
  QString getDownloadUrlWithOriginUrl(const QString& originUrl);
  QString getNewDownloadUrlWithOriginUrl(const QString& originUrl);
  // Builds the origin host's backup list once per fail-over.
  void refreshReadyDomainOrIps();
  bool hasReadyDomainOrIps() const;
  // Remembers the backup in use as the one that works for the origin host.
  void storeDownloadInfo();
  // Ends the fail-over of the origin host; the remembered working backups stay.
  void clearRecoveryInfo();
  bool isInStrategyForStatusCode(quint64 statusCode) const;
  // "host" or "host:port" (port > 0) of a URL; empty when it has none.
  static QString getUrlDomainOrIpWithUrl(const QString& url);

  QString originDownloadDomain() const;
  QString curDownloadDomainOrIp() const;
  // The origin host's backups not tried yet; none before the first refresh after a clear.
  std::optional<QStringList> readyDomainOrIps() const;
  QMap<QString, QString> lastValidDomaiOrIps() const;

  // Forgets everything (tests).
  void reset();

 private:
  ZQDisasterRecoveryManager();
  void didEnterBackground();
  void willEnterForeground();

  mutable std::recursive_mutex m_mutex;
  QString m_originDownloadDomain;
  QString m_curDownloadDomainOrIp;
  QMap<QString, QStringList> m_readyDomainOrIps;  // origin host -> untried backups
  QMap<QString, QString> m_lastValidDomaiOrIps;   // origin host -> backup that worked
  double m_timeFromFontToBack = 0;
};

}  // namespace zq
