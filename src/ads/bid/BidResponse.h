/*
 * Declares the response message and its builder, which number their five fields alike.
 */
#pragma once
// The partner's answer to a bid request: the request it answers and the ads won.
#include "ads/bid/BidMessage.h"
#include "ads/bid/BidResponseAd.h"

namespace zq {

// Declared ahead because the message class names its builder as a template argument before the
// builder is defined.
class BidResponseBuilder;

class BidResponse final : public BidMessageT<BidResponse, BidResponseBuilder, 5> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidResponse(ConstructionKey) {}

  // Repeated fields take an index in the same sequence as single ones: ads has 1, so
  // processingTimeMs, number 3, has 2.
  ZQ_BID_FIELD(QString, 0, requestId, RequestId)
  ZQ_BID_REPEATED_MESSAGE(BidResponseAd, 1, ads)
  ZQ_BID_FIELD(std::uint32_t, 2, processingTimeMs, ProcessingTimeMs)
  ZQ_BID_FIELD(std::int64_t, 3, statusCode, StatusCode)
  ZQ_BID_FIELD(std::uint32_t, 4, expirationTime, ExpirationTime)
};

class BidResponseBuilder final : public BidBuilder<BidResponse, BidResponseBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, requestId, RequestId)
  ZQ_BID_BUILDER_REPEATED_MESSAGE(BidResponseAd, 1, ads, Ads)
  ZQ_BID_BUILDER_FIELD(std::uint32_t, 2, processingTimeMs, ProcessingTimeMs)
  ZQ_BID_BUILDER_FIELD(std::int64_t, 3, statusCode, StatusCode)
  ZQ_BID_BUILDER_FIELD(std::uint32_t, 4, expirationTime, ExpirationTime)
};

}  // namespace zq
