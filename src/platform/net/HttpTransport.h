#pragma once
// The layer below the HTTP client: it moves one request to the wire and hands back the
// raw reply. The real transport is a QNetworkAccessManager per thread; tests install a
// FakeTransport process-wide.
#include <QByteArray>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/net/HttpRequest.h"

namespace zq {

struct WireRequest {
  QByteArray method = "GET";
  QUrl url;
  HeaderList headers;
  QByteArray body;
  int timeoutMs = 60000;
  bool ignoreCache = false;
  // Keeps a cacheable reply in the HTTP disk cache. Off unless asked: with an entry cached
  // for an address, Qt may hand back the cached reply in place of a later server error.
  bool storeInCache = false;
  bool useCookies = true;
  bool followRedirects = true;
  // Set once a URL interceptor rewrote the request, so it is never rewritten twice.
  bool intercepted = false;
  // Bytes of the body sent so far and the body's size, called on the starting thread
  // while the body goes out; optional.
  std::function<void(qint64 sent, qint64 total)> uploadProgress;

  QByteArray header(const QByteArray& name) const;
};

struct WireReply {
  int status = 0;  // 0 when no reply head arrived
  HeaderList headers;
  QByteArray body;  // as received (still compressed)
  QUrl url;
  std::optional<NetError> error;  // transport failures only; a 404 is a reply
};

class HttpTransport {
 public:
  using Completion = std::function<void(WireReply)>;
  virtual ~HttpTransport() = default;

  // Starts `request` and calls `completion` once, later, on the calling thread (which
  // runs an event loop). Returns an id for cancel; never 0.
  virtual quint64 start(const WireRequest& request, Completion completion) = 0;
  // Ends a running request: its completion is called with -999. Unknown ids are ignored.
  virtual void cancel(quint64 id) = 0;

  // The installed transport, or the calling thread's own network transport.
  static HttpTransport& current();
  // Installs `transport` for every thread; nullptr restores the network.
  static void install(std::shared_ptr<HttpTransport> transport);
  // The installed transport, or null when requests go to the network.
  static std::shared_ptr<HttpTransport> installed();

  // The process cookie jar and the HTTP disk cache (under caches). Main thread.
  static void deleteAllCookies();
  static int cookieCount();
  static void removeAllCachedResponses();
};

}  // namespace zq
