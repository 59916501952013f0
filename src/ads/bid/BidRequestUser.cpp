/*
 * Describes the user message and supplies the check and name lookup for its gender enum. Both work
 * from one name array, and the field table points to them. The nested data entries are described
 * by their own class, which the table refers to.
 */
#include "ads/bid/BidRequestUser.h"

#include <iterator>

namespace zq {

namespace {
// Position equals enum value, starting at 0, which is also the default that the table gives for
// gender.
constexpr const char* kGenderNames[] = {
    "BidRequestUserGenderUnknown",
    "BidRequestUserGenderMale",
    "BidRequestUserGenderFemale",
};
}  // namespace

bool BidRequestUserGenderIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 0, std::size(kGenderNames));
}

QString BidRequestUserGenderValueName(std::int32_t value) { return bidEnumValueName(value, 0, kGenderNames); }

const BidMessageClass& BidRequestUser::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // The messageClass entry for data is a function pointer, not a call, so building this table does
  // not build the description of BidRequestUserData.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "gender", .kind = K::Enum, .label = L::Optional, .enumDefault = 0,
       .isValidValue = &BidRequestUserGenderIsValidValue, .valueName = &BidRequestUserGenderValueName},
      {.number = 2, .name = "age", .kind = K::UInt32, .label = L::Optional},
      {.number = 3, .name = "keywords", .kind = K::String, .label = L::Optional},
      {.number = 4, .name = "data", .kind = K::Message, .label = L::Repeated, .messageClass = &BidRequestUserData::messageClassInfo},
  };
  static const BidMessageClass info{
      "BidRequestUser", fields,
      &BidRequestUser::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidRequestUser>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
