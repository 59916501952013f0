/*
 * Runs one web page screen: viewDidLoad builds the bar, the web view and the progress strip, then
 * loadStart sends the stored address. From there the web view's delegate calls drive the screen:
 * shouldStartLoad decides between native screens, blocked links and the offline display, the start
 * and progress calls update the title and the strip, and didFinishLoad restores scrolling and
 * sharing. didFinishLoad also decides, from the request address, whether the page gets the script
 * bridge. Bridge and button callbacks hold the screen through a QPointer, so a late call finds
 * null instead of a deleted object.
 */
#include "app/ui/ZQWebViewController.h"

#include <QRegularExpression>
#include <QUrl>

#include "API/ZQClientInfo.h"
#include "API/ZQNetManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQTBViewController.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQScreenArt.h"
#include "social/ui/share/ZQShareNewManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {

// Stands in the bar from setupUI until the page reports a title that is not empty.
const QString kTitleLoading = QStringLiteral("加载中");
const QString kTitleOffline = QStringLiteral("墨鲸听书");
const QString kOfflineTip = QStringLiteral("无可用网络，请检查您的网络!");
const QString kOfflineTipIcon = QStringLiteral("wifi_home");
const QString kErrorMessage = QStringLiteral("网络连接失败");
const QString kErrorDetail = QStringLiteral("无法连接到网络，请检查当前网络设置");
const QString kReloadTitle = QStringLiteral("重新加载");
const QString kCloseImage = QStringLiteral("web_close");
const QString kShareImage = QStringLiteral("Share");
// The name under which page scripts find the bridge; injection and removal in registerHandlers
// must both use it.
const QString kBridgeObject = QStringLiteral("TiqMoJS");
const QString kUserAgentKey = QStringLiteral("UserAgent");
constexpr double kProgressHeight = 3;

// The address text with its percent escapes removed (UTF-8); malformed escapes stay as
// they are.
QString decodedText(const QUrl& url) { return QUrl::fromPercentEncoding(url.toEncoded()); }

// Asked again at each decision rather than remembered, because the network can come and go while
// the screen is open.
bool isOffline() { return ZQNetManager::getNetworkStatus() == ZQNetworkNone; }

}  // namespace

ZQWebViewController::ZQWebViewController(const QString& urlStr, QObject* parent) : ZQBaseVC(parent), m_urlStr(urlStr) {
  // The handlers are made once here and kept as members, since the bridge holds them weakly: a
  // handler owned by nobody else would vanish before the page could call it.
  QPointer<ZQWebViewController> self(this);
  // The pointer is tested inside the dispatched block, not before it, because the screen can be
  // deleted between the script's call and the block's turn.
  m_contactHandler = std::make_shared<ZQJSHandler>([self](const QVariantList&) {
    dispatchMain([self] {
      if (self) self->contact();
    });
  });
  m_showDialogHandler = std::make_shared<ZQJSHandler>([self](const QVariantList& arguments) {
    // The argument is taken out before the dispatch, so the block owns its own copy. A call
    // without arguments gives an invalid QVariant, which becomes an empty string here and 0 in the
    // dismiss handler.
    const QString text = arguments.value(0).toString();
    dispatchMain([self, text] {
      if (self) self->showDialog(text);
    });
  });
  m_dismissDialogHandler = std::make_shared<ZQJSHandler>([self](const QVariantList& arguments) {
    const qint64 value = arguments.value(0).toLongLong();
    dispatchMain([self, value] {
      if (self) self->dismissDialog(value);
    });
  });
}

ZQWebViewController::~ZQWebViewController() {
  // The web view goes after this screen's own part: from here on it reports to no one.
  if (m_webView) m_webView->setDelegate(nullptr);
  // Runs in the destructor body, while the web view can still be reached; QObject children are
  // deleted only after it.
  unregisterHandlers();
}

ui::ProgressView* ZQWebViewController::progressView() const { return m_progressView; }

const QStringList& ZQWebViewController::handlerKeys() {
  // unregisterHandlers removes exactly these keys, so a key added in registerHandlers must be
  // listed here too, spelled the same, colon included.
  static const QStringList keys{QStringLiteral("contact"), QStringLiteral("showDialog:"), QStringLiteral("dismissDialog:")};
  return keys;
}

// ---- user agent ----

