/*
 * Keeps one process-wide provider behind a mutex and asks it anew for each address.
 */
#include "models/FreeFlowUrl.h"

#include <mutex>

namespace zq {

namespace {
std::mutex g_mutex;
FreeFlowUrlProvider& provider() {
  static FreeFlowUrlProvider p;
  return p;
}
}  // namespace

void setFreeFlowUrlProvider(FreeFlowUrlProvider p) {
  std::lock_guard lock(g_mutex);
  provider() = std::move(p);
}

QString freeFlowSourceUrl(const QString& originUrl) {
  FreeFlowUrlProvider p;
  {
    std::lock_guard lock(g_mutex);
    // Copied so that the provider runs unlocked and may itself call setFreeFlowUrlProvider().
    p = provider();
  }
  if (!p) return originUrl;
  if (auto proxied = p(originUrl)) return *proxied;
  return originUrl;
}

}  // namespace zq
