#pragma once
// A topic with its book list.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQTopic;

class ZQBookListForTopicApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQBookListForTopicApi> initWithTopicId(qint64 topicId, qint64 pageNum, qint64 pageSize,
                                                                quint64 sortType);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetBookByTopic.action"); }
  // True when a topic was read.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  std::shared_ptr<ZQTopic> topic;
};

}  // namespace zq
