#pragma once
// The reader's store, answered from the reader catalogue (service/demo/reader.json): the
// recommendation slots by type, page and ids, the rankings and their books by show order,
// the category tree, the book lists, the books of a category (its sub-categories'
// included), a book list or an author (paged by id list), the authors, the related books
// of a book, the book search, and the details (with their prices, and the end of the free
// period of a limited-free book, days from the service's start) and catalogues of the
// store's books. Every row is built from the book itself, so a list and the detail it
// opens always agree.
//
// Lists paged by id answer as the store's lists expect: page 1 carries the first page's
// books and the ids of the whole list, a request with "ids" exactly those books (in the
// order asked, unknown ids left out), and a later page without ids an empty page with no
// ids, which ends the list.
//
// The shelf of a demo account (the collections of its token) holds the books the catalogue
// puts there, under their names and covers.
//
// Every store book reads: its source paths name texts the reading stand-in (ReaderBooks.h)
// encrypts and serves. A book priced per thousand words gives its first three chapters free
// and prices each later one by its words at that rate; a book sold whole gives its first
// chapter free and is bought whole; a limited-free book, while its free period runs, and a
// book without a price read free. A paid chapter reads once the session bought it (or its
// book) through the reader's purchases (ReaderPayments.h), and has only its preview before.
//
// Books 501–505 keep their details, chapters and prices where they are (ReaderBooks.h,
// ReaderPayments.h); here they appear in the lists and shelves only. A request the store does not
// answer (another action, an id it does not hold) is left to the fixtures.
#include "ReaderCatalogue.h"
#include "ReaderPayments.h"
#include "Signature.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zqs {

class ReaderBooks;

class ReaderStore {
 public:
  explicit ReaderStore(demo::ReaderCatalogue catalogue);

  std::optional<QJsonObject> answer(const std::string& service, const std::string& action, const Params& params) const;

  // How the store knows whose shelf a token's request asks for: the id of the demo account
  // the token belongs to, 0 for none. Without it no shelf is answered.
  void setAccountOf(std::function<qint64(const std::string& token)> accountOf) { m_accountOf = std::move(accountOf); }

  // Where the store's chapter texts and their source paths come from; without it the store
  // answers no source path.
  void setTexts(const ReaderBooks* texts) { m_texts = texts; }
  // The chapters of a book the store keeps; 0 for another (501–505 included).
  int chapterCount(qint64 bookId) const;
  // How a book the store keeps is sold (see above); none for another.
  std::optional<BookSale> sale(qint64 bookId) const;
  // Whether a session owns a chapter of a book (bought by itself or with its whole book);
  // without it no session owns any.
  void setBought(std::function<bool(const std::string& token, qint64 bookId, int section)> bought) {
    m_bought = std::move(bought);
  }

  // How many comments a reader book has (the community's list); without it none.
  void setCommentCount(std::function<int(qint64 bookId)> count) { m_commentCount = std::move(count); }

  // A book as every store list shows it (the keys of all the store's book records).
  QJsonObject bookRow(const demo::ReaderBook& book, int resType = 0) const;

  // A detail reply of a book kept elsewhere (501–505) told as the store tells it: its name,
  // author, cover, category, state, description, readers and comment count.
  void describeDetail(QJsonObject& reply) const;
  // A detail reply that names no first and newest chapter ("resList") gets the first and
  // the last of the book's catalogue reply, as the catalogue lists them.
  static void putFirstAndNewest(QJsonObject& detailReply, const std::optional<QJsonObject>& catalogueReply);
  // The reply to the reader's list of bought books: those books, in that order, as the
  // shelf's bought list keeps them.
  QJsonObject boughtBooks(const std::vector<qint64>& ids) const;

 private:
  std::optional<QJsonObject> recommended(const Params& params) const;
  std::optional<QJsonObject> rankings(const Params& params) const;
  std::optional<QJsonObject> rankingBooks(const Params& params) const;
  std::optional<QJsonObject> bookList(const Params& params) const;
  std::optional<QJsonObject> folders(const Params& params) const;
  std::optional<QJsonObject> authorList(const Params& params) const;
  // The author column's tabs (the tree of publish type 36).
  std::optional<QJsonObject> authorKinds() const;
  std::optional<QJsonObject> related(const Params& params) const;
  std::optional<QJsonObject> categories(const Params& params) const;
  QJsonObject categoryRow(const demo::ReaderCategory& category) const;
  std::optional<QJsonObject> search(const Params& params) const;
  std::optional<QJsonObject> detail(const Params& params) const;
  std::optional<QJsonObject> chapters(const Params& params) const;
  std::optional<QJsonObject> prices(const Params& params) const;
  std::optional<QJsonObject> paths(const Params& params) const;
  std::optional<QJsonObject> shelf(const Params& params) const;
  // A list paged by id (see above), its rows marked with `resType` when it is not 0.
  QJsonObject pagedById(const std::vector<qint64>& ids, const Params& params, const char* pageKey, const char* sizeKey,
                        int resType) const;

  // Whether the book is in the limited-free slot while the catalogue gives a free period.
  bool isLimitedFree(qint64 bookId) const;
  bool owned(const std::string& token, qint64 bookId, int section) const;

  demo::ReaderCatalogue m_catalogue;
  qint64 m_freeEndMs = 0;  // the end of the limited-free books' free period, ms since 1970
  std::function<qint64(const std::string&)> m_accountOf;
  std::function<int(qint64)> m_commentCount;
  const ReaderBooks* m_texts = nullptr;
  std::function<bool(const std::string&, qint64, int)> m_bought;
};

}  // namespace zqs
