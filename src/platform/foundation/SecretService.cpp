#include "platform/foundation/SecretService.h"

#include "platform/foundation/SerialQueue.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace zq {

namespace {

SerialQueue& keyringQueue() {
  // Never destroyed: stopping its thread at exit would need the application object,
  // which is gone by then; the thread ends with the process.
  static SerialQueue* queue = new SerialQueue(QStringLiteral("keyring"));
  return *queue;
}

struct JobEnd {
  bool finished = false;
  QKeychain::Error error = QKeychain::OtherError;
  QByteArray data;
};

// Runs a job of type `Job` on the keyring queue and waits for its end. A job still under
// way after the time-out is left to end (and delete itself) on its own.
template <typename Job, typename Setup>
JobEnd runJob(const QString& name, const QString& key, Setup setup) {
  JobEnd end;
  keyringQueue().sync([&] {
    auto* job = new Job(name);
    job->setAutoDelete(true);
    job->setKey(key);
    setup(*job);
    QEventLoop loop;
    // The loop is the context: a job ending after the time-out calls nothing here.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&end, &loop](QKeychain::Job* done) {
      end.finished = true;
      end.error = done->error();
      if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) end.data = read->binaryData();
      loop.quit();
    });
    QTimer::singleShot(SecretService::kTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!end.finished) loop.exec();
  });
  return end;
}

SecretService::Outcome outcomeOf(const JobEnd& end) {
  if (!end.finished) return SecretService::Outcome::Failed;
  if (end.error == QKeychain::NoError) return SecretService::Outcome::Done;
  if (end.error == QKeychain::EntryNotFound) return SecretService::Outcome::NotFound;
  return SecretService::Outcome::Failed;
}

}  // namespace

bool SecretService::isRunning() {
  // Without a bus address or the session's bus socket there is no session bus to ask, and
  // asking would make the bus library try to start one.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
      (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus")))) {
    return false;
  }
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

SecretService::Outcome SecretService::read(const QString& key, QByteArray* value) const {
  const JobEnd end = runJob<QKeychain::ReadPasswordJob>(m_name, key, [](QKeychain::ReadPasswordJob&) {});
  const Outcome outcome = outcomeOf(end);
  if (outcome == Outcome::Done && value) *value = end.data;
  return outcome;
}

SecretService::Outcome SecretService::write(const QString& key, const QByteArray& value) const {
  return outcomeOf(runJob<QKeychain::WritePasswordJob>(
      m_name, key, [&value](QKeychain::WritePasswordJob& job) { job.setBinaryData(value); }));
}

SecretService::Outcome SecretService::remove(const QString& key) const {
  const Outcome outcome = outcomeOf(runJob<QKeychain::DeletePasswordJob>(m_name, key, [](QKeychain::DeletePasswordJob&) {}));
  return outcome == Outcome::NotFound ? Outcome::Done : outcome;
}

}  // namespace zq
