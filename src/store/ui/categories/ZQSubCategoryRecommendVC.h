#pragma once
// A category recommend page: the banner carousel as the table's header, then the rows of
// its view model (section titles, book grids, the listener-group row, spacers). Its
// carousel reports to the parent screen; "more" buttons ask the parent to select the
// sub-category's page. Any ZQCategoryRecommendPageVM drives it.
#include "screen/ui/ZQSegBarBaseChildVC.h"
#include "store/ui/home/ZQGroupCell.h"

#include <QPointer>

namespace zq {

class ZQCategoryRecommendPageVM;
class ZQCycleView;
class ZQTableCellViewModel;

class ZQSubCategoryRecommendVC : public ZQSegBarBaseChildVC, public ZQGroupCellDelegate {
  Q_OBJECT
 public:
  explicit ZQSubCategoryRecommendVC(QObject* parent = nullptr);
  ~ZQSubCategoryRecommendVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void setViewModel(ZQSegBarBaseChildVM* viewModel) override;

  ZQCategoryRecommendPageVM* pageViewModel() const;
  void requestDataIgonreCache(bool ignoreCache);
  void configurateBannerViewData();
  ZQCycleView* bannerCycleV();
  void addRefresh();

  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void ZQGroupCellDidSelectItem(ZQGroupCell* cell, ZQGroupCellItemView* item) override;

  bool respondsToDidAppearChildVM() const override { return true; }
  bool respondsToDidDisappearChildVM() const override { return true; }
  void didAppearChildVM(ZQSegBarBaseChildVM* viewModel) override;
  void didDisappearChildVM(ZQSegBarBaseChildVM* viewModel) override;

 private:
  std::shared_ptr<ZQTableCellViewModel> rowAt(const ui::IndexPath& path) const;
  ui::NavigationController* parentNavigation() const;
  void followScroll();

  QPointer<ZQCycleView> m_bannerCycleV;
};

}  // namespace zq
