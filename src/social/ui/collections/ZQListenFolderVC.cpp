/*
 * Shows two blocks of collections in one table: section 0 has a header row and a single grid row,
 * section 1 a header row and one row for each well-rated collection. The model holds the lists;
 * its completions switch between table, loading and error view through setViewShowType and reload
 * the table. Taps in the grid and on the list rows meet in pushToListenFolderDetailVCWithDetail,
 * while header buttons go to moreBtnTouch. The views are built on first use, and callbacks hold
 * the controller through a QPointer because replies can arrive after it is gone.
 */
#include "social/ui/collections/ZQListenFolderVC.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "models/ZQListenCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQBigListenCollectionCell.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderVCModel.h"
#include "social/ui/collections/ZQMoreListenFolderVC.h"
#include "social/ui/collections/ZQRecommendFolderCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kRecommendHeaderId = QStringLiteral("RecomendFolderMoreHeaderCell");
const QString kGoodHeaderId = QStringLiteral("GoodFolderMoreHeaderCell");
const QString kGridId = QStringLiteral("RecommendFolderCell");
const QString kGoodId = QStringLiteral("ZQBigListenCollectionCell");
constexpr int kListenFolderVCBlankTag = 1001;
}  // namespace

ZQListenFolderVC::ZQListenFolderVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("听单")); }

QRectF ZQListenFolderVC::tableFrame() {
  // The table starts under the custom bar and takes the rest: a view 640 high with a bar of 64
  // gives y 64 and height 576.
  const double bar = customBarHeight();
  const QRectF b = view()->bounds();
  return QRectF(0, bar, b.width(), b.height() - bar);
}

void ZQListenFolderVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The model has to exist before contentTV() is called, because that makes this object the
  // table's data source and the row count reads goodFolders through m_vcModel.
  m_vcModel = new ZQListenFolderVCModel(this);
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("听单"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(contentTV());
  // Loading is set before the data is asked for, since cached lists complete inside the
  // getFolderDatas call. Set afterwards, it would cover lists already on show.
  setViewShowType(ShowLoading);
  bringNavigationBarToFront(this);
  QPointer<ZQListenFolderVC> self(this);
  // This block can run twice, first for cached lists and again when the server's newer ones
  // arrive, so it must stay repeatable. An error reaches it only when no cached lists were shown.
  m_vcModel->getFolderDatas([self](const ZQErrorPtr& error) {
    if (!self) return;
    if (error) {
      self->setViewShowType(ShowError);
    } else {
      self->setViewShowType(ShowContent);
      self->contentTV()->reloadData();
    }
  });
}

void ZQListenFolderVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // Applied at each appearance and not once at load, so the state is restored on return from a
  // pushed page.
  ui::StatusBar::setHidden(false);
  ZQShell::shared().hiddenTabBar();
}

ui::TableView* ZQListenFolderVC::contentTV() {
  if (m_table) return m_table;
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(tableFrame());
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setBackgroundColor(view()->backgroundColor());
  QPointer<ZQListenFolderVC> self(this);
  // Both header rows use the same cell class under separate ids, so a header is reused only within
  // its own section.
  for (const QString& id : {kRecommendHeaderId, kGoodHeaderId}) {
    m_table->registerCellClass(id, [self](const QString& reuseId) -> ui::TableViewCell* {
      auto* cell = new ZQMoreHeaderCell(ui::TableViewCell::Style::Default, reuseId);
      cell->contentView()->setBackgroundColor(style::kPageBackground);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      if (self) cell->setDelegate(self, self);
      return cell;
    });
  }
  m_table->registerCellClass(kGridId, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQRecommendFolderCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  });
  m_table->registerCellClass(kGoodId, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQBigListenCollectionCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    cell->contentView()->setBackgroundColor(style::kWhite);
    return cell;
  });
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  zq_addLegendHeaderWithRefreshingBlock(m_table, [self] {
    if (self) self->headerRefresh();
  });
  return m_table;
}

ZQErrorView* ZQListenFolderVC::dataErrorV() {
  if (m_errorView) return m_errorView;
  m_errorView = ZQErrorView::errorViewWithFrame(tableFrame());
  m_errorView->setErrorMessage(QStringLiteral("获取数据失败"), QStringLiteral("请检查移动或WIFI网络，或去收听已下载内容"));
  QPointer<ZQListenFolderVC> self(this);
  m_errorView->setReloadBtnTitle(QStringLiteral("重新加载"), [self] {
    if (!self) return;
    self->setViewShowType(ShowLoading);
    // Reloading goes straight to the server, past the cache and its age check. The loading view
    // set just before stays until the reply picks the list or the error view again.
    self->m_vcModel->getFolderDatasFromServer([self](const ZQErrorPtr& error) {
      if (!self) return;
      if (error) {
        self->setViewShowType(ShowError);
      } else {
        self->setViewShowType(ShowContent);
        self->contentTV()->reloadData();
      }
    });
  });
  m_errorView->reloadButton()->setHidden(false);
  const QRectF b = view()->bounds();
  // Only the vertical centre moves. With a view 640 high and a bar of 64 it becomes 288, above the
  // table's own middle at 352.
  m_errorView->setCenter(QPointF(m_errorView->center().x(), (b.height() - customBarHeight()) / 2));
  m_errorView->setHidden(true);
  view()->addSubview(m_errorView);
  return m_errorView;
}

ZQLoadingWaitingView* ZQListenFolderVC::dataLoadingV() {
  if (m_loadingView) return m_loadingView;
  const QRectF b = view()->bounds();
  m_loadingView = new ZQLoadingWaitingView(QRectF(0, 0, b.width(), b.height() - 44));
  m_loadingView->setHidden(true);
  view()->addSubview(m_loadingView);
  return m_loadingView;
}

