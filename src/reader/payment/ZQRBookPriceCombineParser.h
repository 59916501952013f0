#pragma once
// Reads the parallel gateway reply that carries a book's catalogue and its price list.
// Each call makes fresh part parsers, so one combined parser reads a new reply, or a cached
// copy of an old one, any number of times. `datas` holds, in part order, the list each
// part gave (std::shared_ptr<ZQRChapter> or std::shared_ptr<ZQRBookPrice> elements); a
// failed catalogue part's error wins over a failed price part's.
#include <memory>

#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/text/ZQRChapterListApi.h"

namespace zq {

class ZQRBookPriceCombineParser : public ZQRBaseParser {
 public:
  // The book whose catalogue the reply carries (the catalogue part does not name it).
  explicit ZQRBookPriceCombineParser(qint64 bookId = 0) : m_bookId(bookId) {}

  // The completed gateway request's reply; another kind of request gives false.
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;
  // "bookPrice.action" for a part's name; none for an empty name or one without "?".
  static QString actionNameOfApiName(const QString& name);

  // The part parsers of the last call (none before the first).
  const std::shared_ptr<ZQRBookPriceParser>& priceParser() const { return m_priceParser; }
  const std::shared_ptr<ZQRChapterListParser>& chapterListParser() const { return m_chapterParser; }

 private:
  qint64 m_bookId;
  std::shared_ptr<ZQRBookPriceParser> m_priceParser;
  std::shared_ptr<ZQRChapterListParser> m_chapterParser;
};

}  // namespace zq
