/*
 * Shows a list of listen collections, with an ad row mixed in for hot folders, and opens the
 * detail page of a tapped one. The model fetches and keeps the collections; its answers come back
 * here, set viewShowType and reload the table. An observer of viewShowType then decides which of
 * the table, loading, error and empty views is visible. Everything that works with rows must go
 * through adRow and collectionIndex, since a row number and a position in the data can differ by
 * one.
 */
#include "social/ui/collections/ZQListenFolderListVC.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "detail/ui/ZQCollectFlow.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/collections/ZQBigListenCollectionCell.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVCModel.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kListenFolderListVCCellId = QStringLiteral("ZQBigListenCollectionCell");
constexpr int kListenFolderListVCBlankTag = 1001;
}  // namespace

ZQListenFolderListVC::ZQListenFolderListVC(qint64 folderType, QObject* parent)
    : ZQBaseVC(parent), m_vcModel(new ZQListenFolderListVCModel(this)) {
  m_vcModel->folderType = folderType;
}

// Both kinds of observer were registered under this object, so both are removed under it.
ZQListenFolderListVC::~ZQListenFolderListVC() {
  viewShowType.removeObserver(this);
  NotificationCenter::defaultCenter().removeObserver(this);
}

void ZQListenFolderListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  QPointer<ZQListenFolderListVC> self(this);
  // The observer must be in place before the request at the end of this method, which may set the
  // loading state straight away. It runs on every assignment, so setting the same state again also
  // applies it.
  viewShowType.observe(
      this,
      [self](const int& type, const int&) {
        if (self) self->applyShowType(type);
      },
      int(ObserveOption::EveryAssignment));
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(kCollectionItemsChangedNotification), nullptr,
                     [self](const Notification&) {
                       if (self) self->collectionItemsChanged();
                     });
  // A change of user redraws the existing rows; it does not fetch the list again.
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr, [self](const Notification&) {
    if (self && self->m_table) self->m_table->reloadData();
  });
  if (m_vcModel->folderType <= 4) {
    addLeftBackBarItem(this);
    addRightNavigationPlayingBarItem(this);
  }
  view()->addSubview(folderListTV());
  // The table gets a header or a footer, never both, and the header is checked first. With
  // neither, header() and footer() have nothing to give, which is why their results are tested
  // before use.
  if (m_vcModel->checkNeedShowHeadRefreshView()) {
    zq_addLegendHeaderWithRefreshingBlock(folderListTV(), [self] {
      if (self) self->headerRefresh();
    });
  } else if (m_vcModel->checkNeedShowTailRefreshView()) {
    zq_addGifFooterWithRefreshingBlock(folderListTV(), [self] {
      if (self) self->footerRefresh();
    });
  }
  // The table was added after the bar and would otherwise lie above it.
  bringNavigationBarToFront(this);
  requstListenFolderListData();
}

void ZQListenFolderListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  pageTrackingState(this).trackingParams = QVariantList{m_vcModel->folderType, m_vcModel->folderUserId};
  ZQShell::shared().hiddenTabBar();
  if (m_table) m_table->reloadData();
}

void ZQListenFolderListVC::viewDidLayoutSubviews() {
  ZQBaseVC::viewDidLayoutSubviews();
  if (m_table) m_table->setFrame(tableFrame());
}

QRectF ZQListenFolderListVC::tableFrame() {
  const double bar = hideCustomNaviBar(this) ? 0 : customBarHeight();
  const QRectF b = view()->bounds();
  return QRectF(0, bar, b.width(), b.height() - bar);
}

// Made on first use, so callers need not care about order; the cell class is registered before the
// data source can ask for a cell.
ui::TableView* ZQListenFolderListVC::folderListTV() {
  if (m_table) return m_table;
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(tableFrame());
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setBackgroundColor(style::kPageBackground);
  m_table->setRowHeight(kDefaultRowHeight);
  m_table->registerCellClass(kListenFolderListVCCellId, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQBigListenCollectionCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    return cell;
  });
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  return m_table;
}

