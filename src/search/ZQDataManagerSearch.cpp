/*
 * Turns a keyword and a type code into one of the search requests and hands the reply's list, or
 * the error, to the caller's blocks. The paged kinds differ only in request class and parameters.
 * The combined kind takes its shape from a process-wide flag, which must be set before the search
 * is started, and is remembered so that the next one can cut off its blocks.
 */
#include "search/ZQDataManagerSearch.h"

#include <QJsonObject>
#include <QVariantMap>

#include "API/ZQAllSearchApi.h"
#include "API/ZQAnnouncerSearchApi.h"
#include "API/ZQBookSearchApi.h"
#include "API/ZQListenFolderSearchApi.h"
#include "API/ZQProgramSearchApi.h"
#include "API/ZQReadBookSearchApi.h"
#include "API/ZQSearchListApi.h"

namespace zq {

namespace {

// Weak, so remembering a request does not keep it alive; once its last owner lets go, lock() gives
// null and there is nothing left to silence.
std::weak_ptr<ZQAllSearchApi>& lastAllSearch() {
  static std::weak_ptr<ZQAllSearchApi> api;
  return api;
}

bool& instantFlag() {
  static bool instant = false;
  return instant;
}

// The reply's "list" when it is an array.
std::optional<QJsonArray> replyList(const ZQRequest& request) {
  // A reply that is JSON but not an object turns into an empty object here, so it ends as "no
  // list" and not as an error.
  const auto json = request.responseJSONObject();
  if (!json) return std::nullopt;
  const QJsonValue list = json->toObject().value(QLatin1String("list"));
  if (!list.isArray()) return std::nullopt;
  return list.toArray();
}

// Either block may be empty. A reply without a usable list still goes to `finish`; `failure` is
// kept for a request that failed.
void start(const std::shared_ptr<ZQRequest>& request, ZQSearchFinishBlock finish, ZQSearchFailureBlock failure) {
  request->startWithProcessedCompletionBlockWithSuccess(
      [finish = std::move(finish)](ZQRequest& done) {
        if (finish) finish(replyList(done));
      },
      [failure = std::move(failure)](ZQRequest& done) {
        if (failure) failure(done.error());
      });
}

}  // namespace

void getKeywordListWithFinishBlock(std::function<void(const QJsonArray& list)> finish, ZQSearchFailureBlock failure) {
  auto api = std::make_shared<ZQSearchListApi>(
      QVariantMap{{QStringLiteral("pageNum"), 1}, {QStringLiteral("pageSize"), 100}});
  // `failure` is copied into both handlers because the success path needs it too, for a reply that
  // holds no words.
  api->startWithProcessedCompletionBlockWithSuccess(
      [finish = std::move(finish), failure](ZQRequest& done) {
        const auto list = replyList(done);
        if (list && !list->isEmpty()) {
          if (finish) finish(*list);
        } else if (failure) {
          failure(nullptr);
        }
      },
      [failure](ZQRequest& done) {
        if (failure) failure(done.error());
      });
}

void getSearchResultsWithKeyword(const QString& keyword, qint64 searchType, qint64 pageNum, qint64 pageSize,
                                 ZQSearchFinishBlock finish, ZQSearchFailureBlock failure) {
  // Neither block runs for a code outside 0 to 6. The check also lets the default case of the
  // switch below stand for e-books alone.
  if (searchType < ZQSearchTypeBook || searchType > ZQSearchTypeReadBook) return;

  if (searchType == ZQSearchTypeAll) {
    // Must come before the new request is stored, as that overwrites the only handle on the old
    // one. The page arguments play no part in this branch.
    if (const auto previous = lastAllSearch().lock()) previous->clearCompletionBlock();
    const auto api = ZQAllSearchApi::allSearchApiWithKeyWords(keyword, instantFlag());
    lastAllSearch() = api;
    start(api, std::move(finish), std::move(failure));
    return;
  }

  QVariantMap params{{QStringLiteral("keyWord"), keyword}};
  // The e-book search names its paging differently: page 2 of 20 goes out as p=2, s=20, elsewhere
  // as pageNum=2, pageSize=20.
  if (searchType == ZQSearchTypeReadBook) {
    params.insert(QStringLiteral("p"), pageNum);
    params.insert(QStringLiteral("s"), pageSize);
  } else {
    params.insert(QStringLiteral("pageNum"), pageNum);
    params.insert(QStringLiteral("pageSize"), pageSize);
  }
  // Both book codes share one request class, so this parameter is all that tells them apart.
  if (searchType == ZQSearchTypeBook || searchType == ZQSearchTypeBookSecond) {
    params.insert(QStringLiteral("type"), searchType);
  }

  std::shared_ptr<ZQRequest> api;
  switch (searchType) {
    case ZQSearchTypeBook:
    case ZQSearchTypeBookSecond: api = std::make_shared<ZQBookSearchApi>(params); break;
    case ZQSearchTypeProgramme: api = std::make_shared<ZQProgramSearchApi>(params); break;
    case ZQSearchTypeAnnouncer: api = std::make_shared<ZQAnnouncerSearchApi>(params); break;
    case ZQSearchTypeListenCollection: api = std::make_shared<ZQListenFolderSearchApi>(params); break;
    default: api = std::make_shared<ZQReadBookSearchApi>(params); break;
  }
  start(api, std::move(finish), std::move(failure));
}

std::shared_ptr<ZQAllSearchApi> currentAllSearchApi() { return lastAllSearch().lock(); }

// Only replaces what is remembered; unlike a new combined search, it does not silence the previous
// request.
void setCurrentAllSearchApi(const std::shared_ptr<ZQAllSearchApi>& api) { lastAllSearch() = api; }

bool isInstantSearch() { return instantFlag(); }

void setIsInstantSearch(bool instant) { instantFlag() = instant; }

}  // namespace zq
