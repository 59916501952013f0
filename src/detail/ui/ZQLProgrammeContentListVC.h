#pragma once
// The "声音列表" page of a programme screen: under a 43-point header (audio count, "排序",
// batch button) a table of the programme's audios, online or downloaded, with loading,
// error and empty states, tap to play, each row's play and download state, single and
// batch downloads, batch delete in an edit mode, the order bar, and a banner at the
// bottom edge.
//
// Everything runs on the main thread: the download manager calls its delegate there, and
// replies, alerts and network questions answer there later, holding the page weakly. The
// recursive lock guards the audio list against re-entry from those callbacks (pausing a
// download that has not started reports the pause from inside the pause call).
#include "ads/ui/ZQScreenAds.h"
#include "detail/ui/ZQChangeOrderView.h"
#include "detail/ui/ZQChapterListBaseVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>
#include <memory>
#include <mutex>

namespace zq {

class ZQErrorView;
class ZQLoadingWaitingView;
class ZQLProgrammeContentListVCModel;
class ZQLProgrammeDetailVC;
class ZQProgramme;
class ZQProgrammeAudio;

class ZQLProgrammeContentListVC : public ZQChapterListBaseVC, public ZQChangeOrderViewDataSource {
  Q_OBJECT
 public:
  static constexpr double kHeaderHeight = 43;
  static constexpr double kBannerHeight = 50;
  static constexpr double kDeleteBarHeight = 54;
  static constexpr const char* kLockName = "kZQLProgrammeAudioListLockName";
  // Shared with the chapter list: the first play's hint has been shown on this device.
  static constexpr const char* kFirstPlayHintKey = kListFirstPlayHintKey;

  explicit ZQLProgrammeContentListVC(std::shared_ptr<ZQProgramme> programme, QObject* parent = nullptr);
  ~ZQLProgrammeContentListVC() override;

  ZQLProgrammeContentListVCModel* vcModel() const { return m_vcModel; }
  ZQLProgrammeDetailVC* fatherVC() const { return m_fatherVC; }
  void setFatherVC(ZQLProgrammeDetailVC* father) { m_fatherVC = father; }
  // True once a load has ended (rows, empty or failed); observed by the programme screen.
  Observable<bool>& isLoadData() { return m_isLoadData; }
  bool isEnterFromListenerGroup() const { return m_isEnterFromListenerGroup; }
  void setIsEnterFromListenerGroup(bool on) { m_isEnterFromListenerGroup = on; }
  QString lockName() const { return QString::fromLatin1(kLockName); }

  // ---- loading ----
  // Shows the loading state and asks the model; the model may answer twice.
  void loadData();
  void refreshContentListTable();
  // Re-reads the stored download state of every audio not yet downloaded.
  void refreshAudioListStatus();

  // ---- header, list type, order bar ----
  // Sets the model's shown list type; the header follows on the next turn of the main queue.
  void changeDisplayListType(qint64 type);
  void changeActuallyListType(qint64 type);
  void updateListCountLabel();
  void onBtnChangeTouchUpInside();
  bool enableBtnChangeType() override;
  qint64 getSelectedAreaIndex() override;
  void onDidEnterBackground() override;
  // Dismisses `object` when it is an order bar; forgets it when it is this page's.
  void dismissChangeOrderView(QObject* object);

  // ---- play ----
  bool isPlayerPlayingWithSection(const ZQProgrammeAudio& audio) const;
  void playWithSection(const std::shared_ptr<ZQProgrammeAudio>& audio);
  // The fly-to-player animation from the row of `audioId`, when the now-playing item shows.
  void executeAnimationWithTableView(ui::TableView* table, const ui::IndexPath& indexPath, qint64 audioId);
  void scrollToCurPlayingSectionWithAnimation(bool animated);
  void scrollSectionlistBySectionId(qint64 audioId, bool animated);
  // A new run of the app as far as the first play's hint is concerned.
  static void resetFirstPlayHintForTesting();

