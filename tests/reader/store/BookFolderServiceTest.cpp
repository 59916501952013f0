// Book lists against the local service: a page asked for alone and carried in the store
// home's parallel gateway, the home's four lines answered, and a reply without its list
// failing the page.
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include "account/ZQUserManager.h"

#include "ApiTestSupport.h"
#include "reader/book/ZQRBookFolderListApi.h"
#include "reader/framework/network/ZQRBatchOperationParser.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"

namespace zq::test::book_folder_service {
namespace {

const QString kFolders = QStringLiteral("/zzharu/read/bookFolderList.action");

// A request that never answers leaves both flags false, whereas a refused one has done set and
// succeeded false.
struct Outcome {
  bool done = false;
  bool succeeded = false;
  std::optional<ZQRError> error;
};

class BookFolderService : public ActionTest {
 protected:
  // Turns the callback style into a blocking call by spinning until one callback fires. The
  // callbacks share ownership of the outcome, so an answer arriving after the wait has given up
  // still writes to live memory.
  Outcome run(const std::shared_ptr<ZQRRequest>& request, const std::shared_ptr<ZQRParseProtocol>& parser) {
    auto outcome = std::make_shared<Outcome>();
    request->startWithParse(
        parser, [outcome](ZQRRequest&) { outcome->done = outcome->succeeded = true; },
        [outcome](ZQRRequest& r) {
          // The error is copied out of the request here, so the test can read it once the request
          // is gone.
          outcome->done = true;
          outcome->error = r.error();
        });
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this method
    // returns an Outcome.
    EXPECT_TRUE(spinUntil([&] { return outcome->done; }, 10000));
    return *outcome;
  }
};

TEST_F(BookFolderService, APageComesAloneOrInTheGateway) {
  // This test's fixture (bookFolderList.token-tok-rfolders.json); without the token the
  // reader catalogue answers the lists.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rfolders"));
  // The arguments are type, page and page size, sent as type, p and s.
  const auto alone = ZQRBookFolderListApi::initWithType(1, 2, 20);
  const auto parser = std::make_shared<ZQRBookFolderParser>();
  ASSERT_TRUE(run(alone, parser).succeeded);
  // Reads the newest call recorded for this path, so it has to run before another request goes to
  // the same path.
  EXPECT_TRUE(hasParams(received(kFolders).last().toObject()["query"].toObject().toVariantMap(),
                        {{"type", "1"}, {"p", "2"}, {"s", "20"}}));
  const auto folders = parser->folders();
  ASSERT_EQ(folders.size(), 2);
  EXPECT_EQ(folders[0]->name, "夜读书单");
  ASSERT_EQ(folders[0]->bookList->size(), 2);
  EXPECT_EQ(folders[0]->bookList->at(0)->bookId, 7001);

  // Carried: the line's own parser reads its entry.
  const auto carried = ZQRBookFolderListApi::initWithType(-1, 1, 3);
  const auto carriedParser = std::make_shared<ZQRBookFolderParser>();
  // The carried request needs its own parser because run() hands the outer request the batch
  // parser instead. The same request object goes to both the batch parser and the gateway, which
  // is how the answer ends up in carriedParser.
  carried->setParser(carriedParser);
  const auto batch = ZQRBatchOperationParser::initWithRequests({carried});
  ASSERT_TRUE(run(ZQRGatewayParallelApi::initWithRequests({carried}), batch).succeeded);
  // A carried call is recorded under its own path with its own query, just like one sent alone.
  EXPECT_TRUE(hasParams(received(kFolders).last().toObject()["query"].toObject().toVariantMap(),
                        {{"type", "-1"}, {"p", "1"}, {"s", "3"}}));
  EXPECT_EQ(carriedParser->folders().size(), 2);
  ASSERT_EQ(batch->datas().size(), 1);
}

// A carried call of any path whose parser keeps the reply's "list".
class LineApi : public ZQRRequest {
 public:
  LineApi(QString path, QVariantMap arguments) : m_path(std::move(path)), m_arguments(std::move(arguments)) {}
  QString roughUrl() const override { return m_path; }
  std::optional<QVariantMap> roughArgument() const override { return m_arguments; }

