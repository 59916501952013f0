/*
 * Describes the app message, in which only id is required, and supplies the functions that make an
 * object for a builder and return one shared instance.
 */
#include "ads/bid/BidRequestApp.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidRequestApp::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "id", .kind = K::String, .label = L::Required},
      {.number = 2, .name = "name", .kind = K::String, .label = L::Optional},
      {.number = 3, .name = "version", .kind = K::String, .label = L::Optional},
      {.number = 4, .name = "isPaidApp", .kind = K::Bool, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidRequestApp", fields,
      &BidRequestApp::createForBuilder,
      []() -> const BidMessagePtr& {
        // Made the first time this function runs; later calls return the same pointer, so the
        // instance is shared and is const for that reason.
        static const BidMessagePtr instance = std::make_shared<const BidRequestApp>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
