#pragma once
// A page of a user's published books; the caller reads "size" and the books.
// The caller gives the parameters; the reply is read by the caller.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUserBooksApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getBookList.action"); }
};

}  // namespace zq
