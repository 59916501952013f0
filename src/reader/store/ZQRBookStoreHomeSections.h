#pragma once
// What the store home shows, worked out from the four results of its gateway batch
// (recommendation slots, rankings, book lists, authors) without any view: the banner's
// books and the ordered sections, each naming its kind and the records it shows. The
// results are taken by operation, so every section comes from its own operation's result
// whichever results the reply left out or in which order it gave them.
#include <QList>
#include <QVariantList>

#include "models/ZQBaseModel.h"
#include "models/ZQRRecommendBook.h"
#include "reader/book/ZQRAuthor.h"
#include "reader/book/ZQRBookFolder.h"
#include "reader/store/ZQRRank.h"

namespace zq {

// The four results, each empty when its sub-call did not parse.
struct ZQRBookStoreHomeResults {
  QList<ZQList<ZQRRecommendBook>> groups;  // the slots 15–19, in that order
  QList<ZQRRankPtr> ranks;
  QList<ZQRBookFolderPtr> folders;
  QList<ZQRAuthorPtr> authors;

  // From the carried parsers' `datas` (QVariant lists of the records above); values of
  // any other kind are dropped.
  static ZQRBookStoreHomeResults fromDatas(const QVariantList& groups, const QVariantList& ranks,
                                           const QVariantList& folders, const QVariantList& authors);
};

struct ZQRBookStoreHomeSection {
  enum class Kind {
    CoverList,     // a slot's books as cover rows (16, 17, 19)
    Grid,          // a slot's books as a grid (18)
    Ranking,       // one ranking over its first books
    BookList,      // the first book list over its books
    AuthorColumn,  // the first four authors
  };
  Kind kind = Kind::CoverList;
  qint64 resType = 0;               // the slot of a cover list or grid, 0 otherwise
  ZQList<ZQRRecommendBook> books;   // a slot's books, already cut to what shows
  ZQRRankPtr rank;
  ZQRBookFolderPtr folder;
  QList<ZQRAuthorPtr> authors;

  bool operator==(const ZQRBookStoreHomeSection&) const = default;
};

class ZQRBookStoreHomeSections {
 public:
  // Books shown per slot: new and hot 3, limited-free 6, listeners' picks 8; the first 4
  // authors when more than 3 came.
  static constexpr qsizetype kNewOrHotShown = 3, kFreeShown = 6, kFriendsShown = 8, kAuthorsShown = 4, kAuthorsNeeded = 3;

  // Hot books, one section per ranking, new books, then the first book list, the first of
  // the limited-free and listeners' picks slots, the author column when a book list came
  // (it is then the last of the lists), and the second of the two slots when both came.
  static QList<ZQRBookStoreHomeSection> sectionsWithResults(const ZQRBookStoreHomeResults& results);
  // The first slot whose first book is a banner book (slot 15); none without one.
  static ZQOptionalList<ZQRRecommendBook> bannerBooks(const QList<ZQList<ZQRRecommendBook>>& groups);
};

}  // namespace zq
