#include "API/ZQProgramAudiosApi.h"

#include "models/ZQProgramme.h"

namespace zq {

bool ZQProgramAudiosApi::parseResponseWithJSONObject(const QJsonValue& json) {
  audioList = ZQProgrammeAudio::getProgrammeAudioListWithDataSource(json);
  return true;
}

}  // namespace zq
