#pragma once
// The hot announcers list.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQHotAnnouncerVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQHotAnnouncerVC(QObject* parent = nullptr) : ZQBaseVC(parent) {
    setTitle(QStringLiteral("热门主播"));
    setNotBuiltYet(true);
  }
};

}  // namespace zq
