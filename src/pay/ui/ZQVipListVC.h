#pragma once
// The screen of a VIP book list opened from the VIP zone: the custom bar with its title,
// back and now-playing items, one table under it with pull-down refresh and pull-up for
// more, the loading, empty and error states, and the cached rows first. Subclasses give
// the title, the row and the tap.
#include "screen/ui/ZQBaseEntityListVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

class ZQVipListVM;

class ZQVipListVC : public ZQBaseEntityListVC {
  Q_OBJECT
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  ZQVipListVM* listViewModel() const { return m_listViewModel; }
  void requestDataIgnoreCache(bool ignoreCache);

  int numberOfRowsInSection(ui::TableView*, int) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 protected:
  // Owns `viewModel`.
  ZQVipListVC(ZQVipListVM* viewModel, QObject* parent);
  virtual QString screenTitle() const = 0;
  // Marks the last row's cell.
  virtual void showLastRow(ui::TableViewCell* cell, bool last) = 0;
  virtual void didTapRow(int row) = 0;

 private:
  ZQVipListVM* m_listViewModel = nullptr;
};

}  // namespace zq
