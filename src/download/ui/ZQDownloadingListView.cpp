/*
 * Keeps a list of shared download records and lets a table draw them. Bulk buttons, row actions
 * and edit mode pass commands to the download manager; its events come back, change the records in
 * place and ask for a repaint. getDownloadingList replaces the whole list from the database, while
 * events and row actions alter single records between reloads. Cells take their content from the
 * records, so a record has to change before its row is reloaded. Callbacks that may run later and
 * touch the view hold a QPointer to it and test it first.
 */
#include "download/ui/ZQDownloadingListView.h"

#include "API/ZQError.h"
#include "app/ZQTools.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQDownloadMissionCell.h"
#include "download/ui/ZQDownloadStyle.h"
#include "download/ui/ZQDownloadVC.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQDownloadState.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/CheckNetwork.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {
const QString kDownloadingListViewCellId = QStringLiteral("downloadingCellId");
constexpr double kDownloadingListViewButtonHeight = 34;
constexpr double kButtonTop = 10;

ZQNewDownloadManager& manager() { return ZQNewDownloadManager::sharedDownloadManager(); }

// The queue paused the record (it failed, or the user paused it) after the event was sent:
// a late start or progress event must not show it downloading again.
bool wasGivenUp(const ZQDownloadItem& item) {
  // Asks the downloader rather than the row, because the row's own status may be behind the queue.
  return ZQDownloader::sharedDownloadManager().downloadStatusForTaskId(item.dId, item.entityType) == ZQDownloadStatePaused;
}

// The id alone does not identify a download: id 7 of one entity type and id 7 of another are two
// records, so both fields must match.
bool sameRecord(const ZQDownloadItem& a, const ZQDownloadItem& b) {
  return a.dId == b.dId && a.entityType == b.entityType;
}

// Runs `fn` on the main thread: at once when already there, else posted.
void onMain(QObject* guard, std::function<void()> fn) {
  if (isMainThread()) {
    fn();
    return;
  }
  // A posted call can run after the view is gone. The callbacks passed in hold a raw this, so they
  // are dropped once the guard has become null.
  QPointer<QObject> alive(guard);
  dispatchMain([alive, fn = std::move(fn)] {
    if (alive) fn();
  });
}
}  // namespace

ZQDownloadingListView::ZQDownloadingListView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  const double w = frame.width();
  const double h = frame.height();
  m_downloadingTableView = new ui::TableView(ui::TableView::Style::Plain);
  m_downloadingTableView->setFrame(QRectF(0, 0, w, h - kTableBottomGap));
  m_downloadingTableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_downloadingTableView->setBackgroundColor(ZQTools::getGlobalBackgroundColor());
  m_downloadingTableView->setDataSource(this, this);
  m_downloadingTableView->setDelegate(this, this);
  addSubview(m_downloadingTableView);
  // Must come after the table's frame is set, because the bar is placed at the table's bottom
  // edge.
  setupButtons();
  m_nothingHintView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("当前没有要下载的内容"));
  m_nothingHintView->setCenter(QPointF(w / 2, h / 2));
  // No rows are loaded here. Until the first getDownloadingList the list is empty, yet the hint
  // stays hidden and the button bar visible.
  m_nothingHintView->setHidden(true);
  addSubview(m_nothingHintView);

  // Observed for the view's whole life (the centre drops them with this owner).
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // On the main thread the reload runs inside the notification itself, so the poster finds the
  // list already replaced when the post returns; from another thread it happens later.
  const auto reload = [this](const Notification&) { onMain(this, [this] { getDownloadingList(); }); };
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission), nullptr,
                     reload);
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission), nullptr,
                     reload);
  center.addObserver(this, QString::fromLatin1(ZQDownloadVCNotificationDownloadinglistStartEdit), nullptr,
                     [this](const Notification&) { onMain(this, [this] { startEdit(); }); });
  center.addObserver(this, QString::fromLatin1(ZQDownloadinglistVCNotificationDownloadinglistEndedEdit), nullptr,
                     [this](const Notification&) { onMain(this, [this] { endEdit(); }); });
}

