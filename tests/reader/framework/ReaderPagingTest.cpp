// The id-list page helper driving a reader request against the local service: what each
// load sends as "p", "s" and "ids", the parser's id list moving the helper into id mode,
// and a failed load retried with the same ids.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "reader/framework/network/ZQRCommonPageHelper.h"

namespace zq::test::reader_paging_test {
namespace {

const QString kBookList = QStringLiteral("/zzharu/read/bookList.action");

// The arguments are built from page, size and ids as they stand when roughArgument runs, so a load
// sends whatever the helper has put on the api by then. An unset ids leaves the key out instead of
// sending it empty, which is what the tests for a missing "ids" rely on.
class CategoryBooksApi : public ZQRRequest, public ZQRPagingDataApiProtocol {
 public:
  QString roughUrl() const override { return kBookList; }
  std::optional<QVariantMap> roughArgument() const override {
    QVariantMap arguments{{"typeId", 901}, {"p", page}, {"s", size}};
    if (ids) arguments.insert("ids", *ids);
    return arguments;
  }
};

class CategoryBooksParser : public ZQRBaseParser, public ZQRPagingDataParserProtocol {
 public:
  bool parseWithAPI(const ZQRRequest& api) override {
    return dynamic_cast<const CategoryBooksApi*>(&api) && parseWithJSONObject(replyOf(api));
  }
  bool parseWithJSONObject(const QJsonValue& reply) override {
    // Returning here on a refused reply keeps a failed load from replacing ids or datas, since
    // both are set further down.
    if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
    ids = reply.toObject().value(QLatin1String("ids"));
    setDatas(reply.toObject().value(QLatin1String("list")).toArray().toVariantList());
    return true;
  }
};

class ReaderPagingTest : public ActionTest {
 protected:
  struct Load {
    bool noMore = false;
    std::optional<ZQRError> error;
    QVariantMap sent;
  };
  // Arms one reply for the next request, runs the helper until its callback reports, then adds the
  // parameters the service received.
  Load load(bool force, const QJsonArray& replyIds, bool fail = false) {
    const QJsonObject reply{{"status", 0}, {"ids", replyIds}, {"list", QJsonArray{QJsonObject{{"id", 1}}}}};
    failNext(kBookList, fail ? QStringLiteral("code=5")
                             : "content=" + QString::fromLatin1(QUrl::toPercentEncoding(
                                                QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)))));
    // The callback holds its own share of this slot, so a report arriving after the wait below has
    // given up still writes to live memory.
    auto done = std::make_shared<std::optional<Load>>();
    helper.requestDataWithApi<CategoryBooksApi, CategoryBooksParser>(
        std::make_shared<CategoryBooksApi>(), std::make_shared<CategoryBooksParser>(), force,
        [done](bool noMore, const std::optional<ZQRError>& error, const std::shared_ptr<CategoryBooksApi>&,
               const std::shared_ptr<CategoryBooksParser>&) { *done = Load{noMore, error, {}}; });
    // An ASSERT cannot be used in a function that returns a value; after a timeout value_or
    // supplies a default Load and the test goes on.
    EXPECT_TRUE(spinUntil([&] { return done->has_value(); }, 10000));
    Load out = done->value_or(Load{});
    out.sent = lastParams(kBookList);
    return out;
  }
  static QJsonArray range(int from, int to) {
    QJsonArray ids;
    for (int i = from; i <= to; ++i) ids.append(i);
    return ids;
  }
  ZQRCommonPageHelper helper;
};

TEST_F(ReaderPagingTest, PagesThenIdsThenTheNextPage) {
  // The reply names 45 ids. The first 20, 101 to 120, count as the page just loaded, which leaves
  // 25: one full load of 121 to 140 and a last one of five.
  const Load first = load(true, range(101, 145));
  EXPECT_TRUE(hasParams(first.sent, {{"p", "1"}, {"s", "20"}}));
  EXPECT_FALSE(first.sent.contains("ids"));
  EXPECT_EQ(helper.totalIds().size(), 25);

  const Load second = load(false, QJsonArray());
  EXPECT_TRUE(hasParams(second.sent, {{"p", "1"}, {"ids", "[121,122,123,124,125,126,127,128,129,130,131,132,133,134,135,136,"
                                                            "137,138,139,140]"}}));
  // A failed load of the last five is asked again as it was.
  const Load failed = load(false, QJsonArray(), true);
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.error->code, 5);
  EXPECT_EQ(failed.sent.value("ids").toString(), "[141,142,143,144,145]");
  const Load retry = load(false, QJsonArray());
  EXPECT_EQ(retry.sent.value("ids").toString(), "[141,142,143,144,145]");
  EXPECT_TRUE(helper.totalIds().isEmpty());

  // With no ids left the helper goes back to pages. The id loads did not advance "p", so the page
  // after 1 is 2.
  const Load last = load(false, QJsonArray());
  EXPECT_EQ(last.sent.value("p").toString(), "2");
  EXPECT_FALSE(last.sent.contains("ids"));
  EXPECT_TRUE(last.noMore);
}

}  // namespace
}  // namespace zq::test::reader_paging_test
