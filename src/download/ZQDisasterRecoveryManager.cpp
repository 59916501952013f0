/*
 * Rewrites download addresses to backup hosts and tracks which backups are untried, in use or
 * known to work. getDownloadUrlWithOriginUrl comes first, because it sets the origin host that
 * serves as the key for the other calls. After a failure, refreshReadyDomainOrIps builds the list
 * and each getNewDownloadUrlWithOriginUrl takes one entry from it. storeDownloadInfo must run
 * before clearRecoveryInfo, which wipes the two values it saves. One recursive mutex guards this
 * state; the strategy source has a lock of its own.
 */
#include "download/ZQDisasterRecoveryManager.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <QUrl>

namespace zq {

namespace {

constexpr double kLastValidLifetimeSeconds = 1800;

std::mutex g_sourceMutex;
ZQDisasterRecoveryManager::StrategySource g_source;

QStringList strategyValues(const QString& mark, const QString& type) {
  ZQDisasterRecoveryManager::StrategySource source;
  {
    // Copied under the lock but called outside it, so a source that calls setStrategySource does
    // not deadlock on this non-recursive mutex.
    std::lock_guard lock(g_sourceMutex);
    source = g_source;
  }
  return source ? source(mark, type) : QStringList();
}

// "%" is among the characters left alone, so existing escapes survive: "a b%20c" becomes
// "a%20b%20c", not "a%20b%2520c".
QUrl parseEscaped(const QString& text) {
  // Escape what may not stand in a URL (as UTF-8) so that text with spaces or CJK parses.
  return QUrl(QString::fromUtf8(QUrl::toPercentEncoding(text, "!#$&'()*+,/:;=?@[]~%")), QUrl::StrictMode);
}

}  // namespace

void ZQDisasterRecoveryManager::setStrategySource(StrategySource source) {
  std::lock_guard lock(g_sourceMutex);
  g_source = std::move(source);
}

ZQDisasterRecoveryManager& ZQDisasterRecoveryManager::sharedManager() {
  static ZQDisasterRecoveryManager* const manager = new ZQDisasterRecoveryManager();  // never released
  return *manager;
}

ZQDisasterRecoveryManager::ZQDisasterRecoveryManager() {
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification), nullptr,
                     [this](const Notification&) { didEnterBackground(); });
  center.addObserver(this, QString::fromLatin1(kApplicationWillEnterForegroundNotification), nullptr,
                     [this](const Notification&) { willEnterForeground(); });
}

QString ZQDisasterRecoveryManager::getUrlDomainOrIpWithUrl(const QString& url) {
  const QUrl parsed = parseEscaped(url);
  const QString host = parsed.host();
  if (host.isEmpty()) return QString();
  const int port = parsed.port();
  // port() is -1 when the URL names none. Host "files" with port 8080 gives "files:8080", without
  // a port just "files".
  return port > 0 ? host + QLatin1Char(':') + QString::number(port) : host;
}

QString ZQDisasterRecoveryManager::getDownloadUrlWithOriginUrl(const QString& originUrl) {
  std::lock_guard lock(m_mutex);
  // Set before the call below, which looks up backups under this key and locks the mutex a second
  // time.
  m_originDownloadDomain = getUrlDomainOrIpWithUrl(originUrl);
  return getNewDownloadUrlWithOriginUrl(originUrl);
}

QString ZQDisasterRecoveryManager::getNewDownloadUrlWithOriginUrl(const QString& originUrl) {
  std::lock_guard lock(m_mutex);
  QString entry;
  auto ready = m_readyDomainOrIps.find(m_originDownloadDomain);
  // Untried backups go first and are used up: with [b, c] the first call takes b, the second c,
  // and the third falls back to the remembered backup, if there is one.
  if (ready != m_readyDomainOrIps.end() && !ready->isEmpty()) {
    entry = ready->takeFirst();
    // Noted here so that storeDownloadInfo can remember it once the download has finished.
    m_curDownloadDomainOrIp = entry;
  } else {
    entry = m_lastValidDomaiOrIps.value(m_originDownloadDomain);
  }
  if (entry.isEmpty()) return originUrl;
  QUrl url = parseEscaped(originUrl);
  if (!url.isValid() || url.path().isEmpty()) return originUrl;
  QUrl authority;
  // Parsing the entry as an authority splits "backup:8080" into host and port. An entry without a
  // port yields -1, and setPort then removes the origin's port.
  authority.setAuthority(entry, QUrl::StrictMode);
  if (!authority.isValid() || authority.host().isEmpty()) return originUrl;
  // Drops any user name and password of the origin address, so they are not passed on to the
  // backup host.
  url.setUserInfo(QString());
  url.setHost(authority.host());
  url.setPort(authority.port());
  if (!url.isValid()) return originUrl;
  return url.toString(QUrl::FullyEncoded);
}

