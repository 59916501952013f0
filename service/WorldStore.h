#pragma once
// The demo world kept across runs: a journal, in one SQLite file, of the writes the service
// accepted (each action request that changed the world, with its parameters and the
// moment it was answered at, and each file put in the file store), committed one
// transaction per write before the write is answered. At start the service answers the
// journal's writes again, in order and each at its moment, through the same handlers: the
// handlers are deterministic given the clock and the order of the writes (ids are counted,
// never drawn), so the world comes back as it was. A handler added later is kept the same
// way; nothing in it has to know about the journal.
//
// The file is WAL-journalled with synchronous=FULL: a write is on disk when its commit
// returns, so neither a killed service nor a lost machine forgets an answered write. The log
// is moved into the file when the journal has been read at start and when it is closed (and
// by SQLite as it grows), so the file alone holds the world whenever the service is not
// running.
//
// The file holds the format and a fingerprint of the world's source files (catalogue,
// community, reader's store). A file that is not such a journal, or one of other source
// files, is set aside (renamed "world-set-aside-<yyyyMMdd-HHmmss>.sqlite" beside it) and a
// new world starts. A file or folder the service may not read or write is an error: the
// service does not start, rather than run a world that would be forgotten.
#include <QByteArray>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zqs {

// What answering an action may do to the world: a module's reads never change it, its
// writes may; Unknown when the module does not answer the action.
enum class ActionKind { Unknown, Read, Write };

class WorldStore {
 public:
  struct Write {
    qint64 time = 0;       // the world clock's ms since 1970 when it was answered
    std::string kind;      // "action" or "file"
    QByteArray request;    // JSON: the action and its parameters, or the file's key, id and type
    std::string digest;    // MD5 of the reply an action got (empty for a file)
    std::string data;      // a file's bytes
  };
  struct Opened {
    std::unique_ptr<WorldStore> store;  // none: `error` says why
    std::vector<Write> writes;          // the journal, oldest first
    std::string error;                  // a reason not to start
    std::string notice;                 // one line to log (a file set aside), or empty
  };

  static constexpr const char* kFileName = "world.sqlite";

  // Opens (or creates) the journal in `folder`, made from sources of `fingerprint`.
  static Opened open(const std::filesystem::path& folder, const std::string& fingerprint);
  // A fingerprint of the files (their names and bytes; an empty path counts as none).
  static std::string fingerprintOf(const std::vector<std::string>& files);

  ~WorldStore();
  WorldStore(const WorldStore&) = delete;
  WorldStore& operator=(const WorldStore&) = delete;

  // Commits one write; false (with the reason in `error`) when it could not be kept.
  // Not thread-safe: the service appends under its world lock.
  bool append(const Write& write, std::string* error);

 private:
  explicit WorldStore(sqlite3* db);
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_insert = nullptr;
};

}  // namespace zqs
