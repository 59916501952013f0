#pragma once
// The authors of one author category, a page at a time from the last held author's
// place, and the parser of its reply.
#include <QMetaType>

#include "reader/book/ZQRAuthor.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRAuthorListApi : public ZQRRequest {
 public:
  static std::shared_ptr<ZQRAuthorListApi> initWithType(qint64 type, qint64 size, qint64 referId);
  qint64 type = 0;
  qint64 pageSize = 0;
  qint64 referId = 0;
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/authorList.action"); }
  // "id", "pageSize", "referId".
  std::optional<QVariantMap> roughArgument() const override;
};

// `datas`: the authors (ZQRAuthorPtr) made blank from the reply's "list". A non-zero
// status fails with its code and "msg" ("资源不存在或已下线" for 2).
class ZQRAuthorParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
};

}  // namespace zq

Q_DECLARE_METATYPE(zq::ZQRAuthorPtr)
