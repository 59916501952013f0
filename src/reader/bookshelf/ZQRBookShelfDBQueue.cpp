#include "reader/bookshelf/ZQRBookShelfDBQueue.h"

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
      auto opened = std::make_shared<ZQDBQueue>(path, QString::fromLatin1(m_name));
      if (!opened->isOpen()) return nullptr;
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
