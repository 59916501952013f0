/*
 * Shows the message centre's chat sessions in a table, or one of three state views in its place.
 * The page keeps no list of its own: row count, cells and taps read the shared centre at the
 * moment of the call, so a change to that list has to be followed by a table reload. viewDidLoad
 * must run first, since it makes the table, state views, refresh controls and observers the other
 * methods use. Each appearance then loads from the cache, while header, footer and retry button go
 * through loadChatSessionNewestOrHistory.
 */
#include "social/ui/messages/ZQMsgChatSessionListVC.h"

#include <QPointer>

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "models/ZQChatSession.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
constexpr double kSessionListBottomInset = 102;  // what the container's bars take of the page
// An answer with fewer sessions than this counts as the last page and closes the footer.
constexpr qint64 kSessionListPage = 10;

ZQMessageCenter& sessionListCentre() { return ZQMessageCenter::shareMessageCenter(); }
}  // namespace

ZQMsgChatSessionListVC::ZQMsgChatSessionListVC(QObject* parent) : ZQBaseVC(parent) {}

// The observer blocks capture a bare this, so they must be removed before the page goes; a later
// notification would otherwise call into a destroyed object.
ZQMsgChatSessionListVC::~ZQMsgChatSessionListVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQMsgChatSessionListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  const QRectF bounds = view()->bounds();
  m_sessionTable = new ui::TableView;
  m_sessionTable->setFrame(QRectF(0, 0, bounds.width(), bounds.height() - kSessionListBottomInset));
  m_sessionTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_sessionTable->setBackgroundColor(style::kSoftBackground);
  m_sessionTable->setRowHeight(ZQMsgChatSessionCell::kRowHeight);
  m_sessionTable->registerCellClass(QString::fromLatin1(ZQMsgChatSessionCell::kReuseIdentifier),
                                    [](const QString& id) -> ui::TableViewCell* { return new ZQMsgChatSessionCell(id); });
  m_sessionTable->setDataSource(this, this);
  m_sessionTable->setDelegate(this, this);
  view()->addSubview(m_sessionTable);

  const QRectF stateFrame(0, 42, bounds.width(), 170);
  // Taken from the table's bounds, so the table needs its frame before this line. The state views
  // are centred on the table, not on the taller page.
  const QPointF centre(m_sessionTable->bounds().width() / 2, m_sessionTable->bounds().height() / 2);
  // Capturing centre by reference is fine only because place is called within viewDidLoad and
  // never stored. Each state view starts hidden, which leaves the table as the visible view until
  // an outcome is known.
  auto place = [this, &centre](ZQErrorView* state) {
    view()->addSubview(state);
    state->setCenter(centre);
    state->setHidden(true);
  };
  m_emptyDataView = ZQErrorView::errorViewWithFrame(stateFrame);
  m_emptyDataView->setErrorMessage(QStringLiteral("清静，太清静了，没人和我说话"),
                                   QStringLiteral("可以在应用设置中设置谁可以给我发私信"));
  m_emptyDataView->errorImageView()->setHidden(true);
  m_emptyDataView->reloadButton()->setHidden(true);
  place(m_emptyDataView);

  // The blocks below are kept by views and refresh controls, so they hold a guarded pointer that
  // turns null when the page is destroyed, and test it before use.
  QPointer<ZQMsgChatSessionListVC> self(this);
  m_errorDataView = ZQErrorView::errorViewWithFrame(stateFrame);
  m_errorDataView->errorImageView()->setHidden(true);
  m_errorDataView->setButtonTouchEventBlock([self] {
    if (self) self->retryLoad();
  });
  place(m_errorDataView);

  m_noLoginView = ZQErrorView::errorViewWithFrame(stateFrame);
  m_noLoginView->errorImageView()->setHidden(true);
  m_noLoginView->setErrorMessage(QStringLiteral("尚未登录"), QStringLiteral("登录后查看其他听友给我发送的私信"));
  m_noLoginView->setReloadButtonTitie(QStringLiteral("登录"));
  m_noLoginView->setButtonTouchEventBlock([self] {
    if (self) checkloginWithVC(self.data());
  });
  place(m_noLoginView);

  zq_addGifFooterWithRefreshingBlock(m_sessionTable, [self] {
    if (self) self->loadOlderSessions();
  });
  zq_addLegendHeaderWithRefreshingBlock(m_sessionTable, [self] {
    if (self) self->loadNewestSessions();
  });

  NotificationCenter& notices = NotificationCenter::defaultCenter();
  // A changed list redraws at once, whereas changed session info only sets a flag that the next
  // viewWillAppear consumes. Several info changes in between therefore cost one reload.
  notices.addObserver(this, QString::fromLatin1(kZQMessageCenterNotificationChatSessionListDidUpdate), nullptr,
                      [this](const Notification&) { reloadChatSessionTable(); });
  notices.addObserver(this, QString::fromLatin1(kZQMsgChatSessionInfoDidUpdateNotification), nullptr,
                      [this](const Notification&) { m_needReloadTableView = true; });
}

void ZQMsgChatSessionListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  if (m_needReloadTableView) {
    m_sessionTable->reloadData();
    m_needReloadTableView = false;
  }
  QPointer<ZQMsgChatSessionListVC> self(this);
  // The outcome picks exactly one view: sessions give the table, an empty list the empty view,
  // error code 2000 the login view, and any other error, a null one included, the error view.
  sessionListCentre().loadChatSessionFromCacheWithCompleteBlock(
      [self](ZQMessageCenter& centre) {
        if (!self) return;
        if (!centre.chatSessions().isEmpty()) {
          self->reloadChatSessionTable();
          self->showSubViewBaseOnDisplayOption(TableShown);
        } else {
          self->showSubViewBaseOnDisplayOption(EmptyView);
        }
        self->footerNoMoreWhenShort();
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        self->showSubViewBaseOnDisplayOption(error && error->errorCode() == 2000 ? NoLoginShown : ErrorShown);
      });
  // Runs without waiting for the cache callbacks above, so neither load may rely on the other
  // having finished.
  if (sessionListCentre().checkGetMessageDataWithType(4)) getNewestCommentMsgFromSever();
}

// Closes the footer when the whole list is shorter than one page: 7 sessions leave nothing older
// to ask for. With 10 or more it returns and leaves the footer's state as it was.
void ZQMsgChatSessionListVC::footerNoMoreWhenShort() {
  if (sessionListCentre().chatSessions().size() >= kSessionListPage) return;
  if (ZQRefreshFooter* more = footer(m_sessionTable)) more->endRefreshingWithNoMoreData();
}

// Redrawing and recounting the unread total belong together, so callers that changed the list use
// this and not reloadData alone. The table is null until viewDidLoad, hence the test.
void ZQMsgChatSessionListVC::reloadChatSessionTable() {
  if (m_sessionTable) m_sessionTable->reloadData();
  sessionListCentre().calculateChatSessionListUnreadCount();
}

// Refreshes through the table's header, whose block is loadNewestSessions, so the user sees the
// same progress as when pulling down.
void ZQMsgChatSessionListVC::getNewestCommentMsgFromSever() {
  if (ZQRefreshHeader* head = header(m_sessionTable)) head->beginRefreshing();
}

// Hides every view but the chosen one, so two can't be visible together. A value outside 0 to 3 is
// ignored; without that check it would hide all four and leave a blank page.
void ZQMsgChatSessionListVC::showSubViewBaseOnDisplayOption(qint64 option) {
  if (option < EmptyView || option > NoLoginShown) return;
  m_emptyDataView->setHidden(option != EmptyView);
  m_sessionTable->setHidden(option != TableShown);
  m_errorDataView->setHidden(option != ErrorShown);
  m_noLoginView->setHidden(option != NoLoginShown);
}

void ZQMsgChatSessionListVC::loadNewestSessions() {
  QPointer<ZQMsgChatSessionListVC> self(this);
  // Shared by the early return, success and failure, since a header that is never ended would go
  // on spinning. It tests the page itself, so callers need no check before it.
  auto endHeader = [self] {
    if (self && self->m_sessionTable)
      if (ZQRefreshHeader* head = header(self->m_sessionTable)) head->endRefreshing();
  };
  // Nobody logged in: the page shows its login view and asks the service nothing.
  if (!ZQUserManager::shareUserManager().clientIsLogin()) {
    dispatchMain(endHeader);
    return;
  }
  sessionListCentre().loadChatSessionNewestOrHistory(
      true,
      [self, endHeader](ZQMessageCenter&, qint64) {
        endHeader();
        dispatchMain([self] {
          if (self) self->reloadChatSessionTable();
        });
      },
      [endHeader](const ZQErrorPtr&) { endHeader(); });
}

void ZQMsgChatSessionListVC::loadOlderSessions() {
  QPointer<ZQMsgChatSessionListVC> self(this);
  if (!ZQUserManager::shareUserManager().clientIsLogin()) {
    dispatchMain([self] {
      if (self && self->m_sessionTable)
        if (ZQRefreshFooter* more = footer(self->m_sessionTable)) more->endRefreshing();
    });
    return;
  }
  // The count n is what this request brought, not the length of the list. If 4 older sessions
  // arrive, 4 < 10 and the footer is closed; if 10 arrive it stays open for another pull.
  sessionListCentre().loadChatSessionNewestOrHistory(
      false,
      [self](ZQMessageCenter&, qint64 n) {
        if (!self) return;
        ZQRefreshFooter* more = footer(self->m_sessionTable);
        if (more) more->endRefreshing();
        dispatchMain([self, n] {
          if (!self) return;
          self->reloadChatSessionTable();
          // Set after the plain endRefreshing above, so the no-more mark is the footer's final
          // state.
          if (n < kSessionListPage)
            if (ZQRefreshFooter* more = footer(self->m_sessionTable)) more->endRefreshingWithNoMoreData();
        });
      },
      [self](const ZQErrorPtr&) {
        if (self)
          if (ZQRefreshFooter* more = footer(self->m_sessionTable)) more->endRefreshing();
      });
}

