#pragma once
// The audios of a programme ("ablumnId", "sortType").
// The caller gives the parameters; the reply's records are kept in `audioList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQProgrammeAudio;

class ZQProgramAudiosApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getAblumnAudios.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQProgrammeAudio> audioList;
};

}  // namespace zq
