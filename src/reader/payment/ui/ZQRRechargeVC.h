#pragma once
// The coin recharge screen over ZQRRechargeVM: the balance, the coin packs of the
// strategy with their price buttons, the notes with the help link, and the consumption
// records in the bar. A price button buys through the app's purchase flow; a success adds
// the pack's coins to the active user at once, then the service's balance follows. It
// closes itself when the logged-in user changes.
#include <QPointer>

#include "platform/ui/TableView.h"
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/payment/ui/ZQRRechargeVM.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRRechargeVC : public ZQRViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRRechargeVC";
  // The table starts this far below the bar.
  static constexpr double kTableTop = 102;

  explicit ZQRRechargeVC(std::shared_ptr<ZQRRechargeVM> viewModel, QObject* parent = nullptr);
  ~ZQRRechargeVC() override;
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRRechargeVM> model() const { return viewModelAs<ZQRRechargeVM>(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const ZQStrategyList& dataSource() const { return m_dataSource; }
  ui::Label* coinLabel() const { return m_coinLabel; }
  ui::TableView* contentTV();
  ui::View* tableHeaderV();
  ui::View* tableFooterV();
  // The help link of the footer.
  ui::Label* helpLabel() const { return m_helpLabel; }
  // The notes under "说明", the rate taken from the user's coin ratio.
  static QString notesText();
  static QString helpAddress();

  void payRecordBtn();
  void purchaseBtn(ui::Button* sender);
  void onTouchHelp();
  void handleForLoginNotification();
  void handleSuccessPurchase();
  void fetchUserInfo();

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_dataSource.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void setupMyCoin();
  void showCoin();
  void hidePlayingButton();

  ZQStrategyList m_dataSource;
  QPointer<ui::Label> m_coinLabel;
  QPointer<ui::Label> m_helpLabel;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ui::View> m_tableHeaderV;
  QPointer<ui::View> m_tableFooterV;
};

}  // namespace zq