  // ---- batch download and delete ----
  void onBtnBatchTouchUpInside();
  void getReadyAllAudiosDownload();
  void getReadySelectAudiosDownload();
  // The storage warning, then the range checks; true when the batch may start now.
  bool validFromSection(qint64 from, qint64 to, qint64 sub);
  void showAlterViewAndStartBatchDownloadFrom(qint64 start, qint64 end);
  void onBatchDeleteCancelButtonEvent() override;
  void onBatchDeleteSureButtonEvent() override;
  void startListEditting();
  void endListEditting();
  qint64 downloadFromIndex() const { return m_downloadFromIndex; }

  // ---- views ----
  ui::Label* audioCountLabel() const { return m_countLabel; }
  ui::Button* btnChange() const { return m_btnChange; }
  ui::Button* btnBatch() const { return m_btnBatch; }
  ZQChangeOrderView* changeOrderView() const { return m_changeOrderView; }
  ZQErrorView* errorView();
  ZQErrorView* emptyView();
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  // The row of `audioId` in the shown list, or -1.
  int rowOfAudioId(qint64 audioId);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void resizeSubviewFrame();

  // ---- table ----
  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  double estimatedHeightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  // Rows keep their place in edit mode: the check mark sits where the download button was.
  bool shouldIndentWhileEditingRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  // ---- row actions ----
  void addDownloadTaskToDownloadManager(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void pauseDownloadTask(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void continueDownloadTask(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void deleteDownloadFromFileSystem(ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void sectionCellCheckStateDidChanged(ui::TableViewCell* cell, const ui::IndexPath& path, bool checked) override;

  // ---- download manager ----
  void downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) override;
  void changeSectionToStartDownload(qint64 id) override;
  void changeSectionToFinishStatus(qint64 id) override;
  void changeSectionToPauseDownload(qint64 id) override;

 private:
  bool showsDownloadedList() const override;
  qint64 listItemCount() const override;
  ObservableList<bool>& checkFlags() override;
  qint64& checkedCount() override;
  void markAllTasks(qint64 status) override;
  void createContentViews();
  void initializeContentViews();
  void registerNotificationEvent();
  void onListDelivered();
  void onListFailed(const QString& message);
  void onSelectedIndexPathsChanged(const ListChange<bool>& change);
  void onOrderSelected(QObject* bar, bool hasUserInfo);
  void onChangeListType(QObject* bar);
  std::shared_ptr<ZQProgrammeAudio> audioAt(qint64 row);
  // Reloads the row of `audioId` now, if it is still in the list.
  void reloadRowOfAudio(qint64 audioId, ui::TableViewRowAnimation animation = ui::TableViewRowAnimation::None);
  // Posts that reload to the next turn of the main queue.
  void postReloadOfAudio(qint64 audioId);
  // Steps 2–4 of the range check; shows the reason and answers false on a refusal.
  bool validRange(qint64 from, qint64 to);
  void askNetworkAndStartBatch(qint64 from, qint64 to, bool reevaluateEntry);
  void openRangeSheet(qint64 start, qint64 end, bool reopened);
  void closeDetailScreenAfterLastDelete();
  void checkFatherDownloadEntry(bool knownDownloading);

  ZQLProgrammeContentListVCModel* m_vcModel = nullptr;
  QPointer<ZQLProgrammeDetailVC> m_fatherVC;
  Observable<bool> m_isLoadData;
  bool m_isEnterFromListenerGroup = false;
  qint64 m_downloadFromIndex = 0;
  std::shared_ptr<std::recursive_mutex> m_recursiveLock;
  ui::View* m_headerView = nullptr;
  QPointer<ZQChangeOrderView> m_changeOrderView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_emptyView;
  QPointer<ZQLoadingWaitingView> m_loadingWaitingView;
};

}  // namespace zq
