/*
 * Keeps the list of system notices, newest first, in m_notices and shows the table, an empty
 * message or an error message. Stored notices are listed at once and the service is asked when
 * there are none; after that the header fetches newer ones ("H") and the footer older ones ("T").
 * Notices polled by the message center are merged in as well. unreadSysMsg carries the unread
 * count, and its observer passes each assignment on to badge 1 of the parent's segment bar. The
 * notice objects are shared between the list, the rows and the detail screen, so a change of
 * readState is seen by all of them.
 */
#include "social/ui/messages/ZQMsgSystemNoticeVC.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQServerCode.h"
#include "models/ZQSystemNotice.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQDataManagerMessage.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/messages/ZQMsgNoticeDetailVC.h"
#include "social/ui/messages/ZQMsgSystemNoticeCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
// Taken once from the height the view has at loading; the table's frame is not worked out again
// here.
constexpr double kNoticeListBottomInset = 102;

qint64 noticeListUser() { return ZQUserManager::shareUserManager().activeUserId(); }
}  // namespace

ZQMsgSystemNoticeVC::ZQMsgSystemNoticeVC(QObject* parent) : ZQBaseVC(parent) {}

ZQMsgSystemNoticeVC::~ZQMsgSystemNoticeVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQMsgSystemNoticeVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // Registered before the first set at the end of this method, so the initial count reaches the
  // badge. EveryAssignment matters because ZQMsgMyMessageVC also writes this badge directly:
  // setting an unchanged count must still restore it.
  unreadSysMsg.observe(this, [this](const qint64& count, const qint64&) {
    if (m_fatherVC && m_fatherVC->segementView()) m_fatherVC->segementView()->changeBadge(count, 1);
  }, int(ObserveOption::EveryAssignment));
  NotificationCenter::defaultCenter().addObserver(
      this, QString::fromLatin1(kZQMessageCenterNotificationSystemNoticeDidUpdate), nullptr,
      [this](const Notification&) { handleSysMsgContentDidUpdate(); });
  const QRectF bounds = view()->bounds();
  m_noticeTable = new ui::TableView;
  m_noticeTable->setFrame(QRectF(0, 0, bounds.width(), bounds.height() - kNoticeListBottomInset));
  m_noticeTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_noticeTable->setBackgroundColor(style::kSoftBackground);
  m_noticeTable->registerCellClass(QString::fromLatin1(ZQMsgSystemNoticeCell::kReuseIdentifier),
                                   [](const QString& id) -> ui::TableViewCell* { return new ZQMsgSystemNoticeCell(id); });
  m_noticeTable->setDataSource(this, this);
  m_noticeTable->setDelegate(this, this);
  view()->addSubview(m_noticeTable);

  const QPointF centre(m_noticeTable->bounds().width() / 2, m_noticeTable->bounds().height() / 2);
  m_emptyDataView = ZQErrorView::errorViewWithFrame(QRectF(0, 42, bounds.width(), 170));
  m_emptyDataView->setErrorMessage(QStringLiteral("没有通知"), QStringLiteral("墨鲸运营的同学会定期通过通知给大家推荐好书"));
  m_emptyDataView->errorImageView()->setHidden(true);
  m_emptyDataView->reloadButton()->setHidden(true);
  // The blocks below are kept by views and may run late, so they hold a guarded pointer and check
  // it.
  QPointer<ZQMsgSystemNoticeVC> self(this);
  m_errorDataView = ZQErrorView::errorViewWithFrame(QRectF(0, 42, bounds.width(), 170));
  m_errorDataView->errorImageView()->setHidden(true);
  m_errorDataView->setButtonTouchEventBlock([self] {
    // Reference id 0 is what an empty list uses too: the request starts from no known notice.
    if (self) self->loadSysMsgDataWithReferId(0, QStringLiteral("H"));
  });
  for (ZQErrorView* state : {m_emptyDataView, m_errorDataView}) {
    view()->addSubview(state);
    // Moves the message to the middle of the table, which replaces the y = 42 given in its frame.
    state->setCenter(centre);
    state->setHidden(true);
  }
  zq_addLegendHeaderWithRefreshingBlock(m_noticeTable, [self] {
    if (!self) return;
    // Newer notices are asked for relative to the first one listed and older ones relative to the
    // last. With ids 30 down to 16, "H" is sent with 30 and "T" with 16.
    self->loadSysMsgDataWithReferId(self->m_notices.isEmpty() ? 0 : self->m_notices.front()->msgId, QStringLiteral("H"));
  });
  zq_addGifFooterWithRefreshingBlock(m_noticeTable, [self] {
    if (!self) return;
    self->loadSysMsgDataWithReferId(self->m_notices.isEmpty() ? 0 : self->m_notices.back()->msgId, QStringLiteral("T"));
  });
  unreadSysMsg.set(ZQDBManager::shareDBManager().getUnreadSysMsgCountWithActiveUserId(noticeListUser()));
  // Comes last because it may switch between the three views and set the footer, all of which must
  // exist by now.
  loadLocalDataSource();
}

