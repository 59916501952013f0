#pragma once
// Reads the parallel gateway reply of a chapter's source-path request and its price
// request: each part goes to the parser of its action ("entityPath.action",
// "bookPrice.action"), matched by the action name of the part's "name".
#include <memory>

#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/text/ZQRResourcePathApi.h"

namespace zq {

class ZQRSourcePathPriceCombineParser : public ZQRBaseParser {
 public:
  std::shared_ptr<ZQRResourcePathParser> sourcePathParser = std::make_shared<ZQRResourcePathParser>();
  std::shared_ptr<ZQRBookPriceParser> priceParser = std::make_shared<ZQRBookPriceParser>();

  bool parseWithAPI(const ZQRRequest& api) override;
  // True when the envelope is good and the source-path part was read; the price part is
  // optional (a failed one leaves the price parser's error).
  bool parseWithJSONObject(const QJsonValue& reply) override;
};

}  // namespace zq
