/*
 * Describes the bid response, the message that holds the ads, and links its ads field to the
 * description of BidResponseAd.
 */
#include "ads/bid/BidResponse.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidResponse::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // Only requestId is required. Since ads is repeated, a response with no ads is still complete,
  // so code that reads it must not assume a first ad.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "requestId", .kind = K::String, .label = L::Required},
      {.number = 2, .name = "ads", .kind = K::Message, .label = L::Repeated, .messageClass = &BidResponseAd::messageClassInfo},
      {.number = 3, .name = "processingTimeMs", .kind = K::UInt32, .label = L::Optional},
      {.number = 4, .name = "statusCode", .kind = K::Int64, .label = L::Optional},
      {.number = 5, .name = "expirationTime", .kind = K::UInt32, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidResponse", fields,
      &BidResponse::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidResponse>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
