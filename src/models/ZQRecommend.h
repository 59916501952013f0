#pragma once
// A recommendation section of the store and listen-bar pages: its head entity (title, the
// id behind "more", the publish type), its order, its items, attached links and pictures.
#include "models/ZQBaseModel.h"
#include "models/ZQEntity.h"

#include <QJsonValue>

namespace zq {

class ZQRecommend : public ZQBaseModel {
 public:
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
};

}  // namespace zq
