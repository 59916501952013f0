#pragma once
// The boutique store (精品).
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQBoutiqueViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQBoutiqueViewController(QObject* parent = nullptr) : ZQBaseVC(parent) {}
};

}  // namespace zq
