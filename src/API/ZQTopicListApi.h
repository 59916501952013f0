#pragma once
// Topic lists: a page of topics, or the top topics of the listen bar as entities.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQTopicListApi : public ZQParamsApi {
 public:
  ZQTopicListApi(QVariantMap params, bool isTopTopic) : ZQParamsApi(std::move(params)), m_isTopTopic(isTopTopic) {}
  // "type", "p", "size", "sort": ZQTopic records.
  static std::shared_ptr<ZQTopicListApi> initWithType(quint64 type, qint64 page, qint64 size, qint64 sort);
  // "type", "isTop": ZQEntity records.
  static std::shared_ptr<ZQTopicListApi> initWithType(quint64 type, quint64 isTop);

  bool isTopTopic() const { return m_isTopTopic; }

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetTopicList.action"); }
  // True when there is a list.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  // ZQTopic records, or ZQEntity records when isTopTopic().
  ZQOptionalList<ZQBaseModel> topicList;

 private:
  bool m_isTopTopic = false;
};

}  // namespace zq
