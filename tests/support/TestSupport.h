#pragma once
// Shared test helpers: every test runs under its own temporary root with a seeded random
// source; spinUntil runs the event loop until a condition holds; ScopedVirtualClock puts
// time under the test's control; LocalService starts the local service on a free port.
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

class QProcess;

namespace zq {
class VirtualClock;
}

// Readable failure messages for texts and geometry, defined once for every test program
// (files of one program share a translation unit in the unity build).
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QPointF& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QSizeF& s, std::ostream* os) { *os << '(' << s.width() << " x " << s.height() << ')'; }
inline void PrintTo(const QRectF& r, std::ostream* os) {
  *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ')';
}
QT_END_NAMESPACE

namespace zq::test {

// The bound of a wait for a condition: a condition that never comes fails its test within
// seconds, while one that comes returns at once. The slowest waits of the suite (real
// playback, the web engine) take a few seconds under a loaded machine; a wait that needs
// more names its own bound.
inline constexpr int kWaitMs = 8000;

// Runs the event loop until `condition` holds or `timeoutMs` pass; returns the condition.
// The result is the test's to assert (ASSERT_TRUE(spinUntil(…)) names the condition when
// it fails); a wait whose outcome does not matter is a fixed delay in disguise.
[[nodiscard]] bool spinUntil(const std::function<bool()>& condition, int timeoutMs = kWaitMs);
// Runs the event loop until the shared HTTP client has no request in flight, so that every
// reply so far has been handled; false when that takes longer than `timeoutMs`.
[[nodiscard]] bool spinUntilNoRequestInFlight(int timeoutMs = kWaitMs);
// Runs the event loop until the shared thread pool has no task left and what its tasks
// posted to the main thread has run (pictures decoded or blurred off the main thread);
// false when that takes longer than `timeoutMs`.
[[nodiscard]] bool spinUntilBackgroundWorkDone(int timeoutMs = kWaitMs);
// Runs the event loop until nothing is left that could still deliver: no request in flight,
// no background task, and the main thread's posted work run, twice in a row (a handled reply
// may send the next request). A test checks that "nothing more arrives" after this.
[[nodiscard]] bool spinUntilQuiet(int timeoutMs = kWaitMs);
// Runs the event loop for the posted work of this turn (no waiting).
void drainMainQueue();
// A port on 127.0.0.1 where nothing listens, held so for the rest of the program.
int closedPort();

// The folder that this test writes into (the per-test root).
QString testRoot();
// A folder under the build tree for files a person may look at (rendered screens).
QString outputDir();

#ifdef ZQ_TEST_SOURCE_DIR
// The stored references (screens, view trees) of this test program's folder:
// tests/<folder>/reference. ZQ_UPDATE_REFERENCES=1 in the environment rewrites them.
inline QString referenceDir() { return QStringLiteral(ZQ_TEST_SOURCE_DIR "/reference"); }
#endif

// Installs a virtual clock for the lifetime of the object; the system clock comes back after.
class ScopedVirtualClock {
 public:
  ScopedVirtualClock();
  ~ScopedVirtualClock();
  VirtualClock& clock() { return *m_clock; }
  VirtualClock* operator->() { return m_clock.get(); }

 private:
  std::shared_ptr<VirtualClock> m_clock;
};

// A D-Bus session bus daemon of the test's own, ended with it (or with the program).
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  // The bus address; empty when no daemon could be started.
  const QString& address() const { return m_address; }

 private:
  std::unique_ptr<QProcess> m_process;
  QString m_address;
};

// The local service in a child process, on 127.0.0.1 and a free port.
class LocalService {
 public:
  // Further loopback hosts the service can answer on as well (same routes and fixtures),
  // each on a free port; fixtures name their base addresses "${CARRIER_BASE_URL}",
  // "${PROXY_BASE_URL}" and "${PAGE_BASE_URL}". None of them is one of the request
  // layer's built-in fall-back addresses (127.0.0.2 to 127.0.0.4).
  enum class Listener { Carrier, Proxy, Page };  // 127.0.0.5, 127.0.0.6, 127.0.0.7

  // What becomes of the service's error output: passed on to the test's, or kept for
  // errorOutput().
  enum class Errors { Forwarded, Kept };

  // `args` are passed to the service after its port. Unless they name one with
  // "--community FILE", the service starts without the demo community.
  explicit LocalService(const QStringList& args = {}, const QList<Listener>& listeners = {},
                        Errors errors = Errors::Forwarded);
  ~LocalService();
  // True when the service and every listener asked for are up.
  bool isRunning() const { return m_port > 0 && m_up; }
  // What the service wrote to its error output so far (Errors::Kept), and its exit status
  // once it ended by itself (-1 while it runs or when it was killed).
  QByteArray errorOutput();
  int exitStatus() const;
  // Ends the service at once with SIGKILL, as a crash would, and waits until it is gone.
  void kill();
  int port() const { return m_port; }
  // Ends the service as a stop from outside would (its connections close); the port and
  // the arguments are kept for start(). What it held in memory is gone with it.
  void stop();
  // Starts it again on the same port, listeners and arguments (a world without "--state"
  // starts afresh); true when it listens again.
  bool start();
  QString baseUrl() const;
  // "http://127.0.0.5:<port>" and so on; empty for a listener not asked for.
  QString baseUrl(Listener listener) const;
  // The service's program, for a test that starts one itself.
  static QString program();

 private:
  // Starts the program on `port` (0: any free one), each listener on its port in
  // `listenerPorts` (or any); sets the port and listeners when all are up.
  void launch(int port, const QMap<Listener, int>& listenerPorts);

  std::unique_ptr<QProcess> m_process;
  QStringList m_args;
  QList<Listener> m_wanted;
  Errors m_errors = Errors::Forwarded;
  int m_port = 0;
  bool m_up = false;
  QMap<Listener, QString> m_listeners;
};

}  // namespace zq::test
