#include "WorldStore.h"

#include "Signature.h"
#include "WorldClock.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zqs {

namespace {

constexpr const char* kFormat = "zq-world-journal 1";

int run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// What reading a journal came to: its writes; a file that is no journal of this world
// (set aside, and a new world starts); or a reason not to start.
struct Reading {
  enum class Outcome { Kept, Foreign, Fatal } outcome = Outcome::Kept;
  std::string text;  // why it is foreign, or the error
  std::vector<WorldStore::Write> writes;
};

Reading foreign(const std::string& why) { return {Reading::Outcome::Foreign, why, {}}; }

// A failed step: damage makes the file foreign; a lock or anything else stops the start.
Reading failure(sqlite3* db, int code) {
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return foreign("it is damaged");
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return {Reading::Outcome::Fatal, "another zq_service keeps its world there", {}};
  return {Reading::Outcome::Fatal, sqlite3_errmsg(db), {}};
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// The value of `key` in the meta table; none when it has none.
std::optional<std::string> meta(sqlite3* db, const char* key, int* code) {
  sqlite3_stmt* statement = nullptr;
  *code = sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = ?1", -1, &statement, nullptr);
  if (*code != SQLITE_OK) return std::nullopt;
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  std::optional<std::string> value;
  *code = sqlite3_step(statement);
  if (*code == SQLITE_ROW) value = columnText(statement, 0);
  *code = *code == SQLITE_ROW || *code == SQLITE_DONE ? SQLITE_OK : *code;
  sqlite3_finalize(statement);
  return value;
}

Reading create(sqlite3* db, const std::string& fingerprint) {
  int code = run(db,
                 "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "CREATE TABLE writes(seq INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL,"
                 " kind TEXT NOT NULL, request BLOB NOT NULL, digest TEXT NOT NULL DEFAULT '', data BLOB)");
  sqlite3_stmt* insert = nullptr;
  if (code == SQLITE_OK)
    code = sqlite3_prepare_v2(db, "INSERT INTO meta(key, value) VALUES ('format', ?1), ('fingerprint', ?2)", -1, &insert,
                              nullptr);
  if (code == SQLITE_OK) {
    sqlite3_bind_text(insert, 1, kFormat, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, fingerprint.c_str(), -1, SQLITE_TRANSIENT);
    code = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
  }
  sqlite3_finalize(insert);
  return code == SQLITE_OK ? Reading{} : failure(db, code);
}

Reading readWrites(sqlite3* db) {
  Reading reading;
  sqlite3_stmt* rows = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT time, kind, request, digest, data FROM writes ORDER BY seq", -1, &rows, nullptr);
  if (code != SQLITE_OK) return failure(db, code);
  while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
    WorldStore::Write w;
    w.time = sqlite3_column_int64(rows, 0);
    w.kind = columnText(rows, 1);
    w.request = QByteArray(static_cast<const char*>(sqlite3_column_blob(rows, 2)), sqlite3_column_bytes(rows, 2));
    w.digest = columnText(rows, 3);
    if (const void* data = sqlite3_column_blob(rows, 4))
      w.data.assign(static_cast<const char*>(data), size_t(sqlite3_column_bytes(rows, 4)));
    if ((w.kind != "action" && w.kind != "file") || !QJsonDocument::fromJson(w.request).isObject()) {
      sqlite3_finalize(rows);
      return foreign("a write in it cannot be read");
    }
    reading.writes.push_back(std::move(w));
  }
  sqlite3_finalize(rows);
  return code == SQLITE_DONE ? reading : failure(db, code);
}

// Reads the journal of `db` (a new file gets the tables), holding its lock from then on.
Reading read(sqlite3* db, const std::string& fingerprint) {
  // This service's alone: a second one on the same folder would mix two worlds.
  int code = run(db, "PRAGMA locking_mode=EXCLUSIVE");
  if (code == SQLITE_OK) code = run(db, "PRAGMA journal_mode=WAL");
  if (code == SQLITE_OK) code = run(db, "PRAGMA synchronous=FULL");
  if (code == SQLITE_OK) code = run(db, "BEGIN EXCLUSIVE");
  if (code != SQLITE_OK) return failure(db, code);
  sqlite3_stmt* count = nullptr;
  code = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr);
  const int step = code == SQLITE_OK ? sqlite3_step(count) : code;
  const bool empty = step == SQLITE_ROW && sqlite3_column_int(count, 0) == 0;
  sqlite3_finalize(count);
  if (step != SQLITE_ROW) return failure(db, step);
  Reading reading;
  if (empty) {
    reading = create(db, fingerprint);
  } else {
    const std::optional<std::string> format = meta(db, "format", &code);
    const std::optional<std::string> kept = format ? meta(db, "fingerprint", &code) : std::nullopt;
    if (!format || *format != kFormat) reading = foreign("it is not a world journal of this service");
    else if (code != SQLITE_OK) reading = failure(db, code);
    else if (!kept || *kept != fingerprint) reading = foreign("it was made from another catalogue");
    else reading = readWrites(db);
  }
  if (reading.outcome == Reading::Outcome::Kept && (code = run(db, "COMMIT")) != SQLITE_OK) return failure(db, code);
  return reading;
}

std::string stamp() { return worldNow().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString(); }

// Moves the journal (and its write-ahead log) aside under a dated name; answers that name.
std::filesystem::path setAside(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / WorldStore::kFileName;
  std::filesystem::path target = folder / ("world-set-aside-" + stamp() + ".sqlite");
  for (int n = 2; std::filesystem::exists(target); ++n) {
    target = folder / ("world-set-aside-" + stamp() + "-" + std::to_string(n) + ".sqlite");
  }
  std::error_code error;
  std::filesystem::rename(file, target, error);
  if (std::filesystem::exists(file.string() + "-wal")) {
    std::filesystem::rename(file.string() + "-wal", target.string() + "-wal", error);
  }
  std::filesystem::remove(file.string() + "-shm", error);  // rebuilt from the log when needed
  return target;
}

}  // namespace

