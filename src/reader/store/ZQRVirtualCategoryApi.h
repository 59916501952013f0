#pragma once
// The categories of a reader channel (29 the boys', 30 the girls'), which hang under no
// parent category, and their parser.
#include "reader/store/ZQRCategoryApi.h"

namespace zq {

class ZQRVirtualCategoryApi : public ZQRRequest {
 public:
  qint64 type = 0;

  QString roughUrl() const override { return QStringLiteral("/zzharu/bookclient/getVirtualBookType.action"); }
  // {"t": type}
  std::optional<QVariantMap> roughArgument() const override;
};

// Reads the reply as the category parser does, of a virtual category request only.
class ZQRVirtualCategoryParser : public ZQRCategoryParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
};

}  // namespace zq
