/*
 * Sells chapters and whole books and remembers, per session token, what was bought. Requests enter
 * through answer, which picks a method by service and action; an empty result means the request is
 * not about a book or order known here. Buying takes two calls: order checks the items and the
 * total and stores the order under the client's number, then coinPay charges the ledger and only
 * after that records ownership. Catalogue, paths and order checks work from the same BookSale, so
 * a chapter's price and its paid state agree between them. Purchases and orders are shared between
 * calls and guarded by m_mutex.
 */
#include "ReaderPayments.h"

#include "Ledger.h"
#include "ReaderBooks.h"
#include "ReaderCatalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace zqs {

namespace {

constexpr qint64 kPayLampBook = 501;
// Chapters 1 to 3 are free, so payOwnSale sets firstPaid to 3 + 1 = 4.
constexpr qint64 kPayLampFree = 3;
constexpr qint64 kPayLampPrice = 12;
constexpr qint64 kPayChapterBook = 503;
constexpr qint64 kPayWholeBook = 504;
constexpr qint64 kPayFreeBook = 505;
constexpr qint64 kPayWholePrice = 990;
// The one plan that lowers an order's total, and only for book 503.
constexpr qint64 kPayMemberPlan = 12;
// Listed by prices beside the member plan, but order refuses it with status 3.
constexpr qint64 kPayOtherPlan = 13;

std::optional<qint64> payNumber(const Params& params, const std::string& key) { return paramInteger(params, key); }

// A count of 0 also means that details, catalogue, price list and paths are not answered here. 501
// falls under that default although payOwnSale knows it: it can be ordered here but not described
// here.
int payChapterCount(qint64 book) {
  switch (book) {
    case kPayChapterBook: return 300;
    case kPayWholeBook: return 20;
    case kPayFreeBook: return 40;
    default: return 0;
  }
}

// How 501 and 503–505 are sold (see ReaderPayments.h).
std::optional<BookSale> payOwnSale(qint64 book) {
  BookSale sale;
  switch (book) {
    case kPayLampBook:
      sale = {QStringLiteral("灯下读"), ReaderBooks::chapterCount(book), int(kPayLampFree) + 1, 0, {}};
      // The list covers the free chapters too, because price() looks up chapter s at s - 1; it
      // returns 0 for an unpaid chapter before it reads the list.
      sale.prices.assign(size_t(sale.chapters), kPayLampPrice);
      return sale;
    case kPayChapterBook:
      sale = {QStringLiteral("墨海拾遗"), payChapterCount(book), 6, 0, {}};
      sale.prices.assign(size_t(sale.chapters), 15);
      // Index 5 is chapter 6, the first paid one. Chapter 8, at index 7, costs 0 and still counts
      // as paid, so it has to be ordered before its text is given.
      sale.prices[5] = 10;
      sale.prices[6] = 12;
      sale.prices[7] = 0;
      return sale;
    case kPayWholeBook: return BookSale{QStringLiteral("听潮集"), payChapterCount(book), 1, kPayWholePrice, {}};
    case kPayFreeBook: return BookSale{QStringLiteral("晨钟"), payChapterCount(book), 0, 0, {}};
    default: return std::nullopt;
  }
}

// Leaves three digits for the chapter: chapter 7 of book 503 is 503007.
qint64 payChapterId(qint64 book, int section) { return book * 1000 + section; }

// The frame of the replies here: status 0 is success, and the caller adds "data" or "list" to it.
QJsonObject payEnvelope(int status, const QString& msg) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

// "1-3,7,9-10" (bare or in brackets); none for anything else.
std::optional<std::vector<int>> payItems(QString text) {
  // Takes off one pair of brackets only when both are there; a lone bracket stays and makes the
  // number beside it fail to parse.
  if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) text = text.mid(1, text.size() - 2);
  std::vector<int> out;
  for (const QString& run : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    // A minus sign is read as the range mark, so "-5" splits into an empty start and 5 and the
    // whole text is refused.
    const QStringList ends = run.split(QLatin1Char('-'));
    bool ok1 = false, ok2 = false;
    const int from = ends.value(0).toInt(&ok1);
    const int to = ends.size() == 2 ? ends.value(1).toInt(&ok2) : from;
    // The order of the tests matters: once to < from is ruled out, the difference is a length, and
    // a run of more than 100001 numbers is refused before the loop below can fill memory with it.
    if (!ok1 || (ends.size() == 2 && !ok2) || ends.size() > 2 || to < from || to - from > 100000) return std::nullopt;
    for (int s = from; s <= to; ++s) out.push_back(s);
  }
  // "1-3,7" gives 1, 2, 3, 7. An empty text gives an empty list, not a failure, so callers have to
  // test for emptiness themselves.
  return out;
}

}  // namespace

