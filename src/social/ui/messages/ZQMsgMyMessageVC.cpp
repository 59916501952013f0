/*
 * Runs the three-page message screen: a segment bar and a paging scroll view that must agree on
 * one index, m_curSelectTabIndex. A segment tap arrives in segement and a finished swipe in
 * scrollViewDidEndDecelerating; both end in setCurSelectTabIndex, which marks the page held until
 * then read before it takes the new index. Each appearance selects the current page again through
 * selectDefaultSegmentIndex. Badges come from database counts whenever the message center reports
 * a change. Segment titles, badge numbers, child order and the Page values share one numbering, so
 * they have to change together.
 */
#include "social/ui/messages/ZQMsgMyMessageVC.h"

#include <cmath>

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMsgChatSessionListVC.h"
#include "social/ui/messages/ZQMsgCommentListVC.h"
#include "social/ui/messages/ZQMsgSystemNoticeVC.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

ZQMsgMyMessageVC::ZQMsgMyMessageVC(qint64 defaultSegmentIndex, QObject* parent)
    : ZQBaseVC(parent), m_defaultSegmentIndex(defaultSegmentIndex), m_curSelectTabIndex(defaultSegmentIndex) {
  setTitle(QStringLiteral("我的消息"));
}

// The notification block registered in viewDidLoad captures a bare this, so it has to be
// unregistered before the object goes.
ZQMsgMyMessageVC::~ZQMsgMyMessageVC() { NotificationCenter::defaultCenter().removeObserver(this); }

// An index other than letters or notices gets the id of the comments page, 64; there is no error
// value.
qint64 ZQMsgMyMessageVC::pageViewId(qint64 index) {
  if (index == LettersPage) return 59;
  if (index == NoticesPage) return 62;
  return 64;
}

void ZQMsgMyMessageVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("我的消息"));
  QPointer<ZQMsgMyMessageVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
  addRightNavigationPlayingBarItem(this);

  const double n = customBarHeight();
  const double w = view()->bounds().width();
  const double h = view()->bounds().height() - n;
  m_segementView = ZQSegement::initInstanceForSegmentWithFrame(
      QRectF(0, n, w, kSegmentHeight), {QStringLiteral("私信"), QStringLiteral("通知"), QStringLiteral("评论")});
  m_segementView->setDelegate(this, this);
  // m_curSelectTabIndex already holds this index, so if the bar reports the selection back,
  // segement returns at once and does not touch the pager, which is still null here.
  m_segementView->setSelectedIndex(int(m_curSelectTabIndex));
  view()->addSubview(m_segementView);
  onMessageCenterUnreadMessageCountNotice();

  m_scrollView = new ZQScrollView;
  m_scrollView->setFrame(QRectF(0, n + kSegmentHeight, w, h));
  m_scrollView->setDelegate(this, this);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setPagingEnabled(true);
  // Three page widths, one per child; a fourth page would also need this factor and the upper
  // clamp in scrollViewDidEndDecelerating raised.
  m_scrollView->setContentSize(QSizeF(3 * w, h));
  view()->addSubview(m_scrollView);

  m_chatSessionListVC = new ZQMsgChatSessionListVC;
  m_systemNoticeVC = new ZQMsgSystemNoticeVC;
  // Set before the child's view is used below, because the notices page sends its unread count to
  // this object's segment bar while it loads.
  m_systemNoticeVC->setFatherVC(this);
  m_commentListVC = new ZQMsgCommentListVC;
  m_commentListVC->setMyMsgVC(this);
  int page = 0;
  // The order here fixes each child's page: with w = 320 the letters lie at x = 0, the notices at
  // 320 and the comments at 640.
  for (ZQBaseVC* child : {static_cast<ZQBaseVC*>(m_chatSessionListVC.data()),
                          static_cast<ZQBaseVC*>(m_systemNoticeVC.data()), static_cast<ZQBaseVC*>(m_commentListVC.data())}) {
    addChildViewController(child);
    child->view()->setFrame(QRectF(page * w, 0, w, h));
    m_scrollView->addSubview(child->view());
    child->didMoveToParentViewController(this);
    ++page;
  }
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQMessageCenterUnreadMessageCountUpdated),
                                                  nullptr, [this](const Notification&) {
                                                    onMessageCenterUnreadMessageCountNotice();
                                                  });
  bringNavigationBarToFront(this);
}

void ZQMsgMyMessageVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  // Uses the current index and not the default one, so coming back from a pushed screen stays on
  // the same page.
  selectDefaultSegmentIndex(m_curSelectTabIndex);
}

void ZQMsgMyMessageVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  if (m_segementView) ZQUserTrackManager::updateUserTrackWithViewId(pageViewId(m_segementView->selectedIndex()), -19);
}