ZQDownloadingListView::~ZQDownloadingListView() {
  // Clears the manager's delegate only if it is still this view; a delegate set by someone else in
  // the meantime keeps receiving events.
  if (manager().delegate() == this) manager().setDelegate(nullptr);
}

void ZQDownloadingListView::setupButtons() {
  const double w = bounds().width();
  m_btnBgView = new ui::View(QRectF(0, m_downloadingTableView->frame().bottom(), w, kBarHeight));
  m_btnBgView->setBackgroundColor(style::kEditingBar);
  auto* line = new ui::View(QRectF(0, 0, w, 1));
  line->setBackgroundColor(style::kEditingBarLine);
  m_btnBgView->addSubview(line);
  // Three equal buttons with four gaps of 15. For a width of 375, b is 105, the buttons start at
  // 15, 135 and 255, and the last ends at 360, leaving 15 on the right.
  const double b = (w - 60) / 3;
  const auto button = [this, b](double x, const QString& title, void (ZQDownloadingListView::*action)()) {
    auto* btn = new ui::Button;
    btn->setFrame(QRectF(x, kButtonTop, b, kDownloadingListViewButtonHeight));
    btn->setTitle(title);
    btn->setTitleColor(style::kWhite);
    btn->titleLabel()->setFont(ui::TextMetrics::shared().font(style::download::kRowTitleFontSize));
    btn->setBackgroundColor(style::kOrange);
    btn->layer().setCornerRadius(4);
    // The action is a member function pointer called on this view, so one lambda builds all three
    // buttons and they differ only in position, title and action.
    btn->addTarget(this, ui::TouchUpInside, [this, action](ui::Control*) { (this->*action)(); });
    m_btnBgView->addSubview(btn);
    return btn;
  };
  m_allDeleteButton = button(15, QStringLiteral("全部删除"), &ZQDownloadingListView::didClickDelete);
  m_allPauseButton = button(30 + b, QStringLiteral("全部暂停"), &ZQDownloadingListView::didClickPause);
  m_allStartButton = button(45 + 2 * b, QStringLiteral("全部开始"), &ZQDownloadingListView::didClickStart);
  addSubview(m_btnBgView);
}

void ZQDownloadingListView::getDownloadingList() {
  Q_ASSERT(isMainThread());
  ZQList<ZQDownloadItem> rows;
  // The callback writes to a local by reference, so this relies on it running before the call
  // returns. If it were made asynchronous, the list would be set empty here and the late write
  // would hit a dead variable.
  ZQDataManager::shareDataManger().getAllDownloadTaskInfoWithFinishBlock(
      [&rows](const ZQList<ZQDownloadItem>& list) { rows = list; }, nullptr);
  m_downloadingList = rows;
  m_downloadingTableView->reloadData();
  setEmptyState();
}

// Shows either the hint or the button bar, never both. It has to run after a change that can make
// the list empty or fill it again, since nothing else updates the two views.
void ZQDownloadingListView::setEmptyState() {
  const bool empty = m_downloadingList.isEmpty();
  m_nothingHintView->setHidden(!empty);
  m_btnBgView->setHidden(empty);
}

std::shared_ptr<ZQDownloadItem> ZQDownloadingListView::itemAt(int row) const {
  // Gives null for a row outside the list. Index paths from cells and the table may be older than
  // the latest reload, so callers test the result before using it.
  return row >= 0 && row < m_downloadingList.size() ? m_downloadingList.at(row) : nullptr;
}

// Looks at the statuses held in the rows, not at the database or the queue, so its answer is as
// fresh as the last reload or event.
bool ZQDownloadingListView::anyRowWithStatus(std::initializer_list<qint64> statuses) const {
  for (const auto& item : m_downloadingList)
    for (qint64 s : statuses)
      if (item->downloadStatus == s) return true;
  return false;
}

// ---- table ----

