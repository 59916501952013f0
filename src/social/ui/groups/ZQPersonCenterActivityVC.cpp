/*
 * Puts a two-part segment bar over a sideways-paged scroll view and keeps the two in step. A tap
 * scrolls to the page, and a swipe that has come to rest moves the selection; both paths end in
 * loadMyGroupsOnFirstShow, which starts the second page's first load. A join notice reloads that
 * page directly, shown or not. The layout runs from top to bottom, each part placed by the frame
 * of the one above it, so the order of the set-up calls matters.
 */
#include "social/ui/groups/ZQPersonCenterActivityVC.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/groups/ZQDiscoveryVCModel.h"
#include "social/ui/groups/ZQAllListenerGroupVC.h"
#include "social/ui/groups/ZQMyListenerGroupVC.h"
#include "social/ui/groups/ZQMyListenerGroupVCModel.h"
#include "widgets/ui/segments/ZQScrollView.h"

#include <cmath>

namespace zq {

namespace {
constexpr double kPersonCenterActivitySegmentHeight = 38;
}  // namespace

ZQPersonCenterActivityVC::ZQPersonCenterActivityVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("听友会"));
}

ZQPersonCenterActivityVC::~ZQPersonCenterActivityVC() { NotificationCenter::defaultCenter().removeObserver(this); }

// Defined here because the header only declares ZQScrollView, and converting to its base class
// needs the full type.
ui::ScrollView* ZQPersonCenterActivityVC::activityScrollV() const { return m_activityScrollV; }
ZQAllListenerGroupVC* ZQPersonCenterActivityVC::allActivityVC() const { return m_allActivityVC; }
ZQMyListenerGroupVC* ZQPersonCenterActivityVC::myActivityVC() const { return m_myActivityVC; }

void ZQPersonCenterActivityVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  QPointer<ZQPersonCenterActivityVC> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQLGJoinGroupNotification), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->userListenGroupStatusChange();
                                                  });
  initNavigationBar();
  initSubViews();
  // Arms the one-time load of the second page; loadMyGroupsOnFirstShow does nothing while this is
  // false.
  m_needRefreshMyActivityData = true;
}

void ZQPersonCenterActivityVC::initNavigationBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("听友会"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
}

void ZQPersonCenterActivityVC::initSubViews() {
  const QRectF b = view()->bounds();
  const double w = b.width();
  // Needs the bar that initNavigationBar adds, so that call has to come first.
  const double barBottom = customNavigationBar(this)->frame().height();
  const double h = b.height() - barBottom;
  m_segement = ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, barBottom, w, kPersonCenterActivitySegmentHeight),
                                                           {QStringLiteral("全部听友会"), QStringLiteral("我的听友会")});
  m_segement->setDelegate(this, this);
  view()->addSubview(m_segement);
  // Everything below follows the bar as it stands (it makes itself 40 high).
  const QRectF bar = m_segement->frame();
  // With a view 667 high and a navigation bar of 64, h is 603, and a segment bar of 40 leaves
  // pages of 563.
  const double pageH = h - bar.height();
  m_activityScrollV = new ZQScrollView;
  m_activityScrollV->setFrame(QRectF(0, bar.bottom(), w, pageH));
  // Two pages wide and exactly as high as the frame, which leaves only sideways movement.
  m_activityScrollV->setContentSize(QSizeF(w * 2, pageH));
  m_activityScrollV->setPagingEnabled(true);
  m_activityScrollV->setAlwaysBounceVertical(false);
  m_activityScrollV->setShowsHorizontalScrollIndicator(false);
  m_activityScrollV->setShowsVerticalScrollIndicator(false);
  m_activityScrollV->setDelegate(this, this);
  view()->addSubview(m_activityScrollV);

  m_allActivityVC = new ZQAllListenerGroupVC;
  addChildViewController(m_allActivityVC);
  m_allActivityVC->view()->setFrame(QRectF(0, 0, w, pageH));
  m_activityScrollV->addSubview(m_allActivityVC->view());
  m_allActivityVC->didMoveToParentViewController(this);

  m_myActivityVC = new ZQMyListenerGroupVC;
  // As a child, the page reaches this screen through parentViewController and uses it to host the
  // login.
  addChildViewController(m_myActivityVC);
  m_myActivityVC->view()->setFrame(QRectF(w, 0, w, pageH));
  m_activityScrollV->addSubview(m_myActivityVC->view());
  m_myActivityVC->didMoveToParentViewController(this);

  // Done once the other subviews are in, as those added later would lie over the bar.
  bringNavigationBarToFront(this);
  m_segement->setSelectedIndex(0);
}

void ZQPersonCenterActivityVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQPersonCenterActivityVC::userListenGroupStatusChange() {
  // The one-time flag is left as it is: once this load has brought groups, loadMyGroupsOnFirstShow
  // stops at its own check for an empty list.
  if (m_myActivityVC) m_myActivityVC->loadDataWithIgnoreCache(true);
}

// Index 1 is the my-groups page. If another load has already filled the list, this returns with
// the flag still set, so a later visit that finds the list empty can still load; after its own
// load it does not run again.
void ZQPersonCenterActivityVC::loadMyGroupsOnFirstShow(int index) {
  if (index != 1 || !m_myActivityVC || !m_needRefreshMyActivityData) return;
  if (!m_myActivityVC->vcModel()->myGroups().isEmpty()) return;
  m_myActivityVC->loadDataWithIgnoreCache(false);
  m_needRefreshMyActivityData = false;
}

void ZQPersonCenterActivityVC::segement(ZQSegement*, int index, bool animated) {
  if (!m_activityScrollV) return;
  const double w = view()->bounds().width();
  // For index 1 and a width of 375 the rectangle starts at x = 375, the left edge of the second
  // page.
  m_activityScrollV->scrollRectToVisible(QRectF(index * w, 0, w, m_activityScrollV->frame().height()), animated);
  loadMyGroupsOnFirstShow(index);
}

void ZQPersonCenterActivityVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  // Tables are scroll views too, so anything but the paged area is ignored here.
  if (qobject_cast<ui::TableView*>(scrollView) || scrollView != m_activityScrollV) return;
  const double w = view()->bounds().width();
  if (w <= 0) return;
  // Whole pages only: at a width of 375 an offset of 375 gives 1, and 374 gives 0.
  const double page = std::trunc(scrollView->contentOffset().x() / w);
  // Limited to the range of int before the cast, because converting a double outside that range is
  // undefined in C++.
  const int index = page >= 2147483647.0 ? 2147483647 : page <= -2147483648.0 ? int(-2147483647 - 1) : int(page);
  if (m_segement) m_segement->setSelectedIndex(index);
  // Asked for directly, without relying on setSelectedIndex to call segement(); a repeated call is
  // harmless because of the flag.
  loadMyGroupsOnFirstShow(index);
}

}  // namespace zq
