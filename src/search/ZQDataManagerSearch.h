#pragma once
// The search requests of the data manager: the hot keywords and one page of results of
// one kind, or the first results of every kind at once through the gateway (type 5).
// Search type codes: 0 and 1 books (the book search's two types), 2 programmes,
// 3 announcers, 4 listen collections, 5 all kinds at once, 6 e-books; any other code
// starts nothing. Main thread only; at most one block runs, once, on the main thread.
#include <QJsonArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "API/ZQError.h"

namespace zq {

class ZQAllSearchApi;

using ZQSearchFinishBlock = std::function<void(const std::optional<QJsonArray>& list)>;
using ZQSearchFailureBlock = std::function<void(const ZQErrorPtr& error)>;

enum ZQSearchType : qint64 {
  ZQSearchTypeBook = 0,
  ZQSearchTypeBookSecond = 1,
  ZQSearchTypeProgramme = 2,
  ZQSearchTypeAnnouncer = 3,
  ZQSearchTypeListenCollection = 4,
  ZQSearchTypeAll = 5,
  ZQSearchTypeReadBook = 6,
};

// {"pageNum": 1, "pageSize": 100}. `finish` gets a non-empty "list"; a missing, null,
// empty or non-array "list" calls `failure` with no error.
void getKeywordListWithFinishBlock(std::function<void(const QJsonArray& list)> finish, ZQSearchFailureBlock failure);

// One page of results. `finish` gets the reply's "list" (the gateway's entries for type
// 5), or nothing when it is missing, null or not an array. A new combined search silences
// the one before it: that one runs on, but its caller hears nothing more.
void getSearchResultsWithKeyword(const QString& keyword, qint64 searchType, qint64 pageNum, qint64 pageSize,
                                 ZQSearchFinishBlock finish, ZQSearchFailureBlock failure);

// The combined search started last, while the request layer still holds it.
std::shared_ptr<ZQAllSearchApi> currentAllSearchApi();
void setCurrentAllSearchApi(const std::shared_ptr<ZQAllSearchApi>& api);
// The shape of the next combined search (four kinds while typing, else five).
bool isInstantSearch();
void setIsInstantSearch(bool instant);

}  // namespace zq
