/*
 * Sends page, page size and book type under one-letter keys, all set once at construction.
 */
#include "API/ZQBuyBookListApi.h"

namespace zq {

QString ZQBuyBookListApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/getBuyBookList.action"); }

ZQBuyBookListApi::ZQBuyBookListApi(qint64 page, qint64 pageSize, qint64 bookType) {
  setRequestParams({{QStringLiteral("p"), page}, {QStringLiteral("s"), pageSize}, {QStringLiteral("t"), bookType}});
}

}  // namespace zq
