#pragma once
// The whole bid request: its identifier, the API version, the app, the device, the
// optional location and user, and the ad slots asked for.
#include "ads/bid/BidMessage.h"
#include "ads/bid/BidRequestApp.h"
#include "ads/bid/BidRequestDevice.h"
#include "ads/bid/BidRequestGeo.h"
#include "ads/bid/BidRequestUser.h"
#include "ads/bid/BidRequestAdSlot.h"

namespace zq {

class BidRequestBuilder;

class BidRequest final : public BidMessageT<BidRequest, BidRequestBuilder, 7> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequest(ConstructionKey) {}

  ZQ_BID_FIELD(QString, 0, requestId, RequestId)
  ZQ_BID_FIELD(QString, 1, apiVersion, ApiVersion)
  ZQ_BID_MESSAGE_FIELD(BidRequestApp, 2, app, App)
  ZQ_BID_MESSAGE_FIELD(BidRequestDevice, 3, device, Device)
  ZQ_BID_MESSAGE_FIELD(BidRequestGeo, 4, geo, Geo)
  ZQ_BID_MESSAGE_FIELD(BidRequestUser, 5, user, User)
  ZQ_BID_REPEATED_MESSAGE(BidRequestAdSlot, 6, adslots)
};

class BidRequestBuilder final : public BidBuilder<BidRequest, BidRequestBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, requestId, RequestId)
  ZQ_BID_BUILDER_FIELD(QString, 1, apiVersion, ApiVersion)
  ZQ_BID_BUILDER_MESSAGE_FIELD(BidRequestApp, 2, app, App)
  ZQ_BID_BUILDER_MESSAGE_FIELD(BidRequestDevice, 3, device, Device)
  ZQ_BID_BUILDER_MESSAGE_FIELD(BidRequestGeo, 4, geo, Geo)
  ZQ_BID_BUILDER_MESSAGE_FIELD(BidRequestUser, 5, user, User)
  ZQ_BID_BUILDER_REPEATED_MESSAGE(BidRequestAdSlot, 6, adslots, Adslots)
};

}  // namespace zq
