#include "API/ZQBuyBookListApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQBuyBookListApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/getBuyBookList.action"); }

std::optional<QVariantMap> ZQBuyBookListApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

ZQBuyBookListApi::ZQBuyBookListApi(qint64 page, qint64 pageSize, qint64 bookType) {
  setRequestParams({{QStringLiteral("p"), page}, {QStringLiteral("s"), pageSize}, {QStringLiteral("t"), bookType}});
}

}  // namespace zq
