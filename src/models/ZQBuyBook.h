#pragma once
// A book of the bought-books list, as far as the list badges read it; the payments area
// completes the record.
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQBuyBook : public ZQBaseModel {
 public:
  qint64 bId = 0;
  QString name;
  QString cover;
  qint64 strategy = 0;  // raw membership bits
  qint64 payType = 0;   // 0 free
};

}  // namespace zq
