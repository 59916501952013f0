#pragma once
// The chapter purchase sheet's state, for one book and the chapter the listener tapped:
// the book's price (from the stored row while it is less than a day old, else from the
// service), the purchase choices and the selected one, and the amounts, balances and
// discount line the sheet shows. The price loads, the amounts and the purchase with its
// bookkeeping are the pay library's (ZQChapterPurchase); this model calls them and keeps
// what the sheet shows in step.
#include "API/ZQError.h"
#include "models/ZQListenPriceModel.h"
#include "pay/ZQChapterPurchase.h"
#include "pay/ZQListenBuyModel.h"
#include "platform/ui/IndexPath.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace zq {

class ZQPurchaseViewModel : public ZQBaseVCModel, public std::enable_shared_from_this<ZQPurchaseViewModel> {
 public:
  using Success = std::function<void()>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;
  using LoadSuccess = std::function<void(ZQPurchaseViewModel* viewModel)>;
  using LoadFailure = std::function<void(const ZQErrorPtr& error, ZQPurchaseViewModel* viewModel)>;
  using BuySuccess = std::function<void(const QList<qint64>& sectionIndexs, ZQPurchaseViewModel* viewModel)>;

  static constexpr double kCacheLifeSeconds = ZQChapterPurchase::kCacheLifeSeconds;
  static constexpr qint64 kCodeOffShelf = ZQChapterPurchase::kCodeOffShelf;

  // A view model for the sheet opened on section `index`; its first choice is selected.
  static std::shared_ptr<ZQPurchaseViewModel> initWithIndex(qint64 index);
  explicit ZQPurchaseViewModel(qint64 index);

  // ---- state ----
  double rawAmount() const { return m_rawAmount; }
  // The member price of the selected choice (the member factor applied whoever the user
  // is), as the sheet's note shows it; 0 when no choice is selected.
  double amount() const;
  qint64 amountTenths() const;
  const std::shared_ptr<ZQListenPriceModel>& bookPrice() const { return m_bookPrice; }
  const ZQList<ZQListenBuyModel>& buyModels() const { return m_buyModels; }
  qint64 currentIndex() const { return m_currentIndex; }
  ui::IndexPath selectedIndexPath() const { return m_selectedIndexPath; }
  void setSelectedIndexPath(const ui::IndexPath& path);
  // The choice at the selected row, or none.
  std::shared_ptr<ZQListenBuyModel> selectedBuyModel() const;
  qint64 remainChapterCount() const { return m_remainChapterCount; }
  qint64 inputChapterCount() const { return m_inputChapterCount; }
  void setInputChapterCount(qint64 count) { m_inputChapterCount = count; }

  // ---- the active user ----
  static qint64 ticketBalance();
  static double balanceCoin();
  static bool haveVIP();
  bool haveDiscountPlan() const;
  // Whether tickets and coins cover what the active user pays for the selected choice.
  bool isBalanceEnough() const;
  // The member discount line for a member, else the member discount's name; none without
  // discounts.
  QString discountText() const;

  // ---- loading ----
  // Fresh when 0 < now − stamp < 86400 s on the process clock.
  static bool checkBookPriceCacheIsValidWithBook(qint64 bookId);
  // The stored price when fresh (the view model is loaded from it), else none.
  std::shared_ptr<ZQListenPriceModel> getCachedPriceByBookId(qint64 bookId);
  void initBookInfoWithBookId(qint64 bookId);
  // The book detail screen's refresh of the bought marks and the stored price row. Either
  // block may be empty.
  static void cachePriceFromServerByBookId(qint64 bookId, Success success, Failure failure);
  void getPriceFromServerByBookId(qint64 bookId, LoadSuccess success, LoadFailure failure);

  // ---- choices ----
  // The unbought sections of `price` from `sectionIndex` on; none when it is not unbought.
  static ZQSectionIndexs getRemainPayChapterWithWithPriceModel(const ZQListenPriceModel* price, qint64 sectionIndex);
  // Completes the custom choice with `count` chapters and selects it.
  void changeCustomItmTextWithCount(qint64 count);

  // ---- buying ----
  // Both blocks are called at most once, exactly one of them.
  void buyBookSectionsByBuyModel(const std::shared_ptr<ZQListenBuyModel>& choice, BuySuccess success,
                                 LoadFailure failure);

  // The order total (whole fen) and the coin payment's due (whole coins) of `choice` for the
  // active user, as the purchase sends them.
  qint64 orderTotalForBuyModel(const ZQListenBuyModel& choice) const;
  qint64 coinPaymentDueForBuyModel(const ZQListenBuyModel& choice) const;

  // ---- notifications ----
  void postZQPurchaseDidFinishOnePuchaseActionNotification(const std::shared_ptr<ZQListenBuyModel>& choice,
                                                           const std::shared_ptr<ZQListenPriceModel>& olderPrice,
                                                           qint64 bookId, const ZQErrorPtr& error);
  void postZQPurchaseDidFinishRefreshSectionsNotification();

 private:
  double m_rawAmount = 0;
  std::shared_ptr<ZQListenPriceModel> m_bookPrice;
  ZQList<ZQListenBuyModel> m_buyModels;
  qint64 m_currentIndex = 0;
  ui::IndexPath m_selectedIndexPath{0, 0};
  qint64 m_remainChapterCount = 0;
  qint64 m_inputChapterCount = 0;
};

}  // namespace zq
