// Category family, index banners and recommendations, topic-shaped sections.
#include "Json.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBKCategory.h"
#include "models/ZQBKCategoryBanner.h"
#include "models/ZQBook.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQProgramme.h"
#include "models/ZQReadBook.h"
#include "models/ZQRecommend.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Paths.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

// One dictionary is read in both forms, so each difference below comes from the form and not from
// the data. A key that only one form reads leaves the other record at its default.
TEST(CategoryFamilyTest, ItemAndBookFormsDifferOnCoverAndChildren) {
  const QJsonObject dict = json(R"({"id": 4294967301, "name": "都市", "cover": null, "desc": "d", "type": 7,
                                     "size": "3", "pt": 5, "url": "", "redPoint": 1, "subList": []})")
                               .toObject();
  ZQCategory item;
  // The second argument makes the child records, which lets the caller choose their class. The sub
  // list is empty here, so this check concerns the list itself and not its children.
  item.initWithDict(dict, [] { return std::make_shared<ZQCategory>(); });
  EXPECT_EQ(item.cId, 4294967301LL);  // ids above 2^31
  EXPECT_TRUE(item.cCover.isNull());  // stored unchanged: none
  EXPECT_TRUE(item.url.isNull());     // "" is no link
  EXPECT_EQ(item.pt, 5);
  // A size sent as the text "3" is read as a number.
  EXPECT_EQ(item.size, 3);
  EXPECT_EQ(item.redPoint, 1);
  EXPECT_EQ(item.cType, 0);  // the item form reads no type
  ASSERT_TRUE(item.subCategory);
  // An empty "subList" gives an empty list in the item form, whereas the book form below leaves
  // the pointer null. Code that handles both must test the pointer first.
  EXPECT_TRUE(item.subCategory->isEmpty());

  const auto book = ZQCategory::categoryWithDic(dict);
  EXPECT_EQ(book->cCover, "");  // through the cover setter
  EXPECT_EQ(book->cType, 7);
  // The book form reads the type but neither "pt" nor "redPoint", so both stay 0 although the
  // reply holds 5 and 1.
  EXPECT_EQ(book->pt, 0);
  EXPECT_TRUE(book->url.isNull());
  EXPECT_EQ(book->redPoint, 0);
  EXPECT_FALSE(book->subCategory);

  // The routing entity of an item without link has no id.
  EXPECT_TRUE(ZQBaseCategory::convertToEntityWithCategory(item)->et_id.isNull());
}

// The class named in the call is used for the whole tree, so children and grandchildren can be
// cast to it.
TEST(CategoryFamilyTest, NestedChildrenKeepTheReceivingClassAndLevelOne) {
  const auto root = ZQCategory::categoryWithDic<ZQBKCategory>(
      json(R"({"id": 1, "subList": [{"id": 2, "subList": [{"id": 3}]}, 7]})").toObject());
  ASSERT_TRUE(root->subCategory);
  ASSERT_EQ(root->subCategory->size(), 1);  // the element that is not an object is skipped
  const auto child = std::dynamic_pointer_cast<ZQBKCategory>(root->subCategory->at(0));
  ASSERT_TRUE(child);
  // A child gets the fixed level 1. The level is not counted up with depth, so it tells a root
  // from a descendant but doesn't tell how deep the descendant lies.
  EXPECT_EQ(child->level, 1);
  ASSERT_TRUE(child->subCategory);
  EXPECT_EQ(child->subCategory->at(0)->level, 1);  // not 2
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQBKCategory>(child->subCategory->at(0)));
}

