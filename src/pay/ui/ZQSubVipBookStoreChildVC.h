#pragma once
// A page of the VIP book store: its category's VIP books, one row each, with pull-down
// refresh, pull-up for more, and the loading, empty and error states. A page shown again
// only reloads its table; a tap opens the book's detail.
#include "screen/ui/ZQSegBarBaseChildVC.h"

namespace zq {

class ZQSubVipBookStoreChildVM;

class ZQSubVipBookStoreChildVC : public ZQSegBarBaseChildVC {
  Q_OBJECT
 public:
  explicit ZQSubVipBookStoreChildVC(QObject* parent = nullptr);

  ZQSubVipBookStoreChildVM* vipViewModel() const;

  void viewDidLoad() override;
  void setViewModel(ZQSegBarBaseChildVM* viewModel) override;
  void requestDataIgnoreCache(bool ignoreCache);

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
};

}  // namespace zq
