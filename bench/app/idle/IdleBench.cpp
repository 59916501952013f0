// What an idle window does: the app launched in its window host (offscreen, on the real
// clock, as `./run` shows it) against the local service, on a tab once its requests are
// answered, then left alone for a span of real time (10 s unless --seconds N), beside a
// bare Qt window of the same size that drew one picture and is left alone as long. For each
// it counts, scaled to one minute: the frames painted (paint events of the window), the
// timer wake-ups of the main thread (timer events, the zero timers of queued drawings
// among them), the wake-ups of all its threads (voluntary context switches), and its CPU
// time as a share of one core. The span is real time by nature: this program is not run by
// the tests. It fails (exit 1) when the app did not reach its tabs.
//
// It measures the home tab (its notice strip scrolls) and the account tab (nothing moves),
// and reports them as pairs: the home tab's CPU share (aim: under 2 % of a core), the median
// of three spans in a row with the lowest and highest (one span read the machine's moments:
// on this shared machine the same frames cost twice as much in one span as in the next), and
// the still tab's frames (over a minute at least: none but the status bar clock's one a
// minute) and wake-ups (at most the bare window's and one a second).
//
//   bench_app_idle [--seconds N] [--tab I] [--shot FILE.png]   (--tab: that tab alone, as a
//                                                             table; --shot: the last screen)
#include "support/PairReport.h"
#include "support/ServiceProcess.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/MemoryPolicy.h"
#include "platform/foundation/Paths.h"
#include "platform/image/ImageDownloader.h"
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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace zq;

// Paint events of one widget and timer events of the main thread, with the kinds of object
// the timers woke (what each remaining wake-up is). The kinds are named once the span is
// over: counting makes no text at each event of the thread it measures.
struct EventCounter : QObject {
  QObject* window = nullptr;
  long paints = 0, timers = 0;
  struct Kind {
    const QMetaObject* type;
    QString name;
    const QMetaObject* owner;
    bool operator<(const Kind& o) const {
      return std::tie(type, name, owner) < std::tie(o.type, o.name, o.owner);
    }
  };
  std::map<Kind, long> kinds;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() == QEvent::Paint && target == window) ++paints;
    else if (e->type() == QEvent::Timer) {
      ++timers;
      const QObject* owner = target->parent();
      ++kinds[Kind{target->metaObject(), target->objectName(), owner ? owner->metaObject() : nullptr}];
    }
    return false;
  }
  std::map<QString, long> timersBy() const {
    std::map<QString, long> named;
    for (const auto& [kind, count] : kinds) {
      QString who = QString::fromLatin1(kind.type->className());
      if (!kind.name.isEmpty()) who += u' ' + kind.name;
      if (kind.owner) who += QStringLiteral(" of ") + QString::fromLatin1(kind.owner->className());
      named[who] += count;
    }
    return named;
  }
};

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Voluntary context switches of each thread of the process, by its id: each is a thread
// going to sleep, so each is a wake-up after.
std::map<QString, long> threadWakeUps() {
  std::map<QString, long> byThread;
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile status(tasks + u'/' + task + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:")) byThread[task] = line.mid(24).trimmed().toLong();
  }
  return byThread;
}

// A thread's name.
QString threadName(const QString& thread) {
  QFile comm(QStringLiteral("/proc/self/task/") + thread + QStringLiteral("/comm"));
  return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QStringLiteral("?");
}

// The wake-ups between two readings, of the threads alive at the second (a thread that
// ended in between takes its count with it; one that began counts from zero), in all and by
// the threads' names.
long wakeUpsSince(const std::map<QString, long>& before, std::map<QString, long>* byName) {
  long total = 0;
  for (const auto& [thread, count] : threadWakeUps()) {
    const auto it = before.find(thread);
    const long woke = count - (it == before.end() ? 0 : std::min(it->second, count));
    total += woke;
    if (woke > 0) (*byName)[threadName(thread)] += woke;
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
  std::map<QString, long> timersBy;  // timer events by the kind of object they woke, in the span
  std::map<QString, long> wakeUpsBy;  // wake-ups by the name of the thread, in the span
};

// Counts what happens in `seconds` of the event loop with `window` shown and left alone.
Idle measure(QObject* window, int seconds) {
  EventCounter counter;
  counter.window = window;
  qApp->installEventFilter(&counter);
  const double cpu0 = cpuSeconds();
  const auto wake0 = threadWakeUps();
  QElapsedTimer t;
  t.start();
  QEventLoop loop;
  // Precise: a coarse timer may end the span early, and a minute's one drawing would count
  // as more than one a minute.
  QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
  const double elapsed = double(t.elapsed()) / 1000;
  qApp->removeEventFilter(&counter);
  const double perMinute = 60 / elapsed;
  // The quitting timer is the measure's own.
  std::map<QString, long> wakeUpsBy;
  const long wakeUps = wakeUpsSince(wake0, &wakeUpsBy);
  return {double(counter.paints) * perMinute, double(counter.timers - 1) * perMinute, double(wakeUps) * perMinute,
          (cpuSeconds() - cpu0) / elapsed * 100, counter.timersBy(), wakeUpsBy};
}

// A bare Qt window of the phone's size that paints one picture when asked.
struct FloorWindow : QWidget {
  QImage picture;
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, picture);
  }
};

