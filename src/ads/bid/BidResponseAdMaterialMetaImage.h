/*
 * Pairs the image message with its builder, both declaring url, width and height at the same three
 * slots.
 */
#pragma once
// The picture of an ad's creative; no field is required.
#include "ads/bid/BidMessage.h"

namespace zq {

class BidResponseAdMaterialMetaImageBuilder;

class BidResponseAdMaterialMetaImage final : public BidMessageT<BidResponseAdMaterialMetaImage, BidResponseAdMaterialMetaImageBuilder, 3> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidResponseAdMaterialMetaImage(ConstructionKey) {}

  // Slots count from 0 and field numbers from 1: height is slot 2 here and number 3 in the field
  // table, so a change must keep them in step.
  ZQ_BID_FIELD(QString, 0, url, Url)
  ZQ_BID_FIELD(std::uint32_t, 1, width, Width)
  ZQ_BID_FIELD(std::uint32_t, 2, height, Height)
};

class BidResponseAdMaterialMetaImageBuilder final : public BidBuilder<BidResponseAdMaterialMetaImage, BidResponseAdMaterialMetaImageBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, url, Url)
  ZQ_BID_BUILDER_FIELD(std::uint32_t, 1, width, Width)
  ZQ_BID_BUILDER_FIELD(std::uint32_t, 2, height, Height)
};

}  // namespace zq
