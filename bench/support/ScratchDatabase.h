#pragma once
// A database file of the app's current schema under a scratch root of its own, filled by
// the benchmark with its rows outside the timed part; and reading a text column bare.
#include "data/ZQDBOperation.h"
#include "platform/foundation/Paths.h"
#include "support/PairedRuns.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace zq::bench {

struct ScratchDatabase {
  std::unique_ptr<QTemporaryDir> root;
  QString file;
};

// The root becomes the app's root; `fill` writes the rows through a connection of its own,
// in one transaction. Null when the file could not be made or filled.
inline std::unique_ptr<ScratchDatabase> makeScratchDatabase(const std::function<bool(sqlite3* db)>& fill) {
  auto made = std::make_unique<ScratchDatabase>();
  made->root = std::make_unique<QTemporaryDir>(scratchRoot());
  Paths::setRoot(made->root->path());
  made->file = ZQDBOperation::defaultDBFilePath();
  {
    ZQDBOperation setup(made->file);
    if (!setup.createOrUpdateDatabase()) return nullptr;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(made->file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  const bool ok = fill(db);
  sqlite3_exec(db, ok ? "commit" : "rollback", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  return ok ? std::move(made) : nullptr;
}

// A text column as the app reads it: null stays null.
inline QString columnText(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                           sqlite3_column_bytes(stmt, column));
}

}  // namespace zq::bench