void ZQMsgSystemNoticeVC::setFooterFor(qsizetype count) {
  ZQRefreshFooter* more = footer(m_noticeTable);
  if (!more) return;
  // Fewer than 15 means the end was reached. Exactly 15 keeps the footer active even if nothing
  // follows; the next load then brings 0 and ends it.
  if (count < kPageSize) {
    more->endRefreshingWithNoMoreData();
  } else {
    more->resetNoMoreData();
  }
}

void ZQMsgSystemNoticeVC::loadLocalDataSource() {
  const ZQList<ZQSystemNotice> stored = ZQDBManager::shareDBManager().getSysMsgsWithMsgId(0, kPageSize);
  if (stored.isEmpty()) {
    // The answer's handler chooses the view to show, so nothing is displayed from here.
    loadSysMsgDataWithReferId(0, QStringLiteral("H"));
    return;
  }
  m_notices = stored;
  showSubViewBaseOnDisplayOption(ListShown);
  setFooterFor(stored.size());
}

void ZQMsgSystemNoticeVC::getNewestUnreadSysMsgFromServer() {
  // Starts the pull-down header and makes no request itself; the header's block from viewDidLoad
  // supplies the reference id.
  if (ZQRefreshHeader* head = header(m_noticeTable)) head->beginRefreshing();
}

// Changes only the objects in memory, the count and the rows. The database is updated by the
// caller, ZQMsgMyMessageVC::setCurSelectTabIndex. The table is checked because the call may come
// before the view has loaded.
void ZQMsgSystemNoticeVC::clearAllUnreadSysMsg() {
  for (const auto& notice : m_notices)
    if (notice) notice->readState = 1;
  unreadSysMsg.set(0);
  if (m_noticeTable) m_noticeTable->reloadData();
}

void ZQMsgSystemNoticeVC::loadSysMsgDataWithReferId(qint64 referId, const QString& operationType) {
  // Every operation other than "H" is handled as a load of older notices.
  const bool head = operationType == QLatin1String("H");
  QPointer<ZQMsgSystemNoticeVC> self(this);
  auto endRefresh = [self, head](qsizetype came) {
    dispatchMain([self, head, came] {
      if (!self || !self->m_noticeTable) return;
      if (head) {
        if (ZQRefreshHeader* h = header(self->m_noticeTable)) h->endRefreshing();
        return;
      }
      if (ZQRefreshFooter* f = footer(self->m_noticeTable)) f->endRefreshing();
      // Only the count of an older load decides whether more can follow; a head load has returned
      // above and leaves the footer alone.
      self->setFooterFor(came);
    });
  };
  getMsgSystemNoticeWithReferId(
      referId, kPageSize, operationType, true, true,
      [self, head, endRefresh](const ZQOptionalList<ZQSystemNotice>& answer) {
        if (!self) return;
        // A missing answer counts as 0 notices and leaves the list as it is.
        const qsizetype came = answer ? answer->size() : 0;
        if (came > 0) {
          if (!head) {
            self->m_notices.append(*answer);
          } else if (came >= kPageSize) {
            self->m_notices = *answer;
          } else {
            // Runs backwards because each prepend goes to the front: [32, 31] put before [30, 29]
            // inserts 31, then 32, and gives [32, 31, 30, 29].
            for (qsizetype i = came - 1; i >= 0; --i) self->m_notices.prepend(answer->at(i));
          }
          auto& db = ZQDBManager::shareDBManager();
          // Must be read before the batch update below, which marks the stored notices read;
          // afterwards the new ones would be missing from the count.
          self->unreadSysMsg.set(db.getUnreadSysMsgCountWithActiveUserId(noticeListUser()));
          // The stored notices are read now; the listed ones keep their dots.
          db.batchUpdateReadStatus();
        }
        // Judged by the whole list and not by this answer, so an empty answer does not hide
        // notices already listed.
        self->showSubViewBaseOnDisplayOption(self->m_notices.isEmpty() ? EmptyShown : ListShown);
        endRefresh(came);
      },
      [self, head](const ZQErrorPtr& error) {
        if (!self) return;
        // Without a network, or without an error object, the error view keeps the text it had.
        if (error && error->errorCode() != ZQErrorCodeNoNetwork)
          self->m_errorDataView->setErrorMessage(error->errorMessage(), QStringLiteral("网络请求失败，请检查您的网络设置是否正确"));
        // Hides the table but leaves m_notices untouched, so a later success can show the rows
        // again.
        self->showSubViewBaseOnDisplayOption(ErrorShown);
        dispatchMain([self, head] {
          if (!self || !self->m_noticeTable) return;
          if (head) {
            if (ZQRefreshHeader* h = header(self->m_noticeTable)) h->endRefreshing();
          } else if (ZQRefreshFooter* f = footer(self->m_noticeTable)) {
            // A failure says nothing about what remains, so setFooterFor is not called and the
            // footer can be tried again.
            f->endRefreshing();
          }
        });
      });
}