// The list parser also builds children of the radio class, which the cast below proves.
TEST(CategoryFamilyTest, RadioCategoryListShapes) {
  const auto list = ZQRadioCategory::getRadioCategoryListWithDatasource(
      json(R"({"list": [{"id": 9, "name": "相声", "type": 4, "subList": [{"id": 10}]}]})"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1);
  const ZQRadioCategory& radio = *list->at(0);
  EXPECT_EQ(radio.cId, 9);
  EXPECT_EQ(radio.cType, 0);  // whatever "type" says
  EXPECT_EQ(radio.level, 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQRadioCategory>(radio.subCategory->at(0)));

  // A "list" that is present but null gives null, while a missing "list" or a value that is not an
  // object gives an empty list.
  EXPECT_FALSE(ZQRadioCategory::getRadioCategoryListWithDatasource(json(R"({"list": null})")));
  EXPECT_TRUE(ZQRadioCategory::getRadioCategoryListWithDatasource(json("{}"))->isEmpty());
  EXPECT_TRUE(ZQRadioCategory::getRadioCategoryListWithDatasource(json("[1]"))->isEmpty());

  ZQRadioCategory c;
  // This setter takes a JSON value and checks its kind: the number 5 is not turned into "5" but
  // gives "".
  c.setCDefaultCover(json("5"));
  EXPECT_EQ(c.cDefaultCover, "");
  c.setCDefaultCover(json(R"("a.png")"));
  EXPECT_EQ(c.cDefaultCover, "a.png");
}

TEST(CategoryFamilyTest, EntityConversionsAndRouterRecords) {
  // The conversion carries et_type in pt and et_id in url, so a category can be routed like an
  // entity. The way back restores both values.
  ZQEntity entity;
  entity.et_type = 25;
  entity.et_name = QStringLiteral("机构");
  entity.et_id = QStringLiteral("77");
  entity.et_cover = QString();  // none becomes "" through the cover setter
  const auto base = ZQCustomCategory::convertToCategoryWithEntity(entity);
  // typeid on the dereferenced pointer reports the class of the object itself. The call is made
  // through ZQCustomCategory, but no custom category is built, so a cast to that class would fail.
  EXPECT_EQ(typeid(*base), typeid(ZQBaseCategory));  // always the base class
  EXPECT_EQ(base->pt, 25);
  EXPECT_EQ(base->url, "77");
  EXPECT_EQ(base->cName, "机构");
  EXPECT_EQ(base->cCover, "");

  const auto back = ZQBaseCategory::convertToEntityWithCategory(*base);
  EXPECT_EQ(back->et_type, 25);
  EXPECT_EQ(back->et_id, "77");

  // The records the router fills keep their class for the screens that branch on it.
  std::shared_ptr<ZQBaseCategory> charge = std::make_shared<ZQChargeCategory>();
  // The pointer type is the base class, so these casts test the real class: a charge category is a
  // ZQCategory but not a radio category.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQCategory>(charge));
  EXPECT_FALSE(std::dynamic_pointer_cast<ZQRadioCategory>(charge));
  // The defaults are not uniform: the name, cDesc and inside cover start as "", while desc starts
  // null.
  const ZQCustomCategory custom;
  EXPECT_EQ(custom.cName, "");
  EXPECT_EQ(custom.cDesc, "");
  EXPECT_EQ(custom.insideCover, "");
  EXPECT_TRUE(custom.desc.isNull());
}

TEST(CategoryFamilyTest, RankingAndTopicListEntries) {
  // Both parsers read this same reply, so ccOther shows how each picks its value. For the second
  // entry the ranking parser takes the topic id 99, and the topic parser takes "isTop", which is
  // 1.
  const QJsonValue reply = json(R"({"list": [
      {"id": 1, "name": "畅销", "type": 1, "sortType": 4, "topicId": 99, "cover": 3},
      {"id": 2, "name": "专题", "type": 2, "sortType": 4, "topicId": 99, "isTop": 1, "desc": "说明"}]})");
  const auto ranking = ZQCustomCategory::getBookRankingListWithDatasource(reply);
  ASSERT_TRUE(ranking);
  ASSERT_EQ(ranking->size(), 2);
  EXPECT_EQ(ranking->at(0)->ccOther, 4);  // type 1: sort type
  EXPECT_EQ(ranking->at(1)->ccOther, 99);  // other types: topic id
  // Each parser stamps its own cFId, -104 for rankings and -105 for topics, which keeps entries of
  // the two kinds apart once they share a class.
  EXPECT_EQ(ranking->at(0)->cFId, -104);
  // The cover was sent as the number 3, which is no text and therefore gives "".
  EXPECT_EQ(ranking->at(0)->cCover, "");
  const auto topics = ZQCustomCategory::getBookTopicListWithDatasource(reply);
  EXPECT_EQ(topics->at(1)->ccOther, 1);
  EXPECT_EQ(topics->at(1)->desc, "说明");
  EXPECT_EQ(topics->at(1)->cFId, -105);

  // Both parsers share one signature, so the loop can call them through function pointers. A null
  // reply gives an empty list, and a "list" that is an object gives null.
  for (auto parse : {&ZQCustomCategory::getBookRankingListWithDatasource,
                     &ZQCustomCategory::getBookTopicListWithDatasource}) {
    EXPECT_TRUE(parse(json("null"))->isEmpty());
    EXPECT_FALSE(parse(json(R"({"list": {"a": 1}})")));
  }
}

