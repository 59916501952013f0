#include "platform/web/qt/QtWebView.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <map>

#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/HostedWidgets.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/qt/WebSession.h"

Q_DECLARE_LOGGING_CATEGORY(lcWeb)

namespace zq::web {

namespace {

const QString kStubScriptName = QStringLiteral("zq-globals");
const QString kChannelScriptName = QStringLiteral("zq-channel");
// The event by which the page's globals hand a call to the channel's world.
const QString kCallEvent = QStringLiteral("zq-bridge-call");
constexpr qsizetype kMaxCallBytes = 1 << 20;

// The domains whose pages get the globals, as a JavaScript array literal.
QString domainsLiteral() {
  QJsonArray list;
  for (const QString& d : Config::value(QStringLiteral("web.bridgeDomains")).split(u',', Qt::SkipEmptyParts))
    if (!d.trimmed().isEmpty()) list.append(d.trimmed().toLower());
  return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Opens a function body that returns at once unless the document is on a service domain.
QString domainGuard() {
  return QStringLiteral(
             "var domains = %1; var host = String(location.hostname).toLowerCase();"
             "if (!/^https?:$/.test(location.protocol) || !domains.some(function (d) {"
             "  return host === d || host.slice(-(d.length + 1)) === '.' + d; })) return;")
      .arg(domainsLiteral());
}

// Defines the globals in the page's own world: each is a stub that hands its call, as
// JSON text, to the channel's world by a DOM event. `removed` names are deleted first.
QString stubScript(const QJsonObject& globals, const QStringList& removed) {
  return QStringLiteral(
             "(function () {%1"
             "var eventName = '%2';"
             "function send(o, m, args) {"
             "  document.dispatchEvent(new CustomEvent(eventName, {detail: JSON.stringify("
             "    {o: o, m: m, a: Array.prototype.slice.call(args)})}));"
             "}"
             "var globals = %3, removed = %4;"
             "removed.forEach(function (n) { try { delete window[n]; } catch (e) {} });"
             "Object.keys(globals).forEach(function (n) {"
             "  if (globals[n] === null) { window[n] = function () { send('', n, arguments); }; return; }"
             "  var o = {};"
             "  globals[n].forEach(function (m) { o[m] = function () { send(n, m, arguments); }; });"
             "  window[n] = o;"
             "});"
             "})();")
      .arg(domainGuard(), kCallEvent,
           QString::fromUtf8(QJsonDocument(globals).toJson(QJsonDocument::Compact)),
           QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(removed)).toJson(QJsonDocument::Compact)));
}

// Runs in the engine's application world: forwards each call the page's stubs send over
// the channel, which it opens at the first call (a page that calls nothing pays neither
// the channel library's run nor its handshake), queueing the calls made before it is open.
QString channelScript() {
  static const QString library = [] {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return QStringLiteral(
             "(function () {%1\n"
             "var queue = [], bridge = null, opening = false;"
             "function open() {\n%2\n"
             "  new QWebChannel(qt.webChannelTransport, function (channel) {"
             "    bridge = channel.objects.zqBridge;"
             "    queue.forEach(function (c) { bridge.invoke(c); });"
             "    queue = [];"
             "  });"
             "}"
             "document.addEventListener('%3', function (e) {"
             "  if (typeof e.detail !== 'string') return;"
             "  if (bridge) { bridge.invoke(e.detail); return; }"
             "  queue.push(e.detail);"
             "  if (!opening) { opening = true; open(); }"
             "});"
             "})();")
      .arg(domainGuard(), library, kCallEvent);
}

NavigationType navigationType(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return NavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return NavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return NavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return NavigationType::Reload;
    default: return NavigationType::Other;
  }
}

// The engine's network error numbers in the platform's codes.
int netCode(int engineCode) {
  switch (engineCode) {
    case -3: return kNetErrorCancelled;  // aborted
    case -7: return kNetErrorTimedOut;
    case -105: case -137: return kNetErrorHostNotFound;
    case -102: case -104: case -109: case -118: return kNetErrorCannotConnect;
    case -100: case -101: return kNetErrorConnectionLost;
    case -106: return kNetErrorNotConnected;
    case -300: return kNetErrorBadURL;
    default: return kNetErrorUnknown;
  }
}

bool isWebScheme(const QUrl& url) {
  const QString s = url.scheme().toLower();
  return s == QLatin1String("http") || s == QLatin1String("https");
}

// Schemes the engine shows itself. Any other (an app's own scheme, "mailto:", ...) would
// go to the desktop's URL handler once allowed, so such a navigation is only ever asked
// of the delegate and then refused.
bool isEngineScheme(const QUrl& url) {
  static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
                                   QStringLiteral("data"),  QStringLiteral("blob"),  QStringLiteral("file"),
                                   QStringLiteral("qrc")};
  return schemes.contains(url.scheme().toLower());
}

}  // namespace

