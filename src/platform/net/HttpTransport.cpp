/*
 * Carries a WireRequest over QNetworkAccessManager and reports its end as a WireReply.
 * HttpTransport::current() picks the transport installed in the registry, or else a QtTransport
 * made on first use for the calling thread. start() maps the request onto Qt attributes and files
 * the reply under an id; the finished handler removes that entry, sorts transport failures from
 * HTTP statuses and calls the completion. cancel() only marks and aborts, so its outcome arrives
 * through the same handler. Managers are per thread, while cookies sit in one store guarded by its
 * mutex.
 */
#include "platform/net/HttpTransport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <map>
#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/net/QtReplyErrors.h"

namespace zq {

QByteArray WireRequest::header(const QByteArray& name) const {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return {};
}

namespace {

// One cookie store for the process; each thread's manager reads and writes it under a lock.
class CookieStore : public QNetworkCookieJar {
 public:
  // Taken by the callers, not by this class's methods, so hold it around each use of the store.
  std::mutex mutex;
  QList<QNetworkCookie> all() const { return allCookies(); }
  void clear() { setAllCookies({}); }
};
CookieStore& cookieStore() {
  static CookieStore* store = new CookieStore;  // lives for the process
  return *store;
}

// A manager adopts the jar it is given and deletes it with itself, so each gets this thin
// forwarder, which holds no cookies of its own, and the shared store outlives them.
class SharedCookieJar : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override {
    std::lock_guard lock(cookieStore().mutex);
    return cookieStore().cookiesForUrl(url);
  }
  bool setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) override {
    std::lock_guard lock(cookieStore().mutex);
    return cookieStore().setCookiesFromUrl(cookies, url);
  }
};

}  // namespace

// One Qt code covers both a cancel and a timeout, so the caller has to say which it was. Codes
// without a case, TLS handshake failures among them, become a bad server response.
NetError detail::mapReplyError(QNetworkReply::NetworkError error, bool cancelledByUs, const QString& text) {
  switch (error) {
    case QNetworkReply::OperationCanceledError:
      // Qt reports its own transfer timeout as a cancellation.
      return NetError::transport(cancelledByUs ? kNetErrorCancelled : kNetErrorTimedOut, text);
    case QNetworkReply::TimeoutError: return NetError::transport(kNetErrorTimedOut, text);
    case QNetworkReply::ConnectionRefusedError: return NetError::transport(kNetErrorCannotConnect, text);
    case QNetworkReply::HostNotFoundError: return NetError::transport(kNetErrorHostNotFound, text);
    case QNetworkReply::RemoteHostClosedError: return NetError::transport(kNetErrorConnectionLost, text);
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::BackgroundRequestNotAllowedError: return NetError::transport(kNetErrorNotConnected, text);
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError: return NetError::transport(kNetErrorBadURL, text);
    default: return NetError::transport(kNetErrorBadServerResponse, text);
  }
}

namespace {

class QtTransport final : public HttpTransport {
 public:
  explicit QtTransport(bool withDiskCache) {
    m_manager.setCookieJar(new SharedCookieJar(&m_manager));
    // Replies are released by the finished handler, so Qt must not do it as well.
    m_manager.setAutoDeleteReplies(false);
    if (withDiskCache) {
      m_cache = new QNetworkDiskCache(&m_manager);
      m_cache->setMaximumCacheSize(50 * 1024 * 1024);
      m_manager.setCache(m_cache);
    }
  }

  // The cache folder follows the root (tests move it between cases).
  void followRoot() {
    if (!m_cache) return;
    const QString dir = Paths::caches() + QStringLiteral("/httpCache");
    // Qt may report the folder with a trailing slash, so both spellings count as unchanged;
    // otherwise the folder would be set again on every start.
    if (m_cache->cacheDirectory() != dir + '/' && m_cache->cacheDirectory() != dir) m_cache->setCacheDirectory(dir);
  }

