// Bought books: the request's wire form, the parser's statuses and texts, the table that
// keeps the last list in its order, the shelf's try-read marks, and the migration.
#include "ShelfTestSupport.h"
#include "platform/foundation/Clock.h"
#include "reader/bookshelf/ZQRBookShelfSyncApi.h"
#include "reader/bookshelf/ZQRBoughtBookListApi.h"

namespace zq::test::bought_books {
namespace {

using namespace shelf;
class BoughtBooks : public ShelfTest {};

// Two flags, because a failed request is also done: done ends the wait, succeeded tells which
// handler ran.
struct Fetch {
  bool done = false;
  bool succeeded = false;
};

// Runs one request to its end and answers how it went; the caller reads status and books from the
// parser it passed in. The handlers share ownership of the result, so a reply that comes after the
// wait has given up still writes to live memory.
std::shared_ptr<Fetch> fetch(const std::shared_ptr<ZQRBoughtBookListParser>& parser) {
  auto result = std::make_shared<Fetch>();
  auto api = std::make_shared<ZQRBoughtBookListApi>(0);
  api->startWithParse(
      parser, [result](ZQRRequest&) { *result = {true, true}; }, [result](ZQRRequest&) { *result = {true, false}; });
  EXPECT_TRUE(spinUntil([&] { return result->done; }));
  return result;
}

// The stored ids in the order the store lists them. A row without an id shows as -1 and is not
// dropped.
QList<qint64> storedIds() {
  QList<qint64> ids;
  for (const auto& b : ZQRBoughtBookStoreHelper::getBookInfoList()) ids << b->bookId.value_or(-1);
  return ids;
}

TEST_F(BoughtBooks, TheBoughtListAsksForTheFirstHundred) {
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-shelf120"));
  auto parser = std::make_shared<ZQRBoughtBookListParser>();
  const auto result = fetch(parser);
  EXPECT_TRUE(result->succeeded);
  EXPECT_EQ(lastParams(kBoughtPath).value("p").toString(), "1");
  EXPECT_EQ(lastParams(kBoughtPath).value("s").toString(), "100");
  EXPECT_EQ(parser->status(), 0u);
  // Asserted, since the lines below take the first book and an empty list has none.
  ASSERT_EQ(parser->books().size(), 100);
  EXPECT_EQ(parser->books().first()->bookId, 5001);
  EXPECT_EQ(parser->books().first()->name, "已购书1");
  // One request only: a full page of 100 does not lead to a request for a second page.
  EXPECT_EQ(received(kBoughtPath).size(), 1);
}

TEST_F(BoughtBooks, TheBoughtParserStatusesAndTexts) {
  // accepted is what the parser returns, apart from the status. A reply with status 3 is accepted
  // although it reports an error; only a reply without a status, or one that is no object, is
  // turned down, and it gets 5. An unknown status such as 9 is kept but shares the text of 5.
  struct Case {
    const char* reply;
    bool accepted;
    quint64 status;
    const char* message;
  };
  const Case cases[] = {
      {R"({"status":0,"list":[{"id":1,"name":"甲"}]})", true, 0, "同步成功！"},
      {R"({"status":1})", true, 1, "服务器错误！"},
      {R"({"status":2})", true, 2, "用户未登录！"},
      {R"({"status":3})", true, 3, "用户数据错误！"},
      {R"({"status":4})", true, 4, "您的帐号已在别的移动设备登录，请检查帐号密码是否泄露！"},
      {R"({"status":9})", true, 9, "无法连接到网络，请检查当前网络设置!"},
      {R"({"list":[]})", false, 5, "无法连接到网络，请检查当前网络设置!"},
      {R"("text")", false, 5, "无法连接到网络，请检查当前网络设置!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    ZQRBoughtBookListParser parser;
    // A JSON document needs an array or an object at its root, so the bare "text" case could not
    // be parsed alone. Each reply is wrapped in brackets and taken out again as element 0.
    EXPECT_EQ(parser.parseWithJSONObject(QJsonDocument::fromJson(QByteArray("[") + c.reply + "]").array().at(0)),
              c.accepted);
    EXPECT_EQ(parser.status(), c.status);
    EXPECT_EQ(parser.errorMessage(), QString::fromUtf8(c.message));
  }
  // A request of another kind is accepted without parsing; no request at all is status 5.
  ZQRBoughtBookListParser other;
  ZQRBookShelfSyncApi upload;
  EXPECT_TRUE(other.parseWithAPI(upload));
  EXPECT_TRUE(other.books().isEmpty());
  EXPECT_FALSE(other.parseWithAPIOfAnyKind(nullptr));
  EXPECT_EQ(other.status(), 5u);

  // Over the wire: HTTP 481 is status 4; a transport failure leaves 0.
  failNext(kBoughtPath, "status=481");
  auto signedOut = std::make_shared<ZQRBoughtBookListParser>();
  EXPECT_FALSE(fetch(signedOut)->succeeded);
  EXPECT_EQ(signedOut->status(), 4u);
  dropRequests(kBoughtPath);
  auto dropped = std::make_shared<ZQRBoughtBookListParser>();
  EXPECT_FALSE(fetch(dropped)->succeeded);
  // 0 is also the status of a successful reply, so the status alone does not prove success; the
  // request's own outcome has to be checked too.
  EXPECT_EQ(dropped->status(), 0u);
  ASSERT_TRUE(spinUntilQuiet());
}

TEST_F(BoughtBooks, TheTableKeepsTheLastListInItsOrderAndMarksShelfBooksBought) {
  ScopedVirtualClock clock;  // time stands still: every row of a merge is written in one instant
  // Both shelf rows start with isContainFree at 1. Only book 3 is in the bought list, so the merge
  // sets it to 0 while book 9 keeps its 1.
  putRow(3, 2, 0, QString(), 1);
  putRow(9, 2, 0, QString(), 1);
  QList<ZQRBoughtBookInfoPtr> list;
  // The ids are out of numeric order on purpose: sorting by id would give 1, 2, 3, 7, and with the
  // clock still the time cannot order them either.
  for (const qint64 id : {3, 1, 7, 2}) {
    auto info = std::make_shared<ZQRBoughtBookInfo>();
    info->bookId = id;
    if (id != 7) info->name = QStringLiteral("书%1").arg(id);
    info->desc = "d";
    info->status = 2;
    list << info;
  }
  ZQRBoughtBookStoreHelper::mergeBookInfoList(list);
  EXPECT_EQ(storedIds(), (QList<qint64>{3, 1, 7, 2}));
  const auto stored = ZQRBoughtBookStoreHelper::getBookInfoList();
  // Index 2 is book 7, stored without a name: it comes back null.
  EXPECT_TRUE(stored[2]->name.isNull());
  EXPECT_EQ(stored[0]->desc, "d");
  EXPECT_EQ(stored[0]->status, 2u);
  EXPECT_EQ(row(3)->isContainFree.toLongLong(), 0);
  EXPECT_EQ(row(9)->isContainFree.toLongLong(), 1);

  // Storing a book again moves it to the end, with the later values; nothing else goes.
  clock->advance(1000);
  list[0]->name = "再买";
  // A merge adds to the table and does not replace it: 3, 1, 7, 2 becomes 1, 7, 2, 3, with books
  // 1, 7 and 2 untouched though they are not in this list.
  ZQRBoughtBookStoreHelper::mergeBookInfoList({list[0]});
  EXPECT_EQ(storedIds(), (QList<qint64>{1, 7, 2, 3}));
  EXPECT_EQ(ZQRBoughtBookStoreHelper::getBookInfoList().last()->name, "再买");
  ZQRBoughtBookStoreHelper::removeHardAllBoughtBook();
  EXPECT_TRUE(ZQRBoughtBookStoreHelper::getBookInfoList().isEmpty());
}

TEST_F(BoughtBooks, TheMigrationAddsTheStampColumnOnlyToAnOldTable) {
  ZQRBoughtBookStoreHelper::resetStore();
  // The table is made by hand without the stamp column. A plain CREATE TABLE fails when the table
  // exists, so the bought store must not be used between the reset and this line.
  exec("CREATE TABLE BoughtBookStoreTable (bookId INTEGER primary key, name TEXT, cover TEXT, author TEXT, "
       "description TEXT, updateState INTEGER)");
  // Written before the migration, so this row never had a stamp; it must still be listed
  // afterwards.
  exec("INSERT INTO BoughtBookStoreTable (bookId, name) VALUES (4, '旧')");
  EXPECT_TRUE(ZQRBoughtBookStoreHelper::updateBoughtBookStoreTableToVersion1());
  EXPECT_EQ(storedIds(), (QList<qint64>{4}));
  // False here means there was nothing to add. The second call leaves the row as it is, so
  // repeating the migration does no harm.
  EXPECT_FALSE(ZQRBoughtBookStoreHelper::updateBoughtBookStoreTableToVersion1());
  EXPECT_EQ(storedIds(), (QList<qint64>{4}));
}

}  // namespace
}  // namespace zq::test::bought_books
