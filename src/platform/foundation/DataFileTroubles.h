#pragma once
// Files of the app's data that could not be used as they were. A damaged one is set aside
// under a dated name beside its place, where it stays for recovery, and a fresh one takes
// its place; one that cannot be opened for another reason (its permissions, a folder in its
// place, a lock) is left where it is and nothing is written over it. Each such file is
// reported here: the report is kept until the shell takes it to tell the user, at the next
// screen it shows, and kDataFileTroubleNotice tells a shell already on screen.
#include <QJsonDocument>
#include <QList>
#include <QString>

namespace zq {

// Posted on the main thread after each report; no user info (take the pending reports).
inline constexpr const char* kDataFileTroubleNotice = "ZQDataFileTroubleNotice";

struct DataFileTrouble {
  enum class Kind {
    SetAside,    // damaged: kept as `aside`, a fresh file in its place
    CannotOpen,  // left where it is; its data is not available this run
    SignedOut,   // the sign-in was lost with its file: the user is to sign in again
  };
  Kind kind = Kind::SetAside;
  QString what;    // the data the file holds, in the user's words ("设置")
  QString path;
  QString aside;   // SetAside: where the damaged file now is
  QString reason;  // what was wrong, for the log and the user
};

class DataFileTroubles {
 public:
  // Renames the file (or folder) at `path` to "<path>.damaged-<UTC yyyyMMdd-HHmmss>", with
  // "-2", "-3" … after the time when that name is taken. The new name, or empty when it
  // could not be renamed.
  static QString setAside(const QString& path);

  // A store's JSON file at `path`, read the one way the stores read theirs. A file that
  // cannot be read is left where it is (Kept); one that does not parse as an object (or an
  // array, with `array`) is set aside (SetAside), or left when it cannot be renamed (Kept).
  // Each is logged and reported with `what`. A store whose file is Kept must not write over
  // it this run.
  struct StoreFile {
    enum class State { Missing, Read, SetAside, Kept };
    State state = State::Missing;
    QJsonDocument document;  // Read
    QString reason;          // SetAside and Kept
    QString aside;           // SetAside
  };
  static StoreFile readStoreFile(const QString& path, const QString& what, bool array);

  // Keeps the report for the shell and posts kDataFileTroubleNotice on the main thread.
  // Any thread. The reports of a root are dropped when the root changes.
  static void report(const DataFileTrouble& trouble);
  // The reports not taken yet, oldest first; they are taken once.
  static QList<DataFileTrouble> takePending();
};

}  // namespace zq
