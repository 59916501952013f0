/*
 * Builds the short list of quick groups from two longer ones, the user's groups by activity and
 * the recommended groups, and keeps each of them both in a member and in a ZQCacheHelper record. A
 * load tries the quick record first, then the fresh records of the two lists, then the server,
 * through a batch or a request for the user's groups alone. When a request fails, stored lists of
 * any age stand in if they hold groups. Whoever replaces one of the two source lists here must set
 * the member first and rebuild the quick groups after it, since the merge reads the members.
 */
#include "social/ui/groups/ZQDiscoveryVCModel.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQGetGroupListApi.h"
#include "API/ZQGetRecommendGroupListApi.h"
#include "API/ZQNetManager.h"
#include "data/ZQCacheHelper.h"
#include "models/ZQListenerGroupDetail.h"
#include "social/ui/groups/ZQListenerGroupBatch.h"

#include <QPointer>
#include <QSet>

namespace zq {

namespace {
constexpr int kDiscoveryMineShown = 2;
constexpr int kDiscoveryQuickMax = 5;
constexpr int kDiscoveryStoredQuick = 4;
const QString kDiscoveryFirstPage = QStringLiteral("H");

QString discoveryRecord(const char* id) { return QString::fromLatin1(id); }

// Gives the failure block the default network error when the request carries none of its own.
ZQErrorPtr discoveryError(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::defaultNetworkError();
}

// A missing list counts like an empty one, so callers can add up or test sizes without checking
// the optional first.
qsizetype discoveryCount(const ZQOptionalList<ZQListenerGroupDetail>& list) { return list ? list->size() : 0; }
}  // namespace

ZQDiscoveryVCModel::ZQDiscoveryVCModel(QObject* parent) : ZQBaseVCModel(parent) {
  ZQCacheHelper::createListenerGroupsTable();
}

// With mine 1, 2, 3 and recommended 2, 3, 4, 5, 6 the result is 1, 2, 3, 4, 5. Group 2 is skipped
// because it is already shown, while 3 may come from the recommended list, as only the two groups
// taken from mine are compared.
ZQList<ZQListenerGroupDetail> ZQDiscoveryVCModel::quickGroupsFrom(
    const ZQOptionalList<ZQListenerGroupDetail>& mine, const ZQOptionalList<ZQListenerGroupDetail>& recommended) {
  ZQList<ZQListenerGroupDetail> quick;
  if (mine) quick = mine->mid(0, kDiscoveryMineShown);
  if (!recommended) return quick;
  // None of the user's groups means nothing to compare: the first five recommended are taken as
  // they are, or fewer if the list is shorter.
  if (quick.isEmpty()) return recommended->mid(0, kDiscoveryQuickMax);
  QSet<qint64> shown;
  for (const auto& group : quick) shown.insert(group->groupId);
  // Fixed before the loop because quick grows inside it. Two of the user's groups leave room for
  // three, one leaves room for four.
  const qsizetype limit = kDiscoveryQuickMax - quick.size();
  qsizetype taken = 0;
  for (const auto& group : *recommended) {
    if (taken >= limit) break;
    if (!shown.contains(group->groupId)) {
      quick.append(group);
      ++taken;
    }
  }
  return quick;
}

// Merges the two member lists and overwrites the quick record with the result, even when that is
// empty. Both members must be up to date before the call.
void ZQDiscoveryVCModel::createQuickGroups() {
  m_quickGroups = quickGroupsFrom(m_myGroupsByActive, m_recommendGroups);
  ZQCacheHelper::cacheListenerGroups(m_quickGroups, discoveryRecord(ZQCacheHelper::kQuickGroupsKey));
}

void ZQDiscoveryVCModel::loadQuickGroupsWithSuccessListBlock(ListSuccess success, Failure failure, bool ignoreCache) {
  const auto readFresh = [this] {
    const auto stored = ZQCacheHelper::getListenerGroups(discoveryRecord(ZQCacheHelper::kQuickGroupsKey), false);
    if (!stored || stored->size() != kDiscoveryStoredQuick) return false;
    // Filled before true is returned, because the success block below passes this member on. On
    // false the member keeps its earlier list.
    m_quickGroups = *stored;
    return true;
  };
  // Else the lists the quick groups are made from.
  const auto request = [this, success, failure] { loadAllGroupDataWithSuccessListBlock(success, failure); };
  loadWithCache(freshCopyOr(readFresh, request),
                answering<ZQDiscoveryVCModel>([success](ZQDiscoveryVCModel* model) {
                  if (success) success(model->m_quickGroups, model);
                }),
                nullptr, ignoreCache);
}

void ZQDiscoveryVCModel::loadAllGroupDataWithSuccessListBlock(ListSuccess success, Failure failure) {
  const auto rec = ZQCacheHelper::getListenerGroups(discoveryRecord(ZQCacheHelper::kRecommendGroupsKey), false);
  const auto mine = ZQCacheHelper::getListenerGroups(discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey), false);
  // Neither record is fresh, so one batch fetches everything. A record that is fresh but empty
  // does not count as missing here; the size check further down deals with it.
  if (!rec && !mine) return runBatch(std::move(success), std::move(failure));
  if (!mine && discoveryCount(rec) > 0) {
    // The request that follows brings only the user's groups, and its merge reads
    // m_recommendGroups. Without this the quick groups would lack recommended ones; a list already
    // held is kept.
    if (!m_recommendGroups) m_recommendGroups = rec;
    return loadMyGroupsByActiveDataWithSuccessListBlock(std::move(success), std::move(failure));
  }
  // With fewer than five fresh groups between them there is not enough to show: the
  // server is asked for all three lists rather than leaving the tab waiting. Offline
  // every record counts as fresh and what is stored is shown as it is.
  if (discoveryCount(rec) + discoveryCount(mine) < kDiscoveryQuickMax && ZQNetManager::networkIsAvailable()) {
    return runBatch(std::move(success), std::move(failure));
  }
  m_recommendGroups = rec;
  m_myGroupsByActive = mine;
  createQuickGroups();
  // This path answers before the method returns. The list is empty, so the caller reads the groups
  // from the model.
  if (success) success({}, this);
}

