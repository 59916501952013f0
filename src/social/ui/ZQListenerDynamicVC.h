#pragma once
// The listener dynamics: what followed listeners and announcers are listening to.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQListenerDynamicVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQListenerDynamicVC(QObject* parent = nullptr) : ZQBaseVC(parent) {
    setTitle(QStringLiteral("听友动态"));
    setNotBuiltYet(true);
  }
};

}  // namespace zq
