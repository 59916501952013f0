// Authors: the record made with defaults or blank, the list request's arguments, and the
// parser's answers to a list, a refusal and a reply of the wrong shape.
#include <QJsonDocument>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "reader/book/ZQRAuthorListApi.h"

namespace zq::test::authors {
namespace {

// Two ways of building an author differ on a missing field: initWithDictionary fills it with an
// empty string, while the list parser leaves it null.
TEST(Authors, DefaultsOnlyThroughInitWithDictionary) {
  const QJsonObject entry{{"userId", "12"}, {"showOrder", 30}, {"name", "林默"}};
  const auto made = ZQRAuthor::initWithDictionary(entry);
  EXPECT_EQ(made->userId, 12);
  EXPECT_EQ(made->showOdrder, 30);
  // A null QString also counts as empty, so isEmpty alone would pass for both kinds of record;
  // isNull is what tells them apart.
  EXPECT_FALSE(made->level.isNull());
  EXPECT_TRUE(made->level.isEmpty());
  EXPECT_FALSE(ZQRAuthor::initWithDictionary(std::nullopt));

  ZQRAuthorParser parser;
  // The bare 3 is not an object, yet it still takes a place in the result: two entries in, two
  // records out.
  ASSERT_TRUE(parser.parseWithJSONObject(QJsonObject{{"list", QJsonArray{entry, 3}}}));
  ASSERT_EQ(parser.datas().size(), 2);
  EXPECT_TRUE(parser.datas().at(0).value<ZQRAuthorPtr>()->level.isNull()) << "made blank";
  // A reply without "list" is refused and the two records from the previous parse stay, so a
  // caller has to check the return value, not whether datas is empty.
  EXPECT_FALSE(parser.parseWithJSONObject(QJsonObject{{"status", 0}}));
  EXPECT_EQ(parser.datas().size(), 2);
}

class AuthorRequests : public ActionTest {
 protected:
  // The author kinds' fixtures answer this session only; without it the store's demo world does.
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-authorlist"));
  }
};

TEST_F(AuthorRequests, APageOfAuthorsAndTheRefusals) {
  const QString path = QStringLiteral("/zzharu/read/authorList.action");
  struct Case {
    qint64 type;
    bool ok;
    qint64 code;
    const char* text;
  };
  // Type 3 is answered with authors, type 4 with a refusal carrying code 2 and its message.
  const Case cases[] = {{3, true, 0, ""}, {4, false, 2, "资源不存在或已下线"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto api = ZQRAuthorListApi::initWithType(c.type, 20, 0);
    auto parser = std::make_shared<ZQRAuthorParser>();
    // Stays unset until a callback runs, which keeps "no answer yet" distinct from "failed" in the
    // wait below.
    std::optional<bool> succeeded;
    api->startWithParse(parser, [&](ZQRRequest&) { succeeded = true; }, [&](ZQRRequest&) { succeeded = false; });
    ASSERT_TRUE(spinUntil([&] { return succeeded.has_value(); }));
    EXPECT_EQ(*succeeded, c.ok);
    // The three constructor arguments arrive as id, pageSize and referId, compared as text: type 3
    // gives id "3".
    EXPECT_TRUE(hasParams(lastParams(path), {{"id", QString::number(c.type)}, {"pageSize", "20"}, {"referId", "0"}}));
    if (c.ok) {
      ASSERT_EQ(parser->datas().size(), 4);
      EXPECT_EQ(parser->datas().at(0).value<ZQRAuthorPtr>()->level, "大神");
      EXPECT_EQ(parser->datas().at(3).value<ZQRAuthorPtr>()->showOdrder, 40);
    } else {
      ASSERT_TRUE(parser->error());
      EXPECT_EQ(parser->error()->code, c.code);
      EXPECT_EQ(parser->error()->description, QString::fromUtf8(c.text));
    }
  }
}

}  // namespace
}  // namespace zq::test::authors
