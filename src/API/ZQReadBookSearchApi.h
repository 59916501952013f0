#pragma once
// E-book search ("keyWord", "p", "s"); the caller reads "list".
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQReadBookSearchApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/search/readBook.action"); }
};

}  // namespace zq
