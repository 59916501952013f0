#pragma once
// One page of book lists, each with its first books, and its parser. The book-list column
// pages through type 1; the store home asks for type -1, page 1, size 3 in its batch.
#include <QList>

#include "reader/book/ZQRBookFolder.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRBookFolderListApi : public ZQRRequest {
 public:
  ZQRBookFolderListApi() = default;
  ZQRBookFolderListApi(qint64 type, qint64 page, qint64 size) : type(type), page(page), pageSize(size) {}
  static std::shared_ptr<ZQRBookFolderListApi> initWithType(qint64 type, qint64 page, qint64 size) {
    return std::make_shared<ZQRBookFolderListApi>(type, page, size);
  }

  qint64 type = 0;
  qint64 page = 0;  // counted from 1
  qint64 pageSize = 0;

  QString roughUrl() const override { return QStringLiteral("/zzharu/read/bookFolderList.action"); }
  // "type", "p" (the page) and "s" (the page size).
  std::optional<QVariantMap> roughArgument() const override;
};

// `datas` holds one ZQRBookFolderPtr per dictionary element of "list", in reply order. The
// envelope ("status", "msg") is the request base's to check, not this parser's.
class ZQRBookFolderParser : public ZQRBaseParser {
 public:
  // A request of another kind is accepted without parsing anything.
  bool parseWithAPI(const ZQRRequest& api) override;
  // False, leaving `datas` as it was, without a "list" array.
  bool parseWithJSONObject(const QJsonValue& reply) override;

  QList<ZQRBookFolderPtr> folders() const;
};

}  // namespace zq