// Exactly one of the three views is visible after a call with 1 to 3. Any other value is stored
// but leaves the views as they were. The getters build missing views and add them on top of the
// page, which is why the navigation bar is brought to the front again at the end.
void ZQListenFolderVC::setViewShowType(qint64 type) {
  m_viewShowType = type;
  if (type < ShowContent || type > ShowError) return;
  contentTV()->setHidden(type != ShowContent);
  dataErrorV()->setHidden(type != ShowError);
  dataLoadingV()->setHidden(type != ShowLoading);
  bringNavigationBarToFront(this);
}

void ZQListenFolderVC::headerRefresh() {
  QPointer<ZQListenFolderVC> self(this);
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    // The pull has already started the header's animation, so it must be ended on this early
    // return too, or it would keep spinning.
    if (ZQRefreshHeader* head = header(contentTV())) head->endRefreshing();
    return;
  }
  m_vcModel->getFolderDatasFromServer([self](const ZQErrorPtr& error) {
    if (!self) return;
    if (error) {
      // A failed pull only shows a tip and keeps the rows; the error view is left to loads that
      // have nothing to show.
      ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
    } else {
      self->contentTV()->reloadData();
    }
    if (ZQRefreshHeader* head = header(self->contentTV())) head->endRefreshing();
  });
}

int ZQListenFolderVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 0) return 2;
  // The extra row is the header: 5 collections give 6 rows, and an empty list still shows its
  // header.
  return int(m_vcModel->goodFolders.size()) + 1;
}

double ZQListenFolderVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) return kHeaderRowHeight;
  if (indexPath.section == 0) return ZQRecommendFolderCell::rowHeight();
  return ZQBigListenCollectionCell::cellHeight();
}

ui::TableViewCell* ZQListenFolderVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) {
    auto* cell = table->dequeueReusableCell<ZQMoreHeaderCell>(indexPath.section == 0 ? kRecommendHeaderId : kGoodHeaderId,
                                                              indexPath);
    if (!cell) return nullptr;
    cell->titleLabel()->setText(indexPath.section == 0 ? QStringLiteral("推荐听单") : QStringLiteral("好评听单"));
    cell->moreButton()->setHidden(false);
    return cell;
  }
  if (indexPath.section == 0) {
    auto* cell = table->dequeueReusableCell<ZQRecommendFolderCell>(kGridId, indexPath);
    if (!cell) return nullptr;
    cell->setDataSource(m_vcModel->recommendFolders);
    QPointer<ZQListenFolderVC> self(this);
    // The handler is set again each time the row is built, together with the data, because the
    // cell is reused. It captures a guarded pointer, as the cell may call it later than this
    // controller lives.
    cell->setSelectItemHandler([self](const std::shared_ptr<ZQListenCollection>& collection) {
      if (self) self->pushToListenFolderDetailVCWithDetail(collection);
    });
    return cell;
  }
  auto* cell = table->dequeueReusableCell<ZQBigListenCollectionCell>(kGoodId, indexPath);
  if (!cell) return nullptr;
  // The header takes row 0, so collections sit at rows 1 to size and the last row equals the size.
  // With 5 collections, row 5 shows element 4 and loses its bottom line.
  cell->setBottomLineHidden(indexPath.row == m_vcModel->goodFolders.size());
  if (ui::View* blank = cell->contentView()->viewWithTag(kListenFolderVCBlankTag)) blank->setHidden(true);
  auto collection = m_vcModel->goodFolders.value(indexPath.row - 1);
  // For collections of type 1 the cover and item count come from the collection manager by
  // folderId. They are written into the shared object held by the model, and read again each time
  // the row is built.
  if (collection && collection->colectionType == 1) {
    collection->collectionCover = ZQListenCollectionManager::getListenCollectionCoverWithId(collection->folderId);
    collection->itemsCount = ZQListenCollectionManager::getItemsCountInListenCollection(collection->folderId);
  }
  cell->setListenCollection(collection);
  return cell;
}

std::optional<ui::IndexPath> ZQListenFolderVC::willSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) {
  // Only list rows can be selected. The grid row opens collections through its own item handler,
  // and header rows through their button.
  if (p.section != 1 || p.row == 0) return std::nullopt;
  return p;
}

void ZQListenFolderVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  // The same test as in willSelectRowAtIndexPath keeps row 0 from becoming index -1 below, even if
  // this is called directly.
  if (indexPath.section != 1 || indexPath.row == 0) return;
  table->deselectRowAtIndexPath(indexPath, true);
  pushToListenFolderDetailVCWithDetail(m_vcModel->goodFolders.value(indexPath.row - 1));
}

void ZQListenFolderVC::pushToListenFolderDetailVCWithDetail(const std::shared_ptr<ZQListenCollection>& collection) {
  // Callers pass lookup results unchecked, so a null collection ends here without a page being
  // pushed.
  if (!collection || !navigationController()) return;
  auto* detail = new ZQListenCollectionDetailVC(collection);
  // The detail page gets type 1 for a collection by someone else and 0 for one whose author is the
  // active user.
  detail->setDetailViewType(collection->authorId != ZQUserManager::shareUserManager().activeUserId() ? 1 : 0);
  navigationController()->pushViewController(detail, true);
}

void ZQListenFolderVC::moreBtnTouch(ZQMoreHeaderCell* cell, ui::Button*) {
  if (!navigationController()) return;
  const ui::IndexPath path = cell ? contentTV()->indexPathForCell(cell) : ui::IndexPath();
  // The section of the touched header picks the argument: 2 from the well-rated block, 0 from the
  // recommended one.
  auto* more = new ZQMoreListenFolderVC(path.section == 1 ? 2 : 0);
  navigationController()->pushViewController(more, true);
}

}  // namespace zq