// Here the array sits under "typeList" and not under "list".
TEST(CategoryFamilyTest, BookCityCategoriesAndStoredForm) {
  const auto list = ZQBKCategory::getBKCategoryListWithDataSource(
      json(R"({"typeList": [{"id": 12, "name": "玄幻", "type": 1, "desc": "d", "cover": "c.png", "size": 2}]})"));
  ASSERT_TRUE(list);
  const QJsonObject stored = list->at(0)->objectOfBKCategory();
  // The stored form keeps five keys. The size of 2 was in the reply but is left out, so it can't
  // be recovered from what is stored.
  EXPECT_EQ(stored, json(R"({"id": 12, "name": "玄幻", "cover": "c.png", "type": 1, "desc": "d"})").toObject());
  // An empty array also gives null here, unlike in the radio parser, so a non-null result has at
  // least one category.
  for (const char* none : {R"({"typeList": []})", R"({"typeList": null})", "{}", "[]"}) {
    EXPECT_FALSE(ZQBKCategory::getBKCategoryListWithDataSource(json(none))) << none;
  }

  ZQCategory category;
  category.cId = 12;
  const QString path = category.getCategoryCoverLocalStorePath(0);
  // The file name joins the category id and the argument: id 12 and 0 give "12_0.png".
  EXPECT_EQ(path, Paths::documents() + "/imageCaches/category/12_0.png");
  // The folder exists once the path has been handed out, so a file can be written there straight
  // away.
  EXPECT_TRUE(QFileInfo(Paths::documents() + "/imageCaches/category").isDir());
}

// The conversions share one rule for the target id: the number in "url" wins, and without one the
// book id is used. The banner's own id is not used.
TEST(CategoryIndexTest, BannersConvertToTheirTargets) {
  const QJsonValue index = json(R"({
      "coverList": [
        {"id": 1, "bookId": 55, "url": "123", "name": "专题甲", "desc": "说明", "cover": "a.jpg",
         "commentCount": 3, "sections": 40, "type": 2, "publishType": 3, "lastModify": "2026-01-01"},
        {"id": 2, "bookId": 4294967300, "url": "", "cover": 7},
        {"id": 3, "bookId": 56, "url": "abc"},
        "x"],
      "recommendList": [{"id": 5, "topicId": 8, "name": "推荐", "topicName": "专题", "cover": "r.jpg",
                         "announcer": "播音", "desc": "d", "sections": 2, "type": 1}]})");
  const auto banners = ZQBKCategoryBanner::getBKCategoryBannerListWithDataSource(index);
  ASSERT_TRUE(banners);
  // The text element is skipped, so three banners remain out of four elements.
  ASSERT_EQ(banners->size(), 3);
  const ZQBKCategoryBanner& first = *banners->at(0);
  // The url "123" is chosen over book id 55 and banner id 1.
  EXPECT_EQ(first.transationToTopic()->tId, 123);
  EXPECT_EQ(first.transationToTopic()->name, "专题甲");
  const auto programme = first.transationToProgramme();
  EXPECT_EQ(programme->pId, 123);
  EXPECT_EQ(programme->sections, 40);
  EXPECT_EQ(programme->commentCount, 3);
  EXPECT_EQ(first.transationToAnnouncer()->aId, 123);
  const auto category = first.transationToBKCatagory();
  EXPECT_EQ(category->cId, 123);
  EXPECT_EQ(category->cDesc, "说明");
  EXPECT_EQ(category->cCover, "a.jpg");
  // No number in "url": the book id.
  EXPECT_EQ(banners->at(1)->transationToTopic()->tId, 4294967300LL);
  // "abc" has no number in it, so the book id 56 stands in.
  EXPECT_EQ(banners->at(2)->transationToAnnouncer()->aId, 56);
  EXPECT_EQ(banners->at(1)->cover, "");  // not text
  EXPECT_EQ(banners->at(2)->cover, "");  // absent

  const QJsonObject stored = banners->at(1)->objectOfCategoryBanner();
  // A name that the reply never gave is written as "", so the key is present in the stored object.
  EXPECT_EQ(stored.value("name"), "");
  // JSON numbers are compared as doubles. 4294967300 is above 32 bits but well within what a
  // double holds exactly.
  EXPECT_EQ(stored.value("bookId").toDouble(), 4294967300.0);
  EXPECT_EQ(first.objectOfCategoryBanner().value("lastModify"), "2026-01-01");

  const auto recommends = ZQBKCategoryRecommend::getBKCategoryRecommendListWithDataSource(index);
  ASSERT_TRUE(recommends);
  const auto topic = ZQTopic::topicWithRecommend(*recommends->at(0));
  // The topic takes "topicId", 8, and not the recommendation's own id, 5. Its name comes from
  // "name", though, and not from "topicName".
  EXPECT_EQ(topic->tId, 8);
  EXPECT_EQ(topic->name, "推荐");
  EXPECT_EQ(topic->cover, "r.jpg");
  EXPECT_EQ(recommends->at(0)->objectOfCategoryRecommend().value("announcer"), "播音");

  // An empty list is no list at all.
  const QJsonValue empty = json(R"({"coverList": [], "recommendList": []})");
  EXPECT_FALSE(ZQBKCategoryBanner::getBKCategoryBannerListWithDataSource(empty));
  EXPECT_FALSE(ZQBKCategoryRecommend::getBKCategoryRecommendListWithDataSource(empty));
  EXPECT_FALSE(ZQBKCategoryBanner::getBKCategoryBannerListWithDataSource(json("null")));
}

