#pragma once
// The announcers' radio.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQAnnouncerRadioVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQAnnouncerRadioVC(QObject* parent = nullptr) : ZQBaseVC(parent) {}
};

}  // namespace zq
