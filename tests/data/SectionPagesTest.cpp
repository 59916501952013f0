// The page store of book sections: pages of 50 with their save time, the page holding a
// section, orders, the join with downloads, invalidation and the purchase updates.
#include "TablesFixture.h"

#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"

namespace zq {
namespace {

using test::TablesTest;

// Both helpers are static and touch no database. sections() builds the rows to save, and indexes()
// reduces a page that was read to its section indexes, so a test can compare membership and order
// in one check.
class SectionPages : public TablesTest {
 protected:
  // Sections first..last of a book, in index order.
  static ZQList<ZQSection> sections(qint64 first, qint64 last) {
    ZQList<ZQSection> out;
    for (qint64 i = first; i <= last; ++i) {
      auto s = std::make_shared<ZQSection>();
      // The id is the index plus 1000, so the two cannot be mistaken for each other: section 57
      // has id 1057. Ids do not depend on the book, so tests that save under several books give
      // them separate index ranges.
      s->sId = 1000 + i;
      s->section = i;
      // The quotes in name and path must come back unchanged; a statement that pasted the values
      // in unescaped would fail or store something else.
      s->name = QStringLiteral("第%1章 'quoted'").arg(i);
      s->path = QStringLiteral("http://a/%1.mp3?x='y'").arg(i);
      // Length and size depend on the index, so a value from the wrong row shows up: section 57
      // has length 117 and size 57000. The two prices differ so that swapped columns show up too.
      s->length = 60 + i;
      s->size = 1000 * i;
      s->downloadPrice = 2;
      s->listenPrice = 3;
      s->payType = 1;
      s->hasBuy = 0;
      s->haslyric = 1;
      s->strategy = 4;
      out.append(s);
    }
    return out;
  }
  static QList<qint64> indexes(const ZQList<ZQSection>& list) {
    QList<qint64> out;
    for (const auto& s : list) out.append(s->section);
    return out;
  }
};

TEST_F(SectionPages, PagesOfFiftyKeepTheirSaveTimeAndFields) {
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(1, 50), 7, 1));
  // The virtual clock counts milliseconds here, while now() is in seconds, so this moves now() on
  // by 60. Page 1 must keep its earlier time when page 2 is saved; a time held per book would fail
  // the check for page 1.
  clock->advance(60'000);
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(51, 100), 7, 2));
  EXPECT_EQ(db().queryBookSetionFromDatabaseWithBookId(7, 1, 0).size(), 50);
  EXPECT_EQ(db().queryBookSetionFromDatabaseWithBookId(7, 2, 0).size(), 50);
  EXPECT_TRUE(db().checkBookSectionIsExistWithBookId(7, 2));
  EXPECT_FALSE(db().checkBookSectionIsExistWithBookId(7, 3));
  EXPECT_DOUBLE_EQ(db().queryBookSectionLastUpdateTimeWithBookId(7, 1), now() - 60);
  EXPECT_DOUBLE_EQ(db().queryBookSectionLastUpdateTimeWithBookId(7, 2), now());
  // A page without rows reports time 0, the same value that invalidation leaves behind.
  EXPECT_EQ(db().queryBookSectionLastUpdateTimeWithBookId(7, 3), 0);

  // With two arguments the second is a section id; with three it is a page number followed by the
  // sort flag.
  const auto s = db().queryBookSetionFromDatabaseWithBookId(7, 1057);
  ASSERT_TRUE(s);
  const auto want = sections(57, 57).front();
  EXPECT_EQ(s->sBookId, 7);
  EXPECT_EQ(s->section, 57);
  EXPECT_EQ(s->name, want->name);
  EXPECT_EQ(s->path, want->path);
  // No local path was saved, so it reads as empty. Qt treats a null and an empty string as equal
  // here.
  EXPECT_EQ(s->localPath, QString(""));
  EXPECT_EQ(s->length, want->length);
  EXPECT_EQ(s->size, want->size);
  EXPECT_EQ(s->downloadPrice, 2);
  EXPECT_EQ(s->listenPrice, 3);
  EXPECT_EQ(s->payType, 1);
  EXPECT_EQ(s->haslyric, 1);
  EXPECT_EQ(s->strategy, 4);
  EXPECT_EQ(raw->value("select BS_fakeEntityId from T_book_sections where BS_section_id = 1057").toString(),
            QStringLiteral("1057_4"));
  // The id exists, but under book 7; the read must match both book and section and gives a null
  // pointer otherwise.
  EXPECT_FALSE(db().queryBookSetionFromDatabaseWithBookId(8, 1057));

  // Each column lands in its own field, in the single read and in the page read alike.
  ASSERT_TRUE(raw->exec("update T_book_sections set BS_free_type = 6, BS_section_hasBuy = 1, BS_lyric = 0, "
                        "BS_local_path = '/d/57.mp3' where BS_section_id = 1057"));
  const auto page = db().queryBookSetionFromDatabaseWithBookId(7, 2, 0);
  ASSERT_EQ(page.size(), 50);
  // Page 2 starts at section 51, so position 6 in ascending order is section 57, the row just
  // updated. The raw update changed 1 to 6, 0 to 1 and 1 to 0, so a field still holding its saved
  // value would be noticed.
  for (const auto& read : {db().queryBookSetionFromDatabaseWithBookId(7, 1057), page[6]}) {
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sId, 1057);
    EXPECT_EQ(read->payType, 6);
    EXPECT_EQ(read->hasBuy, 1);
    EXPECT_EQ(read->haslyric, 0);
    EXPECT_EQ(read->localPath, QStringLiteral("/d/57.mp3"));
    EXPECT_EQ(read->listenPrice, 3);
    EXPECT_EQ(read->downloadPrice, 2);
    EXPECT_EQ(read->strategy, 4);
    EXPECT_EQ(read->length, 117);
    EXPECT_EQ(read->size, 57000);
  }
}

