// Routing entities: reply parsers, converters into the records their pages need, ads and
// their merge into banner lists, and the list badges.
#include "Json.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQBuyBook.h"
#include "models/ZQCategory.h"
#include "models/ZQCollection.h"
#include "models/ZQEntity.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQProgramme.h"
#include "models/ZQTopic.h"
#include "models/ZQVipBook.h"
#include "models/vipAndBoutique.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

// Checks how recommendation replies become routing entities, how an entity turns into the record
// its page needs, how ads become entities and join a banner list, and which records earn a badge.
// An entity holds its id as text, since it may be an address or a number, and the converters read
// the number from it. Ads take the same path: the action picks the entity type and the address
// becomes the id. The device identifier provider is global and the clock is replaced for the merge
// test, so both must be put back afterwards.
TEST(EntityTest, BannerPerDayAndTopicRepliesFillTheirKeys) {
  const auto banners = ZQEntity::parseDataFromRecommendBanner(json(R"({"list": [
      {"url": "123", "publishType": 0, "sort": "5", "name": "N", "cover": "C", "desc": "D"},
      {"url": 123, "publishType": 4294967297}, "skip"]})"));
  ASSERT_EQ(banners.size(), 2);
  EXPECT_EQ(banners[0]->et_id, "123");
  EXPECT_EQ(banners[0]->et_type, 0);
  // The sort arrives as the text "5" and is read as a number.
  EXPECT_EQ(banners[0]->et_sort, 5);
  EXPECT_EQ(banners[0]->et_name, "N");
  EXPECT_EQ(banners[0]->et_cover, "C");
  EXPECT_EQ(banners[0]->et_desc, "D");
  EXPECT_TRUE(banners[1]->et_id.isNull());  // a number is not an address
  EXPECT_EQ(banners[1]->et_type, 4294967297LL);
  EXPECT_EQ(banners[1]->et_name, "");
  // A missing name is stored as "", while the unusable url above leaves a null id; code that tests
  // isNull() sees the two differently.
  EXPECT_FALSE(banners[1]->et_name.isNull());

  const auto perDay = ZQEntity::parseDataFromPerDayRecommend(
      json(R"({"list": [{"url": "u", "type": 2, "reason": "R", "desc": "ignored", "sort": 9}]})"));
  ASSERT_EQ(perDay.size(), 1);
  // This parser takes the description from reason and ignores desc. It skips sort as well, so
  // et_sort stays 0 although the reply says 9.
  EXPECT_EQ(perDay[0]->et_desc, "R");
  EXPECT_EQ(perDay[0]->et_type, 2);
  EXPECT_EQ(perDay[0]->et_sort, 0);

  const auto topics = ZQEntity::parseDataFromTopicRecommend(
      json(R"({"list": [{"id": 42, "name": "T"}, {"id": "8589934593"}, {"id": null}]})"));
  ASSERT_EQ(topics.size(), 3);
  // Topic ids may be numbers or texts and both end up as text, unlike a banner's url, where a
  // number is refused.
  EXPECT_EQ(topics[0]->et_id, "42");
  // The reply has no type; the parser marks these entities with 3 itself.
  EXPECT_EQ(topics[0]->et_type, 3);
  EXPECT_EQ(topics[1]->idAsInt64(), 8589934593LL);
  // A null id doesn't drop the entry: it stays in the list and its id reads as 0.
  EXPECT_EQ(topics[2]->idAsInt64(), 0);

  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_TRUE(ZQEntity::parseDataFromRecommendBanner(v).isEmpty());
    EXPECT_TRUE(ZQEntity::parseDataFromPerDayRecommend(v).isEmpty());
    EXPECT_TRUE(ZQEntity::parseDataFromTopicRecommend(v).isEmpty());
  }
  EXPECT_TRUE(ZQEntity::parseDataFromRecommendBanner(json(R"({"list": {}})")).isEmpty());
}

