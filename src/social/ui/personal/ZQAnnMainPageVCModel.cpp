/*
 * Sends five list requests as one batch and turns the combined reply into two parallel lists, item
 * lists and titles. Each build step records its request's canonical text with a Call number in
 * m_parseJsonDic; the parser looks up each reply entry's name there to learn which decoder fits.
 * The requests must therefore be built before a reply is parsed, and the announcer id set before
 * they are built. The Call number also picks the section title, while the order of sections
 * follows the reply.
 */
#include "social/ui/personal/ZQAnnMainPageVCModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "API/ZQAnnRecentListensApi.h"
#include "API/ZQBatchOperationApi.h"
#include "API/ZQUserBooksApi.h"
#include "API/ZQUserCollectionFoldersApi.h"
#include "API/ZQUserCreateFoldersApi.h"
#include "API/ZQUserProgramsApi.h"
#include "account/ZQUserManager.h"
#include "base/URLString.h"
#include "models/ReplyReading.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"

namespace zq {

namespace {
// Copies a typed list into a list of the base type, so that books, programmes and collections can
// share one data source. A missing list gives an empty one.
template <class T>
ZQList<ZQBaseModel> annMainPageItems(const ZQOptionalList<T>& list) {
  ZQList<ZQBaseModel> items;
  if (!list) return items;
  for (const auto& record : *list) items.append(record);
  return items;
}
}  // namespace

// The positions must match the Call values, since the parsers index with them: PublishedBooks is 2
// and gets the third title.
const QStringList& ZQAnnMainPageVCModel::sectionTitles() {
  static const QStringList titles{QStringLiteral("创建的听单"), QStringLiteral("收藏的听单"), QStringLiteral("发布的书籍"),
                                  QStringLiteral("上传的节目"), QStringLiteral("最近常听")};
  return titles;
}

ZQAnnMainPageVCModel::ZQAnnMainPageVCModel(QObject* parent) : QObject(parent) { m_parseJsonDic.reserve(5); }

// Shared by the four paged lists, which ask for 3 records each; the recent listens use their own
// parameters with a size of 10. The id is read at the time of the call, so a later
// setAnnouncerId() does not alter a request already built.
QVariantMap ZQAnnMainPageVCModel::pageParams() const {
  return {{QStringLiteral("size"), 3},
          {QStringLiteral("referId"), 0},
          {QStringLiteral("opType"), QStringLiteral("H")},
          {QStringLiteral("userId"), m_announcerId}};
}

template <class Api>
std::shared_ptr<ZQRequest> ZQAnnMainPageVCModel::build(int call, const QVariantMap& params) {
  auto request = std::make_shared<Api>(params);
  // The key is made from the same url and parameters as the request, because the reply names its
  // entries by that text. Four calls have equal parameters, so only their urls keep the keys
  // apart. Building the same request again overwrites its entry. Without a key the request is
  // still returned, but its reply entry finds no call and is skipped.
  if (const auto key = createURLStringWithPath(request->requestUrl(), params)) m_parseJsonDic.insert(*key, call);
  return request;
}

std::shared_ptr<ZQRequest> ZQAnnMainPageVCModel::buildPublishBookRequest() {
  return build<ZQUserBooksApi>(PublishedBooks, pageParams());
}
std::shared_ptr<ZQRequest> ZQAnnMainPageVCModel::buildPublishProgrammeRequest() {
  return build<ZQUserProgramsApi>(UploadedProgrammes, pageParams());
}
std::shared_ptr<ZQRequest> ZQAnnMainPageVCModel::buildMyCreateCollectionRequest() {
  return build<ZQUserCreateFoldersApi>(CreatedCollections, pageParams());
}
std::shared_ptr<ZQRequest> ZQAnnMainPageVCModel::buildCollectAnnCollectionReqeust() {
  return build<ZQUserCollectionFoldersApi>(CollectedCollections, pageParams());
}
std::shared_ptr<ZQRequest> ZQAnnMainPageVCModel::buildListenHistoryReqeust() {
  return build<ZQAnnRecentListensApi>(RecentListens,
                                      {{QStringLiteral("size"), 10}, {QStringLiteral("userId"), m_announcerId}});
}

void ZQAnnMainPageVCModel::requestDataSuccess(std::function<void()> success,
                                              std::function<void(const ZQErrorPtr&)> failure) {
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs(
      {buildPublishBookRequest(), buildPublishProgrammeRequest(), buildMyCreateCollectionRequest(),
       buildCollectAnnCollectionReqeust(), buildListenHistoryReqeust()});
  QPointer<ZQAnnMainPageVCModel> self(this);
  // The old sections are cleared only once a reply has come, so a failure leaves the previous ones
  // in place. If the model is destroyed meanwhile, neither block runs.
  batch->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        self->m_dataSource.clear();
        self->m_topTitles.clear();
        // A reply without JSON is parsed as a null value, which gives no sections, and success
        // still runs.
        self->parseBatchRequestJsonData(request.responseJSONObject().value_or(QJsonValue()));
        if (success) success();
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

// Works on whatever shape arrives: a missing or mistyped list reads as an empty array, and an
// entry without a text name is skipped, leaving the others to be parsed.
void ZQAnnMainPageVCModel::parseBatchRequestJsonData(const QJsonValue& reply) {
  const QJsonArray list = reply.toObject().value(QLatin1String("list")).toArray();
  for (const QJsonValue& entry : list) {
    const QJsonValue name = entry.toObject().value(QLatin1String("name"));
    if (!name.isString()) continue;
    const auto call = m_parseJsonDic.constFind(name.toString());
    // An entry that answers none of the five calls is not ours.
    if (call == m_parseJsonDic.constEnd()) continue;
    // Each result is decoded on its own; a text that is not JSON reads as an empty reply.
    const QJsonValue decoded = ZQBatchOperationApi::decodedResultOfItem(entry).value_or(QJsonValue());
    // Recent listens mix programmes and books, so they need a decoder that chooses by record.
    if (*call == RecentListens) parseRecentListenWithJson(decoded);
    else parseListWithJson(*call, decoded);
  }
}

void ZQAnnMainPageVCModel::parseListWithJson(int call, const QJsonValue& json) {
  ZQList<ZQBaseModel> items;
  switch (call) {
    case CreatedCollections:
    case CollectedCollections:
      // The active user's id goes to the collection decoder, not the id of the person shown.
      items = annMainPageItems(ZQListenCollection::converListenCollectionListFromServerData(
          json, ZQUserManager::shareUserManager().activeUserId()));
      break;
    case PublishedBooks: items = annMainPageItems(ZQBookDetail::getMyBookListWithDatasource(json)); break;
    case UploadedProgrammes: items = annMainPageItems(ZQProgramme::getProgramsListWithData(json)); break;
    // A call with no decoder here adds nothing, which also keeps RecentListens out of this path.
    default: return;
  }
  // Items and title are added together or not at all, so index i in m_dataSource and in
  // m_topTitles means the same section. If only books and programmes have items, the books are
  // section 0 when their entry comes first.
  if (items.isEmpty()) return;
  m_dataSource.append(items);
  m_topTitles.append(sectionTitles().at(call));
}

void ZQAnnMainPageVCModel::parseRecentListenWithJson(const QJsonValue& json) {
  ZQList<ZQBaseModel> items;
  const QJsonArray list = json.toObject().value(QLatin1String("list")).toArray();
  for (const QJsonValue& item : list) {
    if (!item.isObject()) continue;
    const qint64 type = read::int64(item.toObject(), QLatin1String("entityType"));
    // Types 1 and 2 are read as programmes and 4 as a book; a record of another type, or one its
    // decoder rejects, is left out without ending the loop.
    if (type == 1 || type == 2) {
      if (auto programme = ZQProgramme::getProgrammeSummaryWithDataSource(item)) items.append(programme);
    } else if (type == 4) {
      if (auto book = ZQBook::getBookWithDataSource(item)) items.append(book);
    }
  }
  // Added even when empty, unlike the other lists, so a recent listens entry in the reply gives a
  // section.
  m_dataSource.append(items);
  m_topTitles.append(sectionTitles().at(RecentListens));
}

}  // namespace zq
