// The ad record: reading the ad dictionary, writing it back, the argument texts, and the
// ad list request's parse, and how long a stored ad list of the store pages stays fresh.
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ads/ZQOpenAdManager.h"
#include "ads/ZQOpenAdRequest.h"
#include "app/ZQOnlineParams.h"
#include "models/ZQLaunchAd.h"

namespace zq {
namespace {

// Text that is not a JSON object gives an empty object and no error, so a typo in a literal shows
// up as missing fields.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }

// Values of mixed types are converted, not refused: the number 123 becomes the text "123", "7x"
// gives its leading 7, "2000" becomes a number and 3.9 is cut to 3. A single viewNotify text
// becomes a list of one, while clickUrl is already a list.
TEST(LaunchAdTest, DictionaryFieldsAreReadByTheirRules) {
  const auto ad = ZQLaunchAd::getLaunchAdWithDic(json(R"({
    "id": 123, "name": "N", "action": "7x", "url": "http://u", "icon": "http://i", "text": "T",
    "startTime": 1.5, "endTime": "2000", "showTime": 10, "viewNotify": "http://v",
    "clickUrl": ["http://c1", "http://c2"], "type": "5", "sort": 3.9})"));
  EXPECT_EQ(ad->adId, "123");
  EXPECT_EQ(ad->adAction, 7);
  EXPECT_EQ(ad->adTitle, "T");
  EXPECT_EQ(ad->adShowStartTime, 1.5);
  EXPECT_EQ(ad->adShowEndTime, 2000);
  // The show time of 10 in the dictionary reads as 6 because of the upper limit.
  EXPECT_EQ(ad->adStayTime(), 6);
  EXPECT_EQ(ad->showStatisticUrls, QStringList{"http://v"});
  EXPECT_EQ(ad->clickStatisticUrls, QStringList({"http://c1", "http://c2"}));
  EXPECT_EQ(ad->adType, 5);
  EXPECT_EQ(ad->sort, 3);
}

// There is no lower limit, so -3 passes through unchanged. An empty dictionary gives 0, but an ad
// made without any dictionary gives 1: reading a dictionary replaces the default even when the key
// is absent.
TEST(LaunchAdTest, StayTimeIsCappedAtSixOnly) {
  const struct {
    const char* dic;
    qint64 stay;
  } cases[] = {{R"({"showTime":10})", 6}, {R"({"showTime":6})", 6}, {"{}", 0}, {R"({"showTime":-3})", -3}};
  for (const auto& c : cases) EXPECT_EQ(ZQLaunchAd::getLaunchAdWithDic(json(c.dic))->adStayTime(), c.stay) << c.dic;
  EXPECT_EQ(ZQLaunchAd().adStayTime(), 1);
}

TEST(LaunchAdTest, ArgumentTextsAreReadOnlyWithTheirFlag) {
  auto ad = ZQLaunchAd::getLaunchAdWithDic(json(R"({"viewParam":1,"viewName":"","clickParam":0,"clickName":"imei=mac"})"));
  // With viewParam 1 and an empty viewName the default text is filled in, yet its dictionary stays
  // empty. With clickParam 0 the sent "imei=mac" is ignored.
  EXPECT_EQ(ad->showArgName, "imei=idfa");
  EXPECT_TRUE(ad->showArguDic.isEmpty());
  EXPECT_EQ(ad->openArgName, "");
  EXPECT_TRUE(ad->openArguDic.isEmpty());
  EXPECT_EQ(ad->adType, 0);

  // The dictionary form carries the default argument text, which a reload parses.
  const QJsonObject written = ad->dicFromZQLaunchAd();
  // The number of keys does not depend on what was set: an empty address list is written as an
  // empty array.
  EXPECT_EQ(written.size(), 17);
  EXPECT_EQ(written["viewName"].toString(), "imei=idfa");
  EXPECT_EQ(written["clickName"].toString(), "");
  EXPECT_EQ(written["viewNotify"].toArray().size(), 0);
  const auto reloaded = ZQLaunchAd::getLaunchAdWithDic(written);
  // On reload viewName is no longer empty, so this time it is parsed. Writing the reloaded ad
  // gives the same dictionary, so repeated saving does not change the record further.
  EXPECT_EQ(reloaded->showArguDic, (QVariantMap{{"imei", "idfa"}}));
  EXPECT_EQ(reloaded->dicFromZQLaunchAd(), written);
}

// The text is split at semicolons, and a part counts only as exactly one key and one value.
// "a=b=c" and "x" are dropped, and the second imei replaces the first.
TEST(LaunchAdTest, ArgumentTextParsing) {
  EXPECT_EQ(ZQLaunchAd::parserURLArguFromString("imei=idfa;a=b=c;x;imei=mac"), (QVariantMap{{"imei", "mac"}}));
  EXPECT_TRUE(ZQLaunchAd::parserURLArguFromString(QString()).isEmpty());
}

// No value means the reply was not an object at all; an empty list means it was one without usable
// ads. A caller needs that difference to tell a bad reply from "no ads". Entries that are not
// objects are skipped, so "b" moves up to index 1.
TEST(LaunchAdTest, AdListReplies) {
  EXPECT_FALSE(ZQLaunchAd::getLaunchAdWithData(QJsonArray{1}).has_value());
  EXPECT_FALSE(ZQLaunchAd::getLaunchAdWithData(QJsonValue()).has_value());
  EXPECT_TRUE(ZQLaunchAd::getLaunchAdWithData(json("{}"))->isEmpty());
  EXPECT_TRUE(ZQLaunchAd::getLaunchAdWithData(json(R"({"list":"x"})"))->isEmpty());
  const auto ads = ZQLaunchAd::getLaunchAdWithData(json(R"({"list":[{"id":"a"},7,{"id":"b"}]})"));
  ASSERT_EQ(ads->size(), 2);
  EXPECT_EQ(ads->at(1)->adId, "b");
}

TEST(LaunchAdTest, AdListRequestStampsItsOwnType) {
  ZQOpenAdRequest request(5, 3, 100, 1, 42);
  EXPECT_EQ(request.requestUrl(), "/zzharu/advertclient/ClientAdvertList.action");
  EXPECT_EQ(request.requestParams().value("targetId").toLongLong(), 42);
  EXPECT_TRUE(request.parseResponseWithJSONObject(json(R"({"status":0,"list":[{"id":1,"type":9}]})")));
  ASSERT_EQ(request.openAdList()->size(), 1);
  // The type comes from the request's first argument; the 9 in the reply is overwritten.
  EXPECT_EQ(request.openAdList()->at(0)->adType, 5);
  EXPECT_TRUE(request.parseResponseWithJSONObject(json(R"({"status":0,"list":[]})")));
  // A second parse replaces the list instead of adding to it, and a failed one leaves no list, so
  // an old result cannot pass for the new one.
  EXPECT_TRUE(request.openAdList()->isEmpty());
  EXPECT_FALSE(request.parseResponseWithJSONObject(QJsonArray()));
  EXPECT_FALSE(request.openAdList().has_value());
}

// Two fall-backs are kept apart. If the parameter as a whole is absent or not a JSON object, the
// lifetime is 14400 seconds; if it is an object but has no usable AdBanner number, the lifetime is
// 0. Types 4 and 5 use the parameter, type 3 does not.
TEST(LaunchAdTest, BannerListLifetimeComesFromTheCacheTimeParameter) {
  const struct {
    qint64 type;
    std::optional<QString> cacheTime;
    double seconds;
  } cases[] = {
      {4, R"({"AdBanner":600})", 600},
      {5, R"({"AdBanner":"90"})", 90},
      {4, R"({"AdBanner":0})", 0},
      {4, "{}", 0},  // readable, but no entry: always expired
      {5, R"({"Other":600})", 0},
      {4, R"({"AdBanner":"soon"})", 0},
      {4, "[600]", 14400},  // JSON, but not an object
      {4, std::nullopt, 14400},
      {4, "{AdBanner:600", 14400},  // not JSON
      {4, "", 14400},
      {3, R"({"AdBanner":600})", 14400},  // not a banner list
  };
  for (const auto& c : cases) {
    // The source is replaced for each row while the manager stays, so the parameter has to be read
    // anew at each call.
    ZQOnlineParams::setSource([&c](const QString& key) -> std::optional<QString> {
      if (key == QLatin1String("cache_time")) return c.cacheTime;
      return std::nullopt;
    });
    EXPECT_EQ(ZQOpenAdManager::shareInstance().adCacheValidTimeWithType(c.type), c.seconds)
        << c.type << " " << c.cacheTime.value_or("(none)").toStdString();
  }
  // The last source holds a reference to a loop variable that is gone by now, so it must not stay
  // installed for later tests.
  ZQOnlineParams::setSource(nullptr);
}

}  // namespace
}  // namespace zq
