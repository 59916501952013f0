/*
 * Fills a ranking's bookList from a cached or a fresh reply. Both go through the same API parser
 * and booksOf, so the two sources give the same kind of list. Views read the books from the shared
 * ranking record; the success block carries only the model.
 */
#include "store/ui/rankings/ZQRankingSigleViewModel.h"

#include "API/ZQError.h"
#include "API/ZQGetRankItemListApi.h"
#include "models/ZQBookDetail.h"
#include "models/ZQRanking.h"

#include <QPointer>

namespace zq {

namespace {
// A reply without a book list gives an empty list, and null entries are dropped, so readers can
// use each element unchecked.
ZQList<ZQBook> booksOf(const ZQGetRankItemListApi& api) {
  ZQList<ZQBook> books;
  for (const auto& book : api.bookDetailList.value_or(ZQList<ZQBookDetail>()))
    if (book) books.append(book);
  return books;
}
}  // namespace

ZQRankingSigleViewModel::ZQRankingSigleViewModel(std::shared_ptr<ZQRanking> ranking, QObject* parent)
    : ZQBaseVCModel(parent), m_ranking(std::move(ranking)) {}

QString ZQRankingSigleViewModel::cacheKey() const {
  return QStringLiteral("%1_rankType%2_rangeType%3")
      .arg(QStringLiteral("ZQRankingSigleViewModel"))
      .arg(m_ranking ? m_ranking->rankType : 0)
      .arg(m_ranking ? m_ranking->rangeType : 0);
}

std::optional<QJsonValue> ZQRankingSigleViewModel::getObjectFromCache() {
  const auto stored = ObjectCache::getObjectFromCache();
  if (!stored || !m_ranking) return stored;
  // The API object serves only as a parser here; no request is started. The books are put in the
  // record as a side effect, while the caller gets the raw JSON back.
  auto api = ZQGetRankItemListApi::initWithRankType(m_ranking->rankType, m_ranking->rangeType, 1, kPageSize);
  api->parseResponseWithJSONObject(*stored);
  m_ranking->bookList = booksOf(*api);
  return stored;
}

void ZQRankingSigleViewModel::loadDataWithSuccessBlock(Success success, Failure failure) {
  loadWithCache(cachedLoadOf(this), std::move(success), std::move(failure));
}

void ZQRankingSigleViewModel::requestDataWithSuccessBlock(Success success, Failure failure) {
  const qint64 rankType = m_ranking ? m_ranking->rankType : 0;
  const qint64 rangeType = m_ranking ? m_ranking->rangeType : 0;
  auto api = ZQGetRankItemListApi::initWithRankType(rankType, rangeType, 1, kPageSize);
  const QPointer<ZQRankingSigleViewModel> self(this);
  // The reply fills the record this model was made with, even if the view moved on.
  const std::shared_ptr<ZQRanking> ranking = m_ranking;
  // The parsed books are read from api inside the block, which is why it is captured along with
  // the record.
  api->startWithParsedCompletionBlockWithSuccess(
      [self, success, api, ranking](ZQRequest& request) {
        if (ranking) ranking->bookList = booksOf(*api);
        // The record is already filled by now; only caching and the success call need the model to
        // be alive.
        if (!self) return;
        if (const auto reply = request.responseJSONObject()) self->cacheDataWithJsonObject(*reply);
        if (success) success(QVariant::fromValue(static_cast<QObject*>(self.data())));
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        // A request that carries no error of its own is reported as the default network error.
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

}  // namespace zq
