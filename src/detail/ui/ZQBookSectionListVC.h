#pragma once
// Page 1 of a book detail screen: the book's chapters, online in pages of 50 or only the
// downloaded ones. Under a 43-point top bar (chapter count, range and batch buttons) a
// table lists the loaded chapters; pulls at either end bring the neighbouring page; a tap
// plays a chapter after the purchase, membership and network checks or opens the prompt
// that stands in the way. A banner may sit at the bottom edge.
#include "ads/ui/ZQScreenAds.h"
#include "app/ui/ZQBaseVC.h"
#include "detail/ui/ZQListScreenParts.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "download/ZQNewDownloadManagerDelegate.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QVariant>
#include <memory>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBookDetail;
class ZQBookSectionListVM;
class ZQErrorView;
class ZQLoadingWaitingView;
class ZQQuickVipPayVC;
class ZQSection;
class ZQSectionPlayAnimator;

class ZQBookSectionListVC : public ZQBaseVC,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ZQCellDownloadDelegate,
                            public ZQNewDownloadManagerDelegate,
                            public ZQAdsSDKDisplayDelegate {
  Q_OBJECT
 public:
  static constexpr double kTopBarHeight = 43;
  static constexpr double kRowHeight = 55;
  static constexpr double kBannerHeight = 50;
  static constexpr double kNewBannerHeight = 48;
  static constexpr qint64 kPageSize = 50;
  // The user-defaults key that marks the first play's hint as shown (shared with the
  // programme's audio list).
  static constexpr const char* kFirstPlayHintKey = kListFirstPlayHintKey;

  explicit ZQBookSectionListVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent = nullptr);
  ~ZQBookSectionListVC() override;

  ZQBookSectionListVM* ownerVM() const { return m_vm.get(); }
  // The list type the play manager is told when this page starts playback; setting it
  // sets the shown list type too.
  qint64 enterListType() const { return m_enterListType; }
  void setEnterListType(qint64 type);
  // 0 online chapters, 1 downloaded ones; observed by the book detail screen.
  Observable<qint64>& sectionListType() { return m_sectionListType; }
  void setSectionListType(qint64 type) { m_sectionListType.set(type); }
  // 0 ascending, otherwise descending.
  quint64 displaySortType() const { return m_displaySortType; }

  // 0 loading, 1 the list, 2 no network, 3 request failed, 4 resource missing; any other
  // value changes nothing.
  void changeSectionlistDisplayWithOption(qint64 option);
  qint64 displayOption() const { return m_display; }
  // Shows these chapters (the downloaded list reads its own), installs the pulls, then
  // plays the chapter to play, if one was asked for.
  void refreshSectionListWithSections(const ZQList<ZQSection>& sections);
  // Takes the order and count of a newer detail and shows "共N章节".
  void refreshTotalSectionWithBookDetail(const std::shared_ptr<ZQBookDetail>& detail);
  void scrollToCurPlayingSectionWithAnimation(bool animated);

  // ---- loading and paging ----
  // The first load around the chapter to show (the playing one, the one to play, or the
  // first of the book's order).
  void loadSectionlistData();
  // A neighbouring page: direction 0 the page before `index`, 2 the page after; flag 0
  // puts it in front, 1 at the end.
  void loadRefreshSectionDataWithIndex(qint64 index, qint64 direction, qint64 flag);
  // Online list: a pull-down header and a load-more footer; downloaded list: neither.
  void checkRefreshViewShouldBeDisable(quint64 sortType = 0);
  void headerRefreshing();
  void footerRefreshing();
  void scrollSectionlistBySectionIndex(qint64 index, bool animated);
  void scrollSectionlistBySectionId(qint64 sectionId, bool animated);
  void changeDisplayListType(qint64 type);
  // The edit mode's check flag of each loaded row, built on first read after it was cleared.
  ObservableList<bool>& selectedIndexPaths();
  void clearSelectedIndexPaths() { m_selectedIndexPaths.reset(); }
  void refreshSectionListStatus();

  // ---- play ----
  bool isPlayerPlayingWithSection(const ZQSection& section) const;
  // The fly-to-player animation from the tapped row of the chapter `sectionId`; nothing
  // when that chapter is no longer loaded or its row is out of sight.
  void executeAnimationWithTableView(ui::TableView* table, const ui::IndexPath& indexPath, qint64 sectionId);
  void playWithSection(const ZQSection& section);
  // A new run of the app as far as the first play's hint is concerned.
  static void resetFirstPlayHintForTesting();

  // ---- prompts ----
  bool haveVIP() const;
  void willShowPurchaseViewWithIndex(qint64 index);
  void showBecomeVipTipView(qint64 index, bool canDwon);
  void showChapterDownTipView(bool purchase, qint64 sectionIndex);
  void jumpQuickVipPayVCforPayType(qint64 payType, qint64 defaultProductIndex);
  ZQQuickVipPayVC* showedquickPayVC() const;

  // ---- banner ----
  ui::View* adView();
  void createAdView();
  void showAdView();
  void destoryAdsView();
  qint64 countFailLoadBannerAds() const { return m_countFailLoadBannerAds; }
  void adViewReceiveAd(ui::View* adView) override;
  void adViewRequestFail(ui::View* adView) override;
  void adViewNeedHide(ui::View* adView) override;
  void applicationDidBecomeActive();
  void applicationWillResignActive();

  // ---- notifications ----
  void onPurchaseSuccessNotification(const std::optional<QVariantMap>& userInfo);
  void onDidRefreshSectionsSuccessNotification();
  void onAccountDidChangedNotification();

  ui::ViewController* fatherVC() const { return m_father; }
  void setFatherVC(ui::ViewController* father) { m_father = father; }
  void setTrackingParams(const QVariant& params);

  ui::TableView* tableView() const { return m_table; }
  ui::View* topView() const { return m_topView; }
  ui::Label* sectionCountLabel() const { return m_sectionCountLabel; }
  ui::Button* btnChangeArea() const { return m_btnChangeArea; }
  ui::Button* btnRightBtn() const { return m_btnRightBtn; }
  ZQErrorView* errorView();
  ZQLoadingWaitingView* sectionsLoadingView();
  ZQSectionPlayAnimator* animator() const { return m_animator; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void resizeSubviewFrame();

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void createSubviews();
  void registerNotificatoinEvent();
  void unregisterNotificationEvent();
  std::shared_ptr<ZQSection> sectionAt(qint64 row);
  ui::ViewController* promptHost();
  // Adds the pages' chapters that are not loaded yet (by id) to the loaded list.
  void mergePage(const ZQList<ZQSection>& page, bool inFront);

  std::shared_ptr<ZQBookSectionListVM> m_vm;
  qint64 m_enterListType = 0;
  Observable<qint64> m_sectionListType;
  quint64 m_displaySortType = 0;
  qint64 m_display = 1;
  qint64 m_countFailLoadBannerAds = 0;
  QPointer<ui::ViewController> m_father;
  QPointer<ZQQuickVipPayVC> m_showedquickPayVC;
  std::unique_ptr<ObservableList<bool>> m_selectedIndexPaths;
  ui::TableView* m_table = nullptr;
  ui::View* m_topView = nullptr;
  ui::Label* m_sectionCountLabel = nullptr;
  ui::Button* m_btnChangeArea = nullptr;
  ui::Button* m_btnRightBtn = nullptr;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  ZQSectionPlayAnimator* m_animator = nullptr;
  QSizeF m_laidOutSize;
};

}  // namespace zq
