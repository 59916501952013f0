/*
 * Lists what one user has published, either books or programmes, and loads it page by page. The
 * user and the content type must be set before the view loads, since viewDidLoad asks for the
 * first page at once. loadPage sends each request through one of two fetch functions, which share
 * a template, and its reply either replaces the rows or adds to them. The footer then asks for the
 * next page with the id of the last row, until a page comes back short.
 */
#include "social/ui/personal/ZQPersonalCenterMyProgramVC.h"

#include "API/ZQUserBooksApi.h"
#include "API/ZQUserProgramsApi.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ReplyReading.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq {

namespace {
// The values handed to showEntityViewWithOption to choose between the loading, list, error and
// empty views.
enum { kPublishedLoading = 0, kPublishedList = 1, kPublishedError = 2, kPublishedEmpty = 3 };
// One reuse id for each cell class: cellForRowAtIndexPath casts the reused cell without a check,
// so the two must stay distinct.
const QString kPublishedBookCell = QStringLiteral("myBookCell");
const QString kPublishedProgrammeCell = QStringLiteral("programsRecommendCell");

// Does the work common to both kinds: Api chooses the request, parse turns the reply into a list,
// and books says which of the user's two totals the reply updates.
template <class Api, class Parse>
void publishedPage(qint64 userId, qint64 pageSize, qint64 referId, const QString& openType, bool books, Parse parse,
                   ZQPersonalCenterMyProgramVC::Success success, ZQPersonalCenterMyProgramVC::Failure failure) {
  auto api = std::make_shared<Api>(QVariantMap{{QStringLiteral("userId"), userId},
                                               {QStringLiteral("size"), pageSize},
                                               {QStringLiteral("referId"), referId},
                                               {QStringLiteral("opType"), openType}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [userId, books, parse, success](ZQRequest& request) {
        // A reply without JSON becomes a null value, which reads as an empty object, so the lines
        // below need no case of their own for it.
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        // The user's own total is stored as the reply gives it (0 without one).
        auto& session = ZQUserManager::shareUserManager();
        // Only the active user's own list touches the stored totals; looking at another person's
        // page changes nothing. In the reply, size is read as that total, whereas in the request
        // it is the length of a page.
        if (const auto active = session.activeUser(); active && active->userId == userId) {
          const qint64 size = read::int64(reply.toObject(), QLatin1String("size"));
          (books ? active->bookCount : active->albumCount) = size;
          ZQDBManager::shareDBManager().updateMineRelativeCount(*active);
        }
        // Books and programmes are both passed on as the base model, so one list and one success
        // block can serve either kind. A reply that cannot be parsed into a list gives an empty
        // page, not a failure.
        ZQList<ZQBaseModel> items;
        if (const auto list = parse(reply)) {
          for (const auto& item : *list) items.append(item);
        }
        if (success) success(items);
      },
      [failure](ZQRequest& request) {
        // A request that failed without an error of its own reports the default network error
        // instead.
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}
}  // namespace

// For callers that set the user and the content type afterwards, as the home page does before it
// pushes this list.
ZQPersonalCenterMyProgramVC::ZQPersonalCenterMyProgramVC(QObject* parent) : ZQBaseEntityListVC(parent) {}

ZQPersonalCenterMyProgramVC::ZQPersonalCenterMyProgramVC(qint64 userId, qint64 publishType, QObject* parent)
    : ZQBaseEntityListVC(parent), m_curId(userId), m_contentType(publishType) {}

QString ZQPersonalCenterMyProgramVC::announcerGuideUrl() {
  return Config::value(QStringLiteral("host.mobileWeb")) +
         QStringLiteral("/about/anchor/index?source=download-header-footer-search&dozlyref=app&embed=app");
}

// Passing true sends the reply's total to the user's bookCount; the programme version below passes
// false and so updates albumCount.
void ZQPersonalCenterMyProgramVC::getMyBookListWithUserId(qint64 userId, qint64 pageSize, qint64 referId,
                                                          const QString& openType, Success success, Failure failure) {
  publishedPage<ZQUserBooksApi>(userId, pageSize, referId, openType, true,
                                [](const QJsonValue& reply) { return ZQBookDetail::getMyBookListWithDatasource(reply); },
                                std::move(success), std::move(failure));
}

void ZQPersonalCenterMyProgramVC::getMyProgrammeListWithUserId(qint64 userId, qint64 pageSize, qint64 referId,
                                                               const QString& openType, Success success,
                                                               Failure failure) {
  publishedPage<ZQUserProgramsApi>(userId, pageSize, referId, openType, false,
                                   [](const QJsonValue& reply) { return ZQProgramme::getProgramsListWithData(reply); },
                                   std::move(success), std::move(failure));
}

// The order matters: the empty and error views, the footer and the table's frame are ready before
// loadFirstPage, as the states and replies that follow make use of them.
void ZQPersonalCenterMyProgramVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  ui::TableView* table = tableView();
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  // The list can also stand inside another screen with its own bar hidden. Only with its bar does
  // it need a title, a back button and the playing item, and the title must have been set by now,
  // as it is read here once.
  if (!hideCustomNaviBar(this)) {
    addCustomNavigationBar(this);
    setVCTitle(this, title());
    QPointer<ZQPersonalCenterMyProgramVC> self(this);
    setBackBarButtonItemWithTarget(this, this, [self] {
      if (self && self->navigationController()) self->navigationController()->popViewController(true);
    });
    addRightNavigationPlayingBarItem(this);
  }
  setupEmptyView();
  setupErrorView();
  m_refreshFooterView = ZQRefreshTailView::tail();
  // Makes the page the owner of the footer, so the footer is deleted with it.
  m_refreshFooterView->setParent(this);
  m_refreshFooterView->setScrollView(table);
  m_refreshFooterView->setDelegate(this, this);
  // Called by hand so that the table already starts below the bar when the first page is asked
  // for.
  viewWillLayoutSubviews();
  loadFirstPage();
}

// Set again on each appearance, so the tracking data carries the user and content type that hold
// at that moment.
void ZQPersonalCenterMyProgramVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  pageTrackingState(this).trackingParams = QVariantList{m_curId, m_contentType};
  ZQShell::shared().hiddenTabBar();
}

// Keeps the table's x and width and gives it the height the bar leaves: in a view 600 high under a
// bar of 64 it starts at 64 and is 536 high. With the bar hidden it fills the full height.
void ZQPersonalCenterMyProgramVC::viewWillLayoutSubviews() {
  ZQBaseEntityListVC::viewWillLayoutSubviews();
  const double top = hideCustomNaviBar(this) ? 0 : customBarHeight();
  const QRectF b = view()->bounds();
  const QRectF f = tableView()->frame();
  tableView()->setFrame(QRectF(f.x(), top, f.width(), b.height() - top));
}

// Words the empty view for the content type and leaves it hidden until an empty first page calls
// for it. Only programmes get a button, which opens the upload guide.
void ZQPersonalCenterMyProgramVC::setupEmptyView() {
  ZQErrorView* empty = emptyView();
  if (!empty) return;
  const bool books = m_contentType == Books;
  empty->setErrorImage(QString(),
                       books ? QStringLiteral("还没有发布过书籍") : QStringLiteral("还没有上传过节目"),
                       books ? QStringLiteral("墨鲸听书打造精品有声读物交流平台，欢迎来发布你的原创作品")
                             : QStringLiteral("上传你的自制节目,成为墨鲸听书亿万听友的主播"));
  if (!books) {
    QPointer<ZQPersonalCenterMyProgramVC> self(this);
    empty->setReloadBtnTitle(QStringLiteral("上传指引"), [self] {
      if (!self) return;
      // Pushed on the stack of the screen holding this list (itself when it was pushed).
      ui::ViewController* holder = self->parentViewController();
      // An embedded list looks for a stack through its holder: first the holder's own, then the
      // holder itself if it is a navigation controller, and last the stack of this list. Without
      // any of them the tap does nothing.
      ui::NavigationController* nav = holder ? holder->navigationController() : nullptr;
      if (auto* asNav = qobject_cast<ui::NavigationController*>(holder)) nav = asNav;
      if (!nav) nav = self->navigationController();
      if (nav) nav->pushViewController(ZQShell::shared().webScreen(announcerGuideUrl()), true);
    });
    empty->reloadButton()->setHidden(false);
  } else if (empty->reloadButton()) {
    // The button is checked for null here because the books branch, unlike the one above, has not
    // just given it a title.
    empty->reloadButton()->setHidden(true);
  }
  empty->setCenter(QPointF(Device::profile().width / 2, view()->center().y() - 80));
  empty->setHidden(true);
}

// The error view's button starts again from the first page, which also brings back the loading
// view.
void ZQPersonalCenterMyProgramVC::setupErrorView() {
  ZQErrorView* error = errorView();
  if (!error) return;
  QPointer<ZQPersonalCenterMyProgramVC> self(this);
  error->setButtonTouchEventBlock([self] {
    if (self) self->loadFirstPage();
  });
  error->setCenter(QPointF(Device::profile().width / 2, view()->bounds().height() / 2 - 40));
  error->setHidden(true);
}

void ZQPersonalCenterMyProgramVC::loadFirstPage() {
  if (m_contentType == Books) loadMyBooksData();
  else loadMyprogrammesData();
}

// Shows the loading view and asks for page 0. Like the three methods after it, it relies on
// loadPage, which picks the request by m_contentType and not by the method called.
void ZQPersonalCenterMyProgramVC::loadMyBooksData() {
  showEntityViewWithOption(kPublishedLoading);
  loadPage(0);
}
void ZQPersonalCenterMyProgramVC::loadMyprogrammesData() {
  showEntityViewWithOption(kPublishedLoading);
  loadPage(0);
}
// Loading more shows no loading view, so the rows already there stay visible while the footer
// spins.
void ZQPersonalCenterMyProgramVC::loadMoreBooksWithReferId(qint64 referId) { loadPage(referId); }
void ZQPersonalCenterMyProgramVC::loadMoreProgrammesWithReferId(qint64 referId) { loadPage(referId); }

// A referId of 0 means the first page: its reply replaces the rows, and any other is appended. The
// flag is worked out once and copied into both blocks, so each reply is handled as the kind of
// page it was asked as.
void ZQPersonalCenterMyProgramVC::loadPage(qint64 referId) {
  QPointer<ZQPersonalCenterMyProgramVC> self(this);
  const bool first = referId == 0;
  auto success = [self, first](const ZQList<ZQBaseModel>& items) {
    if (!self) return;
    ZQRefreshTailView* footer = self->m_refreshFooterView;
    if (first) {
      // With nothing to list, the empty view takes the table's place and the footer needs no
      // change.
      if (items.isEmpty()) {
        self->showEntityViewWithOption(kPublishedEmpty);
        return;
      }
      self->m_programList = items;
      // A page shorter than kPageSize is the last one, so the footer stops offering more.
      if (items.size() < kPageSize && footer) footer->setMore(false);
      self->tableView()->reloadData();
      self->showEntityViewWithOption(kPublishedList);
      return;
    }
    // An empty later page leaves the rows alone; the footer below still has to stop, and 0 items
    // count as a short page.
    if (!items.isEmpty()) {
      ZQList<ZQBaseModel> all = self->m_programList;
      all.append(items);
      self->m_programList = all;
      if (footer) footer->endRefreshing();
      self->tableView()->reloadData();
    }
    if (footer) {
      footer->endRefreshing();
      if (items.size() < kPageSize) footer->setMore(false);
    }
    self->showEntityViewWithOption(kPublishedList);
  };
  auto failure = [self, first](const ZQErrorPtr&) {
    if (!self) return;
    // Only a failed first page shows the error view. After a later one the rows stay and the
    // footer just stops, still ready to ask again.
    if (first) self->showEntityViewWithOption(kPublishedError);
    if (self->m_refreshFooterView) self->m_refreshFooterView->endRefreshing();
  };
  // The first page and the later ones go out with different opType values, alongside the referId.
  const QString openType = first ? QStringLiteral("H") : QStringLiteral("T");
  if (m_contentType == Books) getMyBookListWithUserId(m_curId, kPageSize, referId, openType, success, failure);
  else getMyProgrammeListWithUserId(m_curId, kPageSize, referId, openType, success, failure);
}

// Called by the footer when it begins to load. The last row's id tells the service where to go on;
// with no rows there is no such id, so the footer is stopped at once.
void ZQPersonalCenterMyProgramVC::refreshDidBegining(QObject*) {
  if (m_programList.isEmpty()) {
    if (m_refreshFooterView) m_refreshFooterView->endRefreshing();
    return;
  }
  const auto& last = m_programList.last();
  if (m_contentType == Books) {
    const auto* book = dynamic_cast<const ZQBook*>(last.get());
    loadMoreBooksWithReferId(book ? book->bId : 0);
  } else {
    const auto* programme = dynamic_cast<const ZQProgramme*>(last.get());
    loadMoreProgrammesWithReferId(programme ? programme->pId : 0);
  }
}

// Rows of one kind are equally high, so the row itself does not matter.
double ZQPersonalCenterMyProgramVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return m_contentType == Books ? ZQNewBookListCell::cellHeight() : ZQNewProgramListCell::cellHeight();
}

