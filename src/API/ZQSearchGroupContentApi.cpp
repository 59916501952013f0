#include "API/ZQSearchGroupContentApi.h"

#include "models/ZQLGDynamicFrame.h"

namespace zq {

bool ZQSearchGroupContentApi::parseResponseWithJSONObject(const QJsonValue& json) {
  contentList = ZQListenerGroupDynamic::getListenerGroupDynamicListWithData(json);
  return true;
}

}  // namespace zq
