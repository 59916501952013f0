/*
 * Describes the size message to the shared message code, as two required unsigned 32-bit numbers
 * in a table that is built once.
 */
#include "ads/bid/BidRequestAdSlotSize.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidRequestAdSlotSize::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // An entry's place here is the index used in the header, so width, number 1, has index 0.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "width", .kind = K::UInt32, .label = L::Required},
      {.number = 2, .name = "height", .kind = K::UInt32, .label = L::Required},
  };
  static const BidMessageClass info{
      "BidRequestAdSlotSize", fields,
      &BidRequestAdSlotSize::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidRequestAdSlotSize>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
