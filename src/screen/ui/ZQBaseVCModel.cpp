#include "screen/ui/ZQBaseVCModel.h"

namespace zq {

void ZQBaseVCModel::loadDataWithSuccessBlock(Success, Failure) {}
void ZQBaseVCModel::loadDataWithSuccessBlock(Success, Failure, bool) {}
void ZQBaseVCModel::loadDataWithSuccessListBlock(Success, Failure) {}
void ZQBaseVCModel::loadDataWithSuccessListBlock(Success, Failure, bool) {}
void ZQBaseVCModel::loadMoreDataWithSuccessListBlock(Success, Failure) {}

}  // namespace zq
