// Books and book details: parsers, text defaults, list-size covers, equality, the stored
// description with its links, and the play album.
#include "Json.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayAlbum.h"
#include "platform/foundation/Clock.h"
#include "support/TestSupport.h"
#include "platform/foundation/Device.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace zq;
using zq::test::json;

namespace {

// This parser returns its list by value, so there is no null result: a wrong shape or a missing
// "list" is simply an empty list.
TEST(BookTest, RecommendReplyFillsEveryMappedField) {
  const auto books = ZQBook::parseRecommendBookWithDataSource(json(R"({"status": 0, "list": [
      {"id": 4294967297, "name": "三体", "announcer": "老王", "cover": "c/a.jpg",
       "hot": "88", "payType": 1, "strategy": 6, "author": "ignored"},
      {"id": "123abc"}, 7, {"id": null}]})"));
  ASSERT_EQ(books.size(), 3);  // the element that is not an object is skipped
  const auto& b = *books[0];
  // 4294967297 is 2^32 + 1 and would shrink to 1 in 32 bits.
  EXPECT_EQ(b.bId, 4294967297LL);
  EXPECT_EQ(b.name, "三体");
  EXPECT_EQ(b.announcer, "老王");
  // storedCover() gives the text as received. cover() would give the list-size name instead.
  EXPECT_EQ(b.storedCover(), "c/a.jpg");
  EXPECT_EQ(b.hot, 88);
  EXPECT_EQ(b.payType, 1);
  EXPECT_EQ(b.strategy, 6);
  EXPECT_TRUE(b.author.isNull());  // not a key of this parser
  // A text id is read up to its first character that is no digit, so "123abc" gives 123. A null id
  // gives 0.
  EXPECT_EQ(books[1]->bId, 123);
  EXPECT_EQ(books[1]->name, "");
  EXPECT_EQ(books[1]->announcer, "佚名");
  EXPECT_EQ(books[2]->bId, 0);
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_TRUE(ZQBook::parseRecommendBookWithDataSource(v).isEmpty());
  }
  EXPECT_TRUE(ZQBook::parseRecommendBookWithDataSource(json("{}")).isEmpty());
}

TEST(BookTest, SingleBookFromEntityIdAndShapes) {
  // The id comes from "entityId" here, and numbers sent as text are accepted for it and for
  // "payType". Text fields are stricter: a number in "name" or "cover" counts as no text and gives
  // "".
  const auto book = ZQBook::getBookWithDataSource(json(
      R"({"entityId": "9", "name": 5, "author": "", "announcer": null, "cover": 3, "payType": "2", "strategy": 4})"));
  ASSERT_TRUE(book);
  EXPECT_EQ(book->bId, 9);
  EXPECT_EQ(book->name, "");         // a number is not a name
  EXPECT_EQ(book->author, "佚名");   // empty author
  EXPECT_EQ(book->announcer, "佚名");
  EXPECT_EQ(book->storedCover(), "");
  EXPECT_EQ(book->payType, 2);
  EXPECT_EQ(book->strategy, 4);
  // With a single book there is no empty list to return, so a value that is not an object gives
  // null.
  for (const QJsonValue& v : test::nonObjects()) EXPECT_FALSE(ZQBook::getBookWithDataSource(v));
}

// cover() derives a name on reading and leaves the stored text alone. The size goes in before the
// extension: "covers/a.jpg" reads as "covers/a_180x254.jpg".
TEST(BookTest, CoverReadsBackInListSize) {
  ZQBook book;
  EXPECT_TRUE(book.cover().isNull());  // never set
  book.setCover("covers/a.jpg");
  EXPECT_EQ(book.cover(), "covers/a_180x254.jpg");
  EXPECT_EQ(book.storedCover(), "covers/a.jpg");
  // A name that already carries the size is returned unchanged. Without this rule, a cover that
  // passes through cover() and is stored again would collect a second suffix.
  book.setCover("http://h/x_180x254.png");
  EXPECT_EQ(book.cover(), "http://h/x_180x254.png");
  // An empty cover stays empty and gets no suffix. It also remains distinct from a cover that was
  // never set, which reads as null.
  book.setCover("");
  EXPECT_EQ(book.cover(), "");
  EXPECT_FALSE(book.cover().isNull());
  // For an address, characters outside ASCII and the space are percent-encoded, and the size goes
  // before the extension of the path, not at the end, so the query "?a=b" stays intact.
  book.setCover("http://h/封面 1.jpg?a=b");
  EXPECT_EQ(book.cover(), "http://h/%E5%B0%81%E9%9D%A2%201_180x254.jpg?a=b");
}

