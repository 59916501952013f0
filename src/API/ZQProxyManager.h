#pragma once
// The carrier proxy's on/off switch and the server clock: the device time corrected by
// the service's time, taken from the "Date" header of the first usable reply after start,
// after a change of the device clock or after a failed sync request.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

namespace zq {

struct Notification;

class ZQProxyManager : public QObject {
  Q_OBJECT
 public:
  static ZQProxyManager& shareManager();

  bool isProxyOn() const { return m_proxyOn.load(); }
  void setProxyOn(bool on) { m_proxyOn = on; }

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

  // Read by URL rewriting on the network threads.
  std::atomic<bool> m_proxyOn{false};
  bool m_needSyncSysTime = true;
  mutable std::mutex m_timeMutex;
  QDateTime m_internetTime;
  QDateTime m_systemTime;
};

}  // namespace zq
