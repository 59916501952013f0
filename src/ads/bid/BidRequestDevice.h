#pragma once
// The device on which the ad is shown.
#include "ads/bid/BidMessage.h"

namespace zq {

enum BidRequestDeviceDeviceType : std::int32_t {
  BidRequestDeviceDeviceTypeDeviceUnknown = 0,
  BidRequestDeviceDeviceTypePhone = 1,
  BidRequestDeviceDeviceTypeTablet = 2,
  BidRequestDeviceDeviceTypeTv = 3,
};
bool BidRequestDeviceDeviceTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestDeviceDeviceType does not list.
QString BidRequestDeviceDeviceTypeValueName(std::int32_t value);

enum BidRequestDeviceOsType : std::int32_t {
  BidRequestDeviceOsTypeOsUnknown = 0,
  BidRequestDeviceOsTypeAndroid = 1,
  BidRequestDeviceOsTypeIos = 2,
  BidRequestDeviceOsTypeWindows = 3,
};
bool BidRequestDeviceOsTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestDeviceOsType does not list.
QString BidRequestDeviceOsTypeValueName(std::int32_t value);

enum BidRequestDeviceConnectionType : std::int32_t {
  BidRequestDeviceConnectionTypeConnUnknown = 0,
  BidRequestDeviceConnectionTypeWifi = 1,
  BidRequestDeviceConnectionTypeMobile2G = 2,
  BidRequestDeviceConnectionTypeMobile3G = 3,
  BidRequestDeviceConnectionTypeMobile4G = 4,
};
bool BidRequestDeviceConnectionTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestDeviceConnectionType does not list.
QString BidRequestDeviceConnectionTypeValueName(std::int32_t value);

class BidRequestDeviceBuilder;

class BidRequestDevice final : public BidMessageT<BidRequestDevice, BidRequestDeviceBuilder, 11> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequestDevice(ConstructionKey) {}

  ZQ_BID_FIELD(QString, 0, did, Did)
  ZQ_BID_FIELD(BidRequestDeviceDeviceType, 1, type, Type)
  ZQ_BID_FIELD(BidRequestDeviceOsType, 2, os, Os)
  ZQ_BID_FIELD(QString, 3, osVersion, OsVersion)
  ZQ_BID_FIELD(QString, 4, vendor, Vendor)
  ZQ_BID_FIELD(QString, 5, model, Model)
  ZQ_BID_FIELD(QString, 6, ua, Ua)
  ZQ_BID_FIELD(QString, 7, ip, Ip)
  ZQ_BID_FIELD(QString, 8, language, Language)
  ZQ_BID_FIELD(BidRequestDeviceConnectionType, 9, connType, ConnType)
  ZQ_BID_FIELD(QString, 10, mac, Mac)
};

class BidRequestDeviceBuilder final : public BidBuilder<BidRequestDevice, BidRequestDeviceBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, did, Did)
  ZQ_BID_BUILDER_FIELD(BidRequestDeviceDeviceType, 1, type, Type)
  ZQ_BID_BUILDER_FIELD(BidRequestDeviceOsType, 2, os, Os)
  ZQ_BID_BUILDER_FIELD(QString, 3, osVersion, OsVersion)
  ZQ_BID_BUILDER_FIELD(QString, 4, vendor, Vendor)
  ZQ_BID_BUILDER_FIELD(QString, 5, model, Model)
  ZQ_BID_BUILDER_FIELD(QString, 6, ua, Ua)
  ZQ_BID_BUILDER_FIELD(QString, 7, ip, Ip)
  ZQ_BID_BUILDER_FIELD(QString, 8, language, Language)
  ZQ_BID_BUILDER_FIELD(BidRequestDeviceConnectionType, 9, connType, ConnType)
  ZQ_BID_BUILDER_FIELD(QString, 10, mac, Mac)
};

}  // namespace zq
