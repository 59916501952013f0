// The partner bid request end to end against the local service's bid route: the encoded
// request it sends, and the ad records it makes of the replies.
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "API/ZQNetManager.h"
#include "ApiTestSupport.h"
#include "account/ZQUDIDTools.h"
#include "ads/bid/BidRequest.h"
#include "ads/ZQToutiaoOpenAdRequest.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

// Aims the partner bid address at the shared local service and gives the device a Wi-Fi state and
// a fixed address, so that request fields can be checked by value. Sending and parsing are two
// steps here: run() only tells which callback ran, and parseResponseWithDataObject then judges the
// body, so a reply can arrive well and still be refused. Tests that read ads must call both, in
// that order, on the same request object.
class PartnerBidTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    // The next line dereferences the pointer. A fatal failure in SetUp also makes gtest skip the
    // test body, while TearDown still runs, and it does not touch the service.
    ASSERT_NE(service, nullptr);
    Config::set("adPartner.bidUrl", service->baseUrl() + "/lb/api/sumaro");
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    network->setAddress("en0", "192.168.1.20");
  }
  void TearDown() override {
    Config::set("adPartner.bidUrl", QString());
    // ConnectionTypesAndSlotSizes switches to the 320 × 480 profile; without this a later test
    // would get that screen's slot size instead of 1080.
    Device::setProfile(DeviceProfile::phone375x667());
    ApiTest::TearDown();
  }
  // Runs `request` and answers whether the success side ran.
  bool run(const std::shared_ptr<ZQToutiaoOpenAdRequest>& request) {
    // Held by the callbacks, so an answer after the wait gave up finds it alive.
    const auto outcome = std::make_shared<std::optional<bool>>();
    // The optional has three states: empty while no callback has run, true after success, false
    // after failure.
    request->startWithProcessedCompletionBlockWithSuccess([outcome](ZQToutiaoOpenAdRequest&) { *outcome = true; },
                                                          [outcome](ZQToutiaoOpenAdRequest&) { *outcome = false; });
    // A non-void function cannot use ASSERT_TRUE, so a timeout is recorded here and then returned
    // as false. A caller that expects false still fails on a timeout, through this line.
    EXPECT_TRUE(spinUntil([&] { return outcome->has_value(); }));
    return outcome->value_or(false);
  }

  LocalService* service = nullptr;
};

TEST_F(PartnerBidTest, BidRequestTravelsAndTheResponseBecomesOpenScreenAds) {
  auto request = std::make_shared<ZQToutiaoOpenAdRequest>();
  ASSERT_TRUE(run(request));
  ASSERT_EQ(request->responseStatusCode(), 200);
  ASSERT_TRUE(request->parseResponseWithDataObject(request->responseData()));

  // What the bid service received.
  const QJsonArray received = control(*service, "/_test/received?path=/lb/api/sumaro")["list"].toArray();
  // Exactly one, so a request sent twice fails too, and the index 0 below is valid.
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0].toObject()["contentType"].toString(), "application/octet-stream");
  // The service hands the binary body back inside JSON as base64 text, so it is decoded before the
  // bid parser sees it.
  const auto sent = BidRequest::parseFromData(QByteArray::fromBase64(received[0].toObject()["body"].toString().toLatin1()));
  ASSERT_TRUE(sent) << sent.error.message.toStdString();
  // Only the form is checked, since the test has no way to know the identifier beforehand.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{16}$").match(sent->requestId()).hasMatch());
  EXPECT_EQ(sent->apiVersion(), "1.1");
  EXPECT_EQ(sent->app()->name(), "墨鲸听书");
  EXPECT_EQ(sent->app()->id(), Config::value("adPartner.appId"));
  EXPECT_EQ(sent->device()->did(), ZQUDIDTools::UDID());
  EXPECT_EQ(sent->device()->ip(), "192.168.1.20");
  EXPECT_EQ(sent->device()->connType(), BidRequestDeviceConnectionTypeWifi);
  // Presence is tested, not content: model and geo must be left out of the message, not sent as
  // empty values.
  EXPECT_FALSE(sent->device()->hasModel());
  EXPECT_FALSE(sent->hasGeo());
  ASSERT_EQ(sent->adslots().size(), 1);
  const auto slot = sent->adslots()[0];
  EXPECT_EQ(slot->id(), Config::value("adPartner.slotId"));
  EXPECT_EQ(slot->adtype(), BidRequestAdSlotAdTypeSplash);
  EXPECT_EQ(slot->acceptedSize()[0]->width(), 1080u);  // a 750 × 1334 screen is above class 2

  // The ads made of the fixture response.
  const auto& ads = *request->openAdList();
  ASSERT_EQ(ads.size(), 3);
  EXPECT_EQ(ads[0]->adId, "tt-1");
  EXPECT_EQ(ads[0]->adName, "夏日好书");
  EXPECT_EQ(ads[0]->adTitle, "夏日好书");
  EXPECT_EQ(ads[0]->adOpenUrl, "http://127.0.0.1/landing/summer");
  EXPECT_EQ(ads[0]->adIcon, "http://127.0.0.1/files/images/cover-1.bmp");
  EXPECT_EQ(ads[0]->showStatisticUrls, QStringList{"http://127.0.0.1/ping/show-1"});
  EXPECT_EQ(ads[0]->clickStatisticUrls, QStringList{"http://127.0.0.1/ping/click-1"});
  // The product is 4102444800000, well under 2^53, so a double holds it exactly and plain equality
  // works.
  EXPECT_EQ(ads[0]->adShowEndTime, 4102444800.0 * 1000);
  EXPECT_EQ(ads[0]->adStayTime(), 4);
  EXPECT_EQ(ads[0]->adType, 1001);
  EXPECT_EQ(ads[0]->adAction, 1);
  // Name and title part ways here: the second ad has a name although its title is empty, so
  // neither can stand in for the other.
  EXPECT_EQ(ads[1]->adName, "今日头条");
  EXPECT_EQ(ads[1]->adTitle, "");
  EXPECT_EQ(ads[1]->adOpenUrl, "https://127.0.0.1/app/download");
  EXPECT_EQ(ads[1]->adIcon, "");
  // A target that is not a web address is never kept.
  EXPECT_EQ(ads[2]->adOpenUrl, "");
}

