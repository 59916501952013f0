#include "ads/bid/BidRequest.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidRequest::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "requestId", .kind = K::String, .label = L::Required},
      {.number = 2, .name = "apiVersion", .kind = K::String, .label = L::Required},
      {.number = 3, .name = "app", .kind = K::Message, .label = L::Required, .messageClass = &BidRequestApp::messageClassInfo},
      {.number = 4, .name = "device", .kind = K::Message, .label = L::Required, .messageClass = &BidRequestDevice::messageClassInfo},
      {.number = 5, .name = "geo", .kind = K::Message, .label = L::Optional, .messageClass = &BidRequestGeo::messageClassInfo},
      {.number = 6, .name = "user", .kind = K::Message, .label = L::Optional, .messageClass = &BidRequestUser::messageClassInfo},
      {.number = 7, .name = "adslots", .kind = K::Message, .label = L::Repeated, .messageClass = &BidRequestAdSlot::messageClassInfo},
  };
  static const BidMessageClass info{
      "BidRequest", fields,
      &BidRequest::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidRequest>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
