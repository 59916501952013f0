#pragma once
// The reader's paid demo books and their purchases: the books' catalogues and price lists,
// the reader's orders (type 24 whole book, 25 chapters, 30 one chapter bought while
// reading) and their payments, from the balances of the run's account book (Ledger.h).
//
//   501 灯下读    its details and texts are ReaderBooks.h's; its chapters 4–30 (12 fen
//                 each) are bought here, and the chapters bought stay readable there.
//   503 墨海拾遗  300 chapters sold by chapter: 1–5 free; 6 costs 10 fen, 7 costs 12, 8 is
//                 paid at 0, the rest 15 each. Plans: id 12, type 11 (members), "0.8";
//                 id 13, type 0, no value (it applies to nobody).
//   504 听潮集    sold whole for 990 fen (20 chapters, each paid, none sold by itself;
//                 no chapter prices, no plan).
//   505 晨钟      40 free chapters: no price at all.
//
// An order is refused with status 4 when "totalFee" is not the items' sum (or that sum
// times the factor of a plan of the book named in "attach", cut to whole fen), 6 when an
// item is bought already, 3 when an item is no paid chapter of the book, 2 when "num" is
// not the number of items, 1 without a session. Its payment takes the tickets first and
// the coins the rest (at 10 coins a yuan): status 5 when the coins fall short, 7 for an
// unknown order, 8 for one paid already. Other statuses are scripted with /_test/fail.
//
// Balances are the account book's: a session token "tok-rpay-<coin tenths>-<ticket fen>"
// starts with those (e.g. tok-rpay-200-50: 20 coins and 50 fen of tickets); a demo
// account's token with the account's balance; any other token with none. The chapters
// bought stay bought (across runs too, through the service's journal, WorldStore.h).
//
// The books' details and source paths are answered here too: a free chapter, or one the
// session bought, has its text (ReaderBooks.h); another paid chapter has none and its first
// two paragraphs as the free preview.
//
// The store's books (ReaderStore.h) are ordered and paid for here too, as their sale
// (setStoreSales) tells; their details, catalogues and paths stay the store's, which asks
// `bought` what a session owns.
#include "Signature.h"
#include "WorldStore.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zqs {

class Ledger;
class ReaderBooks;

// How a book is sold: whole for `wholePrice` fen when that is not 0 (none of its chapters
// by itself), else chapter by chapter at `prices`; its chapters from `firstPaid` on are paid
// (0: none is).
struct BookSale {
  QString name;
  int chapters = 0;
  int firstPaid = 0;
  qint64 wholePrice = 0;
  std::vector<qint64> prices;  // fen, chapter s at s - 1

  bool paid(int section) const { return firstPaid > 0 && section >= firstPaid && section <= chapters; }
  bool soldWhole() const { return wholePrice > 0; }
  qint64 price(int section) const {
    return paid(section) && size_t(section) <= prices.size() ? prices[size_t(section) - 1] : 0;
  }
};

class ReaderPayments {
 public:
  // `ledger` outlives this.
  explicit ReaderPayments(Ledger& ledger) : m_ledger(ledger) {}
  // Where the chapters' texts and source paths come from; without it no path is answered.
  void setTexts(const ReaderBooks* texts) { m_texts = texts; }
  // How the store sells a book of its own; none for a book it does not hold.
  void setStoreSales(std::function<std::optional<BookSale>(qint64 book)> sale) { m_storeSale = std::move(sale); }

  // The reply to /zzharu/<service>/<action>.action, or nothing when it is not about a book
  // or an order of these.
  std::optional<QJsonObject> answer(const std::string& service, const std::string& action, const Params& params);
  // What answering the action does to the purchases (WorldStore.h).
  static ActionKind kind(const std::string& service, const std::string& action);
  // Whether the session bought that chapter (or its whole book) during the run.
  bool bought(const std::string& token, qint64 book, int section);
  // The books the session owns chapters of (or bought whole), the last bought first; a
  // book owned before the run (ReaderBooks.h) comes after those bought in it.
  std::vector<qint64> boughtBooks(const std::string& token);

 private:
  struct Order {
    std::string token;
    qint64 book = 0;
    qint64 type = 0;
    std::vector<int> sections;
    qint64 total = 0;  // fen
    bool paid = false;
  };

  std::optional<QJsonObject> detail(const Params& params);
  std::optional<QJsonObject> paths(const Params& params);
  std::optional<QJsonObject> chapters(const Params& params);
  std::optional<QJsonObject> prices(const Params& params) const;
  std::optional<QJsonObject> order(const Params& params);
  std::optional<QJsonObject> coinPay(const Params& params);
  bool owns(const std::string& token, qint64 book, int section) const;
  // How a book is sold, 501 and 503–505 and the store's books; none for another.
  std::optional<BookSale> sale(qint64 book) const;

  Ledger& m_ledger;
  const ReaderBooks* m_texts = nullptr;
  std::function<std::optional<BookSale>(qint64)> m_storeSale;
  std::mutex m_mutex;
  std::map<std::string, std::map<qint64, std::set<int>>> m_bought;  // token → book → sections
  std::map<std::string, std::set<qint64>> m_wholeBooks;            // token → books bought whole
  std::map<std::string, Order> m_orders;                           // client order number → order
  std::map<std::string, std::vector<qint64>> m_purchaseOrder;     // token → books, the last paid for last
};

}  // namespace zqs
