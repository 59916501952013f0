/*
 * Declares the app message and its builder over the same four field indexes, in the same order.
 */
#pragma once
// The app in which the ad is shown.
#include "ads/bid/BidMessage.h"

namespace zq {

class BidRequestAppBuilder;

class BidRequestApp final : public BidMessageT<BidRequestApp, BidRequestAppBuilder, 4> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequestApp(ConstructionKey) {}

  // The index is the field number less one: isPaidApp is number 4 in the .cpp table and index 3
  // here and in the builder.
  ZQ_BID_FIELD(QString, 0, id, Id)
  ZQ_BID_FIELD(QString, 1, name, Name)
  ZQ_BID_FIELD(QString, 2, version, Version)
  ZQ_BID_FIELD(bool, 3, isPaidApp, IsPaidApp)
};

class BidRequestAppBuilder final : public BidBuilder<BidRequestApp, BidRequestAppBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, id, Id)
  ZQ_BID_BUILDER_FIELD(QString, 1, name, Name)
  ZQ_BID_BUILDER_FIELD(QString, 2, version, Version)
  ZQ_BID_BUILDER_FIELD(bool, 3, isPaidApp, IsPaidApp)
};

}  // namespace zq