void ZQDiscoveryVCModel::runBatch(ListSuccess success, Failure failure) {
  ZQListenerGroupBatch batchLists;
  batchLists.add(ZQGetGroupListApi::initWithType(2, 10, 0, kDiscoveryFirstPage), kMyGroupsType);
  batchLists.add(ZQGetRecommendGroupListApi::initWithType(2, 10, 0, kDiscoveryFirstPage), kHotType);
  batchLists.add(ZQGetRecommendGroupListApi::initWithType(1, 6, 0, kDiscoveryFirstPage), kRecommendType);
  // Replaced by each batch, so it describes the latest one started.
  m_paraseJsonDict = batchLists.paraseJsonDict();
  auto batch = batchLists.makeBatch();
  QPointer<ZQDiscoveryVCModel> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success, batchLists](ZQRequest& request) {
        // If the model is destroyed before the answer comes, neither block is called and no record
        // is written.
        if (!self) return;
        // Only the types found in the answer are touched: a list that is absent from it keeps its
        // member and its record.
        for (const auto& answer : batchLists.parseBatchRequestJsonData(request.responseJSONObject())) {
          switch (answer.groupType) {
            case kRecommendType:
              self->m_recommendGroups = answer.groups;
              ZQCacheHelper::cacheListenerGroups(answer.groups, discoveryRecord(ZQCacheHelper::kRecommendGroupsKey));
              break;
            case kHotType:
              // The model has no member for hot groups, so they go to their record alone.
              ZQCacheHelper::cacheListenerGroups(answer.groups, discoveryRecord(ZQCacheHelper::kHotGroupsKey));
              break;
            case kMyGroupsType:
              self->m_myGroupsByActive = answer.groups;
              ZQCacheHelper::cacheListenerGroups(answer.groups, discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey));
              break;
            default:
              break;
          }
        }
        // After the loop, because the merge needs both the user's and the recommended groups,
        // whatever order the answers come in.
        self->createQuickGroups();
        if (success) success({}, self);
      },
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        const auto rec = ZQCacheHelper::getListenerGroups(discoveryRecord(ZQCacheHelper::kRecommendGroupsKey), true);
        const auto mine = ZQCacheHelper::getListenerGroups(discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey), true);
        // Groups in either record are enough to answer with success. Both members are then
        // replaced, so a list without a record becomes null.
        if (discoveryCount(rec) > 0 || discoveryCount(mine) > 0) {
          self->m_recommendGroups = rec;
          self->m_myGroupsByActive = mine;
          self->createQuickGroups();
          if (success) success({}, self);
        } else if (failure) {
          failure(discoveryError(request), self);
        }
      });
}

