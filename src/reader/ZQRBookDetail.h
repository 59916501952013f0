#pragma once
// A book of the reader as its detail page shows it: the fields sharing reads. The reader's
// text pipeline fills the rest of it.
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQRBookDetail : public ZQBaseModel {
 public:
  qint64 bookId = 0;
  QString name;
  QString author;
  QString cover;
  qint64 payType = 0;    // 0: free
  QString freeSections;  // the book's free chapters; empty when none
};

}  // namespace zq