std::string WorldStore::fingerprintOf(const std::vector<std::string>& files) {
  std::string all;
  for (const std::string& name : files) {
    all += std::filesystem::path(name).filename().string() + '\n';
    if (name.empty()) continue;
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    all += md5Hex(bytes.str()) + '\n';
  }
  return md5Hex(all);
}

WorldStore::WorldStore(sqlite3* db) : m_db(db) {}

WorldStore::~WorldStore() {
  sqlite3_finalize(m_insert);
  // Closing moves the log into the file and removes it; the checkpoint says so outright.
  run(m_db, "PRAGMA wal_checkpoint(TRUNCATE)");
  sqlite3_close(m_db);
}

WorldStore::Opened WorldStore::open(const std::filesystem::path& folder, const std::string& fingerprint) {
  Opened opened;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    opened.error = "cannot make the state folder " + folder.string() + ": " + error.message();
    return opened;
  }
  const std::filesystem::path file = folder / kFileName;
  // A file the service may not use is the user's to fix, not damage to set aside.
  const bool exists = std::filesystem::exists(file, error);
  if ((exists && ::access(file.c_str(), R_OK | W_OK) != 0) || ::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    opened.error = "cannot read and write the state file " + file.string() + ": " + std::strerror(errno) +
                   " (fix its permissions, or choose another folder with --state)";
    return opened;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Reading reading = code == SQLITE_OK ? read(db, fingerprint) : failure(db, code);
    if (reading.outcome == Reading::Outcome::Kept) {
      auto store = std::unique_ptr<WorldStore>(new WorldStore(db));
      if (sqlite3_prepare_v2(db, "INSERT INTO writes(time, kind, request, digest, data) VALUES (?1, ?2, ?3, ?4, ?5)",
                             -1, &store->m_insert, nullptr) != SQLITE_OK) {
        opened.error = "cannot write the state file " + file.string() + ": " + sqlite3_errmsg(db);
        return opened;
      }
      // The file itself holds the world read, not only its log: a copy of it is the world,
      // and damage to it shows at the next start rather than hiding behind the log.
      if (run(db, "PRAGMA wal_checkpoint(TRUNCATE)") != SQLITE_OK) {
        opened.error = "cannot write the state file " + file.string() + ": " + sqlite3_errmsg(db);
        return opened;
      }
      opened.store = std::move(store);
      opened.writes = std::move(reading.writes);
      return opened;
    }
    sqlite3_close(db);
    if (reading.outcome == Reading::Outcome::Fatal || attempt > 0) {
      opened.error = "cannot use the state file " + file.string() + ": " + reading.text;
      return opened;
    }
    const std::filesystem::path aside = setAside(folder);
    opened.notice = "the state file " + file.string() + " was set aside as " + aside.filename().string() + " (" +
                    reading.text + "); a new world starts";
  }
  return opened;
}

bool WorldStore::append(const Write& write, std::string* error) {
  sqlite3_reset(m_insert);
  sqlite3_bind_int64(m_insert, 1, write.time);
  sqlite3_bind_text(m_insert, 2, write.kind.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_blob(m_insert, 3, write.request.constData(), int(write.request.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(m_insert, 4, write.digest.c_str(), -1, SQLITE_TRANSIENT);
  if (write.data.empty()) sqlite3_bind_null(m_insert, 5);
  else sqlite3_bind_blob(m_insert, 5, write.data.data(), int(write.data.size()), SQLITE_TRANSIENT);
  // Outside a transaction the insert is committed (and synced) as it returns.
  const int code = sqlite3_step(m_insert);
  sqlite3_reset(m_insert);
  if (code == SQLITE_DONE) return true;
  if (error) *error = sqlite3_errmsg(m_db);
  return false;
}

}  // namespace zqs
