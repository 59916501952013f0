// The recommend home page's composition (as a table of request results) and its loads
// against the local service: which requests go out, the two caches, the terminate mark,
// offline loads and replies the gateway does not accept.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "ads/ZQOpenAdManager.h"
#include "app/ZQOnlineParams.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQRecommend.h"
#include "platform/net/NetworkInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "store/ui/home/ZQListenBarRecommendVM.h"

using namespace zq;
using namespace zq::test;

namespace {

// The name doubles as the id, so the tests can compare names alone. Type 0 is a book, 2 a
// programme and 3 a kind that makes no daily pick.
std::shared_ptr<ZQEntity> entity(const QString& name, qint64 type = 0) {
  auto e = std::make_shared<ZQEntity>();
  e->et_id = name;
  e->et_name = name;
  e->et_type = type;
  return e;
}

// Stands in for both the separate adverts and the topics. They are given type 3, and the expected
// strings tell them apart by name only.
ZQList<ZQEntity> entities(const QStringList& names) {
  ZQList<ZQEntity> out;
  for (const QString& n : names) out << entity(n, 3);
  return out;
}

// Order 0 makes a section a candidate for the leading place, and a positive order keeps it among
// the ordinary ones. Its single item is named after it, so section("biz") holds "biz-1" until a
// test replaces the list.
std::shared_ptr<ZQRecommend> section(const QString& name, qint64 order = 1) {
  auto r = std::make_shared<ZQRecommend>();
  r->recommendEntity = entity(name);
  r->recommendOrder = order;
  r->entityList = {entity(name + "-1")};
  return r;
}

// Builds P1 to Pn with orders 1 to n, so a section's number in an expected string is also its
// place among the positive sections.
ZQList<ZQRecommend> positives(int n) {
  ZQList<ZQRecommend> out;
  for (int i = 1; i <= n; ++i) out << section(QStringLiteral("P%1").arg(i), i);
  return out;
}

// "name[pictures]" per section, pictures joined by ",".
QString describe(const ZQList<ZQRecommend>& sections) {
  QStringList out;
  for (const auto& s : sections) {
    QStringList pics;
    for (const auto& p : s->separateList) pics << p->et_name;
    // The brackets are left out when there are no pictures, so "T4" and "T4[a1]" are distinct
    // results. The head entity is read without a check, so this must not be used on a page that
    // may hold a section without one.
    out << s->recommendEntity->et_name + (pics.isEmpty() ? QString() : "[" + pics.join(",") + "]");
  }
  return out.join(" ");
}

// A row is a list of variants: the head's entity at 0, the picked item at 1 and a number at 2.
// Item name and number are joined, giving "A0 B1". std::get throws if a column holds another type,
// which fails the test.
QString picks(const QList<ZQPerDayRecommendRow>& rows) {
  QStringList out;
  for (const auto& row : rows)
    out << std::get<std::shared_ptr<ZQEntity>>(row.at(1))->et_name + QString::number(std::get<qint64>(row.at(2)));
  return out.join(" ");
}

TEST(HomeComposition, DailyPicksPutBooksFirstAndProgrammesLastFromTheFirstTwoItems) {
  // The third item C in the first case is ignored. With two books the later one stands ahead of
  // the earlier, hence "C0 A0". An item of type 3 uses up one of the two places without making a
  // row, so T and A leave only "A0".
  const struct {
    ZQList<ZQEntity> items;
    QString expected;
  } cases[] = {
      {{entity("A", 0), entity("B", 2), entity("C", 0)}, "A0 B1"},
      {{entity("B", 2), entity("A", 0)}, "A0 B1"},
      {{entity("A", 0), entity("C", 0)}, "C0 A0"},
      {{entity("T", 3), entity("A", 0)}, "A0"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    ZQRecommendPageInputs in;
    in.perDay = c.items;
    const ZQRecommendPage page = composeRecommendPage(in);
    EXPECT_EQ(picks(page.perDayRecommends), c.expected);
  }
  ZQRecommendPageInputs in;
  in.perDay = {entity("A", 0), entity("B", 2)};
  const auto page = composeRecommendPage(in);
  // The heads lead to topic 37's ranking and to the announcer radio page.
  const auto bookHead = std::get<std::shared_ptr<ZQEntity>>(page.perDayRecommends.at(0).at(0));
  const auto radioHead = std::get<std::shared_ptr<ZQEntity>>(page.perDayRecommends.at(1).at(0));
  EXPECT_EQ(bookHead->et_id, "37");
  EXPECT_EQ(bookHead->et_name, "小编推荐");
  EXPECT_EQ(bookHead->et_type, 3);
  EXPECT_EQ(radioHead->et_name, "主播电台");
  EXPECT_EQ(radioHead->et_type, 6);
}

TEST(HomeComposition, SectionsAndSeparateAdvertsFollowTheirPlaces) {
  // Pictures go in groups of at most two. Request 4's section takes the topics if there are some,
  // otherwise the first adverts; the sixth positive section takes the next ones. With topics t1
  // and t2, the adverts a1 and a2 go under P6 and a3 under P12. Without topics, a1 and a2 go under
  // T4, a3 and a4 under P6, and a5 is not shown. P6 gets nothing when it is the last section, as
  // the six-section case shows.
  const struct {
    const char* name;
    QStringList adverts;
    QStringList topics;
    // Whether request 4 brought a section. Without one the topics are dropped, not moved
    // elsewhere, and the adverts start at P6.
    bool types4;
    int positive;
    QString expected;
  } cases[] = {
      {"five adverts, no topics", {"a1", "a2", "a3", "a4", "a5"}, {}, true, 13,
       "Z T3 T4[a1,a2] P1 P2 P3 P4 P5 P6[a3,a4] P7 P8 P9 P10 P11 P12 P13"},
      {"three adverts, topics", {"a1", "a2", "a3"}, {"t1", "t2"}, true, 13,
       "Z T3 T4[t1,t2] P1 P2 P3 P4 P5 P6[a1,a2] P7 P8 P9 P10 P11 P12[a3] P13"},
      {"one advert left for the sixth", {"a1", "a2", "a3"}, {}, true, 7, "Z T3 T4[a1,a2] P1 P2 P3 P4 P5 P6[a3] P7"},
      {"six positive sections", {"a1", "a2", "a3"}, {"t1"}, true, 6, "Z T3 T4[t1] P1 P2 P3 P4 P5 P6"},
      {"request 4 empty: topics nowhere", {"a1"}, {"t1"}, false, 7, "Z T3 P1 P2 P3 P4 P5 P6[a1] P7"},
      {"one advert under request 4", {"a1"}, {}, true, 7, "Z T3 T4[a1] P1 P2 P3 P4 P5 P6 P7"},
  };
  for (const auto& c : cases) {
    ZQRecommendPageInputs in;
    in.separate = entities(c.adverts);
    in.topics = entities(c.topics);
    // Two sections come in, but only the last appears in the expected strings: "T3-first" must not
    // show.
    in.types3 = {section("T3-first"), section("T3")};
    if (c.types4) in.types4 = {section("T4")};
    in.types1 = positives(c.positive);
    // Z is put in the middle of the positive sections to show that its order 0, not its position
    // in the reply, brings it to the front.
    in.types1.insert(2, section("Z", 0));
    const ZQRecommendPage page = composeRecommendPage(in);
    EXPECT_EQ(describe(page.recommends), c.expected) << c.name;
    // The parsed records keep no pictures: the composition copies what it changes.
    for (const auto& s : in.types1) EXPECT_TRUE(s->separateList.isEmpty()) << c.name;
  }
}

TEST(HomeComposition, OnlyTheLastOrderZeroSectionLeadsAndBusinessAdvertsPairWithTheirFirstItem) {
  ZQRecommendPageInputs in;
  // Of the two order-zero sections the earlier is dropped altogether; it does not fall back among
  // the positive ones.
  in.types1 = {section("first zero", 0), section("P1"), section("last zero", 0)};
  auto biz = section("biz");
  // Only the first item is paired with the section's head. The section without items still makes a
  // pair, with a null second, so readers of the pairs have to check it.
  biz->entityList = {entity("item"), entity("other")};
  auto empty = section("empty biz");
  empty->entityList.clear();
  in.biz = {biz, empty};
  const ZQRecommendPage page = composeRecommendPage(in);
  EXPECT_EQ(describe(page.recommends), "last zero P1");
  ASSERT_EQ(page.PerDayAdsRecommands.size(), 2);
  EXPECT_EQ(page.PerDayAdsRecommands.at(0).first->et_name, "biz");
  EXPECT_EQ(page.PerDayAdsRecommands.at(0).second->et_name, "item");
  EXPECT_EQ(page.PerDayAdsRecommands.at(1).second, nullptr);
}

TEST(HomeComposition, HostileInputsComposeWithoutCrashing) {
  ZQRecommendPageInputs in;
  in.types1 = positives(1000);
  in.types1 << nullptr;
  in.types4 = {nullptr};
  in.perDay = {nullptr, entity("A", 0)};
  in.biz = {nullptr};
  in.separate = entities({"a1", "a2", "a3", "a4", "a5", "a6"});
  auto nameless = std::make_shared<ZQRecommend>();  // no head entity at all
  in.types3 = {nameless};
  const ZQRecommendPage page = composeRecommendPage(in);
  // Beyond the 1000 good sections the inputs hold three odd ones: a null among the positives, a
  // null for request 4 and one without a head. The total allows for just one of them. The size is
  // compared instead of the description because describe() would dereference a missing head.
  EXPECT_EQ(page.recommends.size(), 1001);
  EXPECT_EQ(picks(page.perDayRecommends), "A0");  // a missing item makes no row
}

// Runs the view model against the local service under a virtual clock and a switchable network.
// Caches persist between the view models of one test, which is what lets a second load be served
// without requests.
class HomeLoadTest : public CategoryTest {
 protected:
  // The terminate mark and the parameter source are held outside the fixture, so they would carry
  // over into later tests and change how those load.
  void TearDown() override {
    UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kAdRecordAppTerminatedKey));
    ZQOnlineParams::setSource(nullptr);
    CategoryTest::TearDown();
  }
  // Pass 2 for `successes` when the load should report the stored page first and a newer one after
  // it. A failure ends the wait at once, so failing loads don't run into the timeout. Waiting for
  // idle afterwards lets late requests and surplus callbacks be counted too.
  std::shared_ptr<Calls> loadPage(ZQListenBarRecommendVM& vm, bool ignoreCache, int successes = 1) {
    auto calls = std::make_shared<Calls>();
    load(vm, calls, ignoreCache);
    EXPECT_TRUE(spinUntil([&] { return calls->successes >= successes || calls->failures > 0; }));
    EXPECT_TRUE(idle());
    return calls;
  }
  // Counts every request to the path received so far, not just those of the latest load, so tests
  // with several loads compare against a number taken earlier.
  int count(const QString& path) { return int(received(path).size()); }
  // "type:size" of each section request received, sorted.
  QStringList sectionSizes() {
    QStringList sizes;
    for (const auto& r : received(kRecommendTypesPath)) {
      // Query and form fields are merged so that the check doesn't depend on how the request sends
      // its parameters; a form field wins over a query field of the same name.
      QVariantMap params = r.toObject()["query"].toObject().toVariantMap();
      params.insert(r.toObject()["form"].toObject().toVariantMap());
      sizes << params["type"].toString() + ":" + params["size"].toString();
    }
    // The section requests may arrive in varying order, so sorting keeps the comparison stable.
    sizes.sort();
    return sizes;
  }
};

