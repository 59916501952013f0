/*
 * Buys chapters or whole books with coins and tickets, and keeps the local database in line with
 * the service's prices. A price load writes bought marks, pay types and the price row; a purchase
 * computes its amounts from the active user's balances, sends order and payment in one gateway
 * call, and books the outcome when the reply arrives. The price object is shared with the caller
 * and changed in place on success, so a copy is taken beforehand for the closing notice. Money
 * comparisons use integers and an exact ratio, so no rounding can tip a balance check.
 */
#include "pay/ZQChapterPurchase.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQListenBookPriceApi.h"
#include "API/ZQPaymentCoinPayApi.h"
#include "account/ZQUserManager.h"
#include "base/Money.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "models/ZQPayType.h"
#include "models/ZQServerCode.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

Q_LOGGING_CATEGORY(lcChapterPurchase, "zq.pay.purchase")

namespace zq {

namespace {

// The ratio stays a numerator and denominator, so callers scale both sides by the denominator
// instead of dividing.
money::Fraction coinRatio() {
  const auto [num, den] = ZQUserManager::shareUserManager().coinRatioFraction();
  return money::Fraction{num, den};
}

std::shared_ptr<ZQUser> activeUser() { return ZQUserManager::shareUserManager().activeUser(); }

// The user's coins in thousandths; coins carry at most a decimal or two.
qint64 coinThousandths(double coin) {
  // NaN and infinity count as no coins. The clamp keeps the product within 1e15, well inside
  // qint64, and rounding absorbs binary noise: 12.3 coins become 12300.
  if (!std::isfinite(coin)) return 0;
  return qint64(std::llround(std::clamp(coin, -1.0e12, 1.0e12) * 1000.0));
}

// Marks the stored chapters of a price reply bought and unbought (books sold whole or by
// the chapter only).
void markBoughtSections(const ZQListenPriceModel& price, qint64 bookId) {
  // Other pay types leave the marks alone. Each index list is optional, and an absent one leaves
  // its chapters' marks as they are.
  if (price.payType != ZQPayTypeWholeBook && price.payType != ZQPayTypeBySection) return;
  auto& db = ZQDBManager::shareDBManager();
  if (price.buySectionIndexs) db.updateBookSectionBuyStatus(1, bookId, *price.buySectionIndexs);
  if (price.unbuySectionIndexs) db.updateBookSectionBuyStatus(0, bookId, *price.unbuySectionIndexs);
}

ZQErrorPtr errorOf(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::defaultNetworkError();
}

// The bookkeeping of a gateway reply whose carried calls each have their answer.
void recordPurchaseReply(const std::shared_ptr<ZQListenPriceModel>& price, const std::shared_ptr<ZQListenBuyModel>& choice,
                         const std::shared_ptr<ZQListenPriceModel>& olderPrice, QObject* sender,
                         const ZQListenBookOrderApi& order, const ZQPaymentCoinPayApi& pay,
                         const ZQChapterPurchase::Finished& finished) {
  auto& db = ZQDBManager::shareDBManager();
  const qint64 bookId = price->entityId;
  // The order's result is judged first; the payment's matters only once the order succeeded.
  const ZQErrorPtr orderError = order.error();
  const ZQErrorPtr payError = pay.error();
  const qint64 orderCode = orderError ? orderError->errorCode() : 0;
  const qint64 payCode = payError ? payError->errorCode() : 0;
  if (orderCode == ZQOrderCodeSuccess && payCode == ZQPayCodeSuccess) {
    if (choice->isBuyWholeBook) db.updateWholeBookBuyStatus(1, bookId);
    else db.updateBookSectionBuyStatus(1, bookId, choice->sectionIndexs);
    // The price must record the purchase before it is stored and posted, or the saved row would
    // still show the old state.
    price->updateWithFinishBuyModel(choice->isBuyWholeBook, choice->sectionIndexs);
    db.saveOneBookPriceInfoToDatabase(*price);
    ZQChapterPurchase::postPurchaseFinished(sender, choice.get(), olderPrice.get(), price.get(), bookId, nullptr);
    // The reply comes later than the request, so the active user is looked up again; without one
    // the balance update is skipped. A negative ticket balance is raised to 0, as the user record
    // holds it unsigned.
    if (activeUser()) {
      ZQUserManager::shareUserManager().updateUserBalance(
          ZQBalanceChange().withCoin(pay.coin).withTickets(std::max<qint64>(0, pay.ticketBalance)));
    }
    finished(nullptr, false);
    return;
  }
  if (orderCode == ZQOrderCodeSuccess) {
    const ZQErrorPtr error = payError->errorAddMsgWithTovuPayError();
    // The order went through but the payment did not, so the stored price is dropped in both cases
    // below. A vanished product ends the purchase with a notice; other payment errors ask the
    // caller to reload the price and post nothing here.
    db.deleteBookPriceWithBookId(bookId);
    if (payCode == ZQPayCodeProductGone) {
      ZQChapterPurchase::postPurchaseFinished(sender, choice.get(), olderPrice.get(), price.get(), bookId, error);
      finished(error, false);
    } else {
      finished(error, true);
    }
    return;
  }
  // The service disagrees about the product or its price, so the stored row is stale: it is
  // dropped and the caller is told to load again.
  if (orderCode == ZQOrderCodeProductMismatch || orderCode == ZQOrderCodePriceMismatch) {
    db.deleteBookPriceWithBookId(bookId);
    finished(orderError, true);
    return;
  }
  // This refusal is announced to the app, which also clears the book's stored chapters; the price
  // row stays. Remaining order errors only reach the caller.
  if (orderCode == ZQOrderCodeOrderMissing) {
    ZQChapterPurchase::postPurchaseFinished(sender, choice.get(), olderPrice.get(), price.get(), bookId, orderError);
  }
  finished(orderError, false);
}

}  // namespace

// ---- the stored price ----

bool ZQChapterPurchase::isStoredPriceFresh(qint64 bookId) {
  const double stamp = ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(bookId);
  const double age = Clock::current()->nowSeconds() - stamp;
  // A stamp of 0 or less counts as no stored price. A stamp in the future, as after the clock is
  // set back, gives a negative age and is not fresh either; an age of exactly 86400 is already too
  // old.
  return stamp > 0 && age > 0 && age < kCacheLifeSeconds;
}

void ZQChapterPurchase::refreshStoredPrice(qint64 bookId, Refreshed success, Failed failure) {
  auto api = std::make_shared<ZQListenBookPriceApi>();
  api->entityId = bookId;
  api->startWithProcessedCompletionBlockWithSuccess(
      [bookId, success](ZQRequest& request) {
        const std::shared_ptr<ZQListenPriceModel> price = static_cast<ZQListenBookPriceApi&>(request).bookPrice;
        // A request can succeed without a price; nothing is stored then, yet success is still
        // called.
        if (price) {
          markBoughtSections(*price, bookId);
          ZQDBManager::shareDBManager().saveOneBookPriceInfoToDatabase(*price);
        }
        if (success) success();
      },
      [failure](ZQRequest& request) {
        if (failure) failure(errorOf(request));
      });
}

void ZQChapterPurchase::loadPriceForChapter(qint64 bookId, qint64 chapter, PriceLoaded success, Failed failure) {
  auto api = std::make_shared<ZQListenBookPriceApi>();
  api->entityId = bookId;
  api->startWithProcessedCompletionBlockWithSuccess(
      [bookId, chapter, success, failure](ZQRequest& request) {
        const std::shared_ptr<ZQListenPriceModel> price = static_cast<ZQListenBookPriceApi&>(request).bookPrice;
        // Chapters count from 1: with 50 sections, 0 and 51 both fail. The check comes before the
        // database writes, so a rejected price leaves the stored rows untouched.
        if (price && (chapter < 1 || chapter > price->sectionCount)) {
          if (failure) failure(ZQListenBookPriceApi::unusablePriceError());
          return;
        }
        if (price) {
          auto& db = ZQDBManager::shareDBManager();
          markBoughtSections(*price, bookId);
          if (price->payType == ZQPayTypeFree) {
            db.updateWholeBookPayType(ZQPayTypeFree, bookId);
          } else {
            // A pay type that is neither free nor whole-book is stored as by-section, so the
            // chapter rows hold one of three values.
            const qint64 paid = price->payType == ZQPayTypeWholeBook ? ZQPayTypeWholeBook : ZQPayTypeBySection;
            if (price->freeSectionIndexs) db.updateBookSectionPayType(ZQPayTypeFree, bookId, *price->freeSectionIndexs);
            if (const ZQSectionIndexs all = price->priceModelAllPayIndexs()) db.updateBookSectionPayType(paid, bookId, *all);
          }
          db.saveOneBookPriceInfoToDatabase(*price);
        }
        // The price may be null here, so the receiver must check it.
        if (success) success(price);
      },
      [failure](ZQRequest& request) {
        if (failure) failure(errorOf(request));
      });
}

// ---- the active user's amounts ----

qint64 ZQChapterPurchase::ticketBalance() {
  const auto user = activeUser();
  // The unsigned balance is capped at 2^52 before the cast, so it can't turn negative.
  return user ? qint64(std::min<quint64>(user->ticketBalance, quint64(1) << 52)) : 0;
}

double ZQChapterPurchase::balanceCoin() {
  const auto user = activeUser();
  return user ? user->coin : 0;
}

// With a ratio of 10/1, a price of 5000 tenths (500 fen) needs 50000. Tickets of 200 fen give
// 20000 and 30 coins give 30000, which is just enough; 29.9 coins fall short. The products are
// 128-bit because balance, ratio and scale multiplied together can exceed 64 bits.
bool ZQChapterPurchase::isBalanceEnough(qint64 priceTenths) {
  const money::Fraction r = coinRatio();
  // tickets × r / 100 + coins ≥ price × r / 100, all in thousandths of a coin × den.
  const __int128 have = __int128(ticketBalance()) * r.num * 10 + __int128(coinThousandths(balanceCoin())) * r.den;
  const __int128 need = __int128(priceTenths) * r.num;
  return have >= need;
}

qint64 ZQChapterPurchase::orderTotal(const ZQListenBuyModel& choice, const ZQListenPriceModel* price) {
  if (!price) return choice.coinCount;
  // Integer division drops the tenths: 1999 becomes 199 fen.
  return choice.priceTenthsWithListenPriceModel(*price) / 10;
}

qint64 ZQChapterPurchase::coinPaymentDue(const ZQListenBuyModel& choice, const ZQListenPriceModel* price) {
  // Without a price the coin count is scaled to tenths, saturating at the limit instead of
  // overflowing.
  const qint64 priceTenths = price ? choice.priceTenthsWithListenPriceModel(*price) : saturatedMul(choice.coinCount, 10);
  const money::Fraction r = coinRatio();
  // (price − tickets) × r / 100 coins, cut toward zero; nothing when the tickets cover it.
  const __int128 dueScaled = __int128(priceTenths) * r.num - __int128(ticketBalance()) * r.num * 10;
  if (dueScaled <= 0) return 0;
  // Taking ratio 10/1, a price of 5000 tenths and 200 fen of tickets, the scaled due is 50000 −
  // 20000 = 30000, so 30 coins. A remainder under one coin is cut, so a small due can come out as
  // 0.
  return qint64(dueScaled / (__int128(1000) * r.den));
}

// ---- buying ----

void ZQChapterPurchase::buy(const std::shared_ptr<ZQListenPriceModel>& price,
                            const std::shared_ptr<ZQListenBuyModel>& choice, QObject* sender, Finished finished) {
  // Without a choice or a price, the caller hears back before this call returns, and no request is
  // sent.
  if (!choice || !price) {
    finished(ZQError::errorWithMessage(QStringLiteral("请选择购买的章节"), kZQNoErrorCode), false);
    return;
  }
  auto order = std::make_shared<ZQListenBookOrderApi>();
  order->tradeType = choice->isBuyWholeBook ? ZQTradeTypeWholeBook : ZQTradeTypeChapters;
  order->productId = price->entityId;
  // Only a chapter order lists its items; a whole-book order is identified by the product id
  // alone.
  if (!choice->isBuyWholeBook) order->productItems = ZQListenPriceModel::sectionStrWithIndexs(choice->sectionIndexs);
  order->totalPrice = orderTotal(*choice, price.get());
  // Copied before the request, because success changes the price in place and the notice needs to
  // know what was owned earlier.
  const std::shared_ptr<ZQListenPriceModel> olderPrice = price->copy();
  auto pay = std::make_shared<ZQPaymentCoinPayApi>();
  // Both calls carry the same out order number, which ties the payment to its order.
  pay->outOrderNo = order->outOrderNo;
  pay->totalFee = coinPaymentDue(*choice, price.get());

  auto gateway = ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs({order, pay});
  gateway->batchOperationSerialType = 0;
  // The sender may be destroyed while the request runs; the guarded pointer then turns null and
  // the notice goes out without a sender. Order, payment, price and choice are kept alive by the
  // capture.
  const QPointer<QObject> notifier(sender);
  gateway->startWithProcessedCompletionBlockWithSuccess(
      [order, pay, price, choice, olderPrice, notifier, finished](ZQRequest& request) {
        // Each carried call must have its own answer: the order always, the payment once
        // the order went through. Without one the outcome is unknown, so nothing is marked
        // and the stored price is dropped for the next load to ask the service.
        const QJsonArray items = request.responseJSONObject().value_or(QJsonValue()).toObject()
                                     .value(QLatin1String("list")).toArray();
        const auto answered = [&items](int i) {
          return i < items.size() && ZQBatchOperationApi::decodedResultOfItem(items.at(i)).has_value();
        };
        // A refused order excuses a missing payment answer; an accepted order without one ends
        // here.
        if (!answered(0) || (!order->error() && !answered(1))) {
          qCWarning(lcChapterPurchase) << "the purchase reply lacks the answer of a carried call";
          ZQDBManager::shareDBManager().deleteBookPriceWithBookId(price->entityId);
          finished(ZQError::errorWithMessage(QStringLiteral("系统异常"), kZQNoErrorCode), false);
          return;
        }
        recordPurchaseReply(price, choice, olderPrice, notifier.data(), *order, *pay, finished);
      },
      [finished](ZQRequest& request) { finished(errorOf(request), false); });
}

// The notice has three shapes: failure, whole book bought, chapters bought. Failure is tested
// first, so a failed whole-book purchase is not reported as bought.
void ZQChapterPurchase::postPurchaseFinished(QObject* sender, const ZQListenBuyModel* choice,
                                             const ZQListenPriceModel* olderPrice, const ZQListenPriceModel* price,
                                             qint64 bookId, const ZQErrorPtr& error) {
  QVariantList sections;
  if (choice) {
    for (qint64 s : choice->sectionIndexs) sections << s;
  }
  const qint64 id = price ? price->entityId : bookId;
  QVariantMap info{{QStringLiteral("bookId"), id}};
  if (error) {
    // Deleted before posting, so listeners that react to the notice already find the rows gone.
    ZQDBManager::shareDBManager().deleteAllBookSectionWithBookId(bookId);
    info.insert(QStringLiteral("purchaseErrCode"), 20u);
    info.insert(QStringLiteral("zqErrorObj"), QVariant::fromValue(error));
    info.insert(QStringLiteral("purchaseType"), 1u);
    info.insert(QStringLiteral("sectionIndexs"), sections);
    info.insert(QStringLiteral("isBuyNewBook"), 0);
  } else if (choice && choice->isBuyWholeBook) {
    info.insert(QStringLiteral("purchaseErrCode"), 0u);
    info.insert(QStringLiteral("purchaseType"), 0u);
    if (!sections.isEmpty()) info.insert(QStringLiteral("sectionIndexs"), sections);
    info.insert(QStringLiteral("isBuyNewBook"), 1);
  } else {
    // The book counts as new only when the price from before the purchase lists no bought
    // chapters. Passing the updated price instead would make a first purchase look like a repeat
    // one.
    const bool hadBought = olderPrice && olderPrice->buySectionIndexs && !olderPrice->buySectionIndexs->isEmpty();
    info.insert(QStringLiteral("purchaseErrCode"), 0u);
    info.insert(QStringLiteral("purchaseType"), 1u);
    info.insert(QStringLiteral("sectionIndexs"), sections);
    info.insert(QStringLiteral("isBuyNewBook"), hadBought ? 0 : 1);
  }
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), sender, info);
}

}  // namespace zq
