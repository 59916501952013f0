// Process entry: parses the command line, points the app at its root and window, and
// hands control to the application object's launch sequence.
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ui/ZQAppDelegate.h"
#include "base/Swizzling.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/MemoryPolicy.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/DesktopMediaBridge.h"
#include "platform/media/NowPlaying.h"
#include "platform/net/InstanceGuard.h"
#include "platform/services/ServiceSetup.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/Render.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM and SIGINT (the session ending, Ctrl-C) quit the app the normal way, through
// aboutToQuit and the application's end, instead of killing it. The handler only writes a
// byte to a socket pair; the main loop reads it and quits.
int g_signalPipe[2] = {-1, -1};
std::atomic<bool> g_quitRequested{false};

void onQuitSignal(int) {
  g_quitRequested = true;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

void quitOnTerminationSignals(QApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[1], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  zq::memory::mapLargeBlocksApart();
  zq::files::createOwnerOnly();  // the app's files are its user's alone
  // What the launch writes is in its files at once; their flushes to the disk wait until
  // the first frame is shown (below), or until the run ends without one.
  const zq::files::FlushHold launchFlushes;
  // The web engine refuses to start its sandbox as root; as root it runs without one.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The web engine is loaded with the first web page, after the application object
  // exists; it needs shared GL contexts, which must be asked for before.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("dunecast"));
  quitOnTerminationSignals(app);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "墨鲸听书 — audiobooks and programmes, streamed or downloaded.\n"
      "Without a display (or with --screenshot) it renders its first screen to a PNG and exits."));
  parser.addHelpOption();
  QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("Folder for the app's documents, caches and settings."),
                                QStringLiteral("dir"));
  QCommandLineOption shotOption(QStringLiteral("screenshot"), QStringLiteral("Write the first screen to this PNG and exit."),
                                QStringLiteral("png"));
  QCommandLineOption firstFrameOption(
      QStringLiteral("first-frame"),
      QStringLiteral("Write the window's first frame after the launch to this PNG and exit."), QStringLiteral("png"));
  parser.addOption(rootOption);
  parser.addOption(shotOption);
  parser.addOption(firstFrameOption);
  parser.process(app);

  if (parser.isSet(rootOption)) zq::Paths::setRoot(parser.value(rootOption));
  // One app per data root: a second start brings the running one's window to the front and
  // ends, so that two apps never write the same database and settings.
  QPointer<zq::ui::WindowHost> shownHost;
  const auto guard = zq::InstanceGuard::claim(zq::Paths::root(), [&shownHost] {
    if (!shownHost) return;
    shownHost->showNormal();
    shownHost->raise();
    shownHost->activateWindow();
  });
  if (!guard) {
    std::fprintf(stderr, "dunecast: the app already runs on %s; its window was called to the front\n",
                 qPrintable(QDir::toNativeSeparators(zq::Paths::root())));
    return 1;
  }
  zq::Random::seedRandomly();
  zq::ServiceSetup::installFromConfig();  // before anything asks for a service
  zq::installMediaKeyFilter();            // the window's media keys become remote-control events
  // The desktop's media controls, when there is a bus: connecting to the session bus
  // starts a thread and talks to the bus, which the first frame does not need.
  zq::ui::FirstFrame::whenShown([] { zq::DesktopMediaBridge::startOnSessionBus(); });
  zq::ui::FirstFrame::whenShown([] { zq::files::releaseFlushes(); });

  auto& application = zq::Application::shared();
  zq::installNotificationLogging();  // debug builds only, names only
  // The launch sequence runs in the delegate: the services, the stored user, the window
  // and its root screen.
  zq::ZQAppDelegate delegate;
  // However the run ends, the background queues (pictures, caches, the database's writes)
  // finish what they were given while the delegate and the application object still exist,
  // before main returns and the statics go.
  const zq::QueuesDrainedAtEnd drainQueuesAtEnd;
  application.setDelegate(&delegate);
  application.finishLaunching();

  // Writes the window as it is now and ends the run the normal way.
  const auto writeAndEnd = [&](const QString& path, const char* what) {
    QApplication::processEvents();
    const QImage screen = zq::ui::renderScreen(zq::Device::profile().scale, true);
    if (!zq::ui::savePng(screen, path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      application.terminate();
      return 1;
    }
    std::printf("%s written to %s\n", what, qPrintable(path));
    std::fflush(stdout);  // a caller watching the output sees it now, not at exit
    // The work left for after the first frame still runs before the end, as in a
    // windowed run.
    zq::ui::FirstFrame::markShown();
    QApplication::processEvents();
    application.terminate();
    return 0;
  };

  // The first frame the launch shows (the launch cover over the root screen): what a
  // user sees first, without waiting for the cover to leave.
  if (parser.isSet(firstFrameOption)) return writeAndEnd(parser.value(firstFrameOption), "first frame");

  if (parser.isSet(shotOption)) {
    // The picture shows what follows the launch cover: the open-screen ad window leaves by
    // itself (at most five one-second ticks, or an ad's stay, and its fade), while the
    // first-run guide waits for a tap and is shown as it is.
    // No frame is shown before the picture; the deferred work runs while the cover leaves.
    zq::ui::FirstFrame::markShown();
    QElapsedTimer waited;
    waited.start();
    zq::ZQOpenAdWindow* cover = zq::ZQOpenAdWindow::shareInstance();
    while (!cover->isHidden() && waited.elapsed() < 15000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      zq::ui::Animator::tick();
      QThread::msleep(10);
    }
    return writeAndEnd(parser.value(shotOption), "first screen");
  }

  zq::ui::WindowHost host;
  host.setWindowTitle(QStringLiteral("墨鲸听书"));
  host.show();
  shownHost = &host;
  application.becomeActive();
  QObject::connect(&app, &QApplication::aboutToQuit, [&] { application.terminate(); });
  // A signal that came while the launch still ran (before the loop could quit) is honoured
  // as soon as the loop starts.
  QTimer::singleShot(0, &app, [] {
    if (g_quitRequested) QCoreApplication::quit();
  });
  return app.exec();
}
