/*
 * Resolves the application's folders under one root and implements the file helpers that work on
 * them. The getters built on root() ask for it again on each call, so a redirect through setRoot()
 * shows in the next path they return. Root, listeners and free-space source share one mutex, and
 * callbacks are copied out and run after it is released. atomicWrite() and the flush hold share a
 * second state: while the flag is set, finished paths are collected, and the release swaps that
 * set out and flushes it.
 */
#include "platform/foundation/Paths.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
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
// On Linux, ordinary files take application attributes in the "user." namespace, hence the prefix.
constexpr const char* kSkipBackupAttr = "user.skip-backup";

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Creates the missing folders of `path`, each owner-only.
bool makeOwnerOnlyPath(const QString& path) {
  const QString absolute = QDir(path).absolutePath();
  if (QFileInfo(absolute).isDir()) return true;
  const QString parent = QFileInfo(absolute).path();
  // Recursion ends at the nearest existing ancestor, or at the file system root, which is its own
  // parent. With only /a present, /a/b/c climbs to /a, then makes b and c on the way back.
  if (parent != absolute && !makeOwnerOnlyPath(parent)) return false;
  // mkdir() also fails when another thread or process has just created the folder, so an existing
  // folder counts as success.
  return QDir().mkdir(absolute, kOwnerOnlyFolder) || QFileInfo(absolute).isDir();
}

QString ensured(const QString& path) {
  makeOwnerOnlyPath(path);
  return path;
}
}  // namespace

QString Paths::root() {
  std::lock_guard lock(pathsState().mutex);
  // The default is worked out on first use and then kept, so an application name set later does
  // not move the root.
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
    // Listeners run from a copy, outside the lock: one that calls root() or documents() would
    // otherwise lock the same non-recursive mutex twice.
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
  // The mode passed to mkdir() affects only a new folder; this narrows one that already existed
  // with wider permissions.
  QFile::setPermissions(path, kOwnerOnlyFolder);
  return path;
}

QString Paths::resources() {
  // The environment variable is taken as given and wins; the folder beside the executable counts
  // only if it exists, and the build-time path comes last.
  const QString env = qEnvironmentVariable("ZQ_RESOURCES");
  if (!env.isEmpty()) return env;
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
  if (QFileInfo(beside).isDir()) return beside;
  return QStringLiteral(ZQ_RESOURCES_DIR);
}

namespace files {

void createOwnerOnly() { ::umask(077); }

bool makeDir(const QString& path, bool parents) {
  // The || belongs to the second branch only: without `parents`, a missing parent gives false,
  // while a folder that already exists gives true.
  return parents ? makeOwnerOnlyPath(path) : QDir().mkdir(path, kOwnerOnlyFolder) || QFileInfo(path).isDir();
}

namespace {

// The files written while the flushes are held, flushed at the release.
struct HeldFlushes {
  std::atomic<bool> held{false};
  std::mutex mutex;
  QSet<QString> written;
};
HeldFlushes& heldFlushes() {
  static HeldFlushes* flushes = new HeldFlushes;  // a background writer may outlive the statics
  return *flushes;
}

void flushFile(const QString& path) {
  // A fresh read-only descriptor is enough, since fdatasync() works on the file's data whichever
  // descriptor wrote it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // replaced or removed since: nothing of it is left to flush
  if (::fdatasync(fd) != 0) qCWarning(lcFoundation) << "cannot flush a file to the disk:" << path;
  ::close(fd);
}

void release(bool here) {
  HeldFlushes& flushes = heldFlushes();
  QSet<QString> written;
  {
    std::lock_guard lock(flushes.mutex);
    // Only the first release gets past this, so the holder's destructor does nothing after
    // releaseFlushes(). Clearing the flag and taking the set under one lock means a writer either
    // added its path before the swap or finds the flag cleared.
    if (!flushes.held.exchange(false)) return;
    written.swap(flushes.written);
  }
  if (written.isEmpty()) return;
  const auto flush = [written] {
    for (const QString& path : written) flushFile(path);
  };
  if (here) flush();
  else dispatchBackground(QueuePriority::Background, flush);
}

bool writeAll(int fd, const QByteArray& data) {
  // write() may accept only part: if 6 of 10 bytes go through, the next round starts at offset 6
  // with 4 left. An interrupted call is repeated, and a result of 0 counts as failure so the loop
  // cannot spin. Empty data succeeds without a write.
  for (qsizetype done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

FlushHold::FlushHold() { heldFlushes().held = true; }

FlushHold::~FlushHold() { release(true); }

void releaseFlushes() { release(false); }

bool flushesHeld() { return heldFlushes().held.load(); }

bool atomicWrite(const QString& path, const QByteArray& data, bool ownerOnly) {
  // A link is followed: the file it points at is the one replaced.
  const QFileInfo info(path);
  const QString target = info.isSymLink() ? info.symLinkTarget() : path;
  makeOwnerOnlyPath(QFileInfo(target).absolutePath());
  const QByteArray name = QFile::encodeName(target);
  // The temporary sits beside the target so that rename() stays within one file system. mkostemp()
  // fills in the X characters in place, so this buffer then holds the real name.
  QByteArray temporary = name + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // owner-only
  if (fd < 0) return false;
  bool ok = writeAll(fd, data);
  struct stat existing = {};
  // The existing mode goes onto the temporary before the rename, so a 0644 file stays 0644. With
  // no existing file, or with `ownerOnly`, the 0600 from mkostemp() stands.
  if (ok && !ownerOnly && ::stat(name.constData(), &existing) == 0) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
  HeldFlushes& flushes = heldFlushes();
  // Read once, so that skipping the flush here and recording the path below follow the same
  // decision.
  const bool held = flushes.held.load();
  if (ok && !held) ok = ::fdatasync(fd) == 0;
  // close() stands first in the condition so that the descriptor is released even when an earlier
  // step failed.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.constData(), name.constData()) == 0;
  if (!ok) {
    ::unlink(temporary.constData());
    return false;
  }
  if (held) {
    std::lock_guard lock(flushes.mutex);
    // Released meanwhile: the release did not see this file, so it is flushed now.
    if (flushes.held.load()) flushes.written.insert(target);
    else flushFile(target);
  }
  return true;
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
  // Only a value of exactly one byte, '1', counts; a missing attribute or a longer value makes
  // getxattr() return -1.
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
  // Integer division rounds down: 1,572,864 bytes are reported as 1.
  return info.bytesAvailable() / (1024 * 1024);
}

void setFreeSpaceSource(std::function<qint64(const QString&)> source) {
  std::lock_guard lock(pathsState().mutex);
  pathsState().freeSpace = std::move(source);
}

QString safeFileName(const QString& text) {
  // The result has 32 hex digits whatever the text's length, so no slash or dot from it reaches
  // the name.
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
      // Dropping the file object lets the next append() try to open again.
      m_file.reset();
      return false;
    }
  }
  // True means QFile took all the bytes, possibly into its own buffer; flush() or close() passes
  // them to the system.
  return m_file->write(data) == data.size();
}

void AppendStream::flush() {
  if (m_file) m_file->flush();
}

void AppendStream::close() {
  if (m_file) m_file->close();
  // An append() after close() reopens the file and continues at its end.
  m_file.reset();
}

}  // namespace files
}  // namespace zq
