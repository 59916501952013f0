/*
 * Describes the location message to the shared message code as two separate optional floats, so
 * one can be given without the other.
 */
#include "ads/bid/BidRequestGeo.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidRequestGeo::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // The kind must agree with the C++ type in the header, so a change to double has to be made in
  // both.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "latitude", .kind = K::Float, .label = L::Optional},
      {.number = 2, .name = "longitude", .kind = K::Float, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidRequestGeo", fields,
      &BidRequestGeo::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidRequestGeo>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
