#pragma once
// A page of the books the user bought; the caller reads the reply.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQBuyBookListApi : public ZQParamsApi {
 public:
  ZQBuyBookListApi(qint64 page, qint64 pageSize, qint64 bookType);
  static std::shared_ptr<ZQBuyBookListApi> initBuyBookArgumentWithPage(qint64 page, qint64 pageSize, qint64 bookType) {
    return std::make_shared<ZQBuyBookListApi>(page, pageSize, bookType);
  }

  QString requestUrl() const override;
};

}  // namespace zq