int ZQDownloadingListView::numberOfRowsInSection(ui::TableView*, int) { return int(m_downloadingList.size()); }

ui::TableViewCell* ZQDownloadingListView::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQDownloadMissionCell*>(table->dequeueReusableCell(kDownloadingListViewCellId));
  if (!cell) {
    cell = new ZQDownloadMissionCell(ui::TableViewCell::Style::Default, kDownloadingListViewCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->contentView()->setBackgroundColor(style::kWhite);
  }
  // Set for reused cells as well as new ones, so that the row's pause and continue actions reach
  // this view.
  cell->setDelegate(this, this);
  const auto item = itemAt(indexPath.row);
  if (!item) return cell;
  cell->configure(item);
  switch (item->downloadStatus) {
    case ZQDownloadStateWaiting:
    case ZQDownloadStatePaused:
      cell->updateDownloadProgress(item->downloadProgress);
      break;
    case ZQDownloadStateDownloading:
    case ZQDownloadStateRenewingUrl: {
      // The running transfer may be ahead of the record.
      ZQNewDownloadManager& m = manager();
      // The higher figure wins, so the bar does not jump back. With 0.40 in the record and 0.55 in
      // the manager the cell gets 0.55; with 0.30 in the manager, or another download running, no
      // progress is pushed here and the cell keeps what configure gave it.
      if (item->dId == m.downloadingTaskId() && m.progress() >= item->downloadProgress) {
        cell->updateDownloadProgress(m.progress());
      }
      break;
    }
    default:
      cell->updateDownloadProgress(0);
      break;
  }
  cell->setDownloadStatus(item->downloadStatus);
  // A download given up says why (a broken file, the network) until it is continued.
  cell->setFailureText(item->downloadStatus == ZQDownloadStatePaused ? manager().failureOfDownload(item->dId, item->entityType) : QString());
  return cell;
}

void ZQDownloadingListView::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQDownloadMissionCell*>(tableCell);
  if (!cell) return;
  // The last row's line runs to the left edge and the others are inset by 15: with three rows,
  // rows 0 and 1 get 15 and row 2 gets 0. Both values are written because cells are reused.
  cell->resetBottomLineLeftMargin(indexPath.row == int(m_downloadingList.size()) - 1 ? 0 : 15);
}

void ZQDownloadingListView::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
}

void ZQDownloadingListView::commitEditingStyle(ui::TableView* table, ui::TableViewCellEditingStyle style,
                                               const ui::IndexPath& indexPath) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  const auto item = itemAt(indexPath.row);
  if (!item) return;
  // The list is ordered by update time and need not match the queue: delete the queue's
  // own record of this download, or, when the queue does not hold it, its partial file and
  // its row directly.
  const ZQList<ZQDownloadItem> queue = ZQDownloader::sharedDownloadManager().taskArray();
  // Table row and queue position are different numbers: the download in row 0 may stand at
  // position 2 of the queue. The position found here counts in the list just fetched, so nothing
  // may change the queue before deleteOneDownloadTask uses it.
  qsizetype position = -1;
  for (qsizetype i = 0; i < queue.size(); ++i) {
    if (queue.at(i) && sameRecord(*queue.at(i), *item)) {
      position = i;
      break;
    }
  }
  if (position >= 0) {
    manager().deleteOneDownloadTask(position, [](const QString&) {});
  } else {
    deleteDownloadTMPFile(item->dId, item->entityType);
    ZQDBManager::shareDBManager().updateDownloadStatusAndSetLoclPathNull(item->dId, item->entityType);
  }
  // The record leaves the list before the table is told, so that numberOfRowsInSection already
  // returns the smaller count when the table handles the deletion.
  m_downloadingList.removeAt(indexPath.row);
  table->beginUpdates();
  table->deleteRows({indexPath}, ui::TableViewRowAnimation::Fade);
  table->endUpdates();
  // Removing a row can only lead to the empty state, not out of it, so the hint and bar need
  // changing just when the last row goes. The notification is also sent only then.
  if (m_downloadingList.isEmpty()) {
    setEmptyState();
    sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllUncompleteMission));
  }
}

