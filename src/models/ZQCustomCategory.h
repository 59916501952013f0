#pragma once
// A custom list shown like a category: an entry of the ranking directory or of a topic
// list. `ccOther` carries the number the kind of list needs (a sort type, a topic id or
// the pin mark).
#include "models/ZQCategory.h"

namespace zq {

class ZQCustomCategory : public ZQCategory {
 public:
  ZQCustomCategory();

  qint64 ccType = 0;   // kind of list; 2 for a topic ranking list
  qint64 ccOther = 0;  // sort type (ccType 1), topic id or pin mark
  qint64 cFId = 0;     // -104 ranking-list entry, -105 topic-list entry
  QString desc;
  QString insideCover;
  double lastUpdateTime = 0;

  static constexpr qint64 kRankingListMark = -104;
  static constexpr qint64 kTopicListMark = -105;

  // Both: empty list for a reply that is not an object, none when "list" is not an array.
  static ZQOptionalList<ZQCustomCategory> getBookRankingListWithDatasource(const QJsonValue& reply);
  static ZQOptionalList<ZQCustomCategory> getBookTopicListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
