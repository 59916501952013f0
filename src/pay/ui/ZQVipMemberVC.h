#pragma once
// The VIP membership page: packages, privileges and agreement.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQVipMemberVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQVipMemberVC(QObject* parent = nullptr) : ZQBaseVC(parent) {}
};

}  // namespace zq