TEST_F(HomeLoadTest, FirstLoadSendsTheEightRequestsAndTheAdvertListAndComposesTheDemoPage) {
  setScreen(375, 667);
  ZQListenBarRecommendVM vm;
  EXPECT_EQ(loadPage(vm, false)->successes, 1);
  EXPECT_TRUE(hasParams(lastParams(kAdListPath), {{"type", 4}, {"terminalType", 3}, {"pageSize", 100}, {"pageNum", 1}, {"targetId", 0}}));
  EXPECT_TRUE(hasParams(lastParams(kBannerPath), {{"type", 12}, {"terminalType", 4}}));
  EXPECT_EQ(sectionSizes(), QStringList({"1:4", "3:8", "4:8"}));
  // With three sections in front, the nth positive one sits at index n + 2: the sixth at 8 and the
  // twelfth at 14.
  EXPECT_EQ(vm.recommends().size(), 16);  // order 0, request 3, request 4, 13 positive
  EXPECT_EQ(vm.recommends().first()->recommendEntity->et_name, "编辑推荐");
  EXPECT_EQ(vm.recommends().at(2)->separateList.size(), 1);  // the top topic
  EXPECT_EQ(vm.recommends().at(8)->separateList.size(), 2);  // the sixth positive section
  EXPECT_EQ(vm.recommends().at(14)->separateList.size(), 2);
  EXPECT_EQ(picks(vm.perDayRecommends()), "海风与灯塔0 夜读电台1");
  QStringList banners;
  for (const auto& b : vm.recommendBanners()) banners << b->et_name;
  // The one advert whose window holds the virtual now, ahead of the banner of equal sort.
  EXPECT_EQ(banners, QStringList({"首页广告", "青石街旧事", "听书节活动"}));
}