void ZQDiscoveryVCModel::loadMyGroupsByActiveDataWithSuccessListBlock(ListSuccess success, Failure failure) {
  auto mine = ZQGetGroupListApi::initWithType(2, 10, 0, kDiscoveryFirstPage);
  QPointer<ZQDiscoveryVCModel> self(this);
  mine->startWithParsedCompletionBlockWithSuccess(
      [self, success, mine](ZQRequest&) {
        if (!self) return;
        // The list is read from the request object itself, which is why the block captures it.
        self->m_myGroupsByActive = mine->groupList;
        ZQCacheHelper::cacheListenerGroups(mine->groupList, discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey));
        self->createQuickGroups();
        if (success) success(mine->groupList, self);
      },
      [self, success, failure](ZQRequest& request) {
        if (!self) return;
        const auto stored = ZQCacheHelper::getListenerGroups(discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey), true);
        if (discoveryCount(stored) > 0) {
          // The stored list stands in; the quick groups stay as they are.
          self->m_myGroupsByActive = stored;
          if (success) success(*stored, self);
        } else if (failure) {
          failure(discoveryError(request), self);
        }
      });
}

// With 7, 8, 9 in the list, joining 8 gives 8, 7, 9, so the group is among the first two and shows
// in the quick groups at once. The work is done on a copy, which must be put back into the member
// before the quick groups are rebuilt.
void ZQDiscoveryVCModel::joinGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group) {
  if (!group) return;
  ZQList<ZQListenerGroupDetail> mine = m_myGroupsByActive.value_or(ZQList<ZQListenerGroupDetail>{});
  // A group already listed moves to the front instead of showing twice.
  mine.removeIf([&](const std::shared_ptr<ZQListenerGroupDetail>& g) { return g->groupId == group->groupId; });
  mine.prepend(group);
  m_myGroupsByActive = mine;
  createQuickGroups();
  ZQCacheHelper::cacheListenerGroups(mine, discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey));
  cleanMyGroupCache();
}

void ZQDiscoveryVCModel::quitGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group) {
  if (!group) return;
  ZQList<ZQListenerGroupDetail> mine = m_myGroupsByActive.value_or(ZQList<ZQListenerGroupDetail>{});
  // Stops at the first match, which is enough as joining keeps an id from being listed twice. If
  // the group is not in the list, the records are still rewritten and the "my listener groups"
  // record is still expired.
  for (qsizetype i = 0; i < mine.size(); ++i) {
    if (mine.at(i)->groupId == group->groupId) {
      mine.removeAt(i);
      break;
    }
  }
  m_myGroupsByActive = mine;
  createQuickGroups();
  ZQCacheHelper::cacheListenerGroups(mine, discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey));
  cleanMyGroupCache();
}

void ZQDiscoveryVCModel::cleanMyGroupsCache() {
  ZQCacheHelper::deleteListenerGroups(discoveryRecord(ZQCacheHelper::kMyGroupsKey));
  // The groups by activity and the quick groups are not keyed by user either: the next
  // user must not be shown them, from the records or from the lists held.
  cleanMyGroupsByActiveCache();
  ZQCacheHelper::deleteListenerGroups(discoveryRecord(ZQCacheHelper::kQuickGroupsKey));
  m_myGroupsByActive.reset();
  // Merged directly and not through createQuickGroups, which would write back the quick record
  // just deleted. The user's list has to be reset first; what remains is up to five recommended
  // groups, or none if that list is missing.
  m_quickGroups = quickGroupsFrom(m_myGroupsByActive, m_recommendGroups);
}

void ZQDiscoveryVCModel::cleanMyGroupCache() {
  ZQCacheHelper::expireListenerGroups(discoveryRecord(ZQCacheHelper::kMyGroupsKey));
}

void ZQDiscoveryVCModel::cleanMyGroupsByActiveCache() {
  ZQCacheHelper::deleteListenerGroups(discoveryRecord(ZQCacheHelper::kMyGroupsByActiveKey));
}

// Deletes four records but not the "my listener groups" one, and leaves the lists held in the
// members alone.
void ZQDiscoveryVCModel::cleanCacheTable() {
  for (const char* id : {ZQCacheHelper::kMyGroupsByActiveKey, ZQCacheHelper::kQuickGroupsKey,
                         ZQCacheHelper::kRecommendGroupsKey, ZQCacheHelper::kHotGroupsKey}) {
    ZQCacheHelper::deleteListenerGroups(discoveryRecord(id));
  }
}

}  // namespace zq