// Shows exactly one of the three views and ignores values outside 0 to 2. It needs the views from
// viewDidLoad, which it does not check.
void ZQMsgSystemNoticeVC::showSubViewBaseOnDisplayOption(qint64 option) {
  if (option < ListShown || option > ErrorShown) return;
  m_noticeTable->setHidden(option != ListShown);
  if (option == ListShown) m_noticeTable->reloadData();
  m_emptyDataView->setHidden(option != EmptyShown);
  m_errorDataView->setHidden(option != ErrorShown);
}

// Merges polled notices by the same rule as a head load: a full page replaces the list, fewer go
// in front in their order. The count follows suit: 2 polled on top of 3 unread give 5, while a
// page of 15 sets it to 15.
void ZQMsgSystemNoticeVC::handleSysMsgContentDidUpdate() {
  const ZQList<ZQSystemNotice> polled = ZQMessageCenter::shareMessageCenter().systemNotices();
  if (polled.size() >= kPageSize) {
    m_notices = polled;
    unreadSysMsg.set(qint64(polled.size()));
  } else {
    for (qsizetype i = polled.size() - 1; i >= 0; --i) m_notices.prepend(polled.at(i));
    unreadSysMsg.set(unreadSysMsg.get() + qint64(polled.size()));
  }
  if (m_noticeTable) m_noticeTable->reloadData();
}

ui::TableViewCell* ZQMsgSystemNoticeVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQMsgSystemNoticeCell>(
      QString::fromLatin1(ZQMsgSystemNoticeCell::kReuseIdentifier), indexPath);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  // value gives a null notice for a row outside the list, which the cell ignores.
  cell->setCellContentWithNotice(m_notices.value(indexPath.row));
  return cell;
}

double ZQMsgSystemNoticeVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQMsgSystemNoticeCell::kRowHeight;
}

void ZQMsgSystemNoticeVC::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& indexPath) {
  // Passed for every row and not just the last, so a reused cell loses the full-width line when it
  // moves up the list.
  if (auto* cell = qobject_cast<ZQMsgSystemNoticeCell*>(tableCell))
    cell->showAllBottomLine(indexPath.row == int(m_notices.size()) - 1);
}

void ZQMsgSystemNoticeVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, false);
  const auto notice = m_notices.value(indexPath.row);
  if (!notice) return;
  auto* detail = new ZQMsgNoticeDetailVC;
  // This page usually sits inside ZQMsgMyMessageVC, so the parent's navigation controller is used
  // when there is a parent.
  ui::ViewController* holder = parentViewController() ? parentViewController() : this;
  if (holder->navigationController()) {
    holder->navigationController()->pushViewController(detail, true);
  } else {
    // Deletion is deferred to the event loop, so setSysNotice below still works on a living
    // object.
    detail->deleteLater();
  }
  // Only the first tap on an unread notice counts down, from 3 to 2 for instance; tapping it again
  // leaves database and badge alone.
  if (notice->readState == 0) {
    notice->readState = 1;
    ZQDBManager::shareDBManager().updateReadStatus(*notice);
    unreadSysMsg.set(unreadSysMsg.get() - 1);
  }
  // Works after the push because setSysNotice fills the labels if they exist and otherwise keeps
  // the notice for viewDidLoad.
  detail->setSysNotice(notice);
  table->reloadData();
}

}  // namespace zq
