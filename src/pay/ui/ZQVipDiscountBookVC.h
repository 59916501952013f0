#pragma once
// The members' free-read e-books ("会员限免读"); a tap opens the reader's book detail
// through the router.
#include "pay/ui/ZQVipListVC.h"

namespace zq {

class ZQVipDiscountBookVM;

class ZQVipDiscountBookVC : public ZQVipListVC {
  Q_OBJECT
 public:
  explicit ZQVipDiscountBookVC(QObject* parent = nullptr);

  ZQVipDiscountBookVM* viewModel() const { return m_viewModel; }

  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;

 protected:
  QString screenTitle() const override { return QStringLiteral("会员限免读"); }
  void showLastRow(ui::TableViewCell* cell, bool last) override;
  void didTapRow(int row) override;

 private:
  ZQVipDiscountBookVM* m_viewModel = nullptr;
};

}  // namespace zq
