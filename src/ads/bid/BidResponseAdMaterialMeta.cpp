/*
 * Holds the description of an ad's creative, with the checks and names for its creative type and
 * interaction type. Both enums start at 1, so the first value is passed along with each name array
 * to turn a number into a position. The field table points to these functions and to the
 * description of the nested image message. Only creativeType is required.
 */
#include "ads/bid/BidResponseAdMaterialMeta.h"

#include <iterator>

namespace zq {

namespace {
// Entry 0 stands for value 1, so value 4 is found at position 3, Html. The order must follow the
// enum in the header.
constexpr const char* kCreativeTypeNames[] = {
    "BidResponseAdMaterialMetaCreativeTypeText",
    "BidResponseAdMaterialMetaCreativeTypeImage",
    "BidResponseAdMaterialMetaCreativeTypeGif",
    "BidResponseAdMaterialMetaCreativeTypeHtml",
    "BidResponseAdMaterialMetaCreativeTypeVideo",
    "BidResponseAdMaterialMetaCreativeTypeTextIcon",
};
constexpr const char* kInteractionTypeNames[] = {
    "BidResponseAdMaterialMetaInteractionTypeNoInteraction",
    "BidResponseAdMaterialMetaInteractionTypeSurfing",
    "BidResponseAdMaterialMetaInteractionTypeInApp",
    "BidResponseAdMaterialMetaInteractionTypeDowload",
    "BidResponseAdMaterialMetaInteractionTypeDialing",
    "BidResponseAdMaterialMetaInteractionTypeMessage",
    "BidResponseAdMaterialMetaInteractionTypeEmail",
};
}  // namespace

// Six names starting at 1 give the range 1 to 6, so 0 is not a valid creative type.
bool BidResponseAdMaterialMetaCreativeTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 1, std::size(kCreativeTypeNames));
}

QString BidResponseAdMaterialMetaCreativeTypeValueName(std::int32_t value) { return bidEnumValueName(value, 1, kCreativeTypeNames); }

// Seven names starting at 1 accept 1 to 7; the count comes from the array, so adding a name at its
// end widens the range by one.
bool BidResponseAdMaterialMetaInteractionTypeIsValidValue(std::int32_t value) {
  return bidEnumIsValid(value, 1, std::size(kInteractionTypeNames));
}

QString BidResponseAdMaterialMetaInteractionTypeValueName(std::int32_t value) { return bidEnumValueName(value, 1, kInteractionTypeNames); }

const BidMessageClass& BidResponseAdMaterialMeta::messageClassInfo() {
  using K = BidFieldKind;
  using L = BidFieldLabel;
  // The enum defaults are 1 because 0 lies outside both ranges; they stand for Text and
  // NoInteraction. The three repeated text fields, winNoticeUrl, showUrl and clickUrl, can each
  // hold several entries or none, unlike targetUrl and downloadUrl.
  static const BidFieldInfo fields[] = {
      {.number = 1, .name = "creativeType", .kind = K::Enum, .label = L::Required, .enumDefault = 1,
       .isValidValue = &BidResponseAdMaterialMetaCreativeTypeIsValidValue, .valueName = &BidResponseAdMaterialMetaCreativeTypeValueName},
      {.number = 2, .name = "interactionType", .kind = K::Enum, .label = L::Optional, .enumDefault = 1,
       .isValidValue = &BidResponseAdMaterialMetaInteractionTypeIsValidValue, .valueName = &BidResponseAdMaterialMetaInteractionTypeValueName},
      {.number = 3, .name = "image", .kind = K::Message, .label = L::Optional, .messageClass = &BidResponseAdMaterialMetaImage::messageClassInfo},
      {.number = 4, .name = "targetUrl", .kind = K::String, .label = L::Optional},
      {.number = 5, .name = "downloadUrl", .kind = K::String, .label = L::Optional},
      {.number = 6, .name = "title", .kind = K::String, .label = L::Optional},
      {.number = 7, .name = "pb_description", .kind = K::String, .label = L::Optional},
      {.number = 8, .name = "appName", .kind = K::String, .label = L::Optional},
      {.number = 9, .name = "packageName", .kind = K::String, .label = L::Optional},
      {.number = 10, .name = "winNoticeUrl", .kind = K::String, .label = L::Repeated},
      {.number = 11, .name = "showUrl", .kind = K::String, .label = L::Repeated},
      {.number = 12, .name = "clickUrl", .kind = K::String, .label = L::Repeated},
      {.number = 13, .name = "ext", .kind = K::String, .label = L::Optional},
  };
  // The table is static like info, so it is still there for whatever uses the description after
  // this method returns.
  static const BidMessageClass info{
      "BidResponseAdMaterialMeta", fields,
      &BidResponseAdMaterialMeta::createForBuilder,
      []() -> const BidMessagePtr& {
        static const BidMessagePtr instance = std::make_shared<const BidResponseAdMaterialMeta>(ConstructionKey());
        return instance;
      }};
  return info;
}

}  // namespace zq
