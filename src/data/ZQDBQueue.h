#pragma once
// A serial database queue: one connection and one serial queue. Work is a block that runs
// with the connection on the queue while the caller waits. Calling into the queue from a
// block already running on it would wait for itself; it is reported as a misuse and the
// block runs inline instead.
#include <QString>
#include <functional>
#include <memory>

namespace zq {

class SerialQueue;
class ZQDatabase;

class ZQDBQueue {
 public:
  // Opens the connection (creating the file). isOpen() says whether that worked.
  ZQDBQueue(const QString& path, const QString& name);
  ~ZQDBQueue();
  ZQDBQueue(const ZQDBQueue&) = delete;
  ZQDBQueue& operator=(const ZQDBQueue&) = delete;

  bool isOpen() const { return m_open; }
  const QString& path() const { return m_path; }

  // Runs `block` with the connection and waits for it. Nothing runs when the queue has no
  // connection.
  void inDatabase(const std::function<void(ZQDatabase&)>& block);
  // Runs `block` inside an exclusive transaction: rolls back when the block sets
  // `rollback` (or the transaction could not be kept), else commits. Returns whether the
  // transaction began and was committed.
  bool inTransaction(const std::function<void(ZQDatabase&, bool& rollback)>& block);

  bool isCurrent() const;
  // Runs `block` at once and returns true when called from this queue's own thread (from
  // inside one of its blocks); returns false and runs nothing otherwise.
  bool runIfCurrent(const std::function<void(ZQDatabase&)>& block);

 private:
  QString m_path;
  std::unique_ptr<ZQDatabase> m_db;
  std::unique_ptr<SerialQueue> m_queue;
  bool m_open = false;
};

}  // namespace zq
