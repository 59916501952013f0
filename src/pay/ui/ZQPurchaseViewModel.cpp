/*
 * Holds the state behind a chapter purchase sheet and turns a stored price row into the choices,
 * amounts and texts it displays. Both the cached and the server load end in
 * initBookInfoWithBookId, which reads the database row, rebuilds the choices and reapplies the
 * selected row. Amounts, balance checks and the discount line are worked out on request from
 * m_bookPrice and the selected choice. Buying is handed to ZQChapterPurchase, whose answer leads
 * to the success block, the failure block, or a price reload followed by the failure block.
 */
#include "pay/ui/ZQPurchaseViewModel.h"

#include <algorithm>

#include "account/CheckAccountLogin.h"
#include "base/FormatNumber.h"
#include "base/Money.h"
#include "data/ZQDBManager.h"
#include "pay/ZQChapterPurchase.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {

namespace {

constexpr qint64 kVipFeeType = 3;

// The factor × 10 in its shortest decimal form: "0.85" gives 8.5, "0.8" gives 8.
QString tenfoldFactorText(const money::Fraction& f) {
  const qint64 num = f.num * 10;
  if (num % f.den == 0) return QString::number(num / f.den);
  qint64 den = f.den;
  QString digits = QString::number(num);
  int decimals = 0;
  // Counts the decimal places by dividing the denominator down to 1, which fits denominators that
  // are powers of ten. With 85/100 the scaled numerator is 850 and decimals is 2, so the text goes
  // from "8.50" to "8.5".
  for (qint64 d = den; d > 1; d /= 10) ++decimals;
  while (digits.size() <= decimals) digits.prepend(QLatin1Char('0'));
  // The digits were padded until at least one stands before the point. For 5/1000 the scaled "50"
  // becomes "0050" with three decimals, then "0.050" and finally "0.05".
  QString text = digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

}  // namespace

// The object has to be owned by a shared_ptr: buyBookSectionsByBuyModel calls shared_from_this,
// which throws std::bad_weak_ptr without such an owner, and the price load drops its answer when
// its weak pointer can't be locked.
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

// m_rawAmount is a copy of the selected coinCount, so this has to run again whenever that count or
// the list of choices changes, even if the row stays the same. The path is stored without a range
// check; selectedBuyModel returns null for a row outside the list.
void ZQPurchaseViewModel::setSelectedIndexPath(const ui::IndexPath& path) {
  m_selectedIndexPath = path;
  if (path.row >= 0 && path.row < m_buyModels.size() && m_buyModels.at(path.row)) {
    m_rawAmount = double(m_buyModels.at(path.row)->coinCount);
  }
}

// Stays in whole tenths, and amount() converts to double only at the end. Without a matching
// discount a null string is passed as the factor.
qint64 ZQPurchaseViewModel::amountTenths() const {
  const auto choice = selectedBuyModel();
  if (!choice) return 0;
  const auto discount = m_bookPrice ? ZQListenBuyModel::discountForMatchVIP(m_bookPrice->discounts) : nullptr;
  return choice->priceTenthsWithDiscountString(discount ? discount->discountValue : QString());
}

double ZQPurchaseViewModel::amount() const { return money::tenthsToDouble(amountTenths()); }

qint64 ZQPurchaseViewModel::ticketBalance() { return ZQChapterPurchase::ticketBalance(); }

double ZQPurchaseViewModel::balanceCoin() { return ZQChapterPurchase::balanceCoin(); }

bool ZQPurchaseViewModel::haveVIP() { return currentUserFeeType() == kVipFeeType; }

bool ZQPurchaseViewModel::haveDiscountPlan() const {
  return m_bookPrice && m_bookPrice->discounts && !m_bookPrice->discounts->isEmpty();
}

// Uses the price for the active user, not amountTenths, which applies the member factor to
// everyone. With no choice or no price the amount asked about is 0.
bool ZQPurchaseViewModel::isBalanceEnough() const {
  const auto choice = selectedBuyModel();
  return ZQChapterPurchase::isBalanceEnough(
      choice && m_bookPrice ? choice->priceTenthsWithListenPriceModel(*m_bookPrice) : 0);
}

// The full line needs a matching member discount, a factor that parses and a selected choice. If
// one of them is missing, the name of the type 1 discount is used, or a null string if there is
// none. The Chinese 折 counts tenths of the price still to pay, so a factor of "0.85" must read
// 8.5折.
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
  return ZQChapterPurchase::isStoredPriceFresh(bookId);
}

// A stale price returns null before the model is touched, so the sheet keeps what it had. A fresh
// one reloads the whole model, and the result is null if the database then yields no row.
std::shared_ptr<ZQListenPriceModel> ZQPurchaseViewModel::getCachedPriceByBookId(qint64 bookId) {
  if (!checkBookPriceCacheIsValidWithBook(bookId)) return nullptr;
  initBookInfoWithBookId(bookId);
  return m_bookPrice;
}

// The choices and the remaining count are cleared first, so a book without a stored row ends with
// an empty list and 0, not with another book's values.
void ZQPurchaseViewModel::initBookInfoWithBookId(qint64 bookId) {
  m_bookPrice = ZQDBManager::shareDBManager().getOneBookPriceFromDatabaseByBookId(bookId);
  m_buyModels.clear();
  m_remainChapterCount = 0;
  if (m_bookPrice) {
    m_buyModels = ZQListenBuyModel::listenBuyModelsWithPriceModel(*m_bookPrice, m_currentIndex).value_or(ZQList<ZQListenBuyModel>());
    const ZQSectionIndexs remain = getRemainPayChapterWithWithPriceModel(m_bookPrice.get(), m_currentIndex);
    m_remainChapterCount = remain ? remain->size() : 0;
  }
  // Same path, new choices: this call brings m_rawAmount in line with the rebuilt list.
  setSelectedIndexPath(m_selectedIndexPath);
}

