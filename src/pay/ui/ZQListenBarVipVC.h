#pragma once
// The VIP zone, the listen tab's fourth page: one table with the banner carousel as its
// header, the privileges row with its buy or renew button, up to four sections of VIP
// books (title row with "more", cover grid, gap) and, for users who are not members, a
// row inviting them to join. Its view model answers from the cache first; each load also
// refreshes the logged-in user's information. Payments and user changes re-read the
// membership state without a request.
#include "pay/ui/ZQVipPrivilegeCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/home/ZQGroupCell.h"
#include "widgets/ui/banners/ZQCycleView.h"

#include <QPointer>

namespace zq {

class ZQEntity;
class ZQListenBarVipVM;

class ZQListenBarVipVC : public ZQBaseVC,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public ZQCycleViewDelegate,
                         public ZQVipPrivilegeCellDelegate,
                         public ZQGroupCellDelegate {
  Q_OBJECT
 public:
  explicit ZQListenBarVipVC(QObject* parent = nullptr);
  ~ZQListenBarVipVC() override;

  ZQListenBarVipVM* vcModel() const { return m_vcModel; }
  bool refreshDataWhenViewWillAppear() const { return m_refreshDataWhenViewWillAppear; }
  // Created on first use.
  ZQCycleView* bannerCycleV();
  ui::TableView* contentTV();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // One load of the zone and a refresh of the user information.
  void refreshDataSoureWithIgnoreCache(bool ignoreCache);
  void freshUserInfo();
  void configurateBannerViewData();
  // Starts the banner's automatic scrolling while the page is on screen (below).
  void startBannerCycleAnimation();
  // Whether the listen tab's pager has this page in view (a page shown on its own always
  // is); the pager tells it as it moves. The banner steps only while the page is on
  // screen: in view, between its appearance and its disappearance.
  void setShownInPager(bool shown);
  bool isShownInPager() const { return m_shownInPager; }
  bool isOnScreen() const;

  // Privileges row and invite row.
  void didClickBuyVipButton() override;
  void didTouchVipIconWithWebAddress(const QString& webAddress) override;
  // Banner, grid item and a section's "more" button.
  void didSelectView(ZQCycleView* cycleView, qint64 index) override;
  void ZQGroupCellDidSelectItem(ZQGroupCell* cell, ZQGroupCellItemView* item) override;
  void pushVCWithDataSource(const std::shared_ptr<ZQEntity>& entity);
  // The grid's cell type for a section head's publish type.
  static quint64 getGroupCellTypeWithPublishType(qint64 publishType);
  // The invite row's text for the current screen.
  static QString vipIntroduceText();

  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  // The index of the invite section, or -1 for a member.
  int inviteSection() const;

 private:
  void addRecommendVCNotice();
  void removeRecommendVCNotice();
  ui::TableViewCell* vipIntroduceCell(ui::TableView* table);
  ui::NavigationController* navigation() const;
  void push(ui::ViewController* vc);
  int bookSectionCount() const;

  ZQListenBarVipVM* m_vcModel = nullptr;
  bool m_refreshDataWhenViewWillAppear = false;
  bool m_shownInPager = true;
  QPointer<ZQCycleView> m_bannerCycleV;
  QPointer<ui::TableView> m_contentTV;
};

}  // namespace zq
