/*
 * Declares the location message and its builder, with matching indexes for the two coordinates.
 */
#pragma once
// The device's location; no field is required.
#include "ads/bid/BidMessage.h"

namespace zq {

class BidRequestGeoBuilder;

class BidRequestGeo final : public BidMessageT<BidRequestGeo, BidRequestGeoBuilder, 2> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequestGeo(ConstructionKey) {}

  // A float keeps about seven significant digits: 123.456789 is held as roughly 123.456787, in
  // steps of about 0.000008 degrees.
  ZQ_BID_FIELD(float, 0, latitude, Latitude)
  ZQ_BID_FIELD(float, 1, longitude, Longitude)
};

class BidRequestGeoBuilder final : public BidBuilder<BidRequestGeo, BidRequestGeoBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(float, 0, latitude, Latitude)
  ZQ_BID_BUILDER_FIELD(float, 1, longitude, Longitude)
};

}  // namespace zq
