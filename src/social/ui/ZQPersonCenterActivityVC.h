#pragma once
// The listener groups' activity.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQPersonCenterActivityVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQPersonCenterActivityVC(QObject* parent = nullptr) : ZQBaseVC(parent) {
    setTitle(QStringLiteral("听友会"));
    setNotBuiltYet(true);
  }
};

}  // namespace zq
