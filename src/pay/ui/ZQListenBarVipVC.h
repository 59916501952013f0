#pragma once
// The VIP zone: the listen tab's fourth page.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQListenBarVipVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQListenBarVipVC(QObject* parent = nullptr) : ZQBaseVC(parent) {}
};

}  // namespace zq
