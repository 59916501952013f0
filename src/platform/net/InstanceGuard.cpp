#include "platform/net/InstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zq {

namespace {
constexpr int kInstanceGuardWaitMs = 1000;  // for the first process to take the message
const QByteArray kInstanceGuardShow = QByteArrayLiteral("show\n");
}  // namespace

InstanceGuard::~InstanceGuard() {
  if (m_server) m_server->close();
  if (m_lockFd >= 0) ::close(m_lockFd);  // gives the lock up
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
  // The lock belongs to the open file, so a second claim in this process is refused too.
  const QByteArray lockPath = QFile::encodeName(QDir(root).filePath(QStringLiteral("instance.lock")));
  int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    fd = -1;
    if (held) {
      QLocalSocket socket;
      socket.connectToServer(name);
      if (socket.waitForConnected(kInstanceGuardWaitMs)) {
        socket.write(kInstanceGuardShow);
        socket.waitForBytesWritten(kInstanceGuardWaitMs);
        socket.disconnectFromServer();
      }
      return nullptr;
    }
  }
  // A file that cannot be opened or locked at all (a read-only root, a file system without
  // locks): nothing to guard against.
  std::unique_ptr<InstanceGuard> guard(new InstanceGuard);
  guard->m_lockFd = fd;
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
