#pragma once
// Asks for a book the catalogue lacks ("bookName", "author", "announcer", "qq").
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQAddAskBookApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientAddAskbook.action"); }
};

}  // namespace zq