// Has to stay in step with answer: an action handled there needs its kind here. Only order and
// coinPay change the stored orders and purchases.
ActionKind ReaderPayments::kind(const std::string& service, const std::string& action) {
  if (service == "tradeclient" && (action == "order" || action == "coinPay")) return ActionKind::Write;
  if ((service == "read" && (action == "bookInfo" || action == "bookResources" || action == "bookPrice")) ||
      (service == "gateway" && action == "entityPath"))
    return ActionKind::Read;
  return ActionKind::Unknown;
}

std::optional<QJsonObject> ReaderPayments::answer(const std::string& service, const std::string& action,
                                                  const Params& params) {
  if (service == "read" && action == "bookInfo") return detail(params);
  if (service == "read" && action == "bookResources") return chapters(params);
  if (service == "read" && action == "bookPrice") return prices(params);
  if (service == "gateway" && action == "entityPath") return paths(params);
  if (service == "tradeclient" && action == "order") return order(params);
  if (service == "tradeclient" && action == "coinPay") return coinPay(params);
  return std::nullopt;
}

// Takes the lock itself, and m_mutex is not recursive, so code that already holds it must use owns
// and m_wholeBooks directly. The [] lookup adds an empty set for a new token, so even this query
// writes to the map and needs the lock.
bool ReaderPayments::bought(const std::string& token, qint64 book, int section) {
  std::lock_guard lock(m_mutex);
  return m_wholeBooks[token].count(book) > 0 || owns(token, book, section);
}

// Copies the session's purchase list backwards under the lock, then adds 501 if the session owned
// a chapter of it from the start.
std::vector<qint64> ReaderPayments::boughtBooks(const std::string& token) {
  std::vector<qint64> books;
  {
    std::lock_guard lock(m_mutex);
    const auto order = m_purchaseOrder.find(token);
    if (order != m_purchaseOrder.end()) books.assign(order->second.rbegin(), order->second.rend());
  }
  // One owned chapter is enough, so the loop stops at the first. The search before push_back keeps
  // 501 from appearing twice when more of its chapters were bought during the run.
  for (int s = 1; s <= ReaderBooks::chapterCount(kPayLampBook); ++s) {
    if (!ReaderBooks::ownedFromStart(token, kPayLampBook, s)) continue;
    if (std::find(books.begin(), books.end(), kPayLampBook) == books.end()) books.push_back(kPayLampBook);
    break;
  }
  return books;
}

// The built-in books win over the store's callback, and without a callback other books have no
// sale. coinPay calls this while holding m_mutex, so the callback must not call back into bought
// or boughtBooks.
std::optional<BookSale> ReaderPayments::sale(qint64 book) const {
  if (auto own = payOwnSale(book)) return own;
  return m_storeSale ? m_storeSale(book) : std::nullopt;
}

// Expects m_mutex to be held by the caller. It looks with find and so adds no entries, and it
// knows single chapters only; a book bought whole is in m_wholeBooks, which callers check
// separately.
bool ReaderPayments::owns(const std::string& token, qint64 book, int section) const {
  const auto user = m_bought.find(token);
  if (user == m_bought.end()) return false;
  const auto sections = user->second.find(book);
  return sections != user->second.end() && sections->second.count(section) > 0;
}

