/*
 * Describes the image message to the shared bid code: a field table, a factory for the builder and
 * a default instance, kept in function statics and built when first asked for.
 */
#include "ads/bid/BidResponseAdMaterialMetaImage.h"

#include <iterator>

namespace zq {

const BidMessageClass& BidResponseAdMaterialMetaImage::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "url", .kind = K::String, .label = L::Optional},
      {.number = 2, .name = "width", .kind = K::UInt32, .label = L::Optional},
      {.number = 3, .name = "height", .kind = K::UInt32, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidResponseAdMaterialMetaImage", fields,
      &BidResponseAdMaterialMetaImage::createForBuilder,
      []() -> const BidMessagePtr& {
        // Built on the accessor's first run, apart from info itself; later calls return the same
        // object.
        static const BidMessagePtr instance = std::make_shared<const BidResponseAdMaterialMetaImage>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
