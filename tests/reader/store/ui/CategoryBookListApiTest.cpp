// The category book list request against the local service: the seven arguments for each
// list kind, the page's books and the list's ids, status 2 always told as gone, and
// hostile list entries.
#include <QJsonArray>

#include "ApiTestSupport.h"
#include "reader/store/ZQRCategoryBookListApi.h"
#include "support/TestSupport.h"

namespace zq::test::category_book_list_api {
namespace {

const QString kBookListPath = QStringLiteral("/zzharu/read/bookList.action");

class CategoryBookListApi : public ActionTest {
 protected:
  struct Outcome {
    bool done = false;
    bool succeeded = false;
    std::shared_ptr<ZQRCategoryBookListParser> parser;
  };
  std::shared_ptr<Outcome> send(const std::shared_ptr<ZQRCategoryBookListApi>& api) {
    auto outcome = std::make_shared<Outcome>();
    outcome->parser = std::make_shared<ZQRCategoryBookListParser>();
    api->startWithParse(
        outcome->parser,
        [outcome](ZQRRequest&) { outcome->done = true, outcome->succeeded = true; },
        [outcome](ZQRRequest&) { outcome->done = true; });
    EXPECT_TRUE(spinUntil([&] { return outcome->done; }, 10000));
    return outcome;
  }
  static std::shared_ptr<ZQRCategoryBookListApi> api(qint64 tId, quint64 listType, quint64 state, quint64 sort) {
    auto request = std::make_shared<ZQRCategoryBookListApi>();
    request->tId = tId;
    request->listType = listType;
    request->state = state;
    request->sort = sort;
    return request;
  }
};

TEST_F(CategoryBookListApi, SendsTheSevenArgumentsForEachListKind) {
  struct Case {
    qint64 tId;
    quint64 listType, state, sort;
    const char* pt;
  };
  const Case cases[] = {
      {9101, 0, 0, 1, "0"}, {9101, 1, 2, 2, "0"}, {-1, 29, 1, 1, "29"},
      {-1, 30, 0, 2, "30"}, {9101, 37, 1, 1, "37"}, {9101, 38, 0, 1, "38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listType);
    const auto outcome = send(api(c.tId, c.listType, c.state, c.sort));
    const QVariantMap sent = lastParams(kBookListPath);
    EXPECT_TRUE(hasParams(sent, {{"tId", c.tId}, {"pt", c.pt}, {"ids", ""}, {"p", 1}, {"s", 20},
                                 {"cs", c.state}, {"sort", c.sort}}));
  }
  // Past the first page the helper's ids go as written.
  auto next = api(9101, 0, 0, 1);
  next->ids = QStringLiteral("[621,622]");
  next->page = 2;
  send(next);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", "[621,622]"}, {"p", 2}}));
}

TEST_F(CategoryBookListApi, ReadsBooksAndIdsAndTellsStatusTwoAsGone) {
  const auto page = send(api(9101, 0, 0, 1));
  ASSERT_TRUE(page->succeeded);
  ASSERT_EQ(page->parser->books().size(), 20);
  EXPECT_EQ(page->parser->books().first()->title, "山河旧梦·第1部");
  EXPECT_EQ(page->parser->books().first()->bookId, 600);
  EXPECT_EQ(page->parser->ids.toArray().size(), 45);

  const auto gone = send(api(9102, 37, 1, 1));
  EXPECT_FALSE(gone->succeeded);
  ASSERT_TRUE(gone->parser->error().has_value());
  EXPECT_EQ(gone->parser->error()->code, 2);
  EXPECT_EQ(gone->parser->error()->description, "资源不存在或已下线");

  // Entries that are no objects are passed over; an id list of the wrong kind is kept as
  // it came, for the page helper to read no ids from.
  const auto hostile = send(api(9103, 0, 0, 1));
  ASSERT_TRUE(hostile->succeeded);
  ASSERT_EQ(hostile->parser->books().size(), 2);
  EXPECT_EQ(hostile->parser->books().at(1)->title, "残卷");
  EXPECT_TRUE(hostile->parser->ids.isString());

  // A cached reply with an empty list leaves the books as they were.
  ZQRCategoryBookListParser parser;
  EXPECT_TRUE(parser.parseWithJSONObject(QJsonObject{{"list", QJsonArray{QJsonObject{{"id", 5}}}}}));
  EXPECT_TRUE(parser.parseWithJSONObject(QJsonObject{{"list", QJsonArray{}}, {"idList", QJsonArray{5}}}));
  EXPECT_EQ(parser.books().size(), 1);
  EXPECT_FALSE(parser.parseWithJSONObject(QJsonValue()));
}

}  // namespace
}  // namespace zq::test::category_book_list_api
