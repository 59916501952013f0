/*
 * Feeds the book list from one parser, whether the JSON comes from the cache or the network. A
 * load goes through loadWithCache; the cache read fills m_bookList as a side effect, while a
 * network reply is written to the cache first and then replaces the list.
 */
#include "store/ui/rankings/ZQRanklistVCModel.h"

#include "API/ZQBookListForTopicApi.h"
#include "API/ZQError.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQTopic.h"

#include <QPointer>

namespace zq {

ZQRanklistVCModel::ZQRanklistVCModel(std::shared_ptr<ZQCustomCategory> category, qint64 viewType, QObject* parent)
    : ZQBaseVCModel(parent), m_category(std::move(category)), m_viewType(viewType) {}

// Without a category the id is 0, and the request and the cache key still use it.
qint64 ZQRanklistVCModel::topicId() const { return m_category ? m_category->ccOther : 0; }

QString ZQRanklistVCModel::cacheKey() const {
  return QStringLiteral("%1_viewType%2_topic%3").arg(QStringLiteral("ZQRanklistVCModel")).arg(m_viewType).arg(topicId());
}

std::optional<QJsonValue> ZQRanklistVCModel::getObjectFromCache() {
  const auto stored = ObjectCache::getObjectFromCache();
  if (!stored) return std::nullopt;
  // Built only for its parser; no request is started here.
  auto api = ZQBookListForTopicApi::initWithTopicId(topicId(), 1, kPageSize, 0);
  api->parseResponseWithJSONObject(*stored);
  m_bookList = api->topic ? api->topic->booklistArray : ZQList<ZQBookDetail>();
  return stored;
}

void ZQRanklistVCModel::loadDataWithSuccessBlock(Success success, Failure failure) {
  loadWithCache(cachedLoadOf(this), std::move(success), std::move(failure));
}

void ZQRanklistVCModel::requestDataWithSuccessBlock(Success success, Failure failure) {
  auto api = ZQBookListForTopicApi::initWithTopicId(topicId(), 1, kPageSize, 0);
  const QPointer<ZQRanklistVCModel> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, api](ZQRequest& request) {
        if (!self) return;
        const ZQList<ZQBookDetail> books = api->topic ? api->topic->booklistArray : ZQList<ZQBookDetail>();
        // An empty reply leaves the earlier cache entry in place, yet still empties m_bookList and
        // counts as success.
        if (!books.isEmpty())
          if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply);
        self->m_bookList = books;
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [self, failure](ZQRequest& request) {
        // Once the model is gone, neither callback reaches the caller.
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