ZQErrorView* ZQListenFolderListVC::dataErrorV() {
  if (m_errorView) return m_errorView;
  m_errorView = ZQErrorView::errorViewWithErrorMessage(QString(), QString());
  QPointer<ZQListenFolderListVC> self(this);
  m_errorView->setReloadBtnTitle(QString(), [self] {
    if (self) self->requstListenFolderListData();
  });
  m_errorView->reloadButton()->setHidden(false);
  QRectF f = m_errorView->frame();
  // Centres the view on the table area rather than on the whole page. With a bar of 64 and a table
  // 500 high, the centre is 314, so an error view 200 high starts at 214.
  f.moveTop(tableFrame().center().y() - f.height() / 2);
  m_errorView->setFrame(f);
  m_errorView->setHidden(true);
  view()->addSubview(m_errorView);
  return m_errorView;
}

ZQErrorView* ZQListenFolderListVC::emptyView() {
  if (m_emptyView) return m_emptyView;
  m_emptyView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("还没有任何听单"));
  QRectF f = m_emptyView->frame();
  f.moveTop(tableFrame().center().y() - f.height() / 2);
  m_emptyView->setFrame(f);
  m_emptyView->setHidden(true);
  view()->addSubview(m_emptyView);
  return m_emptyView;
}

ZQLoadingWaitingView* ZQListenFolderListVC::dataLoadingV() {
  if (m_loadingView) return m_loadingView;
  m_loadingView = new ZQLoadingWaitingView(tableFrame());
  m_loadingView->setHidden(true);
  view()->addSubview(m_loadingView);
  return m_loadingView;
}

// The first call creates all four views, and showing one hides the other three. Views created here
// are added above the navigation bar, hence the call that brings it forward again.
void ZQListenFolderListVC::applyShowType(int type) {
  folderListTV()->setHidden(type != ShowList);
  dataLoadingV()->setHidden(type != ShowLoading);
  dataErrorV()->setHidden(type != ShowError);
  emptyView()->setHidden(type != ShowEmpty);
  bringNavigationBarToFront(this);
}

// Serves the first load, the error view's reload button and the footer's next page. The loading
// state is set only while there are no rows, so fetching more does not hide the list.
void ZQListenFolderListVC::requstListenFolderListData() {
  if (m_vcModel->dataSource.isEmpty()) viewShowType = ShowLoading;
  QPointer<ZQListenFolderListVC> self(this);
  m_vcModel->requstListenFolderListData([self](const ZQList<ZQListenCollection>* page, const ZQErrorPtr&) {
    if (!self) return;
    ZQListenFolderListVCModel* model = self->m_vcModel;
    ZQRefreshFooter* tail = model->checkIsHotFolder() ? footer(self->folderListTV()) : nullptr;
    // A null page means failure, an empty one a valid answer with nothing in it. A failure with
    // rows already present changes no state and keeps them visible.
    if (!page) {
      if (tail) tail->endRefreshing();
      if (model->dataSource.isEmpty()) self->viewShowType = ShowError;
      return;
    }
    if (tail) {
      if (page->isEmpty()) {
        tail->endRefreshingWithNoMoreData();
      } else {
        tail->endRefreshing();
        tail->resetNoMoreData();
      }
    }
    // The choice rests on all the data, not on this page: an empty further page after 20
    // collections still shows the list.
    self->viewShowType = model->dataSource.isEmpty() ? ShowEmpty : ShowList;
    self->folderListTV()->reloadData();
  });
}

void ZQListenFolderListVC::refreshLoginUserCollectionFolderListData() {
  QPointer<ZQListenFolderListVC> self(this);
  m_vcModel->refreshLoginUserCollectionFolderListData([self](const ZQList<ZQListenCollection>* page, const ZQErrorPtr&) {
    if (!self) return;
    ZQListenFolderListVCModel* model = self->m_vcModel;
    if (!page) {
      if (model->dataSource.isEmpty()) self->viewShowType = ShowError;
    } else {
      self->viewShowType = model->dataSource.isEmpty() ? ShowEmpty : ShowList;
      self->folderListTV()->reloadData();
    }
    // Only type 4 has its header ended here, and the header may be absent.
    if (model->folderType == 4) {
      if (ZQRefreshHeader* head = header(self->folderListTV())) head->endRefreshing();
    }
  });
}

