/*
 * Puts the channel into the query as "t" and leaves another request's reply unread, reporting it
 * as parsed.
 */
#include "reader/store/ZQRVirtualCategoryApi.h"

namespace zq {

std::optional<QVariantMap> ZQRVirtualCategoryApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("t"), type}};
}

bool ZQRVirtualCategoryParser::parseWithAPI(const ZQRRequest& api) {
  if (!dynamic_cast<const ZQRVirtualCategoryApi*>(&api)) return true;
  return parseWithJSONObject(replyOf(api));
}

}  // namespace zq