// The object pages reach over the channel (from the application world only).
class BridgeEndpoint : public QObject {
  Q_OBJECT
 public:
  explicit BridgeEndpoint(std::function<void(const QString&)> onCall) : m_onCall(std::move(onCall)) {}
  Q_INVOKABLE void invoke(const QString& call) { m_onCall(call); }

 private:
  std::function<void(const QString&)> m_onCall;
};

class EnginePage final : public QWebEnginePage {
 public:
  using Decide = std::function<bool(const QUrl&, zq::web::NavigationType, bool)>;
  EnginePage(QWebEngineProfile* profile, Decide decide)
      : QWebEnginePage(profile), m_decide(std::move(decide)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) override {
    return m_decide(url, navigationType(type), isMainFrame);
  }

 private:
  Decide m_decide;
};

struct QtWebView::Engine {
  QtWebView* owner = nullptr;
  QWebEngineView* widget = nullptr;
  EnginePage* page = nullptr;
  QWebChannel* channel = nullptr;
  BridgeEndpoint* endpoint = nullptr;
  bool loading = false;  // an accepted main-frame load that has not ended yet
  // Set while the view is destroyed: the page, torn down, answers the scripts still owed
  // (the title read at a load's end among them), and none of that may reach the
  // delegate, which may be half destroyed itself (a screen closed as its page loaded).
  bool closing = false;
  QString title;         // document.title, read at each title change and load end
  QStringList removed;   // globals removed since the stubs were last defined
  bool stubsDue = false;  // the globals changed since the stubs were last defined
  QUrl refusedOutside;   // the last address of a scheme the engine does not show, refused
  int nextEvaluation = 0;
  std::map<int, std::function<void(const QVariant&)>> evaluations;

  // A screen sets its globals one by one: the stubs are defined again once for all of
  // them, on the next turn, or before anything else reaches the page (a script, a load).
  void stubsChanged() {
    if (stubsDue) return;
    stubsDue = true;
    QPointer<QtWebView> self(owner);
    dispatchMain([self] {
      if (self && !self->m_engine->closing) self->m_engine->installStubs();
    });
  }

  void installStubs() {
    if (!stubsDue) return;
    stubsDue = false;
    QJsonObject table;
    const auto& globals = owner->globals();
    for (auto it = globals.cbegin(); it != globals.cend(); ++it)
      table.insert(it.key(), it->isObject ? QJsonValue(QJsonArray::fromStringList(it->methods.keys())) : QJsonValue());
    auto& scripts = page->scripts();
    for (const auto& old : scripts.find(kStubScriptName)) scripts.remove(old);
    if (!table.isEmpty()) {
      QWebEngineScript stubs;
      stubs.setName(kStubScriptName);
      stubs.setSourceCode(stubScript(table, {}));
      stubs.setInjectionPoint(QWebEngineScript::DocumentCreation);
      stubs.setWorldId(QWebEngineScript::MainWorld);
      stubs.setRunsOnSubFrames(false);
      scripts.insert(stubs);
    }
    // The document shown now gets the change at once (the script guards its domain).
    if (!table.isEmpty() || !removed.isEmpty())
      page->runJavaScript(stubScript(table, removed), QWebEngineScript::MainWorld);
    removed.clear();
  }

