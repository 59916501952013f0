#pragma once
// The list of the reader books the user has bought (one page of 100), and its parser.
#include <QList>

#include "reader/bookshelf/ZQRBoughtBookInfo.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

class ZQRBoughtBookListApi : public ZQRRequest {
 public:
  ZQRBoughtBookListApi() = default;
  explicit ZQRBoughtBookListApi(quint64 page) : page(page) {}
  quint64 page = 0;  // 0 is the first page

  QString roughUrl() const override { return QStringLiteral("/zzharu/tradeclient/getBuyBookList.action"); }
  // "p" = page + 1, "s" = 100.
  std::optional<QVariantMap> roughArgument() const override;
};

// Statuses: the reply's own, 4 for HTTP 481 and 482 (the account is used elsewhere), 5
// for a reply without "status"; a transport failure handed over leaves 0.
class ZQRBoughtBookListParser : public ZQRBaseParser {
 public:
  ZQRBoughtBookListParser() { setNeedErrorParser(true); }
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  void setError(const std::optional<ZQRError>& error) override;
  quint64 status() const { return m_status; }
  QString errorMessage() const;
  // The parsed books in the reply's order; empty when none came.
  const QList<ZQRBoughtBookInfoPtr>& books() const { return m_books; }

  // Accepts a request of another kind without parsing it.
  bool parseWithAPIOfAnyKind(const ZQRRequest* api);

 private:
  quint64 m_status = 0;
  bool m_statusRead = false;
  QList<ZQRBoughtBookInfoPtr> m_books;
};

}  // namespace zq
