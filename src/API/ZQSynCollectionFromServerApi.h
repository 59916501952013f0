#pragma once
// The user's collected books ("ids").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQSynCollectionFromServerApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetConllectionBooks.action"); }
};

}  // namespace zq
