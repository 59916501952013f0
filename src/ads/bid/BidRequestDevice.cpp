/*
 * Holds the description of the device message, together with the validity checks and names of its
 * three enums. Each enum has one name array that serves both its check and its name lookup, so the
 * two agree on which numbers exist. The field table stores pointers to these functions, which lets
 * code that has only the table check or name an enum number. Of the fields, did, type and os are
 * required and the rest are optional.
 */
#include "ads/bid/BidRequestDevice.h"

#include <iterator>

namespace zq {

namespace {
// Must keep the order of the enum in the header, because a name is found by its position: entry 2
// is Tablet, whose value is 2. Leaving one out would shift the later names and shorten the
// accepted range.
constexpr const char* kDeviceTypeNames[] = {
    "BidRequestDeviceDeviceTypeDeviceUnknown",
    "BidRequestDeviceDeviceTypePhone",
    "BidRequestDeviceDeviceTypeTablet",
    "BidRequestDeviceDeviceTypeTv",
};
constexpr const char* kOsTypeNames[] = {
    "BidRequestDeviceOsTypeOsUnknown",
    "BidRequestDeviceOsTypeAndroid",
    "BidRequestDeviceOsTypeIos",
    "BidRequestDeviceOsTypeWindows",
};
constexpr const char* kConnectionTypeNames[] = {
    "BidRequestDeviceConnectionTypeConnUnknown",
    "BidRequestDeviceConnectionTypeWifi",
    "BidRequestDeviceConnectionTypeMobile2G",
    "BidRequestDeviceConnectionTypeMobile3G",
    "BidRequestDeviceConnectionTypeMobile4G",
};
}  // namespace

// The first value is 0 and the array has four names, so 0 to 3 are accepted, while -1 and 4 are
// not.
bool BidRequestDeviceDeviceTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 0, std::size(kDeviceTypeNames));
}

QString BidRequestDeviceDeviceTypeValueName(std::int32_t value) { return bidEnumValueName(value, 0, kDeviceTypeNames); }

bool BidRequestDeviceOsTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 0, std::size(kOsTypeNames));
}

QString BidRequestDeviceOsTypeValueName(std::int32_t value) { return bidEnumValueName(value, 0, kOsTypeNames); }

// Five names starting at 0 give the range 0 to 4; a new connection type is accepted only once its
// name is added to the array.
bool BidRequestDeviceConnectionTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 0, std::size(kConnectionTypeNames));
}

QString BidRequestDeviceConnectionTypeValueName(std::int32_t value) { return bidEnumValueName(value, 0, kConnectionTypeNames); }

const BidMessageClass& BidRequestDevice::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // The header's indexes follow this order, so connType, number 10, is entry 9.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "did", .kind = K::String, .label = L::Required},
      {.number = 2, .name = "type", .kind = K::Enum, .label = L::Required, .enumDefault = 0,
       .isValidValue = &BidRequestDeviceDeviceTypeIsValidValue, .valueName = &BidRequestDeviceDeviceTypeValueName},
      {.number = 3, .name = "os", .kind = K::Enum, .label = L::Required, .enumDefault = 0,
       .isValidValue = &BidRequestDeviceOsTypeIsValidValue, .valueName = &BidRequestDeviceOsTypeValueName},
      {.number = 4, .name = "osVersion", .kind = K::String, .label = L::Optional},
      {.number = 5, .name = "vendor", .kind = K::String, .label = L::Optional},
      {.number = 6, .name = "model", .kind = K::String, .label = L::Optional},
      {.number = 7, .name = "ua", .kind = K::String, .label = L::Optional},
      {.number = 8, .name = "ip", .kind = K::String, .label = L::Optional},
      {.number = 9, .name = "language", .kind = K::String, .label = L::Optional},
      {.number = 10, .name = "connType", .kind = K::Enum, .label = L::Optional, .enumDefault = 0,
       .isValidValue = &BidRequestDeviceConnectionTypeIsValidValue, .valueName = &BidRequestDeviceConnectionTypeValueName},
      {.number = 11, .name = "mac", .kind = K::String, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidRequestDevice", fields,
      &BidRequestDevice::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidRequestDevice>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
