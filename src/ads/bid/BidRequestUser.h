#pragma once
// The user to whom the ad is shown, with named values.
#include "ads/bid/BidMessage.h"
#include "ads/bid/BidRequestUserData.h"

namespace zq {

enum BidRequestUserGender : std::int32_t {
  BidRequestUserGenderUnknown = 0,
  BidRequestUserGenderMale = 1,
  BidRequestUserGenderFemale = 2,
};
bool BidRequestUserGenderIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestUserGender does not list.
QString BidRequestUserGenderValueName(std::int32_t value);

class BidRequestUserBuilder;

class BidRequestUser final : public BidMessageT<BidRequestUser, BidRequestUserBuilder, 4> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequestUser(ConstructionKey) {}

  ZQ_BID_FIELD(BidRequestUserGender, 0, gender, Gender)
  ZQ_BID_FIELD(std::uint32_t, 1, age, Age)
  ZQ_BID_FIELD(QString, 2, keywords, Keywords)
  ZQ_BID_REPEATED_MESSAGE(BidRequestUserData, 3, data)
};

class BidRequestUserBuilder final : public BidBuilder<BidRequestUser, BidRequestUserBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(BidRequestUserGender, 0, gender, Gender)
  ZQ_BID_BUILDER_FIELD(std::uint32_t, 1, age, Age)
  ZQ_BID_BUILDER_FIELD(QString, 2, keywords, Keywords)
  ZQ_BID_BUILDER_REPEATED_MESSAGE(BidRequestUserData, 3, data, Data)
};

}  // namespace zq