TEST_F(SectionPages, SortFlagOneIsDescendingAnyOtherAscending) {
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(1, 3), 7, 1));
  // The list needs its parentheses: the preprocessor does not group by braces, so the commas would
  // otherwise split it into extra macro arguments.
  EXPECT_EQ(indexes(db().queryBookSetionFromDatabaseWithBookId(7, 1, 1)), (QList<qint64>{3, 2, 1}));
  EXPECT_EQ(indexes(db().queryBookSetionFromDatabaseWithBookId(7, 1, 0)), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(indexes(db().queryBookSetionFromDatabaseWithBookId(7, 1, 2)), (QList<qint64>{1, 2, 3}));
}

TEST_F(SectionPages, ASectionSavedUnderAnotherPageMovesThere) {
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(1, 5), 7, 3));
  ASSERT_TRUE(raw->exec("update T_book_sections set BS_local_path = '/x.mp3' where BS_section_id = 1005"));
  // Section 5 is in both saves. It must leave page 3, which keeps 1 to 4, and appear once on page
  // 4 beside 6.
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(5, 6), 7, 4));
  EXPECT_EQ(indexes(db().queryBookSetionFromDatabaseWithBookId(7, 3, 0)), (QList<qint64>{1, 2, 3, 4}));
  EXPECT_EQ(indexes(db().queryBookSetionFromDatabaseWithBookId(7, 4, 0)), (QList<qint64>{5, 6}));
  // The path written by hand between the saves is gone: the moved row does not carry over the old
  // row's BS_local_path.
  EXPECT_FALSE(raw->value("select BS_local_path from T_book_sections where BS_section_id = 1005").isValid());

  // An empty list leaves the page as it was.
  EXPECT_TRUE(db().savebookSectionToDatabase({}, 7, 4));
  EXPECT_EQ(db().queryBookSetionFromDatabaseWithBookId(7, 4, 0).size(), 2);
}

TEST_F(SectionPages, ReadsCarryTheDownloadStateOfTheSection) {
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(1, 2), 7, 1));
  auto page = db().queryBookSetionFromDatabaseWithBookId(7, 1, 0);
  // A section with no download row still appears in the page, with state and progress 0.
  EXPECT_EQ(page[0]->downloadStatus, 0);
  EXPECT_EQ(page[0]->downloadProgress, 0);
  // The download row joins by section id and type 4, whatever book id it carries.
  ASSERT_TRUE(raw->exec("insert into Download (d_entityId, d_entityType, d_audioId, d_downloadState, "
                        "d_downloadProgress, d_fakeEntityId) values (99, 4, 1001, 4, 1.0, '1001_4'),"
                        "(7, 2, 1002, 2, 0.5, '1002_2')"));
  // The page is read again because the download state is joined in by the query. The first row has
  // a foreign book id, 99, but type 4 and matches; the second has the right book, 7, but type 2
  // and does not.
  page = db().queryBookSetionFromDatabaseWithBookId(7, 1, 0);
  EXPECT_EQ(page[0]->downloadStatus, 4);
  EXPECT_DOUBLE_EQ(page[0]->downloadProgress, 1.0);
  EXPECT_EQ(page[1]->downloadStatus, 0);  // a programme audio of the same id does not count
  EXPECT_EQ(db().queryBookSetionFromDatabaseWithBookId(7, 1001)->downloadStatus, 4);
}

