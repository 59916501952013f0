#pragma once
// The wallet: six fixed coin packs, each with a buy button showing its price, the rules
// below the list and a bar button to the payment records. A purchase runs through a new
// recharge model; its outcome shows in an alert. No balance is shown.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <QStringList>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQStrategy;

class ZQMyWalletVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kListGap = 102;
  explicit ZQMyWalletVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void initTableViewDataSource();
  void setupNavBar();
  void didBackBarButonItem();
  void payRecordBtn();
  void purchaseBtn(ui::Button* sender);
  // Kept empty: the screen shows no balance.
  void fetchUserInfo() {}
  void setupMyCoin() {}

  // A pack as the recharge model's product: the identifier as listed, the coins after its
  // last ".", the price text without "￥". None for a row outside the list.
  std::shared_ptr<ZQStrategy> productForRow(int row) const;

  ui::TableView* contentTV();
  ui::View* tableHeaderV();
  ui::View* tableFooterV();
  // Each pack: title, price text, product identifier.
  const QList<QStringList>& dataSource() const { return m_dataSource; }

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_dataSource.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void showOutcome(int row, bool success);

  QList<QStringList> m_dataSource;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ui::View> m_tableHeaderV;
  QPointer<ui::View> m_tableFooterV;
};

}  // namespace zq
