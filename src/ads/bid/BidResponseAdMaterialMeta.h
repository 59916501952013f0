#pragma once
// The creative of an ad: what to show and what a tap does, and the addresses to call
// when the ad wins, is shown and is clicked. Field 7 reads as pb_description, because
// description names the whole message's text.
#include "ads/bid/BidMessage.h"
#include "ads/bid/BidResponseAdMaterialMetaImage.h"

namespace zq {

enum BidResponseAdMaterialMetaCreativeType : std::int32_t {
  BidResponseAdMaterialMetaCreativeTypeText = 1,
  BidResponseAdMaterialMetaCreativeTypeImage = 2,
  BidResponseAdMaterialMetaCreativeTypeGif = 3,
  BidResponseAdMaterialMetaCreativeTypeHtml = 4,
  BidResponseAdMaterialMetaCreativeTypeVideo = 5,
  BidResponseAdMaterialMetaCreativeTypeTextIcon = 6,
};
bool BidResponseAdMaterialMetaCreativeTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidResponseAdMaterialMetaCreativeType does not list.
QString BidResponseAdMaterialMetaCreativeTypeValueName(std::int32_t value);

enum BidResponseAdMaterialMetaInteractionType : std::int32_t {
  BidResponseAdMaterialMetaInteractionTypeNoInteraction = 1,
  BidResponseAdMaterialMetaInteractionTypeSurfing = 2,
  BidResponseAdMaterialMetaInteractionTypeInApp = 3,
  BidResponseAdMaterialMetaInteractionTypeDowload = 4,
  BidResponseAdMaterialMetaInteractionTypeDialing = 5,
  BidResponseAdMaterialMetaInteractionTypeMessage = 6,
  BidResponseAdMaterialMetaInteractionTypeEmail = 7,
};
bool BidResponseAdMaterialMetaInteractionTypeIsValidValue(std::int32_t value);
// The value's name, or a null text for a number that BidResponseAdMaterialMetaInteractionType does not list.
QString BidResponseAdMaterialMetaInteractionTypeValueName(std::int32_t value);

class BidResponseAdMaterialMetaBuilder;

class BidResponseAdMaterialMeta final : public BidMessageT<BidResponseAdMaterialMeta, BidResponseAdMaterialMetaBuilder, 13> {
 public:
  static const BidMessageClass& messageClassInfo();
  explicit BidResponseAdMaterialMeta(ConstructionKey) {}

  ZQ_BID_FIELD(BidResponseAdMaterialMetaCreativeType, 0, creativeType, CreativeType)
  ZQ_BID_FIELD(BidResponseAdMaterialMetaInteractionType, 1, interactionType, InteractionType)
  ZQ_BID_MESSAGE_FIELD(BidResponseAdMaterialMetaImage, 2, image, Image)
  ZQ_BID_FIELD(QString, 3, targetUrl, TargetUrl)
  ZQ_BID_FIELD(QString, 4, downloadUrl, DownloadUrl)
  ZQ_BID_FIELD(QString, 5, title, Title)
  ZQ_BID_FIELD(QString, 6, pb_description, Description)
  ZQ_BID_FIELD(QString, 7, appName, AppName)
  ZQ_BID_FIELD(QString, 8, packageName, PackageName)
  ZQ_BID_REPEATED_STRING(9, winNoticeUrl)
  ZQ_BID_REPEATED_STRING(10, showUrl)
  ZQ_BID_REPEATED_STRING(11, clickUrl)
  ZQ_BID_FIELD(QString, 12, ext, Ext)
};

class BidResponseAdMaterialMetaBuilder final : public BidBuilder<BidResponseAdMaterialMeta, BidResponseAdMaterialMetaBuilder> {
 public:
  ZQ_BID_BUILDER_FIELD(BidResponseAdMaterialMetaCreativeType, 0, creativeType, CreativeType)
  ZQ_BID_BUILDER_FIELD(BidResponseAdMaterialMetaInteractionType, 1, interactionType, InteractionType)
  ZQ_BID_BUILDER_MESSAGE_FIELD(BidResponseAdMaterialMetaImage, 2, image, Image)
  ZQ_BID_BUILDER_FIELD(QString, 3, targetUrl, TargetUrl)
  ZQ_BID_BUILDER_FIELD(QString, 4, downloadUrl, DownloadUrl)
  ZQ_BID_BUILDER_FIELD(QString, 5, title, Title)
  ZQ_BID_BUILDER_FIELD(QString, 6, pb_description, Description)
  ZQ_BID_BUILDER_FIELD(QString, 7, appName, AppName)
  ZQ_BID_BUILDER_FIELD(QString, 8, packageName, PackageName)
  ZQ_BID_BUILDER_REPEATED_STRING(9, winNoticeUrl, WinNoticeUrl)
  ZQ_BID_BUILDER_REPEATED_STRING(10, showUrl, ShowUrl)
  ZQ_BID_BUILDER_REPEATED_STRING(11, clickUrl, ClickUrl)
  ZQ_BID_BUILDER_FIELD(QString, 12, ext, Ext)
};

}  // namespace zq
