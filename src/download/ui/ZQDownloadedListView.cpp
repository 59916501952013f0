/*
 * Shows the finished downloads in a table, with a hint on top when there are none.
 * getDownloadedList queries the data manager on the calling thread and swaps the rows in on the
 * main thread, where the table callbacks read them. Selecting a row opens the detail screen of the
 * book or programme the item belongs to. Deleting asks first, works from a background queue and
 * finishes by calling getDownloadedList, so a row disappears through a fresh query and not by
 * editing the list in place.
 */
#include "download/ui/ZQDownloadedListView.h"

#include "app/ZQTools.h"
#include "data/ZQDataManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "download/DownloadFiles.h"
#include "download/ui/ZQDownloadArt.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"

#include <QPointer>

namespace zq {

namespace {
const QString kDownloadedListViewCellId = QStringLiteral("downloadedListCellId");
}  // namespace

ZQDownloadedListView::ZQDownloadedListView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerDownloadArt();
  m_downloadedTableView = new ui::TableView(ui::TableView::Style::Plain);
  m_downloadedTableView->setFrame(bounds());
  m_downloadedTableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_downloadedTableView->setBackgroundColor(ZQTools::getGlobalBackgroundColor());
  m_downloadedTableView->setDataSource(this, this);
  m_downloadedTableView->setDelegate(this, this);
  addSubview(m_downloadedTableView);
  m_nothingHintView =
      ZQErrorView::errorViewWithErrorMessage(QStringLiteral("尚无下载书籍"), QStringLiteral("下载到本地，无网络时也能听"));
  m_nothingHintView->setCenter(QPointF(frame.width() / 2, frame.height() / 2));
  // Hidden until a load has shown that the list is empty, so the hint does not appear before the
  // rows are known.
  m_nothingHintView->setHidden(true);
  addSubview(m_nothingHintView);
}

void ZQDownloadedListView::getDownloadedList() {
  ZQList<ZQDownloadItem> rows;
  // The callback fills a local variable by reference, so this relies on the query calling it
  // before it returns. If it is not called, rows stays empty and the hint is shown.
  ZQDataManager::shareDataManger().getAllDownloadEntityInfoWithFinish(
      [&rows](const ZQList<ZQDownloadItem>& list) { rows = list; }, nullptr);
  QPointer<ZQDownloadedListView> self(this);
  // The list is replaced and the table reloaded in one main-thread step, so the row count and the
  // cells come from the same list. The block holds its own copy of rows, because the local ends
  // with this call, and it does nothing if the view has gone by then.
  dispatchMain([self, rows] {
    if (!self) return;
    self->m_downloadedList = rows;
    self->m_nothingHintView->setHidden(!rows.isEmpty());
    self->m_downloadedTableView->reloadData();
  });
}

int ZQDownloadedListView::numberOfRowsInSection(ui::TableView*, int) { return int(m_downloadedList.size()); }

ui::TableViewCell* ZQDownloadedListView::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQBooklistCell*>(table->dequeueReusableCell(kDownloadedListViewCellId));
  if (!cell) {
    cell = new ZQBooklistCell(ui::TableViewCell::Style::Default, kDownloadedListViewCellId, ZQBooklistCellTypeDownload);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    // Set once when the cell is made; a reused cell still reports its deletions to this view.
    cell->setDelegate(this, this);
  }
  cell->setupCellDataWithDownload(m_downloadedList.value(indexPath.row));
  return cell;
}

void ZQDownloadedListView::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQBooklistCell*>(tableCell);
  if (!cell) return;
  // The last row's line starts at the left edge and closes the list. With three rows, row 2 gets
  // margin 0 while rows 0 and 1 get 15.
  cell->resetBottomLineLeftMargin(indexPath.row == int(m_downloadedList.size()) - 1 ? 0 : 15);
}

void ZQDownloadedListView::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const auto item = m_downloadedList.value(indexPath.row);
  // Stays null when there is no item, when its type is neither book nor programme, or when belong
  // is not of the matching class. The tap then only deselects the row.
  ui::ViewController* detail = nullptr;
  if (item && item->entityType == ZQPlayerEntityBook) {
    if (auto book = std::dynamic_pointer_cast<ZQBookDetail>(item->belong)) {
      auto* vc = new ZQBBookDetailVC(book, 1, nullptr);
      vc->setViewIndex(1);
      detail = vc;
    }
  } else if (item && item->entityType == ZQPlayerEntityProgramme) {
    if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(item->belong)) {
      auto* vc = new ZQLProgrammeDetailVC(programme);
      vc->setContentActuallyListType(1);
      vc->setViewIndex(1);
      detail = vc;
    }
  }
  if (detail) {
    // The view pushes on the navigation stack of the tab selected in the shell, as it holds no
    // controller itself.
    ui::NavigationController* nav = ZQShell::shared().currentSelectedNavigationController();
    if (nav) {
      nav->pushViewController(detail, true);
    } else {
      // Without a navigation controller nothing takes over the new screen, so it is freed here.
      delete detail;
    }
  }
  table->deselectRowAtIndexPath(indexPath, true);
}

void ZQDownloadedListView::deleteDidFinishWithCell(ZQBooklistCell* cell) {
  const ui::IndexPath path = m_downloadedTableView->indexPathForCell(cell);
  // The item is looked up now and held by the dialog's block, so a reload while the dialog is open
  // cannot turn the deletion onto another row.
  const auto item = m_downloadedList.value(path.row);
  if (!item) return;
  QPointer<ZQDownloadedListView> self(this);
  // The same wording for programmes.
  auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("是否确定删除此书已下载的全部章节?"),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [self, item](qint64 index) {
                                  // The index follows the button titles: 0 cancels and 1 confirms.
                                  if (index != 1) return;
                                  dispatchBackground(QueuePriority::Default, [self, item] {
                                    // Progress display belongs to the main thread. This block is
                                    // queued before the deletion starts, and so ahead of the one
                                    // that dismisses it.
                                    dispatchMain([] {
                                      ui::ProgressHud::show(QStringLiteral("正在删除..."),
                                                            ui::ProgressHud::MaskType::Black);
                                    });
                                    // Moves itself to the main thread, so the deletion may call it
                                    // from any thread. The progress display is dismissed even if
                                    // this view is gone; only the reload needs the view.
                                    const auto done = [self] {
                                      dispatchMain([self] {
                                        ui::ProgressHud::dismiss();
                                        if (self) self->getDownloadedList();
                                      });
                                    };
                                    if (item->entityType == ZQPlayerEntityBook) {
                                      deleteAllCompleteDownloadMissionFromeFileSystemWithBook(
                                          std::dynamic_pointer_cast<ZQBook>(item->belong), done);
                                    } else if (item->entityType == ZQPlayerEntityProgramme) {
                                      deleteAllCompleteDownloadMissionFromFileSystemWithProgramme(
                                          std::dynamic_pointer_cast<ZQProgramme>(item->belong), done);
                                    }
                                  });
                                });
  // Sized to the screen and not to this page, so the overlay also covers the bars around it.
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

}  // namespace zq
