#include "reader/bookshelf/ZQRBookShelfDBQueue.h"

#include "data/ZQDBFileGuard.h"
#include "data/ZQDatabase.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"

namespace zq {

std::shared_ptr<ZQDBQueue> ZQRBookShelfDBQueue::fetch() {
  std::shared_ptr<ZQDBQueue> queue;
  {
    std::lock_guard lock(m_mutex);
    if (!m_queue) {
      // Without its folder the path is the folder's own, where no store is opened (even
      // when something else stands there).
      const QString path = ZQRBookShelfStoreHelper::BookShelfStorePath();
      if (!path.endsWith(QLatin1String("/BookShelfStore.sqlite"))) return nullptr;
      // The file gets the main database's care: checked before its first connection, set
      // aside when damaged (at open or when a statement meets the damage), and reported.
      ZQDBFileGuard::describe(path, QStringLiteral("阅读器的书架、已购和阅读记录"));
      auto opened = ZQDBFileGuard::openQueue(path, QString::fromLatin1(m_name));
      if (!opened) return nullptr;
      m_queue = std::move(opened);
    }
    queue = m_queue;
  }
  queue->inDatabase([this](ZQDatabase& db) { db.executeUpdate(ZQStatement(m_create)); });
  return queue;
}

void ZQRBookShelfDBQueue::reset() {
  std::lock_guard lock(m_mutex);
  m_queue.reset();
}

}  // namespace zq
