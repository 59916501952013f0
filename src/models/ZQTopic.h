#pragma once
// A topic: a themed list of books. The rankings, topics and lists area owns its screens.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQBKCategoryRecommend;
class ZQBookDetail;
class ZQEntity;

class ZQTopic : public ZQBaseModel {
 public:
  qint64 tId = 0;
  QString name;
  QString desc;
  QString cover;
  qint64 count = 0;
  qint64 type = 0;
  qint64 top = 0;
  ZQList<ZQBookDetail> booklistArray;
  qint64 likeCount = 0;
  qint64 isLike = 0;

  // No result for an absent reply, one that is not an object, or a "list" that is not a
  // non-empty array.
  static ZQOptionalList<ZQTopic> getTopicListWithDatasource(const QJsonValue& reply);
  // No result unless the reply is an object with a "list" array (null counts as empty).
  static std::shared_ptr<ZQTopic> getTopicWithDatasource(const QJsonValue& reply);
  static std::shared_ptr<ZQTopic> convertToTopicFromEntity(const ZQEntity& entity);
  // The recommended topic of a category-index entry: its topic id, name, cover, description.
  static std::shared_ptr<ZQTopic> topicWithRecommend(const ZQBKCategoryRecommend& recommend);
};

}  // namespace zq
