#include "social/ui/groups/ZQListenerGroupTopVCModel.h"

#include <QPointer>

#include "API/ZQGetGroupDetailApi.h"
#include "models/ZQListenerGroupDetail.h"

namespace zq {

void ZQListenerGroupTopVCModel::loadGroupDetail(ListSuccess success, ListFailure failure) {
  auto api = ZQGetGroupDetailApi::initWithGroupId(m_groupId);
  QPointer<ZQListenerGroupTopVCModel> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& request) {
        if (!self) return;
        ZQList<ZQListenerGroupDetail> list;
        if (const auto& g = static_cast<ZQGetGroupDetailApi&>(request).groupDetail) list.append(g);
        if (success) success(list, self);
      },
      [self, failure](ZQRequest& request) {
        if (!self) return;
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        if (failure) failure(error, self);
      });
}

}  // namespace zq
