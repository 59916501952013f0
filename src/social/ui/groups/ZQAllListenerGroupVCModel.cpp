/*
 * Holds the recommended and hot lists and fills them from the local store or from one batch of two
 * requests. A successful batch is merged, stored and announced by a notification; a failed one
 * falls back on stored lists with expiry ignored. Loading more extends the hot list in memory
 * only. The first load passes an empty list to its success block, so callers read the lists from
 * the model.
 */
#include "social/ui/groups/ZQAllListenerGroupVCModel.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQGetRecommendGroupListApi.h"
#include "data/ZQCacheHelper.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/NotificationCenter.h"
#include "social/ui/groups/ZQListenerGroupBatch.h"

#include <QPointer>

namespace zq {

namespace {
// An unknown type gives an empty key, which the read and write helpers below take as no record.
QString allGroupsRecord(int groupType) {
  if (groupType == ZQAllListenerGroupVCModel::kRecommendType) {
    return QString::fromLatin1(ZQCacheHelper::kRecommendGroupsKey);
  }
  if (groupType == ZQAllListenerGroupVCModel::kHotType) return QString::fromLatin1(ZQCacheHelper::kHotGroupsKey);
  return QString();
}

// Unset and empty lists both count as having no groups; a true result also makes last() valid.
bool allGroupsHasGroups(const ZQOptionalList<ZQListenerGroupDetail>& list) { return list && !list->isEmpty(); }

// A key missing from the map turns into 0 or an empty string, without an error.
std::shared_ptr<ZQGetRecommendGroupListApi> allGroupsRequest(const QVariantMap& params) {
  return ZQGetRecommendGroupListApi::initWithType(params.value(QStringLiteral("type")).toULongLong(),
                                                  params.value(QStringLiteral("size")).toLongLong(),
                                                  params.value(QStringLiteral("referId")).toLongLong(),
                                                  params.value(QStringLiteral("opType")).toString());
}
}  // namespace

ZQAllListenerGroupVCModel::ZQAllListenerGroupVCModel(QObject* parent) : ZQBaseVCModel(parent) {
  // Done in the constructor so that the table is requested before this model reads or writes a
  // list.
  ZQCacheHelper::createListenerGroupsTable();
}

QVariantMap ZQAllListenerGroupVCModel::recommendGroupsParams() {
  return {{QStringLiteral("type"), 1}, {QStringLiteral("size"), 6}, {QStringLiteral("referId"), 0},
          {QStringLiteral("opType"), QStringLiteral("H")}};
}

// The first page goes out with referId 0 and opType H; loading more sends T and the last held
// group's id.
QVariantMap ZQAllListenerGroupVCModel::hotGroupsParams() {
  return {{QStringLiteral("type"), 2}, {QStringLiteral("size"), kHotPageSize}, {QStringLiteral("referId"), 0},
          {QStringLiteral("opType"), QStringLiteral("H")}};
}

ZQOptionalList<ZQListenerGroupDetail> ZQAllListenerGroupVCModel::getGroupCacheWithType(int groupType,
                                                                                      bool ignoreExpire) const {
  const QString record = allGroupsRecord(groupType);
  if (record.isEmpty()) return std::nullopt;
  return ZQCacheHelper::getListenerGroups(record, ignoreExpire);
}

void ZQAllListenerGroupVCModel::cacheWithGroupData(const ZQList<ZQListenerGroupDetail>& groups, int groupType) const {
  const QString record = allGroupsRecord(groupType);
  if (!record.isEmpty()) ZQCacheHelper::cacheListenerGroups(groups, record);
}

void ZQAllListenerGroupVCModel::cacheRecommandAndHotGroups() const {
  // A list still unset is handed over as an empty one.
  cacheWithGroupData(m_hotGroups.value_or(ZQList<ZQListenerGroupDetail>{}), kHotType);
  cacheWithGroupData(m_recommendGroups.value_or(ZQList<ZQListenerGroupDetail>{}), kRecommendType);
}

void ZQAllListenerGroupVCModel::cleanCacheTable() const {
  ZQCacheHelper::deleteListenerGroups(allGroupsRecord(kRecommendType));
  ZQCacheHelper::deleteListenerGroups(allGroupsRecord(kHotType));
}

// Takes the stored lists only as a pair. With six recommended groups but no hot ones it returns
// false, and the members keep what they held because they are assigned after the check.
bool ZQAllListenerGroupVCModel::getRecommendAndHotGroupsCache() {
  const auto rec = getGroupCacheWithType(kRecommendType, false);
  const auto hot = getGroupCacheWithType(kHotType, false);
  if (!allGroupsHasGroups(rec) || !allGroupsHasGroups(hot)) return false;
  m_hotGroups = hot;
  m_recommendGroups = rec;
  return true;
}

void ZQAllListenerGroupVCModel::loadDataWithSuccessListBlock(ListSuccess success, Failure failure, bool ignoreCache) {
  loadWithCache(freshCopyOr([this] { return getRecommendAndHotGroupsCache(); },
                            [this, success, failure] { requestDataWithSuccessListBlock(success, failure); }),
                answering<ZQAllListenerGroupVCModel>([success](ZQAllListenerGroupVCModel* model) {
                  if (success) success({}, model);
                }),
                nullptr, ignoreCache);
}

// Both requests travel in one batch, each tagged with its group type; the tag, not the position,
// later decides which list an answer fills.
void ZQAllListenerGroupVCModel::requestDataWithSuccessListBlock(ListSuccess success, Failure failure) {
  ZQListenerGroupBatch batchLists;
  batchLists.add(allGroupsRequest(hotGroupsParams()), kHotType);
  batchLists.add(allGroupsRequest(recommendGroupsParams()), kRecommendType);
  m_paraseJsonDict = batchLists.paraseJsonDict();
  auto batch = batchLists.makeBatch();
  QPointer<ZQAllListenerGroupVCModel> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success, batchLists](ZQRequest& request) {
        if (!self) return;
        for (const auto& answer : batchLists.parseBatchRequestJsonData(request.responseJSONObject())) {
          // An empty answer keeps the list held.
          if (answer.groups.isEmpty()) continue;
          if (answer.groupType == kRecommendType) self->m_recommendGroups = answer.groups;
          else if (answer.groupType == kHotType) self->m_hotGroups = answer.groups;
        }
        // Runs after the merge and writes the held lists, so one kept because its answer was empty
        // is stored again.
        self->cacheRecommandAndHotGroups();
        if (success) success({}, self);
        // Checked again because the success block may have destroyed the model.
        if (self) {
          NotificationCenter::defaultCenter().post(
              QString::fromLatin1(kZQRefreshGroupListVCNotification), self.data());
        }
      },
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        const auto rec = self->getGroupCacheWithType(kRecommendType, true);
        const auto hot = self->getGroupCacheWithType(kHotType, true);
        // One stored list is enough here, unlike the first read. Both members are replaced: with
        // only recommended groups stored, the hot list becomes unset and the page shows type 4.
        if (allGroupsHasGroups(rec) || allGroupsHasGroups(hot)) {
          self->m_hotGroups = hot;
          self->m_recommendGroups = rec;
          if (success) success({}, self);
        } else if (failure) {
          // A request without an error of its own is reported as the default network error.
          failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
        }
      });
}

void ZQAllListenerGroupVCModel::loadMoreDataWithSuccessListBlock(ListSuccess success, Failure failure) {
  // Continues after the last hot group held: ids 5, 9, 7 give 7, and an empty list gives 0.
  const qint64 referId = allGroupsHasGroups(m_hotGroups) ? m_hotGroups->last()->groupId : 0;
  auto page = ZQGetRecommendGroupListApi::initWithType(2, kHotPageSize, referId, QStringLiteral("T"));
  QPointer<ZQAllListenerGroupVCModel> self(this);
  page->startWithParsedCompletionBlockWithSuccess(
      [self, success, page](ZQRequest&) {
        if (!self) return;
        ZQList<ZQListenerGroupDetail> hot = self->m_hotGroups.value_or(ZQList<ZQListenerGroupDetail>{});
        // Appended as received, with no check for groups already held, and not written to the
        // store.
        hot.append(page->groupList);
        self->m_hotGroups = hot;
        if (success) success(page->groupList, self);
      },
      [self, failure](ZQRequest& request) {
        if (self && failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
      });
}

}  // namespace zq
