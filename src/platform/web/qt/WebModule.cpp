// The web module's entry: installs the engine's web view and its session clearing in the
// core's web view (see platform/foundation/Module.h).
#include "platform/web/qt/QtWebView.h"
#include "platform/web/qt/WebSession.h"

namespace zq::web {

void installQtWebEngine() {
  WebView::installEngine({[](const QRectF& frame) -> WebView* { return new QtWebView(frame); },
                          [] { WebSession::clearCookiesAndCache(); }});
}

}  // namespace zq::web

extern "C" __attribute__((visibility("default"))) void zq_module_web_install() { zq::web::installQtWebEngine(); }
