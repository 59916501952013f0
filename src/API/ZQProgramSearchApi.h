#pragma once
// Programme search ("keyWord", "pageNum", "pageSize"); the caller reads "list".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQProgramSearchApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/search/searchAlbum.action"); }
};

}  // namespace zq
