#pragma once
// One chosen reason of a problem report, and the report that carries it: the reported
// item (id and kind), the reason's code and text, and where in the item the problem is.
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQQuestion : public ZQBaseModel {
 public:
  qint64 entityId = 0;
  quint64 entityType = 0;
  qint64 type = 0;
  QString errorPosition;
  QString content;
};

}  // namespace zq
