#pragma once
// The "下载中" page of the download screen: one row per chapter or programme audio that
// waits, downloads or is paused, and a bar of bulk buttons under the table. While the
// screen is visible the page is the download manager's delegate and moves its rows with
// the downloads; it enters and leaves an edit mode (deleting single rows) when the screen
// says so, and reloads from the database whenever the set of downloads changes.
//
// Main thread only: the manager's events, taps and the screen's notifications all arrive
// there, and notifications posted elsewhere hop to it. Single-row reloads are posted to
// the next turn of the main loop, after the event that asked for them has returned.
#include "detail/ui/ZQSectionlistCell.h"
#include "download/ZQNewDownloadManagerDelegate.h"
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class Button;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQDownloadItem;
class ZQErrorView;

class ZQDownloadingListView : public ui::View,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ZQCellDownloadDelegate,
                              public ZQNewDownloadManagerDelegate {
 public:
  static constexpr double kRowHeight = 60;
  static constexpr double kBarHeight = 54;
  static constexpr double kTableBottomGap = 50;

  explicit ZQDownloadingListView(const QRectF& frame, QObject* parent = nullptr);
  // Stops being the download manager's delegate if it still is.
  ~ZQDownloadingListView() override;

  // Reloads the rows from the database.
  void getDownloadingList();
  quint64 getDownloadingItemCount() const { return quint64(m_downloadingList.size()); }
  const ZQList<ZQDownloadItem>& downloadingList() const { return m_downloadingList; }

  bool isShowed() const { return m_isShowed; }
  void setIsShowed(bool showed) { m_isShowed = showed; }
  ui::ViewController* ownerVC() const { return m_ownerVC; }
  void setOwnerVC(ui::ViewController* owner) { m_ownerVC = owner; }

  ui::TableView* downloadingTableView() const { return m_downloadingTableView; }
  ui::View* btnBgView() const { return m_btnBgView; }
  ui::Button* allDeleteButton() const { return m_allDeleteButton; }
  ui::Button* allPauseButton() const { return m_allPauseButton; }
  ui::Button* allStartButton() const { return m_allStartButton; }
  ZQErrorView* nothingHintView() const { return m_nothingHintView; }

  // The bulk buttons.
  void didClickDelete();
  void didClickPause();
  void didClickStart();

  // ---- table ----
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void commitEditingStyle(ui::TableView* table, ui::TableViewCellEditingStyle style,
                          const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  // ---- rows ----
  void pauseDownloadTask(ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void continueDownloadTask(ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;

  // ---- download manager ----
  void downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) override;
  void changeSectionToStartDownload(qint64 id) override;
  void changeSectionToFinishStatus(qint64 id) override;
  void downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) override;

 private:
  void setupButtons();
  void setEmptyState();
  bool anyRowWithStatus(std::initializer_list<qint64> statuses) const;
  // Reloads one row on the next turn, if it still shows that record.
  void reloadRowLater(const std::shared_ptr<ZQDownloadItem>& item);
  void startEdit();
  void endEdit();
  std::shared_ptr<ZQDownloadItem> itemAt(int row) const;

  ZQList<ZQDownloadItem> m_downloadingList;
  bool m_isShowed = false;
  QPointer<ui::ViewController> m_ownerVC;
  ui::TableView* m_downloadingTableView = nullptr;
  ui::View* m_btnBgView = nullptr;
  ui::Button* m_allDeleteButton = nullptr;
  ui::Button* m_allPauseButton = nullptr;
  ui::Button* m_allStartButton = nullptr;
  ZQErrorView* m_nothingHintView = nullptr;
};

}  // namespace zq
