#pragma once
// The serial database queue of one bookshelf store: one connection on the bookshelf file,
// opened on first use and kept for the process, that runs the store's creation statement
// every time it is handed out. The first store to open the file has it checked
// (ZQDBFileGuard); a damaged file is replaced by an empty one, whose table the next
// hand-out creates. None when the file cannot be opened; the store then reads nothing and
// writes nothing.
#include <memory>
#include <mutex>

#include "data/ZQDBQueue.h"
#include "data/ZQSql.h"

namespace zq {

class ZQRBookShelfDBQueue {
 public:
  ZQRBookShelfDBQueue(const char* name, ZQSqlText createStatement) : m_name(name), m_create(createStatement) {}

  std::shared_ptr<ZQDBQueue> fetch();
  // Forgets the open queue (tests move the caches folder between cases).
  void reset();

 private:
  const char* m_name;
  ZQSqlText m_create;
  std::mutex m_mutex;
  std::shared_ptr<ZQDBQueue> m_queue;
};

}  // namespace zq