TEST(EntityTest, ConvertersReadTheIdAs64BitAndCopyTexts) {
  ZQEntity e;
  // The letters at the end show that the leading digits are read and the rest ignored.
  // QString::toLongLong would reject this text and give 0.
  e.setEt_id(QStringLiteral("8589934593abc"));
  e.setEt_name(QStringLiteral("名"));
  e.setEt_desc(QStringLiteral("描述"));
  e.setEt_cover(QStringLiteral("c.jpg"));

  const auto book = ZQBook::convertToBookFromEntity(e);
  EXPECT_EQ(book->bId, 8589934593LL);
  EXPECT_EQ(book->name, "名");
  EXPECT_EQ(book->storedCover(), "c.jpg");
  const auto detail = ZQBookDetail::convertToBookDetailFromEntity(e);
  EXPECT_EQ(detail->bId, 8589934593LL);
  // The detail record puts a size before the extension, so c.jpg becomes c_180x254.jpg, while the
  // plain book above keeps the cover as it was.
  EXPECT_EQ(detail->storedCover(), "c_180x254.jpg");
  const auto programme = ZQProgramme::convertToProgramFromEntity(e);
  EXPECT_EQ(programme->pId, 8589934593LL);
  EXPECT_EQ(programme->desc, "描述");
  const auto topic = ZQTopic::convertToTopicFromEntity(e);
  EXPECT_EQ(topic->tId, 8589934593LL);
  EXPECT_EQ(topic->cover, "c.jpg");
  const auto announcer = ZQAnnouncer::convertToAnnouncerFromEntity(e);
  EXPECT_EQ(announcer->aId, 8589934593LL);
  EXPECT_EQ(announcer->nickName, "名");
  EXPECT_EQ(announcer->desc, "描述");
  const auto radio = ZQRadioCategory::convertToRadioCategoryFromEntity(e);
  EXPECT_EQ(radio->cId, 8589934593LL);
  EXPECT_EQ(radio->cName, "名");
  EXPECT_EQ(radio->cDesc, "描述");
  // The radio conversion leaves the cover behind, although the entity has one.
  EXPECT_TRUE(radio->cCover.isNull());

  // With nothing set the id reads as 0 and the book's name is empty, but an announcer gets a
  // placeholder name.
  ZQEntity noId;
  EXPECT_EQ(ZQBook::convertToBookFromEntity(noId)->bId, 0);
  EXPECT_EQ(ZQBook::convertToBookFromEntity(noId)->name, "");
  EXPECT_EQ(ZQAnnouncer::convertToAnnouncerFromEntity(noId)->nickName, "主播");
}

TEST(LaunchAdTest, ActionsMapToEntityTypes) {
  // Pairs of ad action and expected entity type. Many actions map to their own number, but not
  // all: 7 gives 1 and 13 gives 2. The values just outside the range, 25 and -1, fall back to 7.
  const std::pair<qint64, qint64> table[] = {
      {0, 0},   {1, 7},   {2, 7},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 1},  {8, 8},
      {9, 9},   {10, 7},  {11, 7},  {12, 12}, {13, 2},  {14, 21}, {15, 19}, {16, 23}, {17, 22},
      {18, 31}, {19, 34}, {20, 35}, {21, 44}, {22, 45}, {23, 46}, {24, 27}, {25, 7},  {-1, 7}};
  for (const auto& [action, type] : table) {
    EXPECT_EQ(ZQLaunchAd::entityTypeForAdAction(action), type) << action;
  }
}

TEST(LaunchAdTest, AdBecomesAnEntityWithItsAddress) {
  ZQLaunchAd::setDeviceIdentifierProvider([] { return QStringLiteral("DEV"); });
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adName = "广告";
  ad->adIcon = "i.png";
  ad->adAction = 7;
  ad->sort = 3;
  ad->adOpenUrl = "http://h/p";
  // The key says which value to insert and the mapped text names the parameter, so "imei" gives
  // idfa=DEV. The entry "other" adds nothing to the address.
  ad->openArguDic = {{"imei", "idfa"}, {"other", "x"}};
  auto entity = ZQLaunchAd::convertToEntityFromAd(ad);
  EXPECT_EQ(entity->et_id, "http://h/p");  // parameters only when asked for
  ad->openUrlAddParam = 1;
  entity = ZQLaunchAd::convertToEntityFromAd(ad);
  EXPECT_EQ(entity->et_id, "http://h/p?idfa=DEV");
  EXPECT_EQ(entity->et_name, "广告");
  EXPECT_EQ(entity->et_cover, "i.png");
  EXPECT_EQ(entity->et_sort, 3);
  EXPECT_EQ(entity->et_type, 1);
  // Compares the pointers: the entity holds on to the very ad it was made from.
  EXPECT_EQ(entity->et_attatchAd, ad);

  // The separator depends on the address: "&" when a query is already there, "?" when there is
  // none. An address ending in "=" gets only the value, so "?id=" becomes "?id=DEV".
  EXPECT_EQ(ZQLaunchAd::addParamByUrl("http://h/p?a=1", ad->openArguDic), "http://h/p?a=1&idfa=DEV");
  EXPECT_EQ(ZQLaunchAd::addParamByUrl("http://h/p?id=", ad->openArguDic), "http://h/p?id=DEV");
  EXPECT_EQ(ZQLaunchAd::addParamByUrl("http://h/p", {}), "http://h/p?");
  EXPECT_EQ(ZQLaunchAd::addParamByUrl(QString(), ad->openArguDic), "");
  // The provider is static and would otherwise answer for later tests too.
  ZQLaunchAd::setDeviceIdentifierProvider(nullptr);
}