// Describes 503, 504 and 505. A missing bookId becomes 0, which has no chapters and so gives no
// reply.
std::optional<QJsonObject> ReaderPayments::detail(const Params& params) {
  const qint64 book = payNumber(params, "bookId").value_or(0);
  const int count = payChapterCount(book);
  if (count == 0) return std::nullopt;
  const std::string& token = paramValue(params, "token");
  // Tells only of a purchase of the whole book; chapters bought one by one show in the isBuy of
  // the chapter list instead. It is copied out so that the reply is built without the lock.
  bool whole = false;
  {
    std::lock_guard lock(m_mutex);
    whole = m_wholeBooks[token].count(book) > 0;
  }
  const bool byChapter = book == kPayChapterBook;
  const bool sold = book == kPayWholeBook;
  const QString name = byChapter ? QStringLiteral("墨海拾遗") : sold ? QStringLiteral("听潮集") : QStringLiteral("晨钟");
  // The wordsPrice of 5 is only reported: what an order costs comes from the chapter prices in
  // payOwnSale.
  QJsonObject data{{QStringLiteral("id"), book},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("author"), byChapter ? QStringLiteral("陈墨") : sold ? QStringLiteral("青禾") : QStringLiteral("许南")},
                   {QStringLiteral("type"), byChapter ? QStringLiteral("随笔") : sold ? QStringLiteral("诗集") : QStringLiteral("散文")},
                   {QStringLiteral("cover"), QString(QStringLiteral("${BASE_URL}/files/") + demo::readerPicturePath(QStringLiteral("books"), book))},
                   {QStringLiteral("desc"), byChapter ? QStringLiteral("三百篇读书札记，前五篇免费。")
                                            : sold     ? QStringLiteral("二十首写给海的诗，整本出售。")
                                                       : QStringLiteral("四十个清晨的短章，免费阅读。")},
                   {QStringLiteral("contentState"), 2},
                   {QStringLiteral("sections"), count},
                   {QStringLiteral("payType"), book == kPayFreeBook ? 0 : 1},
                   {QStringLiteral("wordsPrice"), byChapter ? 5 : 0},
                   {QStringLiteral("allPrice"), sold ? kPayWholePrice : 0},
                   {QStringLiteral("readers"), 300},
                   {QStringLiteral("commentCount"), 0},
                   {QStringLiteral("words"), count * 1800},
                   {QStringLiteral("isBuy"), whole ? 1 : 0},
                   {QStringLiteral("refId"), 0},
                   {QStringLiteral("freeSections"), byChapter ? QStringLiteral("1-5") : QString()},
                   {QStringLiteral("orgName"), QString::fromUtf8(demo::kReaderOrganisation)}};
  QJsonObject reply = payEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("data"), data);
  return reply;
}

std::optional<QJsonObject> ReaderPayments::paths(const Params& params) {
  const qint64 book = payNumber(params, "entityId").value_or(0);
  const int count = payChapterCount(book);
  if (count == 0 || !m_texts) return std::nullopt;
  const std::string& token = paramValue(params, "token");
  // Held until the reply is complete, because the function passed to pathReply reads m_bought
  // through owns for the chapters it is asked about.
  std::lock_guard lock(m_mutex);
  const bool whole = m_wholeBooks[token].count(book) > 0;
  // Dereferencing is sound because a non-zero chapter count means 503, 504 or 505, and payOwnSale
  // has an entry for each; a new book has to be added to both.
  const BookSale sold = *payOwnSale(book);
  return ReaderBooks::pathReply(count, params, [&](int s) {
    // The last argument says whether the chapter may be read in full: it is free, the book was
    // bought whole, or this chapter was bought.
    return m_texts->pathEntry(book, s, !sold.paid(s) || whole || owns(token, book, s));
  });
}

