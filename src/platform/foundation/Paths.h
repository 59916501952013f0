#pragma once
// The app's folders, all under one root that tests (and --root) redirect, and the file
// helpers the app uses on them.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFile;

namespace zq {

class Paths {
 public:
  // The root; by default the user's data folder for this application.
  static QString root();
  // Redirects every folder below; services holding per-root state reload.
  static void setRoot(const QString& root);
  // Called after every setRoot (process-wide services drop state tied to the old root).
  static void onRootChanged(std::function<void()> fn);

  static QString documents();
  static QString caches();
  static QString library();
  static QString temporary();
  // Owner-only folder of the secure item store, outside documents and caches.
  static QString secure();
  // The read-only bundle of resources.
  static QString resources();
  static QString resource(const QString& relative) { return resources() + '/' + relative; }
};

namespace files {

// From now on every file and folder the process creates is its owner's alone (umask 077).
// Called once at start-up, before anything is written.
void createOwnerOnly();

// Creates `path`; with `parents`, the missing folders above it too. New folders are
// owner-only (0700).
bool makeDir(const QString& path, bool parents = true);
// Writes through a temporary file and renames it over `path`; a new file is owner-only
// (0600), an existing one keeps its mode unless `ownerOnly` asks for 0600 in any case (the
// data is never readable by others while it is written). The file's data is flushed to the
// disk before the rename, or, while the flushes are held, after their release.
bool atomicWrite(const QString& path, const QByteArray& data, bool ownerOnly = false);

// The launch's flushes to the disk. While they are held, what atomicWrite() writes is in
// its file at once, as always, but its flush waits for the release, and the database's
// connections leave their writes unflushed as well (ZQDatabase): a start on a busy disk
// would otherwise wait for each flush before its first frame. The release flushes the
// files written meanwhile on the background pool. The hold is the launch's alone: it lasts
// from the holder's construction until releaseFlushes() (the first frame shown) or the
// holder's end, whichever comes first; at its end what is left is flushed before it returns.
class FlushHold {
 public:
  FlushHold();
  ~FlushHold();
  FlushHold(const FlushHold&) = delete;
  FlushHold& operator=(const FlushHold&) = delete;
};
void releaseFlushes();
// Any thread.
bool flushesHeld();
std::optional<QByteArray> readAll(const QString& path);
// Marks a file or folder as not to be backed up (an extended attribute); errors ignored.
void setSkipBackup(const QString& path);
bool isSkipBackup(const QString& path);
// Free space of the volume holding `path`, in megabytes. Tests replace the source.
qint64 freeSpaceMB(const QString& path);
void setFreeSpaceSource(std::function<qint64(const QString&)> source);
// A name safe to use as a file name for any outside text (a hash of it).
QString safeFileName(const QString& text);

// Appends to a file, creating it and its folder on first write.
class AppendStream {
 public:
  explicit AppendStream(const QString& path);
  ~AppendStream();
  bool append(const QByteArray& data);
  void flush();
  void close();
  const QString& path() const { return m_path; }

 private:
  QString m_path;
  std::unique_ptr<QFile> m_file;
};

}  // namespace files
}  // namespace zq
