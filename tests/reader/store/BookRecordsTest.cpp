// The store's three book records: made with defaults or blank, which keys fill which field,
// and values of the wrong kind.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "models/ZQRRecommendBook.h"
#include "reader/book/ZQRBookOfCategory.h"
#include "reader/store/ZQRRankingBook.h"
#include "reader/store/ZQRSearchResultBook.h"

namespace zq::test::store_records {
namespace {

// A mistyped literal gives {} and not an error, which these records would see as a reply with
// every key missing.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(StoreBookRecords, RecommendedBookDefaultsOnlyThroughInitWithDictionary) {
  // The same reply is read in two ways below. "id" is text but fills a number, and the key
  // "reType" fills the field resType.
  const QJsonObject reply = json(R"({"id": "12", "reType": 16, "cover": "c.png", "readers": 40})");
  const auto made = ZQRRecommendBook::initWithDictionary(reply);
  EXPECT_EQ(made->bookId, 12);
  EXPECT_EQ(made->resType, 16);
  EXPECT_EQ(made->readers, 40);
  EXPECT_EQ(made->cover, "c.png");
  // Pointers to the members let one pair of checks cover four texts whose keys the reply lacks.
  for (const QString* text : {&made->name, &made->author, &made->type, &made->desc}) {
    EXPECT_FALSE(text->isNull());
    EXPECT_TRUE(text->isEmpty());
  }
  // These two have no default even here, so code using them must be ready for a null text.
  EXPECT_TRUE(made->adTags.isNull());
  EXPECT_TRUE(made->priKey.isNull());

  // Records made from an array skip the defaults: the missing name is null here, whereas the
  // record above had an empty one.
  const auto listed = ZQRRecommendBook::recommendBooksWithDicts(QJsonArray{reply});
  ASSERT_TRUE(listed.has_value());
  ASSERT_EQ(listed->size(), 1);
  const auto& blank = listed->first();
  EXPECT_EQ(blank->bookId, 12);
  EXPECT_TRUE(blank->name.isNull());
  EXPECT_TRUE(blank->desc.isNull());
  // An empty array yields no list rather than a list of size 0, so callers test has_value() before
  // asking for a size.
  EXPECT_FALSE(ZQRRecommendBook::recommendBooksWithDicts(QJsonArray{}).has_value());
}

TEST(StoreBookRecords, RankingBookReadsItsOwnKeys) {
  // The state comes from "state" and the type from "typeName". "type" is present only to show that
  // it is not read, and "showOrder" arrives as text and must still become 7.
  const QJsonObject entry = json(R"({"id": 3000000000, "state": 2, "typeName": "悬疑", "showOrder": "7",
                                     "name": "夜航", "author": "林默", "adTags": "限免,新书", "type": "ignored"})");
  ZQRRankingBook blank;
  blank.setPropertyValueFromDict(entry);
  EXPECT_EQ(blank.bookId, 3000000000LL);
  EXPECT_EQ(blank.contentState, 2);
  EXPECT_EQ(blank.type, "悬疑");
  EXPECT_EQ(blank.showOdrder, 7);
  EXPECT_EQ(blank.adTags, "限免,新书");
  EXPECT_TRUE(blank.cover.isNull());

  // Without "state" both ways give 0; only the defaults make the texts empty.
  const QJsonObject bare = json(R"({"id": 5})");
  // One dictionary, two routes: the number cannot tell them apart because 0 is the result of both,
  // but the name can, being null on the blank record.
  ZQRRankingBook parsed;
  parsed.setPropertyValueFromDict(bare);
  const auto made = ZQRRankingBook::initWithDictionary(bare);
  EXPECT_EQ(parsed.contentState, 0);
  EXPECT_EQ(made->contentState, 0);
  EXPECT_TRUE(parsed.name.isNull());
  EXPECT_FALSE(made->name.isNull());
  EXPECT_TRUE(made->adTags.isNull());
}

