// Related entities and the category list's book: the request's arguments, a reply without
// a list, elements of the wrong kind, and the keys each record reads.
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "reader/book/ZQRBookOfCategory.h"
#include "reader/book/ZQREntityRelationRecommendApi.h"

namespace zq::test::related_books {
namespace {

QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(RelatedBooks, TheParserTakesAnyReplyWithAList) {
  const auto api = ZQREntityRelationRecommendApi::initWithTpye(19, 7101, 8);
  EXPECT_EQ(api->roughArgument().value(), (QVariantMap{{"type", 19}, {"id", 7101}, {"size", 8}}));

  ZQREntityRelationRecommendParser parser;
  // The status is not read: a refusal that still carries a list is a list.
  ASSERT_TRUE(parser.parseWithJSONObject(json(R"({"status": 2, "list": [
      {"id": "3000000001", "type": 19, "play": 12, "cover": "c.png", "name": "夜航", "announcer": "白露"},
      {"name": null}, 5]})")));
  ASSERT_EQ(parser.datas().size(), 3);
  const auto first = parser.datas().at(0).value<ZQRRelationRecommendEntityPtr>();
  EXPECT_EQ(first->enetityId, 3000000001LL);
  EXPECT_EQ(first->playCount, 12);
  EXPECT_EQ(first->announcer, "白露");
  EXPECT_TRUE(parser.datas().at(1).value<ZQRRelationRecommendEntityPtr>()->name.isNull());
  EXPECT_EQ(parser.datas().at(2).value<ZQRRelationRecommendEntityPtr>()->enetityId, 0);

  EXPECT_FALSE(parser.parseWithJSONObject(json(R"({"status": 0})")));
  EXPECT_EQ(parser.datas().size(), 3) << "a refused reply keeps the earlier list";
  EXPECT_TRUE(parser.parseWithJSONObject(json(R"({"list": []})")));
  EXPECT_TRUE(parser.datas().isEmpty());
}

TEST(RelatedBooks, ACategorysBookReadsItsKeys) {
  ZQRBookOfCategory book;
  book.setPropertyValueFromDict(json(R"({"contentState": "2", "id": 7, "name": "星海拾遗", "readers": 40,
                                         "type": "科幻", "adTags": "新书"})"));
  EXPECT_EQ(book.bookState, 2);
  EXPECT_EQ(book.bookId, 7);
  EXPECT_EQ(book.title, "星海拾遗");
  EXPECT_EQ(book.type, "科幻");
  EXPECT_TRUE(book.cover.isNull());
  EXPECT_TRUE(book.author.isNull());
}

}  // namespace
}  // namespace zq::test::related_books