  void refreshTitle(std::function<void()> then = {}) {
    QPointer<QtWebView> self(owner);
    page->runJavaScript(QStringLiteral("document.title"), QWebEngineScript::MainWorld,
                        [self, then = std::move(then)](const QVariant& v) {
                          if (!self || self->m_engine->closing) return;
                          self->m_engine->title = v.toString();
                          if (then) then();
                        });
  }

  void onCall(const QString& call) {
    if (closing || call.size() > kMaxCallBytes) return;
    const QJsonObject o = QJsonDocument::fromJson(call.toUtf8()).object();
    if (o.isEmpty()) return;
    owner->deliverCall(page->url(), o.value(QStringLiteral("o")).toString(), o.value(QStringLiteral("m")).toString(),
                       o.value(QStringLiteral("a")).toArray().toVariantList());
  }

  bool decide(const QUrl& url, NavigationType type, bool mainFrame) {
    if (closing) return false;
    installStubs();
    QPointer<QtWebView> self(owner);
    const bool outside = !isEngineScheme(url);
    if (outside) refusedOutside = url;
    if (!owner->askShouldStart(url, type)) return false;
    if (!self || outside) return false;
    if (!mainFrame) return true;
    if (isWebScheme(url) && NetworkInfo::shared().status() == NetworkInfo::NotReachable) {
      // Offline, a load fails as it would without a network, after it was started.
      dispatchMain([self] {
        if (!self) return;
        self->tellStart();
        if (self) self->tellFail(NetError::transport(kNetErrorNotConnected, QStringLiteral("not connected")));
      });
      return false;
    }
    WebSession::applyUserAgent();
    loading = true;
    title.clear();
    owner->tellStart();
    return bool(self);
  }

  void onLoading(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || !loading) return;
    // The engine reports a refused outside scheme as a failed load; the page's own load
    // (if any) goes on.
    if (!refusedOutside.isEmpty() && info.url() == refusedOutside) return;
    loading = false;
    QPointer<QtWebView> self(owner);
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        refreshTitle([self] {
          if (!self) return;
          self->tellFinish();
          if (self) self->m_engine->applyScrollFlag();
        });
        break;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        owner->tellFail(NetError::transport(kNetErrorCancelled, QStringLiteral("cancelled")));
        break;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        // A page that came back with an error status is shown, as any page is. So is one that
        // the engine, on a busy machine, reports as failed with no error at all (no domain,
        // code 0) after it showed the page.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ||
            (info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain && info.errorCode() == 0)) {
          refreshTitle([self] {
            if (self) self->tellFinish();
          });
        } else {
          owner->tellFail(NetError::transport(netCode(info.errorCode()), info.errorString()));
        }
        break;
      default: break;
    }
  }

  void applyScrollFlag() {
    page->runJavaScript(owner->scrollView()->isScrollEnabled()
                            ? QStringLiteral("document.documentElement.style.overflow = '';")
                            : QStringLiteral("document.documentElement.style.overflow = 'hidden';"),
                        QWebEngineScript::MainWorld);
  }
};

