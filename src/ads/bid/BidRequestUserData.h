/*
 * Declares the name and value message and its builder, which use the same two indexes.
 */
#pragma once
// One named value of a bid request's user.
#include "ads/bid/BidMessage.h"

namespace zq {

class BidRequestUserDataBuilder;

// The last template argument, 2, has to match the number of fields declared below and listed in
// the .cpp table.
class BidRequestUserData final : public BidMessageT<BidRequestUserData, BidRequestUserDataBuilder, 2> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequestUserData(ConstructionKey) {}

  ZQ_BID_FIELD(QString, 0, name, Name)
  ZQ_BID_FIELD(QString, 1, value, Value)
};

class BidRequestUserDataBuilder final : public BidBuilder<BidRequestUserData, BidRequestUserDataBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, name, Name)
  ZQ_BID_BUILDER_FIELD(QString, 1, value, Value)
};

}  // namespace zq
