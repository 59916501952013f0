#pragma once
// The price and purchase state of one book for the logged-in user, as the purchase flow
// fetches it and the database caches it. Section sets travel as range text; a null text
// means the book has none.
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQListenPriceModel : public ZQBaseModel {
 public:
  qint64 entityId = 0;  // the book
  qint64 sectionCount = 0;
  qint64 payType = 0;  // 0 free
  qint64 price = 0;    // price of one section
  QString freeSectionsStr;
  QString buySectionsStr;
  QString discountStr;
};

}  // namespace zq
