/*
 * Loads the user's groups and the recommended ones and merges them into the short quick list. A
 * load, join or quit changes the stored lists first and then calls rebuildQuickGroups, so
 * m_quickGroups is derived data and is not edited on its own. Callbacks receive the model itself,
 * and a reply that arrives after the model is destroyed calls neither block.
 */
#include "social/ui/ZQDiscoveryVCModel.h"

#include "API/ZQBatchOperationApi.h"
#include "API/ZQGetGroupListApi.h"
#include "API/ZQGetRecommendGroupListApi.h"
#include "models/ZQListenerGroupDetail.h"

#include <QPointer>

namespace zq {

namespace {
constexpr int kJoinedShown = 2;
constexpr int kQuickMax = 5;
const QString kOpType = QStringLiteral("H");
}  // namespace

ZQDiscoveryVCModel::ZQDiscoveryVCModel(QObject* parent) : QObject(parent) {}

void ZQDiscoveryVCModel::setGroups(ZQList<ZQListenerGroupDetail> mine, ZQOptionalList<ZQListenerGroupDetail> recommended) {
  m_myGroupsByActive = std::move(mine);
  m_recommendGroups = std::move(recommended);
  rebuildQuickGroups();
}

// Joined A, B, C and recommended B, D, E, F, G give A, B, D, E, F. Only the joined groups shown
// are entered in `taken`, so C could still come in as a recommendation. Null entries are skipped
// and use up no place.
void ZQDiscoveryVCModel::rebuildQuickGroups() {
  ZQList<ZQListenerGroupDetail> quick;
  QSet<qint64> taken;
  for (const auto& group : m_myGroupsByActive) {
    if (quick.size() >= kJoinedShown) break;
    if (!group) continue;
    quick.append(group);
    taken.insert(group->groupId);
  }
  if (m_recommendGroups) {
    for (const auto& group : *m_recommendGroups) {
      if (quick.size() >= kQuickMax) break;
      if (group && !taken.contains(group->groupId)) quick.append(group);
    }
  }
  m_quickGroups = quick;
}

void ZQDiscoveryVCModel::loadQuickGroupsWithSuccessListBlock(ListSuccess success, Failure failure, bool) {
  auto mine = ZQGetGroupListApi::initWithType(2, 10, 0, kOpType);
  auto recommended = ZQGetRecommendGroupListApi::initWithType(2, 10, 0, kOpType);
  auto hot = ZQGetRecommendGroupListApi::initWithType(1, 6, 0, kOpType);
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({mine, recommended, hot});
  QPointer<ZQDiscoveryVCModel> self(this);
  batch->startWithParsedCompletionBlockWithSuccess(
      [self, success, mine, recommended](ZQRequest&) {
        if (!self) return;
        self->setGroups(mine->groupList, recommended->groupList);
        // The model already holds the new lists here, so the block can read quickGroups() from it.
        if (success) success({}, self);
      },
      [self, failure](ZQRequest& request) {
        if (self && failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
      });
}

void ZQDiscoveryVCModel::loadMyGroupsByActiveDataWithSuccessListBlock(ListSuccess success, Failure failure) {
  auto mine = ZQGetGroupListApi::initWithType(2, 10, 0, kOpType);
  QPointer<ZQDiscoveryVCModel> self(this);
  mine->startWithParsedCompletionBlockWithSuccess(
      [self, success, mine](ZQRequest&) {
        if (!self) return;
        // The recommended groups stay as they were; while there are none, the quick list has at
        // most the two joined ones.
        self->m_myGroupsByActive = mine->groupList;
        self->rebuildQuickGroups();
        if (success) success(mine->groupList, self);
      },
      [self, failure](ZQRequest& request) {
        if (self && failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
      });
}

void ZQDiscoveryVCModel::cleanMyGroupsCache() {}

void ZQDiscoveryVCModel::joinGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group) {
  // Put first, the new group takes a quick place at once: with A, B shown, joining C gives C, A.
  if (group) m_myGroupsByActive.prepend(group);
  rebuildQuickGroups();
}

void ZQDiscoveryVCModel::quitGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group) {
  if (group) {
    for (int i = 0; i < m_myGroupsByActive.size(); ++i) {
      // Matched by id, because the caller's object may be another one than the list's. The loop
      // stops at the first match, and an unknown id leaves the list as it is.
      if (m_myGroupsByActive.at(i) && m_myGroupsByActive.at(i)->groupId == group->groupId) {
        m_myGroupsByActive.removeAt(i);
        break;
      }
    }
  }
  rebuildQuickGroups();
}

}  // namespace zq
