/*
 * Turns "a/b" into "a/b?dozlyref=app&embed=app" and "a/b?x=1" into
 * "a/b?x=1&dozlyref=app&embed=app"; a second call appends the pair again.
 */
#include "screen/ui/WebViewUrl.h"

namespace zq {

QString converToWebViewUrl(const QString& address) {
  return address + (address.contains(QLatin1Char('?')) ? QStringLiteral("&dozlyref=app&embed=app")
                                                       : QStringLiteral("?dozlyref=app&embed=app"));
}

}  // namespace zq
