#pragma once
// One page of a book's chapters ("bookId", "pageNum" from 1, "pageSize" 50, "sortType").
// The caller gives the parameters; the reply's records are kept in `audioList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQSection;

class ZQBookAudiosApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetBookResource.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  static constexpr qint64 kPageSize = 50;
  // The page (from 1) holding chapter `index` (from 1) of a book of `count` chapters: in
  // order for "sortType" 0, newest first otherwise (page 1 holds the last 50). 0 for an
  // index outside 1…count.
  static qint64 pageNumForSection(qint64 index, qint64 count, qint64 sortType);

  ZQOptionalList<ZQSection> audioList;
};

}  // namespace zq
