/*
 * Turns one bid request to the ad partner into open-screen ad records. Starting it posts what
 * buildCustomUrlRequest gathers from configuration, device and network, then stores the status and
 * body and runs one of the two blocks, unless the request is gone or its blocks were cleared by
 * then. The body is not parsed on arrival: parseResponseWithDataObject has to be called with it,
 * and only that fills openAdList. Both directions need partnerBidCodec; without one the request
 * has no body and no reply can be read.
 */
#include "ads/ZQToutiaoOpenAdRequest.h"

#include "API/ZQNetManager.h"
#include "account/ZQUDIDTools.h"
#include "ads/PartnerBid.h"
#include "ads/ZQPVCountRequest.h"
#include "ads/bid/BidRequestDevice.h"  // the connection types' values only
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Random.h"
#include "platform/net/HttpClient.h"

namespace zq {
namespace {

constexpr int kTimeoutMs = 20000;
constexpr double kDefaultLifetimeSeconds = 86400;

QString bidServiceAddress() { return Config::value(QStringLiteral("adPartner.bidUrl")); }

}  // namespace

int ZQToutiaoOpenAdRequest::currentResolution() {
  // Screen classes by native screen height, smallest first.
  const double height = Device::profile().nativeHeight();
  // A pad is class 7 whatever its height. The bounds below include their own value: 960 is still
  // class 2, 1136 is class 3.
  if (Device::profile().isTablet()) return 7;
  if (height <= 480) return 1;
  if (height <= 960) return 2;
  if (height <= 1136) return 3;
  if (height <= 1334) return 4;
  return 5;
}

qint32 ZQToutiaoOpenAdRequest::getBidRequestConnectionTypeWithNetworkStatus(int status) {
  switch (status) {
    case ZQNetworkDetailWiFi: return BidRequestDeviceConnectionTypeWifi;
    case ZQNetworkDetail2G: return BidRequestDeviceConnectionTypeMobile2G;
    case ZQNetworkDetail3G: return BidRequestDeviceConnectionTypeMobile3G;
    case ZQNetworkDetail4G: return BidRequestDeviceConnectionTypeMobile4G;
    // A mobile network of unknown generation is not Wi-Fi: its type is unknown.
    default: return BidRequestDeviceConnectionTypeConnUnknown;
  }
}

QString ZQToutiaoOpenAdRequest::unique16HexChar() {
  QString result;
  while (result.size() < 16) {
    // The sum wraps at 32 bits, which is how values below 0x1000 can arise at all. Numbers are not
    // padded, so no group begins with 0.
    const quint32 sum = quint32(Random::next32()) + 9999u;
    const QString hex = QString::number(sum, 16);
    // A sum below 0x1000 has fewer than four digits; it is drawn again.
    if (hex.size() >= 4) result += hex.left(4);
  }
  return result;
}

HttpRequest ZQToutiaoOpenAdRequest::buildCustomUrlRequest() const {
  HttpRequest request;
  request.path = bidServiceAddress();
  request.method = HttpMethod::Post;
  request.timeoutMs = kTimeoutMs;
  request.contentType = "application/octet-stream";
  request.jsonMode = JsonMode::None;
  request.useCookies = false;

  // A height of 960 gives class 2 and so 640 × 765; a height of 1136 gives class 3 and so 1080 ×
  // 1530.
  const bool large = currentResolution() > 2;
  PartnerSplashBid bid;
  bid.requestId = unique16HexChar();
  bid.apiVersion = QStringLiteral("1.1");
  bid.appId = Config::value(QStringLiteral("adPartner.appId"));
  bid.appName = QStringLiteral("墨鲸听书");
  bid.slotId = Config::value(QStringLiteral("adPartner.slotId"));
  bid.width = large ? 1080 : 640;
  bid.height = large ? 1530 : 765;
  bid.deviceId = ZQUDIDTools::UDID();
  bid.ip = ZQNetManager::getIPAddress();
  bid.connectionType = getBidRequestConnectionTypeWithNetworkStatus(ZQNetManager::getNetworkDetailStatus());
  if (const PartnerBidCodec* codec = partnerBidCodec()) request.body = codec->encode(bid);
  return request;
}

void ZQToutiaoOpenAdRequest::startWithProcessedCompletionBlockWithSuccess(Completion success, Completion failure) {
  m_succesParsedCompleteBlock = std::move(success);
  m_failureParsedCompleteBlock = std::move(failure);
  const std::weak_ptr<ZQToutiaoOpenAdRequest> weak = weak_from_this();
  // Without an owning shared_ptr the callbacks could never reach this object, so the failure side
  // runs at once and nothing is posted.
  if (weak.expired()) {
    auto fail = std::move(m_failureParsedCompleteBlock);
    clearCompletionBlock();
    if (fail) fail(*this);
    return;
  }
  m_status = 0;
  m_body.clear();
  m_operation = HttpClient::shared().start(
      buildCustomUrlRequest(),
      [weak](const HttpOperation&, const HttpResponse& response) {
        // The operation does not keep the request alive; when its owners have let go of it, the
        // answer is dropped.
        auto self = weak.lock();
        if (!self) return;
        self->m_status = response.status;
        self->m_body = response.body;
        // The block is moved out first because clearCompletionBlock empties the members. It runs
        // last, so it may start the request again without its new blocks being wiped.
        auto block = std::move(self->m_succesParsedCompleteBlock);
        self->clearCompletionBlock();
        if (block) block(*self);
      },
      [weak](const HttpOperation& operation, const NetError&) {
        auto self = weak.lock();
        if (!self) return;
        self->m_status = operation.response().status;
        self->m_body = operation.response().body;
        auto block = std::move(self->m_failureParsedCompleteBlock);
        self->clearCompletionBlock();
        if (block) block(*self);
      });
}

void ZQToutiaoOpenAdRequest::clearCompletionBlock() {
  if (auto op = m_operation.lock()) op->clearCompletionBlock();
  m_succesParsedCompleteBlock = nullptr;
  m_failureParsedCompleteBlock = nullptr;
}

bool ZQToutiaoOpenAdRequest::parseResponseWithDataObject(const QVariant& data) {
  if (data.typeId() != QMetaType::QByteArray) return false;
  const PartnerBidCodec* codec = partnerBidCodec();
  const std::optional<PartnerBidReply> response = codec ? codec->decode(data.toByteArray()) : std::nullopt;
  if (!response) return false;
  const double nowMs = Clock::current()->nowSeconds() * 1000.0;
  // The partner's expiry is in seconds, the records hold milliseconds. Without one, nowMs = 1000
  // gives 1000 + 86400000 = 86401000. All ads of a reply share this end.
  const double endMs = response->expirationTime ? double(*response->expirationTime) * 1000.0
                                                : nowMs + kDefaultLifetimeSeconds * 1000.0;
  ZQList<ZQLaunchAd> ads;
  for (const PartnerBidAd& bidAd : response->ads) {
    auto ad = std::make_shared<ZQLaunchAd>();
    ad->adId = bidAd.adId;
    if (bidAd.title) {
      ad->adTitle = *bidAd.title;
      ad->adName = ad->adTitle;
    } else {
      ad->adName = QStringLiteral("今日头条");
      ad->adTitle = QStringLiteral("");
    }
    // The partner's addresses are outside input: only http and https targets are kept.
    if (bidAd.targetUrl && ZQPVCountRequest::isFetchableUrl(*bidAd.targetUrl)) {
      ad->adOpenUrl = *bidAd.targetUrl;
    } else if (bidAd.downloadUrl && ZQPVCountRequest::isFetchableUrl(*bidAd.downloadUrl)) {
      ad->adOpenUrl = *bidAd.downloadUrl;
    }
    ad->showStatisticUrls = bidAd.showUrls;
    ad->clickStatisticUrls = bidAd.clickUrls;
    if (bidAd.imageUrl) ad->adIcon = *bidAd.imageUrl;
    ad->adShowStartTime = nowMs;
    ad->adShowEndTime = endMs;
    ad->setAdStayTime(4);
    ad->adType = 1001;
    ad->adAction = 1;
    ad->showArguDic = QVariantMap();
    ad->openArguDic = QVariantMap();
    ads.append(ad);
  }
  // A reply without ads leaves an earlier list in place.
  if (ads.isEmpty()) return false;
  m_openAdList = ads;
  return true;
}

}  // namespace zq
