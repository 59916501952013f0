#pragma once
// What the book's chapter list and the programme's audio list do alike: a header bar (the
// count and two buttons) over a table of section rows, the edit mode with its select-all
// button and delete bar, the delete confirmations, the storage warning before a batch
// download, the marks of the whole queue's pause and resume, the fly-to-player animation
// and the banner at the bottom edge. Each list keeps its own records, loading, play rules,
// range checks and wording, and answers the few questions below.
#include "ads/ui/ZQScreenAds.h"
#include "screen/ui/ZQBaseVC.h"
#include "detail/ui/ZQListScreenParts.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "download/ZQNewDownloadManagerDelegate.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBatchDeleteConfirmV;
class ZQBatchDownloadView;
class ZQSectionPlayAnimator;

class ZQChapterListBaseVC : public ZQBaseVC,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ZQCellDownloadDelegate,
                            public ZQNewDownloadManagerDelegate,
                            public ZQAdsSDKDisplayDelegate {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 55;
  // Below this many whole megabytes free a batch download warns first.
  static constexpr qint64 kLowStorageMB = 100;
  // At most this many items in one batch range.
  static constexpr qint64 kBatchLimit = 100;

  // The frames a list has of its own.
  struct Metrics {
    double headerHeight = 43;   // the bar above the table
    double bannerHeight = 50;   // the banner's place at the bottom edge
    double bannerRequest = 50;  // the height a banner is asked for with
    double editBarHeight = 54;  // the edit mode's delete bar
  };

  ~ZQChapterListBaseVC() override;

  ui::TableView* tableView() const { return m_table; }
  ZQSectionPlayAnimator* animator() const { return m_animator; }
  // The range dialog opened last, while it is alive.
  ZQBatchDownloadView* batchDownloadView() const { return m_batchDownloadView; }

  // ---- edit mode ----
  ZQBatchDeleteConfirmV* batchDeleteCancelOrSureView();
  ui::Button* batchDeleteAllSelectBtn();
  // Shows the edit mode's bars, or hides them when they show.
  void showBatchDeleteSureOrCancelView();
  virtual void onBatchDeleteCancelButtonEvent() = 0;
  virtual void onBatchDeleteSureButtonEvent() = 0;
  // Checks every row, or none when the button was selected.
  void onBatchDeleteAllSelectBtnEvent(ui::Button* button);

  // ---- queue notices ----
  void onAutoPauseAllUnCompleteMission() { markAllTasks(3); }
  void onAutoResumeAllUnCompleteMission() { markAllTasks(1); }
  virtual void onDidEnterBackground() = 0;

  // ---- banner ----
  ui::View* adView();
  void createAdView();
  void destoryAdsView();
  qint64 countFailLoadBannerAds() const { return m_countFailLoadBannerAds; }
  void adViewReceiveAd(ui::View* adView) override;
  void adViewRequestFail(ui::View* adView) override;
  // Only a member's banner goes away.
  void adViewNeedHide(ui::View* adView) override;
  void applicationDidBecomeActive();
  void applicationWillResignActive();

  void viewDidDisappear(bool animated) override;

  // ---- table ----
  // In the edit mode of the downloaded list a row shows its check flag.
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override {
    return ui::TableViewCellEditingStyle::None;
  }

 protected:
  ZQChapterListBaseVC(const Metrics& metrics, const QString& itemNoun, QObject* parent);

  // What the list answers.
  virtual bool showsDownloadedList() const = 0;
  virtual qint64 listItemCount() const = 0;
  // The edit mode's check flag of each row.
  virtual ObservableList<bool>& checkFlags() = 0;
  virtual qint64& checkedCount() = 0;
  // Sets the download state of every item of the running queue and reloads the rows.
  virtual void markAllTasks(qint64 status) = 0;

  // ---- building ----
  // The count label of the header, at the left, 14 points.
  ui::Label* addCountLabel(ui::View* parent, double width, const QColor& colour);
  // A header button: its title at 14 points in the text colour, its picture 10 points left.
  ui::Button* addHeaderButton(ui::View* parent, const QRectF& frame);
  // The hairline along the bottom of the header bar.
  void addHeaderLine(ui::View* header, const QColor& colour);
  // The table below the header, `height` high, with its section rows.
  void addListTable(double width, double height);
  // The notices of the queue's pause and resume and of the app going to the background.
  void observeQueueAndBackground();

  // ---- behaviour ----
  void setHeaderButtonsHidden(bool hidden);
  // "已选择N个…" in the count label; the delete bar is enabled while anything is checked.
  void updateSelectedCountDisplay();
  void reloadListRow(int row, ui::TableViewRowAnimation animation);
  // The fly-to-player animation from `row`, when `father` shows the now-playing item (in a
  // window, when `inWindow`).
  void animateRowToPlayer(ui::TableView* table, int row, ui::ViewController* father, bool inWindow);
  static void showAlert(const QString& title, const QString& message, const QStringList& items,
                        std::function<void(qint64)> completion);
  // The confirmation of deleting one downloaded item: `playing` refuses with "正在播放…不能删除",
  // otherwise `remove` runs.
  void confirmDeleteDownload(const QString& playingNoun, std::function<bool()> playing, std::function<void()> remove);
  // The confirmation of deleting the checked items: `anyPlaying` refuses, otherwise the
  // header buttons come back, "正在删除..." shows over `remove` and "删除成功" after it.
  void confirmDeleteChecked(const QString& playingNoun, std::function<bool()> anyPlaying, std::function<void()> remove);
  // Below kLowStorageMB free: the warning, whose "继续下载" runs `goOn`, and false.
  bool passesStorageCheck(std::function<void()> goOn);

  Metrics m_metrics;
  QString m_itemNoun;
  ui::TableView* m_table = nullptr;
  ui::Label* m_countLabel = nullptr;
  // The right button (batch download or delete) and the one left of it.
  ui::Button* m_btnBatch = nullptr;
  ui::Button* m_btnChange = nullptr;
  ZQSectionPlayAnimator* m_animator = nullptr;
  QPointer<ZQBatchDeleteConfirmV> m_batchDeleteCancelOrSureView;
  QPointer<ui::Button> m_batchDeleteAllSelectBtn;
  QPointer<ZQBatchDownloadView> m_batchDownloadView;
  qint64 m_countFailLoadBannerAds = 0;
};

}  // namespace zq
