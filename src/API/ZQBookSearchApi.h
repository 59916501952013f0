#pragma once
// Book search ("keyWord", "type", "pageNum", "pageSize"); the caller reads "list".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQBookSearchApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/BookSearch.action"); }
};

}  // namespace zq
