/*
 * Turns host events into delegate calls and notifications, and gates the URLs the app sends out. A
 * life-cycle method calls the delegate if there is one, then posts its notification through the
 * shared centre, with the state change placed so that listeners see the value that fits the event.
 * Background tasks live in a map by id until they are ended. The URL opener below is separate:
 * static functions over file-level state behind one mutex, callable without the application
 * object.
 */
#include "platform/foundation/Application.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/UserDefaults.h"

#include <mutex>

namespace zq {

Application& Application::shared() {
  static Application* app = new Application;  // lives for the process
  return *app;
}

void Application::post(const char* name) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name), this); }

// Setting the state it already has emits nothing, so stateChanged always means a real change.
void Application::setState(State state) {
  if (m_state == state) return;
  m_state = state;
  Q_EMIT stateChanged();
}

bool Application::finishLaunching(const QVariantMap& options) {
  // With no delegate the launch counts as accepted. The notification goes out even when the
  // delegate returns false; only the caller learns of the refusal.
  const bool ok = m_delegate ? m_delegate->didFinishLaunching(options) : true;
  post(kApplicationDidFinishLaunchingNotification);
  return ok;
}

void Application::resignActive() {
  if (m_delegate) m_delegate->willResignActive();
  post(kApplicationWillResignActiveNotification);
  // Changed last, so the delegate and the observers still read Active while they wind down. The
  // check keeps an application already in Background from being moved back to Inactive.
  if (m_state == State::Active) setState(State::Inactive);
}

void Application::enterBackground() {
  setState(State::Background);
  if (m_delegate) m_delegate->didEnterBackground();
  post(kApplicationDidEnterBackgroundNotification);
  // Comes after the delegate and the observers, so that defaults they set while going to the
  // background are written too.
  UserDefaults::standard().synchronize();
}

void Application::enterForeground() {
  // Coming forward passes through Inactive; becomeActive() makes it Active in a second step.
  setState(State::Inactive);
  if (m_delegate) m_delegate->willEnterForeground();
  post(kApplicationWillEnterForegroundNotification);
}

void Application::becomeActive() {
  setState(State::Active);
  if (m_delegate) m_delegate->didBecomeActive();
  post(kApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
  if (m_delegate) m_delegate->willTerminate();
  post(kApplicationWillTerminateNotification);
  UserDefaults::standard().synchronize();
  // The services end here, the last installed first, while everything they may still
  // reach (notification centre, defaults, paths) is alive; not in static destruction.
  ServiceRegistry::releaseAll();
}

void Application::memoryWarning() {
  if (m_delegate) m_delegate->didReceiveMemoryWarning();
  post(kApplicationDidReceiveMemoryWarningNotification);
}

void Application::significantTimeChange() {
  if (m_delegate) m_delegate->significantTimeChange();
  post(kApplicationSignificantTimeChangeNotification);
}

bool Application::openUrl(const QUrl& url, const QString& sourceApplication, const QVariantMap& options) {
  return m_delegate && m_delegate->openURL(url, sourceApplication, options);
}

bool Application::openUrlText(const QString& text, const QString& sourceApplication, QVariantMap options) {
  options.insert(QLatin1String(kOpenUrlTextOption), text);
  return openUrl(QUrl(text), sourceApplication, options);
}

quint64 Application::beginBackgroundTask(std::function<void()> expirationHandler) {
  const quint64 id = m_nextTask++;
  m_backgroundTasks.emplace(id, std::move(expirationHandler));
  return id;
}

void Application::endBackgroundTask(quint64 id) { m_backgroundTasks.erase(id); }

void Application::expireBackgroundTasksNow() {
  // Handlers usually end their own task, so iterate over a copy of the ids.
  std::vector<quint64> ids;
  for (const auto& [id, handler] : m_backgroundTasks) ids.push_back(id);
  for (quint64 id : ids) {
    auto it = m_backgroundTasks.find(id);
    // An earlier handler may have ended this task: with ids 1 and 2, if the handler of 1 ends 2,
    // then 2 is skipped.
    if (it == m_backgroundTasks.end()) continue;
    // Copied because the handler may call endBackgroundTask() on its own id, which would destroy
    // the stored function while it runs. A task whose handler does not end it stays in the map and
    // is still counted.
    auto handler = it->second;
    if (handler) handler();
  }
}

void Application::sendRemoteControlEvent(int subtype) {
  if (!m_receivingRemote) return;
  if (m_firstResponderRemote) m_firstResponderRemote(subtype);
  if (m_globalRemote) m_globalRemote(subtype);
}

// ---- UrlOpener ----------------------------------------------------------------------

namespace {
// Guards the three variables below.
std::mutex g_openerMutex;
QStringList g_schemes = {QStringLiteral("http"), QStringLiteral("https")};
QList<QUrl> g_opened;
std::function<bool(const QUrl&)> g_openHandler;
}  // namespace

bool UrlOpener::open(const QUrl& url) {
  std::function<bool(const QUrl&)> handler;
  {
    std::lock_guard lock(g_openerMutex);
    // Recorded before the scheme check, so refused URLs also appear in openedUrls().
    g_opened.append(url);
    if (!g_schemes.contains(url.scheme(), Qt::CaseInsensitive)) return false;
    handler = g_openHandler;
  }
  // Called outside the lock: the mutex is not recursive, and a handler that used UrlOpener again
  // would deadlock. With no handler, an allowed scheme counts as opened.
  return handler ? handler(url) : true;
}

bool UrlOpener::canOpen(const QString& scheme) {
  QString s = scheme;
  if (s.endsWith(QLatin1String("://"))) s.chop(3);
  else if (s.endsWith(':')) s.chop(1);
  std::lock_guard lock(g_openerMutex);
  return g_schemes.contains(s, Qt::CaseInsensitive);
}

void UrlOpener::setOpenableSchemes(const QStringList& schemes) {
  std::lock_guard lock(g_openerMutex);
  g_schemes = schemes;
}

void UrlOpener::addOpenableScheme(const QString& scheme) {
  std::lock_guard lock(g_openerMutex);
  if (!g_schemes.contains(scheme, Qt::CaseInsensitive)) g_schemes.append(scheme);
}

void UrlOpener::setHandler(std::function<bool(const QUrl&)> handler) {
  std::lock_guard lock(g_openerMutex);
  g_openHandler = std::move(handler);
}

QList<QUrl> UrlOpener::openedUrls() {
  std::lock_guard lock(g_openerMutex);
  return g_opened;
}

void UrlOpener::clearRecord() {
  std::lock_guard lock(g_openerMutex);
  g_opened.clear();
}

}  // namespace zq