// Equality is not symmetric. A plain book compares ids only, so it equals a detail with id 5
// despite the different name, while a detail rejects a plain book with that same id. Which side
// the call is made on matters when searching mixed lists.
TEST(BookTest, EqualityFollowsTheReceiversClass) {
  auto book = std::make_shared<ZQBook>();
  auto detail = std::make_shared<ZQBookDetail>();
  book->bId = detail->bId = 5;
  book->name = "a";
  detail->name = "b";
  EXPECT_TRUE(book->isEqual(detail.get()));
  EXPECT_FALSE(detail->isEqual(book.get()));
  detail->bId = 6;
  EXPECT_FALSE(book->isEqual(detail.get()));
  EXPECT_FALSE(book->isEqual(nullptr));
}

// strategy and refId are set on the book so that their absence from the detail is visible: both
// stay at 0 there.
TEST(BookDetailTest, InitWithBookCarriesListFieldsOnly) {
  ZQBook book;
  book.bId = 4294967297LL;
  book.setName("n");
  book.setCover("a.jpg");
  book.strategy = 6;
  book.refId = 3;
  book.payType = 1;
  book.sections = 12;
  const auto detail = ZQBookDetail::initWithBook(&book);
  EXPECT_EQ(detail->bId, 4294967297LL);
  EXPECT_EQ(detail->name, "n");
  // The copy takes the book's list-size cover, not the stored text, so "a.jpg" is stored in the
  // detail as "a_180x254.jpg".
  EXPECT_EQ(detail->storedCover(), "a_180x254.jpg");
  EXPECT_EQ(detail->payType, 1);
  EXPECT_EQ(detail->sections, 12);
  EXPECT_EQ(detail->strategy, 0);
  EXPECT_EQ(detail->refId, 0);
  // A null book is allowed and gives a usable detail with the text defaults, not a null pointer.
  const auto blank = ZQBookDetail::initWithBook(nullptr);
  EXPECT_EQ(blank->name, "");
  EXPECT_EQ(blank->storedCover(), "");
  EXPECT_EQ(blank->author, "佚名");
  EXPECT_EQ(blank->announcer, "佚名");
}

// The reply has no id, so the detail takes it from the book passed in. The name is not carried
// over in that way.
TEST(BookDetailTest, DetailReplyReplacesFieldsAndKeepsTheBooksId) {
  test::ScopedVirtualClock clock;
  ZQBook book;
  book.bId = 8589934593LL;
  book.setName("old");
  const auto detail = ZQBookDetail::getBookDetailWithDatasource(json(R"({
      "author": "刘", "announcer": "王", "play": 100, "download": 5, "cantDown": 1,
      "cover": "b.png", "state": 2, "desc": "D", "length": 3600, "sections": "40", "isLike": 1,
      "update": "2016-05-04", "type": "科幻", "sort": 3, "commentMean": "4.5",
      "commentCount": 9, "payType": 1, "rewarded": 1, "refId": 12.9, "strategy": 6})"), &book);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->bId, 8589934593LL);
  EXPECT_EQ(detail->name, "");  // missing in the reply: the setter default, not the book's
  EXPECT_EQ(detail->author, "刘");
  EXPECT_EQ(detail->announcer, "王");
  // "play" in the reply fills hot.
  EXPECT_EQ(detail->hot, 100);
  EXPECT_EQ(detail->download, 5);
  EXPECT_EQ(detail->cantDown, 1);
  EXPECT_EQ(detail->storedCover(), "b.png");
  EXPECT_EQ(detail->state, 2);
  EXPECT_EQ(detail->desc(), "D");
  EXPECT_FALSE(detail->haveLink);
  EXPECT_EQ(detail->length, 3600);
  EXPECT_EQ(detail->sections, 40);
  EXPECT_EQ(detail->like, 1);
  // A date without a time means midnight in the device's zone.
  EXPECT_DOUBLE_EQ(detail->lastUpdateTime,
                   QDateTime(QDate(2016, 5, 4), QTime(0, 0), zq::Device::timeZone()).toMSecsSinceEpoch() / 1000.0);
  EXPECT_EQ(detail->categoryName, "科幻");
  EXPECT_EQ(detail->sort, 3);
  EXPECT_EQ(detail->commentMean, "4.5");
  EXPECT_EQ(detail->commentCount, 9);
  EXPECT_EQ(detail->payType, 1);
  EXPECT_EQ(detail->bookReward, 1u);
  // A fractional id is cut, not rounded: 12.9 gives 12.
  EXPECT_EQ(detail->refId, 12);
  EXPECT_EQ(detail->strategy, 6);
  for (const QJsonValue& v : test::nonObjects()) {
    EXPECT_FALSE(ZQBookDetail::getBookDetailWithDatasource(v, &book));
  }
  // Without "update" the time of parsing stands in.
  const auto fresh = ZQBookDetail::getBookDetailWithDatasource(json("{}"), &book);
  EXPECT_DOUBLE_EQ(fresh->lastUpdateTime, Clock::current()->nowSeconds());
}