QString ZQWebViewController::networkTypeText(int detailStatus) {
  // A status without a case of its own counts as not reachable, so the user agent has a network
  // part in any event.
  switch (detailStatus) {
    case ZQNetworkDetailMobileUnknown: return QStringLiteral("WWAN");
    case ZQNetworkDetailWiFi: return QStringLiteral("WIFI");
    case ZQNetworkDetail2G: return QStringLiteral("WWAN-2G");
    case ZQNetworkDetail3G: return QStringLiteral("WWAN-3G");
    case ZQNetworkDetail4G: return QStringLiteral("WWAN-4G");
    default: return QStringLiteral("NOTREACHABLE");
  }
}

void ZQWebViewController::setCustomUserAgentWithWebView(web::WebView* webView) {
  if (!webView) return;
  const QString base = webView->evaluateScript(QStringLiteral("navigator.userAgent"));
  // The three values go in with one arg call, which replaces the markers in a single pass: a
  // percent sign with a digit inside the base agent is not taken for a marker. With base "X",
  // client information "c" and Wi-Fi the result is "X QZUA/c/WIFI".
  const QString agent = QStringLiteral("%1 QZUA/%2/%3")
                            .arg(base, getZZClientInfo(), networkTypeText(ZQNetManager::getNetworkDetailStatus()));
  UserDefaults::standard().registerDefaults({{kUserAgentKey, agent}});
}

// ---- view ----

void ZQWebViewController::viewDidLoad() {
  // The order matters: setupUI places the web view below the bar that setupNavBar adds, and
  // loadStart uses the web view without a null test. With an empty address nothing loads until
  // setUrlStr brings one.
  ZQBaseVC::viewDidLoad();
  registerScreenArt();
  setupNavBar();
  setupUI();
  if (!m_urlStr.isEmpty()) loadStart();
}

void ZQWebViewController::setupNavBar() {
  addCustomNavigationBar(this);
  QPointer<ZQWebViewController> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackBarButtonItem();
  });
  // The flag is read just here, so changing it after the view has loaded neither adds nor removes
  // the button.
  if (m_showShareItem) zq_setRightNaviBarItems(this, {shareItem()});
}

void ZQWebViewController::setupUI() {
  if (navigationController() && navigationController()->navigationBar())
    navigationController()->navigationBar()->setTranslucent(false);
  setVCTitle(this, kTitleLoading);

  ui::NavigationBar* bar = customNavigationBar(this);
  const QSizeF screen = Device::profile().screenSize();
  // The page fills what the bar leaves free: a bar ending at 64 on a screen 667 high gives a web
  // view 603 high. Without a bar it starts at the top.
  const double top = bar ? bar->frame().bottom() : 0;
  m_webView = web::WebView::create(QRectF(0, top, screen.width(), screen.height() - top));
  // The first web view gives the app's user agent its base; the network text is the one
  // of that moment for the rest of the process.
  if (UserDefaults::standard().stringForKey(kUserAgentKey).isEmpty()) setCustomUserAgentWithWebView(m_webView);
  m_webView->setBackgroundColor(style::kSoftBackground);
  // Scrolling stays off until didFinishLoad turns it on.
  m_webView->scrollView()->setScrollEnabled(false);
  m_webView->setDelegate(this, this);
  view()->addSubview(m_webView);

  m_progressView = new ui::ProgressView;
  const QRectF barBounds = bar ? bar->bounds() : QRectF(0, 0, screen.width(), 64);
  // Lies along the bar's bottom edge: in a bar 64 high the strip starts at 61 and is 3 high. The
  // flexible top margin keeps it at that edge if the bar's height changes.
  m_progressView->setFrame(QRectF(0, barBounds.height() - kProgressHeight, barBounds.width(), kProgressHeight));
  m_progressView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
  m_progressView->setProgressTintColor(style::kWhite);
  m_progressView->setTrackTintColor(style::kClear);
  // The strip joins the bar only in viewWillAppear, so until then the screen owns it.
  m_progressView->setParent(this);

  // The first call builds the error view and adds it to the view. It has to follow the adding of
  // the web view, or the page would cover the error.
  errorView()->setHidden(true);

  QPointer<ZQWebViewController> self(this);
  // The header is ended right after the reload is asked for, without waiting for the page; the
  // progress strip shows the rest of the load.
  zq_addLegendHeaderWithoutTimeWithRefreshingBlock(m_webView->scrollView(), [self] {
    if (!self) return;
    if (isOffline())
      self->showOfflineTip();
    else
      self->m_webView->reload();
    if (auto* h = header(self->m_webView->scrollView())) h->endRefreshing();
  });
}

void ZQWebViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The strip lives in the bar, not in the page, so it is put in on each appearance and taken out
  // again in viewWillDisappear.
  if (ui::NavigationBar* bar = customNavigationBar(this); bar && m_progressView) bar->addSubview(m_progressView);
  if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->hiddenTabBar();
}

void ZQWebViewController::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  if (m_progressView) {
    m_progressView->removeFromSuperview();
    // Once out of the bar the strip belongs to the screen again, so it is deleted with the screen
    // even if it is never shown another time.
    m_progressView->setParent(this);
  }
}

void ZQWebViewController::setUrlStr(const QString& urlStr) {
  m_urlStr = urlStr;
  // Before the view exists the address is just stored, and viewDidLoad loads it.
  if (isViewLoaded() && m_webView) loadStart();
}

// Goes to the stored start address, wherever the user has browsed to since; a reload of the web
// view would repeat the current page instead.
void ZQWebViewController::loadStart() { m_webView->load(QUrl(m_urlStr)); }

// ---- buttons ----

ui::BarButtonItem* ZQWebViewController::closeItem() {
  // Built on first use and kept. The QPointer turns null if the item is deleted elsewhere, and the
  // next call then builds a new one.
  if (!m_closeItem) {
    // Registered here as well as in viewDidLoad, because this public getter can be called before
    // the view loads and the image is looked up by name just below.
    registerScreenArt();
    QPointer<ZQWebViewController> self(this);
    ui::Button* button = makeBarButton(QRectF(0, 0, 19, 19), this, [self] {
      if (self) self->closeWebView();
    });
    button->setImage(ui::ImageStore::named(kCloseImage));
    button->setAccessibilityLabel(QStringLiteral("关闭"));
    m_closeItem = new ui::BarButtonItem(button);
  }
  return m_closeItem;
}

ui::BarButtonItem* ZQWebViewController::shareItem() {
  // Calling this creates the button. Code that merely enables or disables it tests m_shareItem
  // instead, so a screen with sharing turned off does not gain one.
  if (!m_shareItem) {
    registerScreenArt();
    QPointer<ZQWebViewController> self(this);
    ui::Button* button = makeBarButton(QRectF(0, 0, 23, 36), this, [self] {
      if (self) self->shareItemClick();
    });
    button->setImage(ui::ImageStore::named(kShareImage));
    button->setTitleColor(style::kWhite);
    button->setAccessibilityLabel(QStringLiteral("分享"));
    m_shareItem = new ui::BarButtonItem(button);
  }
  return m_shareItem;
}

ZQErrorView* ZQWebViewController::errorView() {
  if (!m_errorView) {
    const double width = view()->bounds().width();
    // Keeps a 320 by 250 shape at any width: a view 640 wide gets an error view 500 high.
    m_errorView = new ZQErrorView(QRectF(0, 0, width, width * 250 / 320));
    m_errorView->setCenter(view()->bounds().center());
    m_errorView->setClipsToBounds(true);
    m_errorView->setErrorMessage(kErrorMessage, kErrorDetail);
    // It lies over the web view: in the web view's colour, not as a panel of its own.
    m_errorView->setBackgroundColor(style::kSoftBackground);
    QPointer<ZQWebViewController> self(this);
    m_errorView->setReloadButtonTitie(kReloadTitle);
    m_errorView->setButtonTouchEventBlock([self] {
      if (!self) return;
      self->m_errorView->setHidden(true);
      if (!self->m_webView) return;
      // If the very first load never got a request there is nothing to reload, so the start
      // address is sent again.
      if (!self->m_webView->requestUrl().isEmpty())
        self->m_webView->reload();
      else
        self->loadStart();
    });
    view()->addSubview(m_errorView);
  }
  return m_errorView;
}

void ZQWebViewController::onBackBarButtonItem() {
  // Back steps through the page history first and leaves the screen when there is none. Offline it
  // leaves at once, even with history, as the earlier page may need the network.
  if (m_webView && m_webView->canGoBack() && !isOffline())
    m_webView->goBack();
  else
    doPopAction(this);
}

void ZQWebViewController::closeWebView() { doPopAction(this); }

bool ZQWebViewController::hasCloseItem() const {
  // The lookup takes a non-const controller, though nothing is changed here. The test below reads
  // m_closeItem directly, so asking the question does not create the button.
  ui::NavigationItem* item = customNavigatioItem(const_cast<ZQWebViewController*>(this));
  return m_closeItem && item && item->leftBarButtonItems().contains(m_closeItem.data());
}