// Asks for the newest page directly, not through the header, because the table and its header are
// hidden while the error view shows. No failure block is given, so a failed retry changes no view
// here and the error view stays for another try.
void ZQMsgChatSessionListVC::retryLoad() {
  QPointer<ZQMsgChatSessionListVC> self(this);
  sessionListCentre().loadChatSessionNewestOrHistory(
      true,
      [self](ZQMessageCenter& centre, qint64) {
        if (!self) return;
        if (!centre.chatSessions().isEmpty()) {
          self->reloadChatSessionTable();
          self->showSubViewBaseOnDisplayOption(TableShown);
        } else {
          self->showSubViewBaseOnDisplayOption(EmptyView);
        }
        self->footerNoMoreWhenShort();
      },
      nullptr);
}

int ZQMsgChatSessionListVC::numberOfRowsInSection(ui::TableView*, int) {
  return int(sessionListCentre().chatSessions().size());
}

ui::TableViewCell* ZQMsgChatSessionListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQMsgChatSessionCell>(
      QString::fromLatin1(ZQMsgChatSessionCell::kReuseIdentifier), indexPath);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  cell->setDelegate(this, this);
  cell->setSession(sessionListCentre().chatSessions().value(indexPath.row));
  return cell;
}

void ZQMsgChatSessionListVC::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& indexPath) {
  // Only the last row gets the whole bottom line: with 6 sessions that is row 5. The test runs at
  // each display because a recycled cell may have been last before.
  if (auto* cell = qobject_cast<ZQMsgChatSessionCell*>(tableCell))
    cell->setShowWholeBottomLine(indexPath.row == int(sessionListCentre().chatSessions().size()) - 1);
}

void ZQMsgChatSessionListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  // Deselects before any early return, so the row doesn't stay highlighted when no chat opens.
  table->deselectRowAtIndexPath(indexPath, false);
  const auto session = sessionListCentre().chatSessions().value(indexPath.row);
  if (!session) return;
  // The container's navigation controller: this page is its child.
  ui::ViewController* holder = parentViewController() ? parentViewController() : this;
  // Tested before the detail page is created, so there is no unowned page to clean up when nothing
  // can show it.
  if (!holder->navigationController()) return;
  auto* chat = new ZQMsgChatSessionDetailVC;
  chat->setChatSession(session);
  holder->navigationController()->pushViewController(chat, true);
}

bool ZQMsgChatSessionListVC::shouldShowMenuForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  ui::MenuController& menu = ui::MenuController::shared();
  menu.setMenuItems({{QStringLiteral("删除全部往来私信"), QStringLiteral("deleteSession:")}});
  menu.update();
  const QRectF row = table->rectForRowAtIndexPath(indexPath);
  // The row is measured in window coordinates, because scrolling shifts its place on screen but
  // not in the table's content. Without a window the content position serves instead.
  const double top = view()->window() ? table->convertRectTo(row, view()->window()).top() : row.top();
  // A row near the top has no room above it, so the menu goes below with its arrow up: a top of
  // 120 gives Up, while 150 or more gives Down.
  menu.setArrowDirection(top < kMenuFlipTop ? ui::MenuArrowDirection::Up : ui::MenuArrowDirection::Down);
  return true;
}

bool ZQMsgChatSessionListVC::canPerformAction(ui::TableView*, const QString& action, const ui::IndexPath&, QObject*) {
  // Must match the action string of the menu item above, or the item is refused. The table's
  // performAction does nothing; the deletion arrives through doDeleteSessionAction.
  return action == QLatin1String("deleteSession:");
}

// Hands the centre the session and captures no cell, since the cell may be reused for another row
// before the answer comes.
void ZQMsgChatSessionListVC::doDeleteSessionAction(ZQMsgChatSessionCell* cell) {
  if (!cell || !cell->session()) return;
  ui::ProgressHud::show(QStringLiteral("正在删除私信..."));
  QPointer<ZQMsgChatSessionListVC> self(this);
  sessionListCentre().deleteChatSession(
      cell->session(),
      [self](ZQMessageCenter&) {
        dispatchMain([self] {
          // Shown before the page test, so the progress message is replaced even when the page has
          // been closed meanwhile.
          ui::ProgressHud::showSuccess(QStringLiteral("删除成功"));
          if (!self) return;
          self->reloadChatSessionTable();
          // Deleting the last session leaves a table without rows, so the empty view takes over.
          if (sessionListCentre().chatSessions().isEmpty()) self->showSubViewBaseOnDisplayOption(EmptyView);
        });
      },
      [self](const ZQErrorPtr&) {
        dispatchMain([self] {
          if (self) self->reloadChatSessionTable();
          ui::ProgressHud::showError(QStringLiteral("删除失败"));
        });
      });
}

}  // namespace zq
