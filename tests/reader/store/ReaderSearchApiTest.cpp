// The reader search's arguments and its parser: the status it reads from each kind of
// reply, the books it keeps, and the error a failing status carries.
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "reader/store/ZQRReaderSearchApi.h"

namespace zq::test::reader_search_api {
namespace {

TEST(ReaderSearchApi, SendsTheKeywordAsGivenWithPageAndSize) {
  ZQRReaderSearchApi api;
  // The surrounding blanks, the newline and the characters special to a query string must all
  // reach the argument map unchanged, so trimming or escaping inside roughArgument() would fail
  // here.
  api.keyWords = QStringLiteral("  a&b=c %\n ");
  api.page = 3;
  const QVariantMap args = api.roughArgument().value_or(QVariantMap());
  EXPECT_EQ(args.value("keyWord").toString(), api.keyWords);
  EXPECT_EQ(args.value("p").toLongLong(), 3);
  // The test sets no size, so 20 is the default.
  EXPECT_EQ(args.value("s").toLongLong(), 20);
  EXPECT_EQ(api.roughUrl(), "/zzharu/search/readBook.action");
}

TEST(ReaderSearchApi, ParserReadsStatusBooksAndFailingStatuses) {
  struct Case {
    const char* name;
    const char* reply;
    // What parseWithJSONObject returns tells whether the status could be read, not whether the
    // search succeeded: status 3 is accepted, while text or -4 is rejected and leaves
    // searchStatus() at 2.
    bool accepted;
    quint64 status;
    // An empty list counts as none too, so books() is null rather than empty; the mixed list of
    // null, 3, "x" and one object keeps 1.
    int books;               // -1: none at all
    const char* error;       // null: no error
  };
  const Case cases[] = {
      {"two books", R"({"status":0,"list":[{"id":1,"name":"甲"},{"id":2}]})", true, 0, 2, nullptr},
      {"no list", R"({"status":0})", true, 0, -1, nullptr},
      {"an empty list", R"({"status":0,"list":[]})", true, 0, -1, nullptr},
      {"entries that are no objects", R"({"status":0,"list":[null,3,"x",{"id":9}]})", true, 0, 1, nullptr},
      {"a list that is an object", R"({"status":0,"list":{"id":1}})", true, 0, -1, nullptr},
      {"no status", R"({"list":[{"id":1}]})", false, 2, -1, nullptr},
      {"a status that is text", R"({"status":"ok"})", false, 2, -1, nullptr},
      {"a negative status", R"({"status":-4})", false, 2, -1, nullptr},
      {"not an object", R"([1,2])", false, 2, -1, nullptr},
      {"a failing status with its message", R"({"status":3,"msg":"服务维护"})", true, 3, -1, "服务维护"},
      {"a failing status without one", R"({"status":7})", true, 7, -1, "搜索异常，请稍后重试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new parser for each case keeps the books or error of one reply from showing up in the
    // next.
    ZQRReaderSearchParser parser;
    EXPECT_TRUE(parser.needErrorParser());
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(c.reply));
    const QJsonValue reply = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    EXPECT_EQ(parser.parseWithJSONObject(reply), c.accepted);
    EXPECT_EQ(parser.searchStatus(), c.status);
    EXPECT_EQ(parser.books() ? int(parser.books()->size()) : -1, c.books);
    // Rejected replies expect no error although their status is 2; only an accepted, nonzero
    // status brings one, with a default text when the reply has no msg.
    if (c.error) {
      ASSERT_TRUE(parser.error().has_value());
      EXPECT_EQ(parser.error()->code, qint64(c.status));
      EXPECT_EQ(parser.error()->description, QString::fromUtf8(c.error));
    } else {
      EXPECT_FALSE(parser.error().has_value());
    }
  }
}

}  // namespace
}  // namespace zq::test::reader_search_api
