#include "ads/bid/BidRequestAdSlot.h"

#include <iterator>

namespace zq {

namespace {
constexpr const char* kAdTypeNames[] = {
    "BidRequestAdSlotAdTypeBanner",
    "BidRequestAdSlotAdTypeInterstitial",
    "BidRequestAdSlotAdTypeSplash",
    "BidRequestAdSlotAdTypeCachedSplash",
    "BidRequestAdSlotAdTypeStream",
};
constexpr const char* kPositionNames[] = {
    "BidRequestAdSlotPositionTop",
    "BidRequestAdSlotPositionBottom",
    "BidRequestAdSlotPositionFlow",
    "BidRequestAdSlotPositionMiddle",
    "BidRequestAdSlotPositionFullscreen",
};
constexpr const char* kSlotCreativeTypeNames[] = {
    "BidRequestAdSlotCreativeTypeText",
    "BidRequestAdSlotCreativeTypeImage",
    "BidRequestAdSlotCreativeTypeGif",
    "BidRequestAdSlotCreativeTypeHtml",
    "BidRequestAdSlotCreativeTypeVideo",
    "BidRequestAdSlotCreativeTypeTextIcon",
};
constexpr const char* kSlotInteractionTypeNames[] = {
    "BidRequestAdSlotInteractionTypeNoInteraction",
    "BidRequestAdSlotInteractionTypeSurfing",
    "BidRequestAdSlotInteractionTypeInApp",
    "BidRequestAdSlotInteractionTypeDowload",
    "BidRequestAdSlotInteractionTypeDialing",
    "BidRequestAdSlotInteractionTypeMessage",
    "BidRequestAdSlotInteractionTypeEmail",
};
}  // namespace

bool BidRequestAdSlotAdTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 1, std::size(kAdTypeNames));
}

QString BidRequestAdSlotAdTypeValueName(std::int32_t value) { return bidEnumValueName(value, 1, kAdTypeNames); }

bool BidRequestAdSlotPositionIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 1, std::size(kPositionNames));
}

QString BidRequestAdSlotPositionValueName(std::int32_t value) { return bidEnumValueName(value, 1, kPositionNames); }

bool BidRequestAdSlotCreativeTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 1, std::size(kSlotCreativeTypeNames));
}

QString BidRequestAdSlotCreativeTypeValueName(std::int32_t value) { return bidEnumValueName(value, 1, kSlotCreativeTypeNames); }

bool BidRequestAdSlotInteractionTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 1, std::size(kSlotInteractionTypeNames));
}

QString BidRequestAdSlotInteractionTypeValueName(std::int32_t value) { return bidEnumValueName(value, 1, kSlotInteractionTypeNames); }

const BidMessageClass& BidRequestAdSlot::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "id", .kind = K::String, .label = L::Required},
      {.number = 2, .name = "adtype", .kind = K::Enum, .label = L::Required, .enumDefault = 1,
       .isValidValue = &BidRequestAdSlotAdTypeIsValidValue, .valueName = &BidRequestAdSlotAdTypeValueName},
      {.number = 3, .name = "pos", .kind = K::Enum, .label = L::Required, .enumDefault = 1,
       .isValidValue = &BidRequestAdSlotPositionIsValidValue, .valueName = &BidRequestAdSlotPositionValueName},
      {.number = 4, .name = "acceptedSize", .kind = K::Message, .label = L::Repeated, .messageClass = &BidRequestAdSlotSize::messageClassInfo},
      {.number = 5, .name = "acceptedCreativeTypes", .kind = K::Enum, .label = L::Repeated, .enumDefault = 1,
       .isValidValue = &BidRequestAdSlotCreativeTypeIsValidValue, .valueName = &BidRequestAdSlotCreativeTypeValueName},
      {.number = 6, .name = "acceptedInteractionType", .kind = K::Enum, .label = L::Repeated, .enumDefault = 1,
       .isValidValue = &BidRequestAdSlotInteractionTypeIsValidValue, .valueName = &BidRequestAdSlotInteractionTypeValueName},
      {.number = 7, .name = "minimumCpm", .kind = K::UInt64, .label = L::Optional},
  };
  static const BidMessageClass info{
      "BidRequestAdSlot", fields,
      &BidRequestAdSlot::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidRequestAdSlot>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