TEST_F(PartnerBidTest, BadRepliesAnswerNoAndKeepThePreviousAds) {
  auto request = std::make_shared<ZQToutiaoOpenAdRequest>();
  // The good reply comes first to fill the list with three ads; the loop then reuses this same
  // object, because a fresh one would have nothing to keep.
  ASSERT_TRUE(run(request));
  ASSERT_TRUE(request->parseResponseWithDataObject(request->responseData()));
  for (const char* reply : {"malformed", "empty"}) {
    control(*service, QStringLiteral("/_test/bid?reply=") + reply);
    // Both bad replies still end on the success side. The refusal comes from the parser, one line
    // further down.
    ASSERT_TRUE(run(request));
    EXPECT_FALSE(request->parseResponseWithDataObject(request->responseData())) << reply;
    ASSERT_TRUE(request->openAdList().has_value());
    EXPECT_EQ(request->openAdList()->size(), 3) << reply;
  }
  // Parsing also refuses a variant of the wrong type, text in place of bytes, and an invalid one.
  EXPECT_FALSE(request->parseResponseWithDataObject(QString("text")));
  EXPECT_FALSE(request->parseResponseWithDataObject(QVariant()));

  control(*service, "/_test/fail?path=/lb/api/sumaro&status=503");
  // An error status takes the failure side, and the code stays readable on the request afterwards.
  EXPECT_FALSE(run(request));
  EXPECT_EQ(request->responseStatusCode(), 503);
}

TEST_F(PartnerBidTest, BidRouteRefusesBodiesThatAreNoBidRequest) {
  // Nothing at all, bytes that are no bid message, and a real message cut off after 20 bytes. They
  // go out through HttpClient directly, because the request class builds its own body.
  const QByteArray bodies[] = {QByteArray(), QByteArray("{not a bid}"),
                               ZQToutiaoOpenAdRequest().buildCustomUrlRequest().body.left(20)};
  for (const QByteArray& body : bodies) {
    HttpRequest request;
    request.path = service->baseUrl() + "/lb/api/sumaro";
    request.method = HttpMethod::Post;
    request.body = body;
    request.contentType = "application/octet-stream";
    request.jsonMode = JsonMode::None;
    int status = 0;
    bool done = false;
    // Both callbacks store the status, so a body wrongly accepted shows up as a wrong number and
    // not as a timeout.
    HttpClient::shared().start(
        request, [&](const HttpOperation&, const HttpResponse& r) { status = r.status; done = true; },
        [&](const HttpOperation& op, const NetError&) { status = op.response().status; done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_EQ(status, 400) << body.toHex().toStdString();
  }
}

TEST_F(PartnerBidTest, ConnectionTypesAndSlotSizes) {
  // From 1 to 5 the type is the status minus one, so 5 gives 4; 0 and the values outside that
  // range, 9 and -1, give 0.
  const std::pair<int, qint32> types[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {9, 0}, {-1, 0}};
  for (const auto& [status, type] : types) {
    EXPECT_EQ(ZQToutiaoOpenAdRequest::getBidRequestConnectionTypeWithNetworkStatus(status), type) << status;
  }
  // The profile has to be set before the body is built, as the slot size follows the screen.
  // Nothing is sent: the built body is parsed straight away.
  Device::setProfile(DeviceProfile::phone320x480());
  const auto small = BidRequest::parseFromData(ZQToutiaoOpenAdRequest().buildCustomUrlRequest().body);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->adslots()[0]->acceptedSize()[0]->width(), 640u);
  EXPECT_EQ(small->adslots()[0]->acceptedSize()[0]->height(), 765u);
}

TEST_F(PartnerBidTest, RequestIdentifiersAreSixteenHexDigits) {
  const QRegularExpression form("^[0-9a-f]{16}$");
  // One draw could hide a lost leading zero. If first digits are evenly spread, about 12 of 200
  // identifiers start with 0, and without padding those would have 15 digits.
  for (int i = 0; i < 200; ++i) {
    const QString id = ZQToutiaoOpenAdRequest::unique16HexChar();
    ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
  }
}

}  // namespace
}  // namespace zq::test
