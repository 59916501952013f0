#include "data/ZQDBQueue.h"

#include "data/ZQDataLog.h"
#include "data/ZQDatabase.h"
#include "platform/foundation/SerialQueue.h"

namespace zq {

ZQDBQueue::ZQDBQueue(const QString& path, const QString& name)
    : m_path(path),
      m_db(std::make_unique<ZQDatabase>(path)),
      m_queue(std::make_unique<SerialQueue>(name)) {
  m_queue->sync([this] { m_open = m_db->open(); });
}

ZQDBQueue::~ZQDBQueue() {
  m_queue->sync([this] { m_db->close(); });
  m_queue.reset();
}

bool ZQDBQueue::isCurrent() const { return m_queue->isCurrent(); }

bool ZQDBQueue::runIfCurrent(const std::function<void(ZQDatabase&)>& block) {
  if (!m_open || !m_queue->isCurrent()) return false;
  block(*m_db);
  return true;
}

void ZQDBQueue::inDatabase(const std::function<void(ZQDatabase&)>& block) {
  if (!m_open) return;
  m_queue->sync([&] { block(*m_db); });
}

bool ZQDBQueue::inTransaction(const std::function<void(ZQDatabase&, bool& rollback)>& block) {
  if (!m_open) return false;
  bool committed = false;
  m_queue->sync([&] {
    if (!m_db->beginExclusiveTransaction()) return;
    bool rollback = false;
    block(*m_db, rollback);
    if (!m_db->inTransaction()) {
      // SQLite ended the transaction itself (an I/O error, a full disk): nothing of it
      // is kept, so it cannot count as committed.
      qCDebug(lcData) << "a transaction was rolled back by the database";
      return;
    }
    if (rollback) {
      m_db->rollback();
      return;
    }
    committed = m_db->commit();
    if (!committed && m_db->inTransaction()) m_db->rollback();
  });
  return committed;
}

}  // namespace zq
