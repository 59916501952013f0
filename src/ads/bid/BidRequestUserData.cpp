/*
 * Describes one name and value pair of a user to the shared message code, as a table of two text
 * fields.
 */
#include "ads/bid/BidRequestUserData.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidRequestUserData::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // Only name is required, so a pair without a value is still complete, and a reader has to allow
  // for that.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "name", .kind = K::String, .label = L::Required},
      {.number = 2, .name = "value", .kind = K::String, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidRequestUserData", fields,
      &BidRequestUserData::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidRequestUserData>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
