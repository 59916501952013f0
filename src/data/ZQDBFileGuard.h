#pragma once
// The care of the app's database files, the same for each of them (the main database and
// the reader's bookshelf file): the check of a file before its first connection, the
// setting aside of a damaged one, its notices, the mark that asks for the full check, and
// the repair of a file that a statement finds damaged while the app runs.
//
// Only what SQLite reports as damage (SQLITE_CORRUPT, SQLITE_NOTADB, or findings of its
// quick check) sets a file aside: it is renamed with the time (DataFileTroubles::setAside),
// its journal files go with it, a fresh file takes its place, a warning is logged and
// kDatabaseRecreatedNotice posted. A file that cannot be opened for any other reason (its
// permissions, a folder in its place, a lock held too long) is left where it is, and the
// user is told that its data cannot be opened this run.
//
// Every queue opened on a file is known here by the file's path, so that a check can close
// all of the process's connections to the file before it sets the file aside, and open
// them again after.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zq {

class ZQDBQueue;

// Posted when a database file was found damaged and a fresh one was made in its place.
// User info: "path", where the damaged file was kept for recovery; "reason"; "file", the
// path of the database.
inline constexpr const char* kDatabaseRecreatedNotice = "ZQDatabaseRecreatedNotice";

class ZQDBFileGuard {
 public:
  enum class State {
    Sound,       // usable as it is (or not there yet)
    Replaced,    // was damaged: set aside, the path is free for a fresh file
    CannotOpen,  // left where it is: not damaged, but this process cannot use it
  };
  struct Outcome {
    State state = State::Sound;
    QString reason;  // why it was replaced or cannot be opened, one line
    QString aside;   // Replaced: where the damaged file is now
  };

  // What the file at `path` holds, in the user's words, for what the user is told.
  static void describe(const QString& path, const QString& what);

  // Checks the file as an open does: its header and schema, or every page when `full` (or
  // when the header says the file is cut short). A damaged file is set aside and reported;
  // one that cannot be opened is reported and left. The process's queues on the file are
  // closed meanwhile and opened again after (on a fresh file when it was replaced). Not to
  // be called from inside a block of one of those queues.
  static Outcome check(const QString& path, bool full);

  // A queue on the file at `path`. The first queue of the process on a file checks it
  // first (in full when its check mark is there), and marks the file in use until the
  // application ends. Null when the file cannot be opened.
  static std::shared_ptr<ZQDBQueue> openQueue(const QString& path, const QString& name);

  // The mark that asks for the full check at the next open (ZQDatabase::checkMarkPath):
  // set while the file is in use, removed at a clean end unless a statement met damage. A
  // clean end also folds the file's write-ahead log in (ZQDatabase::foldLogIn).
  static bool markInUse(const QString& path);
  static void closeCleanly(const QString& path);

  // Work that makes a fresh file usable after a damaged one was replaced while the app
  // runs (the schema), one per owner; removed when the owner goes.
  static void setRebuild(const QString& path, const void* owner, std::function<void()> rebuild);
  static void removeRebuild(const void* owner);

  // A statement on `path` met damage for the first time since the file was last checked.
  // On the main thread, the file is checked in full and, when the check confirms it,
  // replaced once, as at an open. Any thread.
  static void damageMet(const QString& path);

  // One line for the log and the notice from the rows of SQLite's check: the first few
  // findings and how many there were. Empty when the check found none ("ok").
  static QString summarize(const QStringList& rows);

  // Called by every ZQDBQueue when it opens and when it goes.
  static void attach(ZQDBQueue* queue);
  static void detach(ZQDBQueue* queue);
};

}  // namespace zq