TEST_F(SectionPages, InvalidationAndDeletes) {
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(1, 2), 7, 1));
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(3, 4), 7, 2));
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(5, 6), 8, 1));
  ASSERT_TRUE(db().invalidBookSectionsByBookId(7));
  EXPECT_EQ(db().queryBookSectionLastUpdateTimeWithBookId(7, 1), 0);
  EXPECT_EQ(db().queryBookSectionLastUpdateTimeWithBookId(7, 2), 0);
  EXPECT_GT(db().queryBookSectionLastUpdateTimeWithBookId(8, 1), 0);
  // Invalidation sets the save times of book 7 to 0 and deletes nothing, so the six saved rows are
  // still there.
  EXPECT_EQ(raw->value("select count(*) from T_book_sections").toInt(), 6);

  ASSERT_TRUE(db().deleteBookSectionWithBookId(7, 1));
  EXPECT_FALSE(db().checkBookSectionIsExistWithBookId(7, 1));
  EXPECT_TRUE(db().checkBookSectionIsExistWithBookId(7, 2));
  ASSERT_TRUE(db().deleteAllBookSectionWithBookId(7));
  // Page 1 and then the rest of book 7 are gone, two rows each time; the two left belong to book
  // 8.
  EXPECT_EQ(raw->value("select count(*) from T_book_sections").toInt(), 2);
}

TEST_F(SectionPages, PurchasedSectionsGoOnlyForPaidBooksWithADetail) {
  // The three sections saved below have the same payType of 1, so what is deleted can depend only
  // on the book's BL_pay_type here: 0 stays, 2 goes, and a book without a row stays.
  ASSERT_TRUE(raw->exec("insert into T_BOOK_LIST (BL_book_id, BL_pay_type) values (1, 0), (2, 2)"));
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(1, 1), 1, 1));   // free book
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(2, 2), 2, 1));   // paid book
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(3, 3), 3, 1));   // no detail row
  ASSERT_TRUE(db().deleteAllPurchasedBookSection());
  EXPECT_TRUE(db().checkBookSectionIsExistWithBookId(1, 1));
  EXPECT_FALSE(db().checkBookSectionIsExistWithBookId(2, 1));
  EXPECT_TRUE(db().checkBookSectionIsExistWithBookId(3, 1));
}

TEST_F(SectionPages, BuyAndPayUpdatesByIndexOrWholeBook) {
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(1, 6), 7, 1));
  ASSERT_TRUE(db().savebookSectionToDatabase(sections(7, 7), 8, 1));
  // The list holds section indexes, not ids: 1, 2 and 5 stand for the rows with ids 1001, 1002 and
  // 1005.
  ASSERT_TRUE(db().updateBookSectionBuyStatus(1, 7, {1, 2, 5}));
  const auto bought = raw->rows("select BS_section_index from T_book_sections where BS_section_hasBuy = 1 "
                                "order by BS_section_index");
  ASSERT_EQ(bought.size(), 3u);
  EXPECT_EQ(bought[0].front().toInt(), 1);
  EXPECT_EQ(bought[1].front().toInt(), 2);
  EXPECT_EQ(bought[2].front().toInt(), 5);
  // An empty list means no section, not the whole book: the three bought rows keep their 1.
  // Changing a whole book has its own methods, used below.
  ASSERT_TRUE(db().updateBookSectionBuyStatus(0, 7, {}));
  EXPECT_EQ(raw->value("select count(*) from T_book_sections where BS_section_hasBuy = 1").toInt(), 3);

  ASSERT_TRUE(db().updateBookSectionPayType(0, 7, {6}));
  EXPECT_EQ(db().queryBookSetionFromDatabaseWithBookId(7, 1006)->payType, 0);
  EXPECT_EQ(db().queryBookSetionFromDatabaseWithBookId(7, 1005)->payType, 1);

  ASSERT_TRUE(db().updateWholeBookBuyStatus(1, 7));
  ASSERT_TRUE(db().updateWholeBookPayType(3, 7));
  // Both conditions are in one query, so a row counts only if both updates reached it. Book 7 has
  // six rows; section 7 is in book 8 and must stay unbought.
  EXPECT_EQ(raw->value("select count(*) from T_book_sections where BS_section_hasBuy = 1 and BS_free_type = 3")
                .toInt(), 6);
  EXPECT_EQ(db().queryBookSetionFromDatabaseWithBookId(8, 1007)->hasBuy, 0);
}

}  // namespace
}  // namespace zq
