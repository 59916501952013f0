#include "data/ZQDBFileGuard.h"

#include "data/ZQDBQueue.h"
#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVariantMap>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>

namespace zq {

namespace {

struct Rebuild {
  QString path;
  const void* owner;
  std::function<void()> work;
};

// The queues open on each file, the owners' rebuilds, the files' descriptions and the files
// marked in use by openQueue, under `mutex`, which is only ever held for a moment (never
// while a queue's block runs). A check of a file holds that file's own check lock instead,
// while it closes and opens the file's queues: a queue it is closing cannot go meanwhile
// (it is pinned). Nothing takes a check lock inside a block of a queue on the same file.
struct Registry {
  std::mutex mutex;
  std::condition_variable unpinned;
  QHash<QString, QList<ZQDBQueue*>> queues;
  QHash<ZQDBQueue*, int> pins;
  QList<Rebuild> rebuilds;
  QHash<QString, QString> what;
  QSet<QString> marked;
  QHash<QString, std::shared_ptr<std::recursive_mutex>> checks;

  std::shared_ptr<std::recursive_mutex> checkLock(const QString& path) {
    std::lock_guard lock(mutex);
    auto& entry = checks[path];
    if (!entry) entry = std::make_shared<std::recursive_mutex>();
    return entry;
  }
};

Registry& registry() {
  static Registry* r = new Registry;  // used until the process ends
  return *r;
}

constexpr int kFindingsShown = 3;
constexpr int kFindingLength = 160;

bool isDamageCode(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

quint32 bigEndian32(const QByteArray& bytes, int at) {
  return quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16 | quint32(quint8(bytes[at + 2])) << 8 |
         quint32(quint8(bytes[at + 3]));
}

// Whether the first 100 bytes of a readable file ask for the full check: not a database's
// header, or fewer bytes than the pages it counts (a cut file). SQLite's answer decides.
bool headerAsksForCheck(QFile& file) {
  const qint64 size = file.size();
  if (size == 0) return false;  // a new file, not written yet
  const QByteArray header = file.read(100);
  if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return true;
  const quint32 rawPageSize = quint32(quint8(header[16])) << 8 | quint32(quint8(header[17]));
  const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
  // The page count is trusted only when the header says it was written by the same change
  // as the counter; pages still in a write-ahead log are not in the file yet.
  const bool countValid = bigEndian32(header, 24) == bigEndian32(header, 92);
  const QFileInfo wal(file.fileName() + QStringLiteral("-wal"));
  return countValid && pageSize >= 512 && !(wal.exists() && wal.size() > 0) &&
         size < qint64(bigEndian32(header, 28)) * pageSize;
}

struct Finding {
  bool damaged = false;
  QString reason;  // empty: sound
};

// SQLite's own answer on the file, on a connection of the check's own.
Finding inspect(const QString& path, bool full, bool* cannotOpen) {
  *cannotOpen = false;
  const QFileInfo info(path);
  if (!info.exists()) return {};
  if (!info.isFile()) {
    *cannotOpen = true;
    return {false, QStringLiteral("not a file")};
  }
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      *cannotOpen = true;
      return {false, file.errorString()};
    }
    if (!full && headerAsksForCheck(file)) full = true;
  }
  ZQDatabase db(path);
  db.setReportsDamage(false);
  const auto refused = [&](int code, const QString& message) -> Finding {
    if (isDamageCode(code)) return {true, message.isEmpty() ? QStringLiteral("not a database") : message};
    *cannotOpen = true;
    return {false, message.isEmpty() ? QStringLiteral("SQLite error %1").arg(code) : message};
  };
  if (!db.open()) return refused(db.openErrorCode(), db.openErrorMessage());
  auto rs = db.executeQuery(full ? ZQStatement("pragma quick_check") : ZQStatement("select name from sqlite_master"));
  if (!rs) return refused(db.lastErrorCode(), db.lastErrorMessage());
  QStringList rows;
  while (rs->next()) rows << rs->stringForColumn(0);
  const int code = db.lastErrorCode();
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) return refused(code, db.lastErrorMessage());
  if (!full) return {};
  // A sound file answers one row, "ok"; a damaged one its findings.
  if (rows == QStringList{QStringLiteral("ok")}) return {};
  const QString summary = ZQDBFileGuard::summarize(rows);
  return {true, summary.isEmpty() ? QStringLiteral("the check found damage") : summary};
}

// Moves the file and its journal files aside; the new name, empty on failure.
QString moveAside(const QString& path) {
  const QString aside = DataFileTroubles::setAside(path);
  if (aside.isEmpty()) return aside;
  // The journal files belong to the damaged file: they move with it, and a fresh file
  // must never replay them.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const QString journal = path + QLatin1String(suffix);
    if (QFileInfo::exists(journal) && !QDir().rename(journal, aside + QLatin1String(suffix))) QFile::remove(journal);
  }
  return aside;
}

