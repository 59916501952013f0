/*
 * Declares the size message and its builder, which both give width index 0 and height index 1.
 */
#pragma once
// One size, in pixels, that an ad slot accepts.
#include "ads/bid/BidMessage.h"

namespace zq {

class BidRequestAdSlotSizeBuilder;

// The 2 equals the number of entries in the .cpp field table, so adding a field means changing
// this count, both macro lists and the table together.
class BidRequestAdSlotSize final : public BidMessageT<BidRequestAdSlotSize, BidRequestAdSlotSizeBuilder, 2> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequestAdSlotSize(ConstructionKey) {}

  ZQ_BID_FIELD(std::uint32_t, 0, width, Width)
  ZQ_BID_FIELD(std::uint32_t, 1, height, Height)
};

class BidRequestAdSlotSizeBuilder final : public BidBuilder<BidRequestAdSlotSize, BidRequestAdSlotSizeBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(std::uint32_t, 0, width, Width)
  ZQ_BID_BUILDER_FIELD(std::uint32_t, 1, height, Height)
};

}  // namespace zq
