#pragma once
// The view model of the reader's purchase sheet. Its price half loads a book's catalogue and
// price list (from a one-day cache, or one parallel gateway call), writes the chapter
// prices into the chapter table and turns the unbought paid chapters from the current one
// on into a few options (this chapter, the next 10, 20 or 50, the rest or a chosen count, or
// the whole book), and answers the sheet's questions about the selected one: its price
// before and after the user's discount, the discount line, the balances and whether they
// cover it. Its action half runs the sheet's commands: the price load, the purchase (order
// and coin payment in one fail-fast serial call), the recharge and membership pages, and
// the guest login.
//
// Money is whole fen (coins for the coin balance); every sum and discount is computed in
// integers (base/Money.h). Every change the sheet observes, and every callback, happens on
// the main thread: a load started on another thread moves there first.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "models/ZQRChapter.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakDelegate.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/payment/ZQRPayItem.h"

namespace zq {

class ZQForIAPRegisterApi;
class ZQRBookDetail;
class ZQRBookPriceCombineParser;
class ZQRGatewayParallelApi;
class ZQRGatewaySerialApi;
class ZQRPaymentSerialParser;
class ZQUser;

// What the sheet model tells the reading screen.
class ZQRPopPayViewModelUIDelegate {
 public:
  virtual ~ZQRPopPayViewModelUIDelegate() = default;
  // The book's chapter table changed (a fresh catalogue stored, or chapters bought).
  virtual void popPayViewDidUpdateChapters() {}
  // The book turned out to be free.
  virtual void popPayViewFeeTypeChanged() {}
};

inline constexpr const char* kZQRPaymentErrorDomainFree = "com.zzharu.read.payment";

class ZQRPopPayViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRPopPayViewModel";
  using Sections = QList<QList<ZQRPayItemPtr>>;
  using PriceCallback =
      std::function<void(const std::optional<ZQRError>& error, const std::shared_ptr<ZQRBookPriceCombineParser>& parser)>;
  using PaymentCallback =
      std::function<void(const std::optional<ZQRError>& error, const std::shared_ptr<ZQRGatewaySerialApi>& request)>;
  using GuestCallback = std::function<void(const std::optional<ZQRError>& error, const std::shared_ptr<ZQUser>& user)>;

