#include "platform/net/InstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace zq {

namespace {
constexpr int kInstanceGuardWaitMs = 1000;  // for the first process to take the message
const QByteArray kInstanceGuardShow = QByteArrayLiteral("show\n");
}  // namespace

InstanceGuard::~InstanceGuard() {
  if (m_server) m_server->close();
}

QString InstanceGuard::socketName(const QString& root) {
  const QFileInfo info(root);
  const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
  const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return QStringLiteral("dunecast-") + QString::fromLatin1(hash);
}

std::unique_ptr<InstanceGuard> InstanceGuard::claim(const QString& root, std::function<void()> onAnotherStart) {
  QDir().mkpath(root);
  const QString name = socketName(root);
  auto lock = std::make_unique<QLockFile>(QDir(root).filePath(QStringLiteral("instance.lock")));
  // A lock left by a process that no longer runs is taken over; a live holder keeps it.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    if (lock->error() == QLockFile::LockFailedError) {
      QLocalSocket socket;
      socket.connectToServer(name);
      if (socket.waitForConnected(kInstanceGuardWaitMs)) {
        socket.write(kInstanceGuardShow);
        socket.waitForBytesWritten(kInstanceGuardWaitMs);
        socket.disconnectFromServer();
      }
      return nullptr;
    }
    // The lock file cannot be written at all (a read-only root): nothing to guard against.
    lock.reset();
  }
  std::unique_ptr<InstanceGuard> guard(new InstanceGuard);
  guard->m_lock = std::move(lock);
  guard->m_server = std::make_unique<QLocalServer>();
  // The name is ours now: a socket file left by an ended process goes.
  QLocalServer::removeServer(name);
  guard->m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (guard->m_server->listen(name)) {
    QLocalServer* server = guard->m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onAnotherStart] {
      while (QLocalSocket* socket = server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onAnotherStart] {
          if (!socket->readAll().contains(kInstanceGuardShow.trimmed())) return;
          if (onAnotherStart) onAnotherStart();
        });
      }
    });
  }
  return guard;
}

}  // namespace zq