std::optional<QJsonObject> ReaderPayments::chapters(const Params& params) {
  const qint64 book = payNumber(params, "bookId").value_or(0);
  const int count = payChapterCount(book);
  if (count == 0) return std::nullopt;
  const std::string& token = paramValue(params, "token");
  std::lock_guard lock(m_mutex);
  const bool whole = m_wholeBooks[token].count(book) > 0;
  const BookSale sold = *payOwnSale(book);
  QJsonArray list;
  // Lists the chapters from 1 upwards. In book 503, chapter 3 has price 0 and payType 0, while
  // chapter 8 has price 0 and payType 1.
  for (int s = 1; s <= count; ++s) {
    list.append(QJsonObject{{QStringLiteral("resId"), payChapterId(book, s)},
                            {QStringLiteral("section"), s},
                            {QStringLiteral("name"), QStringLiteral("第%1章").arg(s)},
                            {QStringLiteral("updateTime"), 1765000000000.0 + s * 60000.0},
                            {QStringLiteral("price"), sold.price(s)},
                            {QStringLiteral("payType"), sold.paid(s) ? 1 : 0},
                            {QStringLiteral("isBuy"), whole || owns(token, book, s) ? 1 : 0},
                            {QStringLiteral("words"), 1800}});
  }
  QJsonObject reply = payEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

// Answers for the first id in "bookIds" only. Text that is no number converts to 0, which is no
// book here and gives no reply.
std::optional<QJsonObject> ReaderPayments::prices(const Params& params) const {
  QString ids = QString::fromStdString(paramValue(params, "bookIds"));
  ids.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
  const qint64 book = ids.split(QLatin1Char(',')).value(0).toLongLong();
  if (payChapterCount(book) == 0) return std::nullopt;
  QJsonObject reply = payEnvelope(0, QStringLiteral("成功"));
  // The free book's entry goes out without resList and discounts, while the other two books always
  // carry them, empty for 504.
  if (book == kPayFreeBook) {
    reply.insert(QStringLiteral("list"), QJsonArray{QJsonObject{{QStringLiteral("bookId"), book},
                                                                {QStringLiteral("allPrice"), 0},
                                                                {QStringLiteral("wordsPrice"), 0}}});
    return reply;
  }
  QJsonArray resList;
  QJsonArray discounts;
  if (book == kPayChapterBook) {
    const BookSale sold = *payOwnSale(book);
    for (int s = 1; s <= sold.chapters; ++s) {
      resList.append(QJsonObject{{QStringLiteral("resId"), payChapterId(book, s)},
                                 {QStringLiteral("resPrice"), sold.price(s)}});
    }
    discounts.append(QJsonObject{{QStringLiteral("id"), kPayMemberPlan},
                                 {QStringLiteral("type"), 11},
                                 {QStringLiteral("name"), QStringLiteral("会员八折")},
                                 {QStringLiteral("value"), QStringLiteral("0.8")}});
    discounts.append(QJsonObject{{QStringLiteral("id"), kPayOtherPlan},
                                 {QStringLiteral("type"), 0},
                                 {QStringLiteral("name"), QStringLiteral("限时优惠")},
                                 {QStringLiteral("value"), QJsonValue::Null}});
  }
  reply.insert(QStringLiteral("list"),
               QJsonArray{QJsonObject{{QStringLiteral("bookId"), book},
                                      {QStringLiteral("allPrice"), book == kPayWholeBook ? kPayWholePrice : 0},
                                      {QStringLiteral("wordsPrice"), book == kPayChapterBook ? 5 : 0},
                                      {QStringLiteral("resList"), resList},
                                      {QStringLiteral("discounts"), discounts}}});
  return reply;
}

// Checks a purchase and stores it unpaid; no money moves and nothing is owned until coinPay. The
// checks run from request to items to total, so the first that fails decides the status the client
// sees.
std::optional<QJsonObject> ReaderPayments::order(const Params& params) {
  const qint64 type = payNumber(params, "type").value_or(0);
  const qint64 book = payNumber(params, "id").value_or(0);
  // Looked up before the lock is taken, since the sale may come from the store's callback.
  const std::optional<BookSale> sold = sale(book);
  if ((type != 24 && type != 25 && type != 30) || !sold) return std::nullopt;
  const std::string& token = paramValue(params, "token");
  if (token.empty()) return payEnvelope(1, QStringLiteral("请先登录"));
  const std::string& outOrderNo = paramValue(params, "outOrderNo");
  if (outOrderNo.empty()) return payEnvelope(2, QStringLiteral("参数错误"));
  const auto items = payItems(QString::fromStdString(paramValue(params, "items")));
  const auto num = payNumber(params, "num");
  const auto total = payNumber(params, "totalFee");
  if (!items || !num || !total) return payEnvelope(2, QStringLiteral("参数错误"));

  std::lock_guard lock(m_mutex);
  Order made{token, book, type, {}, 0, false};
  if (type == 24) {
    // A whole-book order names the book itself as its single item: for 504, items "504" and num 1.
    if (!sold->soldWhole() || *items != std::vector<int>{static_cast<int>(book)} || *num != 1) {
      return payEnvelope(3, QStringLiteral("商品信息不匹配"));
    }
    if (m_wholeBooks[token].count(book)) return payEnvelope(6, QStringLiteral("存在已购商品"));
    made.total = sold->wholePrice;
  } else {
    // Type 24 has compared its items already; here an empty list or a count other than "num" is
    // refused.
    if (items->empty() || static_cast<qint64>(items->size()) != *num) return payEnvelope(2, QStringLiteral("参数错误"));
    for (int s : *items) {
      // No chapter of a book sold whole can be bought by itself, even though its chapters count as
      // paid.
      if (sold->soldWhole() || !sold->paid(s))
        return payEnvelope(3, QStringLiteral("商品信息不匹配"));
      // Chapters of 501 owned from the start are not in m_bought, so they need their own question
      // to ReaderBooks.
      if (owns(token, book, s) || (book == kPayLampBook && ReaderBooks::ownedFromStart(token, book, s)))
        return payEnvelope(6, QStringLiteral("存在已购商品"));
      // Chapters 6 to 8 of book 503 add up to 10 + 12 + 0 = 22 fen.
      made.total += sold->price(s);
    }
    made.sections = *items;
  }
  // The client names the plan it applied; only a usable plan of this book reduces the total.
  qint64 expected = made.total;
  // An "attach" that is missing or is no JSON object gives an empty plan list, which means no
  // discount and not an error.
  const QJsonObject attach = QJsonDocument::fromJson(QByteArray::fromStdString(paramValue(params, "attach"))).object();
  const QJsonArray plans = attach.value(QStringLiteral("discountIds")).toArray();
  if (book == kPayChapterBook && plans.size() == 1 && plans.at(0).toInteger() == kPayMemberPlan) {
    // Multiplies before dividing, so the cut to whole fen comes last: 22 * 8 / 10 = 17.
    expected = made.total * 8 / 10;
  } else if (!plans.isEmpty()) {
    // Reached by two plans at once, by a plan other than 12, and by plan 12 on a book other than
    // 503.
    return payEnvelope(3, QStringLiteral("商品信息不匹配"));
  }
  // The automatic purchase sends no total: the service prices the chapter.
  if (type == 30) {
    if (made.sections.size() != 1) return payEnvelope(2, QStringLiteral("参数错误"));
  } else if (*total != expected) {
    return payEnvelope(4, QStringLiteral("总价不匹配"));
  }
  // Type 30 keeps the undiscounted sum, even when a usable plan was named.
  made.total = type == 30 ? made.total : expected;
  // Kept under the client's own number, which coinPay looks up, not under the "R" number of the
  // reply. A later order with the same number takes this one's place.
  m_orders[outOrderNo] = made;
  QJsonObject reply = payEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("orderNo"), QString::fromStdString("R" + outOrderNo)}});
  return reply;
}