  // "dataId" is the book.
  ZQRPopPayViewModel(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  ~ZQRPopPayViewModel() override;
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 bookId() const { return m_bookId; }
  const std::shared_ptr<ZQRBookDetail>& bookDetail() const { return m_bookDetail; }
  void setBookDetail(std::shared_ptr<ZQRBookDetail> detail) { m_bookDetail = std::move(detail); }
  const std::shared_ptr<ZQRChapter>& curChapter() const { return m_curChapter; }
  void setCurChapter(std::shared_ptr<ZQRChapter> chapter) { m_curChapter = std::move(chapter); }
  const std::shared_ptr<ZQRBookPrice>& bookPrice() const { return m_bookPrice; }

  // ---- observed by the sheet ----
  Observable<Sections>& dataSources() { return m_dataSources; }
  Observable<ui::IndexPath>& selectedIndexPath() { return m_selectedIndexPath; }
  // Also sets rawAmount to the addressed option's price when that option exists.
  void setSelectedIndexPath(const ui::IndexPath& indexPath);
  Observable<bool>& calculating() { return m_calculating; }
  // 0: chapter options; 1: the whole book is sold as one item.
  Observable<qint64>& style() { return m_style; }

  double rawAmount() const { return m_rawAmount; }
  qint64 remainChapterCount() const { return m_remainChapterCount; }
  const std::shared_ptr<ZQRChapter>& paymentStartChapter() const { return m_paymentStartChapter; }
  bool buyCurChapter() const { return m_buyCurChapter; }
  const std::shared_ptr<ZQRGatewayParallelApi>& fetchPriceApi() const { return m_fetchPriceApi; }

  ZQRPopPayViewModelUIDelegate* uiDelegate() const { return m_uiDelegate.get(); }
  // Not owned; with `owner` it reads as null once the owner is gone.
  void setUiDelegate(ZQRPopPayViewModelUIDelegate* delegate, QObject* owner = nullptr) { m_uiDelegate.set(delegate, owner); }

  // ---- prices ----
  // Loads the price data (the cache while it is fresh, unless forced) and builds the
  // options; the callback gets (none, the parser) or (the error, none).
  void remotePriceData(const QVariant& input, bool forceFetch, PriceCallback callBackBlock);
  // Applies a combined parser's `datas`; true when options were built.
  bool bookPriceWithDatas(const QVariantList& datas, bool useCache);
  void calculatePrices();
  // Gives the custom option `count` chapters and selects it.
  void changeCustomItmTextWithCount(qint64 count);
  // The item's price := the sum of the first `count` unbought paid chapters' prices.
  void upadtePlayItemPrice(ZQRPayItem& item, qint64 count);

  // The selected price after the user's discount, cut to whole fen: what the order sends.
  qint64 amount() const;
  // A VIP member's usable plan of type 11, anybody else's of type 0.
  std::optional<ZQRDiscountPlan> discountPlanOfCurrentUser() const;
  std::optional<ZQRDiscountPlan> vipDiscountPlan() const;
  bool haveDiscountPlan() const;
  bool isOnSale() const { return discountPlanOfCurrentUser().has_value(); }
  // The sheet's discount line; null without a usable plan.
  QString discountText() const;
  double balanceCoin() const;
  double balanceTicketRMB() const;
  double balanceTicketCoint() const;
  // coins × 100 ≥ (amount − tickets) × ratio, in integers.
  bool isBalanceEnough() const;
  bool isBuyCurrentChapter() const;
  QString chapterTitlePaymentStart() const;

  QString cacheKey() const override { return priceListSimpleCacheKey(m_bookId); }
  static QString priceListSimpleCacheKey(qint64 bookId);
  static void deleteAllReadPriceList();

  // ---- actions ----
  const std::shared_ptr<ZQRCommand>& didClickedRechargeCommand() const { return m_didClickedRechargeCommand; }
  const std::shared_ptr<ZQRCommand>& sendPayRequestCommand() const { return m_sendPayRequestCommand; }
  const std::shared_ptr<ZQRCommand>& calculatePriceCommand() const { return m_calculatePriceCommand; }
  const std::shared_ptr<ZQRCommand>& guestLogingCommand() const { return m_guestLogingCommand; }
  const std::shared_ptr<ZQRCommand>& didClickedToBeVIPCommand() const { return m_didClickedToBeVIPCommand; }
  const std::shared_ptr<ZQForIAPRegisterApi>& iapRegisterApi() const { return m_iapRegisterApi; }

  // Buys the option at `indexPath` (or the whole book); the callback gets (none, the
  // finished request) after the service confirmed both the order and its payment.
  void sendPaymentRequestToRemoteWithIndexPath(const ui::IndexPath& indexPath, PaymentCallback callBackBlock);
  // Registers or logs in the device's guest account.
  void guestLogingWithCallBack(GuestCallback callBackBlock);

  // The error of a book that has become free.
  static ZQRError freeBookError();

 protected:
  void initialize() override;

 private:
  // The detail a load works with: the one held, else the stored one of the book.
  std::shared_ptr<ZQRBookDetail> workingDetail() const;
  qint64 wordPriceNow() const;
  void loadOnMain(bool forceFetch, PriceCallback callBackBlock);
  // True (and reported) when the book has become free.
  bool checkFree(const PriceCallback& callBackBlock);
  void purchaseSucceeded(qint64 type, const QList<qint64>& items, qint64 num, const ZQRPaymentSerialParser& parser);
  QList<ZQRPayItemPtr> firstSection() const;

  qint64 m_bookId = 0;
  std::shared_ptr<ZQRBookDetail> m_bookDetail;
  std::shared_ptr<ZQRChapter> m_curChapter;
  std::shared_ptr<ZQRBookPrice> m_bookPrice;
  Observable<Sections> m_dataSources;
  Observable<ui::IndexPath> m_selectedIndexPath{ui::IndexPath(0, 0)};
  Observable<bool> m_calculating{false};
  Observable<qint64> m_style{0};
  double m_rawAmount = 0;
  qint64 m_remainChapterCount = 0;
  std::shared_ptr<ZQRChapter> m_paymentStartChapter;
  bool m_buyCurChapter = false;
  std::shared_ptr<ZQRGatewayParallelApi> m_fetchPriceApi;
  std::shared_ptr<ZQForIAPRegisterApi> m_iapRegisterApi;
  ui::WeakDelegate<ZQRPopPayViewModelUIDelegate> m_uiDelegate;

  std::shared_ptr<ZQRCommand> m_didClickedRechargeCommand;
  std::shared_ptr<ZQRCommand> m_sendPayRequestCommand;
  std::shared_ptr<ZQRCommand> m_calculatePriceCommand;
  std::shared_ptr<ZQRCommand> m_guestLogingCommand;
  std::shared_ptr<ZQRCommand> m_didClickedToBeVIPCommand;
  Observation m_guestObservation;
};

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRBookPriceCombineParser>)
Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRGatewaySerialApi>)
