// The "bid" module: the ad partner's bid exchange in its wire form, the bid messages,
// installed as the partner bid codec of ads/ when the first bid loads the module.
#include "ads/PartnerBid.h"
#include "ads/bid/BidRequest.h"
#include "ads/bid/BidResponse.h"

namespace zq {

namespace {

// Translates between the plain structs of the ads library and the bid messages. It holds no state
// of its own.
class PartnerBidWire final : public PartnerBidCodec {
 public:
  // Builds from the inside out, as a parent takes finished messages: the size goes into the slot,
  // then app, device and slot into the request.
  QByteArray encode(const PartnerSplashBid& bid) const override {
    auto size = BidRequestAdSlotSize::builder().setWidth(bid.width).setHeight(bid.height).build().message;
    auto slot = BidRequestAdSlot::builder()
                    .setId(bid.slotId)
                    .setAdtype(BidRequestAdSlotAdTypeSplash)
                    .setPos(BidRequestAdSlotPositionFullscreen)
                    .addAcceptedSize(size)
                    .build()
                    .message;
    // Device type and system are fixed to phone and iOS; the connection type is the bid's own
    // number cast to the enum.
    auto device = BidRequestDevice::builder()
                      .setDid(bid.deviceId)
                      .setType(BidRequestDeviceDeviceTypePhone)
                      .setOs(BidRequestDeviceOsTypeIos)
                      .setIp(bid.ip)
                      .setConnType(BidRequestDeviceConnectionType(bid.connectionType))
                      .build()
                      .message;
    auto app = BidRequestApp::builder().setId(bid.appId).setName(bid.appName).build().message;
    auto request = BidRequest::builder()
                       .setRequestId(bid.requestId)
                       .setApiVersion(bid.apiVersion)
                       .setApp(app)
                       .setDevice(device)
                       .addAdslots(slot)
                       .build();
    // When the build yields no message the result is an empty array, so a caller has to test for
    // that.
    return request ? request->serializedData() : QByteArray();
  }

  std::optional<PartnerBidReply> decode(const QByteArray& bytes) const override {
    const auto response = BidResponse::parseFromData(bytes);
    // Bytes that do not parse give nullopt; a response that parses but has no ads gives a reply
    // without ads, so the two cases stay apart.
    if (!response) return std::nullopt;
    PartnerBidReply reply;
    if (response->hasExpirationTime()) reply.expirationTime = qint64(response->expirationTime());
    // Read in place: the values are copied out while the response is held.
    for (const BidResponseAd& ad : response->adsRef()) {
      const BidResponseAdMaterialMeta& creative = ad.creativeRef();
      PartnerBidAd out;
      out.adId = ad.adId();
      // Texts are copied when present and otherwise keep the defaults of PartnerBidAd.
      if (creative.hasTitle()) out.title = creative.title();
      if (creative.hasTargetUrl()) out.targetUrl = creative.targetUrl();
      if (creative.hasDownloadUrl()) out.downloadUrl = creative.downloadUrl();
      // The width and height sent with the image go no further than this.
      if (creative.hasImage()) out.imageUrl = creative.imageRef().url();
      out.showUrls = creative.showUrl();
      out.clickUrls = creative.clickUrl();
      reply.ads.append(std::move(out));
    }
    return reply;
  }
};

}  // namespace

}  // namespace zq

// C linkage keeps the name unmangled and default visibility exports it, so the symbol can be
// looked up by name. The codec is passed as a unique_ptr, which hands over its ownership.
extern "C" __attribute__((visibility("default"))) void zq_module_bid_install() {
  zq::installPartnerBidCodec(std::make_unique<zq::PartnerBidWire>());
}
