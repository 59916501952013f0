#pragma once
// The store tab's category page: one group row per category group (sub-categories that
// open and close), then a "其他" header, the grid of single categories and a blank band.
// Taps open the category segment screen, the programme category screen, the announcer
// radio page or, for hot channels, what the router opens for the channel.
#include "platform/ui/CollectionView.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "store/ui/categories/ZQCategoryNotOpenCollectionView.h"
#include "store/ui/categories/ZQCategoryOpenCell.h"

#include <QPointer>

namespace zq {

class ZQCategoryNotOpenCollectionView;
class ZQListenBarCategoryVM;

class ZQListenBarCategoryVC : public ZQBaseEntityListVC,
                              public ZQCategoryOpenCellDelegate,
                              public ui::CollectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kGridTag = 10001;

  explicit ZQListenBarCategoryVC(QObject* parent = nullptr);
  ~ZQListenBarCategoryVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  ZQListenBarCategoryVM* viewModel() const { return m_viewModel; }
  bool refreshDataWhenViewWillAppear() const { return m_refreshDataWhenViewWillAppear; }
  // YES lets the cache answer first; NO asks the service.
  void requestDataWithCache(bool withCache);
  void cleanCache();
  void configurateGroupViewWithCell(ui::TableViewCell* cell);
  double groupViewHeigh() const;
  ZQCategoryNotOpenCollectionView* groupView() const { return m_groupView; }

  void ZQCategoryOpenCellDidTapOpenButton(ZQCategoryOpenCell* cell) override;
  void ZQCategoryOpenCellDidClickCategory(ZQCategoryOpenCell* cell, const ZQCategoryOpenCellItemPtr& item) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void didSelectItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& path) override;
  QSizeF referenceSizeForHeaderInSection(ui::CollectionView*, int) override { return QSizeF(0, 0); }
  QSizeF referenceSizeForFooterInSection(ui::CollectionView*, int) override { return QSizeF(0, 0); }

 private:
  ui::NavigationController* hostNavigation() const;
  void push(ui::ViewController* screen);

  ZQListenBarCategoryVM* m_viewModel = nullptr;
  QPointer<ZQCategoryNotOpenCollectionView> m_groupView;
  bool m_refreshDataWhenViewWillAppear = false;
};

}  // namespace zq
