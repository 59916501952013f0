// Book lists against the local service: a page asked for alone and carried in the store
// home's parallel gateway, and a reply without its list failing the page.
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "reader/book/ZQRBookFolderListApi.h"
#include "reader/framework/network/ZQRBatchOperationParser.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"

namespace zq::test::book_folder_service {
namespace {

const QString kFolders = QStringLiteral("/zzharu/read/bookFolderList.action");

struct Outcome {
  bool done = false;
  bool succeeded = false;
  std::optional<ZQRError> error;
};

class BookFolderService : public ActionTest {
 protected:
  Outcome run(const std::shared_ptr<ZQRRequest>& request, const std::shared_ptr<ZQRParseProtocol>& parser) {
    auto outcome = std::make_shared<Outcome>();
    request->startWithParse(
        parser, [outcome](ZQRRequest&) { outcome->done = outcome->succeeded = true; },
        [outcome](ZQRRequest& r) {
          outcome->done = true;
          outcome->error = r.error();
        });
    EXPECT_TRUE(spinUntil([&] { return outcome->done; }, 10000));
    return *outcome;
  }
};

TEST_F(BookFolderService, APageComesAloneOrInTheGateway) {
  const auto alone = ZQRBookFolderListApi::initWithType(1, 2, 20);
  const auto parser = std::make_shared<ZQRBookFolderParser>();
  ASSERT_TRUE(run(alone, parser).succeeded);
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
  carried->setParser(carriedParser);
  const auto batch = ZQRBatchOperationParser::initWithRequests({carried});
  ASSERT_TRUE(run(ZQRGatewayParallelApi::initWithRequests({carried}), batch).succeeded);
  EXPECT_TRUE(hasParams(received(kFolders).last().toObject()["query"].toObject().toVariantMap(),
                        {{"type", "-1"}, {"p", "1"}, {"s", "3"}}));
  EXPECT_EQ(carriedParser->folders().size(), 2);
  ASSERT_EQ(batch->datas().size(), 1);
}

TEST_F(BookFolderService, AReplyWithoutItsListFailsThePage) {
  const QByteArray body = R"({"status":0,"msg":"成功","rows":[]})";
  failNext(kFolders, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body))));
  const auto parser = std::make_shared<ZQRBookFolderParser>();
  const Outcome outcome = run(ZQRBookFolderListApi::initWithType(1, 1, 20), parser);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_TRUE(outcome.error.has_value());
  EXPECT_TRUE(parser->datas().isEmpty());
}

}  // namespace
}  // namespace zq::test::book_folder_service
