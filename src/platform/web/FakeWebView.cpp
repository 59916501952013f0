/*
 * Plays a page's life without an engine: begin and goBack ask the delegate and mark an address as
 * loading, and the load then stays open until finishLoad, failLoad or stopLoading ends it. Only
 * finishLoad adds an address to the history, so a failed or stopped load leaves no entry. A
 * delegate may delete the view from inside a call, so code that goes on using the view afterwards
 * checks a QPointer first.
 */
#include "platform/web/FakeWebView.h"

#include <QPainter>
#include <QPointer>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/TextMetrics.h"

namespace zq::web {

namespace {
const QString kEngineAgent = QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) FakeWebView/1.0");
}

FakeWebView::FakeWebView(const QRectF& frame, QObject* parent) : WebView(frame, parent) {
  setBackgroundColor(Qt::white);
}

void FakeWebView::installFactory() {
  WebView::setFactory([](const QRectF& frame) { return new FakeWebView(frame); });
}

// While a load runs its address wins over the history's, so the page globals and callFromPage are
// judged by the page on its way in, not the one before it.
QUrl FakeWebView::requestUrl() const {
  if (m_loading) return m_pendingUrl;
  return m_index >= 0 ? m_history.at(m_index) : QUrl();
}

QString FakeWebView::userAgent() const {
  const QString agent = UserDefaults::standard().stringForKey(QStringLiteral("UserAgent"));
  // A blank stored agent counts as none; any other is answered as stored, spaces included.
  return agent.trimmed().isEmpty() ? kEngineAgent : agent;
}

bool FakeWebView::begin(const QUrl& url, NavigationType type, bool newEntry) {
  QPointer<FakeWebView> self(this);
  if (!askShouldStart(url, type) || !self) return false;
  const QString scheme = url.scheme().toLower();
  // Only http and https need the network; other schemes start even when it is not reachable.
  if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
      NetworkInfo::shared().status() == NetworkInfo::NotReachable) {
    // The loading state is left untouched here, so this failed attempt cannot be ended with
    // finishLoad. The view is checked again after tellStart, since the delegate may delete it
    // there.
    dispatchMain([self] {
      if (!self) return;
      self->tellStart();
      if (self) self->tellFail(NetError::transport(kNetErrorNotConnected, QStringLiteral("not connected")));
    });
    return false;
  }
  // Set before tellStart, so that a delegate asking isLoading or requestUrl from didStartLoad sees
  // the new load.
  m_pendingUrl = url;
  m_pendingNewEntry = newEntry;
  m_loading = true;
  tellStart();
  return true;
}

void FakeWebView::load(const QUrl& url) {
  m_calls.push_back({QStringLiteral("load"), url.toString()});
  begin(url, NavigationType::Other, true);
}

void FakeWebView::reload() {
  m_calls.push_back({QStringLiteral("reload"), {}});
  if (m_index >= 0) begin(m_history.at(m_index), NavigationType::Reload, false);
}

void FakeWebView::stopLoading() {
  m_calls.push_back({QStringLiteral("stopLoading"), {}});
  if (!m_loading) return;
  // Cleared before the delegate hears of it, so it finds the view idle and may start another load
  // from didFailLoad.
  m_loading = false;
  tellFail(NetError::transport(kNetErrorCancelled, QStringLiteral("cancelled")));
}

void FakeWebView::goBack() {
  m_calls.push_back({QStringLiteral("goBack"), {}});
  if (m_index <= 0) return;
  QPointer<FakeWebView> self(this);
  const QUrl url = m_history.at(m_index - 1);
  if (!askShouldStart(url, NavigationType::BackForward) || !self) return;
  // The index moves as the load starts, so finishLoad has no entry to add: from index 1, canGoBack
  // is false at once.
  --m_index;
  m_pendingUrl = url;
  m_pendingNewEntry = false;
  m_loading = true;
  tellStart();
}

bool FakeWebView::followLink(const QUrl& url, NavigationType type) {
  return begin(url, type, true);
}

bool FakeWebView::finishLoad(const QString& title) {
  if (!m_loading) return false;
  m_loading = false;
  // With A, B, C in the history and index 0, finishing D drops B and C and leaves A, D at index 1.
  // The first load starts from index -1, drops nothing and ends at index 0.
  if (m_pendingNewEntry) {
    while (m_history.size() > m_index + 1) m_history.removeLast();
    m_history << m_pendingUrl;
    m_index = int(m_history.size()) - 1;
  }
  m_title = title;
  QPointer<FakeWebView> self(this);
  tellProgress(1);
  if (self) tellFinish();
  return true;
}

bool FakeWebView::failLoad(const NetError& error) {
  if (!m_loading) return false;
  m_loading = false;
  tellFail(error);
  return true;
}

void FakeWebView::reportProgress(double progress) {
  if (m_loading) tellProgress(progress);
}

bool FakeWebView::callFromPage(const QString& object, const QString& method, const QVariantList& arguments) {
  return deliverCall(requestUrl(), object, method, arguments);
}

QStringList FakeWebView::pageGlobals() const { return isServiceUrl(requestUrl()) ? globalNames() : QStringList(); }

void FakeWebView::evaluateScript(const QString& script, std::function<void(const QVariant&)> done) {
  m_calls.push_back({QStringLiteral("evaluateScript"), script});
  // The answer is settled now, not when `done` runs. A stored result needs the exact script text,
  // while the two built-in scripts are matched trimmed and win over a stored one.
  QVariant result = m_results.value(script);
  const QString s = script.trimmed();
  if (s == QLatin1String("document.title")) result = m_title;
  else if (s == QLatin1String("navigator.userAgent")) result = userAgent();
  QPointer<FakeWebView> self(this);
  dispatchMain([self, result, done = std::move(done)] {
    if (done) done(self ? result : QVariant());
  });
}

void FakeWebView::drawRect(QPainter& painter, const QRectF& rect) {
  WebView::drawRect(painter, rect);
  // The address shown, so a screen's PNG tells which page it would show.
  const QString text = m_title.isEmpty() ? requestUrl().toString() : m_title;
  if (text.isEmpty()) return;
  painter.setPen(QColor(0x99, 0x99, 0x99));
  painter.setFont(ui::TextMetrics::shared().font(12));
  painter.drawText(bounds().adjusted(8, 8, -8, -8), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, text);
}

}  // namespace zq::web
