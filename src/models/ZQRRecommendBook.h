#pragma once
// A reader book recommended in one of the service's numbered slots (15 banner, 16 new, 17
// hot, 18 limited-time free, 19 listeners' picks).
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQRRecommendBook : public ZQBaseModel {
 public:
  qint64 bookId = 0;   // "id"
  qint64 resType = 0;  // "reType"
  QString priKey;
  QString name;
  QString cover;
  QString author;  // several are separated by "，"
  QString type;
  QString desc;
  qint64 contentState = 0;
  qint64 readers = 0;
  QString adTags;

  // Writes only the fields whose keys hold a value.
  void setPropertyValueFromDict(const QJsonObject& dict);
  // One blank record per object element, filled from it, in order; none when that gives none.
  static ZQOptionalList<ZQRRecommendBook> recommendBooksWithDicts(const QJsonArray& dicts);
};

}  // namespace zq
