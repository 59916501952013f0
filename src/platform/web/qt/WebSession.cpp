#include "platform/web/qt/WebSession.h"

#include <QCoreApplication>
#include <QString>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <deque>
#include <mutex>

#include "platform/foundation/UserDefaults.h"
#include "platform/net/UrlInterceptor.h"
#include "platform/ui/TextMetrics.h"

namespace zq::web {

namespace {

const QString kUserAgentKey = QStringLiteral("UserAgent");

// Sends each request a page makes where UrlInterceptors says. The address a request was sent to is
// remembered (a few at a time) so that the redirected request, which comes through here
// again, is let through instead of being rewritten a second time.
class ProxyInterceptor final : public QWebEngineUrlRequestInterceptor {
 public:
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    // Pages and frames load from their own address: sent elsewhere, their address and so
    // their relative links would change. What they load is rewritten.
    const auto type = info.resourceType();
    if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
        type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
      return;
    const QUrl url = info.requestUrl();
    {
      std::lock_guard lock(m_mutex);
      for (auto it = m_sent.begin(); it != m_sent.end(); ++it)
        if (*it == url) {
          m_sent.erase(it);
          return;
        }
    }
    const QUrl target = UrlInterceptors::rewriteUrl(url);
    if (target == url || !target.isValid()) return;
    {
      std::lock_guard lock(m_mutex);
      m_sent.push_back(target);
      while (m_sent.size() > kRemembered) m_sent.pop_front();
    }
    info.redirect(target);
  }

 private:
  static constexpr size_t kRemembered = 64;
  std::mutex m_mutex;
  std::deque<QUrl> m_sent;
};

struct Session {
  QWebEngineProfile* profile = nullptr;
  ProxyInterceptor* interceptor = nullptr;
  QString engineAgent;
};

bool g_sessionMade = false;

Session& session() {
  static Session s = [] {
    g_sessionMade = true;
    Session made;
    // No storage name: cookies and cache stay in memory for the process.
    made.profile = new QWebEngineProfile(QCoreApplication::instance());
    made.engineAgent = made.profile->httpUserAgent();
    made.interceptor = new ProxyInterceptor;
    made.interceptor->setParent(made.profile);
    made.profile->setUrlRequestInterceptor(made.interceptor);
    // Pages that name no font of their own draw in the app's family, as its screens do.
    if (const QString family = ui::FontTextMetrics::family(); !family.isEmpty()) {
      QWebEngineSettings* settings = made.profile->settings();
      settings->setFontFamily(QWebEngineSettings::StandardFont, family);
      settings->setFontFamily(QWebEngineSettings::SansSerifFont, family);
    }
    return made;
  }();
  return s;
}

}  // namespace

QWebEngineProfile* WebSession::profile() { return session().profile; }

QString WebSession::engineUserAgent() { return session().engineAgent; }

QString WebSession::applyUserAgent() {
  auto& s = session();
  QString agent = UserDefaults::standard().stringForKey(kUserAgentKey);
  if (agent.trimmed().isEmpty()) agent = s.engineAgent;
  if (s.profile->httpUserAgent() != agent) s.profile->setHttpUserAgent(agent);
  return agent;
}

void WebSession::clearCookiesAndCache() {
  if (!g_sessionMade) return;  // no page was ever shown: nothing to clear, no engine to start
  auto& s = session();
  s.profile->cookieStore()->deleteAllCookies();
  s.profile->clearHttpCache();
}

}  // namespace zq::web
