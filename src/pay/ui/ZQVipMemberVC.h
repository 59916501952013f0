#pragma once
// The VIP membership page: an optional banner carousel, the user's membership card, the
// packages (each with its own buy button) followed by the agreement line, the privileges
// grid and the exchange-code row. Buys through the in-app purchase, renews through the
// quick sheet, and opens the service's pages for the agreement, the exchange code and
// each privilege. Callers create it with no arguments and push it.
#include <QPointer>
#include <memory>

#include "pay/ui/ZQVipMemberCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/banners/ZQCycleView.h"

namespace zq {

class ZQQuickVipPayVC;
class ZQStrategy;
class ZQVipMemberVM;

class ZQVipMemberVC : public ZQBaseVC,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public ZQCycleViewDelegate,
                      public ZQVipMemberCellDelegate {
  Q_OBJECT
 public:
  explicit ZQVipMemberVC(QObject* parent = nullptr);
  ~ZQVipMemberVC() override;

  ZQVipMemberVM* ownerVM() const { return m_ownerVM; }
  ui::TableView* contentTV();
  ZQCycleView* bannerCycleV();
  // The carousel when it was made (banners arrived), else null.
  ZQCycleView* existingBannerCycleV() const { return m_bannerCycleV; }
  bool agreementIsSelected() const { return m_agreementIsSelected; }
  // The renewal sheet while it shows.
  ZQQuickVipPayVC* quickPayVC() const;

  // "<mobile web host>/h5/codeswap?token=…&imei=…" and the agreement's address, every value
  // percent-encoded (a token or the Base64 device id may hold "+", "/" and "=").
  static QString exchangeCodeAddress();
  static QString agreementAddress();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void handleUserInfoChange();
  void handleSuccessPurchase();
  void didBackBarButonItem();

  // ---- carousel ----
  void didSelectView(ZQCycleView* cycleView, qint64 index) override;

  // ---- cells ----
  void vipMemberCellButtonDidEndClick(ZQVipMemberCell* cell, ui::Button* clickBtn) override;
  void vipMemberCellVipRightViewClick(ZQVipMemberCell* cell, const std::shared_ptr<ZQWebLinkViewModel>& viewModle) override;

  // ---- table ----
  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView*, int section) override;
  double heightForFooterInSection(ui::TableView*, int section) override;
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  ui::View* viewForFooterInSection(ui::TableView* table, int section) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  void buyPackage(ZQVipMemberCell* cell);
  void showRenewSheet();
  void presentLogin();
  void openWebPage(const QString& address);
  bool hasHeaderTitle(int section) const;

  ZQVipMemberVM* m_ownerVM = nullptr;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ZQCycleView> m_bannerCycleV;
  QPointer<ZQQuickVipPayVC> m_quickPayVC;
  bool m_agreementIsSelected = true;
};

}  // namespace zq