// Link data is a list of items split by "||", each holding leading text, address and label split
// by "|". checkLink() writes one line per item and puts the description after them.
TEST(BookDetailTest, LinksArePlacedAndTheStoredFormRoundTrips) {
  ZQBookDetail detail;
  detail.setDesc("D");
  detail.extInfo = "See |a1|Part one||Also |a2|Part two";
  detail.checkLink();
  EXPECT_TRUE(detail.haveLink);
  EXPECT_EQ(detail.descWithLink, "See Part one\nAlso Part two\nD");
  // Ranges are start and length within descWithLink. "See " takes 4 characters, so the first label
  // starts at 4 with length 8. The line break sits at 12 and "Also " fills 13 to 17, so the second
  // label starts at 18.
  EXPECT_EQ(detail.linkRanges, (QList<ZQLinkRange>{{4, 8}, {18, 8}}));
  EXPECT_EQ(detail.linkAddresses, QStringList({"a1", "a2"}));
  EXPECT_EQ(detail.desc(), "D");
  // The stored form holds the link data as well as the text, with the marker telling it from plain
  // text. desc() still returns the description alone.
  EXPECT_TRUE(detail.storedDesc().contains(ZQBookDetail::kDescMarker));
  EXPECT_EQ(detail.storedDesc(), detail.saveDesc());

  // What the database keeps, given back to a fresh detail, recovers everything.
  ZQBookDetail restored;
  // The order matters: setDesc() takes the stored form first, and checkLink() then rebuilds the
  // ranges and the linked text from it. No link data is set by hand here.
  restored.setDesc(detail.saveDesc());
  restored.checkLink();
  EXPECT_EQ(restored.extInfo, detail.extInfo);
  EXPECT_EQ(restored.desc(), "D");
  EXPECT_EQ(restored.linkRanges, detail.linkRanges);
  EXPECT_EQ(restored.descWithLink, detail.descWithLink);
  // Running it again on its own result changes nothing.
  const QString stored = restored.storedDesc();
  restored.checkLink();
  EXPECT_EQ(restored.storedDesc(), stored);
  EXPECT_EQ(restored.linkRanges, detail.linkRanges);
}

TEST(BookDetailTest, ShortLinkItemsAreSkippedAndEmptyLinkDataLeavesTextPlain) {
  ZQBookDetail detail;
  detail.setDesc("正文");
  // The first item has only two parts and is skipped without leaving text or a line break, so the
  // next label starts at 5, right after "Also ". A fourth part such as "extra" is ignored.
  detail.extInfo = "x|only two||Also |a2|Part two|extra";
  detail.checkLink();
  EXPECT_EQ(detail.linkRanges, (QList<ZQLinkRange>{{5, 8}}));
  EXPECT_EQ(detail.linkAddresses, QStringList({"a2"}));
  EXPECT_EQ(detail.desc(), "正文");

  ZQBookDetail plain;
  plain.setDesc("plain");
  // Without link data checkLink() adds no marker, and the stored form is the plain text itself.
  plain.checkLink();
  EXPECT_FALSE(plain.haveLink);
  EXPECT_EQ(plain.storedDesc(), "plain");
  EXPECT_TRUE(plain.linkRanges.isEmpty());

  // A stored form whose text is not UTF-8 decodes to no text rather than garbage.
  ZQBookDetail broken;
  broken.setDesc("/w==" + ZQBookDetail::kDescMarker);
  EXPECT_TRUE(broken.desc().isNull());
  broken.checkLink();
  EXPECT_FALSE(broken.haveLink);
}

