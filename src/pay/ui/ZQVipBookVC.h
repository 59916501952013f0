#pragma once
// A VIP audiobook list of the VIP zone ("会员抢先听" or "会员限免听"), titled with its
// category's description; a tap opens the book's detail.
#include "pay/ui/ZQVipListVC.h"

#include <memory>

namespace zq {

class ZQCustomCategory;
class ZQVipBookVM;

class ZQVipBookVC : public ZQVipListVC {
  Q_OBJECT
 public:
  // `type` 1 first listen, 0 free listen.
  ZQVipBookVC(std::shared_ptr<ZQCustomCategory> category, qint64 type, QObject* parent = nullptr);

  ZQVipBookVM* viewModel() const { return m_viewModel; }

  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;

 protected:
  QString screenTitle() const override;
  void showLastRow(ui::TableViewCell* cell, bool last) override;
  void didTapRow(int row) override;

 private:
  ZQVipBookVM* m_viewModel = nullptr;
};

}  // namespace zq
