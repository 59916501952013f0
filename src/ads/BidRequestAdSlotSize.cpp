/*
 * Describes the slot size message to the bid message code: two required unsigned numbers, a
 * factory and a shared default instance.
 */
#include "ads/BidRequestAdSlotSize.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidRequestAdSlotSize::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "width", .kind = K::UInt32, .label = L::Required},
      {.number = 2, .name = "height", .kind = K::UInt32, .label = L::Required},
  };
  static const BidMessageClass info{
      "BidRequestAdSlotSize", fields, []() -> BidMessage* { return new BidRequestAdSlotSize; },
      []() -> const BidMessagePtr& {
        // Created on the first call of this function, not together with the class info.
        static const BidMessagePtr instance(new BidRequestAdSlotSize);
        return instance;
      }};
  return info;
}

}  // namespace zq
