#include "API/ZQProxyManager.h"

#include <QLocale>

#include "API/ZQGetAllStrategyApi.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {

ZQProxyManager::ZQProxyManager() {
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kSystemClockDidChangeNotification), nullptr,
                                                  [this](const Notification& n) { systemTimeChange(n); });
}

ZQProxyManager& ZQProxyManager::shareManager() {
  static ZQProxyManager* manager = new ZQProxyManager;  // lives for the process
  return *manager;
}

QDateTime ZQProxyManager::parseHttpDate(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  QDateTime parsed = QDateTime::fromString(trimmed, Qt::RFC2822Date);
  if (!parsed.isValid()) {
    // "Sun, 06 Nov 1994 08:49:37 GMT", which not every Qt version reads as RFC 2822.
    QString body = trimmed;
    if (body.endsWith(QLatin1String(" GMT")) || body.endsWith(QLatin1String(" UTC"))) body.chop(4);
    parsed = QLocale::c().toDateTime(body, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"));
    if (parsed.isValid()) parsed.setTimeSpec(Qt::UTC);
  }
  return parsed.isValid() ? parsed.toUTC() : QDateTime();
}

double ZQProxyManager::realTime() const {
  const QDateTime now = Clock::current()->now();
  std::lock_guard lock(m_timeMutex);
  if (!m_internetTime.isValid() || !m_systemTime.isValid()) return double(now.toMSecsSinceEpoch()) / 1000.0;
  const qint64 ms = m_internetTime.toMSecsSinceEpoch() + (now.toMSecsSinceEpoch() - m_systemTime.toMSecsSinceEpoch());
  return double(ms) / 1000.0;
}

QDateTime ZQProxyManager::internetTime() const {
  std::lock_guard lock(m_timeMutex);
  return m_internetTime;
}

void ZQProxyManager::synchronousSystemTimeWithInternetTime(const QString& dateHeader) {
  if (!m_needSyncSysTime || dateHeader.isEmpty()) return;
  const QDateTime server = parseHttpDate(dateHeader);
  if (!server.isValid()) return;  // wait for a reply whose header can be read
  std::lock_guard lock(m_timeMutex);
  m_internetTime = server;
  m_systemTime = Clock::current()->now();
  m_needSyncSysTime = false;
}

void ZQProxyManager::synchronousTimeWithComplection(std::function<void(double)> completion) {
  if (internetTime().isValid()) {
    if (completion) completion(realTime());
    return;
  }
  auto api = ZQGetAllStrategyApi::initForSyncSystemTime();
  api->startWithParsedCompletionBlockWithSuccess(
      [this, completion](ZQRequest&) {
        // A reply whose "Date" could not be read leaves the clock waiting.
        m_needSyncSysTime = !internetTime().isValid();
        if (completion) completion(realTime());
      },
      [this, completion](ZQRequest&) {
        m_needSyncSysTime = true;
        if (completion) completion(realTime());
      });
}

void ZQProxyManager::systemTimeChange(const Notification&) {
  {
    std::lock_guard lock(m_timeMutex);
    m_systemTime = QDateTime();
    m_internetTime = QDateTime();
  }
  m_needSyncSysTime = true;
  synchronousTimeWithComplection([](double) {});
}

void ZQProxyManager::reset() {
  std::lock_guard lock(m_timeMutex);
  m_proxyOn = false;
  m_needSyncSysTime = true;
  m_internetTime = QDateTime();
  m_systemTime = QDateTime();
}

}  // namespace zq
