#pragma once
// A book of the VIP lists, as far as the list badges read it; the VIP area completes it.
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQVipBook : public ZQBaseModel {
 public:
  qint64 bId = 0;
  QString name;
  QString cover;
  qint64 strategy = 0;  // raw membership bits
  qint64 payType = 0;   // 0 free
};

}  // namespace zq