// At width 320 the sizes drop from 4, 8 and 8 to 3, 6 and 6. The cache is ignored so that the
// requests are sure to go out.
TEST_F(HomeLoadTest, NarrowScreenAsksForSmallerSections) {
  setScreen(320, 568);
  ZQListenBarRecommendVM vm;
  loadPage(vm, true);
  EXPECT_EQ(sectionSizes(), QStringList({"1:3", "3:6", "4:6"}));
}

// The steps build on each other: each relies on the caches and request counts left by the one
// before, so they can't be reordered. Every step uses a new view model, so what it shows without a
// request can only come from the stored caches.
TEST_F(HomeLoadTest, CachePathsDecideWhatIsAskedAgain) {
  {
    ZQListenBarRecommendVM first;
    loadPage(first, false);
  }
  const int ads = count(kAdListPath), pages = count(kGatewayPath);

  // Both caches fresh, no terminate mark: nothing is asked.
  ZQListenBarRecommendVM fresh;
  EXPECT_EQ(loadPage(fresh, false)->successes, 1);
  EXPECT_EQ(count(kAdListPath), ads);
  EXPECT_EQ(count(kGatewayPath), pages);
  EXPECT_EQ(fresh.recommends().size(), 16);

  // The terminate mark: one advert request, the mark cleared, the page composed twice.
  ZQOpenAdManager::shareInstance().recordAppTerminatedEvent();
  ZQListenBarRecommendVM marked;
  // The first success is the stored page with the stored adverts, the second the same page
  // composed again once the advert reply is in.
  EXPECT_EQ(loadPage(marked, false, 2)->successes, 2);
  EXPECT_EQ(count(kAdListPath), ads + 1);
  EXPECT_FALSE(ZQOpenAdManager::shareInstance().isApplicationBeTerminated());

  // A stale advert cache (past 14400 s) but a fresh page: composed now and again later.
  clock->advance(14401 * 1000LL);
  ZQListenBarRecommendVM staleAds;
  EXPECT_EQ(loadPage(staleAds, false, 2)->successes, 2);
  EXPECT_EQ(count(kAdListPath), ads + 2);
  EXPECT_EQ(count(kGatewayPath), pages);

  // A stale page beside a fresh advert list: the stored page now, the server's after it.
  ZQSimpleDBCache::shareSimpleDBCache().markCacheExpiredWithKey(staleAds.cacheKey());
  ZQListenBarRecommendVM stalePage;
  EXPECT_EQ(loadPage(stalePage, false, 2)->successes, 2);
  EXPECT_EQ(count(kAdListPath), ads + 2);
  EXPECT_EQ(count(kGatewayPath), pages + 1);
  EXPECT_EQ(stalePage.recommends().size(), 16);

  // Offline with a stored advert list: the page from the caches, nothing asked.
  network->setDetail(0);
  ZQListenBarRecommendVM offline;
  EXPECT_EQ(loadPage(offline, false)->successes, 1);
  EXPECT_EQ(count(kAdListPath), ads + 2);
  EXPECT_EQ(count(kGatewayPath), pages + 1);
}

