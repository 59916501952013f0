#pragma once
// The listen-bar page's business adverts: sections of recommended items. It has no
// parameters of its own and usually travels inside the page's gateway batch.
#include "API/ZQRequest.h"
#include "models/ZQRecommend.h"

namespace zq {

class ZQBizAdvertApi : public ZQRequest {
 public:
  ZQBizAdvertApi() : ZQRequest(QVariantMap()) {}

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
  // YES for a JSON object reply; the sections replace those of an earlier reply.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  const ZQList<ZQRecommend>& bizRecommends() const { return m_bizRecommends; }

 private:
  ZQList<ZQRecommend> m_bizRecommends;
};

}  // namespace zq
