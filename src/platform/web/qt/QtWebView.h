#pragma once
// The real web view: a page of the desktop's web engine (in the shared WebSession
// profile) shown over the view's frame by the window host, and drawn from the engine's
// last frame when the view layer renders headless. Page globals reach native handlers
// over a web channel that lives in a script world of its own: the page's own scripts
// never see the channel, only the globals the view defines for it.
#include <QImage>
#include <memory>

#include "platform/web/WebView.h"

namespace zq::web {

class QtWebView final : public WebView {
  Q_OBJECT
 public:
  explicit QtWebView(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  ~QtWebView() override;

  void load(const QUrl& url) override;
  void reload() override;
  void stopLoading() override;
  bool canGoBack() const override;
  void goBack() override;
  bool isLoading() const override;
  QUrl requestUrl() const override;
  QString title() const override;
  QString userAgent() const override;
  void evaluateScript(const QString& script, std::function<void(const QVariant&)> done) override;
  using WebView::evaluateScript;

  // What the engine shows now, at the view's size (empty before it drew anything).
  QImage snapshot() const;

  void drawRect(QPainter& painter, const QRectF& rect) override;

 protected:
  void globalsChanged(const QString& name) override;
  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  struct Engine;
  friend struct Engine;
  std::unique_ptr<Engine> m_engine;
};

// Installs this engine in WebView (what the web module's entry does; a program that links
// the engine itself may call it instead of loading the module).
void installQtWebEngine();

}  // namespace zq::web
