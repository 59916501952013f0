#pragma once
// The rankings of some rank types with their first books, one ranking's books page by
// page (from the last held book's place), and the combined form in which a parallel
// gateway brings several rankings' books at once, each titled by its rank type.
#include <QJsonValue>
#include <QMetaType>

#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/store/ZQRRank.h"
#include "reader/store/ZQRRankingBook.h"

namespace zq {

class ZQRRankListApi : public ZQRRequest {
 public:
  static std::shared_ptr<ZQRRankListApi> initWithRankType(const QString& rankTypes, qint64 pageSize);
  QString rankTypes;  // "2,3", sent unchanged
  qint64 size = 0;
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/rankingsList.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

class ZQRRankBookListApi : public ZQRRequest {
 public:
  static std::shared_ptr<ZQRRankBookListApi> initWithRankId(qint64 rankId, qint64 referId, qint64 size);
  qint64 rankId = 0;
  qint64 referId = 0;  // 0, then the last held book's showOdrder
  qint64 size = 0;
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/rankingsItemList.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

// `datas`: the rankings (ZQRRankPtr) that carry at least one book, in reply order.
class ZQRRankListParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
};

// `datas`: the ranking's books (ZQRRankingBookPtr). A non-zero status fails with its code
// and "msg" ("资源不存在或已下线" for 2).
class ZQRRankBookListParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  qint64 rankId = 0;

  // The books of a reply's "list", each made blank and filled from its entry.
  static QVariantList rankingBooks(const QJsonArray& list);
};

// `datas`: one map per sub-call, in order: "list" (the books, as QVariantList of
// ZQRRankingBookPtr) when its "result" text holds one, "value" the rank type of its
// "name" and "name" that type's title (empty for types other than 1–4).
class ZQRRankCombineParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  static QString titleForRankType(qint64 type);
};

}  // namespace zq

Q_DECLARE_METATYPE(zq::ZQRRankPtr)
Q_DECLARE_METATYPE(zq::ZQRRankingBookPtr)