 private:
  QString m_path;
  QVariantMap m_arguments;
};

class LineParser : public ZQRBaseParser {
 public:
  // The base check comes first, so a reply it rejects stores nothing here. A missing "list" is not
  // an error for this parser: toArray() gives an empty array and the line succeeds with no data.
  bool parseWithJSONObject(const QJsonValue& reply) override {
    if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
    setDatas(reply.toObject().value(QLatin1String("list")).toArray().toVariantList());
    return true;
  }
};

TEST_F(BookFolderService, TheStoreHomeBatchIsAnsweredLineByLine) {
  // The home's own fixtures (*.token-tok-rhome.json); without the token the reader
  // catalogue answers these lines.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rhome"));
  QList<std::shared_ptr<ZQRRequest>> lines;
  // Appends in call order, and that order is the index used on batch->datas() below.
  auto line = [&](const char* path, QVariantMap arguments) {
    auto api = std::make_shared<LineApi>(QString::fromLatin1(path), std::move(arguments));
    api->setParser(std::make_shared<LineParser>());
    lines << api;
  };
  // types is a single string holding JSON text, not a list of numbers; the slots checked below are
  // the same five values.
  line("/zzharu/read/bookRecommendList.action", {{"types", "[15,16,17,18,19]"}, {"ids", ""}, {"size", 20}, {"p", 0}});
  line("/zzharu/read/rankingsList.action", {{"rankTypes", "-1"}, {"size", 3}});
  // This line uses the real request and parser instead of the generic pair, so it is appended by
  // hand. It must stay third for index 2 to be the book lists.
  auto folders = ZQRBookFolderListApi::initWithType(-1, 1, 3);
  folders->setParser(std::make_shared<ZQRBookFolderParser>());
  lines << folders;
  line("/zzharu/read/authorList.action", {{"id", -1}, {"pageSize", 20}, {"referId", 0}});
  const auto batch = ZQRBatchOperationParser::initWithRequests(lines);
  ASSERT_TRUE(run(ZQRGatewayParallelApi::initWithRequests(lines), batch).succeeded);
  // Fatal on purpose: the indexing below would run past the end if a line were missing.
  ASSERT_EQ(batch->datas().size(), 4);
  // Every slot of the home, rankings with and without books, two lists and five authors.
  QSet<int> slots;
  // The set drops repeats, so this checks which slots are present, not how many books each has. A
  // book without reType would add 0 and break the equality.
  for (const QVariant& book : batch->datas()[0].toList()) slots << book.toMap().value("reType").toInt();
  EXPECT_EQ(slots, (QSet<int>{15, 16, 17, 18, 19}));
  EXPECT_EQ(batch->datas()[1].toList().size(), 3);
  EXPECT_EQ(batch->datas()[2].toList().size(), 2);
  EXPECT_EQ(batch->datas()[3].toList().size(), 5);
}

TEST_F(BookFolderService, AReplyWithoutItsListFailsThePage) {
  // The status is 0 and the rows sit under another key, so the absent "list" is the one thing left
  // to fail the page.
  const QByteArray body = R"({"status":0,"msg":"成功","rows":[]})";
  // Queued before the request starts so that it meets this reply. Percent-encoding keeps the
  // quotes, braces and Chinese text intact inside the content= value, and its output is plain
  // ASCII, so fromLatin1 loses nothing.
  failNext(kFolders, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body))));
  const auto parser = std::make_shared<ZQRBookFolderParser>();
  const Outcome outcome = run(ZQRBookFolderListApi::initWithType(1, 1, 20), parser);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_TRUE(outcome.error.has_value());
  EXPECT_TRUE(parser->datas().isEmpty());
}

}  // namespace
}  // namespace zq::test::book_folder_service
