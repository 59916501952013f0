/*
 * Runs the page as a small state machine around one request. requstListenFolderListData writes
 * viewShowType, the observer registered in viewDidLoad passes the value to applyShowType, and that
 * leaves at most one of the table, loading, error and empty views visible. The table reads its
 * rows straight from m_folders, which a successful reply replaces as a whole. The views are built
 * on first use, and the error view's reload button runs the same request again. The observer has
 * to be in place before the first request, or the loading state would not reach the screen.
 */
#include "social/ui/collections/ZQEntityInFolderVC.h"

#include "API/ZQGetFolderByEntityApi.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/collections/ZQEntityCell.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
// Used both to register the cell class and to dequeue it; the two must agree for a row to get its
// cell.
const QString kEntityInFolderVCCellId = QStringLiteral("listenCollectionListCell");
constexpr int kEntityInFolderVCBlankTag = 1001;
}  // namespace

ZQEntityInFolderVC::ZQEntityInFolderVC(qint64 entityType, qint64 entityId, QObject* parent)
    : ZQBaseVC(parent), m_entityType(entityType), m_entityId(entityId) {
  setTitle(QStringLiteral("包含此书的听单"));
}

ZQEntityInFolderVC::~ZQEntityInFolderVC() {
  // The observer was added with this object as its key, so it is removed by the same key.
  viewShowType.removeObserver(this);
  NotificationCenter::defaultCenter().removeObserver(this);
}

void ZQEntityInFolderVC::setTrackingParams(const QVariant& params) { pageTrackingState(this).trackingParams = params; }

// The area under the custom bar: with bounds of 375 by 667 and a bar of 64 the list gets (0, 64,
// 375, 603).
QRectF ZQEntityInFolderVC::listFrame() {
  const double bar = customBarHeight();
  const QRectF b = view()->bounds();
  return QRectF(0, bar, b.width(), b.height() - bar);
}

void ZQEntityInFolderVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The callbacks hold a QPointer instead of the bare this, so one that runs after the page is
  // destroyed does nothing.
  QPointer<ZQEntityInFolderVC> self(this);
  viewShowType.observe(
      this,
      [self](const int& type, const int&) {
        if (self) self->applyShowType(type);
      },
      int(ObserveOption::EveryAssignment));
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("包含此书的听单"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(folderListTV());
  bringNavigationBarToFront(this);
  // Comes last because it assigns ShowLoading when there are no rows yet, which needs the observer
  // above and lays the status views out from the table's frame.
  requstListenFolderListData();
}

void ZQEntityInFolderVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // Written again on each appearance, so the entity id replaces whatever setTrackingParams stored
  // before.
  pageTrackingState(this).trackingParams = QVariantList{m_entityId};
  ZQShell::shared().hiddenTabBar();
}

void ZQEntityInFolderVC::viewDidLayoutSubviews() {
  ZQBaseVC::viewDidLayoutSubviews();
  // Tests the member instead of calling folderListTV(), so a layout pass does not create the
  // table.
  if (m_table) m_table->setFrame(listFrame());
}

void ZQEntityInFolderVC::backToPopViewController() {
  if (navigationController()) navigationController()->popViewController(true);
}

// Unlike the three status views, the table is not added to the page here; viewDidLoad does that,
// which puts it beneath the status views created later.
ui::TableView* ZQEntityInFolderVC::folderListTV() {
  if (m_table) return m_table;
  m_table = new ui::TableView;
  m_table->setFrame(listFrame());
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setBackgroundColor(style::kPageBackground);
  m_table->setRowHeight(kRowHeight);
  m_table->registerCellClass<ZQEntityCell>(kEntityInFolderVCCellId);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  return m_table;
}

ZQLoadingWaitingView* ZQEntityInFolderVC::dataLoadingV() {
  if (m_loadingView) return m_loadingView;
  // Covers exactly the list's area; asking for that frame builds the table if it does not exist
  // yet.
  m_loadingView = new ZQLoadingWaitingView(folderListTV()->frame());
  view()->addSubview(m_loadingView);
  return m_loadingView;
}

ZQErrorView* ZQEntityInFolderVC::dataErrorV() {
  if (m_errorView) return m_errorView;
  m_errorView = ZQErrorView::errorViewWithErrorMessage(QString(), QString());
  QPointer<ZQEntityInFolderVC> self(this);
  m_errorView->setReloadBtnTitle(QString(), [self] {
    if (self) self->requstListenFolderListData();
  });
  m_errorView->reloadButton()->setHidden(false);
  // Centred on the list, not on the whole page: a list from y 64 with height 603 gives a centre of
  // 365.5. The x stays as the view was created.
  m_errorView->setCenter(QPointF(m_errorView->center().x(), folderListTV()->frame().center().y()));
  view()->addSubview(m_errorView);
  return m_errorView;
}

ZQErrorView* ZQEntityInFolderVC::emptyView() {
  if (m_emptyView) return m_emptyView;
  m_emptyView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("还没有任何听单"));
  m_emptyView->setCenter(QPointF(m_emptyView->center().x(), folderListTV()->frame().center().y()));
  view()->addSubview(m_emptyView);
  return m_emptyView;
}

// The first call creates all the views through their accessors. Each is then hidden unless the
// type is its own, so ShowNone hides all four.
void ZQEntityInFolderVC::applyShowType(int type) {
  folderListTV()->setHidden(type != ShowList);
  dataLoadingV()->setHidden(type != ShowLoading);
  dataErrorV()->setHidden(type != ShowError);
  emptyView()->setHidden(type != ShowEmpty);
  // A status view created above was just added on top of its siblings, so the bar is raised again
  // to stay in front.
  bringNavigationBarToFront(this);
}

void ZQEntityInFolderVC::requstListenFolderListData() {
  // The loading view shows only while no rows are held; a repeated request with rows leaves the
  // current view up until the reply.
  if (m_folders.isEmpty()) viewShowType = ShowLoading;
  auto api = ZQGetFolderByEntityApi::initWithEntityType(m_entityType, m_entityId, kPageSize);
  QPointer<ZQEntityInFolderVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        // The cast relies on the request handed back being the api object started above. The rows
        // are stored first, because both the state chosen next and the reload read m_folders.
        self->m_folders = static_cast<ZQGetFolderByEntityApi&>(request).entityFolders;
        self->viewShowType = self->m_folders.isEmpty() ? ShowEmpty : ShowList;
        self->folderListTV()->reloadData();
      },
      [self](ZQRequest&) {
        // A failure shows the error view even when rows from an earlier reply are held; m_folders
        // itself is not cleared.
        if (self) self->viewShowType = ShowError;
      });
}

ui::TableViewCell* ZQEntityInFolderVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQEntityCell>(kEntityInFolderVCCellId, indexPath);
  if (!cell) return nullptr;
  cell->contentView()->setBackgroundColor(style::kWhite);
  cell->setDataSource(m_folders.value(indexPath.row));
  if (ui::View* blank = cell->contentView()->viewWithTag(kEntityInFolderVCBlankTag)) blank->setHidden(true);
  return cell;
}

void ZQEntityInFolderVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  const auto collection = m_folders.value(indexPath.row);
  // Without a collection for the row, or outside a navigation stack, the tap only clears the
  // selection.
  if (!collection || !navigationController()) return;
  auto* detail = new ZQListenCollectionDetailVC(collection);
  // Every holder opens as another user's first; the page turns own once its detail says so.
  detail->setDetailViewType(1);
  navigationController()->pushViewController(detail, true);
}

}  // namespace zq
