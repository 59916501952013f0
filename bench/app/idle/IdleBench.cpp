// What an idle window does: the app launched in its window host (offscreen, on the real
// clock, as `./run` shows it) against the local service, on the home tab once its requests
// are answered, then left alone for a span of real time (10 s unless --seconds N), beside a
// bare Qt window of the same size that drew one picture and is left alone as long. For each
// it counts, scaled to one minute: the frames painted (paint events of the window), the
// timer wake-ups of the main thread (timer events, the zero timers of queued drawings
// among them), the wake-ups of all its threads (voluntary context switches), and its CPU
// time as a share of one core. The span is real time by nature: this program is not run by
// the tests. It fails (exit 1) when the app did not reach its home tab.
//
//   bench_app_idle [--seconds N] [--tab I] [--shot FILE.png]   (the screen measured, afterwards)
#include "support/ServiceProcess.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/MemoryPolicy.h"
#include "platform/foundation/Paths.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/Render.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>

namespace {

using namespace zq;

// Paint events of one widget and timer events of the main thread.
struct EventCounter : QObject {
  QObject* window = nullptr;
  long paints = 0, timers = 0;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() == QEvent::Paint && target == window) ++paints;
    else if (e->type() == QEvent::Timer) ++timers;
    return false;
  }
};

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Voluntary context switches of every thread of the process: each is a thread going to
// sleep, so each is a wake-up after.
long threadWakeUps() {
  long total = 0;
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile status(tasks + u'/' + task + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:")) total += line.mid(24).trimmed().toLong();
  }
  return total;
}

// Runs the event loop for `ms`, or until `until` holds (looked at every 50 ms).
void runFor(qint64 ms, const std::function<bool()>& until = {}) {
  QEventLoop loop;
  QElapsedTimer t;
  t.start();
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (t.elapsed() >= ms || (until && until())) loop.quit();
  });
  check.start(50);
  if (!(until && until())) loop.exec();
}

struct Idle {
  double frames = 0, timers = 0, wakeUps = 0, cpuPercent = 0;
};

// Counts what happens in `seconds` of the event loop with `window` shown and left alone.
Idle measure(QObject* window, int seconds) {
  EventCounter counter;
  counter.window = window;
  qApp->installEventFilter(&counter);
  const double cpu0 = cpuSeconds();
  const long wake0 = threadWakeUps();
  QElapsedTimer t;
  t.start();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double elapsed = double(t.elapsed()) / 1000;
  qApp->removeEventFilter(&counter);
  const double perMinute = 60 / elapsed;
  // The quitting timer is the measure's own.
  return {double(counter.paints) * perMinute, double(counter.timers - 1) * perMinute,
          double(threadWakeUps() - wake0) * perMinute, (cpuSeconds() - cpu0) / elapsed * 100};
}

// A bare Qt window of the phone's size that paints one picture when asked.
struct FloorWindow : QWidget {
  QImage picture;
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, picture);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int seconds = 10, tab = 0;
  const char* shot = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--shot")) shot = argv[++i];
    else
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--tab")) tab = std::max(0, std::atoi(argv[++i]));
  }
  memory::mapLargeBlocksApart();  // as the app's own start does
  Device::setProfile(DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zq-idle-XXXXXX"));
  Paths::setRoot(root.path());

  // The floor first, before the app's threads exist.
  Idle floor;
  {
    FloorWindow bare;
    const auto& profile = Device::profile();
    bare.setFixedSize(int(profile.width), int(profile.height));
    bare.picture = QImage(int(profile.width * profile.scale), int(profile.height * profile.scale),
                          QImage::Format_ARGB32_Premultiplied);
    bare.picture.fill(Qt::white);
    bare.picture.setDevicePixelRatio(profile.scale);
    bare.show();
    runFor(1000);
    floor = measure(&bare, seconds);
  }

  bench::ServiceProcess service;
  if (!service.isRunning()) {
    std::fprintf(stderr, "the local service did not start\n");
    return 1;
  }
  service.pointTheAppHere();
  ZQAppDelegate delegate;
  Application::shared().setDelegate(&delegate);
  Application::shared().finishLaunching();
  ui::WindowHost window;
  window.show();
  Application::shared().becomeActive();
  runFor(3000, [] { return ui::FirstFrame::isShown(); });
  // The first-run guide and the open-screen cover go, as a user passes them.
  ZQLaunchGuideWindow::shareInstance()->hideGuideViews();
  runFor(30000, [] { return ZQOpenAdWindow::shareInstance()->isHidden(); });
  ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC();
  if (!ZQOpenAdWindow::shareInstance()->isHidden() || !tabs || tab >= int(tabs->viewControllers().size())) {
    std::fprintf(stderr, "the launch did not reach the tabs\n");
    return 1;
  }
  tabs->setSelectedIndex(tab);
  // Its requests answered and their pictures shown, then a moment for what follows them.
  runFor(15000, [] { return HttpClient::shared().operationCount() == 0; });
  runFor(3000);
  const Idle ours = measure(&window, seconds);
  if (shot) ui::savePng(ui::renderScreen(Device::profile().scale), QString::fromLocal8Bit(shot));

  std::printf("idle window, per minute (measured over %d s of real time; offscreen)\n", seconds);
  std::printf("%-28s %10s %14s %14s %8s\n", "", "frames", "timer events", "thread wakes", "CPU %");
  std::printf("%-28s %10.0f %14.0f %14.0f %8.2f\n", qPrintable(QStringLiteral("the app, tab %1").arg(tab)), ours.frames,
              ours.timers, ours.wakeUps, ours.cpuPercent);
  std::printf("%-28s %10.0f %14.0f %14.0f %8.2f\n", "a bare Qt window", floor.frames, floor.timers, floor.wakeUps,
              floor.cpuPercent);
  std::fflush(stdout);
  Application::shared().terminate();
  return 0;
}