TEST(LaunchAdTest, CombineKeepsAdsInsideTheirWindowAndSortsAdsFirst) {
  test::ScopedVirtualClock clock;
  // The clock counts seconds and an ad's window is in milliseconds.
  const double nowMs = Clock::current()->nowSeconds() * 1000.0;
  auto banner = [](qint64 sort, const char* id) {
    auto e = std::make_shared<ZQEntity>();
    e->et_sort = sort;
    e->et_id = id;
    return e;
  };
  auto ad = [&](qint64 sort, double start, double end, const char* url) {
    auto a = std::make_shared<ZQLaunchAd>();
    a->sort = sort;
    a->adShowStartTime = start;
    a->adShowEndTime = end;
    a->adOpenUrl = url;
    return a;
  };
  // Deliberately out of order, so that the checks below show whether a sort took place.
  const ZQList<ZQEntity> banners{banner(3, "b3"), banner(1, "b1"), banner(2, "b2")};

  // Without ads the banners come back in the order given, unsorted.
  const auto unchanged = ZQLaunchAd::combineRawBanner(banners, {});
  ASSERT_EQ(unchanged.size(), 3);
  EXPECT_EQ(unchanged[0]->et_id, "b3");

  // The only ad has expired and is dropped, yet the banners are sorted now: the sort depends on
  // ads being passed in, not on one surviving.
  const auto expired = ZQLaunchAd::combineRawBanner(banners, {ad(0, nowMs - 10, nowMs - 1, "old")});
  ASSERT_EQ(expired.size(), 3);
  EXPECT_EQ(expired[0]->et_id, "b1");
  EXPECT_EQ(expired[2]->et_id, "b3");

  // Both ends of the window count, since "edge" starts and ends exactly now and is kept; "future"
  // starts 1 ms later and is dropped. On equal sort values the ad goes first: "live" before b1 at
  // 1, "edge" before b2 at 2.
  const auto merged = ZQLaunchAd::combineRawBanner(
      banners, {ad(2, nowMs, nowMs, "edge"), ad(9, nowMs + 1, nowMs + 10, "future"),
                ad(1, nowMs - 10, nowMs + 10, "live")});
  QStringList ids;
  for (const auto& e : merged) ids << e->et_id;
  EXPECT_EQ(ids, QStringList({"live", "b1", "edge", "b2", "b3"}));
}

TEST(BadgeTest, VipAndBoutiqueOnlyForBookLikeRecords) {
  ZQBook book;
  // 2, 4 and their sum 6 count as VIP, while 1 and 8 in the next loop don't, so testing for
  // non-zero or for a minimum would be wrong.
  for (qint64 s : {6, 2, 4}) {
    book.strategy = s;
    EXPECT_TRUE(isVIP(&book)) << s;
  }
  for (qint64 s : {0, 1, 8}) {
    book.strategy = s;
    EXPECT_FALSE(isVIP(&book)) << s;
  }
  ZQBookDetail detail;
  detail.payType = 2;
  EXPECT_TRUE(isBoutique(&detail));
  ZQBuyBook bought;
  bought.strategy = 4;
  EXPECT_TRUE(isVIP(&bought));
  ZQVipBook vip;
  vip.payType = 1;
  EXPECT_TRUE(isBoutique(&vip));
  ZQCollection collection;
  collection.strategy = 2;
  collection.payType = 1;
  EXPECT_TRUE(isVIP(&collection));
  EXPECT_TRUE(isBoutique(&collection));
  // Holds 6 and 4, numbers that would count as VIP in a strategy. The helpers must go by the kind
  // of record and ignore them.
  ZQTopic topic;
  topic.type = 6;
  topic.count = 4;
  EXPECT_FALSE(isVIP(&topic));
  EXPECT_FALSE(isBoutique(&topic));
  EXPECT_FALSE(isVIP(nullptr));
  EXPECT_FALSE(isBoutique(nullptr));
}

}  // namespace