// ---- bulk buttons ----

void ZQDownloadingListView::didClickDelete() {
  if (!m_downloadingList.isEmpty()) {
    QPointer<ZQDownloadingListView> self(this);
    auto* alert = new ZQAlertView(QStringLiteral("删除确认"), QStringLiteral("是否删除所有下载任务"),
                                  {QStringLiteral("取消"), QStringLiteral("删除")}, [self](qint64 index) {
                                    // The index follows the order of the titles: 0 is 取消 and 1 is
                                    // 删除, so reordering the titles means changing this test.
                                    if (index != 1) return;
                                    // Once confirmed, the deletion goes ahead even if the view has
                                    // been destroyed; the guard covers only the reload and the tip
                                    // that follow it.
                                    manager().deleteAllDownloadMissionCompletion([self](const QString&) {
                                      if (!self) return;
                                      self->getDownloadingList();
                                      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("删除所有任务"));
                                    });
                                  });
    auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    overlay->showView(alert, 0);
  }
  // This reload does not depend on the answer to the alert, and it also runs when the list was
  // empty. The rows removed by a confirmed deletion go with the reload in the completion above.
  getDownloadingList();
}

void ZQDownloadingListView::didClickPause() {
  // With no row waiting or downloading, the tap does nothing and shows no tip.
  if (!anyRowWithStatus({ZQDownloadStateWaiting, ZQDownloadStateDownloading})) return;
  if (!m_downloadingTableView->isEditing()) m_downloadingTableView->reloadData();
  manager().pauseAllDownloadMission(nullptr);
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("暂停下载"), QString());
}

void ZQDownloadingListView::didClickStart() {
  // Edit mode is left before the paused check, so the tap ends editing even when there is nothing
  // to start.
  if (m_downloadingTableView->isEditing()) {
    m_downloadingTableView->setEditing(false, true);
    m_downloadingTableView->reloadData();
  }
  if (!anyRowWithStatus({ZQDownloadStatePaused})) return;
  // The callback uses nothing of the view, so an allowed start still goes through if the view is
  // destroyed while the network check is pending.
  checkNetworkIsAllowDownload(m_ownerVC, [](bool allowed) {
    if (allowed) manager().resumeAllDownloadMission(nullptr);
  });
}

// ---- edit mode ----

void ZQDownloadingListView::startEdit() {
  m_downloadingTableView->setEditing(true, true);
  // Downloads are paused while rows can be deleted; endEdit and didClickStart are the ways back to
  // running.
  manager().pauseAllDownloadMission(nullptr);
  m_downloadingTableView->reloadData();
}

void ZQDownloadingListView::endEdit() {
  // Editing may already have ended through didClickStart, which asks for the resume itself.
  // Returning here avoids a second network check and a second resume.
  if (!m_downloadingTableView->isEditing()) return;
  m_downloadingTableView->setEditing(false, true);
  // One paused row is enough to ask for resuming all. Which rows were paused before editing began
  // is not remembered.
  if (!anyRowWithStatus({ZQDownloadStatePaused})) return;
  QPointer<ZQDownloadingListView> self(this);
  checkNetworkIsAllowDownload(m_ownerVC, [self](bool allowed) {
    if (!allowed) return;
    manager().resumeAllDownloadMission([self] {
      if (self) self->m_downloadingTableView->reloadData();
    });
  });
}

// ---- rows ----

void ZQDownloadingListView::pauseDownloadTask(ui::TableViewCell*, const ui::IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return;
  // The row's status changes before the manager is called, so the reload below shows the pause
  // without waiting for an event. Late progress events are then held off by wasGivenUp.
  item->downloadStatus = ZQDownloadStatePaused;
  manager().pauseOneDownloadMissionByEntityId(item->dId, item->entityType);
  m_downloadingTableView->reloadData();
}

