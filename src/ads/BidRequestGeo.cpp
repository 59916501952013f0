/*
 * Describes a position message of two optional floats, so a message may lack either of them.
 */
#include "ads/BidRequestGeo.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidRequestGeo::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "latitude", .kind = K::Float, .label = L::Optional},
      {.number = 2, .name = "longitude", .kind = K::Float, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidRequestGeo", fields, []() -> BidMessage* { return new BidRequestGeo; },
      []() -> const BidMessagePtr& {
        // One instance for the process, made on first use and handed out by reference.
        static const BidMessagePtr instance(new BidRequestGeo);
        return instance;
      }};
  return info;
}

}  // namespace zq
