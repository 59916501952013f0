/*
 * Runs blocks one at a time over a single connection. inDatabase takes the mutex, notes the
 * running thread through Running and passes the open database to the block; both transaction forms
 * are built on it. A nested call finds its own thread in m_runner and runs inline instead of
 * locking the mutex twice.
 */
#include "data/ZQDBQueue.h"

#include "data/ZQDBFileGuard.h"
#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"
#include "platform/foundation/Log.h"

namespace zq {

// Marks the calling thread as running a block of `queue` for the life of the scope.
class ZQDBQueue::Running {
 public:
  explicit Running(const ZQDBQueue& queue) : m_queue(queue) { m_queue.m_runner.store(std::this_thread::get_id()); }
  ~Running() { m_queue.m_runner.store(std::thread::id()); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  const ZQDBQueue& m_queue;
};

ZQDBQueue::ZQDBQueue(const QString& path, const QString& name)
    : m_path(path), m_name(name), m_db(std::make_unique<ZQDatabase>(path)) {
  {
    std::lock_guard lock(m_mutex);
    m_open = m_db->open();
  }
  if (m_open) ZQDBFileGuard::attach(this);
}

ZQDBQueue::~ZQDBQueue() {
  ZQDBFileGuard::detach(this);
  std::lock_guard lock(m_mutex);
  m_db->close();
}

void ZQDBQueue::suspend() {
  std::lock_guard lock(m_mutex);
  if (!m_open) return;
  m_db->close();
  m_open = false;
  // Kept apart from m_open so that resume reopens a queue closed here, but not one that failed to
  // open at construction.
  m_suspended = true;
}

void ZQDBQueue::resume() {
  std::lock_guard lock(m_mutex);
  if (!m_suspended) return;
  m_suspended = false;
  m_open = m_db->open();
  if (!m_open) qCWarning(lcData) << "the queue" << m_name << "cannot open its database file again";
}

bool ZQDBQueue::isCurrent() const { return m_runner.load() == std::this_thread::get_id(); }

bool ZQDBQueue::runIfCurrent(const std::function<void(ZQDatabase&)>& block) {
  if (!m_open || !isCurrent()) return false;
  block(*m_db);
  return true;
}

void ZQDBQueue::inDatabase(const std::function<void(ZQDatabase&)>& block) {
  if (!m_open) return;
  if (isCurrent()) {
    reportMisuse("ZQDBQueue", QStringLiteral("a block of %1 called into %1 again").arg(m_name));
    block(*m_db);
    return;
  }
  std::lock_guard lock(m_mutex);
  if (!m_open) return;  // suspended meanwhile
  // Declared after the lock, so destroyed before it: the thread id is cleared while the mutex is
  // still held. In the other order it could wipe the id the next thread has just stored.
  Running running(*this);
  block(*m_db);
}

bool ZQDBQueue::inTransaction(const std::function<void(ZQDatabase&, bool& rollback)>& block) {
  bool committed = false;
  inDatabase([&](ZQDatabase& db) {
    if (!db.beginExclusiveTransaction()) return;
    bool rollback = false;
    block(db, rollback);
    if (!db.inTransaction()) {
      // SQLite ended the transaction itself (an I/O error, a full disk): nothing of it
      // is kept, so it cannot count as committed.
      qCDebug(lcData) << "a transaction was rolled back by the database";
      return;
    }
    if (rollback) {
      db.rollback();
      return;
    }
    committed = db.commit();
    // A failed commit can leave the transaction open, and the next block would then be unable to
    // begin its own.
    if (!committed && db.inTransaction()) db.rollback();
  });
  return committed;
}

bool ZQDBQueue::inTransaction(const std::function<void(ZQDatabase&)>& block) {
  return inTransaction([&](ZQDatabase& db, bool& rollback) {
    // Comparing counts catches a failure the block itself ignored: 4 before and 5 after means
    // rollback.
    const qint64 failures = db.failureCount();
    block(db);
    rollback = db.failureCount() != failures;
  });
}

}  // namespace zq