// Pays a stored order. The lock is held from the lookup to the record of ownership, so two
// payments of one order cannot both find it unpaid.
std::optional<QJsonObject> ReaderPayments::coinPay(const Params& params) {
  std::unique_lock lock(m_mutex);
  const auto it = m_orders.find(paramValue(params, "outOrderNo"));
  if (it == m_orders.end()) return std::nullopt;  // not a reader order: the fixtures answer
  // A reference into the map, so that setting paid below marks the stored order and not a copy.
  Order& order = it->second;
  if (order.paid) return payEnvelope(8, QStringLiteral("已经购买过了"));
  // Tickets first, the coins the rest; a coin is 10 fen, a tenth 1 fen.
  const Ledger::Paid due = m_ledger.split(order.token, order.total);
  // Here totalFee is the part to be paid in coins, not the order's sum as in order. A missing
  // value becomes -1, so it is not mistaken for a coin part of 0.
  const qint64 asked = payNumber(params, "totalFee").value_or(-1);
  // Asks the ledger on every call, so the reply after a payment shows what is left. Tenths become
  // coins: 200 gives 20.
  const auto balances = [this](const std::string& token) {
    const Ledger::Balance b = m_ledger.balance(token);
    return QJsonObject{{QStringLiteral("coin"), b.coinTenths / 10.0}, {QStringLiteral("ticketBalance"), b.tickets}};
  };
  if (order.type != 30 && asked != due.fromCoins) return payEnvelope(3, QStringLiteral("商品价格已变动"));
  const QString name = sale(order.book).value_or(BookSale{}).name;
  // What the ledger entry adds after the title: nothing for a whole book, the chapter's number for
  // one chapter, and the count for several.
  const QString what = order.type == 24 ? QString()
                       : order.sections.size() == 1 ? QStringLiteral("第%1章").arg(order.sections.front())
                                                    : QStringLiteral("%1章").arg(order.sections.size());
  // Both texts go into one arg call, which fills them in a single pass, so a "%1" inside a book's
  // name would stay as it is. On refusal the order stays unpaid and can be paid later under the
  // same number.
  if (!m_ledger.pay(order.token, order.total, true, name, QStringLiteral("购买《%1》%2").arg(name, what))) {
    QJsonObject refused = payEnvelope(5, QStringLiteral("墨鲸币余额不足"));
    refused.insert(QStringLiteral("data"), balances(order.token));
    return refused;
  }
  order.paid = true;
  std::vector<qint64>& purchases = m_purchaseOrder[order.token];
  // Removing the book before adding it keeps it in the list once and moves it to the end, which
  // boughtBooks reads as the newest.
  purchases.erase(std::remove(purchases.begin(), purchases.end(), order.book), purchases.end());
  purchases.push_back(order.book);
  if (order.type == 24) {
    m_wholeBooks[order.token].insert(order.book);
  } else {
    // Adds to the chapters of earlier orders; being a set, it keeps a repeated number once.
    m_bought[order.token][order.book].insert(order.sections.begin(), order.sections.end());
  }
  QJsonObject reply = payEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("data"), balances(order.token));
  return reply;
}

}  // namespace zqs
