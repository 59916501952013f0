#pragma once
// A reader book recommended in one of the service's numbered slots (15 banner, 16 new, 17
// hot, 18 limited-time free, 19 listeners' picks).
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <memory>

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

  // Defaults: integers 0, the name, cover, author, type and description texts empty (not
  // absent); priKey and adTags stay absent.
  void initialize();
  // Defaults, then the keys present. A record made blank and filled by
  // setPropertyValueFromDict alone keeps absent texts absent.
  static std::shared_ptr<ZQRRecommendBook> initWithDictionary(const QJsonObject& dict);
  // Writes only the fields whose keys hold a value of a kind that reads as the field's;
  // anything else leaves the field as it was.
  void setPropertyValueFromDict(const QJsonObject& dict);
  // Seconds for which a stored record counts as fresh: one day, as for the reader's records.
  static double validTime() { return 86400; }
  // One blank record per object element, filled from it, in order; none when that gives none.
  static ZQOptionalList<ZQRRecommendBook> recommendBooksWithDicts(const QJsonArray& dicts);
};

}  // namespace zq