void ZQWebViewController::addCloseItemAtNavBar() {
  ui::NavigationItem* item = customNavigatioItem(this);
  if (!item) return;
  // The spacer stands between the existing items and the close button: 5 points on systems before
  // 7.0, and -8 from 7.0 on, which draws the two closer together.
  const double spacer = Device::compareSystemVersion(QStringLiteral("7.0")) < 0 ? 5 : -8;
  QList<ui::BarButtonItem*> items = item->leftBarButtonItems();
  items << ui::BarButtonItem::fixedSpace(spacer) << closeItem();
  item->setLeftBarButtonItems(items);
}

void ZQWebViewController::showOfflineTip() { ZQTranslucenceView::showTipsWithTitle(kOfflineTip, kOfflineTipIcon); }

void ZQWebViewController::shareItemClick() {
  if (isOffline()) {
    showOfflineTip();
    return;
  }
  const QString title = m_webView ? m_webView->evaluateScript(QStringLiteral("document.title")) : QString();
  const QString address = m_webView ? m_webView->requestUrl().toString() : QString();
  // Without a request address there is nothing to share, so no menu opens.
  if (address.isEmpty()) return;
  auto* adapter = ZQShareAdapter::create<ZQShareReloadActionAdapter>();
  // Adds a refresh entry to the share menu; choosing it comes back through shareActionReload,
  // which loads the start address and closes the menu.
  adapter->setActionDelegate(this, this);
  ZQShareNewManager::showShareMenuInWebviewWithShareContent(ZQShareContent::webPage(address, title), {adapter});
}

void ZQWebViewController::shareActionReload(ZQShareReloadActionAdapter*) {
  if (m_webView) loadStart();
  ZQShareNewManager::dismissMenu();
}

// ---- title ----

QString ZQWebViewController::titleFromPageTitle(const QString& pageTitle) {
  // Splits at a hyphen, underscore, vertical bar, space, or an ASCII, full-width or enumeration
  // comma. "News_Today|Site" gives "News", and a title with none of these comes back whole. The
  // expression is static so that it is compiled once, as titles are read on every progress report.
  static const QRegularExpression separators(QStringLiteral("[-_|\\x{FF0C} \\x{3001},]"));
  return pageTitle.section(separators, 0, 0);
}

void ZQWebViewController::setnavBarTitle() {
  if (!m_webView) return;
  const QString title = m_webView->evaluateScript(QStringLiteral("document.title"));
  // An empty title leaves the bar as it is, so the loading text is not wiped while the document
  // has no title yet.
  if (!title.isEmpty()) setVCTitle(this, titleFromPageTitle(title));
}

// ---- loading ----

bool ZQWebViewController::shouldStartLoad(web::WebView* webView, const QUrl& request, web::NavigationType type) {
  // Kept for didFinishLoad, which is not told the type and needs it to decide on the close button.
  m_navicationType = int(type);
  // An earlier offline attempt may have hidden the strip, so a new request shows it again.
  if (m_progressView && m_progressView->isHidden()) m_progressView->setHidden(false);
  const QString decoded = decodedText(request);
  // Matching uses the decoded text, so escaped letters do not hide a link. Returning false keeps
  // the web view on its current page while the native screen opens.
  if (decoded.contains(QLatin1String("dunecast"))) {
    // The link parser gets the text as it came, so escaped separators inside values stay.
    webViewJumpToNativeViewWithLinkUrl(QString::fromUtf8(request.toEncoded()));
    return false;
  }
  if (decoded.contains(QLatin1String("about/download"))) return false;
  if (isOffline()) {
    // With a page already requested, a tip is enough and the page stays. With none, the error view
    // covers the blank area, and scrolling and sharing go off until a load finishes.
    if (!webView->requestUrl().isEmpty()) {
      showOfflineTip();
    } else if (type != web::NavigationType::BackForward) {
      errorView()->setHidden(false);
      webView->scrollView()->setScrollEnabled(false);
      if (m_shareItem) m_shareItem->setEnabled(false);
      setVCTitle(this, kTitleOffline);
    }
    webView->stopLoading();
    if (m_progressView) m_progressView->setHidden(true);
  }
  return true;
}

