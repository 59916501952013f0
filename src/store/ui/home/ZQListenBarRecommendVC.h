#pragma once
// The store tab's recommend page: one table with the banner carousel as its header, the
// five entry buttons, the daily picks and one block of rows per recommendation section
// (title, grid, attached links, separator pictures or a gap). Every tap goes to the router
// with its statistics kind. The carousel runs only while it is in view, the page is the
// store's current one and neither launch window is up.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/categories/ZQBKCategoryCells.h"
#include "store/ui/home/ZQAttachRecommendCell.h"
#include "store/ui/home/ZQGroupCell.h"
#include "store/ui/home/ZQHomeEnterCell.h"
#include "store/ui/home/ZQSeprateAdsCell.h"
#include "widgets/ui/banners/ZQCycleView.h"

#include <QPointer>

namespace zq {

class ZQListenBarRecommendVM;
class ZQRecommend;

class ZQListenBarRecommendVC : public ZQBaseVC,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ZQCycleViewDelegate,
                               public ZQBKCategorySingleColCellDelegate,
                               public ZQGroupCellDelegate,
                               public ZQSeprateAdsCellDelegate,
                               public ZQAttachRecommendCellDelegate,
                               public ZQHomeEnterCellDelegate {
  Q_OBJECT
 public:
  // Statistics kinds handed to the router.
  enum : quint64 { kStatMore = 0, kStatBanner = 1, kStatAttach = 2, kStatSeparate = 3, kStatPerDay = 4, kStatEnter = 5 };

  explicit ZQListenBarRecommendVC(QObject* parent = nullptr);
  ~ZQListenBarRecommendVC() override;

  ZQListenBarRecommendVM* vcModel() const { return m_vcModel; }
  ui::TableView* contentTV();
  ZQCycleView* bannerCycleV();
  bool refreshDataWhenViewWillAppear() const { return m_refreshDataWhenViewWillAppear; }
  qint64 actualCurShowIndex() const { return m_actualCurShowIndex; }
  void setActualCurShowIndex(qint64 index);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void refreshDataSoureWithIgnoreCache(bool ignoreCache);
  void startBannerCycleAnimation();
  double caculateRecommendCellHeightWithRecommend(const std::shared_ptr<ZQRecommend>& recommend, const ui::IndexPath& path);
  static quint64 getGroupCellTypeWithPublishType(qint64 publishType);
  // The five entry buttons' entities, as the row gets them.
  ZQList<ZQEntity> entryEntities() const;

  // Table.
  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;

  // Taps and carousel reports.
  void didSelectView(ZQCycleView* cycleView, qint64 index) override;
  void cycleViewDidChangedCurrentIndex(ZQCycleView* cycleView, qint64 index) override;
  void homeEnteryCellWithEntity(const std::shared_ptr<ZQEntity>& entity) override;
  void didTouchLeftImageHappened(ZQBKCategorySingleColCell* cell) override;
  void ZQGroupCellDidSelectItem(ZQGroupCell* cell, ZQGroupCellItemView* item) override;
  void touchAttachRecommendEntity(ZQAttachRecommendCell* cell, const std::shared_ptr<ZQEntity>& entity) override;
  void touchAdsEntity(ZQSeprateAdsCell* cell, const std::shared_ptr<ZQEntity>& entity) override;

  void cleanCache();
  void appDidEnterForeGround();
  void addRecommendVCNotice();
  void removeRecommendVCNotice();
  void addRefresh();

 private:
  void open(const std::shared_ptr<ZQBaseModel>& item, quint64 statisticsType);
  void observeLaunchWindows();
  double bannerHeight() const;

  ZQListenBarRecommendVM* m_vcModel = nullptr;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ZQCycleView> m_bannerCycleV;
  bool m_refreshDataWhenViewWillAppear = false;
  qint64 m_actualCurShowIndex = 0;
};

}  // namespace zq
