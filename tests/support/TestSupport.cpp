#include "support/TestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/foundation/Paths.h"

#ifndef ZQ_TEST_OUTPUT_DIR
#define ZQ_TEST_OUTPUT_DIR "/tmp/zq-test-output"
#endif

#ifndef ZQ_SERVICE_BINARY
#define ZQ_SERVICE_BINARY ""
#endif

namespace zq::test {

bool spinUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::yieldCurrentThread();
  }
  return true;
}

bool spinUntilNoRequestInFlight(int timeoutMs) {
  return spinUntil([] { return HttpClient::shared().operationCount() == 0; }, timeoutMs);
}

namespace {

// A socket bound to `host`:`port` (0: any free port) and never listened on, or -1: a
// connection to it is refused, and the port is handed to no other socket that asks for any
// free one (a service of another test program, or the source port of a connection).
// `reuse` lets it bind over connections of an ended listener still closing on the port.
int holdBound(quint32 host, int port, bool reuse, int* boundPort = nullptr) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(host);
  address.sin_port = htons(quint16(port));
  socklen_t length = sizeof(address);
  if (fd < 0 || (reuse && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  if (boundPort) *boundPort = ntohs(address.sin_port);
  return fd;
}

// The sockets that keep the ports of each stopped service closed until it starts again.
// Never destroyed: a service kept in a static of its own stops at the program's end.
QHash<const LocalService*, QList<int>>& heldPorts() {
  static auto* held = new QHash<const LocalService*, QList<int>>;
  return *held;
}

void releasePortsOf(const LocalService* service) {
  for (int fd : heldPorts().take(service)) ::close(fd);
}

}  // namespace

int closedPort() {
  // Held for the rest of the program: no other socket can take the port, as it could one
  // that was only free a moment ago.
  int port = 0;
  if (holdBound(INADDR_LOOPBACK, 0, false, &port) < 0) {
    qWarning("no port could be held closed");
    return 0;
  }
  return port;
}

bool spinUntilBackgroundWorkDone(int timeoutMs) {
  QThreadPool* pool = QThreadPool::globalInstance();
  return spinUntil(
      [pool] {
        if (!pool->waitForDone(0)) return false;
        // What the tasks posted may start more of them (a decoded picture to blur).
        drainMainQueue();
        return pool->waitForDone(0);
      },
      timeoutMs);
}

bool spinUntilQuiet(int timeoutMs) {
  QThreadPool* pool = QThreadPool::globalInstance();
  int quietRounds = 0;
  return spinUntil(
      [&] {
        drainMainQueue();
        const bool quiet = HttpClient::shared().operationCount() == 0 && pool->waitForDone(0);
        quietRounds = quiet ? quietRounds + 1 : 0;
        return quietRounds >= 2;
      },
      timeoutMs);
}

void drainMainQueue() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

QString testRoot() { return Paths::root(); }

QString outputDir() {
  QString dir = qEnvironmentVariable("ZQ_TEST_OUTPUT");
  if (dir.isEmpty()) dir = QStringLiteral(ZQ_TEST_OUTPUT_DIR);
  QDir().mkpath(dir);
  return dir;
}

ScopedVirtualClock::ScopedVirtualClock() : m_clock(std::make_shared<VirtualClock>()) { Clock::install(m_clock); }

ScopedVirtualClock::~ScopedVirtualClock() { Clock::install(nullptr); }

namespace {

// The child dies with this program, however it ends (a crash, a time-out's kill): the
// kernel signals the child when its parent goes. A parent gone before the request took
// effect is seen by the child's new parent id.
void endWithThisProgram(QProcess& process) {
  const pid_t parent = ::getpid();
  process.setChildProcessModifier([parent] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
  });
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() : m_process(std::make_unique<QProcess>()) {
  const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  if (daemon.isEmpty()) return;
  endWithThisProgram(*m_process);
  m_process->start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  if (!m_process->waitForStarted(10000)) return;
  if (!spinUntil([&] { return m_process->canReadLine(); }, 10000)) return;
  m_address = QString::fromUtf8(m_process->readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus() {
  m_process->kill();
  m_process->waitForFinished(10000);
}

namespace {

struct KnownListener {
  LocalService::Listener listener;
  const char* name;
  const char* address;
};

constexpr KnownListener kListeners[] = {
    {LocalService::Listener::Carrier, "carrier", "127.0.0.5"},
    {LocalService::Listener::Proxy, "proxy", "127.0.0.6"},
    {LocalService::Listener::Page, "page", "127.0.0.7"},
};

}  // namespace

LocalService::LocalService(const QStringList& args, const QList<Listener>& listeners, Errors errors)
    : m_process(std::make_unique<QProcess>()), m_args(args), m_wanted(listeners), m_errors(errors) {
  // The community's screens are tested against fixtures; a test of the demo community asks
  // for it with "--community FILE".
  if (!m_args.contains(QStringLiteral("--community"))) m_args << QStringLiteral("--community") << QString();
  launch(0, {});
}

void LocalService::launch(int port, const QMap<Listener, int>& listenerPorts) {
  QStringList listen;
  qsizetype wanted = 0;
  for (const KnownListener& known : kListeners) {
    if (!m_wanted.contains(known.listener)) continue;
    ++wanted;
    QString value = QStringLiteral("%1=%2").arg(QLatin1String(known.name), QLatin1String(known.address));
    if (listenerPorts.contains(known.listener)) value += QStringLiteral(":%1").arg(listenerPorts.value(known.listener));
    listen << QStringLiteral("--listen") << value;
  }
  m_process->setProgram(program());
  m_process->setArguments(QStringList{QStringLiteral("--port"), QString::number(port)} + listen + m_args);
  m_process->setProcessChannelMode(m_errors == Errors::Kept ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
  endWithThisProgram(*m_process);
  m_process->start();
  if (!m_process->waitForStarted(5000)) return;
  // The further listeners are announced before the main one.
  static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
  static const QRegularExpression also(QStringLiteral("listening as (\\w+) on ([0-9.]+:\\d+)"));
  QByteArray seen;
  QDeadlineTimer deadline(10000);
  int bound = 0;
  while (!deadline.hasExpired() && m_process->state() == QProcess::Running) {
    if (!m_process->waitForReadyRead(200)) continue;
    seen += m_process->readAllStandardOutput();
    const auto match = listening.match(QString::fromUtf8(seen));
    if (match.hasMatch()) {
      bound = match.captured(1).toInt();
      break;
    }
  }
  QMap<Listener, QString> listeners;
  for (auto it = also.globalMatch(QString::fromUtf8(seen)); it.hasNext();) {
    const auto match = it.next();
    for (const KnownListener& known : kListeners) {
      if (match.captured(1) == QLatin1String(known.name))
        listeners.insert(known.listener, QStringLiteral("http://") + match.captured(2));
    }
  }
  if (bound <= 0 || listeners.size() != wanted) return;
  m_port = bound;
  m_listeners = listeners;
  m_up = true;
}

LocalService::~LocalService() {
  stop();
  releasePortsOf(this);
}

void LocalService::stop() {
  m_up = false;
  if (m_process->state() == QProcess::NotRunning) return;
  m_process->terminate();
  if (!m_process->waitForFinished(3000)) m_process->kill();
  m_process->waitForFinished(3000);
  // Until start(), its ports stay closed: in a parallel run a free port in the ephemeral
  // range could be handed to another program's server, which would then answer (or hold)
  // what is meant for a service that is down.
  if (m_port <= 0) return;
  QList<QUrl> addresses{QUrl(baseUrl())};
  for (const QString& listener : std::as_const(m_listeners)) addresses << QUrl(listener);
  for (const QUrl& url : addresses) {
    const int fd = holdBound(QHostAddress(url.host()).toIPv4Address(), url.port(), true);
    if (fd >= 0) heldPorts()[this] << fd;
  }
}

bool LocalService::start() {
  if (m_port <= 0) return false;
  stop();
  releasePortsOf(this);
  QMap<Listener, int> ports;
  for (auto it = m_listeners.cbegin(); it != m_listeners.cend(); ++it)
    ports.insert(it.key(), QUrl(it.value()).port());
  const int port = m_port;
  launch(port, ports);
  return m_up && m_port == port;
}

QByteArray LocalService::errorOutput() { return m_process->readAllStandardError(); }

int LocalService::exitStatus() const {
  return m_process->state() == QProcess::NotRunning && m_process->exitStatus() == QProcess::NormalExit
             ? m_process->exitCode()
             : -1;
}

void LocalService::kill() {
  m_up = false;
  m_process->kill();
  m_process->waitForFinished(10000);
  m_port = 0;
  releasePortsOf(this);
}

QString LocalService::program() { return QStringLiteral(ZQ_SERVICE_BINARY); }

QString LocalService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

QString LocalService::baseUrl(Listener listener) const { return m_listeners.value(listener); }

}  // namespace zq::test
