#include "mine/ui/help/ZQHelpWebViewVC.h"

#include <QPointer>
#include <QUrl>

#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "base/Security.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
const QString kHelpBridgeObject = QStringLiteral("TiqMoJS");
const QString kHelpJumpSelector = QStringLiteral("jumpToHelp:");

QString helpEncoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The token and the Base64 device identifier ("+", "/" and "=" escaped) of every address.
QString helpCredentials() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  const QString token = user ? user->token : QString();
  return QStringLiteral("token=%1&imei=%2").arg(helpEncoded(token), helpEncoded(BASE64Encode(ZQUDIDTools::UDID())));
}

QString helpSite() {
  QString site = Config::value(QStringLiteral("host.mobileWeb"));
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  return site;
}
}  // namespace

ZQHelpWebViewVC::ZQHelpWebViewVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("帮助中心"));
  QPointer<ZQHelpWebViewVC> self(this);
  m_jumpHandler = std::make_shared<ZQJSHandler>([self](const QVariantList& arguments) {
    if (self && !arguments.isEmpty()) self->jumpToHelp(arguments.first().toString());
  });
}

ZQHelpWebViewVC::~ZQHelpWebViewVC() {
  if (m_webView) {
    m_webView->removeGlobalObject(kHelpBridgeObject);
    removeKey(m_webView, kHelpJumpSelector);
  }
}

QString ZQHelpWebViewVC::helpIndexAddress() {
  return helpSite() + QStringLiteral("/h5/help/index?") + helpCredentials();
}

std::optional<QString> ZQHelpWebViewVC::helpArticleAddress(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return std::nullopt;
  for (const QChar c : {QLatin1Char('?'), QLatin1Char('#'), QLatin1Char('\\')}) {
    if (path.contains(c)) return std::nullopt;
  }
  if (path.contains(QLatin1String("//"))) return std::nullopt;
  QStringList segments;
  for (const QString& segment : path.split(QLatin1Char('/'))) {
    if (segment == QLatin1String("..")) return std::nullopt;
    segments << helpEncoded(segment);
  }
  return helpSite() + QLatin1Char('/') + segments.join(QLatin1Char('/')) + QLatin1Char('?') + helpCredentials();
}

ZQLoadingWaitingView* ZQHelpWebViewVC::loadingView() {
  if (!m_loadingView) {
    m_loadingView = new ZQLoadingWaitingView(view()->bounds());
    m_loadingView->setHidden(true);
    view()->addSubview(m_loadingView);
  }
  return m_loadingView;
}

ZQErrorView* ZQHelpWebViewVC::errorView() {
  if (!m_errorView) {
    m_errorView = ZQErrorView::errorViewWithErrorMessage(QString(), QString());
    m_errorView->setHidden(true);
    QPointer<ZQHelpWebViewVC> self(this);
    m_errorView->setReloadBtnTitle(QString(), [self] {
      if (self) self->reloadHelpIndex();
    });
    m_errorView->reloadButton()->setHidden(false);
    view()->addSubview(m_errorView);
  }
  m_errorView->setCenter(view()->bounds().center());
  return m_errorView;
}

web::WebView* ZQHelpWebViewVC::webView() {
  if (!m_webView) {
    m_webView = web::WebView::create(view()->bounds());
    m_webView->setHidden(true);
    m_webView->setDelegate(this, this);
    view()->addSubview(m_webView);
  }
  return m_webView;
}

void ZQHelpWebViewVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  whichSubViewShowInSelfViewWithType(Loading);
  webView()->load(QUrl(helpIndexAddress()));
}

void ZQHelpWebViewVC::reloadHelpIndex() {
  whichSubViewShowInSelfViewWithType(Loading);
  webView()->load(QUrl(helpIndexAddress()));
}

void ZQHelpWebViewVC::whichSubViewShowInSelfViewWithType(int type) {
  switch (type) {
    case Page:
    case PageAgain:
      webView()->setHidden(false);
      webView()->setFrame(view()->bounds());
      loadingView()->setHidden(true);
      errorView()->setHidden(true);
      break;
    case Loading:
      webView()->setHidden(true);
      loadingView()->setFrame(view()->bounds());
      loadingView()->setHidden(false);
      errorView()->setHidden(true);
      break;
    case Error:
      webView()->setHidden(true);
      loadingView()->setHidden(true);
      errorView()->setHidden(false);
      break;
    default: return;
  }
  m_displayState = type;
}

bool ZQHelpWebViewVC::shouldStartLoad(web::WebView*, const QUrl&, web::NavigationType type) {
  // Articles open only through the bridge.
  return type != web::NavigationType::LinkClicked;
}

void ZQHelpWebViewVC::didFinishLoad(web::WebView* view) {
  whichSubViewShowInSelfViewWithType(Page);
  if (!ZQJSInteractBridge::isServicePage(view->requestUrl())) {
    // A page outside the service gets nothing of the app.
    view->removeGlobalObject(kHelpBridgeObject);
    removeKey(view, kHelpJumpSelector);
    return;
  }
  injectObjKey(view, kHelpBridgeObject);
  addKey(view, kHelpJumpSelector, m_jumpHandler);
}

void ZQHelpWebViewVC::didFailLoad(web::WebView*, const NetError&) { whichSubViewShowInSelfViewWithType(Error); }

void ZQHelpWebViewVC::jumpToHelp(const QString& path) {
  QPointer<ZQHelpWebViewVC> self(this);
  dispatchMain([self, path] {
    if (!self) return;
    const std::optional<QString> address = helpArticleAddress(path);
    if (!address) return;
    ui::ViewController* owner = self->parentViewController() ? self->parentViewController() : self.data();
    ui::NavigationController* nav = owner->navigationController();
    if (!nav) return;
    auto* page = ZQShell::shared().webScreen(*address, false);
    nav->pushViewController(page, true);
  });
}

}  // namespace zq
