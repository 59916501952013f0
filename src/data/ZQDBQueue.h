#pragma once
// A serial database queue: one connection, and blocks that run with it one at a time, in
// turn, while their caller waits. A block runs on its caller's thread once the queue is its
// turn (as a synchronous dispatch onto a serial queue may), which spares every statement
// two thread switches; the connection is used by one thread at a time. Calling into the
// queue from a block already running on it would wait for itself; it is reported as a
// misuse and the block runs inline instead.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zq {

class ZQDatabase;

class ZQDBQueue {
 public:
  // Opens the connection (creating the file). isOpen() says whether that worked.
  ZQDBQueue(const QString& path, const QString& name);
  ~ZQDBQueue();
  ZQDBQueue(const ZQDBQueue&) = delete;
  ZQDBQueue& operator=(const ZQDBQueue&) = delete;

  bool isOpen() const { return m_open.load(); }
  const QString& path() const { return m_path; }

  // Runs `block` with the connection and waits for it. Nothing runs when the queue has no
  // connection.
  void inDatabase(const std::function<void(ZQDatabase&)>& block);
  // Runs `block` inside an exclusive transaction: rolls back when the block sets
  // `rollback` (or the transaction could not be kept), else commits. Returns whether the
  // transaction began and was committed.
  bool inTransaction(const std::function<void(ZQDatabase&, bool& rollback)>& block);
  // The same for a block of several writes that belong together: kept only when every
  // statement of it ran, else rolled back as a whole.
  bool inTransaction(const std::function<void(ZQDatabase&)>& block);

  // Closes the connection once the block running now has returned; until resume() no
  // block runs (as on a queue that could not open). For a check of the file that must
  // set it aside (ZQDBFileGuard).
  void suspend();
  // Opens the connection again (on the file now at the path).
  void resume();

  // True on the thread that is running one of this queue's blocks.
  bool isCurrent() const;
  // Runs `block` at once and returns true when called from inside one of this queue's
  // blocks; returns false and runs nothing otherwise.
  bool runIfCurrent(const std::function<void(ZQDatabase&)>& block);

 private:
  class Running;

  QString m_path;
  QString m_name;
  std::unique_ptr<ZQDatabase> m_db;
  std::mutex m_mutex;  // held while a block runs
  mutable std::atomic<std::thread::id> m_runner;
  std::atomic<bool> m_open{false};
  bool m_suspended = false;
};

}  // namespace zq
