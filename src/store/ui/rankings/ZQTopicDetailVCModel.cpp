/*
 * Builds the requests of a topic page once, runs them as one batch and copies the parsed results
 * into a ZQTopic that the caller may share. A fresh reply and a stored one take the same path: old
 * results are cleared, the batch fills the request objects, the book list is checked, and then
 * handleApiData copies the fields. The style and the topic have to be set before the first load,
 * because the request list is built from them and then kept.
 */
#include "store/ui/rankings/ZQTopicDetailVCModel.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQBookListForTopicApi.h"
#include "API/ZQTopicListApi.h"
#include "models/ZQBookDetail.h"
#include "models/ZQTopic.h"
#include "social/ZQLikeManager.h"

#include <QPointer>

namespace zq {

namespace {
// The topic's books: page 0 of up to 500, default order.
constexpr qint64 kBooksPage = 0;
constexpr qint64 kBooksPageSize = 500;
// Topics to suggest: three of type 1, first page, sort 1.
constexpr quint64 kMoreTopicType = 1;
constexpr qint64 kMoreTopicSize = 3;
constexpr qint64 kMoreTopicSort = 1;
}  // namespace

ZQTopicDetailVCModel::ZQTopicDetailVCModel(QObject* parent) : ZQBaseVCModel(parent) {}
ZQTopicDetailVCModel::~ZQTopicDetailVCModel() = default;

// Without a topic the id part is 0.
QString ZQTopicDetailVCModel::cacheKey() const {
  return QStringLiteral("%1_TopicID%2").arg(QStringLiteral("ZQTopicDetailVCModel")).arg(topicInfo ? topicInfo->tId : 0);
}

const QList<std::shared_ptr<ZQRequest>>& ZQTopicDetailVCModel::apiArray() {
  // The order matters: other methods cast the first entry to the book list request and the second
  // to the topic list request without a check. Books-only style has one entry, hence their size
  // tests.
  if (m_apiArray.isEmpty()) {
    const qint64 topicId = topicInfo ? topicInfo->tId : 0;
    m_apiArray.append(ZQBookListForTopicApi::initWithTopicId(topicId, kBooksPage, kBooksPageSize, 0));
    if (style != kStyleBooksOnly) {
      m_apiArray.append(ZQTopicListApi::initWithType(kMoreTopicType, 1, kMoreTopicSize, kMoreTopicSort));
    }
  }
  return m_apiArray;
}

bool ZQTopicDetailVCModel::distribute(const QJsonValue& reply) {
  const auto& apis = apiArray();
  auto books = std::static_pointer_cast<ZQBookListForTopicApi>(apis.first());
  // The request objects outlive a reply, so an old result left here would make the final test pass
  // for a reply that has no book list.
  books->topic.reset();
  if (apis.size() > 1) std::static_pointer_cast<ZQTopicListApi>(apis.at(1))->topicList.reset();
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apis);
  // A book-list result without a usable list is no answer: the page would go blank.
  return batch->parseResponseWithJSONObject(reply) && books->topic;
}

void ZQTopicDetailVCModel::handleApiData() {
  const auto& apis = apiArray();
  // The fields are written into the existing object rather than into a new one, so a view
  // controller holding the same pointer sees them. The id is not taken from the reply.
  if (!topicInfo) topicInfo = std::make_shared<ZQTopic>();
  const auto topic = std::static_pointer_cast<ZQBookListForTopicApi>(apis.first())->topic;
  topicInfo->cover = topic ? topic->cover : QString();
  topicInfo->desc = topic ? topic->desc : QString();
  topicInfo->booklistArray = topic ? topic->booklistArray : ZQList<ZQBookDetail>();
  topicInfo->name = topic ? topic->name : QString();
  topicInfo->isLike = topic ? topic->isLike : 0;
  topicInfo->likeCount = topic ? topic->likeCount : 0;
  if (style == kStyleStandard && apis.size() > 1) {
    // A missing topic list counts as an empty one, so a failed suggestion request hides the button
    // but does not spoil the books.
    const auto list = std::static_pointer_cast<ZQTopicListApi>(apis.at(1))->topicList.value_or(ZQList<ZQBaseModel>());
    // The size is taken before the current topic is filtered out. For topic 7 and the reply 7, 8,
    // 9 the button shows, with 8 on the left and 9 on the right.
    showMoreButton = list.size() > 2;
    setupMoreTopicWithTopicList(list);
  }
}

void ZQTopicDetailVCModel::setupMoreTopicWithTopicList(const ZQList<ZQBaseModel>& topics) {
  const qint64 current = topicInfo ? topicInfo->tId : 0;
  ZQList<ZQTopic> others;
  for (const auto& element : topics) {
    // Null entries and models of another type give a null cast and are skipped.
    const auto topic = std::dynamic_pointer_cast<ZQTopic>(element);
    if (topic && topic->tId != current) others.append(topic);
  }
  if (others.isEmpty()) return;
  leftMoreTopic = others.at(0);
  if (others.size() > 1) rightMoreTopic = others.at(1);
}

std::optional<QJsonValue> ZQTopicDetailVCModel::getObjectFromCache() {
  const auto stored = getObjectFromCacheWithKey(cacheKey());
  // A refused reply stops here, before topicInfo is touched.
  if (!stored || !distribute(*stored)) return std::nullopt;
  handleApiData();
  return stored;
}

void ZQTopicDetailVCModel::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  loadWithCache(cachedLoadOf(this), std::move(success), std::move(failure), ignoreCache);
}

void ZQTopicDetailVCModel::requestDataWithSuccessBlock(Success success, Failure failure) {
  // Results of an earlier reply must not stand in for a part this reply lacks.
  const auto& apis = apiArray();
  std::static_pointer_cast<ZQBookListForTopicApi>(apis.first())->topic.reset();
  if (apis.size() > 1) std::static_pointer_cast<ZQTopicListApi>(apis.at(1))->topicList.reset();
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apiArray());
  const QPointer<ZQTopicDetailVCModel> self(this);
  const Failure failed = fallingBackToCache([this] { return bool(getObjectFromCache()); }, success, failure);
  batch->startWithProcessedCompletionBlockWithSuccess(
      [self, success, failure, failed](ZQRequest& request) {
        if (!self) return;
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        const QJsonValue list = reply.toObject().value(QLatin1String("list"));
        // This exit calls failure directly, not the cache fallback in failed, and passes a null
        // error, so callers must be ready for null.
        if (!reply.isObject() || !list.isArray() || list.toArray().isEmpty()) {
          if (failure) failure(nullptr);
          return;
        }
        // The batch has handed each request its part already; an unusable book list
        // counts as a failed request.
        const auto books = std::static_pointer_cast<ZQBookListForTopicApi>(self->apiArray().first());
        if (!books->topic) {
          failed(ZQError::defaultNetworkError());
          return;
        }
        // Must come before the like manager calls: it fills in the count and like state they read,
        // and makes sure topicInfo exists.
        self->handleApiData();
        auto& likes = ZQLikeManager::shareLikeManager();
        likes.cacheTopicId(self->topicInfo->tId, self->topicInfo->likeCount);
        likes.cachelikeEntity(self->topicInfo, self->topicInfo->isLike != 0);
        // The whole raw reply is stored, and only after the checks above, so an unusable one does
        // not replace the last good one and distribute can parse it again later.
        self->cacheDataWithJsonObject(reply, self->cacheKey());
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [failed](ZQRequest& request) { failed(request.error()); });
}

}  // namespace zq
