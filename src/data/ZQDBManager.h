#pragma once
// The process-wide data-access object. It holds the one ZQDBOperation; the table
// operations are its methods. When the app's root folder changes (tests give every test
// its own) the operation is dropped and the next use opens the file under the new root.
#include <memory>
#include <mutex>

namespace zq {

class ZQDBOperation;

class ZQDBManager {
 public:
  static ZQDBManager& shareDBManager();

  // Created on the first call.
  ZQDBOperation& dbOperation();

 private:
  ZQDBManager();
  void reset();

  std::mutex m_mutex;
  std::shared_ptr<ZQDBOperation> m_dbOperation;
};

}  // namespace zq