// A row outside the list yields a null item instead of reading past its end.
ui::TableViewCell* ZQPersonalCenterMyProgramVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const auto item = path.row >= 0 && path.row < m_programList.size() ? m_programList.at(path.row) : nullptr;
  if (m_contentType == Books) {
    auto* cell = static_cast<ZQNewBookListCell*>(table->dequeueReusableCell(kPublishedBookCell));
    if (!cell) {
      cell = new ZQNewBookListCell(ui::TableViewCell::Style::Default, kPublishedBookCell);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    }
    cell->setDataSource(item);
    return cell;
  }
  auto* cell = static_cast<ZQNewProgramListCell*>(table->dequeueReusableCell(kPublishedProgrammeCell));
  if (!cell) {
    cell = new ZQNewProgramListCell(ui::TableViewCell::Style::Default, kPublishedProgrammeCell);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  cell->setUpCellWithData(std::dynamic_pointer_cast<ZQProgramme>(item));
  return cell;
}

// The last row gets the whole bottom line. When a page is appended the table reloads, so the row
// that used to be last is drawn again without it.
void ZQPersonalCenterMyProgramVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  const bool last = path.row == m_programList.size() - 1;
  if (auto* book = qobject_cast<ZQNewBookListCell*>(cell)) book->setShowWholeBottomLine(last);
  else if (auto* programme = qobject_cast<ZQNewProgramListCell*>(cell)) programme->setShowWholeBottomLine(last);
}

// Makes the detail screen that fits the item's class and pushes it; an item of another class opens
// nothing and is merely deselected.
void ZQPersonalCenterMyProgramVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row < 0 || path.row >= m_programList.size()) return;
  const auto item = m_programList.at(path.row);
  ui::ViewController* detail = nullptr;
  if (auto book = std::dynamic_pointer_cast<ZQBookDetail>(item)) detail = new ZQBBookDetailVC(book);
  else if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(item)) detail = new ZQLProgrammeDetailVC(programme);
  // The selected tab's stack: the same whether the list was pushed or embedded.
  ui::NavigationController* nav = ZQShell::shared().currentSelectedNavigationController();
  // Falls back on the list's own stack when the shell has no selected one.
  if (!nav) nav = navigationController();
  // With no stack to take the new screen nobody would own it, so it is deleted here; for a null
  // detail that does nothing.
  if (detail && nav) nav->pushViewController(detail, true);
  else delete detail;
  table->deselectRowAtIndexPath(path, false);
}

}  // namespace zq
