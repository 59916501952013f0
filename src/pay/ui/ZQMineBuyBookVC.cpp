/*
 * Shows the bought books as a paged table and switches between the loading, table, error and empty
 * views as replies arrive. The first load replaces the list with page one, and a pull on the tail
 * view appends the next page; both go through getMyBookListWithPage. The page number is raised
 * before a further page is requested and lowered again if that request fails. Callbacks hold the
 * screen weakly, so replies that arrive after it is gone are ignored.
 */
#include "pay/ui/ZQMineBuyBookVC.h"

#include "API/ZQBuyBookListApi.h"
#include "API/ZQNetManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "pay/ui/ZQBuyBookCell.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq {

namespace {
const QString kCellId = QStringLiteral("ZQBuyBookCell");
enum { kLoading = 0, kTable = 1, kError = 2, kEmpty = 3 };
}  // namespace

ZQMineBuyBookVC::ZQMineBuyBookVC(QObject* parent) : ZQBaseEntityListVC(parent) {}

void ZQMineBuyBookVC::getMyBookListWithPage(qint64 page, qint64 pageSize, qint64 bookType,
                                            std::function<void(ZQOptionalList<ZQBuyBook>)> success,
                                            std::function<void(ZQErrorPtr)> failure) {
  auto api = ZQBuyBookListApi::initBuyBookArgumentWithPage(page, pageSize, bookType);
  api->startWithProcessedCompletionBlockWithSuccess(
      [success](ZQRequest& request) {
        // A reply without JSON is passed on as a null value, so the parser handles it like any
        // other reply that is not an object.
        if (success) success(ZQBuyBook::getBuyBookWithData(request.responseJSONObject().value_or(QJsonValue())));
      },
      [failure](ZQRequest& request) {
        // The failure callback gets the default network error when the request carries none of its
        // own.
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQMineBuyBookVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  m_pageNum = 1;
  ui::TableView* table = tableView();
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  // Gives the table its frame at once, without waiting for a layout pass.
  viewWillLayoutSubviews();

  addCustomNavigationBar(this);
  setVCTitle(this, title());
  QPointer<ZQMineBuyBookVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);

  if (ZQErrorView* empty = emptyView()) {
    empty->setErrorImage(QString(), QStringLiteral("还没有购买过书籍"),
                         QStringLiteral("墨鲸听书打造精品有声读物交流平台，欢迎来发布你的原创作品"));
    empty->setHidden(true);
  }
  if (ZQErrorView* error = errorView()) {
    const QRectF b = view()->bounds();
    // Centred across, but 40 points above the middle.
    error->setCenter(QPointF(b.width() / 2, b.height() / 2 - 40));
    // The retry repeats the first load, from page one.
    error->setButtonTouchEventBlock([self] {
      if (!self) return;
      self->showEntityViewWithOption(kLoading);
      self->loadMyBuyBookData();
    });
    error->setHidden(true);
  }

  m_refreshFooterView = ZQRefreshTailView::tail();
  m_refreshFooterView->setParent(this);
  m_refreshFooterView->setScrollView(table);
  m_refreshFooterView->setDelegate(this, this);

  // Shown before the request starts, so that the view chosen by its outcome replaces the loading
  // view and not the other way round.
  showEntityViewWithOption(kLoading);
  loadMyBuyBookData();
}

void ZQMineBuyBookVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQMineBuyBookVC::viewWillLayoutSubviews() {
  ZQBaseEntityListVC::viewWillLayoutSubviews();
  const double top = customBarHeight();
  const QRectF b = view()->bounds();
  tableView()->setFrame(QRectF(0, top, b.width(), b.height() - top));
}

// Being offline takes precedence over the request's own message, though its code is kept (0
// without an error). With a network, a null error becomes the default one, so callers can use the
// result directly.
ZQErrorPtr ZQMineBuyBookVC::withNetworkMessage(const ZQErrorPtr& error) {
  if (!ZQNetManager::networkIsAvailable())
    return ZQError::errorWithMessage(QStringLiteral("无可用网络，请检查您的网络设置!"), error ? error->errorCode() : 0);
  return error ? error : ZQError::defaultNetworkError();
}

void ZQMineBuyBookVC::loadMyBuyBookData() {
  QPointer<ZQMineBuyBookVC> self(this);
  getMyBookListWithPage(
      1, kPageSize, kBookType,
      [self](ZQOptionalList<ZQBuyBook> books) {
        if (!self) return;
        // A reply without a list is treated like an empty one, and the stored list is not touched.
        if (!books || books->isEmpty()) {
          self->showEntityViewWithOption(kEmpty);
          return;
        }
        self->m_buyBookList = *books;
        // A page with fewer than 20 books must be the last. Exactly 20 leaves paging on: for 40
        // books, pages 1 and 2 are full and the empty page 3 switches it off.
        if (books->size() < kPageSize && self->m_refreshFooterView) self->m_refreshFooterView->setMore(false);
        self->m_pageNum = 1;
        self->tableView()->reloadData();
        self->showEntityViewWithOption(kTable);
      },
      [self](ZQErrorPtr error) {
        if (!self) return;
        const ZQErrorPtr shown = withNetworkMessage(error);
        ZQTranslucenceView::showTipsWithTitle(shown->errorMessage(), QString());
        self->showEntityViewWithOption(kError);
      });
}

void ZQMineBuyBookVC::refreshDidBegining(QObject*) {
  ++m_pageNum;
  loadMoreBuyBookWithPage(m_pageNum);
}

void ZQMineBuyBookVC::loadMoreBuyBookWithPage(qint64 page) {
  QPointer<ZQMineBuyBookVC> self(this);
  getMyBookListWithPage(
      page, kPageSize, kBookType,
      [self](ZQOptionalList<ZQBuyBook> books) {
        if (!self) return;
        // A missing list counts as an empty page here: nothing is appended and, as 0 is below 20,
        // paging ends.
        const ZQList<ZQBuyBook> page = books.value_or(ZQList<ZQBuyBook>());
        if (!page.isEmpty()) self->m_buyBookList.append(page);
        if (self->m_refreshFooterView) {
          self->m_refreshFooterView->endRefreshing();
          if (page.size() < kPageSize) self->m_refreshFooterView->setMore(false);
        }
        self->tableView()->reloadData();
        self->showEntityViewWithOption(kTable);
      },
      [self](ZQErrorPtr error) {
        if (!self) return;
        // Undoes the step made in refreshDidBegining: if page 3 fails the number returns to 2, and
        // the next pull asks for page 3 again instead of skipping it.
        --self->m_pageNum;
        if (self->m_refreshFooterView) self->m_refreshFooterView->endRefreshing();
        // The books already loaded stay on screen; only a tip reports the failure.
        ZQTranslucenceView::showTipsWithTitle(withNetworkMessage(error)->errorMessage(), QString());
      });
}

double ZQMineBuyBookVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQBuyBookCell::cellHeight();
}

ui::TableViewCell* ZQMineBuyBookVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = static_cast<ZQBuyBookCell*>(table->dequeueReusableCell(kCellId));
  if (!cell) cell = new ZQBuyBookCell(kCellId);
  if (path.row >= 0 && path.row < m_buyBookList.size()) cell->setDataSource(m_buyBookList.at(path.row));
  // Set for each bound row, not just the last, because a reused cell would otherwise keep the flag
  // of its earlier row.
  cell->setShowWholeBottomLine(path.row == m_buyBookList.size() - 1);
  return cell;
}

void ZQMineBuyBookVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= m_buyBookList.size() || !m_buyBookList.at(path.row)) return;
  auto detail = std::make_shared<ZQBookDetail>();
  // Only the id is filled in, taken from the record's pId; the detail screen is given nothing else
  // about the book.
  detail->bId = m_buyBookList.at(path.row)->pId;
  ui::NavigationController* nav = ZQShell::shared().currentSelectedNavigationController();
  if (!nav) nav = navigationController();
  // Checked before the detail screen is created, so none is left without an owner.
  if (!nav) return;
  nav->pushViewController(new ZQBBookDetailVC(detail), true);
}

}  // namespace zq
