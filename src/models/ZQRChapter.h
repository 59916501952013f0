#pragma once
// One chapter of an e-book in the reader, as its chapter table keeps it.
#include "models/ZQBaseModel.h"

#include <QString>

namespace zq {

class ZQRChapter : public ZQBaseModel {
 public:
  qint64 chapterId = 0;
  qint64 serverSection = 0;  // the section number the service gives
  qint64 section = 0;        // chapter number, counted from 1
  qint64 bookId = 0;
  qint64 price = 0;
  qint64 wordCount = 0;
  qint64 readStatus = 0;
  qint64 payType = 0;
  qint64 bought = 0;
  QString title;
  QString contentURL;
  double updateTime = 0;   // seconds since 1970
  double getPathTime = 0;  // seconds since 1970 when the content address was fetched
  QString attchContent;
};

}  // namespace zq
