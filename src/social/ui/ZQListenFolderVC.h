#pragma once
// The folders of listen collections.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQListenFolderVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQListenFolderVC(QObject* parent = nullptr) : ZQBaseVC(parent) {}
};

}  // namespace zq
