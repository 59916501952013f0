// The catalogue endpoints (books, chapters, categories, recommendations, rankings, topics,
// synchronisation) against the local service: what each sends, what it keeps of the reply,
// and the failure path.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "API/ZQAddAskBookApi.h"
#include "API/ZQAudioTextApi.h"
#include "API/ZQBookAudiosApi.h"
#include "API/ZQBookDetailApi.h"
#include "API/ZQBookListForTopicApi.h"
#include "API/ZQBookRankListApi.h"
#include "API/ZQBookRecommendTypesApi.h"
#include "API/ZQBoutiqueBookApi.h"
#include "API/ZQDeleteRecentListenToServerApi.h"
#include "API/ZQGetBannerByTypeApi.h"
#include "API/ZQGetBookByIdsApi.h"
#include "API/ZQGetCategoryApi.h"
#include "API/ZQGetRankItemListApi.h"
#include "API/ZQListenBarCategoryApi.h"
#include "API/ZQPerDayRecommendApi.h"
#include "API/ZQRRecommendVipBookListApi.h"
#include "API/ZQRelativeRecommendApi.h"
#include "API/ZQSubCategoryBookListApi.h"
#include "API/ZQSynCollectionFromServerApi.h"
#include "API/ZQSynCollectionToServerApi.h"
#include "API/ZQSynRecentListenFromSeverApi.h"
#include "API/ZQSynRecentListenToSeverApi.h"
#include "API/ZQTopicListApi.h"
#include "API/ZQVIPRecommandBookApi.h"
#include "EndpointFamilySupport.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQProgramme.h"
#include "models/ZQRanking.h"
#include "models/ZQSection.h"
#include "models/ZQTopic.h"