// The four list parsers disagree on the input they take and on what they return for a wrong shape,
// so each one is checked separately.
TEST(BookDetailTest, ListParsersAndTheirShapes) {
  test::ScopedVirtualClock clock;
  const auto search = ZQBookDetail::getSearchBookListWithDatasource(json(R"([
      {"id": 4294967297, "name": "n", "author": "a", "announcer": "b", "cover": "c.jpg", "hot": 1,
       "state": 2, "sort": 3, "sections": 4, "commentCount": 5,
       "lastUpdateTime": "2016-05-04 10:20:30", "updateState": 1, "typeName": "t", "desc": "d",
       "payType": 1, "strategy": 2}, "x"])"));
  ASSERT_TRUE(search);
  // The text element is skipped here, so one record remains out of two elements.
  ASSERT_EQ(search->size(), 1);
  const auto& s = *search->at(0);
  EXPECT_EQ(s.bId, 4294967297LL);
  EXPECT_EQ(s.author, "a");
  EXPECT_EQ(s.hot, 1);
  EXPECT_EQ(s.state, 2);
  EXPECT_EQ(s.sort, 3);
  EXPECT_EQ(s.sections, 4);
  EXPECT_EQ(s.commentCount, 5);
  EXPECT_DOUBLE_EQ(s.lastUpdateTime,
                   QDateTime(QDate(2016, 5, 4), QTime(10, 20, 30), zq::Device::timeZone()).toMSecsSinceEpoch() / 1000.0);
  EXPECT_EQ(s.updateState, 1);
  EXPECT_EQ(s.categoryName, "t");
  EXPECT_EQ(s.desc(), "d");
  EXPECT_EQ(s.payType, 1);
  EXPECT_EQ(s.strategy, 2);
  EXPECT_FALSE(s.haveLink);
  EXPECT_FALSE(ZQBookDetail::getSearchBookListWithDatasource(json("{}")));

  // This parser wants an object holding a "list" array and gives null for anything else tried
  // here.
  EXPECT_FALSE(ZQBookDetail::getBookDetailListWithDict(json("[]")));
  EXPECT_FALSE(ZQBookDetail::getBookDetailListWithDict(json(R"({"list": null})")));
  const auto ranked = ZQBookDetail::getBookDetailListWithDict(json(R"({"list": [{"id": 2}]})"));
  ASSERT_TRUE(ranked);
  EXPECT_EQ(ranked->at(0)->bId, 2);

  // This reply has its own keys: "bookId", "bookName" and "updateTime". The extra "name" shows
  // that the general key is not used.
  const auto mine = ZQBookDetail::getMyBookListWithDatasource(json(R"({"list": [
      {"bookId": 4294967297, "bookName": "mine", "name": "ignored", "updateTime": 1462328430123,
       "announcer": "b", "hot": 7, "sections": 3, "payType": 1, "strategy": 4}]})"));
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->at(0)->bId, 4294967297LL);
  EXPECT_EQ(mine->at(0)->name, "mine");
  // The time stays in milliseconds as sent, whereas the search parser stores seconds in the same
  // field. Code comparing books from both sources must allow for that.
  EXPECT_DOUBLE_EQ(mine->at(0)->lastUpdateTime, 1462328430123.0);
  EXPECT_EQ(mine->at(0)->desc(), "");
  // Without a description the text is empty but not null, so the default was set rather than the
  // field left untouched.
  EXPECT_FALSE(mine->at(0)->desc().isNull());
  const auto notObject = ZQBookDetail::getMyBookListWithDatasource(json("[]"));
  // An array gives an empty list here, while an object without "list" gives null.
  ASSERT_TRUE(notObject);
  EXPECT_TRUE(notObject->isEmpty());
  EXPECT_FALSE(ZQBookDetail::getMyBookListWithDatasource(json("{}")));

  const auto charge = ZQBookDetail::getChargeBookListWithDataList(
      json(R"([{"id": 4294967297, "name": "c", "state": 4294967297, "hot": 2}])"));
  ASSERT_EQ(charge.size(), 1);
  EXPECT_EQ(charge[0]->bId, 4294967297LL);
  // state is 64 bits wide as well: the value 2^32 + 1 comes through whole.
  EXPECT_EQ(charge[0]->state, 4294967297LL);
  EXPECT_EQ(charge[0]->desc(), "");
  EXPECT_TRUE(ZQBookDetail::getChargeBookListWithDataList(json("{}")).isEmpty());
}

// The link data is there to show that the album's description stays the plain text, without the
// link line that checkLink() adds.
TEST(BookDetailTest, AlbumCarriesTheDetail) {
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 4294967297LL;
  detail->setName("n");
  detail->setAnnouncer("a");
  detail->setCover("x.jpg");
  detail->setDesc("plain");
  detail->extInfo = "L |u|T";
  detail->checkLink();
  detail->marked = 1;
  detail->sections = 30;
  detail->announcerIds = {1, 2};
  const auto album = detail->convertToAlbum();
  EXPECT_EQ(album->albumId(), 4294967297LL);
  EXPECT_EQ(album->name, "n");
  EXPECT_EQ(album->desc, "plain");
  EXPECT_TRUE(album->isLiked());
  // The album gets the list-size cover, not the stored "x.jpg".
  EXPECT_EQ(album->coverUrl, "x_180x254.jpg");
  EXPECT_EQ(album->artistIds, (QList<qint64>{1, 2}));
  EXPECT_EQ(album->artistName, "a");
  // origin refers to this very detail and not to a copy, so a later change to the detail is
  // visible through the album.
  EXPECT_EQ(album->origin.get(), detail.get());
  EXPECT_EQ(album->entityType, 4);
  EXPECT_EQ(album->trackCount, 30u);
}

}  // namespace
