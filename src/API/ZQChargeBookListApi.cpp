/*
 * Serves two kinds of request through one path: a page of a category, or the books of given ids.
 * The constructor chosen decides which parameters are sent. Both kinds share the same reading of
 * the reply, which replaces all three result members.
 */
#include "API/ZQChargeBookListApi.h"

#include <QJsonObject>
#include <QStringList>

#include "models/ReplyReading.h"

namespace zq {

QString ZQChargeBookListApi::requestUrl() const {
  return QStringLiteral("/zzharu/tradeclient/chargeTypeBookList.action");
}

ZQChargeBookListApi::ZQChargeBookListApi(qint64 categoryId, qint64 pageNum, qint64 dsize, quint64 sortType) {
  setRequestParams({{QStringLiteral("tId"), categoryId},
                    {QStringLiteral("p"), pageNum},
                    {QStringLiteral("s"), dsize},
                    {QStringLiteral("sort"), sortType}});
}

ZQChargeBookListApi::ZQChargeBookListApi(const QList<qint64>& bookIds) {
  QStringList texts;
  texts.reserve(bookIds.size());
  for (qint64 id : bookIds) texts.append(QString::number(id));
  // Ids 3 and 7 become ["3","7"]; each id is quoted, since the array carries texts.
  const QString joined = QStringLiteral("[\"") + texts.join(QStringLiteral("\",\"")) + QStringLiteral("\"]");
  setRequestParams({{QStringLiteral("ids"), joined}});
}

bool ZQChargeBookListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  totalBooksCount = reply.value(QLatin1String("count"));
  const auto idList = read::array(reply, QLatin1String("ids"));
  // A missing array gives an empty one, so no ids or books of an earlier reply survive.
  ids = idList ? *idList : QJsonArray();
  const auto list = read::array(reply, QLatin1String("list"));
  bookList = list ? ZQBookDetail::getChargeBookListWithDataList(*list) : ZQList<ZQBookDetail>();
  return true;
}

}  // namespace zq
