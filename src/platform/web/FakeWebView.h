#pragma once
// The web view of screen tests: no engine. It keeps a page history of addresses, asks the
// delegate as the real one does, and the test ends each load (finishLoad, failLoad),
// follows links and calls the page's globals as a page would. Offline (NetworkInfo), a
// web load fails with "not connected" after it started. Every call the screen makes is
// kept in order.
#include <QHash>
#include <QVariant>
#include <vector>

#include "platform/web/WebView.h"

namespace zq::web {

class FakeWebView final : public WebView {
  Q_OBJECT
 public:
  struct Call {
    QString name;  // "load", "reload", "stopLoading", "goBack", "evaluateScript"
    QString argument;
  };

  explicit FakeWebView(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  // Makes WebView::create answer fake web views from now on (WebView::setFactory(nullptr)
  // goes back to the real one).
  static void installFactory();

  void load(const QUrl& url) override;
  void reload() override;
  void stopLoading() override;
  bool canGoBack() const override { return m_index > 0; }
  void goBack() override;
  bool isLoading() const override { return m_loading; }
  QUrl requestUrl() const override;
  QString title() const override { return m_title; }
  QString userAgent() const override;
  void evaluateScript(const QString& script, std::function<void(const QVariant&)> done) override;
  using WebView::evaluateScript;

  // ---- test controls ----
  const std::vector<Call>& calls() const { return m_calls; }
  // Ends the load in progress: the page's title is set, progress reaches 1, and the
  // delegate hears did-finish. False when no load is in progress.
  bool finishLoad(const QString& title = QString());
  bool failLoad(const NetError& error);
  // Reports progress of the load in progress.
  void reportProgress(double progress);
  // The page follows a link (or submits a form): the delegate decides; when it allows,
  // the page's later history is dropped and the load starts. Answers the decision.
  bool followLink(const QUrl& url, NavigationType type = NavigationType::LinkClicked);
  // The page calls window[object][method](...) (or window[method](...) when object is
  // empty). False when the page has no such global: foreign page or nothing registered.
  bool callFromPage(const QString& object, const QString& method, const QVariantList& arguments = {});
  // The globals the page shown now can see (none on a foreign page).
  QStringList pageGlobals() const;
  // The answer of the asynchronous evaluateScript for `script` (invalid by default).
  void setScriptResult(const QString& script, const QVariant& result) { m_results[script] = result; }
  // The history of addresses and the current index in it.
  QList<QUrl> history() const { return m_history; }
  int historyIndex() const { return m_index; }

  void drawRect(QPainter& painter, const QRectF& rect) override;

 protected:
  void globalsChanged(const QString&) override {}

 private:
  // Asks the delegate and starts the load; false when refused or failing offline.
  bool begin(const QUrl& url, NavigationType type, bool newEntry);
  std::vector<Call> m_calls;
  QList<QUrl> m_history;
  int m_index = -1;
  QUrl m_pendingUrl;  // the address of the load in progress
  bool m_pendingNewEntry = false;
  bool m_loading = false;
  QString m_title;
  QHash<QString, QVariant> m_results;
};

}  // namespace zq::web