QtWebView::QtWebView(const QRectF& frame, QObject* parent) : WebView(frame, parent), m_engine(std::make_unique<Engine>()) {
  Engine& e = *m_engine;
  e.owner = this;
  setBackgroundColor(Qt::white);
  WebSession::applyUserAgent();
  e.widget = new QWebEngineView;
  e.page = new EnginePage(WebSession::profile(), [this](const QUrl& url, NavigationType type, bool main) {
    return m_engine->decide(url, type, main);
  });
  e.page->setParent(e.widget);
  // Links of unknown schemes come to the delegate like any other navigation, clicked or
  // not (the engine would otherwise drop those not started by a user's gesture, before
  // asking); decide() then refuses them, so none reaches the desktop's URL handler.
  e.page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
  e.widget->setPage(e.page);
  e.endpoint = new BridgeEndpoint([this](const QString& call) { m_engine->onCall(call); });
  e.endpoint->setParent(e.widget);
  e.channel = new QWebChannel(e.widget);
  e.channel->registerObject(QStringLiteral("zqBridge"), e.endpoint);
  // The channel lives in the application world: page scripts cannot reach it.
  e.page->setWebChannel(e.channel, QWebEngineScript::ApplicationWorld);
  QWebEngineScript channel;
  channel.setName(kChannelScriptName);
  channel.setSourceCode(channelScript());
  channel.setInjectionPoint(QWebEngineScript::DocumentCreation);
  channel.setWorldId(QWebEngineScript::ApplicationWorld);
  channel.setRunsOnSubFrames(false);
  e.page->scripts().insert(channel);

  connect(e.page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) { m_engine->onLoading(info); });
  connect(e.page, &QWebEnginePage::loadProgress, this, [this](int percent) {
    if (m_engine->loading) tellProgress(percent / 100.0);
  });
  connect(e.page, &QWebEnginePage::titleChanged, this, [this] { m_engine->refreshTitle(); });
  ui::HostedWidgets::add(this, e.widget);
}

QtWebView::~QtWebView() {
  ui::HostedWidgets::remove(this);
  // Nothing the page reports while it is torn down reaches the delegate.
  QObject::disconnect(m_engine->page, nullptr, this, nullptr);
  m_engine->closing = true;
  m_engine->loading = false;
  // Answers still owed get an invalid value, on a later turn.
  for (auto& [id, done] : m_engine->evaluations)
    if (done) dispatchMain([done = std::move(done)] { done(QVariant()); });
  m_engine->evaluations.clear();
  // The page (and with it the channel) goes with the widget, before the shared profile.
  delete m_engine->widget;
}

void QtWebView::load(const QUrl& url) {
  WebSession::applyUserAgent();
  m_engine->installStubs();
  m_engine->page->load(url);
}

void QtWebView::reload() {
  m_engine->installStubs();
  m_engine->page->triggerAction(QWebEnginePage::Reload);
}

void QtWebView::stopLoading() { m_engine->page->triggerAction(QWebEnginePage::Stop); }

bool QtWebView::canGoBack() const { return m_engine->page->history()->canGoBack(); }

void QtWebView::goBack() {
  m_engine->installStubs();
  m_engine->page->history()->back();
}

bool QtWebView::isLoading() const { return m_engine->loading; }

QUrl QtWebView::requestUrl() const { return m_engine->page->url(); }

QString QtWebView::title() const { return m_engine->title; }

QString QtWebView::userAgent() const { return WebSession::profile()->httpUserAgent(); }

void QtWebView::evaluateScript(const QString& script, std::function<void(const QVariant&)> done) {
  m_engine->installStubs();  // the script sees the globals as they are set now
  const int id = ++m_engine->nextEvaluation;
  m_engine->evaluations[id] = std::move(done);
  QPointer<QtWebView> self(this);
  m_engine->page->runJavaScript(script, QWebEngineScript::MainWorld, [self, id](const QVariant& result) {
    if (!self) return;
    auto node = self->m_engine->evaluations.extract(id);
    if (!node.empty() && node.mapped()) node.mapped()(result);
  });
}

QImage QtWebView::snapshot() const { return m_engine->widget->grab().toImage(); }

void QtWebView::drawRect(QPainter& painter, const QRectF& rect) {
  WebView::drawRect(painter, rect);
  // On a real window the engine's widget shows itself over this frame.
  if (ui::HostedWidgets::isShownByHost(this)) return;
  const QImage frame = snapshot();
  if (!frame.isNull()) painter.drawImage(bounds(), frame);
}

void QtWebView::globalsChanged(const QString& name) {
  if (!hasGlobal(name)) m_engine->removed << name;
  m_engine->stubsChanged();
}

void QtWebView::layoutSubviews() {
  WebView::layoutSubviews();
  ui::HostedWidgets::place(this);
}

void QtWebView::didMoveToWindow() { ui::HostedWidgets::place(this); }

}  // namespace zq::web

#include "QtWebView.moc"