QString whatOf(const QString& path) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const QString what = r.what.value(path);
  return what.isEmpty() ? QStringLiteral("本机数据") : what;
}

void recover(const QString& path) {
  Registry& r = registry();
  const auto checkLock = r.checkLock(path);
  std::lock_guard checking(*checkLock);
  {
    std::lock_guard lock(r.mutex);
    // A file no queue uses any more (its root was left) keeps its mark: its next open checks it.
    if (r.queues.value(path).isEmpty()) return;
  }
  // Checked (and replaced) since the statement met the damage: an open did it.
  if (!ZQDatabase::damageSeen(path)) return;
  const ZQDBFileGuard::Outcome outcome = ZQDBFileGuard::check(path, true);
  if (outcome.state != ZQDBFileGuard::State::Replaced) {
    if (outcome.state == ZQDBFileGuard::State::Sound)
      qCWarning(lcData) << "a statement met damage in" << path
                        << "but its check finds it sound; it is checked again at the next start";
    return;
  }
  // The owners cannot go while this file's check lock is held (removeRebuild takes it).
  QList<Rebuild> rebuilds;
  {
    std::lock_guard lock(r.mutex);
    rebuilds = r.rebuilds;
  }
  for (const Rebuild& rebuild : rebuilds)
    if (rebuild.path == path && rebuild.work) rebuild.work();
}

}  // namespace

void ZQDBFileGuard::describe(const QString& path, const QString& what) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.what.insert(path, what);
}

ZQDBFileGuard::Outcome ZQDBFileGuard::check(const QString& path, bool full) {
  Registry& r = registry();
  Outcome outcome;
  const auto checkLock = r.checkLock(path);
  {
    std::lock_guard checking(*checkLock);
    QList<ZQDBQueue*> open;
    {
      std::lock_guard lock(r.mutex);
      open = r.queues.value(path);
      for (ZQDBQueue* queue : open) {
        if (queue->isCurrent()) {
          qCWarning(lcData) << "a database check was asked for from inside a block on the file; skipped";
          return outcome;
        }
      }
      for (ZQDBQueue* queue : open) ++r.pins[queue];
    }
    // The check reads beside the queues' connections; they close only for a damaged file to
    // be set aside. Closed for a sound one, the last of them would checkpoint the log and
    // remove it, and the first write after would make and flush it again.
    bool cannotOpen = false;
    const Finding finding = inspect(path, full, &cannotOpen);
    outcome.reason = finding.reason;
    if (finding.damaged) {
      for (ZQDBQueue* queue : open) queue->suspend();
      outcome.aside = moveAside(path);
      outcome.state = outcome.aside.isEmpty() ? State::CannotOpen : State::Replaced;
      if (outcome.aside.isEmpty()) {
        outcome.reason += QStringLiteral(", and it cannot be set aside");
      } else {
        QFile::remove(ZQDatabase::checkMarkPath(path));
        ZQDatabase::forgetDamage(path);
      }
      for (ZQDBQueue* queue : open) queue->resume();
    } else if (cannotOpen) {
      outcome.state = State::CannotOpen;
    }
    bool marked = false;
    {
      std::lock_guard lock(r.mutex);
      for (ZQDBQueue* queue : open)
        if (--r.pins[queue] == 0) r.pins.remove(queue);
      marked = r.marked.contains(path);
    }
    r.unpinned.notify_all();
    if (outcome.state == State::Replaced && marked) markInUse(path);
  }
  const QString what = whatOf(path);
  switch (outcome.state) {
    case State::Sound:
      break;
    case State::Replaced:
      qCWarning(lcData).noquote() << "the database file" << path << "was damaged (" + outcome.reason + "); it is kept as"
                                  << outcome.aside << "and a new empty database replaces it";
      DataFileTroubles::report({DataFileTrouble::Kind::SetAside, what, path, outcome.aside, outcome.reason});
      NotificationCenter::defaultCenter().post(QString::fromLatin1(kDatabaseRecreatedNotice), nullptr,
                                               QVariantMap{{QStringLiteral("path"), outcome.aside},
                                                           {QStringLiteral("reason"), outcome.reason},
                                                           {QStringLiteral("file"), path}});
      break;
    case State::CannotOpen:
      qCWarning(lcData).noquote() << "the database file" << path << "cannot be opened (" + outcome.reason + ");"
                                  << "it is left as it is and its data is not available this run";
      DataFileTroubles::report({DataFileTrouble::Kind::CannotOpen, what, path, {}, outcome.reason});
      break;
  }
  return outcome;
}