// Writes whole counts and not differences, so repeated notifications do not add up.
void ZQMsgMyMessageVC::onMessageCenterUnreadMessageCountNotice() {
  if (!m_segementView) return;
  const qint64 user = ZQUserManager::shareUserManager().activeUserId();
  auto& db = ZQDBManager::shareDBManager();
  m_segementView->changeBadge(db.getUnreadChatCountWithActiveUserId(user), 0);
  m_segementView->changeBadge(db.getUnreadSysMsgCountWithActiveUserId(user), 1);
  m_segementView->changeBadge(db.getUnreadCommentCountWithActiveUserId(user), 2);
}

// The read state lives in several places: the database, the message center's counter, the badge
// and the rows of the page. All are cleared together so that none brings an old count back. The
// branch looks at the old index, so going from 1 to 2 clears the notices. Passing the index
// already held clears that page too, as happens when the screen appears again on the notices.
void ZQMsgMyMessageVC::setCurSelectTabIndex(qint64 index) {
  auto& db = ZQDBManager::shareDBManager();
  ZQMessageCenter& centre = ZQMessageCenter::shareMessageCenter();
  if (m_curSelectTabIndex == NoticesPage) {
    db.batchUpdateReadStatus();
    centre.setUnreadSystemNotice(0);
    if (m_segementView) m_segementView->changeBadge(0, 1);
    if (m_systemNoticeVC) m_systemNoticeVC->clearAllUnreadSysMsg();
  } else if (m_curSelectTabIndex == CommentsPage) {
    db.batchUpdateReadStatusOfComments();
    centre.setUnreadCommentNotice(0);
    if (m_segementView) m_segementView->changeBadge(0, 2);
    if (m_commentListVC) m_commentListVC->clearAllUnreadComMsg();
  }
  m_curSelectTabIndex = index;
}

void ZQMsgMyMessageVC::fetchStep(qint64 index) {
  if (index != NoticesPage && index != CommentsPage) return;
  // The letters page has returned by now, so it does not take part in the time limit kept by the
  // message center.
  if (!ZQMessageCenter::shareMessageCenter().checkGetMessageDataWithType(3)) return;
  if (index == NoticesPage) {
    if (m_systemNoticeVC) m_systemNoticeVC->getNewestUnreadSysMsgFromServer();
  } else if (m_commentListVC) {
    m_commentListVC->getNewestCommentMsgFromSever();
  }
}

void ZQMsgMyMessageVC::scrollToPage(qint64 index, bool animated) {
  if (!m_scrollView) return;
  // The rectangle is exactly one page large, so making it visible aligns the pager with that page:
  // index 2 at width 320 gives x = 640.
  m_scrollView->scrollRectToVisible(
      QRectF(double(index) * m_scrollView->frame().width(), 0, m_scrollView->frame().width(), m_scrollView->frame().height()),
      animated);
}

void ZQMsgMyMessageVC::selectDefaultSegmentIndex(qint64 index) {
  if (m_segementView) m_segementView->setSelectedIndex(int(index));
  setCurSelectTabIndex(index);
  scrollToPage(index, false);
  fetchStep(index);
}

void ZQMsgMyMessageVC::segement(ZQSegement*, int index, bool animated) {
  // A second tap on the current segment, or a selection set from code to the index already held,
  // must not mark the page read or fetch again.
  if (index == m_curSelectTabIndex) return;
  ZQUserTrackManager::updateUserTrackWithViewId(pageViewId(index), -19);
  scrollToPage(index, animated);
  // Has to come before the index is lost: this call still sees the old page and marks it read.
  setCurSelectTabIndex(index);
  fetchStep(index);
}

void ZQMsgMyMessageVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  // Only the pager's own scrolling may change the page; a table reporting here is turned away
  // first.
  if (qobject_cast<ui::TableView*>(scrollView) || !m_scrollView || scrollView != m_scrollView) return;
  const double w = m_scrollView->frame().width();
  if (w <= 0) return;
  // With w = 320 an offset of 640 gives page 2 and 639 gives 1. An offset of -10 gives floor -1,
  // which the clamp lifts to 0.
  const int page = std::clamp(int(std::floor(m_scrollView->contentOffset().x() / w)), 0, 2);
  // Compared before setSelectedIndex below, since afterwards the two would be equal and no page
  // view would be recorded.
  if (m_segementView->selectedIndex() != page) ZQUserTrackManager::updateUserTrackWithViewId(pageViewId(page), -19);
  m_segementView->setSelectedIndex(page);
  setCurSelectTabIndex(page);
}

void ZQMsgMyMessageVC::didBackBarButonItem() {
  // Moving to the letters page marks the notices or comments read before the screen is popped; the
  // index itself no longer matters then.
  setCurSelectTabIndex(LettersPage);
  if (navigationController()) navigationController()->popViewController(true);
}

}  // namespace zq
