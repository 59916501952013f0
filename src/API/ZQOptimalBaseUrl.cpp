/*
 * Keeps an ordered list of candidate base URLs for one service, its head being the one to use, and
 * a list of those given up. Reporting a failed URL drops the head; once the list runs out, the
 * next source is asked: HTTP DNS, local DNS, the online parameter, the built-in addresses, then
 * HTTP DNS again. m_optimalStep records where that cycle stands. m_mutex guards the lists and the
 * step, and g_starterMutex the process-wide lookup starter. Pending lookups hold the object
 * weakly, so they do not keep it alive.
 */
#include "API/ZQOptimalBaseUrl.h"

#include "API/ZQBaseUrlManager.h"
#include "API/ZQHttpDnsRequestApi.h"
#include "platform/foundation/Config.h"
#include "platform/net/HostLookup.h"

namespace zq {
namespace {

const QString kScheme = QStringLiteral("http://");

std::mutex g_starterMutex;
ZQOptimalBaseUrl::LookupStarter g_lookupStarter;

// "name:port" → ("name", ":port"); a plain name has no port part.
std::pair<QString, QString> splitPort(const QString& domain) {
  QString bare = domain;
  if (bare.startsWith(kScheme)) bare = bare.mid(kScheme.size());
  const int colon = bare.lastIndexOf(QLatin1Char(':'));
  if (colon > 0 && bare.indexOf(QLatin1Char(':')) == colon) return {bare.left(colon), bare.mid(colon)};
  return {bare, QString()};
}

}  // namespace

QString withHttpScheme(const QString& text) {
  if (text.contains(QLatin1String("://"))) return text;
  return kScheme + text;
}

ZQOptimalBaseUrl::ZQOptimalBaseUrl(QString originalDomain) : m_originalDomain(std::move(originalDomain)) {
  // Seeds the list, so there is a URL to use before any lookup has answered.
  m_optimalIps.append(originalBaseUrl());
}

std::shared_ptr<ZQOptimalBaseUrl> ZQOptimalBaseUrl::initWithOriginalBaseUrl(const QString& domain) {
  auto list = std::make_shared<ZQOptimalBaseUrl>(domain);
  // Started here and not in the constructor, because weak_from_this yields nothing until a
  // shared_ptr owns the object.
  list->getIpsFromHttpdns();
  return list;
}

QString ZQOptimalBaseUrl::originalBaseUrl() const {
  return withHttpScheme(m_originalDomain);
}

QString ZQOptimalBaseUrl::optimalBaseUrl() const {
  std::lock_guard lock(m_mutex);
  return m_optimalIps.isEmpty() ? m_originalDomain : m_optimalIps.first();
}

QStringList ZQOptimalBaseUrl::optimalIps() const {
  std::lock_guard lock(m_mutex);
  return m_optimalIps;
}

QStringList ZQOptimalBaseUrl::discardIps() const {
  std::lock_guard lock(m_mutex);
  return m_discardIps;
}

int ZQOptimalBaseUrl::optimalStep() const {
  std::lock_guard lock(m_mutex);
  return m_optimalStep;
}

// With A and B listed, the first report of A discards it and returns B. A second, late report of A
// finds it discarded and returns nothing, so B is not dropped for A's failure.
std::optional<QString> ZQOptimalBaseUrl::resetOptimalBaseUrlWithCurBaseUrl(const QString& curBaseUrl) {
  int step = -1;
  {
    std::lock_guard lock(m_mutex);
    if (m_discardIps.contains(curBaseUrl)) return std::nullopt;
    // The head goes whatever was reported: the report only guards against a second one.
    if (!m_optimalIps.isEmpty()) m_discardIps.append(m_optimalIps.takeFirst());
    // While entries remain, step stays -1 and no source is asked.
    if (m_optimalIps.isEmpty()) step = m_optimalStep;
  }
  // The lock is released by now, since the sources take it themselves.
  switch (step) {
    case HttpDns: getIpsFromLocaldns(); break;
    case LocalDns: getIpsFromUmeng(); break;
    case OnlineList: getIpsFromLocation(); break;
    case BuiltIn: getIpsFromHttpdns(); break;
    default: break;
  }
  // A source that answers later leaves the list empty for the moment, and the original domain is
  // returned.
  return optimalBaseUrl();
}

QStringList ZQOptimalBaseUrl::filterRepeatOrFailedIpWithNewIps(const QStringList& ips) const {
  std::lock_guard lock(m_mutex);
  QStringList kept;
  for (const QString& ip : ips) {
    // Entries are compared in the form the lists store, with the scheme, so a bare address matches
    // its listed URL. Checking the discarded ones keeps a failed address from coming back.
    const QString entry = withHttpScheme(ip);
    if (!m_optimalIps.contains(entry) && !m_discardIps.contains(entry)) kept.append(entry);
  }
  return kept;
}

void ZQOptimalBaseUrl::setLookupStarter(LookupStarter starter) {
  std::lock_guard lock(g_starterMutex);
  g_lookupStarter = std::move(starter);
}

void ZQOptimalBaseUrl::getIpsFromHttpdns() {
  LookupStarter starter;
  {
    std::lock_guard lock(g_starterMutex);
    // Copied under the lock and called outside it, so a starter may itself call setLookupStarter
    // without blocking.
    starter = g_lookupStarter;
  }
  std::weak_ptr<ZQOptimalBaseUrl> weak = weak_from_this();
  // The starter may run this at any later time; if the object is gone by then, nothing happens.
  auto start = [weak] {
    if (auto self = weak.lock()) self->startHttpdnsLookup();
  };
  if (starter)
    starter(std::move(start));
  else
    start();
  std::lock_guard lock(m_mutex);
  m_optimalStep = HttpDns;
}

void ZQOptimalBaseUrl::startHttpdnsLookup() {
  auto lookup = std::make_shared<ZQHttpDnsRequestApi>(m_originalDomain);
  std::weak_ptr<ZQOptimalBaseUrl> weak = weak_from_this();
  const QString port = splitPort(m_originalDomain).second;
  lookup->startWithProcessedCompletionBlockWithSuccess(
      [weak, port](ZQHttpDnsRequestApi& api) {
        auto self = weak.lock();
        if (!self) return;
        if (!api.parseResponseWithString(api.responseString())) {
          // Called before m_mutex is taken, as the fallback path locks it too.
          self->getIpsFromLocaldns();
          return;
        }
        std::lock_guard lock(self->m_mutex);
        // A good answer replaces the whole list, the seeded original URL included, and forgets
        // earlier failures, so an address discarded before can be tried again.
        self->m_optimalIps.clear();
        self->m_discardIps.clear();
        for (const QString& ip : api.ips()) {
          // An address of a host served on its own port is reached on that port.
          const QString address = (!port.isEmpty() && !ip.contains(QLatin1Char(':'))) ? ip + port : ip;
          self->m_optimalIps.append(kScheme + address);
        }
      },
      [weak](ZQHttpDnsRequestApi&) {
        if (auto self = weak.lock()) self->getIpsFromLocaldns();
      });
}

void ZQOptimalBaseUrl::getIpsFromLocaldns() {
  const auto [host, port] = splitPort(m_originalDomain);
  std::weak_ptr<ZQOptimalBaseUrl> weak = weak_from_this();
  // The answer comes on the main thread, where the other readers and writers run; the
  // list's lock covers readers on other threads.
  HostLookup::shared().ipv4(host, [weak, port = port](const QStringList& addresses) {
    auto self = weak.lock();
    if (!self) return;
    if (addresses.isEmpty()) {
      self->getIpsFromUmeng();
    } else {
      QStringList withPort;
      for (const QString& a : addresses) withPort.append(a + port);
      // The filter locks m_mutex itself, so it has to finish before the lock below is taken.
      const QStringList kept = self->filterRepeatOrFailedIpWithNewIps(withPort);
      std::lock_guard lock(self->m_mutex);
      self->m_optimalIps.append(kept);
    }
    std::lock_guard lock(self->m_mutex);
    self->m_optimalStep = LocalDns;
  });
}

void ZQOptimalBaseUrl::getIpsFromUmeng() {
  const QString text = ZQBaseUrlManager::onlineParameter(QStringLiteral("Server_backup_ips"));
  QStringList entries;
  // Splitting an empty text would give one empty entry and hide that the parameter is unset, so
  // the built-in addresses would not be asked.
  if (!text.isEmpty()) entries = text.split(QLatin1Char(','));
  if (entries.isEmpty()) {
    getIpsFromLocation();
  } else {
    const QStringList kept = filterRepeatOrFailedIpWithNewIps(entries);
    std::lock_guard lock(m_mutex);
    m_optimalIps.append(kept);
  }
  std::lock_guard lock(m_mutex);
  m_optimalStep = OnlineList;
}

void ZQOptimalBaseUrl::getIpsFromLocation() {
  // Skipping empty parts makes an unset value, or a stray comma, add no entry.
  const QStringList builtIn =
      Config::value(QStringLiteral("api.builtinAddresses")).split(QLatin1Char(','), Qt::SkipEmptyParts);
  const QStringList kept = filterRepeatOrFailedIpWithNewIps(builtIn);
  std::lock_guard lock(m_mutex);
  m_optimalIps.append(kept);
  // From this step, the next time the list runs out the cycle returns to HTTP DNS.
  m_optimalStep = BuiltIn;
}

}  // namespace zq
