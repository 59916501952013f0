// The in-app web page: from its push to the end of the first load of a local-service
// page (user agent, load decision, title, bridge registration), beside a bare engine view
// of the same profile loading the same page in the same process, to the same event: the
// load ended and the page's title read from the document. Closing the page (the pop, the
// view's deletion) is not timed on either side. The engine is warm.
#include "support/NavigationStage.h"
#include "support/ServiceProcess.h"
#include "support/ViewBenchMain.h"
#include "app/ui/ZQWebViewController.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Paths.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/qt/WebSession.h"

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
// A page load's bound: the engine's first start on a loaded machine takes seconds.
constexpr int kPageLoadMs = 20000;

struct Stage : zq::bench::NavigationStage {
  // Pushes the page and waits for its load to end; the title it shows, or "" when the
  // load did not end.
  QString pushAndLoad() {
    auto* screen = new ZQWebViewController(g_pageUrl);
    nav->pushViewController(screen, false);
    const bool ok = driver.runUntil(
        [&] {
          driver.settle();
          return !screen->webView()->isLoading() && !screen->webView()->title().isEmpty();
        },
        kPageLoadMs);
    return ok ? screen->webView()->title() : QString();
  }
  void pop() {
    nav->popViewController(false);
    driver.settle();
  }
};

// A bare engine view of the app's profile, at the page's size, that has loaded the page
// and read its title ("" when it did not).
struct FloorView {
  FloorView() {
    view.setPage(new QWebEnginePage(web::WebSession::profile(), &view));
    view.resize(375, 603);
    QObject::connect(&view, &QWebEngineView::loadFinished, [this](bool) {
      view.page()->runJavaScript(QStringLiteral("document.title"), [this](const QVariant& v) { title = v.toString(); });
    });
    view.load(QUrl(g_pageUrl));
  }
  QWebEngineView view;
  QString title;
};

QString floorLoad(ui::UiDriver& driver) {
  FloorView floor;
  if (!driver.runUntil([&] { return !floor.title.isEmpty(); }, kPageLoadMs)) return QString();
  return floor.title;
}

void BM_WebPage_PushToLoaded(benchmark::State& state) {
  Stage stage;
  if (stage.pushAndLoad().isEmpty()) state.SkipWithError("the page did not load");  // warm-up
  stage.pop();
  for (auto _ : state) {
    if (stage.pushAndLoad().isEmpty()) state.SkipWithError("the page did not load");
    state.PauseTiming();
    stage.pop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WebPage_PushToLoaded)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

void BM_WebPage_Floor(benchmark::State& state) {
  ui::UiDriver driver;
  if (floorLoad(driver).isEmpty()) state.SkipWithError("the page did not load");  // warm-up
  for (auto _ : state) {
    auto floor = std::make_unique<FloorView>();
    if (!driver.runUntil([&] { return !floor->title.isEmpty(); }, kPageLoadMs)) state.SkipWithError("the page did not load");
    state.PauseTiming();
    floor.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WebPage_Floor)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

// Both sides show the same page: the same title at the end of the load.
bool sameResult() {
  QString ours, floor;
  {
    Stage stage;
    ours = stage.pushAndLoad();
    stage.pop();
  }
  {
    ui::UiDriver driver;
    floor = floorLoad(driver);
  }
  std::printf("page title: ours \"%s\", floor \"%s\"\n", qPrintable(ours), qPrintable(floor));
  return !ours.isEmpty() && ours == floor;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  QApplication app(argc, argv);
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX"));
  Paths::setRoot(root.path());
  zq::bench::ServiceProcess service;
  if (!service.isRunning()) {
    std::fprintf(stderr, "the local service did not start\n");
    return 1;
  }
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service.port());
  for (const char* key : {"host.read", "host.default", "host.log"}) Config::set(QString::fromLatin1(key), host);
  g_pageUrl = service.baseUrl() + QStringLiteral("/files/web/summer.html");
  if (!sameResult()) {
    std::fprintf(stderr, "the two sides did not show the same page: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(argc, argv,
                                  {{"web page push to loaded / bare engine view load", "BM_WebPage_PushToLoaded", "BM_WebPage_Floor"}});
}
