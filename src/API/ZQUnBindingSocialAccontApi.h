#pragma once
// Removes the binding of an outside platform from the logged-in account. The platform is
// the service's code: 1 QQ, 2 Weibo, 3 WeChat. Only a reply whose "status" is exactly 0
// counts as done; a reply without a status is a failure too.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUnBindingSocialAccontApi : public ZQParamsApi {
 public:
  explicit ZQUnBindingSocialAccontApi(qint64 type);
  static std::shared_ptr<ZQUnBindingSocialAccontApi> initWithRequestType(qint64 type) {
    return std::make_shared<ZQUnBindingSocialAccontApi>(type);
  }

  qint64 type = 0;

  QString requestUrl() const override;
  ZQErrorPtr replyContentError() const override;
};

}  // namespace zq
