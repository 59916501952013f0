// The store home's sections as a function of its four results: the order and the cut of
// each kind for the slot sizes, author counts and missing results that change them.
#include <gtest/gtest.h>

#include "reader/book/ZQRAuthorListApi.h"
#include "reader/store/ZQRBookStoreHomeSections.h"
#include "reader/store/ZQRRankListApi.h"
#include "reader/store/ZQRRecommendBookListApi.h"

namespace zq::test::home_sections {
namespace {

using Kind = ZQRBookStoreHomeSection::Kind;

// Ids tell where a book came from: the slot's type times 100 plus its index, so the eighth book of
// slot 19 is 1907.
ZQList<ZQRRecommendBook> slot(qint64 type, int count) {
  ZQList<ZQRRecommendBook> books;
  for (int i = 0; i < count; ++i) {
    auto book = std::make_shared<ZQRRecommendBook>();
    book->initialize();
    book->bookId = type * 100 + i;
    book->resType = type;
    books << book;
  }
  return books;
}

// Results with the given numbers of books in the slots 15–19, rankings, book lists and authors.
ZQRBookStoreHomeResults results(std::array<int, 5> slots, int ranks, int folders, int authors) {
  ZQRBookStoreHomeResults r;
  // A slot with no books still adds an empty list, which keeps positions fixed: groups[0] is slot
  // 15 and groups[2] is slot 17, whatever the counts.
  for (int i = 0; i < 5; ++i) r.groups << slot(15 + i, slots[i]);
  for (int i = 0; i < ranks; ++i) {
    auto rank = std::make_shared<ZQRRank>();
    rank->rankId = 901 + i;
    r.ranks << rank;
  }
  for (int i = 0; i < folders; ++i) {
    auto folder = std::make_shared<ZQRBookFolder>();
    folder->bookFolderId = 31 + i;
    r.folders << folder;
  }
  for (int i = 0; i < authors; ++i) {
    auto author = std::make_shared<ZQRAuthor>();
    author->userId = 401 + i;
    r.authors << author;
  }
  return r;
}

// One word per section: "hot3" (slot name and books shown), "rank901", "list31", "authors4".
QStringList outline(const QList<ZQRBookStoreHomeSection>& sections) {
  // The words keep the order of the sections, so comparing two lists checks order, kind and length
  // at once.
  QStringList words;
  for (const auto& s : sections) {
    switch (s.kind) {
      case Kind::CoverList:
      case Kind::Grid: {
        // Any type other than 16, 17 and 18 reads as "friends", which in these tests stands for
        // slot 19.
        const char* name = s.resType == 16 ? "new" : s.resType == 17 ? "hot" : s.resType == 18 ? "free" : "friends";
        // The "#" marks a grid, so "free#6" and a cover list of the same six books would not
        // compare equal.
        words << QStringLiteral("%1%2%3").arg(QLatin1String(name), s.kind == Kind::Grid ? "#" : "").arg(s.books.size());
        break;
      }
      case Kind::Ranking: words << QStringLiteral("rank%1").arg(s.rank->rankId); break;
      case Kind::BookList: words << QStringLiteral("list%1").arg(s.folder->bookFolderId); break;
      case Kind::AuthorColumn: words << QStringLiteral("authors%1").arg(s.authors.size()); break;
    }
  }
  return words;
}

TEST(HomeSections, OrderAndCutsFollowTheResults) {
  struct Case {
    const char* what;
    ZQRBookStoreHomeResults in;
    QStringList out;
  };
  // The first row shows every cut: slot 17 goes from 5 to 3 books, slot 18 from 7 to 6, slot 19
  // from 10 to 8 and the authors from 9 to 4. Both rankings appear but only the first of three
  // book lists. Slot 15 makes no section, as the last row confirms.
  const Case cases[] = {
      {"a complete reply", results({5, 3, 5, 7, 10}, 2, 3, 9),
       {"hot3", "rank901", "rank902", "new3", "list31", "free#6", "authors4", "friends8"}},
      {"short slots keep what they have", results({0, 1, 2, 2, 3}, 0, 1, 4),
       {"hot2", "new1", "list31", "free#2", "authors4", "friends3"}},
      {"three authors give no column", results({0, 3, 3, 0, 0}, 1, 1, 3), {"hot3", "rank901", "new3", "list31"}},
      {"book lists without authors: the list, then the free slot", results({0, 3, 3, 6, 8}, 0, 2, 0),
       {"hot3", "new3", "list31", "free#6", "friends8"}},
      {"no book list: no author column either", results({0, 3, 3, 6, 8}, 1, 0, 5),
       {"hot3", "rank901", "new3", "free#6", "friends8"}},
      {"no free slot: listeners' picks move up", results({0, 3, 3, 0, 8}, 0, 1, 4),
       {"hot3", "new3", "list31", "friends8", "authors4"}},
      {"nothing parsed", results({0, 0, 0, 0, 0}, 0, 0, 0), {}},
      {"banner books alone", results({5, 0, 0, 0, 0}, 0, 0, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The input is built by hand and passed whole, so no request or parser takes part and each row
    // depends on its own counts alone.
    EXPECT_EQ(outline(ZQRBookStoreHomeSections::sectionsWithResults(c.in)), c.out);
  }
}

TEST(HomeSections, SectionsHoldTheFirstRecordsOfTheirOwnResult) {
  const auto in = results({2, 5, 3, 7, 10}, 1, 3, 9);
  const auto sections = ZQRBookStoreHomeSections::sectionsWithResults(in);
  // The indices below rely on this count: hot, one ranking, new, the book list, free, authors,
  // friends.
  ASSERT_EQ(sections.size(), 7);
  // The section is compared with the front of the slot it came from, so both the choice of slot
  // and the order of books must match; the word "hot3" would not show a wrong order.
  EXPECT_EQ(sections[0].books, in.groups[2].mid(0, 3));
  EXPECT_EQ(sections[1].rank, in.ranks[0]);
  EXPECT_EQ(sections[3].folder, in.folders[0]);
  EXPECT_EQ(sections[4].books, in.groups[3].mid(0, 6));
  EXPECT_EQ(sections[5].authors, in.authors.mid(0, 4));
  // Ten books were given and eight are shown, so the last has index 7: 19 * 100 + 7.
  EXPECT_EQ(sections[6].books.last()->bookId, 1907);
  EXPECT_EQ(ZQRBookStoreHomeSections::bannerBooks(in.groups), in.groups[0]);
  // With slot 15 empty there is no banner list at all, not an empty one, and the book in slot 16
  // does not take its place.
  EXPECT_EQ(ZQRBookStoreHomeSections::bannerBooks(results({0, 1, 0, 0, 0}, 0, 0, 0).groups), std::nullopt);
}

TEST(HomeSections, ResultsAreReadFromEachParserAndForeignValuesDropped) {
  auto rank = std::make_shared<ZQRRank>();
  auto author = std::make_shared<ZQRAuthor>();
  const auto groups = slot(17, 2);
  // The four arguments are the slots, rankings, book lists and authors, in that order. Each has at
  // least one value of another type, which is dropped by its stored type without failing the rest.
  const auto in = ZQRBookStoreHomeResults::fromDatas(
      {QVariant::fromValue(groups), QVariant(QStringLiteral("not a slot")), QVariant::fromValue(rank)},
      {QVariant::fromValue(rank), QVariant(7), QVariant::fromValue(author)}, {QVariant::fromValue(author)},
      {QVariant::fromValue(author), QVariant()});
  ASSERT_EQ(in.groups.size(), 1);
  EXPECT_EQ(in.groups[0], groups);
  EXPECT_EQ(in.ranks, QList<ZQRRankPtr>{rank});
  // The author given among the book lists is dropped, not moved to the authors, where exactly one
  // is expected.
  EXPECT_TRUE(in.folders.isEmpty());
  EXPECT_EQ(in.authors, QList<ZQRAuthorPtr>{author});
}

}  // namespace
}  // namespace zq::test::home_sections
