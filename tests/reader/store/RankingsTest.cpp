// Rankings: the rankings list keeps only rankings with books, one ranking's books with the
// service's refusals, and the combined gateway reply's titles by rank type.
#include <QJsonDocument>

#include "ApiTestSupport.h"
#include "reader/store/ZQRRankListApi.h"

namespace zq::test::rankings {
namespace {

// A root that is no object gives {}, so a damaged literal behaves like a reply without "list".
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(Rankings, TheListKeepsRankingsThatCarryBooks) {
  // Only rankings 1 and 5 have an array with something in it. An empty array, an object and a
  // missing key all count as no books, so ranking 5 follows ranking 1 at index 1.
  ZQRRankListParser parser;
  ASSERT_TRUE(parser.parseWithJSONObject(json(R"({"status": 0, "list": [
      {"rankId": 1, "name": "畅销", "bookList": [{"id": "12", "name": "甲"}, {"id": 3000000000}]},
      {"rankId": 2, "rankType": 3, "bookList": []},
      {"rankId": 3, "bookList": {"id": 1}},
      {"rankId": 4},
      {"rankId": 5, "rankType": "4", "bookCount": 40, "bookList": [{"cover": {"u": 1}}]}]})")));
  ASSERT_EQ(parser.datas().size(), 2);
  const auto first = parser.datas().at(0).value<ZQRRankPtr>();
  EXPECT_EQ(first->rankId, 1);
  EXPECT_EQ(first->type, 0) << "made blank: no rank type is 0";
  ASSERT_EQ(first->bookList->size(), 2);
  EXPECT_EQ(first->bookList->at(0)->bookId, 12);
  EXPECT_EQ(first->bookList->at(1)->bookId, 3000000000LL);
  EXPECT_EQ(first->bookList->at(0)->top, 0);
  const auto last = parser.datas().at(1).value<ZQRRankPtr>();
  EXPECT_EQ(last->type, 4);
  EXPECT_EQ(last->bookCounts, 40);
  // A book without one usable value still counts: it is what keeps ranking 5 in the list.
  EXPECT_TRUE(last->bookList->at(0)->cover.isNull());

  // A ranking made through initWithDictionary starts with type 2, while the parsed one above had
  // 0, so the way a record was made shows in this field.
  EXPECT_EQ(ZQRRank::initWithDictionary(json(R"({"rankId": 9})"))->type, 2);
  EXPECT_FALSE(ZQRRank::initWithDictionary(std::nullopt));

  ZQRRankListParser none;
  // Dropping every ranking is still a success with an empty result; only a reply without the list
  // is a failure.
  EXPECT_TRUE(none.parseWithJSONObject(json(R"({"list": [{"rankId": 4}]})")));
  EXPECT_TRUE(none.datas().isEmpty());
  EXPECT_FALSE(none.parseWithJSONObject(json(R"({"status": 0})")));
}

TEST(Rankings, CombinedRepliesAreTitledByRankType) {
  struct Case {
    const char* name;
    QVariant value;  // invalid: no "value"
    QVariant title;  // invalid: no "name"
  };
  // The number after the last "rankType=" counts: the fourth row holds 1 and then 9, and 9 wins. A
  // type without a known title, such as 7, keeps its value and gets an empty title; with no number
  // after the sign there is no value either.
  const Case cases[] = {
      {"rankingsItemList.action&rankType=3", 3, "免费好评榜"},
      {"a&rankType=7", 7, ""},
      {"a&rankType=", QVariant(), ""},
      {"rankType=1&x&rankType=9", 9, "付费畅销榜"},
      {"rankType=2&rankType=4", 4, "免费新书榜"},
  };
  QJsonArray list;
  for (const Case& c : cases) list.append(QJsonObject{{"name", c.name}});
  // "result" holds a reply as text inside the reply, so it has to be parsed a second time; the
  // next entry shows what happens when that fails.
  list.append(QJsonObject{{"result", R"({"status":0,"list":[{"id":5,"showOrder":"30"}]})"}});
  list.append(QJsonObject{{"result", "not json {"}});
  ZQRRankCombineParser parser;
  ASSERT_TRUE(parser.parseWithJSONObject(QJsonObject{{"list", list}}));
  // Each entry gives exactly one map, readable or not. The position is the only link between a
  // request and its answer, so a skipped entry would shift all later ones.
  ASSERT_EQ(parser.datas().size(), int(std::size(cases)) + 2);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].name);
    const QVariantMap entry = parser.datas().at(i).toMap();
    // Presence is checked apart from the number, since toLongLong() gives 0 for a missing value
    // too.
    EXPECT_EQ(entry.contains("value"), cases[i].value.isValid());
    if (cases[i].value.isValid()) {
      EXPECT_EQ(entry.value("value").toLongLong(), cases[i].value.toLongLong());
    }
    EXPECT_EQ(entry.value("name").toString(), cases[i].title.toString());
  }
  const QVariantMap books = parser.datas().at(std::size(cases)).toMap();
  EXPECT_FALSE(books.contains("name"));
  EXPECT_FALSE(books.contains("value"));
  ASSERT_EQ(books.value("list").toList().size(), 1);
  EXPECT_EQ(books.value("list").toList().at(0).value<ZQRRankingBookPtr>()->showOdrder, 30);
  // Broken inner text leaves a map without "list" and does not make the whole reply fail.
  EXPECT_FALSE(parser.datas().at(std::size(cases) + 1).toMap().contains("list"));
  EXPECT_FALSE(ZQRRankCombineParser().parseWithJSONObject(QJsonObject{}));
}

