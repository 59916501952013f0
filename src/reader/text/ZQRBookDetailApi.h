#pragma once
// A reader book's detail: "/zzharu/read/bookInfo.action" with "bookId", and its parser,
// whose `datas` holds one ZQRBookDetail (as std::shared_ptr) when the reply has "data".
#include <memory>

#include "reader/framework/network/ZQRRequest.h"
#include "reader/text/ZQRBookDetail.h"

namespace zq {

class ZQRBookDetailApi : public ZQRRequest {
 public:
  explicit ZQRBookDetailApi(qint64 bookId) : m_bookId(bookId) {}
  QString actionName() const override { return QStringLiteral("bookInfo.action"); }
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/") + actionName(); }
  std::optional<QVariantMap> roughArgument() const override {
    return QVariantMap{{QStringLiteral("bookId"), m_bookId}};
  }
  qint64 bookId() const { return m_bookId; }

 private:
  qint64 m_bookId;
};

class ZQRBookDetailParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  std::shared_ptr<ZQRBookDetail> detail() const { return m_detail; }

 private:
  std::shared_ptr<ZQRBookDetail> m_detail;
};

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRBookDetail>)
