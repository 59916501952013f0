#include "pay/ui/ZQPurchaseViewModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQListenBookOrderApi.h"
#include "API/ZQListenBookPriceApi.h"
#include "API/ZQPaymentCoinPayApi.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/FormatNumber.h"
#include "base/Money.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "models/ZQServerCode.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

Q_LOGGING_CATEGORY(lcPurchaseVM, "zq.pay.purchase.vm")

namespace zq {

namespace {

constexpr qint64 kVipFeeType = 3;

money::Fraction coinRatio() {
  const auto [num, den] = ZQUserManager::shareUserManager().coinRatioFraction();
  return money::Fraction{num, den};
}

std::shared_ptr<ZQUser> activeUser() { return ZQUserManager::shareUserManager().activeUser(); }

// The user's coins in thousandths; coins carry at most a decimal or two.
qint64 coinThousandths(double coin) {
  if (!std::isfinite(coin)) return 0;
  return qint64(std::llround(std::clamp(coin, -1.0e12, 1.0e12) * 1000.0));
}

// Marks the stored chapters of a price reply bought and unbought (books sold whole or by
// the chapter only).
void markBoughtSections(const ZQListenPriceModel& price, qint64 bookId) {
  if (price.payType != 1 && price.payType != 2) return;
  auto& db = ZQDBManager::shareDBManager();
  if (price.buySectionIndexs) db.updateBookSectionBuyStatus(1, bookId, *price.buySectionIndexs);
  if (price.unbuySectionIndexs) db.updateBookSectionBuyStatus(0, bookId, *price.unbuySectionIndexs);
}

ZQErrorPtr errorOf(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::defaultNetworkError();
}

// The factor × 10 in its shortest decimal form: "0.85" gives 8.5, "0.8" gives 8.
QString tenfoldFactorText(const money::Fraction& f) {
  const qint64 num = f.num * 10;
  if (num % f.den == 0) return QString::number(num / f.den);
  qint64 den = f.den;
  QString digits = QString::number(num);
  int decimals = 0;
  for (qint64 d = den; d > 1; d /= 10) ++decimals;
  while (digits.size() <= decimals) digits.prepend(QLatin1Char('0'));
  QString text = digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

}  // namespace

std::shared_ptr<ZQPurchaseViewModel> ZQPurchaseViewModel::initWithIndex(qint64 index) {
  return std::make_shared<ZQPurchaseViewModel>(index);
}

ZQPurchaseViewModel::ZQPurchaseViewModel(qint64 index) : m_currentIndex(index) {}

// ---- state ----

std::shared_ptr<ZQListenBuyModel> ZQPurchaseViewModel::selectedBuyModel() const {
  const int row = m_selectedIndexPath.row;
  if (row < 0 || row >= m_buyModels.size()) return nullptr;
  return m_buyModels.at(row);
}

void ZQPurchaseViewModel::setSelectedIndexPath(const ui::IndexPath& path) {
  m_selectedIndexPath = path;
  if (path.row >= 0 && path.row < m_buyModels.size() && m_buyModels.at(path.row)) {
    m_rawAmount = double(m_buyModels.at(path.row)->coinCount);
  }
}

qint64 ZQPurchaseViewModel::amountTenths() const {
  const auto choice = selectedBuyModel();
  if (!choice) return 0;
  const auto discount = m_bookPrice ? ZQListenBuyModel::discountForMatchVIP(m_bookPrice->discounts) : nullptr;
  return choice->priceTenthsWithDiscountString(discount ? discount->discountValue : QString());
}

double ZQPurchaseViewModel::amount() const { return money::tenthsToDouble(amountTenths()); }

qint64 ZQPurchaseViewModel::ticketBalance() {
  const auto user = activeUser();
  return user ? qint64(std::min<quint64>(user->ticketBalance, quint64(1) << 52)) : 0;
}

double ZQPurchaseViewModel::balanceCoin() {
  const auto user = activeUser();
  return user ? user->coin : 0;
}

bool ZQPurchaseViewModel::haveVIP() { return currentUserFeeType() == kVipFeeType; }

bool ZQPurchaseViewModel::haveDiscountPlan() const {
  return m_bookPrice && m_bookPrice->discounts && !m_bookPrice->discounts->isEmpty();
}

bool ZQPurchaseViewModel::isBalanceEnough() const {
  const auto choice = selectedBuyModel();
  const qint64 priceTenths = choice && m_bookPrice ? choice->priceTenthsWithListenPriceModel(*m_bookPrice) : 0;
  const money::Fraction r = coinRatio();
  // tickets × r / 100 + coins ≥ price × r / 100, all in thousandths of a coin × den.
  const __int128 have = __int128(ticketBalance()) * r.num * 10 + __int128(coinThousandths(balanceCoin())) * r.den;
  const __int128 need = __int128(priceTenths) * r.num;
  return have >= need;
}

QString ZQPurchaseViewModel::discountText() const {
  if (!haveDiscountPlan()) return QString();
  const auto choice = selectedBuyModel();
  const auto member = ZQListenBuyModel::discountForMatchUser(m_bookPrice->discounts);
  const std::optional<money::Fraction> factor = member ? money::parseDecimal(member->discountValue) : std::nullopt;
  if (member && factor && choice) {
    const double raw = coinConvertFromServerCurrency(double(choice->coinCount));
    return QStringLiteral("原价%1墨鲸币,vip会员%2折购买")
        .arg(formatDoubleValue(raw, 1, RoundingMode::Down).value_or(QString()), tenfoldFactorText(*factor));
  }
  const auto vip = ZQListenDiscountModel::discountModelForType(1, m_bookPrice->discounts);
  return vip ? vip->discountName : QString();
}

// ---- loading ----

bool ZQPurchaseViewModel::checkBookPriceCacheIsValidWithBook(qint64 bookId) {
  const double stamp = ZQDBManager::shareDBManager().getBookPriceCacheTimeByBookId(bookId);
  const double age = Clock::current()->nowSeconds() - stamp;
  return stamp > 0 && age > 0 && age < kCacheLifeSeconds;
}

std::shared_ptr<ZQListenPriceModel> ZQPurchaseViewModel::getCachedPriceByBookId(qint64 bookId) {
  if (!checkBookPriceCacheIsValidWithBook(bookId)) return nullptr;
  initBookInfoWithBookId(bookId);
  return m_bookPrice;
}

void ZQPurchaseViewModel::initBookInfoWithBookId(qint64 bookId) {
  m_bookPrice = ZQDBManager::shareDBManager().getOneBookPriceFromDatabaseByBookId(bookId);
  m_buyModels.clear();
  m_remainChapterCount = 0;
  if (m_bookPrice) {
    m_buyModels = ZQListenBuyModel::listenBuyModelsWithPriceModel(*m_bookPrice, m_currentIndex).value_or(ZQList<ZQListenBuyModel>());
    const ZQSectionIndexs remain = getRemainPayChapterWithWithPriceModel(m_bookPrice.get(), m_currentIndex);
    m_remainChapterCount = remain ? remain->size() : 0;
  }
  setSelectedIndexPath(m_selectedIndexPath);
}

void ZQPurchaseViewModel::cachePriceFromServerByBookId(qint64 bookId, Success success, Failure failure) {
  auto api = std::make_shared<ZQListenBookPriceApi>();
  api->entityId = bookId;
  api->startWithProcessedCompletionBlockWithSuccess(
      [bookId, success](ZQRequest& request) {
        const std::shared_ptr<ZQListenPriceModel> price = static_cast<ZQListenBookPriceApi&>(request).bookPrice;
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

void ZQPurchaseViewModel::getPriceFromServerByBookId(qint64 bookId, LoadSuccess success, LoadFailure failure) {
  auto api = std::make_shared<ZQListenBookPriceApi>();
  api->entityId = bookId;
  std::weak_ptr<ZQPurchaseViewModel> weak = weak_from_this();
  api->startWithProcessedCompletionBlockWithSuccess(
      [weak, bookId, success, failure](ZQRequest& request) {
        const auto self = weak.lock();
        if (!self) return;
        const std::shared_ptr<ZQListenPriceModel> price = static_cast<ZQListenBookPriceApi&>(request).bookPrice;
        // A price that does not reach the chapter asked about is not this chapter's price:
        // the load failed, and nothing of it is stored.
        if (price && (self->m_currentIndex < 1 || self->m_currentIndex > price->sectionCount)) {
          if (failure) failure(ZQListenBookPriceApi::unusablePriceError(), self.get());
          return;
        }
        self->m_bookPrice = price;
        if (price) {
          auto& db = ZQDBManager::shareDBManager();
          markBoughtSections(*price, bookId);
          if (price->payType == 0) {
            db.updateWholeBookPayType(0, bookId);
          } else {
            const qint64 paid = price->payType == 1 ? 1 : 2;
            if (price->freeSectionIndexs) db.updateBookSectionPayType(0, bookId, *price->freeSectionIndexs);
            if (const ZQSectionIndexs all = price->priceModelAllPayIndexs()) db.updateBookSectionPayType(paid, bookId, *all);
          }
          db.saveOneBookPriceInfoToDatabase(*price);
        }
        self->initBookInfoWithBookId(bookId);
        self->postZQPurchaseDidFinishRefreshSectionsNotification();
        if (success) success(self.get());
      },
      [weak, bookId, failure](ZQRequest& request) {
        const auto self = weak.lock();
        if (!self) return;
        const ZQErrorPtr error = errorOf(request);
        if (error->errorCode() == kCodeOffShelf) {
          self->postZQPurchaseDidFinishOnePuchaseActionNotification(nullptr, nullptr, bookId, error);
        }
        if (failure) failure(error, self.get());
      });
}

// ---- choices ----

ZQSectionIndexs ZQPurchaseViewModel::getRemainPayChapterWithWithPriceModel(const ZQListenPriceModel* price,
                                                                        qint64 sectionIndex) {
  if (!price || !price->isUnbuySectionForIndex(sectionIndex)) return std::nullopt;
  const QList<qint64>& unbought = *price->unbuySectionIndexs;
  const auto from = std::lower_bound(unbought.begin(), unbought.end(), sectionIndex);
  return QList<qint64>(from, unbought.end());
}

void ZQPurchaseViewModel::changeCustomItmTextWithCount(qint64 count) {
  for (int row = int(m_buyModels.size()) - 1; row >= 0; --row) {
    const auto& choice = m_buyModels.at(row);
    if (!choice || !(choice->action & ZQListenBuyModel::kActionInputCount)) continue;
    const ZQSectionIndexs remain = getRemainPayChapterWithWithPriceModel(m_bookPrice.get(), m_currentIndex);
    const qint64 n = std::clamp<qint64>(count, 0, remain ? remain->size() : 0);
    choice->title = QStringLiteral("后%1章").arg(n);
    choice->action |= ZQListenBuyModel::kActionSelect;
    choice->coinCount = (m_bookPrice ? m_bookPrice->price : 0) * n;
    choice->sectionIndexs = remain ? remain->mid(0, n) : QList<qint64>();
    setSelectedIndexPath(ui::IndexPath(0, row));
    return;
  }
}

// ---- buying ----

qint64 ZQPurchaseViewModel::orderTotalForBuyModel(const ZQListenBuyModel& choice) const {
  if (!m_bookPrice) return choice.coinCount;
  return choice.priceTenthsWithListenPriceModel(*m_bookPrice) / 10;
}

qint64 ZQPurchaseViewModel::coinPaymentDueForBuyModel(const ZQListenBuyModel& choice) const {
  const qint64 priceTenths = m_bookPrice ? choice.priceTenthsWithListenPriceModel(*m_bookPrice) : saturatedMul(choice.coinCount, 10);
  const money::Fraction r = coinRatio();
  // (price − tickets) × r / 100 coins, cut toward zero; nothing when the tickets cover it.
  const __int128 dueScaled = __int128(priceTenths) * r.num - __int128(ticketBalance()) * r.num * 10;
  if (dueScaled <= 0) return 0;
  return qint64(dueScaled / (__int128(1000) * r.den));
}

void ZQPurchaseViewModel::buyBookSectionsByBuyModel(const std::shared_ptr<ZQListenBuyModel>& choice,
                                                    BuySuccess success, LoadFailure failure) {
  if (!choice || !m_bookPrice) {
    if (failure) failure(ZQError::errorWithMessage(QStringLiteral("请选择购买的章节"), kZQNoErrorCode), this);
    return;
  }
  auto order = std::make_shared<ZQListenBookOrderApi>();
  order->tradeType = choice->isBuyWholeBook ? ZQTradeTypeWholeBook : ZQTradeTypeChapters;
  order->productId = m_bookPrice->entityId;
  if (!choice->isBuyWholeBook) order->productItems = ZQListenPriceModel::sectionStrWithIndexs(choice->sectionIndexs);
  order->totalPrice = orderTotalForBuyModel(*choice);
  const std::shared_ptr<ZQListenPriceModel> olderPrice = m_bookPrice->copy();
  auto pay = std::make_shared<ZQPaymentCoinPayApi>();
  pay->outOrderNo = order->outOrderNo;
  pay->totalFee = coinPaymentDueForBuyModel(*choice);

  auto gateway = ZQBatchOperationApi::batchOperationApiWithSerialRequestAPIs({order, pay});
  gateway->batchOperationSerialType = 0;
  const qint64 bookId = m_bookPrice->entityId;
  std::weak_ptr<ZQPurchaseViewModel> weak = weak_from_this();
  std::shared_ptr<ZQPurchaseViewModel> strong = shared_from_this();
  gateway->startWithProcessedCompletionBlockWithSuccess(
      [weak, order, pay, choice, olderPrice, bookId, success, failure](ZQRequest& request) {
        const auto self = weak.lock();
        if (!self) return;
        // Each carried call must have its own answer: the order always, the payment once
        // the order went through. Without one the outcome is unknown, so nothing is marked
        // and the stored price is dropped for the next load to ask the service.
        const QJsonArray items = request.responseJSONObject().value_or(QJsonValue()).toObject()
                                     .value(QLatin1String("list")).toArray();
        const auto answered = [&items](int i) {
          return i < items.size() && ZQBatchOperationApi::decodedResultOfItem(items.at(i)).has_value();
        };
        if (!answered(0) || (!order->error() && !answered(1))) {
          qCWarning(lcPurchaseVM) << "the purchase reply lacks the answer of a carried call";
          ZQDBManager::shareDBManager().deleteBookPriceWithBookId(bookId);
          if (failure) failure(ZQError::errorWithMessage(QStringLiteral("系统异常"), kZQNoErrorCode), self.get());
          return;
        }
        self->handlePurchaseReply(choice, olderPrice, bookId, order->error(), pay->error(), pay->coin,
                                  pay->ticketBalance, success, failure);
      },
      [strong, failure](ZQRequest& request) {
        if (failure) failure(errorOf(request), strong.get());
      });
}

void ZQPurchaseViewModel::handlePurchaseReply(const std::shared_ptr<ZQListenBuyModel>& choice,
                                              const std::shared_ptr<ZQListenPriceModel>& olderPrice, qint64 bookId,
                                              const ZQErrorPtr& orderError, const ZQErrorPtr& payError, double coin,
                                              qint64 ticket, const BuySuccess& success, const LoadFailure& failure) {
  auto& db = ZQDBManager::shareDBManager();
  const qint64 orderCode = orderError ? orderError->errorCode() : 0;
  const qint64 payCode = payError ? payError->errorCode() : 0;
  const auto reloadThenFail = [this, bookId, failure](const ZQErrorPtr& error) {
    ZQDBManager::shareDBManager().deleteBookPriceWithBookId(bookId);
    std::shared_ptr<ZQPurchaseViewModel> self = shared_from_this();
    getPriceFromServerByBookId(
        bookId, [self, error, failure](ZQPurchaseViewModel*) { if (failure) failure(error, self.get()); },
        [self, error, failure](const ZQErrorPtr&, ZQPurchaseViewModel*) { if (failure) failure(error, self.get()); });
  };
  if (orderCode == ZQOrderCodeSuccess && payCode == ZQPayCodeSuccess) {
    if (choice->isBuyWholeBook) db.updateWholeBookBuyStatus(1, bookId);
    else db.updateBookSectionBuyStatus(1, bookId, choice->sectionIndexs);
    m_bookPrice->updateWithFinishBuyModel(choice->isBuyWholeBook, choice->sectionIndexs);
    db.saveOneBookPriceInfoToDatabase(*m_bookPrice);
    postZQPurchaseDidFinishOnePuchaseActionNotification(choice, olderPrice, m_bookPrice->entityId, nullptr);
    if (activeUser()) {
      ZQUserManager::shareUserManager().updateUserBalance(
          ZQBalanceChange().withCoin(coin).withTickets(std::max<qint64>(0, ticket)));
    }
    if (success) success(choice->sectionIndexs, this);
    return;
  }
  if (orderCode == ZQOrderCodeSuccess) {
    const ZQErrorPtr error = payError->errorAddMsgWithTovuPayError();
    if (payCode == ZQPayCodeProductGone) {
      db.deleteBookPriceWithBookId(bookId);
      postZQPurchaseDidFinishOnePuchaseActionNotification(choice, olderPrice, bookId, error);
      if (failure) failure(error, this);
    } else {
      reloadThenFail(error);
    }
    return;
  }
  if (orderCode == ZQOrderCodeProductMismatch || orderCode == ZQOrderCodePriceMismatch) {
    reloadThenFail(orderError);
    return;
  }
  if (orderCode == ZQOrderCodeOrderMissing) postZQPurchaseDidFinishOnePuchaseActionNotification(choice, olderPrice, bookId, orderError);
  if (failure) failure(orderError, this);
}

// ---- notifications ----

void ZQPurchaseViewModel::postZQPurchaseDidFinishOnePuchaseActionNotification(
    const std::shared_ptr<ZQListenBuyModel>& choice, const std::shared_ptr<ZQListenPriceModel>& olderPrice, qint64 bookId,
    const ZQErrorPtr& error) {
  QVariantList sections;
  if (choice) {
    for (qint64 s : choice->sectionIndexs) sections << s;
  }
  const qint64 id = m_bookPrice ? m_bookPrice->entityId : bookId;
  QVariantMap info{{QStringLiteral("bookId"), id}};
  if (error) {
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
    const bool hadBought = olderPrice && olderPrice->buySectionIndexs && !olderPrice->buySectionIndexs->isEmpty();
    info.insert(QStringLiteral("purchaseErrCode"), 0u);
    info.insert(QStringLiteral("purchaseType"), 1u);
    info.insert(QStringLiteral("sectionIndexs"), sections);
    info.insert(QStringLiteral("isBuyNewBook"), hadBought ? 0 : 1);
  }
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), this, info);
}

void ZQPurchaseViewModel::postZQPurchaseDidFinishRefreshSectionsNotification() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishRefreshSections), this);
}

}  // namespace zq