namespace zq::test {
namespace {

// Adds nothing to the fixture; it gives these tests their own suite name. Before each test the
// inherited SetUp addresses the two local services and sets the token tok-1, so a test can send
// requests without preparing either.
class CatalogueApiTest : public EndpointFamilyTest {};

// Each row gives a factory, the path, the parameters and, where named, the role. Role::Read rows
// must reach the read service and all others the default one. A factory has to build a new request
// on each call, because checkCases calls it twice per row: once to inspect the request and once to
// send it.
TEST_F(CatalogueApiTest, BookAndCategoryEndpointsSendTheirPathAndParameters) {
  // Parameters are compared as whole maps of texts. A number in a row therefore matches the same
  // digits sent as text, but an extra or a missing key fails the row. That is how the initWithFid
  // row without a second argument proves that "open" is then left out.
  checkCases({
      {[] { return ZQBookDetailApi::initWithBookId(101); },
       "/zzharu/bookclient/ClientGetBookDetail.action",
       {{"id", 101}},
       Role::Read},
      {with<ZQBookAudiosApi>({{"bookId", 101}, {"pageNum", 1}, {"pageSize", 50}, {"sortType", 0}}),
       "/zzharu/bookclient/ClientGetBookResource.action",
       {{"bookId", 101}, {"pageNum", 1}, {"pageSize", 50}, {"sortType", 0}},
       Role::Read},
      {with<ZQAudioTextApi>({{"id", 1011}}), "/zzharu/bookclient/ClientGetResourceDetail.action", {{"id", 1011}}},
      {with<ZQGetBookByIdsApi>({{"bookIds", "101,102"}}),
       "/zzharu/bookclient/ClientGetBookByIds.action",
       {{"bookIds", "101,102"}}},
      {[] { return ZQSubCategoryBookListApi::initWithT(0, 11, 1, 20, 2); },
       "/zzharu/bookclient/getBookList.action",
       {{"t", 0}, {"typeId", 11}, {"p", 1}, {"dsize", 20}, {"sort", 2}},
       Role::Read},
      // Later pages: the ids as a JSON array of texts.
      {[] {
         // With ids, neither the category nor the page, size or sort is sent. The numbers 3, 17
         // and 40 must arrive as quoted texts, unlike the ids of ZQBoutiqueBookApi, which go out
         // as bare numbers such as [102,317].
         return ZQSubCategoryBookListApi::initWithIds({3, 17, 40});
       },
       "/zzharu/bookclient/getBookList.action",
       {{"ids", R"(["3","17","40"])"}},
       Role::Read},
      {[] { return ZQListenBarCategoryApi::initWithFid(-6000, 2); },
       "/zzharu/bookclient/ClientGetBookType.action",
       {{"fid", -6000}, {"open", 2}},
       Role::Read},
      {[] { return ZQListenBarCategoryApi::initWithFid(1000); },
       "/zzharu/bookclient/ClientGetBookType.action",
       {{"fid", 1000}},
       Role::Read},
      {[] { return ZQListenBarCategoryApi::initWithSid(12, 2); },
       "/zzharu/bookclient/ClientGetBookType.action",
       {{"sid", 12}, {"open", 2}},
       Role::Read},
      {[] { return ZQGetCategoryApi::initWithPublishType(24, 2); },
       "/zzharu/bookclient/getCategory.action",
       {{"pt", 24}, {"open", 2}}},
  });
}

// Several factories are overloaded and the argument count picks the parameters. ZQTopicListApi
// sends paging and sort with four arguments but only "isTop" beside the type with two.
// ZQGetBannerByTypeApi with three arguments takes the id in the middle, so the terminal type moves
// to the last place.
TEST_F(CatalogueApiTest, ListAndSyncEndpointsSendTheirPathAndParameters) {
  // One JSON text that travels as a single parameter value and serves both as input and as
  // expectation. It must come back from the service character for character: parsing and writing
  // it again on the way could reorder keys and fail the row. The two raw strings are joined by the
  // compiler, so the comma ending the first one is needed.
  const QString recent = R"({"list":[{"bookId":101,"listpos":2,"pagenum":1,"playpos":30,"entityType":0,"sonId":1012,)"
                         R"("createTime":"2026-12-16 21:00:00","playSeconds":"30"}]})";
  // Row order matters little, since each row looks at the last request received for its path. Rows
  // that share a path, such as the two topic rows, can therefore follow each other.
  checkCases({
      {[] { return ZQBookRankListApi::bookRankListApiWithPageSize(8); },
       "/zzharu/bookclient/ClientRankingsDir.action",
       {{"pageSize", 8}},
       Role::Read},
      // This action alone spells its paging keys with capitals.
      {[] { return ZQGetRankItemListApi::initWithRankType(1, 2, 1, 100); },
       "/zzharu/bookclient/ClientRankingsItemList.action",
       {{"rankType", 1}, {"rangeType", 2}, {"PageNum", 1}, {"PageSize", 100}},
       Role::Read},
      {[] { return ZQTopicListApi::initWithType(1, 2, 50, 1); },
       "/zzharu/bookclient/ClientGetTopicList.action",
       {{"type", 1}, {"p", 2}, {"size", 50}, {"sort", 1}},
       Role::Read},
      {[] { return ZQTopicListApi::initWithType(1, 1); },
       "/zzharu/bookclient/ClientGetTopicList.action",
       {{"type", 1}, {"isTop", 1}},
       Role::Read},
      {[] { return ZQBookListForTopicApi::initWithTopicId(401, 1, 500, 0); },
       "/zzharu/bookclient/ClientGetBookByTopic.action",
       {{"topicId", 401}, {"pageNum", 1}, {"pageSize", 500}, {"sort", 0}},
       Role::Read},
      {[] { return ZQGetBannerByTypeApi::initWithBannerType(12, 4); },
       "/zzharu/bookclient/ClientGetTopicByType.action",
       {{"type", 12}, {"terminalType", 4}},
       Role::Read},
      {[] { return ZQGetBannerByTypeApi::initWithBannerType(14, 11, 8); },
       "/zzharu/bookclient/ClientGetTopicByType.action",
       {{"type", 14}, {"id", 11}, {"terminalType", 8}},
       Role::Read},
      {[] { return ZQPerDayRecommendApi::initWithRecommendType(2); },
       "/zzharu/bookclient/getRecommend.action",
       {{"type", 2}},
       Role::Read},
      {[] { return ZQBookRecommendTypesApi::bookRecommendTypesApiWithType(3, 0, 6); },
       "/zzharu/bookclient/getRecommendTypes.action",
       {{"type", 3}, {"typeId", 0}, {"size", 6}},
       Role::Read},
      {[] { return ZQRelativeRecommendApi::initWithEntityType(2, 201, 6); },
       "/zzharu/bookclient/getRecommendByEntity.action",
       {{"type", 2}, {"id", 201}, {"size", 6}},
       Role::Read},
      {[] { return ZQVIPRecommandBookApi::initWithType(1, 0, 0, 1, 8); },
       "/zzharu/bookclient/bookRecommendList.action",
       {{"type", 1}, {"typeId", 0}, {"returnIds", 0}, {"p", 1}, {"size", 8}, {"ids", ""}}},
      {[] { return ZQRRecommendVipBookListApi::initWithTypes(QStringLiteral("[20]"), std::nullopt, 20); },
       "/zzharu/read/bookRecommendList.action",
       {{"types", "[20]"}, {"size", 20}, {"p", 1}},
       Role::Read},
      {with<ZQAddAskBookApi>({{"bookName", "海风与灯塔"}, {"author", "周屿"}, {"announcer", ""}, {"qq", "10001"}}),
       "/zzharu/bookclient/ClientAddAskbook.action",
       {{"bookName", "海风与灯塔"}, {"author", "周屿"}, {"announcer", ""}, {"qq", "10001"}}},
      {with<ZQSynCollectionFromServerApi>({{"ids", "101,102"}}),
       "/zzharu/bookclient/ClientGetConllectionBooks.action",
       {{"ids", "101,102"}}},
      {with<ZQSynCollectionToServerApi>({{"list", R"({"list":[{"srcType":0,"srcEntityId":101,"opType":1}]})"}}),
       "/zzharu/bookclient/ClientAddConllection.action",
       {{"list", R"({"list":[{"srcType":0,"srcEntityId":101,"opType":1}]})"}}},
      {with<ZQSynRecentListenFromSeverApi>({{"srcType", 101}}),
       "/zzharu/bookclient/ClientGetRecentListenBooks.action",
       {{"srcType", 101}}},
      {with<ZQSynRecentListenToSeverApi>({{"list", recent}}),
       "/zzharu/bookclient/ClientAddRecentListen.action",
       {{"list", recent}}},
      {with<ZQDeleteRecentListenToServerApi>({{"ids", "101,201"}}),
       "/zzharu/bookclient/ClientDeleteRecentListen.action",
       {{"ids", "101,201"}}},
  });
}

// These requests are only built, never sent. The parameters come from public fields read at build
// time, so a field changed after construction still counts.
TEST_F(CatalogueApiTest, IdPagedListsComputeTheirParametersFromTheirFields) {
  // With no ids set, the key is absent from the request and only the size and page go out.
  ZQBoutiqueBookApi first;
  first.pageNum = 1;
  first.pageSize = 10;
  EXPECT_EQ(sentParams(first), texts({{"dsize", 10}, {"p", 1}}));
  ZQBoutiqueBookApi later;
  later.pageNum = 2;
  later.pageSize = 2;
  // The id list becomes the JSON text [102,317], with bare numbers and no spaces. The comparison
  // is of text, so a change of format would fail here even if the JSON meant the same.
  later.ids = {102, 317};
  EXPECT_EQ(sentParams(later), texts({{"dsize", 2}, {"p", 2}, {"ids", "[102,317]"}}));

  // The arguments are type, category, returnIds, page and size. The page given here is 1, but the
  // field is set to 3 before the build and "p" must be 3, which shows that the constructor does
  // not freeze the parameters.
  ZQVIPRecommandBookApi vip(1, 11, 1, 1, 20);
  vip.page = 3;
  vip.ids = QStringLiteral("[7,8]");
  EXPECT_EQ(sentParams(vip),
            texts({{"type", 1}, {"typeId", 11}, {"returnIds", 1}, {"p", 3}, {"size", 20}, {"ids", "[7,8]"}}));
  // Here "ids" is a text that is passed on as it stands, not a list that is turned into JSON.
  // Clearing the optional must drop the key altogether.
  vip.ids.reset();
  EXPECT_FALSE(sentParams(vip).contains("ids"));

  // A std::nullopt leaves its key out: no "types" here, and no "ids" in the endpoint row that
  // passes [20]. The page is not an argument, yet "p" is sent as 1.
  ZQRRecommendVipBookListApi read(std::nullopt, QStringLiteral(""), 20);
  EXPECT_EQ(sentParams(read), texts({{"size", 20}, {"p", 1}, {"ids", ""}}));
}

// The expected pages fit fifty chapters to a page. With sort 0 chapter 1 comes first, so 50 is on
// page 1 and 51 on page 2. With sort 1 the last chapter comes first: of 120 chapters, 71 has 49
// before it and stays on page 1, while 70 has 50 before it and moves to page 2.
TEST_F(CatalogueApiTest, ChapterPagesFollowTheSortOrder) {
  struct Case {
    qint64 index, count, sortType, page;
  };
  // The rows sit on both sides of the page borders. The last two are outside the book, chapter 0
  // and chapter 121 of 120, and give page 0, which is not a real page; a caller has to check for
  // it before asking for a page.
  const Case cases[] = {
      {120, 120, 1, 1}, {71, 120, 1, 1}, {70, 120, 1, 2},  {20, 120, 1, 3}, {1, 120, 1, 3}, {51, 120, 0, 2},
      {50, 120, 0, 1},  {1, 120, 0, 1},  {120, 120, 0, 3}, {1, 1, 1, 1},    {0, 120, 0, 0}, {121, 120, 1, 0},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the streamed text tells which row
    // it was.
    EXPECT_EQ(ZQBookAudiosApi::pageNumForSection(c.index, c.count, c.sortType), c.page)
        << c.index << " of " << c.count << " sort " << c.sortType;
  }
}

// Covers three outcomes: a full detail, a detail without announcers, and no detail at all. In the
// first two the parse succeeds, so success alone does not tell a caller that announcers are
// present.
TEST_F(CatalogueApiTest, BookDetailKeepsTheBookAndItsAnnouncers) {
  auto api = ZQBookDetailApi::initWithBookId(101);
  ASSERT_TRUE(run(api).succeeded);
  // ASSERT, because the next lines read through the pointer.
  ASSERT_NE(api->bookDetail, nullptr);
  EXPECT_EQ(api->bookDetail->name, "青石街旧事");
  ASSERT_TRUE(api->announcers && api->announcerIds);
  // The two lists run in parallel: the id at a position belongs to the announcer at the same
  // position, as the 3001 in both first places shows.
  ASSERT_EQ(api->announcers->size(), api->announcerIds->size());
  EXPECT_EQ(api->announcerIds->first(), 3001);
  EXPECT_EQ(api->announcers->first()->aId, 3001);

  // No "users", or an empty one: the detail without announcers.
  for (const QString& body :
       {QStringLiteral(R"({"status":0,"name":"无名"})"), QStringLiteral(R"({"status":0,"name":"无名","users":[]})")}) {
    // A new request for each body, parsed without the service, so that nothing left from the first
    // body can hide a mistake in the second.
    ZQBookDetailApi fresh(P{{"id", 101}});
    EXPECT_TRUE(fresh.parseResponseWithJSONObject(QJsonDocument::fromJson(body.toUtf8()).object()));
    ASSERT_NE(fresh.bookDetail, nullptr);
    EXPECT_EQ(fresh.bookDetail->name, "无名");
    // An empty "users" gives no value, not an empty list. Code that reads the announcers must test
    // the optional first.
    EXPECT_FALSE(fresh.announcers.has_value());
    EXPECT_FALSE(fresh.announcerIds.has_value());
  }

  // A book the service does not have: nothing is set, and the caller hears of the failure.
  auto missing = ZQBookDetailApi::initWithBookId(999);
  expectFailure(missing, "该书籍不存在或已下架");
  EXPECT_EQ(missing->bookDetail, nullptr);
  // A non-zero status alone makes the parse return false, with no message needed in the reply.
  EXPECT_FALSE(missing->parseResponseWithJSONObject(QJsonObject{{"status", 1}}));
}

TEST_F(CatalogueApiTest, ChapterPageAndCategoryRepliesBecomeRecords) {
  auto chapters =
      std::make_shared<ZQBookAudiosApi>(P{{"bookId", 101}, {"pageNum", 1}, {"pageSize", 50}, {"sortType", 0}});
  ASSERT_TRUE(run(chapters).succeeded);
  // The size is part of the assertion because at(2) below needs three chapters.
  ASSERT_TRUE(chapters->audioList && chapters->audioList->size() == 3);
  EXPECT_EQ(chapters->audioList->at(0)->sId, 1011);
  EXPECT_EQ(chapters->audioList->at(2)->section, 3);

  // Radio categories under 1000, book categories otherwise; a stored reply parsed again
  // by a fresh request gives radio categories again.
  auto radio = ZQListenBarCategoryApi::initWithFid(1000);
  ASSERT_TRUE(run(radio).succeeded);
  ASSERT_TRUE(radio->categories && !radio->categories->isEmpty());
  EXPECT_NE(std::dynamic_pointer_cast<ZQRadioCategory>(radio->categories->first()), nullptr);
  // This request is never sent; it parses the reply that the radio request received. The record
  // type follows from the fid the request was made with, so the extra "open" argument changes
  // nothing.
  auto again = ZQListenBarCategoryApi::initWithFid(1000, 2);
  EXPECT_TRUE(again->parseResponseWithJSONObject(*radio->responseJSONObject()));
  ASSERT_TRUE(again->categories && !again->categories->isEmpty());
  EXPECT_NE(std::dynamic_pointer_cast<ZQRadioCategory>(again->categories->first()), nullptr);
  // The same reply once more, now under a request made by sid. Its fId() is 0 and the entries are
  // not ZQRadioCategory, so the request and not the reply decides the type. Whoever parses a
  // stored reply has to rebuild the request with the right fid.
  auto books = ZQListenBarCategoryApi::initWithSid(12, 2);
  EXPECT_EQ(books->fId(), 0);
  EXPECT_TRUE(books->parseResponseWithJSONObject(*radio->responseJSONObject()));
  ASSERT_TRUE(books->categories && !books->categories->isEmpty());
  EXPECT_EQ(std::dynamic_pointer_cast<ZQRadioCategory>(books->categories->first()), nullptr);
  // A null "list" makes the parse return false here, whereas ZQSubCategoryBookListApi accepts a
  // null "ids" and still returns true.
  EXPECT_FALSE(books->parseResponseWithJSONObject(QJsonObject{{"list", QJsonValue::Null}}));

  // The store's channels: the item form, each leading somewhere by entity type and id.
  auto channels = ZQGetCategoryApi::initWithPublishType(24, 2);
  ASSERT_TRUE(run(channels).succeeded);
  ASSERT_TRUE(channels->categories);
  ASSERT_EQ(channels->categories->size(), 6);
  const ZQBaseCategory& paid = *channels->categories->at(1);
  EXPECT_EQ(paid.cName, "付费专区");
  EXPECT_EQ(paid.pt, 34);
  EXPECT_EQ(paid.url, "6000");
  EXPECT_TRUE(paid.cCover.endsWith("/files/images/channels/34.png"));
  ASSERT_TRUE(paid.subCategory);  // the item form always has a children list
  EXPECT_TRUE(paid.subCategory->isEmpty());  // from an empty "subList"
  // Holds the result for comparison with what follows. A reply that is an array is ignored and the
  // categories stay, while an object whose "list" is a text clears them.
  const auto kept = channels->categories;
  channels->parseResponseWithJSONObject(QJsonArray{1, 2});
  EXPECT_EQ(channels->categories, kept);
  // "list" of the wrong kind gives no list.
  channels->parseResponseWithJSONObject(QJsonObject{{"list", "x"}});
  EXPECT_FALSE(channels->categories);
}

// This request's lists are plain members, not optionals, so callers can loop over them without a
// test.
TEST_F(CatalogueApiTest, SubCategoryBooksAlwaysGiveListsAndTheCountAsSent) {
  auto page = ZQSubCategoryBookListApi::initWithT(0, 11, 1, 20, 0);
  ASSERT_TRUE(run(page).succeeded);
  // The count is kept as the raw JSON value, so its JSON type has to match as well: a number 2,
  // not the text "2". The ids beside it stay texts, although the records hold theirs as numbers.
  EXPECT_EQ(page->totalBooksCount, QJsonValue(2));
  EXPECT_EQ(page->ids, QJsonArray({"101", "102"}));
  ASSERT_EQ(page->bookList.size(), 2);
  EXPECT_EQ(page->bookList[1]->bId, 102);

  // The braces matter: with round brackets this line would declare a function and not an object.
  ZQSubCategoryBookListApi empty{QVariantMap()};
  EXPECT_TRUE(empty.parseResponseWithJSONObject(QJsonObject{{"status", 0}, {"ids", QJsonValue::Null}}));
  EXPECT_TRUE(empty.ids.isEmpty());
  EXPECT_TRUE(empty.bookList.isEmpty());
  // A missing count is undefined and so differs from a count of zero. The difference is lost as
  // soon as it is read with toInt(), which gives 0 for both.
  EXPECT_TRUE(empty.totalBooksCount.isUndefined());
}

// Runs each request against the service's own data, then checks the size of a list before taking
// an element from it. The exact sizes and names depend on that data, so changing the data means
// changing them here too.
TEST_F(CatalogueApiTest, RankingTopicAndRecommendationRepliesBecomeRecords) {
  auto ranks = ZQBookRankListApi::initWithPageSize(8);
  ASSERT_TRUE(run(ranks).succeeded);
  // The 8 asked for is a page size, not a promise: the reply holds four rankings, and the first of
  // them carries five books.
  ASSERT_TRUE(ranks->rankList && ranks->rankList->size() == 4);
  EXPECT_EQ(ranks->rankList->at(0)->bookList.size(), 5);

  auto items = ZQGetRankItemListApi::initWithRankType(11, 3, 1, 100);
  ASSERT_TRUE(run(items).succeeded);
  ASSERT_TRUE(items->bookDetailList && items->bookDetailList->size() == 8);

  // Both requests use the same path, but the element type differs: ZQTopic for the paged form,
  // ZQEntity for the "isTop" form. A caller must know which form it sent, which isTopTopic()
  // tells, before casting an element.
  auto topics = ZQTopicListApi::initWithType(1, 1, 50, 1);
  auto top = ZQTopicListApi::initWithType(1, 1);
  ASSERT_TRUE(run(topics).succeeded);
  ASSERT_TRUE(run(top).succeeded);
  ASSERT_TRUE(topics->topicList && topics->topicList->size() == 5);
  EXPECT_NE(std::dynamic_pointer_cast<ZQTopic>(topics->topicList->first()), nullptr);
  ASSERT_TRUE(top->isTopTopic() && top->topicList && top->topicList->size() == 1);
  EXPECT_NE(std::dynamic_pointer_cast<ZQEntity>(top->topicList->first()), nullptr);

  auto topic = ZQBookListForTopicApi::initWithTopicId(401, 1, 500, 0);
  ASSERT_TRUE(run(topic).succeeded);
  ASSERT_NE(topic->topic, nullptr);
  EXPECT_EQ(topic->topic->name, "老街故事");

  auto banners = ZQGetBannerByTypeApi::initWithBannerType(12, 4);
  auto daily = ZQPerDayRecommendApi::initWithRecommendType(1);
  auto sections = ZQBookRecommendTypesApi::initWithType(3, 0, 6);
  // The vector's type is written out because the three pointers have different types and a bare
  // braced list could not be deduced. The typed variables stay in use below, since the results are
  // not reachable through ZQRequest.
  for (const std::shared_ptr<ZQRequest>& api : std::vector<std::shared_ptr<ZQRequest>>{banners, daily, sections}) {
    ASSERT_TRUE(run(api).succeeded) << api->pathUrl().toStdString();
  }
  ASSERT_EQ(banners->banners.size(), 4);
  EXPECT_EQ(banners->banners[0]->et_id, "105");
  ASSERT_EQ(daily->perDayRecommends.size(), 2);
  EXPECT_EQ(daily->perDayRecommends[0]->et_desc, "一座灯塔守望的三十年");
  ASSERT_EQ(sections->recommends.size(), 1);
  // The section needs at least one entity here; its recommendEntity is a separate member and is
  // checked on the next line.
  ASSERT_FALSE(sections->recommends[0]->entityList.isEmpty());
  EXPECT_FALSE(sections->recommends[0]->recommendEntity->et_name.isEmpty());

  // Books for a book, programmes for anything else.
  auto forBook = ZQRelativeRecommendApi::initWithEntityType(0, 101, 6);
  auto forProgramme = ZQRelativeRecommendApi::initWithEntityType(2, 201, 6);
  ASSERT_TRUE(run(forBook).succeeded);
  ASSERT_TRUE(run(forProgramme).succeeded);
  ASSERT_EQ(forBook->recommendEntitys.size(), 2);
  EXPECT_NE(std::dynamic_pointer_cast<ZQBook>(forBook->recommendEntitys[0]), nullptr);
  ASSERT_EQ(forProgramme->recommendEntitys.size(), 1);
  EXPECT_NE(std::dynamic_pointer_cast<ZQProgramme>(forProgramme->recommendEntitys[0]), nullptr);
}

// The request succeeds although its parse returns false on the very same reply. A false from the
// parse therefore does not by itself send a request to the failure callback, and a caller must
// expect an empty banner list on success.
TEST_F(CatalogueApiTest, AnEmptyBannerReplyStillSucceeds) {
  // Has to come before the run, because it sets what the services will reply for this path.
  answer("/zzharu/bookclient/ClientGetTopicByType.action", R"({"status":0,"list":[]})");
  auto api = ZQGetBannerByTypeApi::initWithBannerType(16, 4);
  ASSERT_TRUE(run(api).succeeded);
  EXPECT_TRUE(api->banners.isEmpty());
  EXPECT_FALSE(api->parseResponseWithJSONObject(*api->responseJSONObject()));
}

// The first page brings the ids of the whole list but only one page of books. Later pages are
// asked for by sending the ids that belong to them.
TEST_F(CatalogueApiTest, IdPagedRepliesKeepTheIdListAndThePage) {
  auto first = std::make_shared<ZQBoutiqueBookApi>();
  // A page of one book keeps the two apart: six ids come back but only one book, 105, the first
  // id.
  first->pageSize = 1;
  ASSERT_TRUE(run(first).succeeded);
  EXPECT_EQ(first->pageIds, QJsonValue(QJsonArray{105, 113, 110, 108, 114, 118}));
  ASSERT_TRUE(first->boutiqueBooks);
  ASSERT_EQ(first->boutiqueBooks->size(), 1);
  EXPECT_EQ(first->boutiqueBooks->at(0)->bookId, 105);
  EXPECT_EQ(first->boutiqueBooks->at(0)->name, "海风与灯塔");
  // The next page by its id (the service keys its answer on the ids sent).
  auto next = std::make_shared<ZQBoutiqueBookApi>();
  next->pageNum = 2;
  next->pageSize = 1;
  // With one book a page, page 2 covers the second id of the list above, which is 113. The caller
  // cuts this slice itself; the request sends the ids as given.
  next->ids = {113};
  ASSERT_TRUE(run(next).succeeded);
  ASSERT_TRUE(next->boutiqueBooks);
  ASSERT_EQ(next->boutiqueBooks->size(), 1);
  EXPECT_EQ(next->boutiqueBooks->at(0)->bookId, 113);
  // A reply that is not an object leaves the results as they were.
  next->parseResponseWithJSONObject(QJsonArray{});
  ASSERT_TRUE(next->boutiqueBooks);
  EXPECT_EQ(next->boutiqueBooks->size(), 1);

  // The third argument, returnIds, is 1 here. The raw "ids" and "list" values are kept beside the
  // converted books, so the four ids, the four raw entries and the four records can be checked
  // against each other.
  auto vip = ZQVIPRecommandBookApi::initWithType(1, 0, 1, 1, 20);
  ASSERT_TRUE(run(vip).succeeded);
  EXPECT_EQ(vip->idsData, QJsonValue(QJsonArray{106, 116, 111, 120}));
  EXPECT_EQ(vip->listData.toArray().size(), 4);
  ASSERT_TRUE(vip->recommandVipBooks);
  ASSERT_EQ(vip->recommandVipBooks->size(), 4);
  EXPECT_EQ(vip->recommandVipBooks->at(0)->bId, 106);
  EXPECT_EQ(vip->recommandVipBooks->at(0)->strategy, 2);
  auto reads = ZQRRecommendVipBookListApi::initWithTypes(QStringLiteral("[20]"), QStringLiteral(""), 20);
  ASSERT_TRUE(run(reads).succeeded);
  EXPECT_EQ(reads->idsData, QJsonValue(QJsonArray{7101, 7151, 7154, 7104, 7152, 7153}));
  EXPECT_EQ(reads->listData.toArray().size(), 6);
  ASSERT_TRUE(reads->recommandVipReadBooks);
  ASSERT_EQ(reads->recommandVipReadBooks->size(), 6);
  EXPECT_EQ(reads->recommandVipReadBooks->at(0)->bookId, 7101);
  EXPECT_EQ(reads->recommandVipReadBooks->at(0)->readers, 56789);
  // A page without books fails its parse and keeps no books.
  EXPECT_FALSE(reads->parseResponseWithJSONObject(QJsonObject{{"list", QJsonArray{}}}));
  EXPECT_FALSE(reads->recommandVipReadBooks);
}

// Both replies come with HTTP status 200; it is the non-zero "status" in the body that makes them
// failures, and its "msg" is the text the caller gets.
TEST_F(CatalogueApiTest, HttpAndServiceFailuresReachTheFailureCallback) {
  // Set on the read service alone, because the rankings are fetched from there. The body is
  // percent-encoded, as its quotes, braces and Chinese text could not stand in a query as they
  // are.
  control(*readService, "/_test/fail?path=/zzharu/bookclient/ClientRankingsDir.action&status=200&content=" +
                            QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":3,"msg":"榜单维护中"})")));
  expectFailure(ZQBookRankListApi::initWithPageSize(8), "榜单维护中");
  // answer() sets the reply on both services, so this case does not depend on which one serves the
  // chapter text.
  answer("/zzharu/bookclient/ClientGetResourceDetail.action", R"({"status":5,"msg":"章节不存在"})");
  expectFailure(std::make_shared<ZQAudioTextApi>(P{{"id", 1}}), "章节不存在");
}

}  // namespace
}  // namespace zq::test