  quint64 start(const WireRequest& request, Completion completion) override {
    followRoot();
    QNetworkRequest qr(request.url);
    for (const auto& h : request.headers) qr.setRawHeader(h.first, h.second);
    // Without our own Accept-Encoding Qt would inflate bodies itself; the client inflates.
    if (request.header("Accept-Encoding").isEmpty()) qr.setRawHeader("Accept-Encoding", "gzip, deflate");
    // When this runs out Qt aborts the reply itself, leaving our cancelled flag false, which is
    // how mapReplyError() tells a timeout from a cancel.
    qr.setTransferTimeout(request.timeoutMs);
    qr.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    qr.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                    request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                            : QNetworkRequest::ManualRedirectPolicy);
    // AlwaysNetwork bypasses stored replies; PreferNetwork may still answer from an entry that is
    // fresh.
    qr.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                    request.ignoreCache ? QNetworkRequest::AlwaysNetwork : QNetworkRequest::PreferNetwork);
    // Saving needs all three: the request asked for it, does not ignore the cache and was not
    // rewritten by an interceptor.
    if (!request.storeInCache || request.ignoreCache || request.intercepted) {
      qr.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    // Manual works in both directions: stored cookies are not added to the request, and cookies
    // set by the reply are not kept.
    if (!request.useCookies) {
      qr.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
      qr.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    }
    QNetworkReply* reply = nullptr;
    // A GET that carries a body fails this test and goes out through sendCustomRequest() below,
    // which can send one.
    if (request.method == "GET" && request.body.isEmpty()) reply = m_manager.get(qr);
    else if (request.method == "HEAD") reply = m_manager.head(qr);  // a custom HEAD would wait for a body
    else if (request.method == "POST") reply = m_manager.post(qr, request.body);
    else reply = m_manager.sendCustomRequest(qr, request.method, request.body);
    if (request.uploadProgress) {
      // Qt also reports (0, 0) for a request without a body; only real progress goes on.
      QObject::connect(reply, &QNetworkReply::uploadProgress, &m_manager,
                       [progress = request.uploadProgress](qint64 sent, qint64 total) {
                         if (total > 0) progress(sent, total);
                       });
    }
    const quint64 id = m_nextId++;
    // The entry must be in place before the reply finishes, because the handler looks up the
    // cancelled flag by id.
    m_running[id] = {reply, false};
    const QByteArray method = request.method;
    QObject::connect(reply, &QNetworkReply::finished, &m_manager, [this, id, reply, completion, method] {
      const auto it = m_running.find(id);
      const bool cancelled = it != m_running.end() && it->second.cancelled;
      // Erased before the completion runs, so a cancel() with this id from inside the completion
      // finds nothing and does nothing.
      if (it != m_running.end()) m_running.erase(it);
      WireReply out;
      const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
      out.status = status.isValid() ? status.toInt() : 0;
      for (const auto& pair : reply->rawHeaderPairs()) out.headers.append(pair);
      out.url = reply->url();
      // An aborted reply is already closed, and a closed device cannot be read.
      if (reply->isOpen()) out.body = reply->readAll();
      const auto error = reply->error();
      // An error is a transport failure when we cancelled, when no status arrived, or when the
      // code is not one that stands for an HTTP status. A 404 that passes as a status error leaves
      // out.error unset and is delivered as a normal reply.
      if (error != QNetworkReply::NoError && (cancelled || out.status == 0 || !detail::isHttpStatusError(error))) {
        out.error = detail::mapReplyError(error, cancelled, reply->errorString());
      } else if (method != "HEAD") {
        // Qt can take a connection closed mid-body for the end of the reply.
        bool known = false;
        // With 1000 bytes announced and 400 received, the reply becomes a lost connection. The
        // sizes compare because the body is still compressed here. Without a numeric
        // Content-Length, as in a chunked reply, known is false and nothing is checked. HEAD is
        // left out since it may announce a length but has no body.
        const qint64 announced = reply->rawHeader("Content-Length").toLongLong(&known);
        if (known && out.body.size() < announced) {
          out.error = NetError::transport(kNetErrorConnectionLost, QStringLiteral("connection closed before the end of the body"));
        }
      }
      // Deferred, because this code runs inside a signal of the reply itself.
      reply->deleteLater();
      completion(std::move(out));
    });
    return id;
  }

  void cancel(quint64 id) override {
    const auto it = m_running.find(id);
    if (it == m_running.end() || !it->second.reply) return;
    // The flag goes first: abort() can emit finished before it returns, and the handler then reads
    // the flag and erases the entry, so the iterator must not be used afterwards.
    it->second.cancelled = true;
    it->second.reply->abort();
  }

  void clearCache() {
    // Points the cache at the current root first, so that the folder cleared is the one in use
    // now.
    followRoot();
    if (m_cache) m_cache->clear();
  }

 private:
  struct Running {
    // Turns null if the reply is destroyed, which cancel() checks before aborting.
    QPointer<QNetworkReply> reply;
    bool cancelled;
  };
  QNetworkAccessManager m_manager;
  // Owned by m_manager as its parent; null on transports made without a disk cache.
  QNetworkDiskCache* m_cache = nullptr;
  std::map<quint64, Running> m_running;
  // Starts at 1, so 0 is never handed out. Each transport counts for itself, so an id means
  // something only to the transport that issued it.
  quint64 m_nextId = 1;
};

// Kept apart from threadTransport() so the exit routine can empty the slot without creating a
// transport.
std::unique_ptr<QtTransport>& threadTransportSlot() {
  thread_local std::unique_ptr<QtTransport> transport;
  return transport;
}

QtTransport& threadTransport() {
  // One manager per thread: QNetworkAccessManager is thread-affine. Only the main
  // thread's keeps a disk cache, so two managers never share a cache folder.
  std::unique_ptr<QtTransport>& transport = threadTransportSlot();
  if (!transport) {
    const bool main = isMainThread();
    transport = std::make_unique<QtTransport>(main);
    // The main thread's manager goes with the application object, while Qt can still end
    // the transfers under way and stop its network thread; as a thread-local it would
    // only go after it, and Qt would leave that thread's objects behind.
    if (main && QCoreApplication::instance()) qAddPostRoutine([] { threadTransportSlot().reset(); });
  }
  return *transport;
}

}  // namespace

HttpTransport& HttpTransport::current() {
  // The reference outlives the local pointer only while the transport stays installed.
  if (const auto installed = ServiceRegistry::get<HttpTransport>()) return *installed;  // the registry keeps it
  return threadTransport();
}

std::shared_ptr<HttpTransport> HttpTransport::installed() { return ServiceRegistry::get<HttpTransport>(); }

void HttpTransport::install(std::shared_ptr<HttpTransport> transport) {
  ServiceRegistry::install<HttpTransport>(std::move(transport));
}

void HttpTransport::deleteAllCookies() {
  std::lock_guard lock(cookieStore().mutex);
  cookieStore().clear();
}

int HttpTransport::cookieCount() {
  std::lock_guard lock(cookieStore().mutex);
  return int(cookieStore().all().size());
}

// Acts on the calling thread's own transport even when another is installed; off the main thread
// that transport has no cache, so nothing is cleared.
void HttpTransport::removeAllCachedResponses() { threadTransport().clearCache(); }

}  // namespace zq