TEST(StoreBookRecords, SearchResultHasNoDefaultsAndNoEmptyLists) {
  // This record takes its state from "contentState", where the ranking book takes it from "state";
  // the two are not interchangeable on the same reply.
  const auto made = ZQRSearchResultBook::initWithDictionary(json(R"({"id": 9, "contentState": 1})"));
  EXPECT_EQ(made->bookId, 9);
  EXPECT_EQ(made->contentState, 1);
  EXPECT_TRUE(made->name.isNull());

  EXPECT_FALSE(ZQRSearchResultBook::searchBooksWithDicts(std::nullopt).has_value());
  EXPECT_FALSE(ZQRSearchResultBook::searchBooksWithDicts(QJsonArray{}).has_value());
  // The 7 in the middle is skipped without leaving a gap, so the book with id 2 sits at index 1.
  const auto found = ZQRSearchResultBook::searchBooksWithDicts(
      QJsonDocument::fromJson(R"([{"id": 1, "name": "甲"}, 7, {"id": 2, "name": "乙"}])").array());
  ASSERT_TRUE(found.has_value());
  ASSERT_EQ(found->size(), 2);
  EXPECT_EQ(found->at(0)->name, "甲");
  EXPECT_EQ(found->at(1)->bookId, 2);
}

// Values of the wrong kind leave the field as it was, whichever record reads them.
TEST(StoreBookRecords, WrongKindsLeaveFieldsAlone) {
  // One dictionary serves all three records, so it carries both state keys. "desc" is the
  // exception among the wrong kinds: a number has a text form and is taken as "42".
  const QJsonObject hostile = json(R"({"id": {"x": 1}, "name": null, "cover": ["a"], "author": {"a": 1},
                                       "readers": [1], "contentState": true, "state": null, "desc": 42})");
  // Left alone means the defaults stay: 0 for numbers, and for the null "name" an empty text that
  // must not turn null.
  const auto rec = ZQRRecommendBook::initWithDictionary(hostile);
  EXPECT_EQ(rec->bookId, 0);
  EXPECT_EQ(rec->name, "");
  EXPECT_FALSE(rec->name.isNull());
  EXPECT_EQ(rec->cover, "");
  EXPECT_EQ(rec->author, "");
  EXPECT_EQ(rec->readers, 0);
  EXPECT_EQ(rec->desc, "42");

  const auto rank = ZQRRankingBook::initWithDictionary(hostile);
  EXPECT_EQ(rank->bookId, 0);
  EXPECT_EQ(rank->contentState, 0);
  EXPECT_EQ(rank->cover, "");

  ZQRSearchResultBook found;
  // Values other than 0 are set first, because a field wrongly reset to 0 would look untouched on
  // a new record.
  found.bookId = 4;
  found.contentState = 6;
  found.setPropertyValueFromDict(hostile);
  EXPECT_EQ(found.bookId, 4);
  EXPECT_EQ(found.contentState, 6);  // a Boolean is no state
  EXPECT_TRUE(found.cover.isNull());

  // A category's book keeps what it held under a null, a list or an object, reads a number
  // or a Boolean as its text.
  ZQRBookOfCategory listed;
  // The old texts play the same part: three must survive, while "type" is replaced by a Boolean
  // whose text is "1", not "true".
  listed.title = "旧名";
  listed.cover = "old.png";
  listed.author = "旧作者";
  listed.type = "悬疑";
  listed.setPropertyValueFromDict(
      json(R"({"name": null, "cover": ["a"], "author": {"a": 1}, "desc": 42, "type": true})"));
  EXPECT_EQ(listed.title, "旧名");
  EXPECT_EQ(listed.cover, "old.png");
  EXPECT_EQ(listed.author, "旧作者");
  EXPECT_EQ(listed.desc, "42");
  EXPECT_EQ(listed.type, "1");
}

}  // namespace
}  // namespace zq::test::store_records
