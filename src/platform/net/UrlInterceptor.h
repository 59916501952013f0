#pragma once
// The one place where requests are rewritten to go through a proxy. Every request of the
// net layer (service calls, uploads, downloads, images, stream fetches) passes here, so
// turning a proxy on is a call to registerInterceptor, not a platform hook. Thread-safe.
#include <QUrl>
#include <memory>

namespace zq {

struct WireRequest;

class UrlInterceptor {
 public:
  virtual ~UrlInterceptor() = default;
  // Whether a request to `url` goes through this interceptor.
  virtual bool canHandle(const QUrl& url) const = 0;
  // The address the request is sent to instead. The interceptor computes its exact form;
  // the net layer neither escapes nor unescapes it.
  virtual QUrl proxyUrl(const QUrl& url) const = 0;
};

class UrlInterceptors {
 public:
  static void registerInterceptor(std::shared_ptr<UrlInterceptor> interceptor);
  static void unregisterInterceptor(const std::shared_ptr<UrlInterceptor>& interceptor);
  static void unregisterAll();

  // The request as it goes out: unchanged when already marked or when no interceptor
  // takes it; otherwise sent to the proxy address with its method, headers and body,
  // uncached and marked.
  static WireRequest rewrite(const WireRequest& request);
  // The address a plain GET of `url` goes to (for fetchers that take only a URL).
  static QUrl rewriteUrl(const QUrl& url);
};

}  // namespace zq
