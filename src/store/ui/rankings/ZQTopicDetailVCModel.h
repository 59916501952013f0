#pragma once
// The data of a topic's detail page: the topic's books and, in the standard style, two
// other topics to suggest, loaded in one gateway batch. The last good reply is kept per
// topic and answers at once on the next visit (and whenever the service fails); loading
// also primes the like manager with the topic's like state and count.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QJsonValue>
#include <memory>
#include <optional>

namespace zq {

class ZQRequest;
class ZQTopic;

class ZQTopicDetailVCModel : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  enum Style : qint64 { kStyleStandard = 0, kStyleBooksOnly = 1 };

  explicit ZQTopicDetailVCModel(QObject* parent = nullptr);
  ~ZQTopicDetailVCModel() override;

  std::shared_ptr<ZQTopic> topicInfo;
  qint64 style = kStyleStandard;
  bool showMoreButton = false;
  std::shared_ptr<ZQTopic> leftMoreTopic;
  std::shared_ptr<ZQTopic> rightMoreTopic;

  // Success may come twice for one load: the stored reply first, the fresh one later.
  // The success callback's data is this model.
  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  void loadDataWithSuccessBlock(Success success, Failure failure) override {
    loadDataWithSuccessBlock(std::move(success), std::move(failure), false);
  }
  void requestDataWithSuccessBlock(Success success, Failure failure);

  // The requests, made on first use and kept: they keep the parameters of the first topic.
  const QList<std::shared_ptr<ZQRequest>>& apiArray();
  // Copies the parsed replies into topicInfo and the suggestions.
  void handleApiData();
  void setupMoreTopicWithTopicList(const ZQList<ZQBaseModel>& topics);

  // "ZQTopicDetailVCModel_TopicID<tId>".
  QString cacheKey() const override;
  // The stored reply, applied to the topic; none when there is none or its book list is
  // unusable.
  std::optional<QJsonValue> getObjectFromCache();

 private:
  // Hands `reply` to the requests as a gateway reply; false when the batch refuses it or
  // the book list is unusable (nothing is applied then).
  bool distribute(const QJsonValue& reply);

  QList<std::shared_ptr<ZQRequest>> m_apiArray;
};

}  // namespace zq
