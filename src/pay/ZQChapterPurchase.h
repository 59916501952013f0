#pragma once
// The purchase of a book's chapters with coins and listening tickets, and the keeping of
// the book's stored price and chapter rows in step with the service:
// - the freshness of the stored price row (less than a day old on the process clock);
// - the service's price of a book, after which the stored chapters' bought marks (and, for
//   a purchase sheet, their pay types) follow it and the price row is stored again;
// - the amounts the active user pays: the order's total, the coin payment's due once the
//   tickets are taken off, and whether tickets and coins cover the price;
// - the purchase itself: one serial fail-fast gateway call carrying the order and then its
//   coin payment, followed by the bookkeeping of a success (bought marks, the price row,
//   the new balance through the user manager) or of a refusal (the price row dropped), and
//   the notice that tells the rest of the app how the purchase ended.
//
// Money: prices and ticket balances are fen; the user's coin balance is coins; coins are
// fen × ratio / 100 with the exact coin ratio. Amounts are kept in tenths of a fen and cut
// toward zero, never rounded up. Main thread.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "API/ZQError.h"
#include "models/ZQListenPriceModel.h"
#include "models/ZQServerCode.h"
#include "pay/ZQListenBuyModel.h"

namespace zq {

class ZQChapterPurchase {
 public:
  static constexpr double kCacheLifeSeconds = 86400;
  // The price reply's code for a book taken off the shelf.
  static constexpr qint64 kCodeOffShelf = ZQOrderCodeOffShelf;

  using Refreshed = std::function<void()>;
  using PriceLoaded = std::function<void(const std::shared_ptr<ZQListenPriceModel>& price)>;
  using Failed = std::function<void(const ZQErrorPtr& error)>;
  // How a purchase ended: no error when bought; `reloadPrice` when the service says the
  // price or the product changed, so the caller loads the price again before it tells the
  // listener (the stored row is gone already).
  using Finished = std::function<void(const ZQErrorPtr& error, bool reloadPrice)>;

  // ---- the stored price ----
  // Fresh when 0 < now − stamp < 86400 s.
  static bool isStoredPriceFresh(qint64 bookId);
  // The service's price of `bookId`; on success the stored chapters are marked bought and
  // unbought (books sold whole or by the chapter) and the price row is stored. Either
  // block may be empty.
  static void refreshStoredPrice(qint64 bookId, Refreshed success, Failed failure);
  // The price for a purchase sheet opened on `chapter`: as refreshStoredPrice, and the
  // stored chapters' pay types follow the price too. A price that does not reach the
  // chapter is not this chapter's price: the load fails and nothing of it is stored.
  static void loadPriceForChapter(qint64 bookId, qint64 chapter, PriceLoaded success, Failed failure);

  // ---- the active user's amounts ----
  static qint64 ticketBalance();
  static double balanceCoin();
  // Whether tickets and coins cover `priceTenths` (tenths of a fen).
  static bool isBalanceEnough(qint64 priceTenths);
  // The order total (whole fen) and the coin payment's due (whole coins) of `choice` of
  // `price` (none: the choice's own coin count) for the active user.
  static qint64 orderTotal(const ZQListenBuyModel& choice, const ZQListenPriceModel* price);
  static qint64 coinPaymentDue(const ZQListenBuyModel& choice, const ZQListenPriceModel* price);

  // ---- buying ----
  // Buys `choice` of `price` (which records the purchase in place on success). `sender` is
  // the notice's object. `finished` is called exactly once.
  static void buy(const std::shared_ptr<ZQListenPriceModel>& price, const std::shared_ptr<ZQListenBuyModel>& choice,
                  QObject* sender, Finished finished);

  // Posts "kZQPurchaseDidFinishOnePuchaseAction" for `choice` (or none) with `olderPrice`
  // (the price before the purchase, or none), the book of `price` (else `bookId`) and
  // `error` (none: bought). With an error the book's stored chapters are deleted first, so
  // that the chapter list loads them again.
  static void postPurchaseFinished(QObject* sender, const ZQListenBuyModel* choice, const ZQListenPriceModel* olderPrice,
                                   const ZQListenPriceModel* price, qint64 bookId, const ZQErrorPtr& error);
};

}  // namespace zq
