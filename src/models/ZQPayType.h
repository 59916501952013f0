#pragma once
// How an item is sold: the payType of books, chapters, collected items and price replies.
// Stored rows and replies carry these numbers as they are; code reads them by name.
#include <QtGlobal>

namespace zq {

// A book's, a chapter's or a price reply's payType: any value but free is paid.
enum ZQPayType : qint64 {
  ZQPayTypeFree = 0,
  ZQPayTypeWholeBook = 1,  // sold whole
  ZQPayTypeBySection = 2,  // sold by the section
};

// A reader chapter's payType (ZQRChapter).
enum ZQRChapterPayType : qint64 {
  ZQRChapterFree = 0,
  ZQRChapterPaid = 1,
};

}  // namespace zq