std::shared_ptr<ZQDBQueue> ZQDBFileGuard::openQueue(const QString& path, const QString& name) {
  Registry& r = registry();
  // Two stores opening the file at once: the second waits for the first one's check.
  const auto checkLock = r.checkLock(path);
  std::lock_guard checking(*checkLock);
  bool first = false;
  {
    std::lock_guard lock(r.mutex);
    first = r.queues.value(path).isEmpty();
  }
  if (first) {
    if (check(path, QFileInfo::exists(ZQDatabase::checkMarkPath(path))).state == State::CannotOpen) return nullptr;
    static std::once_flag hooked;
    std::call_once(hooked, [] {
      // A run that reaches the application's end leaves its files closed cleanly.
      NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(kApplicationWillTerminateNotification),
                                                      nullptr, [](const Notification&) {
                                                        Registry& reg = registry();
                                                        QSet<QString> files;
                                                        {
                                                          std::lock_guard lock(reg.mutex);
                                                          files.swap(reg.marked);
                                                        }
                                                        for (const QString& file : std::as_const(files))
                                                          closeCleanly(file);
                                                      });
    });
    if (markInUse(path)) {
      std::lock_guard lock(r.mutex);
      r.marked.insert(path);
    }
  }
  auto queue = std::make_shared<ZQDBQueue>(path, name);
  if (!queue->isOpen()) return nullptr;
  return queue;
}

bool ZQDBFileGuard::markInUse(const QString& path) {
  QFile mark(ZQDatabase::checkMarkPath(path));
  if (mark.open(QIODevice::WriteOnly)) return true;
  qCWarning(lcData) << "cannot mark the database as in use; a crash would go unchecked";
  return false;
}

void ZQDBFileGuard::closeCleanly(const QString& path) {
  // The log goes into the file and is emptied: the next open has none to read back.
  Registry& r = registry();
  ZQDBQueue* queue = nullptr;
  {
    std::lock_guard lock(r.mutex);
    const QList<ZQDBQueue*> open = r.queues.value(path);
    if (!open.isEmpty() && !open.first()->isCurrent()) {
      queue = open.first();
      ++r.pins[queue];
    }
  }
  if (queue) {
    queue->inDatabase([](ZQDatabase& db) { db.foldLogIn(); });
    {
      std::lock_guard lock(r.mutex);
      if (--r.pins[queue] == 0) r.pins.remove(queue);
    }
    r.unpinned.notify_all();
  }
  // A file that met damage keeps its mark: the next open checks it in full.
  if (!ZQDatabase::damageSeen(path)) QFile::remove(ZQDatabase::checkMarkPath(path));
}

void ZQDBFileGuard::setRebuild(const QString& path, const void* owner, std::function<void()> rebuild) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (Rebuild& existing : r.rebuilds) {
    if (existing.owner == owner) {
      existing = Rebuild{path, owner, std::move(rebuild)};
      return;
    }
  }
  r.rebuilds.append(Rebuild{path, owner, std::move(rebuild)});
}

void ZQDBFileGuard::removeRebuild(const void* owner) {
  Registry& r = registry();
  QString path;
  {
    std::lock_guard lock(r.mutex);
    for (const Rebuild& rebuild : std::as_const(r.rebuilds))
      if (rebuild.owner == owner) path = rebuild.path;
  }
  if (path.isNull()) return;
  // Not while a repair of its file may be running the owner's rebuild.
  const auto checkLock = r.checkLock(path);
  std::lock_guard checking(*checkLock);
  std::lock_guard lock(r.mutex);
  r.rebuilds.removeIf([owner](const Rebuild& rebuild) { return rebuild.owner == owner; });
}

void ZQDBFileGuard::damageMet(const QString& path) {
  dispatchMain([path] { recover(path); });
}

QString ZQDBFileGuard::summarize(const QStringList& rows) {
  // SQLite gives a finding per row, and may put several in one row, a line each, under a
  // heading naming the database.
  QStringList findings;
  for (const QString& row : rows) {
    for (const QString& part : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QString line = part.trimmed();
      if (line.isEmpty() || line == QLatin1String("ok") || line.startsWith(QLatin1String("*** in database"))) continue;
      findings << line;
    }
  }
  if (findings.isEmpty()) return {};
  QStringList shown;
  for (const QString& finding : findings.mid(0, kFindingsShown))
    shown << (finding.size() > kFindingLength ? finding.left(kFindingLength - 1) + QChar(0x2026) : finding);
  QString line = QStringLiteral("%1 finding%2: %3")
                     .arg(findings.size())
                     .arg(findings.size() == 1 ? "" : "s")
                     .arg(shown.join(QStringLiteral("; ")));
  if (findings.size() > kFindingsShown) line += QStringLiteral("; …");
  return line;
}

void ZQDBFileGuard::attach(ZQDBQueue* queue) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.queues[queue->path()].append(queue);
}

void ZQDBFileGuard::detach(ZQDBQueue* queue) {
  Registry& r = registry();
  std::unique_lock lock(r.mutex);
  // A check that is closing and opening it again finishes first.
  r.unpinned.wait(lock, [&] { return !r.pins.contains(queue); });
  auto it = r.queues.find(queue->path());
  if (it == r.queues.end()) return;
  it->removeAll(queue);
  if (it->isEmpty()) r.queues.erase(it);
}

}  // namespace zq
