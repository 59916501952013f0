#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"

#include <mutex>

#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "reader/ZQRBookHistoryInfo.h"

namespace zq {

namespace {

std::mutex g_shelfQueueMutex;
std::shared_ptr<ZQDBQueue>& shelfQueueSlot() {
  static std::shared_ptr<ZQDBQueue> queue;
  return queue;
}

std::shared_ptr<ZQDBQueue> shelfQueue() {
  std::shared_ptr<ZQDBQueue> queue;
  {
    std::lock_guard lock(g_shelfQueueMutex);
    auto& slot = shelfQueueSlot();
    if (!slot) {
      auto opened = std::make_shared<ZQDBQueue>(ZQRBookHistoryInfo::BookShelfStorePath(), QStringLiteral("zq.reader.shelf"));
      if (!opened->isOpen()) return nullptr;
      slot = std::move(opened);
    }
    queue = slot;
  }
  queue->inDatabase([](ZQDatabase& db) {
    db.executeUpdate(ZQStatement(
        "create table if not exists BookShelfStoreTable (sequence INTEGER PRIMARY KEY, collectionId INTEGER, "
        "bookId INTEGER UNIQUE, name TEXT, cover TEXT, updateState INTEGER, updateTime TEXT, operateState INTEGER, "
        "readInfo TEXT, isContainFree INTEGER, downloadableCount INTEGER);"));
  });
  return queue;
}

}  // namespace

qint64 ZQRBookShelfStoreHelper::bookShelfInfoCount() {
  qint64 count = 0;
  if (auto queue = shelfQueue())
    queue->inDatabase([&](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement("SELECT COUNT(*) FROM BookShelfStoreTable"));
      if (rs && rs->next()) count = rs->longLongForColumn(0);
    });
  return count;
}

void ZQRBookShelfStoreHelper::resetStore() {
  std::lock_guard lock(g_shelfQueueMutex);
  shelfQueueSlot().reset();
}

}  // namespace zq
