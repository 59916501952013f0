#pragma once
// One ad slot offered in a bid request, with the sizes, creative types and interaction
// types it accepts.
#include "ads/bid/BidMessage.h"
#include "ads/bid/BidRequestAdSlotSize.h"

namespace zq {

enum BidRequestAdSlotAdType : std::int32_t {
  BidRequestAdSlotAdTypeBanner = 1,
  BidRequestAdSlotAdTypeInterstitial = 2,
  BidRequestAdSlotAdTypeSplash = 3,
  BidRequestAdSlotAdTypeCachedSplash = 4,
  BidRequestAdSlotAdTypeStream = 5,
};
bool BidRequestAdSlotAdTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestAdSlotAdType does not list.
QString BidRequestAdSlotAdTypeValueName(std::int32_t value);

enum BidRequestAdSlotPosition : std::int32_t {
  BidRequestAdSlotPositionTop = 1,
  BidRequestAdSlotPositionBottom = 2,
  BidRequestAdSlotPositionFlow = 3,
  BidRequestAdSlotPositionMiddle = 4,
  BidRequestAdSlotPositionFullscreen = 5,
};
bool BidRequestAdSlotPositionIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestAdSlotPosition does not list.
QString BidRequestAdSlotPositionValueName(std::int32_t value);

enum BidRequestAdSlotCreativeType : std::int32_t {
  BidRequestAdSlotCreativeTypeText = 1,
  BidRequestAdSlotCreativeTypeImage = 2,
  BidRequestAdSlotCreativeTypeGif = 3,
  BidRequestAdSlotCreativeTypeHtml = 4,
  BidRequestAdSlotCreativeTypeVideo = 5,
  BidRequestAdSlotCreativeTypeTextIcon = 6,
};
bool BidRequestAdSlotCreativeTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestAdSlotCreativeType does not list.
QString BidRequestAdSlotCreativeTypeValueName(std::int32_t value);

enum BidRequestAdSlotInteractionType : std::int32_t {
  BidRequestAdSlotInteractionTypeNoInteraction = 1,
  BidRequestAdSlotInteractionTypeSurfing = 2,
  BidRequestAdSlotInteractionTypeInApp = 3,
  BidRequestAdSlotInteractionTypeDowload = 4,
  BidRequestAdSlotInteractionTypeDialing = 5,
  BidRequestAdSlotInteractionTypeMessage = 6,
  BidRequestAdSlotInteractionTypeEmail = 7,
};
bool BidRequestAdSlotInteractionTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidRequestAdSlotInteractionType does not list.
QString BidRequestAdSlotInteractionTypeValueName(std::int32_t value);

class BidRequestAdSlotBuilder;

class BidRequestAdSlot final : public BidMessageT<BidRequestAdSlot, BidRequestAdSlotBuilder, 7> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidRequestAdSlot(ConstructionKey) {}

  ZQ_BID_FIELD(QString, 0, id, Id)
  ZQ_BID_FIELD(BidRequestAdSlotAdType, 1, adtype, Adtype)
  ZQ_BID_FIELD(BidRequestAdSlotPosition, 2, pos, Pos)
  ZQ_BID_REPEATED_MESSAGE(BidRequestAdSlotSize, 3, acceptedSize)
  ZQ_BID_REPEATED_ENUM(BidRequestAdSlotCreativeType, 4, acceptedCreativeTypes)
  ZQ_BID_REPEATED_ENUM(BidRequestAdSlotInteractionType, 5, acceptedInteractionType)
  ZQ_BID_FIELD(std::uint64_t, 6, minimumCpm, MinimumCpm)
};

class BidRequestAdSlotBuilder final : public BidBuilder<BidRequestAdSlot, BidRequestAdSlotBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(QString, 0, id, Id)
  ZQ_BID_BUILDER_FIELD(BidRequestAdSlotAdType, 1, adtype, Adtype)
  ZQ_BID_BUILDER_FIELD(BidRequestAdSlotPosition, 2, pos, Pos)
  ZQ_BID_BUILDER_REPEATED_MESSAGE(BidRequestAdSlotSize, 3, acceptedSize, AcceptedSize)
  ZQ_BID_BUILDER_REPEATED_ENUM(BidRequestAdSlotCreativeType, 4, acceptedCreativeTypes, AcceptedCreativeTypes)
  ZQ_BID_BUILDER_REPEATED_ENUM(BidRequestAdSlotInteractionType, 5, acceptedInteractionType, AcceptedInteractionType)
  ZQ_BID_BUILDER_FIELD(std::uint64_t, 6, minimumCpm, MinimumCpm)
};

}  // namespace zq
