#pragma once
// The local service as a child process on a free port, for benchmarks that fetch from it
// (a program that uses it defines ZQ_SERVICE_BINARY in its deps.cmake). It goes with the
// object, and with the program however the program ends.
#include "platform/foundation/Config.h"
#include "platform/services/ServiceSetup.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace zq::bench {

class ServiceProcess {
 public:
  // `args` follow the port (e.g. "--files", <folder>).
  explicit ServiceProcess(const QStringList& args = {}) {
    m_process.setProgram(QStringLiteral(ZQ_SERVICE_BINARY));
    m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + args);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const pid_t parent = ::getpid();
    m_process.setChildProcessModifier([parent] {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(1);
    });
    m_process.start();
    if (!m_process.waitForStarted(5000)) return;
    // Read by hand, not by a regular expression, whose library would stay resident in the
    // walk's process (bench/app/walk), which counts as the app's.
    static constexpr QByteArrayView kListening = "listening on 127.0.0.1:";
    QByteArray seen;
    QDeadlineTimer deadline(10000);
    while (m_port == 0 && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
      if (!m_process.waitForReadyRead(200)) continue;
      seen += m_process.readAllStandardOutput();
      const qsizetype at = seen.indexOf(kListening);
      const qsizetype line = at < 0 ? -1 : seen.indexOf('\n', at);
      if (line > 0) m_port = seen.mid(at + kListening.size(), line - at - kListening.size()).toInt();  // whole lines only
    }
  }
  ~ServiceProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) m_process.kill();
    m_process.waitForFinished(3000);
  }
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  bool isRunning() const { return m_port > 0; }
  int port() const { return m_port; }
  // "http://127.0.0.1:<port>".
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
  // Points every host of the app's configuration at this service and sets the platform
  // services up from it, as a start of the app against the local service does.
  void pointTheAppHere() const {
    const QString host = QStringLiteral("127.0.0.1:%1").arg(m_port);
    for (const char* key : {"host.read", "host.default", "host.log", "host.furtherApi"})
      Config::set(QLatin1String(key), host);
    ServiceSetup::installFromConfig();
  }

 private:
  QProcess m_process;
  int m_port = 0;
};

}  // namespace zq::bench