void ZQListenFolderListVC::headerRefresh() {
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    // No request is made without a network, so no answer would come to end the refresh; it has to
    // be ended here.
    if (ZQRefreshHeader* head = header(folderListTV())) head->endRefreshing();
    return;
  }
  refreshLoginUserCollectionFolderListData();
}

void ZQListenFolderListVC::footerRefresh() {
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    if (ZQRefreshFooter* tail = footer(folderListTV())) tail->endRefreshing();
    return;
  }
  requstListenFolderListData();
}

// Other folder types ignore the notice. Type 4 rereads its collections locally, without a server
// request.
void ZQListenFolderListVC::collectionItemsChanged() {
  if (m_vcModel->folderType != 4) return;
  m_vcModel->reloadLocalCollectedFolders();
  if (m_table) m_table->reloadData();
}

// The result is -1 when there is no ad, which no real row equals, so callers can compare it
// directly with a row number.
qint64 ZQListenFolderListVC::adRow() const {
  if (!m_vcModel->checkIsHotFolder()) return -1;
  const qint64 count = m_vcModel->dataSource.size();
  const qint64 row = ZQNativeAdsManager::shareNativeAdsManager().nativeAdsShowOrderByDataSourceCount(count);
  // An answer outside the rows is no ad row.
  return row >= 0 && row <= count ? row : -1;
}

// Rows below the ad move up by one. With the ad at row 2, rows 0 and 1 map to themselves and row 3
// maps to position 2. The ad row itself has no collection, so callers deal with it before asking.
qsizetype ZQListenFolderListVC::collectionIndex(int row) const {
  const qint64 ad = adRow();
  return ad >= 0 && row > ad ? row - 1 : row;
}

int ZQListenFolderListVC::numberOfRowsInSection(ui::TableView*, int) {
  return int(m_vcModel->dataSource.size()) + (adRow() >= 0 ? 1 : 0);
}

ui::TableViewCell* ZQListenFolderListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (indexPath.row == adRow()) {
    return ZQNativeAdsManager::shareNativeAdsManager().buildNativeAdsCellWithContentView(table, indexPath, 1);
  }
  auto* cell = table->dequeueReusableCell<ZQBigListenCollectionCell>(kListenFolderListVCCellId, indexPath);
  if (!cell) return nullptr;
  cell->contentView()->setBackgroundColor(style::kWhite);
  cell->setListenCollection(m_vcModel->dataSource.value(collectionIndex(indexPath.row)));
  if (ui::View* blank = cell->contentView()->viewWithTag(kListenFolderListVCBlankTag)) blank->setHidden(true);
  return cell;
}

void ZQListenFolderListVC::willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  if (auto* row = qobject_cast<ZQBigListenCollectionCell*>(cell)) {
    // Set to true or false each time, because a reused cell may have been the last row before. The
    // count includes the ad: if the ad is last, the collection above it keeps its line. Ad cells
    // fail the cast and are left alone.
    row->setBottomLineHidden(indexPath.row == numberOfRowsInSection(table, 0) - 1);
  }
}

void ZQListenFolderListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row == adRow()) {
    ZQNativeAdsManager::shareNativeAdsManager().reportAdsClickWithUrl(QString());
    return;
  }
  const auto collection = m_vcModel->dataSource.value(collectionIndex(indexPath.row));
  if (!collection) return;
  auto* detail = new ZQListenCollectionDetailVC(collection);
  // The kind must be set before the page loads, because the model's first load uses it to choose
  // between the user's own collection and someone else's.
  detail->setDetailViewType(collection->authorId != ZQUserManager::shareUserManager().activeUserId() ? 1 : 0);
  ui::NavigationController* nav = nullptr;
  // A hot folder list pushes on the shell's selected navigation controller, the other lists on
  // their own.
  if (m_vcModel->checkIsHotFolder()) {
    nav = ZQShell::shared().currentSelectedNavigationController();
  } else {
    nav = navigationController();
  }
  if (nav) {
    nav->pushViewController(detail, true);
  } else {
    // With no controller to take the page, it is still owned here and has to be deleted.
    delete detail;
  }
}

}  // namespace zq
