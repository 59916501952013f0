// Book details, prices, the programme-collected test and the clean-cache reset.
#include "TablesFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "models/ZQBookDetail.h"
#include "models/ZQListenPriceModel.h"

namespace zq {
namespace {

using test::TablesTest;
using BookTables = TablesTest;

// Checks how book details, prices, comment counts and collection marks are stored and read back,
// and what the clean-cache reset changes. detail() builds one filled book whose values depend on
// the id alone, so a test can build it again as the expected value. Tests save through db() and
// read through it, and use raw to plant rows or to see columns directly. Cache times follow an
// order: saving a book empties its time, and a separate call stamps it, while saving a price
// stamps the time itself.
ZQBookDetail detail(qint64 id) {
  ZQBookDetail b;
  b.bId = id;
  // The quotes here and the line break in the description would show up any escaping that changes
  // the text on its way in or out.
  b.name = QStringLiteral("It's a 'quoted' book");
  b.author = QStringLiteral("O'Neil");
  b.announcer = QStringLiteral("主播甲");
  b.categoryName = QStringLiteral("悬疑");
  b.sections = 120;
  b.hot = 9;
  b.state = 1;
  b.sort = 1;
  b.setCover(QStringLiteral("http://img/1.jpg"));
  b.commentCount = 3;
  b.commentMean = QStringLiteral("4.5");
  b.lastUpdateTime = 1700000000;
  b.setDesc(QStringLiteral("Say 'hi'\nsecond line"));
  b.announcerIds = {12, 345};
  b.cantDown = 1;
  b.payType = 2;
  b.bookReward = 1;
  b.refId = 77;
  b.strategy = 5;
  b.downloadPrice = 10;
  b.listenPrice = 20;
  return b;
}

TEST_F(BookTables, DetailRoundTripKeepsTextsExactly) {
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(detail(1)));
  const auto b = db().getOneBookInfoFromDatabaseByBookId(1);
  ASSERT_TRUE(b);
  const ZQBookDetail want = detail(1);
  EXPECT_EQ(b->name, want.name);
  EXPECT_EQ(b->author, want.author);
  EXPECT_EQ(b->announcer, want.announcer);
  EXPECT_EQ(b->categoryName, want.categoryName);
  EXPECT_EQ(b->desc(), want.desc());
  EXPECT_EQ(b->storedCover(), want.storedCover());
  EXPECT_EQ(b->commentMean, want.commentMean);
  EXPECT_EQ(b->announcerIds, (QList<qint64>{12, 345}));
  // This is the book's own update time, kept as given. The time returned by
  // queryBookLastUpdateTimeByBookId is a separate one that a save empties.
  EXPECT_DOUBLE_EQ(b->lastUpdateTime, 1700000000);
  EXPECT_EQ(b->sections, 120);
  EXPECT_EQ(b->hot, 9);
  EXPECT_EQ(b->state, 1);
  EXPECT_EQ(b->sort, 1);
  EXPECT_EQ(b->commentCount, 3);
  EXPECT_EQ(b->cantDown, 1);
  EXPECT_EQ(b->payType, 2);
  EXPECT_EQ(b->bookReward, 1u);
  EXPECT_EQ(b->refId, 77);
  EXPECT_EQ(b->strategy, 5);
  EXPECT_EQ(b->marked, 0);
  EXPECT_EQ(db().getPayTypeByBookId(1), 2);
}

TEST_F(BookTables, DetailWithLinksComesBackWithDescriptionAndLinks) {
  ZQBookDetail b = detail(2);
  b.setDesc(QStringLiteral("看这里"));
  // extInfo contains '|' itself, so the whole string has to come back uncut, and none of it may
  // show up in the description.
  b.extInfo = QStringLiteral("lead|http://x.example/a|链接");
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(b));
  const auto back = db().getOneBookInfoFromDatabaseByBookId(2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->desc(), QStringLiteral("看这里"));
  EXPECT_EQ(back->extInfo, b.extInfo);
}

TEST_F(BookTables, AbsentTextsAndMissingBooksReadAsDefaults) {
  ZQBookDetail b;
  b.bId = 3;
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(b));
  const auto back = db().getOneBookInfoFromDatabaseByBookId(3);
  ASSERT_TRUE(back);
  // An announcer or category that was never set reads as a single space, so a test for emptiness
  // would take it for a value. For the name below, Qt treats null and empty strings as equal, and
  // the check accepts either.
  EXPECT_EQ(back->announcer, QStringLiteral(" "));
  EXPECT_EQ(back->categoryName, QStringLiteral(" "));
  EXPECT_EQ(back->name, QString(""));
  EXPECT_TRUE(back->announcerIds.isEmpty());

  EXPECT_FALSE(db().getOneBookInfoFromDatabaseByBookId(404));
  // For a missing book these single-value reads give 0. For the cache time, that is the same
  // answer as for a saved book that was never stamped.
  EXPECT_EQ(db().getPayTypeByBookId(404), 0);
  EXPECT_EQ(db().queryBookLastUpdateTimeByBookId(404), 0);
}