void ZQDisasterRecoveryManager::refreshReadyDomainOrIps() {
  std::lock_guard lock(m_mutex);
  // The key alone marks the list as built, even when it is empty or used up. It is therefore not
  // refilled, and a fail-over runs out of backups, until clearRecoveryInfo removes the key.
  if (m_readyDomainOrIps.contains(m_originDownloadDomain)) return;
  QStringList& list = m_readyDomainOrIps[m_originDownloadDomain];
  const QString host = m_originDownloadDomain.section(QLatin1Char(';'), 0, 0);
  if (host.isEmpty()) return;
  const QStringList domains = strategyValues(host + QStringLiteral("_domain"), QStringLiteral("7"));
  if (domains.isEmpty()) return;
  // Only the first piece of the domain value counts, while every address is taken. "b1;b2" with
  // addresses "x; y" gives [b1, x, y], so the domain is tried before the addresses.
  const QString domain = domains.first().section(QLatin1Char(';'), 0, 0).trimmed();
  if (!domain.isEmpty()) list.append(domain);
  const QStringList ips = strategyValues(host + QStringLiteral("_ip"), QStringLiteral("7"));
  if (ips.isEmpty()) return;
  for (const QString& ip : ips.first().split(QLatin1Char(';'))) {
    if (!ip.trimmed().isEmpty()) list.append(ip.trimmed());
  }
}

bool ZQDisasterRecoveryManager::hasReadyDomainOrIps() const {
  std::lock_guard lock(m_mutex);
  // value() does not insert a missing key, so asking does not make refreshReadyDomainOrIps take
  // the list as built.
  return !m_readyDomainOrIps.value(m_originDownloadDomain).isEmpty();
}

void ZQDisasterRecoveryManager::storeDownloadInfo() {
  std::lock_guard lock(m_mutex);
  // The current backup is empty until one has been taken from a list, so a download that needed
  // none leaves the memory as it was.
  if (!m_originDownloadDomain.isEmpty() && !m_curDownloadDomainOrIp.isEmpty()) {
    m_lastValidDomaiOrIps.insert(m_originDownloadDomain, m_curDownloadDomainOrIp);
  }
}

void ZQDisasterRecoveryManager::clearRecoveryInfo() {
  std::lock_guard lock(m_mutex);
  // Must come before the origin is cleared, as the origin is the key of the list to remove.
  m_readyDomainOrIps.remove(m_originDownloadDomain);
  m_originDownloadDomain.clear();
  m_curDownloadDomainOrIp.clear();
}

bool ZQDisasterRecoveryManager::isInStrategyForStatusCode(quint64 statusCode) const {
  const QStringList values = strategyValues(QStringLiteral("ResFailCode"), QString());
  if (values.isEmpty()) return false;
  for (const QString& entry : values.first().split(QLatin1Char(';'))) {
    bool ok = false;
    // Spaces are trimmed and pieces that are not numbers are skipped: "404; x; 503" matches 404
    // and 503.
    const quint64 code = entry.trimmed().toULongLong(&ok);
    if (ok && code == statusCode) return true;
  }
  return false;
}

QString ZQDisasterRecoveryManager::originDownloadDomain() const {
  std::lock_guard lock(m_mutex);
  return m_originDownloadDomain;
}

QString ZQDisasterRecoveryManager::curDownloadDomainOrIp() const {
  std::lock_guard lock(m_mutex);
  return m_curDownloadDomainOrIp;
}

std::optional<QStringList> ZQDisasterRecoveryManager::readyDomainOrIps() const {
  std::lock_guard lock(m_mutex);
  const auto it = m_readyDomainOrIps.find(m_originDownloadDomain);
  // No value means the list was not built yet; an empty list means that nothing is left to try.
  if (it == m_readyDomainOrIps.end()) return std::nullopt;
  return *it;
}

QMap<QString, QString> ZQDisasterRecoveryManager::lastValidDomaiOrIps() const {
  std::lock_guard lock(m_mutex);
  return m_lastValidDomaiOrIps;
}

void ZQDisasterRecoveryManager::reset() {
  std::lock_guard lock(m_mutex);
  m_originDownloadDomain.clear();
  m_curDownloadDomainOrIp.clear();
  m_readyDomainOrIps.clear();
  m_lastValidDomaiOrIps.clear();
  m_timeFromFontToBack = 0;
}

void ZQDisasterRecoveryManager::didEnterBackground() {
  std::lock_guard lock(m_mutex);
  // Zero stands for "not recorded", so later trips to the background keep the first time until
  // reset().
  if (m_timeFromFontToBack == 0) m_timeFromFontToBack = Clock::current()->nowSeconds();
}

void ZQDisasterRecoveryManager::willEnterForeground() {
  std::lock_guard lock(m_mutex);
  // The comparison is strict: left at second 1000, a return at 2800 keeps the remembered backups
  // and one at 2801 drops them.
  if (m_timeFromFontToBack > 0 && Clock::current()->nowSeconds() - m_timeFromFontToBack > kLastValidLifetimeSeconds) {
    m_lastValidDomaiOrIps.clear();
  }
}

}  // namespace zq
