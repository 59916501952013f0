/*
 * Turns the stored group, keyword and sort choice into search requests and hands each current
 * reply to the caller's blocks. Both load methods go through requestDataWithGroupID and differ in
 * the page they ask for and in whether they start a new generation. The caller must store the
 * posts and the page number back into the model, since the next load-more counts on from them.
 */
#include "social/ui/groups/ZQLGTopicVCModel.h"

#include <QPointer>
#include <QVariantMap>

#include "API/ZQSearchGroupContentApi.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"

namespace zq {

ZQLGTopicVCModel::ZQLGTopicVCModel(QObject* parent) : ZQBaseVCModel(parent) {}

qint64 ZQLGTopicVCModel::getSortType() const { return m_curSortType == kSortHot ? 2 : 1; }

void ZQLGTopicVCModel::loadDataWithSuccessListBlock(ListSuccess success, ListFailure failure) {
  // Raised before the request captures it, so this request carries the new number and those still
  // on their way no longer match.
  ++m_generation;
  requestDataWithGroupID(m_groupDetail ? m_groupDetail->groupId : 0, m_keyWord, kFirstPage, getSortType(),
                         std::move(success), std::move(failure));
}

void ZQLGTopicVCModel::loadMoreDataWithSuccessListBlock(ListSuccess success, ListFailure failure) {
  // Nothing advances m_curPage here, so after a failed page 3 the next call asks for page 3 again.
  requestDataWithGroupID(m_groupDetail ? m_groupDetail->groupId : 0, m_keyWord, m_curPage + 1, getSortType(),
                         std::move(success), std::move(failure));
}

void ZQLGTopicVCModel::requestDataWithGroupID(qint64 groupId, const QString& keyWord, qint64 pageNum, qint64 sortType,
                                              ListSuccess success, ListFailure failure) {
  m_requestedPage = pageNum;
  auto api = std::make_shared<ZQSearchGroupContentApi>(QVariantMap{{QStringLiteral("groupId"), groupId},
                                                                   {QStringLiteral("keyWord"), keyWord},
                                                                   {QStringLiteral("pageNum"), pageNum},
                                                                   {QStringLiteral("pageSize"), kPageSize},
                                                                   {QStringLiteral("queryType"), sortType}});
  QPointer<ZQLGTopicVCModel> self(this);
  const quint64 generation = m_generation;
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation, success](ZQRequest& request) {
        // The pointer is tested first because the current generation is read through it.
        if (!self || generation != self->m_generation) return;
        ZQList<ZQLGDynamicFrame> page;
        // Null frames and frames without a post are left out, so the receiver can use each entry
        // unchecked.
        for (const auto& f : static_cast<ZQSearchGroupContentApi&>(request).contentList.value_or(ZQList<ZQLGDynamicFrame>()))
          if (f && f->dynamic()) page.append(f);
        if (success) success(page, self);
      },
      [self, generation, failure](ZQRequest& request) {
        if (!self || generation != self->m_generation) return;
        // A failed request without an error of its own still gives the block one to report.
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (failure) failure(error, self);
      });
}

}  // namespace zq
