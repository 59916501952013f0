// Category, topic and ranking replies.
#include "Json.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCategory.h"
#include "models/ZQRanking.h"
#include "models/ZQTopic.h"

#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

// Feeds literal reply text through json() into the static parsers for categories, topics and
// rankings, then compares the returned records field by field. Each test begins with a well-filled
// reply and ends with replies that hold no usable list. The parsers differ in what they return
// then: a null pointer for some input, an empty list for other input. Callers have to tell the two
// apart, so the outcome is pinned for each parser. The tests share no state and can run in any
// order.
TEST(CategoryReplyTest, CategoriesWithChildrenAndShapes) {
  const auto categories = ZQCategory::getCategoryListWithDatasource(json(R"({"list": [
      {"id": 8589934593, "name": "小说", "cover": 5, "type": 2, "desc": "d", "size": 30,
       "subList": [{"id": 11, "name": "言情", "subList": null}, {"id": 12, "cover": "c.png"}]},
      {"id": 2, "subList": []}, "x"]})"));
  ASSERT_TRUE(categories);
  // Three entries go in, but the string "x" is not an object and is dropped without failing the
  // rest.
  ASSERT_EQ(categories->size(), 2);
  const auto& first = *categories->at(0);
  // 8589934593 is 2^33 + 1. Cut to 32 bits it would read 1, so this fails if an id ever passes
  // through an int.
  EXPECT_EQ(first.cId, 8589934593LL);
  EXPECT_EQ(first.cName, "小说");
  // The cover arrives as the number 5; a value of the wrong type reads as no text, not as "5".
  EXPECT_EQ(first.cCover, "");
  EXPECT_EQ(first.cType, 2);
  EXPECT_EQ(first.cDesc, "d");
  EXPECT_EQ(first.size, 30);
  // The reply has no level. The parser counts depth itself: 0 for top entries, 1 for those taken
  // from a subList.
  EXPECT_EQ(first.level, 0);
  ASSERT_TRUE(first.subCategory);
  ASSERT_EQ(first.subCategory->size(), 2);
  EXPECT_EQ(first.subCategory->at(0)->cName, "言情");
  EXPECT_EQ(first.subCategory->at(0)->level, 1);
  EXPECT_FALSE(first.subCategory->at(0)->subCategory);
  EXPECT_EQ(first.subCategory->at(1)->cCover, "c.png");
  // An empty subList array leaves the pointer null, just like the null subList above, so test the
  // pointer before reading children.
  EXPECT_FALSE(categories->at(1)->subCategory);

  // A list key with the wrong type gives a null pointer, while an object without the key, or a
  // root that is no object, gives an empty list.
  EXPECT_FALSE(ZQCategory::getCategoryListWithDatasource(json(R"({"list": null})")));
  EXPECT_FALSE(ZQCategory::getCategoryListWithDatasource(json(R"({"list": "x"})")));
  EXPECT_TRUE(ZQCategory::getCategoryListWithDatasource(json("{}"))->isEmpty());
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_TRUE(ZQCategory::getCategoryListWithDatasource(v)->isEmpty());
  }
  // Children are made of the class the parse was asked for.
  const auto radio = ZQCategory::categoryWithDic<ZQRadioCategory>(
      json(R"({"id": 1, "subList": [{"id": 2}]})").toObject());
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQRadioCategory>(radio->subCategory->at(0)));
}

TEST(TopicReplyTest, TopicListFillsItsFieldsInOrder) {
  const auto topics = ZQTopic::getTopicListWithDatasource(json(R"({"status": 0, "msg": "", "list": [
      {"name": "专题", "type": 2, "id": 8589934593, "cover": "t.png", "isTop": 1, "desc": "d"},
      {"id": 2, "name": {}}]})"));
  ASSERT_TRUE(topics);
  ASSERT_EQ(topics->size(), 2);
  const auto& t = *topics->at(0);
  EXPECT_EQ(t.name, "专题");
  EXPECT_EQ(t.type, 2);
  EXPECT_EQ(t.tId, 8589934593LL);
  EXPECT_EQ(t.cover, "t.png");
  EXPECT_EQ(t.top, 1);
  EXPECT_EQ(t.desc, "d");
  EXPECT_EQ(t.count, 0);
  EXPECT_EQ(topics->at(1)->tId, 2);
  // QString() == "" is true in Qt, so only isNull() can show that the object given as name left a
  // null string.
  EXPECT_TRUE(topics->at(1)->name.isNull());
  // Here an empty array also gives a null pointer, unlike the ranking parser, which returns an
  // empty list for it.
  for (const char* none : {R"({"list": []})", "{}", R"({"list": null})", "[]", "null"}) {
    EXPECT_FALSE(ZQTopic::getTopicListWithDatasource(json(none))) << none;
  }
}

