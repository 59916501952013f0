#include "API/ZQTopicListApi.h"

#include "models/ZQEntity.h"
#include "models/ZQTopic.h"

namespace zq {

std::shared_ptr<ZQTopicListApi> ZQTopicListApi::initWithType(quint64 type, qint64 page, qint64 size, qint64 sort) {
  return std::make_shared<ZQTopicListApi>(QVariantMap{{QStringLiteral("type"), type},
                                                      {QStringLiteral("p"), page},
                                                      {QStringLiteral("size"), size},
                                                      {QStringLiteral("sort"), sort}},
                                          false);
}

std::shared_ptr<ZQTopicListApi> ZQTopicListApi::initWithType(quint64 type, quint64 isTop) {
  return std::make_shared<ZQTopicListApi>(QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("isTop"), isTop}},
                                          true);
}

namespace {
template <class T>
ZQList<ZQBaseModel> asModels(const ZQList<T>& records) {
  ZQList<ZQBaseModel> models;
  models.reserve(records.size());
  for (const auto& record : records) models.append(record);
  return models;
}
}  // namespace

bool ZQTopicListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  if (m_isTopTopic) {
    topicList = asModels(ZQEntity::parseDataFromTopicRecommend(json));
  } else if (const auto topics = ZQTopic::getTopicListWithDatasource(json)) {
    topicList = asModels(*topics);
  } else {
    topicList.reset();
  }
  return topicList.has_value();
}

}  // namespace zq
