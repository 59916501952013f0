#pragma once
// One level of the reader store's category tree and its parser. Type 0 asks for the
// children of `categoryId` ("fid"), any other type for the category itself ("sid"), whose
// reply begins with the category above it; `fold` ("open") says how deep the reply goes.
#include <QList>

#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/store/ZQRCategory.h"

namespace zq {

class ZQRCategoryApi : public ZQRRequest {
 public:
  qint64 categoryId = 0;
  qint64 fold = 0;
  quint64 type = 0;

  QString roughUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetBookType.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

// `datas` holds one ZQRCategoryPtr per object element of "list", each made blank and
// filled from it. The envelope is the request base's to check.
class ZQRCategoryParser : public ZQRBaseParser {
 public:
  // A request of another kind is accepted without reading anything.
  bool parseWithAPI(const ZQRRequest& api) override;
  // False, leaving `datas` as it was, without a "list" array; an empty list is a success.
  bool parseWithJSONObject(const QJsonValue& reply) override;

  QList<ZQRCategoryPtr> categories() const;
};

}  // namespace zq
