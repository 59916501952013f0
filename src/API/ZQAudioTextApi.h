#pragma once
// The text of a chapter ("id"); the caller reads "text".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAudioTextApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetResourceDetail.action"); }
};

}  // namespace zq
