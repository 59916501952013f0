#pragma once
// The combined search: the catalogue searches asked at once in one parallel gateway batch,
// and the readings of its reply.
#include <QJsonArray>
#include <QList>

#include "API/ZQBatchOperationApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQAllSearchApi : public ZQBatchOperationApi {
 public:
  using ZQBatchOperationApi::ZQBatchOperationApi;

  // While typing (instant): announcers, books, programmes, e-books. Otherwise: books,
  // programmes, e-books, announcers, listen collections.
  static std::shared_ptr<ZQAllSearchApi> allSearchApiWithKeyWords(const QString& keyWords, bool isInstantSearch);
  // The found records of each search with hits, in the order of the reply's items (a few
  // of each); none when nothing was found.
  static std::optional<QList<ZQList<ZQBaseModel>>> allItemsWithDicts(const QJsonArray& list, bool isInstantSearch);
  // The positive "count" of each search's reply; none when there is none.
  static std::optional<QList<qint64>> itemCountsWithDicts(const QJsonArray& list);
  // "status" present and 0.
  static bool isSearchSuccessWithDict(const QJsonValue& reply);
};

}  // namespace zq
