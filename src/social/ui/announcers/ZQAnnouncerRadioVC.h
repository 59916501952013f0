#pragma once
// The announcers' radio ("主播电台"): under a bar of its own that fades in as the table
// scrolls, the programme-category grid over a stretching picture as the table's header, a
// strip of up to ten hot announcers and the recommended programmes of the kind shown
// ("热门" hottest or "最新" newest), page by page. A tile opens the radio category screen at
// that category; pulling the table down beyond 30 points reloads the page from the server.
// All data comes from the radio view model; the screen decides what shows and when.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <memory>

namespace zq {

namespace ui {
class Button;
class ScrollView;
}  // namespace ui

class ZQError;
class ZQErrorView;
class ZQLoadingView;
class ZQLoadingWaitingView;
class ZQNavigationBarPlayingButton;
class ZQProgramme;
class ZQRadioCategory;
class ZQRadioCategoryView;
class ZQRadioVCModel;

class ZQAnnouncerRadioVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  // The view states.
  enum ShowType { Content = 1, Loading = 2, Error = 3 };
  static constexpr int kHotestTag = 10001, kNewestTag = 10002;
  static constexpr int kFirstBadgeTag = 1001, kBadgeCount = 10;
  static constexpr double kBadgeWidth = 54, kBadgeHeight = 74, kStripHeight = 103;
  static constexpr double kPullToReload = -30, kFadeDistance = 64;

  explicit ZQAnnouncerRadioVC(QObject* parent = nullptr);

  ZQRadioVCModel* vcModel() const { return m_model; }
  double headerViewHeight() const { return m_headerViewHeight; }
  // The strip's gap between badges: 15, or 30 on a tablet.
  static double spacing();
  // The strip's scroll width for `count` announcers, never under its own width.
  static double stripContentWidth(int count, double stripWidth);

  // Made on first use.
  ui::TableView* contentTV();
  ZQRadioCategoryView* radioCategoryV();
  ui::View* navBarV();
  ZQErrorView* dataErrorV();
  ZQLoadingWaitingView* dataLoadingV();
  ui::View* navBarBgV() const { return m_navBarBgV; }
  ZQLoadingView* loadingView() const;
  ZQNavigationBarPlayingButton* playingItem() const;
  ui::Button* hotestBtn() const;
  ui::Button* newestBtn() const;
  ui::View* hotestBtnBgView() const { return m_hotestBtnBgView; }
  ui::View* newestBtnBgView() const { return m_newestBtnBgView; }
  ui::ScrollView* annScrollV() const;
  int viewShowType() const { return m_viewShowType; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void requestDataIgnoreCache(bool ignoreCache);
  void setViewShowType(int type);
  void refreshNavBarAlpha();
  void recommentProBtnTouch(ui::Button* button);
  void onBackButtonClicked();
  void openCategory(const std::shared_ptr<ZQRadioCategory>& category);

  int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewWillBeginDecelerating(ui::ScrollView* scrollView) override;

 private:
  void requestResultBlock(const std::shared_ptr<const ZQError>& error);
  void addHotAndNewBtnToCell(ui::TableViewCell* cell);
  void addRecommendAnnScrollVToCell(ui::TableViewCell* cell);
  void fillRecommendAnnScrollV();
  void selectProgrammeButton(bool hottest);
  void loadNextPage();
  const QList<std::shared_ptr<ZQProgramme>>& currentList() const;
  bool hasCategories() const;

  ZQRadioVCModel* m_model = nullptr;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ZQRadioCategoryView> m_radioCategoryV;
  QPointer<ZQNavigationBarPlayingButton> m_rightPlayingItem;
  QPointer<ui::View> m_navBarV;
  QPointer<ui::View> m_navBarBgV;
  QPointer<ZQLoadingView> m_loadingView;
  QPointer<ui::Button> m_hotestBtn, m_newestBtn;
  QPointer<ui::View> m_hotestBtnBgView, m_newestBtnBgView;
  QPointer<ui::ScrollView> m_annScrollV;
  QPointer<ZQErrorView> m_dataErrorV;
  QPointer<ZQLoadingWaitingView> m_dataLoadingV;
  int m_viewShowType = 0;
  double m_headerViewHeight = 0;
};

}  // namespace zq
