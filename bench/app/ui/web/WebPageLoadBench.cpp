// The in-app web page: from its push to the end of the first load of a local-service
// page (user agent, load decision, title, bridge registration), beside a bare engine view
// of the same profile loading the same page in the same process. The engine is warm.
#include "support/NavigationStage.h"
#include "app/ui/ZQWebViewController.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/qt/WebSession.h"
#include "support/ViewBenchMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace zq;

QString g_pageUrl;

struct Stage : zq::bench::NavigationStage {
  // Push, wait for the load to end, pop.
  bool pushAndLoad() {
    auto* screen = new ZQWebViewController(g_pageUrl);
    nav->pushViewController(screen, false);
    const bool ok = test::spinUntil([&] {
      driver.settle();
      return !screen->webView()->isLoading() && !screen->webView()->title().isEmpty();
    });
    nav->popViewController(false);
    driver.settle();
    return ok;
  }
};

void BM_WebPage_PushToLoaded(benchmark::State& state) {
  Stage stage;
  if (!stage.pushAndLoad()) state.SkipWithError("the page did not load");  // warm-up
  for (auto _ : state)
    if (!stage.pushAndLoad()) state.SkipWithError("the page did not load");
}
BENCHMARK(BM_WebPage_PushToLoaded)->Unit(benchmark::kMillisecond);

void BM_WebPage_Floor(benchmark::State& state) {
  auto load = [] {
    QWebEngineView view;
    view.setPage(new QWebEnginePage(web::WebSession::profile(), &view));
    view.resize(375, 603);
    bool finished = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) { finished = true; });
    view.load(QUrl(g_pageUrl));
    return test::spinUntil([&] { return finished; });
  };
  if (!load()) state.SkipWithError("the page did not load");  // warm-up
  for (auto _ : state)
    if (!load()) state.SkipWithError("the page did not load");
}
BENCHMARK(BM_WebPage_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  QApplication app(argc, argv);
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX"));
  Paths::setRoot(root.path());
  test::LocalService service;
  if (!service.isRunning()) {
    std::fprintf(stderr, "the local service did not start\n");
    return 1;
  }
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service.port());
  for (const char* key : {"host.read", "host.default", "host.log"}) Config::set(QString::fromLatin1(key), host);
  g_pageUrl = service.baseUrl() + QStringLiteral("/files/web/summer.html");

  return zq::bench::runAndCompare(argc, argv,
                                  {{"web page push to loaded / bare engine view load", "BM_WebPage_PushToLoaded", "BM_WebPage_Floor"}});
}