TEST_F(BookTables, SavingAgainEmptiesTheCacheTimeUntilStamped) {
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(detail(1)));
  EXPECT_EQ(db().queryBookLastUpdateTimeByBookId(1), 0);
  ASSERT_TRUE(db().updateBookLastUpdateTimeByBookId(1));
  EXPECT_DOUBLE_EQ(db().queryBookLastUpdateTimeByBookId(1), now());
  // Sets the flag directly in the table, so that the next save can be seen to put it back to 0.
  ASSERT_TRUE(raw->exec("update T_BOOK_LIST set BL_marked = 1"));
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(detail(1)));
  EXPECT_EQ(db().queryBookLastUpdateTimeByBookId(1), 0);
  EXPECT_EQ(raw->value("select BL_marked from T_BOOK_LIST").toInt(), 0);
  // The second save replaced the row for this id instead of adding another.
  EXPECT_EQ(raw->value("select count(*) from T_BOOK_LIST").toInt(), 1);
}

TEST_F(BookTables, CommentCountGoesToTheTableOfTheEntityType) {
  // Both rows have id 9, so nothing but the type can tell which table is meant.
  ASSERT_TRUE(raw->exec("insert into T_BOOK_LIST (BL_book_id, BL_comment_count) values (9, 1);"
                        "insert into ProgrammeDetail (pd_id, pd_commentCount) values (9, 1);"));
  struct Case {
    qint64 type;
    int book, programme;
  };
  // The cases build on each other and write type * 10. Type 1 touches neither table, type 2 puts
  // 20 in the programme row, and type 4 puts 40 in the book row while the programme keeps its 20.
  for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 20}, Case{4, 40, 20}}) {
    db().updateEntityCommentCountWithEntityId(9, c.type, c.type * 10);
    EXPECT_EQ(raw->value("select BL_comment_count from T_BOOK_LIST").toInt(), c.book) << c.type;
    EXPECT_EQ(raw->value("select pd_commentCount from ProgrammeDetail").toInt(), c.programme) << c.type;
  }
}

TEST_F(BookTables, APriceReplyReadsBackWithItsListsAndDiscounts) {
  const auto reply = ZQListenPriceModel::priceModelWithDict(
      QJsonDocument::fromJson(R"({"entityId": 8, "sections": 9, "payType": 2, "price": 25, "frees": "1-2",
          "buys": "4,6-7", "discounts": [{"id": 11, "type": 1, "name": "会员8折", "value": "0.8"},
                                         {"id": 12, "type": 2, "name": "限时", "value": 0.5}]})")
          .object());
  ASSERT_TRUE(db().saveOneBookPriceInfoToDatabase(*reply));
  const auto back = db().getOneBookPriceFromDatabaseByBookId(8);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->freeSectionIndexs, reply->freeSectionIndexs);
  EXPECT_EQ(back->buySectionIndexs, reply->buySectionIndexs);
  // Neither the reply nor the store gives this list: of sections 1 to 9, the free 1-2 and the
  // bought 4 and 6-7 are taken out, which leaves 3, 5, 8 and 9.
  EXPECT_EQ(back->unbuySectionIndexs, (QList<qint64>{3, 5, 8, 9}));
  ASSERT_TRUE(back->discounts);
  // Must stop the test on a mismatch, since the loop indexes both entries.
  ASSERT_EQ(back->discounts->size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back->discounts->at(i)->discountId, reply->discounts->at(i)->discountId);
    EXPECT_EQ(back->discounts->at(i)->discountType, reply->discounts->at(i)->discountType);
    EXPECT_EQ(back->discounts->at(i)->discountName, reply->discounts->at(i)->discountName);
    // Compared with the parsed reply because the JSON gives one value as text ("0.8") and the
    // other as a number (0.5); the store must return whatever the parser made of each.
    EXPECT_EQ(back->discounts->at(i)->discountValue, reply->discounts->at(i)->discountValue);
  }
  // Stored indented, as the reply gave the list.
  EXPECT_TRUE(back->discountStr.contains(QLatin1Char('\n')));
}

