#include "API/ZQProxyManager.h"

#include <QLocale>
#include <QLoggingCategory>
#include <cmath>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQGetAllStrategyApi.h"
#include "base/DES.h"
#include "base/MD5.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {

Q_LOGGING_CATEGORY(lcProxy, "zq.api.proxy")

namespace {

std::mutex g_sourceMutex;
ZQProxyManager::StrategySource& strategySource() {
  static ZQProxyManager::StrategySource source;
  return source;
}

std::optional<QString> strategyValue(const QString& mark) {
  ZQProxyManager::StrategySource source;
  {
    std::lock_guard lock(g_sourceMutex);
    source = strategySource();
  }
  if (!source) return std::nullopt;
  return source(mark);
}

// The setting of the service's further API host, tested like the log host.
constexpr const char* kFurtherApiHostConfig = "host.furtherApi";
constexpr const char* kStoreMarker = "qiniu";

}  // namespace

ZQProxyManager::ZQProxyManager() {
  publishParams();
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kSystemClockDidChangeNotification), nullptr,
                                                  [this](const Notification& n) { systemTimeChange(n); });
}

void ZQProxyManager::setStrategySource(StrategySource source) {
  std::lock_guard lock(g_sourceMutex);
  strategySource() = std::move(source);
}

std::shared_ptr<const ZQProxyParams> ZQProxyManager::params() const {
  std::lock_guard lock(m_paramsMutex);
  return m_params;
}

void ZQProxyManager::publishParams(const ZQProxyParams* credentials) {
  auto next = std::make_shared<ZQProxyParams>();
  if (credentials) {
    *next = *credentials;
  } else if (const auto current = params()) {
    *next = *current;
  }
  next->readHost = ZQBaseUrlManager::readHost();
  next->defaultHost = ZQBaseUrlManager::defaultHost();
  next->furtherApiHost = Config::value(QString::fromLatin1(kFurtherApiHostConfig));
  next->logHost = ZQBaseUrlManager::logHost();
  {
    std::lock_guard lock(m_timeMutex);
    next->clockOffsetMs = m_internetTime.isValid() && m_systemTime.isValid()
                              ? m_internetTime.toMSecsSinceEpoch() - m_systemTime.toMSecsSinceEpoch()
                              : 0;
  }
  static std::atomic<quint64> generations{0};
  next->generation = ++generations;
  std::lock_guard lock(m_paramsMutex);
  m_params = std::move(next);
}

bool ZQProxyManager::updateParam() {
  const auto current = params();
  if (current->complete()) {
    publishParams();  // hosts and clock of now
    return true;
  }
  ZQProxyParams loaded;
  // "key:secret:product", DES under the configured default key. The plain text is never
  // logged or written anywhere.
  if (const auto secret = strategyValue(QStringLiteral("unicomSecret")); secret && !secret->isEmpty()) {
    if (const auto plain = decryptWithText(*secret)) {
      const QStringList parts = plain->split(QLatin1Char(':'));
      if (parts.size() >= 3) {
        loaded.appKey = parts[0];
        loaded.appSecret = parts[1];
        loaded.productId = parts[2];
        if (const auto host = strategyValue(QStringLiteral("unicomNetHost"))) {
          loaded.proxyUrl = host->split(QLatin1Char(';')).first().trimmed();
        }
      }
    }
  }
  if (!loaded.complete()) return false;
  publishParams(&loaded);
  return true;
}

void ZQProxyManager::setProxyOn(bool on) {
  if (on && !updateParam()) {
    // Requests keep going direct; the next switch-on tries again.
    if (!m_loggedMissingParams) {
      qCWarning(lcProxy) << "carrier proxy left off: its address or credentials are not available";
      m_loggedMissingParams = true;
    }
    on = false;
  }
  m_proxyOn = on;
  if (on) {
    UrlInterceptors::registerInterceptor(m_protocol);
  } else {
    UrlInterceptors::unregisterInterceptor(m_protocol);
  }
}

bool ZQProxyManager::checkFreeFlowWithUrl(const ZQProxyParams& p, const QString& url) {
  if (url.isEmpty()) return false;
  if (!p.readHost.isEmpty() && url.contains(p.readHost)) return true;
  if (!p.defaultHost.isEmpty() && url.contains(p.defaultHost)) return true;
  const QLatin1String http("http://");
  if (!p.furtherApiHost.isEmpty() && url.startsWith(http) && url.mid(7).startsWith(p.furtherApiHost)) return true;
  if (!p.proxyUrl.isEmpty() && url.contains(QLatin1String(kStoreMarker)) && !url.contains(p.proxyUrl)) return true;
  if (!p.logHost.isEmpty() && url.startsWith(http) && url.mid(7).startsWith(p.logHost)) return true;
  return false;
}

bool ZQProxyManager::checkFreeFlowWithUrl(const QString& url) const { return checkFreeFlowWithUrl(*params(), url); }

QString ZQProxyManager::MD5DigestToNSStringWithStr(const QString& text) { return MD5DigestToNSString(text); }

