/*
 * Puts several catalogue searches for one keyword into a parallel gateway batch, and reads the
 * batch reply with static functions that keep no state. Each reader walks the reply items, unwraps
 * an item's "result" with decodedResultOfItem and skips items that do not decode. kindOfItem tells
 * which search an item answers, so the readers do not depend on the order in which the searches
 * were sent.
 */
#include "API/ZQAllSearchApi.h"

#include <QJsonObject>

#include "API/ZQAnnouncerSearchApi.h"
#include "API/ZQBookSearchApi.h"
#include "API/ZQListenFolderSearchApi.h"
#include "API/ZQProgramSearchApi.h"
#include "API/ZQReadBookSearchApi.h"
#include "API/ZQReplyValues.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "models/ZQReadBook.h"

namespace zq {

namespace {

// The parameters are taken by value, so adding the keyword leaves the caller's map as it was and
// one page map can serve several searches.
template <class Api>
std::shared_ptr<ZQRequest> search(const QString& keyWords, QVariantMap params) {
  params.insert(QStringLiteral("keyWord"), keyWords);
  return std::make_shared<Api>(std::move(params));
}

// Takes at most count records, and fewer when the list is shorter: five records with count 3 give
// indexes 0 to 2. An absent list gives an empty one, which allItemsWithDicts then leaves out.
template <class T>
ZQList<ZQBaseModel> firstOf(const ZQOptionalList<T>& records, qsizetype count) {
  ZQList<ZQBaseModel> out;
  if (!records) return out;
  for (qsizetype i = 0; i < records->size() && i < count; ++i) out.append(records->at(i));
  return out;
}

}  // namespace

std::shared_ptr<ZQAllSearchApi> ZQAllSearchApi::allSearchApiWithKeyWords(const QString& keyWords,
                                                                         bool isInstantSearch) {
  const QVariantMap page{{QStringLiteral("pageNum"), 1}, {QStringLiteral("pageSize"), 5}};
  // A separate copy keeps "type" out of the parameters of the other searches.
  QVariantMap bookPage = page;
  bookPage.insert(QStringLiteral("type"), 0);
  const auto books = search<ZQBookSearchApi>(keyWords, bookPage);
  const auto programmes = search<ZQProgramSearchApi>(keyWords, page);
  const auto announcers = search<ZQAnnouncerSearchApi>(keyWords, page);
  const auto folders = search<ZQListenFolderSearchApi>(keyWords, page);
  // This search takes its page under the keys "p" and "s" instead of "pageNum" and "pageSize".
  const auto readBooks =
      search<ZQReadBookSearchApi>(keyWords, {{QStringLiteral("p"), 1}, {QStringLiteral("s"), 20}});
  // The order here is the order of the operations sent. An instant search leaves the folder search
  // out of the batch.
  QList<std::shared_ptr<ZQRequest>> apis =
      isInstantSearch ? QList<std::shared_ptr<ZQRequest>>{announcers, books, programmes, readBooks}
                      : QList<std::shared_ptr<ZQRequest>>{books, programmes, readBooks, announcers, folders};
  return std::make_shared<ZQAllSearchApi>(std::move(apis), kParallel);
}

// Searches without hits leave no empty entry, so a position in the result does not tell the kind:
// with no books and eight programmes, the first entry holds three programmes.
std::optional<QList<ZQList<ZQBaseModel>>> ZQAllSearchApi::allItemsWithDicts(const QJsonArray& list,
                                                                            bool isInstantSearch) {
  QList<ZQList<ZQBaseModel>> all;
  for (const QJsonValue& item : list) {
    const auto decoded = decodedResultOfItem(item);
    if (!decoded) continue;
    const QJsonValue records = decoded->toObject().value(QLatin1String("list"));
    ZQList<ZQBaseModel> found;
    switch (kindOfItem(item)) {
      case kBook: found = firstOf(ZQBookDetail::getSearchBookListWithDatasource(records), 3); break;
      case kProgramme: found = firstOf(ZQProgramme::getSearchProgramListWithData(records), 3); break;
      case kListenCollection: {
        const ZQOptionalList<ZQListenCollection> folders =
            ZQListenCollection::converFolderListFromDicts(records.toArray());
        found = firstOf(folders, 3);
        break;
      }
      case kAnnouncer:
        found = firstOf(ZQAnnouncer::getSearchAnnouncerListWithData(records), isInstantSearch ? 2 : 3);
        break;
      case kReadBook: found = firstOf(ZQReadBook::getSearchReadBookListWithDatasource(records), 3); break;
      case kOther: break;
    }
    if (!found.isEmpty()) all.append(found);
  }
  if (all.isEmpty()) return std::nullopt;
  return all;
}

// Zero and unreadable counts are dropped, so positions do not identify the searches;
// itemCountsByKindWithDicts keeps that link.
std::optional<QList<qint64>> ZQAllSearchApi::itemCountsWithDicts(const QJsonArray& list) {
  QList<qint64> counts;
  for (const QJsonValue& item : list) {
    const auto decoded = decodedResultOfItem(item);
    if (!decoded) continue;
    const auto count = replyInteger(decoded->toObject().value(QLatin1String("count")));
    if (count && *count > 0) counts.append(*count);
  }
  if (counts.isEmpty()) return std::nullopt;
  return counts;
}

ZQAllSearchApi::Kind ZQAllSearchApi::kindOfItem(const QJsonValue& item) {
  const QString name = item.toObject().value(QLatin1String("name")).toString();
  // Without a "?" indexOf gives -1, and left(-1) returns the whole name.
  const QString path = name.left(name.indexOf(QLatin1Char('?')));
  struct Entry {
    const char* action;
    Kind kind;
  };
  static const Entry kActions[] = {{"/BookSearch.action", kBook},
                                   {"/searchAlbum.action", kProgramme},
                                   {"/searchFolder.action", kListenCollection},
                                   {"/searchAnnouncer.action", kAnnouncer},
                                   {"/readBook.action", kReadBook}};
  for (const Entry& entry : kActions) {
    if (path.endsWith(QLatin1String(entry.action))) return entry.kind;
  }
  return kOther;
}

QMap<int, qint64> ZQAllSearchApi::itemCountsByKindWithDicts(const QJsonArray& list) {
  QMap<int, qint64> counts;
  for (const QJsonValue& item : list) {
    const Kind kind = kindOfItem(item);
    // The first positive count of a kind wins. An item with count 0 stores nothing, so counts of 0
    // and then 7 for books give 7.
    if (kind == kOther || counts.contains(kind)) continue;
    const auto decoded = decodedResultOfItem(item);
    if (!decoded) continue;
    const auto count = replyInteger(decoded->toObject().value(QLatin1String("count")));
    if (count && *count > 0) counts.insert(kind, *count);
  }
  return counts;
}

bool ZQAllSearchApi::isSearchSuccessWithDict(const QJsonValue& reply) {
  const QJsonValue status = reply.toObject().value(QLatin1String("status"));
  // A status that replyInteger cannot read is an empty optional, which does not equal 0, so it
  // counts as failure.
  return !status.isUndefined() && replyInteger(status) == 0;
}

}  // namespace zq