TEST_F(BookTables, PriceRoundTripCacheTimeAndDeletes) {
  ZQListenPriceModel p;
  p.entityId = 5;
  p.sectionCount = 100;
  p.payType = 1;
  p.price = 15;
  p.buySectionsStr = QStringLiteral("1-10,12");
  p.discountStr = QStringLiteral("{'rate':0.8}");
  ASSERT_TRUE(db().saveOneBookPriceInfoToDatabase(p));
  EXPECT_EQ(raw->value("select BL_free_sections from T_BOOK_PRICE_LIST").toString(), QString(""));
  const auto back = db().getOneBookPriceFromDatabaseByBookId(5);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entityId, 5);
  EXPECT_EQ(back->sectionCount, 100);
  EXPECT_EQ(back->payType, 1);
  EXPECT_EQ(back->price, 15);
  // No free sections were set: the string comes back null, and the index list below is absent
  // rather than empty. Code reading either must allow for that.
  EXPECT_TRUE(back->freeSectionsStr.isNull());
  EXPECT_EQ(back->buySectionsStr, p.buySectionsStr);
  // Ranges include both ends, so "1-10,12" gives eleven indexes.
  EXPECT_EQ(back->buySectionIndexs, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
  EXPECT_FALSE(back->freeSectionIndexs);
  // The unbought sections are derived on read: 11 and 13 to 100.
  ASSERT_TRUE(back->unbuySectionIndexs);
  // 100 sections less the 11 bought ones. The second entry is 13 because 12 is bought.
  EXPECT_EQ(back->unbuySectionIndexs->size(), 89);
  EXPECT_EQ(back->unbuySectionIndexs->first(), 11);
  EXPECT_EQ(back->unbuySectionIndexs->at(1), 13);
  // With its single quotes this text is not valid JSON, yet it must come back as it was saved.
  EXPECT_EQ(back->discountStr, p.discountStr);
  // Saving the price stamped this time; no second call is needed as it is for book details.
  EXPECT_DOUBLE_EQ(db().getBookPriceCacheTimeByBookId(5), now());
  EXPECT_EQ(db().getBookPriceCacheTimeByBookId(6), 0);
  EXPECT_FALSE(db().getOneBookPriceFromDatabaseByBookId(6));

  EXPECT_TRUE(db().deleteBookPriceWithBookId(5));
  EXPECT_FALSE(db().getOneBookPriceFromDatabaseByBookId(5));
  // The one price is already gone here, so clearing an empty table counts as success.
  EXPECT_TRUE(db().deleteAllBookPrice());
}

TEST_F(BookTables, ProgrammeIsMarkedUnlessItsRowIsDeleted) {
  // The values are entity id, entity type and record state. States 0 and 1 both count as marked,
  // and -1 stands for a deleted row. Type 2 is a programme and type 4 a book.
  ASSERT_TRUE(raw->exec("insert into Collection (c_entityId, c_entityType, c_recordState) values "
                        "(1, 2, 0), (2, 2, 1), (3, 2, -1), (4, 4, 1)"));
  EXPECT_TRUE(db().queryProgrammeIsMarked(1));
  EXPECT_TRUE(db().queryProgrammeIsMarked(2));
  EXPECT_FALSE(db().queryProgrammeIsMarked(3));
  EXPECT_FALSE(db().queryProgrammeIsMarked(4));  // a book with that id
}

TEST_F(BookTables, CleanCacheResetMakesEveryCachedListStale) {
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(detail(1)));
  ASSERT_TRUE(db().updateBookLastUpdateTimeByBookId(1));
  // Puts a time of 5 in each of these tables, so that a column the reset passes over shows up
  // below.
  ASSERT_TRUE(raw->exec(
      "update T_BOOK_CATEGORY set BC_update_time = 5, BC_update_time_hotest = 5;"
      "insert into T_book_sections (BS_section_id, BS_book_id, PageNum, AddedTime) values (1, 1, 1, 5);"
      "insert into CustomCategory (cc_categoryId, cc_parentId, cc_lastUpdatetime) values (1, 0, 5);"
      "insert into ProgrammeDetail (pd_id, pd_insertDBTime, pd_userOrder) values (1, 5, 0);"
      "insert into ProgrammeAudios (pa_id, pa_programmeId, pa_insertDBTime) values (1, 1, 5);"
      "update listenCollection set lc_entityUpdateTime = 5;"));
  ASSERT_TRUE(db().updateAllLastUpdateTimeToDefault());
  EXPECT_EQ(db().queryBookLastUpdateTimeByBookId(1), 0);
  EXPECT_EQ(db().queryBookSectionLastUpdateTimeWithBookId(1, 1), 0);
  // The stale value differs by table: the category times become NULL, while listenCollection is
  // set to 0 further down. A check for staleness has to match the form its table uses.
  EXPECT_EQ(raw->value("select count(*) from T_BOOK_CATEGORY where BC_update_time is not null or "
                       "BC_update_time_hotest is not null").toInt(), 0);
  EXPECT_FALSE(raw->value("select cc_lastUpdatetime from CustomCategory").isValid());
  EXPECT_FALSE(raw->value("select pd_insertDBTime from ProgrammeDetail").isValid());
  EXPECT_FALSE(raw->value("select pa_insertDBTime from ProgrammeAudios").isValid());
  // The reset changes more than times: pd_userOrder was inserted as 0 and ends as 1.
  EXPECT_EQ(raw->value("select pd_userOrder from ProgrammeDetail").toInt(), 1);
  EXPECT_EQ(raw->value("select count(*) from listenCollection where lc_entityUpdateTime != 0").toInt(), 0);
  EXPECT_EQ(raw->value("select count(*) from T_book_sections").toInt(), 1);  // rows stay
}

}  // namespace
}  // namespace zq