void ZQDownloadingListView::continueDownloadTask(ui::TableViewCell*, const ui::IndexPath& indexPath) {
  const auto item = itemAt(indexPath.row);
  if (!item) return;
  QPointer<ZQDownloadingListView> self(this);
  // The record itself is captured, not the row number, because the list may be reloaded or
  // shortened before the check answers. Unlike the bulk start, nothing is continued if the view
  // has gone by then.
  checkNetworkIsAllowDownload(m_ownerVC, [self, item](bool allowed) {
    if (!allowed || !self) return;
    item->downloadStatus = ZQDownloadStateWaiting;
    // The waiting state draws the record's own progress, so the stored value is read again here
    // and the bar starts from what was saved.
    item->downloadProgress =
        ZQDBManager::shareDBManager().queryDownloadProgressFromDatabaseByAudioId(item->dId, item->entityType);
    manager().continueOneDownloadMission(item->dId, item->entityType);
    self->m_downloadingTableView->reloadData();
  });
}

// ---- download manager ----

void ZQDownloadingListView::reloadRowLater(const std::shared_ptr<ZQDownloadItem>& item) {
  QPointer<ZQDownloadingListView> self(this);
  dispatchMain([self, item] {
    if (!self) return;
    // The row is looked up when the posted call runs, not when it was requested. If row 3 was to
    // be reloaded and row 1 is deleted first, the record is found at row 2; if it has left the
    // list, nothing is reloaded.
    const qsizetype row = self->m_downloadingList.indexOf(item);
    if (row < 0) return;
    ui::TableView* table = self->m_downloadingTableView;
    table->beginUpdates();
    table->reloadRows({ui::IndexPath(0, int(row))}, ui::TableViewRowAnimation::None);
    table->endUpdates();
  });
}

void ZQDownloadingListView::downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) {
  Q_ASSERT(isMainThread());
  // Events that arrive while the flag is off are dropped, not queued, so the rows keep their old
  // state until a later event or a reload.
  if (!m_isShowed) return;
  for (const auto& item : m_downloadingList) {
    if (item->dId != id || item->entityType != entityType) continue;
    if (wasGivenUp(*item)) continue;
    item->downloadStatus = ZQDownloadStateDownloading;
    item->downloadProgress = progress;
    reloadRowLater(item);
  }
}

void ZQDownloadingListView::changeSectionToStartDownload(qint64 id) {
  Q_ASSERT(isMainThread());
  if (!m_isShowed) return;
  // The event names the id alone; the running record tells the entity type.
  const auto running = ZQDownloader::sharedDownloadManager().downloadingItem();
  for (const auto& item : m_downloadingList) {
    if (item->dId != id) continue;
    // If two rows share the id, the one whose type differs from the running download is skipped.
    // When no running record with this id is known, the first row with the id that was not given
    // up is taken.
    if (running && running->dId == id && running->entityType != item->entityType) continue;
    if (wasGivenUp(*item)) continue;
    item->downloadStatus = ZQDownloadStateDownloading;
    reloadRowLater(item);
    break;
  }
}

void ZQDownloadingListView::changeSectionToFinishStatus(qint64 id) {
  Q_ASSERT(isMainThread());
  if (!m_isShowed) return;
  for (const auto& item : m_downloadingList) {
    if (item->dId != id) continue;
    item->downloadStatus = ZQDownloadStateFinished;
    break;
  }
  // The rows are taken anew from the database, so whether the finished one remains depends on what
  // is stored there, not on the status set above.
  getDownloadingList();
}

// Not tied to m_isShowed, so a failure is recorded and its message shown even when the page is not
// visible. Without an error the row is still marked paused, only without a tip.
void ZQDownloadingListView::downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) {
  Q_ASSERT(isMainThread());
  if (error) ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
  for (const auto& item : m_downloadingList) {
    if (item->dId != id) continue;
    item->downloadStatus = ZQDownloadStatePaused;
    break;
  }
  // Reloading passes the paused row through cellForRowAtIndexPath again, which fetches the failure
  // text from the manager.
  m_downloadingTableView->reloadData();
}

}  // namespace zq
