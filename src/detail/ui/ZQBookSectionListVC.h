#pragma once
// Page 1 of a book detail screen: the book's chapters, online in pages of 50 or only the
// downloaded ones. Under a 43-point top bar (chapter count, range and batch buttons) a
// table lists the loaded chapters; pulls at either end bring the neighbouring page; a tap
// plays a chapter after the purchase, membership and network checks or opens the prompt
// that stands in the way. A banner may sit at the bottom edge.
#include "detail/ui/ZQChapterListBaseVC.h"
#include "ads/ui/ZQScreenAds.h"
#include "detail/ui/ZQChooseArea.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <atomic>
#include <memory>
#include <mutex>

namespace zq {

class ZQBBookDetailVC;
class ZQBookDetail;
class ZQBookSectionListVM;
class ZQErrorView;
class ZQLoadingWaitingView;
class ZQQuickVipPayVC;
class ZQSection;
class ZQSectionlistCell;

class ZQBookSectionListVC : public ZQChapterListBaseVC, public ZQChooseAreaDataSource {
  Q_OBJECT
 public:
  static constexpr double kTopBarHeight = 43;
  static constexpr double kBannerHeight = 50;
  static constexpr double kNewBannerHeight = 48;
  static constexpr qint64 kPageSize = 50;
  static constexpr double kEditBarHeight = 54;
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
  // Whether the loaded chapters end with the book's last one in the list's order, and
  // the footer saying so ("no more") or offering the next page.
  bool listReachesTheEnd();
  void showWhetherMoreFollows();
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