void ZQPurchaseViewModel::cachePriceFromServerByBookId(qint64 bookId, Success success, Failure failure) {
  ZQChapterPurchase::refreshStoredPrice(bookId, std::move(success), std::move(failure));
}

void ZQPurchaseViewModel::getPriceFromServerByBookId(qint64 bookId, LoadSuccess success, LoadFailure failure) {
  // A weak pointer lets the sheet go away during the request; in that case neither block is called
  // and no notification is posted.
  std::weak_ptr<ZQPurchaseViewModel> weak = weak_from_this();
  ZQChapterPurchase::loadPriceForChapter(
      bookId, m_currentIndex,
      [weak, bookId, success](const std::shared_ptr<ZQListenPriceModel>& price) {
        const auto self = weak.lock();
        if (!self) return;
        self->m_bookPrice = price;
        self->initBookInfoWithBookId(bookId);
        self->postZQPurchaseDidFinishRefreshSectionsNotification();
        if (success) success(self.get());
      },
      [weak, bookId, failure](const ZQErrorPtr& error) {
        const auto self = weak.lock();
        if (!self) return;
        // This code is announced as a finished purchase as well as being passed to the failure
        // block. The book id is the captured one, since m_bookPrice may be null when a load fails.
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
  // The binary search needs unbuySectionIndexs in ascending order. With 3, 5, 8 unbought and
  // section 5 open, the result is 5, 8.
  const auto from = std::lower_bound(unbought.begin(), unbought.end(), sectionIndex);
  return QList<qint64>(from, unbought.end());
}

// Searches from the last row up and edits the first choice found that takes a typed count; without
// one nothing changes. The choice is modified in place, so other holders of the same pointer see
// the new values.
void ZQPurchaseViewModel::changeCustomItmTextWithCount(qint64 count) {
  for (int row = int(m_buyModels.size()) - 1; row >= 0; --row) {
    const auto& choice = m_buyModels.at(row);
    if (!choice || !(choice->action & ZQListenBuyModel::kActionInputCount)) continue;
    const ZQSectionIndexs remain = getRemainPayChapterWithWithPriceModel(m_bookPrice.get(), m_currentIndex);
    // Keeps the count within what is left: with 4 chapters remaining, 10 becomes 4 and -2 becomes
    // 0. Title, coins and section list all use this clamped number so that they agree.
    const qint64 n = std::clamp<qint64>(count, 0, remain ? remain->size() : 0);
    choice->title = QStringLiteral("后%1章").arg(n);
    choice->action |= ZQListenBuyModel::kActionSelect;
    choice->coinCount = (m_bookPrice ? m_bookPrice->price : 0) * n;
    choice->sectionIndexs = remain ? remain->mid(0, n) : QList<qint64>();
    // Selecting comes last because it copies the coinCount set above into m_rawAmount.
    setSelectedIndexPath(ui::IndexPath(0, row));
    return;
  }
}

// ---- buying ----

qint64 ZQPurchaseViewModel::orderTotalForBuyModel(const ZQListenBuyModel& choice) const {
  return ZQChapterPurchase::orderTotal(choice, m_bookPrice.get());
}

qint64 ZQPurchaseViewModel::coinPaymentDueForBuyModel(const ZQListenBuyModel& choice) const {
  return ZQChapterPurchase::coinPaymentDue(choice, m_bookPrice.get());
}

void ZQPurchaseViewModel::buyBookSectionsByBuyModel(const std::shared_ptr<ZQListenBuyModel>& choice,
                                                    BuySuccess success, LoadFailure failure) {
  if (!choice || !m_bookPrice) {
    if (failure) failure(ZQError::errorWithMessage(QStringLiteral("请选择购买的章节"), kZQNoErrorCode), this);
    return;
  }
  // Copied now, since m_bookPrice can be replaced before the purchase answers.
  const qint64 bookId = m_bookPrice->entityId;
  // The strong reference keeps the view model alive until the result arrives, unlike the weak one
  // in a plain price load.
  std::shared_ptr<ZQPurchaseViewModel> self = shared_from_this();
  ZQChapterPurchase::buy(m_bookPrice, choice, this,
                         [self, choice, bookId, success, failure](const ZQErrorPtr& error, bool reloadPrice) {
                           if (!error) {
                             if (success) success(choice->sectionIndexs, self.get());
                           } else if (reloadPrice) {
                             // The price or the product changed: the sheet gets the new price
                             // before the listener hears why the purchase failed.
                             const auto fail = [self, error, failure](auto&&...) {
                               if (failure) failure(error, self.get());
                             };
                             // The same callable serves as both blocks, so the purchase error is
                             // reported whether the reload works or not. It also holds self, which
                             // keeps the weak pointer inside the load lockable.
                             self->getPriceFromServerByBookId(bookId, fail, fail);
                           } else if (failure) {
                             failure(error, self.get());
                           }
                         });
}

// ---- notifications ----

void ZQPurchaseViewModel::postZQPurchaseDidFinishOnePuchaseActionNotification(
    const std::shared_ptr<ZQListenBuyModel>& choice, const std::shared_ptr<ZQListenPriceModel>& olderPrice, qint64 bookId,
    const ZQErrorPtr& error) {
  ZQChapterPurchase::postPurchaseFinished(this, choice.get(), olderPrice.get(), m_bookPrice.get(), bookId, error);
}

void ZQPurchaseViewModel::postZQPurchaseDidFinishRefreshSectionsNotification() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishRefreshSections), this);
}

}  // namespace zq
