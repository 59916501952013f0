/*
 * Loads the order page afresh on each appearance and listens for the order's end on two routes, an
 * intercepted navigation and a script function, which both lead to the shared ZQFreeFlowManager.
 * The script handlers are built once in the constructor and attached or detached after each page
 * load, depending on the page then shown. Work that may finish after the screen is gone goes
 * through a QPointer and is dropped in that case.
 */
#include "app/ui/ZQFreeFlowVC.h"

#include <QUrl>

#include "API/ZQFreeFlowManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "widgets/ui/status/ZQRefresh.h"

namespace zq {

namespace {

const QString kReturnLinkPrefix = QStringLiteral("dunecast://flowfree");
const QString kTitleFunction = QStringLiteral("setupNavBarTitle");
const QString kFinishFunction = QStringLiteral("receiveFinishNotification");

// Reserved characters keep their meaning in the address; everything else outside the
// unreserved set (spaces, quotes, "%", non-ASCII) is escaped.
const QByteArray kKeptReserved = QByteArrayLiteral(":/?#[]@!$&'()*+,;=");

// Pages of systems before 7.0 get no script functions.
bool scriptFunctionsAvailable() { return Device::compareSystemVersion(QStringLiteral("7.0")) >= 0; }

}  // namespace

ZQFreeFlowVC::ZQFreeFlowVC(quint64 channel, QObject* parent) : ZQWebViewController(QString(), parent), m_channel(channel) {
  QPointer<ZQFreeFlowVC> self(this);
  // The title is read from the first argument before the hop to the main queue, where the
  // navigation bar is changed; a call without arguments gives an empty title.
  m_titleHandler = std::make_shared<ZQJSHandler>([self](const QVariantList& arguments) {
    const QString title = arguments.value(0).toString();
    dispatchMain([self, title] {
      if (self) setVCTitle(self, title);
    });
  });
  // Captures no page pointer, because the shared manager handles the link: a finish already queued
  // still reaches it after this screen is destroyed.
  m_finishHandler = std::make_shared<ZQJSHandler>([](const QVariantList& arguments) {
    const QString link = arguments.value(0).toString();
    if (!link.startsWith(kReturnLinkPrefix)) return;
    dispatchMain([link] { ZQFreeFlowManager::shareManager().handleReceiveOrderFinishNotificationWithUrl(link); });
  });
}

ZQFreeFlowVC::~ZQFreeFlowVC() {
  if (web::WebView* view = webView()) removeScriptFunctions(view);
}

const QStringList& ZQFreeFlowVC::scriptFunctions() {
  static const QStringList names{kTitleFunction, kFinishFunction};
  return names;
}

// The channel is appended without a separator, so the address has to end in "?" or "&" already.
// "o?t=a b&" with channel 10001 becomes "o?t=a%20b&channel=10001". The address must also come
// unescaped, since "%" is escaped too: "%20" would turn into "%2520".
QString ZQFreeFlowVC::orderPageUrl(const QString& address, quint64 channel) {
  const QString whole = address + QStringLiteral("channel=%1").arg(channel);
  return QString::fromLatin1(QUrl::toPercentEncoding(whole, kKeptReserved));
}

void ZQFreeFlowVC::viewDidLoad() {
  ZQWebViewController::viewDidLoad();
  if (ui::NavigationItem* item = customNavigatioItem(this)) item->setRightBarButtonItems({});
  if (webView()) zq_removeHeader(webView()->scrollView());
  QPointer<ZQFreeFlowVC> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kApplicationWillResignActiveNotification),
                                                  nullptr, [self](const Notification&) {
                                                    if (self) self->applicationWillResignActive();
                                                  });
}

void ZQFreeFlowVC::viewWillAppear(bool animated) {
  ZQWebViewController::viewWillAppear(animated);
  // The address carries the carrier token of the moment, so it is asked for again on
  // every appearance.
  QPointer<ZQFreeFlowVC> self(this);
  ZQFreeFlowManager::shareManager().handleOrderWithCompletion([self](const QString& address) {
    if (self) self->setUrlStr(orderPageUrl(address, self->m_channel));
  });
}

// The window is null while the view is not on screen, and then there is no editing to end.
void ZQFreeFlowVC::applicationWillResignActive() {
  if (ui::Window* window = view()->window()) window->endEditing(true);
}

bool ZQFreeFlowVC::shouldStartLoad(web::WebView* view, const QUrl& request, web::NavigationType type) {
  const QString link = QString::fromUtf8(request.toEncoded());
  if (link.startsWith(kReturnLinkPrefix)) {
    // The site's finishing link: the manager confirms the order; the page stays.
    ZQFreeFlowManager::shareManager().handleReceiveOrderFinishNotificationWithUrl(link);
    // False keeps the web view from following the link, so the order page remains as it was.
    return false;
  }
  return ZQWebViewController::shouldStartLoad(view, request, type);
}

void ZQFreeFlowVC::didFinishLoad(web::WebView* view) {
  // Decided anew after each load because one web view passes through many pages: moving from a
  // service page to another one takes the functions away again.
  if (scriptFunctionsAvailable() && ZQJSInteractBridge::isServicePage(view->requestUrl()))
    defineScriptFunctions(view);
  else
    removeScriptFunctions(view);
  ZQWebViewController::didFinishLoad(view);
}

void ZQFreeFlowVC::defineScriptFunctions(web::WebView* view) {
  addKey(view, kTitleFunction, m_titleHandler);
  addKey(view, kFinishFunction, m_finishHandler);
}

// Works from the scriptFunctions() list, so a function added in defineScriptFunctions must be
// named there as well, or it would stay attached.
void ZQFreeFlowVC::removeScriptFunctions(web::WebView* view) {
  for (const QString& name : scriptFunctions()) removeKey(view, name);
}

}  // namespace zq