// One line of the table.
void printRow(const QString& what, const Idle& idle) {
  std::printf("%-28s %10.0f %14.0f %14.0f %8.2f\n", qPrintable(what), idle.frames, idle.timers, idle.wakeUps,
              idle.cpuPercent);
}

// What woke the main thread's timers in a span (the measure's own quitting timer among them).
void printTimers(const QString& what, const Idle& idle) {
  std::printf("timer events of %s in the span, by the object they woke:", qPrintable(what));
  if (idle.timersBy.empty()) std::printf(" none");
  for (const auto& [who, count] : idle.timersBy) std::printf(" %s %ld;", qPrintable(who), count);
  std::printf("\nthread wake-ups of %s in the span, by thread:", qPrintable(what));
  if (idle.wakeUpsBy.empty()) std::printf(" none");
  for (const auto& [who, count] : idle.wakeUpsBy) std::printf(" %s %ld;", qPrintable(who), count);
  std::printf("\n");
}

// The tabs measured by default: the home tab (its notice scrolls) and a still one.
constexpr int kHomeTab = 0;
constexpr int kStillTab = 3;  // 帐号
// The still screen's wake-ups may exceed the bare window's by one timer a second.
constexpr double kExtraWakeUpsPerMinute = 60;
constexpr double kHomeCpuAimPercent = 2;
// The home tab's spans: three, while they all end before its notice strip hides (a minute
// after it shows, which is soon after the launch); one span of a longer --seconds.
constexpr int kHomeSpans = 3;
constexpr int kLongestSpansSeconds = 45;
// The status bar's clock draws its strip at each turn of the minute.
constexpr int kMinuteSeconds = 60;
constexpr double kStillFramesPerMinute = 1;

}  // namespace

int main(int argc, char** argv) {
  int seconds = 10, onlyTab = -1;
  const char* shot = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--shot")) shot = argv[++i];
    else if (!std::strcmp(argv[i], "--seconds")) seconds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--tab")) onlyTab = std::max(0, std::atoi(argv[++i]));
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
  const std::vector<int> measured = onlyTab >= 0 ? std::vector<int>{onlyTab} : std::vector<int>{kHomeTab, kStillTab};
  const int tabCount = tabs ? int(tabs->viewControllers().size()) : 0;
  if (!ZQOpenAdWindow::shareInstance()->isHidden() ||
      std::any_of(measured.begin(), measured.end(), [&](int t) { return t >= tabCount; })) {
    std::fprintf(stderr, "the launch did not reach the tabs\n");
    return 1;
  }
  std::vector<Idle> ours;
  std::vector<double> homeSpans;  // the home tab's CPU share in each of its spans
  for (const int tab : measured) {
    tabs->setSelectedIndex(tab);
    // Its requests answered and their pictures shown (fetched, read from disk and decoded),
    // then a moment for what follows them (a picture's cross-fade).
    runFor(15000, [] {
      return HttpClient::shared().operationCount() == 0 && ImageDownloader::shared().pendingCount() == 0;
    });
    runFor(3000);
    if (tab == kHomeTab) {
      const int spans = kHomeSpans * seconds <= kLongestSpansSeconds ? kHomeSpans : 1;
      for (int i = 0; i < spans; ++i) {
        ours.push_back(measure(&window, seconds));
        homeSpans.push_back(ours.back().cpuPercent);
      }
      continue;
    }
    // A still screen over a whole minute at least: its one drawing a minute (the status bar's
    // clock) is counted as it comes, not scaled up from a shorter span.
    ours.push_back(measure(&window, tab == kStillTab && onlyTab < 0 ? std::max(seconds, kMinuteSeconds) : seconds));
  }
  // Each row and its tab, in the order measured.
  std::vector<QString> rows;
  for (const int tab : measured) {
    const int spans = tab == kHomeTab ? int(homeSpans.size()) : 1;
    for (int i = 0; i < spans; ++i)
      rows.push_back(spans > 1 ? QStringLiteral("tab %1, span %2").arg(tab).arg(i + 1) : QStringLiteral("tab %1").arg(tab));
  }
  if (shot) ui::savePng(ui::renderScreen(Device::profile().scale), QString::fromLocal8Bit(shot));

  std::printf("idle window, per minute (measured over %d s of real time; offscreen)\n", seconds);
  std::printf("%-28s %10s %14s %14s %8s\n", "", "frames", "timer events", "thread wakes", "CPU %");
  for (size_t i = 0; i < rows.size(); ++i) printRow(QStringLiteral("the app, ") + rows[i], ours[i]);
  printRow(QStringLiteral("a bare Qt window"), floor);
  for (size_t i = 0; i < rows.size(); ++i) printTimers(rows[i], ours[i]);
  printTimers(QStringLiteral("the bare window"), floor);
  if (onlyTab < 0) {
    const Idle& still = ours.back();
    std::vector<double> sorted = homeSpans;
    std::sort(sorted.begin(), sorted.end());
    bench::reportPair("idle home tab, its notice scrolling: % of a core", sorted[sorted.size() / 2], kHomeCpuAimPercent,
                      sorted.front(), sorted.back());
    bench::reportPair("idle account tab: frames a minute (the clock's turn alone)", still.frames, kStillFramesPerMinute);
    bench::reportPair("idle account tab: wake-ups a minute / (bare window's + 1 a second)",
                      still.wakeUps / (floor.wakeUps + kExtraWakeUpsPerMinute), 1);
  }
  std::fflush(stdout);
  Application::shared().terminate();
  return 0;
}
