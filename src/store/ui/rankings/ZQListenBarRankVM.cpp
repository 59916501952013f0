/*
 * Loads the ranking directory and two profile lists through one batch of three reusable requests.
 * A stored reply and a server reply take the same path: old results are cleared, the batch parses
 * the JSON into the requests, and getDataFromApi copies their results into the lists the screen
 * reads. Those lists change only in that last step, so a failed server request leaves the previous
 * ones in place.
 */
#include "store/ui/rankings/ZQListenBarRankVM.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQBookRankListApi.h"
#include "API/ZQBookRecommendTypesApi.h"
#include "API/ZQError.h"
#include "models/ZQRanking.h"
#include "models/ZQRecommend.h"

#include <QPointer>

namespace zq {

namespace {
constexpr qint64 kProfileSize = 8;
constexpr qint64 kRankPageSize = 8;
}  // namespace

ZQListenBarRankVM::ZQListenBarRankVM(QObject* parent) : ZQBaseVCModel(parent) {}

// Built once and then reused. The typed members and the array share the same request objects,
// which is why parsing through the batch fills the fields that getDataFromApi reads.
const QList<std::shared_ptr<ZQRequest>>& ZQListenBarRankVM::apiArray() {
  if (m_apiArray.isEmpty()) {
    m_boyApi = ZQBookRecommendTypesApi::initWithType(kBoyType, 0, kProfileSize);
    m_girlApi = ZQBookRecommendTypesApi::initWithType(kGirlType, 0, kProfileSize);
    m_rankApi = ZQBookRankListApi::initWithPageSize(kRankPageSize);
    m_apiArray = {m_boyApi, m_girlApi, m_rankApi};
  }
  return m_apiArray;
}

void ZQListenBarRankVM::resetResults() {
  apiArray();
  // The requests are reused; an earlier reply's results must not stand in for this one's.
  m_boyApi->recommends.clear();
  m_girlApi->recommends.clear();
  m_rankApi->rankList.reset();
}

// Lists and types are appended in pairs, so an index is valid for both: if only the girl request
// has a result, the list holds one entry and the types are {6}. Just the first recommend of each
// profile reply is used.
void ZQListenBarRankVM::getDataFromApi() {
  apiArray();
  m_rankList = m_rankApi->rankList.value_or(ZQList<ZQRanking>());
  m_boyAndGirlLoveList.clear();
  m_profileTypes.clear();
  if (!m_boyApi->recommends.isEmpty() && m_boyApi->recommends.first()) {
    m_boyAndGirlLoveList.append(m_boyApi->recommends.first());
    m_profileTypes.append(kBoyType);
  }
  if (!m_girlApi->recommends.isEmpty() && m_girlApi->recommends.first()) {
    m_boyAndGirlLoveList.append(m_girlApi->recommends.first());
    m_profileTypes.append(kGirlType);
  }
}

// Besides returning the stored JSON, this replaces the public lists with its contents; without a
// stored entry nothing is touched.
std::optional<QJsonValue> ZQListenBarRankVM::getObjectFromCache() {
  const auto stored = ObjectCache::getObjectFromCache();
  if (!stored) return std::nullopt;
  resetResults();
  ZQBatchOperationApi batch(apiArray());
  batch.parseResponseWithJSONObject(*stored);
  getDataFromApi();
  return stored;
}

void ZQListenBarRankVM::loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) {
  loadWithCache(cachedLoadOf(this), std::move(success), std::move(failure), ignoreCache);
}

void ZQListenBarRankVM::requestDataWithSuccessBlock(Success success, Failure failure) {
  resetResults();
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(apiArray());
  const QPointer<ZQListenBarRankVM> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success, failure, batch](ZQRequest& request) {
        if (!self) return;
        const auto reply = request.responseJSONObject();
        // The gateway answered but carried no results: a failure without an error.
        if (!reply || !batch->parseResponseWithJSONObject(*reply)) {
          if (failure) failure(nullptr);
          return;
        }
        // Stored only after parsing succeeded, so a reply without results never overwrites a
        // usable cache entry.
        self->cacheDataWithJsonObject(*reply);
        self->getDataFromApi();
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
