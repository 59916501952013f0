#pragma once
// One ad of a bid response: its identifier, its creative and its bid price.
#include "ads/bid/BidMessage.h"
#include "ads/bid/BidResponseAdMaterialMeta.h"

namespace zq {

class BidResponseAdBuilder;

class BidResponseAd final : public BidMessageT<BidResponseAd, BidResponseAdBuilder, 3> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidResponseAd(ConstructionKey) {}

  ZQ_BID_FIELD(QString, 0, adId, AdId)
  ZQ_BID_MESSAGE_FIELD(BidResponseAdMaterialMeta, 1, creative, Creative)
  ZQ_BID_FIELD(std::uint64_t, 2, bidPrice, BidPrice)
};

class BidResponseAdBuilder final : public BidBuilder<BidResponseAd, BidResponseAdBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, adId, AdId)
  ZQ_BID_BUILDER_MESSAGE_FIELD(BidResponseAdMaterialMeta, 1, creative, Creative)
  ZQ_BID_BUILDER_FIELD(std::uint64_t, 2, bidPrice, BidPrice)
};

}  // namespace zq