TEST_F(HomeLoadTest, CacheTimeWithoutAnAdvertEntryAsksForTheAdvertsOnEveryLoad) {
  // The parameter names a lifetime for "Other" only. All other parameters stay unset.
  ZQOnlineParams::setSource([](const QString& key) -> std::optional<QString> {
    if (key == QLatin1String("cache_time")) return QStringLiteral(R"({"Other":600})");
    return std::nullopt;
  });
  {
    ZQListenBarRecommendVM first;
    loadPage(first, false);
  }
  const int ads = count(kAdListPath), pages = count(kGatewayPath);
  // The advert list stored a moment ago is expired at once; the page cache is not.
  for (int round = 1; round <= 2; ++round) {
    ZQListenBarRecommendVM again;
    EXPECT_EQ(loadPage(again, false, 2)->successes, 2);
    EXPECT_EQ(count(kAdListPath), ads + round);
    EXPECT_EQ(count(kGatewayPath), pages);
  }
}

TEST_F(HomeLoadTest, AStoredPageThatNoLongerParsesIsReplacedFromTheServer) {
  ZQListenBarRecommendVM vm;
  // The entry is stored just now, so the load takes it for fresh and finds out only on reading it
  // that it has no list. The caller hears of one success and no failure, since the request that
  // follows makes up for it.
  vm.cacheDataWithJsonObject(QJsonObject{{"status", 0}, {"note", "an old shape"}}, vm.cacheKey());
  const auto calls = loadPage(vm, false);
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(calls->failures, 0);
  EXPECT_EQ(count(kGatewayPath), 1);
  EXPECT_FALSE(vm.recommends().isEmpty());
  const auto stored = vm.getObjectFromCacheWithKey(vm.cacheKey());
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->toObject().contains("list"));
}

