#pragma once
// A page of the author column: its category's authors, one row each, with pull-down
// refresh, pull-up for more, and the loading, empty and error states. A tap opens the
// author's books through the reader's services.
#include "screen/ui/ZQSegBarBaseChildVC.h"

namespace zq {

class ZQSubAuthorChildVM;

class ZQRHomeAuthorChildVC : public ZQSegBarBaseChildVC {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 85;

  explicit ZQRHomeAuthorChildVC(QObject* parent = nullptr);

  ZQSubAuthorChildVM* authorViewModel() const;

  void viewDidLoad() override;
  void addRefresh();
  void setViewModel(ZQSegBarBaseChildVM* viewModel) override;
  void requestDataIgnoreCache(bool ignoreCache);

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
};

}  // namespace zq