// The cover books become a first entry without a topic, with id 0 and a null name, and the real
// topics follow from index 1. Code that walks the list must not treat the first entry as a topic.
TEST(RecommendTopicShapeTest, TopicsWithBooksLedByCovers) {
  const auto list = ZQRecommend::getRecommendListWithDatasource(json(R"({
      "coverList": [{"bookId": 7, "name": "封面书", "bookName": "不用", "cover": "c", "state": 1, "author": "甲"}],
      "list": [{"topicId": 4294967299, "topicName": "专题",
                "bookList": [{"bookId": 9, "bookName": "书名", "name": "不用", "author": "作者", "announcer": "播音",
                              "hot": 12, "state": 2, "sections": 30, "commentCount": 4}]},
               {"topicId": 2, "topicName": null}]})"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3);
  const ZQRecommend& covers = *list->at(0);
  EXPECT_EQ(covers.rId, 0);
  EXPECT_TRUE(covers.rName.isNull());
  // The two lists name a book by different keys: "name" in the cover list and "bookName" under a
  // topic. Each fixture fills the other key with a text that must not show up.
  EXPECT_EQ(covers.bookListArray.at(0)->name, "封面书");
  EXPECT_TRUE(covers.bookListArray.at(0)->author.isNull());  // not read from the cover list
  const ZQRecommend& topic = *list->at(1);
  EXPECT_EQ(topic.rId, 4294967299LL);
  const ZQBook& book = *topic.bookListArray.at(0);
  EXPECT_EQ(book.bId, 9);
  EXPECT_EQ(book.name, "书名");
  EXPECT_EQ(book.announcer, "播音");
  EXPECT_EQ(book.hot, 12);
  EXPECT_EQ(book.sections, 30);
  EXPECT_TRUE(list->at(2)->bookListArray.isEmpty());  // kept without books

  // A "list" that is no array gives null for the whole reply. With two empty arrays the cover
  // entry is still added, so the size is 1 and not 0. A value that is not an object gives an empty
  // list.
  EXPECT_FALSE(ZQRecommend::getRecommendListWithDatasource(json(R"({"coverList": [], "list": 3})")));
  const auto onlyCovers = ZQRecommend::getRecommendListWithDatasource(json(R"({"coverList": [], "list": []})"));
  ASSERT_TRUE(onlyCovers);
  EXPECT_EQ(onlyCovers->size(), 1);
  EXPECT_TRUE(ZQRecommend::getRecommendListWithDatasource(json("5"))->isEmpty());
}

}  // namespace

namespace {

// Setting values from a reply merges into the record and doesn't reset it, so one object can be
// filled by several replies in turn.
TEST(ReadBookRecordTest, NullOrMissingMembersKeepTheFieldAndListsOfNothingAreNone) {
  ZQReadBook book;
  book.setPropertyValueFromDict(json(R"({"id": "4294967299x", "name": "书", "cover": "c", "author": "甲",
                                          "type": "玄幻", "desc": "d", "contentState": 2})"));
  EXPECT_EQ(book.bookId, 4294967299LL);  // the leading digits of a text
  EXPECT_EQ(book.contentState, 2);
  // The null id and name leave the earlier values in place, while contentState changes from 2 to
  // 1.
  book.setPropertyValueFromDict(json(R"({"id": null, "name": null, "contentState": 1})"));
  EXPECT_EQ(book.bookId, 4294967299LL);
  EXPECT_EQ(book.name, "书");
  EXPECT_EQ(book.contentState, 1);
  // A value that is not an object changes nothing.
  book.setPropertyValueFromDict(json("[1]"));
  EXPECT_EQ(book.author, "甲");

  // This search gives null for an empty array, where getSearchReadBookListWithDatasource gives an
  // empty list. It also wants the bare array and does not look inside "list".
  EXPECT_FALSE(ZQReadBook::searchBooksWithDicts(json("[]")));
  EXPECT_FALSE(ZQReadBook::searchBooksWithDicts(json(R"({"list": [{"id": 1}]})")));
  const auto two = ZQReadBook::searchBooksWithDicts(json(R"([{"id": 7}, "x", {"id": "8"}])"));
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 3);  // a value that is not an object keeps its place as a blank record
  EXPECT_EQ(two->at(0)->bookId, 7);
  EXPECT_EQ(two->at(1)->bookId, 0);
  // An id sent as text is read like a number, so "8" gives 8.
  EXPECT_EQ(two->at(2)->bookId, 8);
}

}  // namespace
