#pragma once
// Books by id ("bookIds", joined by ","); the caller hands the reply to the database.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetBookByIdsApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetBookByIds.action"); }
};

}  // namespace zq