TEST_F(HomeLoadTest, AGatewayReplyWithoutListFailsAndIsNotStored) {
  ZQListenBarRecommendVM vm;
  // Status 0 alone is not enough: the reply must also carry a list. Were such a reply stored,
  // later loads would start from a page that can't be read.
  answerNext(kGatewayPath, R"({"status":0,"msg":"成功"})");
  const auto calls = loadPage(vm, true);
  EXPECT_EQ(calls->successes, 0);
  ASSERT_EQ(calls->failures, 1);
  EXPECT_EQ(calls->error->errorCode(), -9999999);
  EXPECT_FALSE(vm.getObjectFromCacheWithKey(vm.cacheKey()));
  EXPECT_TRUE(vm.recommends().isEmpty());
}

TEST_F(HomeLoadTest, FirstStartOfflineFailsWithTheRequestsErrorAndKeepsTheListsEmpty) {
  network->setDetail(0);
  // Without a network the connections get no reply.
  // (every retry of the request layer included).
  control(*service, "/_test/fail?path=" + kAdListPath + "&times=10&drop=1");
  // Both paths drop their connections, yet the caller hears of a single failure for the whole
  // load. Unlike the offline step of the cache test, nothing is stored here to fall back on.
  control(*service, "/_test/fail?path=" + kGatewayPath + "&times=10&drop=1");
  ZQListenBarRecommendVM vm;
  const auto calls = loadPage(vm, false);
  EXPECT_EQ(calls->successes, 0);
  EXPECT_EQ(calls->failures, 1);
  EXPECT_TRUE(vm.recommends().isEmpty());
  EXPECT_TRUE(vm.recommendBanners().isEmpty());
}

}  // namespace
