#include "API/ZQProgramListApi.h"

#include "models/ZQProgramme.h"

namespace zq {

bool ZQProgramListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  auto programmes = ZQProgramme::getProgramsListWithData(json);
  if (!programmes || programmes->isEmpty()) return false;
  prigramList = std::move(programmes);
  return true;
}

}  // namespace zq
