/*
 * Describes one ad of a response to the shared message code and links its creative to the
 * description of BidResponseAdMaterialMeta.
 */
#include "ads/bid/BidResponseAd.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidResponseAd::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // Both adId and creative are required, but bidPrice is optional, so an ad can arrive with no
  // price and the reader has to handle that case.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "adId", .kind = K::String, .label = L::Required},
      {.number = 2, .name = "creative", .kind = K::Message, .label = L::Required, .messageClass = &BidResponseAdMaterialMeta::messageClassInfo},
      {.number = 3, .name = "bidPrice", .kind = K::UInt64, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidResponseAd", fields,
      &BidResponseAd::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidResponseAd>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