  // ---- single downloads ----
  // The row operations; the row's chapter is looked up by id, never by a row index that
  // may be stale.
  void addDownloadTaskToDownloadManager(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void pauseDownloadTask(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void continueDownloadTask(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void deleteDownloadFromFileSystem(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  // The download manager's events; any thread. Row reloads go to the main thread.
  void downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) override;
  void changeSectionToStartDownload(qint64 id) override;
  void changeSectionToFinishStatus(qint64 id) override;
  void changeSectionToPauseDownload(qint64 id) override;
  void downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) override;
  // Whether an add of one chapter waits for the manager's answer.
  bool hasPendingSingleAdd() const;

  // ---- top bar, range chooser and edit mode ----
  void onTopButtonTouchEvent(ui::Button* button);
  ZQChooseArea* chooseAreaView() const { return m_chooseAreaView; }
  bool enableBtnChangeType() override;
  qint64 getSelectedAreaIndex() override;
  QList<bool> disableArrayWithAreaCount(qint64 areaCount, qint64 areaSize) override;
  void onChooseAreaChangeListTypeNotification(const Notification& n);
  void onChooseAreaDidSelectedAreaNotification(const Notification& n);
  void onChooseAreaDidSelectedSameAreaNotification(const Notification& n);
  void onDidEnterBackground() override;
  void onBatchDeleteCancelButtonEvent() override;
  void onBatchDeleteSureButtonEvent() override;
  void sectionCellCheckStateDidChanged(ui::TableViewCell* cell, const ui::IndexPath& path, bool checked) override;
  qint64 selectedCount() const { return m_selectedCount; }

  // ---- batch download and delete ----
  void onBatchDownloadButtonClicked(ui::Button* button);
  void getReadyForBatchDownload();
  qint64 getDefaultToSectionWithFromeSection(qint64 from) const;
  bool validFromSection(qint64 from, qint64 to, qint64 subSection);
  ZQBatchDownloadView* showBatchViewWithFromSection(qint64 from, qint64 to, qint64 subSection);
  void showAlterViewAndStartBatchDownloadFrom(qint64 start, qint64 end);
  // Whether the blocking overlay of a batch add is up.
  bool isAddingBatch() const { return m_addingBatch; }
  void onBatchDeleteSection(std::function<void()> finish);

  // ---- banner ----
  void showAdView();

  // ---- notifications ----
  void onPurchaseSuccessNotification(const std::optional<QVariantMap>& userInfo);
  void onDidRefreshSectionsSuccessNotification();
  void onAccountDidChangedNotification();

  ui::ViewController* fatherVC() const { return m_father; }
  void setFatherVC(ui::ViewController* father) { m_father = father; }
  void setTrackingParams(const QVariant& params);

  ui::View* topView() const { return m_topView; }
  ui::Label* sectionCountLabel() const { return m_countLabel; }
  ui::Button* btnChangeArea() const { return m_btnChange; }
  ui::Button* btnRightBtn() const { return m_btnBatch; }
  ZQErrorView* errorView();
  ZQLoadingWaitingView* sectionsLoadingView();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  void resizeSubviewFrame();

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  bool showsDownloadedList() const override;
  qint64 listItemCount() const override;
  ObservableList<bool>& checkFlags() override { return selectedIndexPaths(); }
  qint64& checkedCount() override { return m_selectedCount; }
  void markAllTasks(qint64 status) override;
  void createSubviews();
  ZQBBookDetailVC* bookDetailVC() const;
  void checkFatherDownloadEntry(bool knownDownloading);
  // Row of the chapter `sectionId` now, or -1; call with the list locked or on the main thread.
  int rowOfSectionId(qint64 sectionId);
  // Posts a refresh of the chapter's row to the main thread; pending refreshes of one
  // chapter are merged, and a chapter that is gone by then refreshes nothing. A row on
  // screen (outside edit mode) is set up again in its own cell, any other is reloaded.
  void postReloadOfSection(qint64 sectionId);
  void reloadRowOfSection(qint64 sectionId, ui::TableViewRowAnimation animation = ui::TableViewRowAnimation::None);
  void refreshRowOfSection(qint64 sectionId);
  // Sets a row's cell up for the chapter of its row, as the row shows it.
  void configureRow(ZQSectionlistCell* cell, const ui::IndexPath& path);
  // Sets the state of the chapter `sectionId` under the lock; false when it is not loaded.
  bool setSectionState(qint64 sectionId, std::optional<qint64> status, std::optional<double> progress);
  void refreshRowAfterEvent(qint64 sectionId, qint64 status, std::optional<double> progress);
  void queueOneSection(const std::shared_ptr<ZQSection>& section);
  void restoreStoredState(qint64 sectionId);
  void onLeftCountIsZero();
  void closeAfterLastDownloadedSection();
  void enterEditMode();
  void leaveEditMode();
  void observeSelectedIndexPaths();
  void validThenQueue(qint64 from, qint64 to, qint64 subSection, bool callFather);
  bool validate(qint64 from, qint64 to, qint64 subSection, bool callFather);
  // The start, end, quota and batch-limit checks, each failing with its alert.
  bool validRangeChecks(qint64 from, qint64 to, qint64 subSection);
  bool takeOwnChooser(const Notification& n);
  void onListReplacedWhileEditing();
  void askNetworkThenFetch(qint64 from, qint64 to, bool callFather);
  void fetchAndStart(qint64 from, qint64 to, bool callFather);
  ZQBatchDownloadView* openRangeDialog(qint64 from, qint64 to, int editState, const QString& title,
                                       std::function<void(qint64, qint64)> confirm);
  void endBatchOverlay();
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
  QPointer<ui::ViewController> m_father;
  QPointer<ZQQuickVipPayVC> m_showedquickPayVC;
  std::unique_ptr<ObservableList<bool>> m_selectedIndexPaths;
  ui::View* m_topView = nullptr;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QSizeF m_laidOutSize;

  QPointer<ZQChooseArea> m_chooseAreaView;
  qint64 m_selectedCount = 0;
  bool m_selectedObserved = false;
  // Chapters whose add waits for the manager's answer.
  QSet<qint64> m_pendingAdds;
  bool m_addingBatch = false;
  // Reloads posted and not yet run, by chapter id; touched from any thread.
  std::mutex m_reloadMutex;
  QSet<qint64> m_pendingReloads;
  // The last audio id a progress event named and the book its download row belongs to,
  // so a running download asks the database once, not every second.
  std::mutex m_entityMutex;
  qint64 m_lastProgressAudioId = 0;
  qint64 m_lastProgressEntityId = -1;
  // A check of the father's download item is posted and has not run yet (index 1: the
  // one that knows a download runs).
  std::atomic<bool> m_fatherCheckPending[2] = {false, false};
};

}  // namespace zq
