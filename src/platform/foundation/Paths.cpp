#include "platform/foundation/Paths.h"

#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

#ifndef ZQ_RESOURCES_DIR
#define ZQ_RESOURCES_DIR ""
#endif

namespace zq {

namespace {
// The root and what hangs on it. Never destroyed: a background writer (a picture being
// saved, a database write) may still ask for a folder while the process's statics go.
struct PathsState {
  std::mutex mutex;
  QString root;
  std::vector<std::function<void()>> rootListeners;
  std::function<qint64(const QString&)> freeSpace;
};
PathsState& pathsState() {
  static PathsState* state = new PathsState;
  return *state;
}
constexpr const char* kSkipBackupAttr = "user.skip-backup";

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Creates the missing folders of `path`, each owner-only.
bool makeOwnerOnlyPath(const QString& path) {
  const QString absolute = QDir(path).absolutePath();
  if (QFileInfo(absolute).isDir()) return true;
  const QString parent = QFileInfo(absolute).path();
  if (parent != absolute && !makeOwnerOnlyPath(parent)) return false;
  return QDir().mkdir(absolute, kOwnerOnlyFolder) || QFileInfo(absolute).isDir();
}

QString ensured(const QString& path) {
  makeOwnerOnlyPath(path);
  return path;
}
}  // namespace

QString Paths::root() {
  std::lock_guard lock(pathsState().mutex);
  if (pathsState().root.isEmpty()) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) name = QStringLiteral("app");
    pathsState().root = base + '/' + name;
  }
  return pathsState().root;
}

void Paths::setRoot(const QString& root) {
  std::vector<std::function<void()>> listeners;
  {
    std::lock_guard lock(pathsState().mutex);
    pathsState().root = QDir(root).absolutePath();
    listeners = pathsState().rootListeners;
  }
  makeOwnerOnlyPath(root);
  for (auto& fn : listeners) fn();
}

void Paths::onRootChanged(std::function<void()> fn) {
  std::lock_guard lock(pathsState().mutex);
  pathsState().rootListeners.push_back(std::move(fn));
}

QString Paths::documents() { return ensured(root() + QStringLiteral("/Documents")); }
QString Paths::caches() { return ensured(root() + QStringLiteral("/Library/Caches")); }
QString Paths::library() { return ensured(root() + QStringLiteral("/Library")); }
QString Paths::temporary() { return ensured(root() + QStringLiteral("/tmp")); }

QString Paths::secure() {
  const QString path = root() + QStringLiteral("/Keychain");
  makeOwnerOnlyPath(path);
  QFile::setPermissions(path, kOwnerOnlyFolder);
  return path;
}

QString Paths::resources() {
  const QString env = qEnvironmentVariable("ZQ_RESOURCES");
  if (!env.isEmpty()) return env;
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
  if (QFileInfo(beside).isDir()) return beside;
  return QStringLiteral(ZQ_RESOURCES_DIR);
}

namespace files {

void createOwnerOnly() { ::umask(077); }

bool makeDir(const QString& path, bool parents) {
  return parents ? makeOwnerOnlyPath(path) : QDir().mkdir(path, kOwnerOnlyFolder) || QFileInfo(path).isDir();
}

bool atomicWrite(const QString& path, const QByteArray& data) {
  makeOwnerOnlyPath(QFileInfo(path).absolutePath());
  const bool existed = QFileInfo::exists(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!existed) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(data) != data.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::optional<QByteArray> readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

void setSkipBackup(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const char one = '1';
  ::setxattr(native.constData(), kSkipBackupAttr, &one, 1, 0);
}

bool isSkipBackup(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  char value = 0;
  return ::getxattr(native.constData(), kSkipBackupAttr, &value, 1) == 1 && value == '1';
}

qint64 freeSpaceMB(const QString& path) {
  std::function<qint64(const QString&)> source;
  {
    std::lock_guard lock(pathsState().mutex);
    source = pathsState().freeSpace;
  }
  if (source) return source(path);
  QStorageInfo info(path);
  if (!info.isValid()) return 0;
  return info.bytesAvailable() / (1024 * 1024);
}

void setFreeSpaceSource(std::function<qint64(const QString&)> source) {
  std::lock_guard lock(pathsState().mutex);
  pathsState().freeSpace = std::move(source);
}

QString safeFileName(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

AppendStream::AppendStream(const QString& path) : m_path(path) {}

AppendStream::~AppendStream() { close(); }

bool AppendStream::append(const QByteArray& data) {
  if (!m_file) {
    makeOwnerOnlyPath(QFileInfo(m_path).absolutePath());
    m_file = std::make_unique<QFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append)) {
      qCWarning(lcFoundation) << "cannot append to" << QFileInfo(m_path).fileName();
      m_file.reset();
      return false;
    }
  }
  return m_file->write(data) == data.size();
}

void AppendStream::flush() {
  if (m_file) m_file->flush();
}

void AppendStream::close() {
  if (m_file) m_file->close();
  m_file.reset();
}

}  // namespace files
}  // namespace zq