class RankingRequests : public ActionTest {};

TEST_F(RankingRequests, OneRankingsBooksAndTheServicesRefusals) {
  const QString path = QStringLiteral("/zzharu/read/rankingsItemList.action");
  struct Case {
    qint64 rankId;
    bool ok;
    qint64 code;
    const char* text;
  };
  // One ranking succeeds and two are refused, with different codes and texts, so a fixed message
  // for all failures would not pass.
  const Case cases[] = {{901, true, 0, ""}, {902, false, 2, "资源不存在或已下线"}, {903, false, 1, "服务器忙"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rankId);
    // The second and third arguments are expected in the request as "referId" and "size".
    auto api = ZQRRankBookListApi::initWithRankId(c.rankId, 20, 20);
    auto parser = std::make_shared<ZQRRankBookListParser>();
    std::optional<bool> succeeded;
    api->startWithParse(parser, [&](ZQRRequest&) { succeeded = true; }, [&](ZQRRequest&) { succeeded = false; });
    // Fatal, because the flag is read right after it and would still be empty if neither callback
    // had run.
    ASSERT_TRUE(spinUntil([&] { return succeeded.has_value(); }));
    EXPECT_EQ(*succeeded, c.ok);
    EXPECT_TRUE(hasParams(lastParams(path), {{"rankId", QString::number(c.rankId)}, {"referId", "20"}, {"size", "20"}}));
    if (c.ok) {
      // The parser also keeps the id of the ranking its books belong to.
      EXPECT_EQ(parser->rankId, 901);
      ASSERT_EQ(parser->datas().size(), 3);
      const auto last = parser->datas().last().value<ZQRRankingBookPtr>();
      EXPECT_EQ(last->showOdrder, 30);
      EXPECT_EQ(last->type, "科幻");
      EXPECT_TRUE(last->adTags.isNull());
    } else {
      // For a refused request the code and text are on the parser, and its result stays empty, so
      // a caller can show the service's own words.
      ASSERT_TRUE(parser->error());
      EXPECT_EQ(parser->error()->code, c.code);
      EXPECT_EQ(parser->error()->description, QString::fromUtf8(c.text));
      EXPECT_TRUE(parser->datas().isEmpty());
    }
  }
}

}  // namespace
}  // namespace zq::test::rankings