void ZQWebViewController::webViewJumpToNativeViewWithLinkUrl(const QString& link) {
  ZQAppDelegate* app = ZQAppDelegate::shared();
  ZQAppMainVC* root = app ? app->mainVC() : nullptr;
  // Without a main controller the link is dropped: shouldStartLoad has already taken it away from
  // the web view.
  if (!root) return;
  // Links with this prefix go to the entity detail as raw text; the others are parsed first and
  // pushed on this screen's own navigation controller.
  if (link.startsWith(QLatin1String("dunecast://flowfree"))) {
    root->jumpToAppEntityDetailFromOutsideWithUrl(link);
    return;
  }
  root->pushVCWithTopVisibleVC(nullptr, navigationController(), ZQAppMainVC::parseUrlStrInfoWithWebViewLinkUrl(link));
}

void ZQWebViewController::didStartLoad(web::WebView*) {
  if (isOffline()) {
    if (m_progressView) m_progressView->setHidden(true);
  } else if (m_shareItem) {
    // Sharing is off while a page loads, since title and address may not yet belong together;
    // didFinishLoad turns it on.
    m_shareItem->setEnabled(false);
  }
  setnavBarTitle();
}

void ZQWebViewController::didFailLoad(web::WebView*, const NetError&) { setnavBarTitle(); }

void ZQWebViewController::loadProgress(web::WebView*, double progress) {
  if (m_progressView) m_progressView->setProgress(progress, true);
  setnavBarTitle();
}

void ZQWebViewController::didFinishLoad(web::WebView* webView) {
  // The close button appears once the user has gone back and still has history left. After pages
  // A, B and C, going back to B adds it, while going back from B to A does not. The hasCloseItem
  // test prevents a second one.
  if (m_navicationType == int(web::NavigationType::BackForward) && webView->canGoBack() && !hasCloseItem())
    addCloseItemAtNavBar();
  // Reads the member, not the getter, so a successful load does not build an error view just to
  // hide it.
  if (m_errorView) m_errorView->setHidden(true);
  webView->scrollView()->setScrollEnabled(true);
  if (m_shareItem) m_shareItem->setEnabled(true);
  if (auto* h = header(webView->scrollView())) h->endRefreshing();
  // The engine may learn the page's title only after its last progress report.
  setnavBarTitle();
  // Repeated after each finished load, because a link can lead from a service page to an outside
  // one and back.
  registerHandlers();
}

// ---- bridge ----

void ZQWebViewController::registerHandlers() {
  if (!m_webView) return;
  // The decision rests on the address of the current request, so it must be taken anew for each
  // page and not remembered.
  if (!ZQJSInteractBridge::isServicePage(m_webView->requestUrl())) {
    // A page outside the service gets nothing of the app.
    m_webView->removeGlobalObject(kBridgeObject);
    unregisterHandlers();
    return;
  }
  injectObjKey(m_webView, kBridgeObject);
  // Handlers are renewed with the same shared objects each time; these keys must match handlerKeys
  // for removal to work.
  addKey(m_webView, QStringLiteral("contact"), m_contactHandler);
  addKey(m_webView, QStringLiteral("showDialog:"), m_showDialogHandler);
  addKey(m_webView, QStringLiteral("dismissDialog:"), m_dismissDialogHandler);
}

void ZQWebViewController::unregisterHandlers() {
  // The web view may already be gone when the destructor calls this.
  if (!m_webView) return;
  for (const QString& key : handlerKeys()) removeKey(m_webView, key);
}

void ZQWebViewController::showDialog(const QString& text) {
  // Limits what a page can put on screen: a text of 250 characters is cut to its first 200, a
  // shorter one is shown whole.
  ui::ProgressHud::show(text.left(kMaxDialogText), ui::ProgressHud::MaskType::Clear);
}

void ZQWebViewController::dismissDialog(qint64) { ui::ProgressHud::dismiss(); }

void ZQWebViewController::contact() {
  ui::NavigationController* nav = navigationController();
  if (!nav) return;
  // Reuses a help screen already in the stack, so repeated calls from pages do not pile up copies.
  for (ui::ViewController* screen : nav->viewControllers()) {
    if (auto* help = qobject_cast<ZQHelpAndFeedBackVC*>(screen)) {
      nav->popToViewController(help, true);
      help->setDefaultSegmentSelectedIndex(1);
      // Leaves straight after the pop: it changes the stack being walked and can take this screen
      // off it, so no member is used afterwards.
      return;
    }
  }
  auto* help = new ZQHelpAndFeedBackVC;
  help->setDefaultSegmentSelectedIndex(1);
  nav->pushViewController(help, true);
}

}  // namespace zq
