/*
 * Loads the topic list page by page and keeps the joined result together with the page counter and
 * the has-more flag. A first page goes through the cache and may then be requested; a later page
 * always goes to the server and is appended. Callbacks receive the whole list so far, not just the
 * new page.
 */
#include "store/ui/rankings/ZQTopicListVCModel.h"

#include "API/ZQError.h"
#include "API/ZQTopicListApi.h"
#include "models/ZQTopic.h"

#include <QPointer>

namespace zq {

namespace {
constexpr quint64 kTopicType = 1;
constexpr qint64 kSort = 1;
// Applies to a first page read from the cache; server replies are measured against kPageSize
// instead.
constexpr qint64 kCachedPageForMore = 20;

// A missing list gives an empty one, and null records or records of another type are dropped, so
// the result holds no null entries.
ZQList<ZQTopic> topicsOf(const ZQOptionalList<ZQBaseModel>& records) {
  ZQList<ZQTopic> topics;
  for (const auto& record : records.value_or(ZQList<ZQBaseModel>()))
    if (auto topic = std::dynamic_pointer_cast<ZQTopic>(record)) topics.append(topic);
  return topics;
}
}  // namespace

ZQTopicListVCModel::ZQTopicListVCModel(QObject* parent) : ZQBaseVCModel(parent) {}

// The cache holds the raw reply, which is parsed again here. Nothing stored and a failed parse
// both come back as nullopt.
std::optional<ZQList<ZQTopic>> ZQTopicListVCModel::getObjectFromCache() {
  const auto stored = ObjectCache::getObjectFromCache();
  if (!stored) return std::nullopt;
  const auto topics = ZQTopic::getTopicListWithDatasource(*stored);
  if (!topics) return std::nullopt;
  return *topics;
}

void ZQTopicListVCModel::loadDataWithFirstPage(bool firstPage, bool isCache, ListBlock success, Failure failure) {
  if (!firstPage) {
    requestDataWithFirstPage(false, std::move(success), std::move(failure));
    return;
  }
  // Reset before the cache is read, so that load-more asks for page 2 even when page one came from
  // the cache.
  m_curPage = 1;
  loadWithCache({.readCache =
                     [this] {
                       m_topicList = getObjectFromCache().value_or(ZQList<ZQTopic>());
                       // An empty cached list counts as no cache at all.
                       if (m_topicList.isEmpty()) return false;
                       m_hasNextPage = m_topicList.size() >= kCachedPageForMore;
                       return true;
                     },
                 .cacheIsValid = [this] { return checkCacheValid(); },
                 // The reply answers the model's own block.
                 .request = [this, success, failure](const Success&, const Failure&) {
                   requestDataWithFirstPage(true, success, failure);
                 }},
                answering<ZQTopicListVCModel>([success](ZQTopicListVCModel* model) {
                  if (success) success(model->m_topicList);
                }),
                nullptr, !isCache);
}

// The counter moves on before the request is sent and is put back on failure: from page 2 it
// becomes 3, and an error returns it to 2.
void ZQTopicListVCModel::requestDataWithFirstPage(bool firstPage, ListBlock success, Failure failure) {
  const qint64 previousPage = m_curPage;
  const qint64 page = firstPage ? 1 : m_curPage + 1;
  if (!firstPage) m_curPage = page;
  auto api = ZQTopicListApi::initWithType(kTopicType, page, kPageSize, kSort);
  const QPointer<ZQTopicListVCModel> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, api, page](ZQRequest& request) {
        if (!self) return;
        const ZQList<ZQTopic> topics = topicsOf(api->topicList);
        // Tests the page captured with the request, since m_curPage may have changed by the time
        // of the reply. Only page one is written to the cache.
        if (page == 1) {
          self->m_topicList = topics;
          if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply);
        } else {
          self->m_topicList.append(topics);
        }
        // A full page means there may be more: 50 topics set the flag, 49 clear it.
        self->m_hasNextPage = topics.size() > kPageSize - 1;
        if (success) success(self->m_topicList);
      },
      [self, failure, firstPage, previousPage](ZQRequest& request) {
        if (!self) return;
        // The page that failed is asked for again next time.
        if (!firstPage) self->m_curPage = previousPage;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
