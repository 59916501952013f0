#pragma once
// A pushed screen that shows a set of pages under one title: the custom navigation bar,
// the segment bar with one title per page, and a horizontally paging collection view with
// one page screen per cell. The bar, swipes between pages and the page picker (opened
// from the bar's more button) stay in step. The screen loads its page set when it has no
// pages yet. Page screens are child screens for the screen's whole life; there are as
// many as the cells the collection view makes, each rebound to the page its cell shows.
#include "platform/ui/CollectionView.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "screen/ui/ZQSegBarBaseVM.h"
#include "screen/ui/ZQSegmentBar.h"
#include "screen/ui/ZQSegmentItemSelectView.h"
#include "tracking/ZQPageTracking.h"
#include "widgets/ui/segments/ZQCollectionView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>
#include <QVector>

namespace zq {

class ZQSegBarBaseChildVC;

class ZQSegmentBarVC : public ZQBaseEntityListVC,
                       public ZQSegmentBarDelegate,
                       public ui::CollectionViewDataSource,
                       public ui::CollectionViewDelegate {
  Q_OBJECT
 public:
  // Keeps the page set (and owns it from now on when it has no QObject parent).
  explicit ZQSegmentBarVC(ZQSegBarBaseVM* viewModel, QObject* parent = nullptr);
  ~ZQSegmentBarVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void setupNaviBar();
  void setupUI();
  void requestData();
  // Selects page `index` from code (the picker, set-up, subclasses).
  void setSelectIndex(qint64 index);
  void segmentBarDidSelectIndex(ZQSegmentBar* bar, qint64 index) override;

  int numberOfItemsInSection(ui::CollectionView*, int section) override;
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& path) override;
  void bindDataWithCell(ui::CollectionViewCell* cell, const ui::IndexPath& path);
  ui::ViewController* getChildViewControllerWithView(ui::View* view) const;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;
  void scrollCollectionViewToIndex(qint64 index);
  void didBackBarButonItem();

  // Created on first access.
  ZQSegmentBar* segmentBar();
  ZQSegmentItemSelectView* itemSelectView();
  ZQCollectionView* collectionView();
  bool hasSegmentBar() const { return m_segmentBar; }

  bool showSegment() const { return m_showSegment; }
  void setShowSegment(bool on) { m_showSegment = on; }
  bool autoHideMoreButton() const { return m_autoHideMoreButton; }
  void setAutoHideMoreButton(bool on) { m_autoHideMoreButton = on; }
  qint64 selectIndex() const { return m_selectIndex; }
  ZQSegBarBaseVM* viewModel() const { return m_viewModel; }

  // The page set's pages as the usage tracking reads them.
  QVector<ZQSegmentBarChild> trackChildren() const;
  // The native-ad placement the screen registers (a build-time value).
  static qint64 nativeAdPlacement();

 private:
  QPointer<ZQSegBarBaseVM> m_viewModel;
  QPointer<ZQSegmentBar> m_segmentBar;
  QPointer<ZQSegmentItemSelectView> m_itemSelectView;
  QPointer<ZQCollectionView> m_collectionView;
  bool m_showSegment = false;
  bool m_autoHideMoreButton = true;
  qint64 m_selectIndex = 0;
};

}  // namespace zq
