#pragma once
// A recommendation section of the store and listen-bar pages: its head entity (title, the
// id behind "more", the publish type), its order, its items, attached links and pictures.
#include "models/ZQBaseModel.h"
#include "models/ZQEntity.h"

#include <QJsonValue>

namespace zq {

class ZQBook;
class ZQTopic;

class ZQRecommend : public ZQBaseModel {
 public:
  // The topic shape: a topic with its books, or a group of topics.
  qint64 rId = 0;
  QString rName;
  ZQList<ZQBook> bookListArray;
  ZQList<ZQTopic> categoryArray;
  qint64 arrayType = 0;  // 0 bookListArray holds the content, 1 categoryArray

  std::shared_ptr<ZQEntity> recommendEntity;
  qint64 recommendOrder = 0;
  ZQList<ZQEntity> entityList;
  ZQList<ZQEntity> attachList;
  ZQList<ZQEntity> separateList;  // set by the pages; empty after parsing

  // One section per object of the reply's "list" whose own "list" is not empty: head from
  // "url", "name", "type"; order from "order"; items from "url", "name", "type", "cover";
  // attached links from "publishList" ("reason" is the description). Empty for a reply
  // that is not an object.
  static ZQList<ZQRecommend> parseDataFromRecommend(const QJsonValue& reply);
  // The business adverts' form: head and items each from "url", "name", "desc",
  // "publishType" and "cover".
  static ZQList<ZQRecommend> parseDataFromBizRecommend(const QJsonValue& reply);
  // Topics with their books ("list": "topicId", "topicName", "bookList"), led by one
  // nameless record of "coverList" when that is an array. Empty for a reply that is not an
  // object; none when its "list" is not an array.
  static ZQOptionalList<ZQRecommend> getRecommendListWithDatasource(const QJsonValue& reply);
};

}  // namespace zq
