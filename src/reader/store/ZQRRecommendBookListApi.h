#pragma once
// The service's recommended books by slot (15 banner, 16 new, 17 hot, 18 limited-time
// free, 19 listeners' picks), and its two parsers: one sorting a reply into the five
// slots, one keeping only the limited-free slot for its paged list.
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <optional>

#include "models/ZQBaseModel.h"
#include "models/ZQRRecommendBook.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRCommonPageHelper.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

inline constexpr qint64 kZQRRecommendSlots[] = {15, 16, 17, 18, 19};

class ZQRRecommendBookListApi : public ZQRRequest, public ZQRPagingDataApiProtocol {
 public:
  ZQRRecommendBookListApi() { page = 0; }
  static std::shared_ptr<ZQRRecommendBookListApi> initWithTypes(const std::optional<QString>& types,
                                                                const std::optional<QString>& ids, qint64 size);
  std::optional<QString> types;  // "[15,16]"

  QString roughUrl() const override { return QStringLiteral("/zzharu/read/bookRecommendList.action"); }
  // "types" and "ids" when present, "size", "p".
  std::optional<QVariantMap> roughArgument() const override;
};

// `datas`: five lists of books (ZQList<ZQRRecommendBook>), for the slots in order, each in
// reply order; books of other slots are dropped. A reply without "list" fails.
class ZQRRecommendBookListParser : public ZQRBaseParser, public ZQRPagingDataParserProtocol {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  // The five lists as records.
  const QList<ZQList<ZQRRecommendBook>>& slotBooks() const { return m_slotBooks; }

 private:
  QList<ZQList<ZQRRecommendBook>> m_slotBooks;
};

// `datas`: the limited-free books (ZQRRecommendBook), in reply order. A reply without
// "list" sets nothing and still succeeds: an empty page.
class ZQRDiscountListParser : public ZQRBaseParser, public ZQRPagingDataParserProtocol {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  const ZQList<ZQRRecommendBook>& books() const { return m_books; }

 private:
  ZQList<ZQRRecommendBook> m_books;
};

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRRecommendBook>)
Q_DECLARE_METATYPE(zq::ZQList<zq::ZQRRecommendBook>)
