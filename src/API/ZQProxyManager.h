#pragma once
// The carrier proxy: its on/off switch, its address and credentials (two server
// strategies), the rewriting of an address into the proxy form and back, and the server
// clock: the device time corrected by the service's time, taken from the "Date" header of
// the first usable reply after start, after a change of the device clock or after a failed
// sync request.
//
// The switch, the clock and the loading of the credentials run on the main thread.
// Rewriting runs on any thread: it reads one immutable snapshot (address, credentials,
// clock offset) that the main thread swaps under a mutex.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/net/UrlInterceptor.h"

namespace zq {

struct Notification;

// What a rewrite reads: loaded together, replaced together, never changed in place.
struct ZQProxyParams {
  QString proxyUrl;  // host[:port], without scheme
  QString appKey;
  QString appSecret;
  QString productId;
  // The service's host names of the moment the snapshot was taken.
  QString readHost;
  QString defaultHost;
  QString furtherApiHost;
  QString logHost;
  // Server time minus device time, in milliseconds (0 while the clock is not synchronised).
  qint64 clockOffsetMs = 0;
  // Tells snapshots apart (each published one gets a new number).
  quint64 generation = 0;
  bool complete() const { return !proxyUrl.isEmpty() && !appKey.isEmpty() && !appSecret.isEmpty(); }
};

// Sends the requests that checkFreeFlowWithUrl selects to the proxy form. Registered only
// while the proxy is on; an address already in proxy form is left to its caller.
class ZQFreeFlowUrlProtocol : public UrlInterceptor {
 public:
  bool canHandle(const QUrl& url) const override;
  QUrl proxyUrl(const QUrl& url) const override;
};

class ZQProxyManager : public QObject {
 public:
  static ZQProxyManager& shareManager();

  // The strategies "unicomSecret" and "unicomNetHost" are read through this source (the
  // first record's value of a mark; none when the mark has no record). Set at launch.
  using StrategySource = std::function<std::optional<QString>(const QString& mark)>;
  static void setStrategySource(StrategySource source);

  bool isProxyOn() const { return m_proxyOn.load(); }
  // Main thread. On loads the address and credentials when they are missing and registers
  // the interception; without them the proxy stays off. Off unregisters (harmless when
  // already off).
  void setProxyOn(bool on);

  // Loads the address and credentials from the strategies when they are missing (main
  // thread). Returns whether they are complete afterwards.
  bool updateParam();
  // The snapshot rewrites read (never null; without credentials before the first load).
  std::shared_ptr<const ZQProxyParams> params() const;

  // Whether a request to `url` is to go through the proxy: the service's hosts, the cloud
  // store (not already proxied) and the log host; the carrier's own host never.
  bool checkFreeFlowWithUrl(const QString& url) const;
  // The proxy form "http://<proxy>/?xyz=<authorization>&url=<origin, percent-encoded>".
  // A null or empty address and one already in proxy form come back unchanged, and so does
  // every address while no credentials are loaded. Any thread; ignores the switch.
  QString freeUrlWithOriginUrl(const QString& originUrl) const;
  // The origin of a proxy-form address (decoded); any other address as it is.
  static QString originUrlWithFreeUrl(const QString& freeUrl);
  // "key:time:digest" with the corrected time in whole seconds; empty without credentials.
  QString authorizationString() const;
  static QString MD5DigestToNSStringWithStr(const QString& text);

  bool needSyncSysTime() const { return m_needSyncSysTime; }
  // Seconds since 1970: the server's time when known, else the device's. Any thread.
  double realTime() const;
  QDateTime internetTime() const;

  // Takes `dateHeader` as server time while the clock waits for one. A header that cannot
  // be read leaves the clock waiting for the next reply.
  void synchronousSystemTimeWithInternetTime(const QString& dateHeader);
  // Calls `completion` with the corrected time, asking the service first when its time is
  // not known yet.
  void synchronousTimeWithComplection(std::function<void(double)> completion);
  void systemTimeChange(const Notification& notice);

  // Back to the state at start (tests).
  void reset();

  // An HTTP "Date" header (RFC 822/1123 form) as UTC; invalid when it cannot be read.
  static QDateTime parseHttpDate(const QString& text);

 private:
  ZQProxyManager();

  // Takes a new snapshot: the given credentials (or the current ones), the hosts from the
  // configuration and the clock offset of now.
  void publishParams(const ZQProxyParams* credentials = nullptr);
  static bool checkFreeFlowWithUrl(const ZQProxyParams& params, const QString& url);
  static QString freeUrlWithOriginUrl(const ZQProxyParams& params, const QString& originUrl);
  static QString authorizationString(const ZQProxyParams& params);
  friend class ZQFreeFlowUrlProtocol;

  // Read by URL rewriting on the network threads.
  std::atomic<bool> m_proxyOn{false};
  mutable std::mutex m_paramsMutex;
  std::shared_ptr<const ZQProxyParams> m_params;
  std::shared_ptr<ZQFreeFlowUrlProtocol> m_protocol = std::make_shared<ZQFreeFlowUrlProtocol>();
  bool m_loggedMissingParams = false;
  bool m_needSyncSysTime = true;
  mutable std::mutex m_timeMutex;
  QDateTime m_internetTime;
  QDateTime m_systemTime;
};

}  // namespace zq
