/*
 * Packs the topic, page and sort order into the query and keeps the topic read from the reply.
 */
#include "API/ZQBookListForTopicApi.h"

#include "models/ZQTopic.h"

namespace zq {

std::shared_ptr<ZQBookListForTopicApi> ZQBookListForTopicApi::initWithTopicId(qint64 topicId, qint64 pageNum,
                                                                              qint64 pageSize, quint64 sortType) {
  // The query is fixed here, so another page or order needs a new request object.
  return std::make_shared<ZQBookListForTopicApi>(QVariantMap{{QStringLiteral("topicId"), topicId},
                                                             {QStringLiteral("pageNum"), pageNum},
                                                             {QStringLiteral("pageSize"), pageSize},
                                                             {QStringLiteral("sort"), sortType}});
}

bool ZQBookListForTopicApi::parseResponseWithJSONObject(const QJsonValue& json) {
  // Assigned before the check, so a reply without a topic also clears one read earlier and then
  // answers false.
  topic = ZQTopic::getTopicWithDatasource(json);
  return topic != nullptr;
}

}  // namespace zq
