/*
 * Keeps one process-wide list of interceptors and replaces a request's address with the one given
 * by the first interceptor that accepts it. Registration changes the list under a mutex, while a
 * lookup copies the list under that mutex and then asks in registration order.
 */
#include "platform/net/UrlInterceptor.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace zq {
namespace {
std::mutex g_mutex;
std::vector<std::shared_ptr<UrlInterceptor>>& interceptors() {
  static std::vector<std::shared_ptr<UrlInterceptor>> list;
  return list;
}
std::shared_ptr<UrlInterceptor> handlerFor(const QUrl& url) {
  // The copied shared pointers keep an interceptor alive through the lookup even if another thread
  // unregisters it meanwhile, so it may still be asked once after that.
  std::vector<std::shared_ptr<UrlInterceptor>> copy;
  {
    std::lock_guard lock(g_mutex);
    copy = interceptors();
  }
  // Asked outside the lock: an interceptor may consult its own state freely.
  for (const auto& i : copy) {
    if (i->canHandle(url)) return i;
  }
  return nullptr;
}
}  // namespace

void UrlInterceptors::registerInterceptor(std::shared_ptr<UrlInterceptor> interceptor) {
  if (!interceptor) return;
  std::lock_guard lock(g_mutex);
  auto& list = interceptors();
  // Registering the same object again does nothing and keeps its earlier place in the order.
  if (std::find(list.begin(), list.end(), interceptor) == list.end()) list.push_back(std::move(interceptor));
}

void UrlInterceptors::unregisterInterceptor(const std::shared_ptr<UrlInterceptor>& interceptor) {
  std::lock_guard lock(g_mutex);
  auto& list = interceptors();
  list.erase(std::remove(list.begin(), list.end(), interceptor), list.end());
}

void UrlInterceptors::unregisterAll() {
  std::lock_guard lock(g_mutex);
  interceptors().clear();
}

WireRequest UrlInterceptors::rewrite(const WireRequest& request) {
  // The mark stops a request that passes here twice from being sent to a proxy address built from
  // another proxy address.
  if (request.intercepted) return request;
  const auto handler = handlerFor(request.url);
  if (!handler) return request;
  WireRequest out = request;
  // Method, headers and body go to the proxy as they are: a HEAD stays a HEAD.
  out.url = handler->proxyUrl(request.url);
  out.ignoreCache = true;
  out.intercepted = true;
  return out;
}

QUrl UrlInterceptors::rewriteUrl(const QUrl& url) {
  // A bare URL carries no mark, so a rewritten one passed in again is offered to the interceptors
  // again.
  const auto handler = handlerFor(url);
  return handler ? handler->proxyUrl(url) : url;
}

}  // namespace zq
