#pragma once
// The reader's store world, read from service/demo/reader.json: the store's books with
// their authors, categories, states, reader counts and tags, the recommendation slots
// (15 banner, 16 new, 17 hot, 18 limited-time free, 19 listeners' picks) and how many days
// the limited-time free books read free, the books' prices, the rankings
// (type 2 books, type 3 authors), the book lists and the demo accounts' shelves. The service builds the store's
// replies from it (ReaderStore.h) and the build draws a cover for every book, ranking,
// book list and author (make_demo_files.cpp); both name the pictures through
// readerPicturePath, so they always agree.
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace zqs::demo {

struct ReaderAuthor {
  qint64 id = 0;
  QString name;
  QString level;
  QString desc;
};

// The store's category tree hangs below the root kReaderCategoryRoot: its first level
// (男生, 女生, ...) and, below each, the categories the books belong to.
inline constexpr qint64 kReaderCategoryRoot = 5000;

struct ReaderCategory {
  qint64 id = 0;
  qint64 parent = kReaderCategoryRoot;
  QString name;
  QString desc;
};

struct ReaderBook {
  qint64 id = 0;
  QString name;
  std::vector<qint64> authors;  // in the order the book names them
  qint64 category = 0;
  int state = 1;  // 1 serialising, 2 finished, 3 serialising (shown with its badge)
  qint64 readers = 0;
  QString tags;  // "限免,新书": comma-separated
  QString desc;
  // The price in fen: of the whole book when it is sold whole, per thousand words when it
  // is sold by the chapter; both 0 for a free book.
  qint64 allPrice = 0;
  qint64 wordsPrice = 0;
};

struct ReaderRanking {
  qint64 id = 0;
  int type = 2;  // 2 books, 3 authors
  QString name;
  QString desc;
  std::vector<qint64> entries;  // books, or authors for type 3, in rank order
};

struct ReaderFolder {
  qint64 id = 0;
  QString name;
  QString desc;
  std::vector<qint64> books;
};

// A tab of the author column: its authors, in the tab's order.
struct ReaderAuthorKind {
  qint64 id = 0;
  QString name;
  std::vector<qint64> authors;
};

struct ReaderCatalogue {
  std::vector<ReaderCategory> categories;
  std::vector<ReaderAuthor> authors;
  std::vector<ReaderAuthorKind> authorKinds;
  std::vector<ReaderBook> books;
  std::map<int, std::vector<qint64>> slots;  // recommendation type → books
  std::vector<ReaderRanking> rankings;
  std::vector<ReaderFolder> folders;
  int freeDays = 0;  // how long the books of the limited-free slot read free from the service's start
  std::map<qint64, std::vector<qint64>> shelves;  // a demo account's id → the books on its shelf, newest first

  const ReaderBook* book(qint64 id) const;
  const ReaderAuthor* author(qint64 id) const;
  const ReaderAuthorKind* authorKind(qint64 id) const;
  const ReaderCategory* category(qint64 id) const;
  // The categories right below `parent` (the root included), in file order.
  std::vector<const ReaderCategory*> children(qint64 parent) const;
  const ReaderRanking* ranking(qint64 id) const;
  const ReaderFolder* folder(qint64 id) const;
  // The authors' names joined by "，" (the service's separator).
  QString authorNames(const ReaderBook& book) const;

  // Reads and checks the file: ids unique, every reference naming a record. On a fault,
  // nullopt and `error` says what is wrong.
  static std::optional<ReaderCatalogue> load(const QString& path, QString* error);
};

// The organisation that licenses the world's books (a detail's "orgName").
inline const char* const kReaderOrganisation = "墨鲸文学";

// "images/reader/<kind>/<id>.png", kind "books", "rankings", "folders", "authors" or "categories".
QString readerPicturePath(const QString& kind, qint64 id);

}  // namespace zqs::demo
