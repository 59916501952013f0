#pragma once
// One running app per data root. The first start on a root holds its lock (an exclusive
// lock on a file in the root, given up by the system when the process ends, however it
// ends) and listens on a local socket named after the root; a later start on the same root
// finds the lock held, tells the first over that socket to come to the front, and is
// refused. Taking the lock writes nothing, so a start does not wait on the disk for it.
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace zq {

class InstanceGuard {
 public:
  ~InstanceGuard();

  // The guard of `root` for this process, or null when another process holds it (that
  // process has then been asked to come to the front). `onAnotherStart` runs on the main
  // thread each time a later start on the same root is refused.
  static std::unique_ptr<InstanceGuard> claim(const QString& root, std::function<void()> onAnotherStart);

  // The local socket's name for `root`: the same for every spelling of the same folder.
  static QString socketName(const QString& root);

 private:
  InstanceGuard() = default;
  int m_lockFd = -1;  // the locked file, open for the guard's life
  std::unique_ptr<QLocalServer> m_server;
};

}  // namespace zq
