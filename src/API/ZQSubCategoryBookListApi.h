#pragma once
// The books of a sub-category: a first page with the ids of the whole list, later pages by
// those ids.
#include <QJsonArray>
#include <QStringList>

#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQBookDetail;

class ZQSubCategoryBookListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  // "t" list kind, "typeId" category id, "p" page from 1, "dsize" page size, "sort".
  static std::shared_ptr<ZQSubCategoryBookListApi> initWithT(qint64 t, qint64 categoryId, qint64 pageNum, qint64 dsize,
                                                             quint64 sortType);
  // "ids" only: the ids as a JSON array of texts, ["3","17","40"].
  static std::shared_ptr<ZQSubCategoryBookListApi> initWithIds(const QList<qint64>& ids);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getBookList.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  // "count" as sent; undefined when it was missing.
  QJsonValue totalBooksCount = QJsonValue(QJsonValue::Undefined);
  // Empty, never absent, when the reply lacks "ids" or "list".
  QJsonArray ids;
  ZQList<ZQBookDetail> bookList;
};

}  // namespace zq