QString ZQProxyManager::authorizationString(const ZQProxyParams& p) {
  if (p.appKey.isEmpty() || p.appSecret.isEmpty()) return QString();
  const qint64 ms = Clock::current()->nowMs() + p.clockOffsetMs;
  const qint64 seconds = qint64(std::floor(double(ms) / 1000.0));
  // The value depends only on the credentials and the second: every address rewritten in
  // the same second on this thread reuses it.
  thread_local struct {
    quint64 generation = 0;
    qint64 seconds = 0;
    QString value;
  } last;
  if (last.generation == p.generation && last.seconds == seconds && !last.value.isEmpty()) return last.value;
  const QString time = QString::number(seconds);
  const QString digest = MD5DigestToNSString(p.appKey + QLatin1Char(':') + p.appSecret + QLatin1Char(':') + time);
  last.generation = p.generation;
  last.seconds = seconds;
  last.value = p.appKey + QLatin1Char(':') + time + QLatin1Char(':') + digest;
  return last.value;
}

QString ZQProxyManager::authorizationString() const { return authorizationString(*params()); }

namespace {
bool isProxyForm(const ZQProxyParams& p, const QString& url) {
  return url.startsWith(QLatin1String("http://")) && QStringView(url).mid(7).startsWith(p.proxyUrl);
}
}  // namespace

QString ZQProxyManager::freeUrlWithOriginUrl(const ZQProxyParams& p, const QString& originUrl) {
  if (originUrl.isEmpty() || !p.complete()) return originUrl;
  if (isProxyForm(p, originUrl)) return originUrl;
  // The origin is percent-encoded whole, so its own "&", "#" or "=" stay inside "url=".
  const QString authorization = authorizationString(p);
  const QByteArray origin = QUrl::toPercentEncoding(originUrl);
  // Built in one piece: one allocation, the encoded origin widened as it is copied.
  return QLatin1String("http://") % p.proxyUrl % QLatin1String("/?xyz=") % authorization % QLatin1String("&url=") %
         QLatin1String(origin);
}

QString ZQProxyManager::freeUrlWithOriginUrl(const QString& originUrl) const {
  if (originUrl.isNull()) return originUrl;
  return freeUrlWithOriginUrl(*params(), originUrl);
}

QString ZQProxyManager::originUrlWithFreeUrl(const QString& freeUrl) {
  const qsizetype mark = freeUrl.indexOf(QLatin1Char('?'));
  if (mark < 0) return freeUrl;
  const QStringView query = QStringView(freeUrl).mid(mark + 1);
  const qsizetype firstAmp = query.indexOf(QLatin1Char('&'));
  if (firstAmp < 0) return freeUrl;
  if (!query.startsWith(QLatin1String("xyz=")) || !query.mid(firstAmp + 1).startsWith(QLatin1String("url="))) {
    return freeUrl;
  }
  // Everything after "url=", further "&" pieces included (an unescaped origin).
  const QStringView origin = query.mid(firstAmp + 1 + 4);
  return QUrl::fromPercentEncoding(origin.toUtf8());
}

namespace {
// The interception asks canHandle and then proxyUrl of the same address: its encoded text
// is made once. The last address read on this thread is kept with its text; a copy of
// the address shares its data, so the same data means the same address (the kept copy
// holds the data, which therefore cannot be freed and reused for another one).
const QString& zqFreeFlowEncodedText(const QUrl& url) {
  thread_local struct {
    QUrl url;
    QString text;
  } last;
  if (const_cast<QUrl&>(url).data_ptr() != last.url.data_ptr()) {
    last.url = url;
    last.text = url.toString(QUrl::FullyEncoded);
  }
  return last.text;
}
}  // namespace

bool ZQFreeFlowUrlProtocol::canHandle(const QUrl& url) const {
  auto& manager = ZQProxyManager::shareManager();
  if (!manager.isProxyOn()) return false;
  const auto p = manager.params();
  if (!p->complete()) return false;
  const QString text = zqFreeFlowEncodedText(url);
  // Streams and downloads build the proxy form themselves.
  if (isProxyForm(*p, text)) return false;
  return ZQProxyManager::checkFreeFlowWithUrl(*p, text);
}

QUrl ZQFreeFlowUrlProtocol::proxyUrl(const QUrl& url) const {
  const auto p = ZQProxyManager::shareManager().params();
  return QUrl(ZQProxyManager::freeUrlWithOriginUrl(*p, zqFreeFlowEncodedText(url)), QUrl::TolerantMode);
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
  std::unique_lock lock(m_timeMutex);
  m_internetTime = server;
  m_systemTime = Clock::current()->now();
  m_needSyncSysTime = false;
  lock.unlock();
  publishParams();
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
  publishParams();
  synchronousTimeWithComplection([](double) {});
}

void ZQProxyManager::reset() {
  UrlInterceptors::unregisterInterceptor(m_protocol);
  {
    std::lock_guard lock(m_timeMutex);
    m_proxyOn = false;
    m_needSyncSysTime = true;
    m_internetTime = QDateTime();
    m_systemTime = QDateTime();
  }
  m_loggedMissingParams = false;
  const ZQProxyParams empty;
  publishParams(&empty);
}

}  // namespace zq
