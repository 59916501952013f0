#pragma once
// The combined search: the catalogue searches asked at once in one parallel gateway batch,
// and the readings of its reply.
#include <QJsonArray>
#include <QList>
#include <QMap>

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

  // Kinds of record a combined search finds, by the carried search an item answers.
  enum Kind { kAnnouncer = 0, kBook = 1, kProgramme = 2, kListenCollection = 3, kReadBook = 4, kOther = 5 };
  // The kind of one reply item, read from the path of its "name" (the text before the
  // first "?", so a keyword that spells another search's path changes nothing).
  static Kind kindOfItem(const QJsonValue& item);
  // The positive "count" of each kind's own item; a kind without one is absent.
  static QMap<int, qint64> itemCountsByKindWithDicts(const QJsonArray& list);
  // "status" present and 0.
  static bool isSearchSuccessWithDict(const QJsonValue& reply);
};

}  // namespace zq