TEST(TopicReplyTest, OneTopicWithItsBooks) {
  const auto topic = ZQTopic::getTopicWithDatasource(json(R"({"count": 2, "cover": null,
      "desc": "d", "name": "n", "likeCount": "7", "isLike": 1, "list": [
      {"id": 4294967297, "hot": 5, "state": 1, "sort": 2, "commentCount": 3, "sections": 40,
       "name": "b", "author": "", "announcer": "a", "cover": "c.jpg", "desc": "bd",
       "payType": 1, "strategy": 2}]})"));
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->count, 2);
  EXPECT_TRUE(topic->cover.isNull());
  EXPECT_EQ(topic->desc, "d");
  EXPECT_EQ(topic->name, "n");
  // The count is sent as the text "7" and still reads as a number.
  EXPECT_EQ(topic->likeCount, 7);
  EXPECT_EQ(topic->isLike, 1);
  EXPECT_EQ(topic->tId, 0);
  ASSERT_EQ(topic->booklistArray.size(), 1);
  const auto& b = *topic->booklistArray[0];
  EXPECT_EQ(b.bId, 4294967297LL);  // ids keep all 64 bits
  EXPECT_EQ(b.hot, 5);
  EXPECT_EQ(b.state, 1);
  EXPECT_EQ(b.sort, 2);
  EXPECT_EQ(b.commentCount, 3);
  EXPECT_EQ(b.sections, 40);
  EXPECT_EQ(b.name, "b");
  // An empty author is replaced by the placeholder during parsing, so the record never shows the
  // "" that was sent.
  EXPECT_EQ(b.author, "佚名");
  EXPECT_EQ(b.announcer, "a");
  EXPECT_EQ(b.storedCover(), "c.jpg");
  EXPECT_EQ(b.desc(), "bd");
  EXPECT_EQ(b.payType, 1);
  EXPECT_EQ(b.strategy, 2);

  // A null list still makes a topic, only without books. A missing list, or an object in its
  // place, makes no topic at all.
  const auto nullList = ZQTopic::getTopicWithDatasource(json(R"({"name": "n", "list": null})"));
  ASSERT_TRUE(nullList);
  EXPECT_TRUE(nullList->booklistArray.isEmpty());
  EXPECT_FALSE(ZQTopic::getTopicWithDatasource(json(R"({"name": "n"})")));
  EXPECT_FALSE(ZQTopic::getTopicWithDatasource(json(R"({"list": {}})")));
  for (const QJsonValue& v : test::nonObjects()) EXPECT_FALSE(ZQTopic::getTopicWithDatasource(v));
}

TEST(RankingReplyTest, RankingsWithTheirBooks) {
  const auto rankings = ZQRanking::getBookCityRanklistWithData(json(R"({"list": [
      {"rankName": "热播", "rankType": 1, "bookList": [
        {"announcer": "a", "author": "au", "commentCount": 2, "cover": "c.jpg", "hot": 9,
         "id": 4294967297, "name": "b", "sections": 10, "lastUpdateTime": 1462328430123,
         "state": 2, "payType": 1, "strategy": 4},
        {"id": 2}]},
      {"rankName": "新书", "rankType": 2}]})"));
  ASSERT_TRUE(rankings);
  ASSERT_EQ(rankings->size(), 2);
  const auto& r = *rankings->at(0);
  EXPECT_EQ(r.name, "热播");
  EXPECT_EQ(r.rankType, 1);
  ASSERT_EQ(r.bookList.size(), 2);
  const auto& b = *r.bookList[0];
  EXPECT_EQ(b.announcer, "a");
  EXPECT_EQ(b.author, "au");
  EXPECT_EQ(b.commentCount, 2);
  EXPECT_EQ(b.storedCover(), "c.jpg");
  EXPECT_EQ(b.hot, 9);
  EXPECT_EQ(b.bId, 4294967297LL);
  EXPECT_EQ(b.name, "b");
  EXPECT_EQ(b.sections, 10);
  EXPECT_DOUBLE_EQ(b.lastUpdateTime, 1462328430123.0);  // as received
  EXPECT_EQ(b.state, 2);
  EXPECT_EQ(b.payType, 1);
  EXPECT_EQ(b.strategy, 4);
  EXPECT_EQ(r.bookList[1]->bId, 2);
  EXPECT_EQ(rankings->at(1)->name, "新书");
  // The books are reached without a pointer, so a missing bookList shows as an empty list and
  // needs no null check.
  EXPECT_TRUE(rankings->at(1)->bookList.isEmpty());

  // A missing list key gives a null pointer; an empty array and a non-object root both give an
  // empty list.
  EXPECT_FALSE(ZQRanking::getBookCityRanklistWithData(json("{}")));
  EXPECT_TRUE(ZQRanking::getBookCityRanklistWithData(json(R"({"list": []})"))->isEmpty());
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_TRUE(ZQRanking::getBookCityRanklistWithData(v)->isEmpty());
  }
}

}  // namespace
