#include "API/ZQSubCategoryBookListApi.h"

#include <QJsonObject>

#include "models/ZQBookDetail.h"

namespace zq {

std::shared_ptr<ZQSubCategoryBookListApi> ZQSubCategoryBookListApi::initWithT(qint64 t, qint64 categoryId,
                                                                              qint64 pageNum, qint64 dsize,
                                                                              quint64 sortType) {
  return std::make_shared<ZQSubCategoryBookListApi>(QVariantMap{{QStringLiteral("t"), t},
                                                                {QStringLiteral("typeId"), categoryId},
                                                                {QStringLiteral("p"), pageNum},
                                                                {QStringLiteral("dsize"), dsize},
                                                                {QStringLiteral("sort"), sortType}});
}

std::shared_ptr<ZQSubCategoryBookListApi> ZQSubCategoryBookListApi::initWithIds(const QList<qint64>& ids) {
  QStringList texts;
  texts.reserve(ids.size());
  for (qint64 id : ids) texts.append(QString::number(id));
  const QString joined = texts.isEmpty()
                             ? QStringLiteral("[]")
                             : QStringLiteral("[\"") + texts.join(QStringLiteral("\",\"")) + QStringLiteral("\"]");
  return std::make_shared<ZQSubCategoryBookListApi>(QVariantMap{{QStringLiteral("ids"), joined}});
}

bool ZQSubCategoryBookListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonObject reply = json.toObject();
  totalBooksCount = reply.value(QLatin1String("count"));
  ids = reply.value(QLatin1String("ids")).toArray();
  bookList = ZQBookDetail::getSearchBookListWithDatasource(reply.value(QLatin1String("list")))
                 .value_or(ZQList<ZQBookDetail>());
  return true;
}

}  // namespace zq
