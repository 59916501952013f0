/*
 * Shows two lists of the active user as side-by-side pages and keeps a segment bar and a paging
 * scroll view in step. Choosing a segment scrolls the pager, and a swipe that comes to rest
 * selects the matching segment. Both views are made on first use and start from the same default
 * index, so they open on the same page.
 */
#include "record/ui/ZQMinePublishVC.h"

#include "account/ZQUserManager.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/personal/ZQPersonalCenterMyProgramVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

// The index counts pages from 0, so with two pages it is 0 or 1.
ZQMinePublishVC::ZQMinePublishVC(qint64 segmentIndex, QObject* parent)
    : ZQBaseVC(parent), m_defaultSegmentIndex(segmentIndex) {
  setTitle(QStringLiteral("我发布的"));
}

void ZQMinePublishVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kPageBackground);
  setupNaviBar();
  // The bar is made before the pager, so a selection reported during its set-up finds no pager and
  // is ignored.
  view()->addSubview(segement());
  view()->addSubview(scrollView());
  // The bar and pager were added after the navigation bar and would otherwise lie above it.
  bringNavigationBarToFront(this);
}

void ZQMinePublishVC::setupNaviBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("我发布的"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
}

void ZQMinePublishVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

ZQSegement* ZQMinePublishVC::segement() {
  if (m_segement) return m_segement;
  m_segement = ZQSegement::initInstanceForSegmentWithFrame(
      QRectF(0, customBarHeight(), view()->bounds().width(), kSegmentHeight),
      {QStringLiteral("上传的节目"), QStringLiteral("发布的书籍")});
  m_segement->setDelegate(this, this);
  m_segement->setSelectedIndex(int(m_defaultSegmentIndex));
  return m_segement;
}

ZQScrollView* ZQMinePublishVC::scrollView() {
  if (m_scrollView) return m_scrollView;
  const double width = view()->bounds().width();
  const double top = customBarHeight() + kSegmentHeight;
  // In a view 667 high with a 64-point bar, the pages get 667 - 64 - 38 = 565.
  const double height = view()->bounds().height() - customBarHeight() - kSegmentHeight;
  m_scrollView = new ZQScrollView;
  m_scrollView->setFrame(QRectF(0, top, width, height));
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setShowsVerticalScrollIndicator(false);
  m_scrollView->setDelaysContentTouches(false);
  m_scrollView->setBounces(false);
  // Room for exactly two pages; another page needs a wider content size and its own segment title.
  m_scrollView->setContentSize(QSizeF(width * 2, height));
  m_scrollView->setDelegate(this, this);

  // Read once, when the pager is made; both pages keep this user.
  const qint64 user = ZQUserManager::shareUserManager().activeUserId();
  m_myPublishProgramVC = ZQPersonalCenterMyProgramVC::initWithPublishUser(user, 1);
  m_myPublishBookVC = ZQPersonalCenterMyProgramVC::initWithPublishUser(user, 0);
  int page = 0;
  // The order must match the segment titles, since the position here becomes the page number.
  for (ZQPersonalCenterMyProgramVC* child : {m_myPublishProgramVC, m_myPublishBookVC}) {
    setHideCustomNaviBar(child, true);
    addChildViewController(child);
    child->view()->setFrame(QRectF(width * page, 0, width, height));
    m_scrollView->addSubview(child->view());
    child->didMoveToParentViewController(this);
    ++page;
  }
  // At width 375, index 1 starts at x = 375, without animation.
  m_scrollView->setContentOffset(QPointF(width * double(m_defaultSegmentIndex), 0), false);
  return m_scrollView;
}

void ZQMinePublishVC::segement(ZQSegement* bar, int index, bool) {
  if (!m_scrollView) return;  // the pager shows the first page itself when it is made
  const QRectF page(index * view()->bounds().width(), 0, m_scrollView->bounds().width(),
                    m_scrollView->bounds().height());
  m_scrollView->scrollRectToVisible(page, bar->selectedAnimate());
}

void ZQMinePublishVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  // A table scrolls vertically, so its x offset says nothing about the page.
  if (qobject_cast<ui::TableView*>(scrollView)) return;
  const double width = view()->bounds().width();
  // Guards the division below while the view has no size.
  if (width <= 0) return;
  // At width 375 an offset of 375 gives 1; the cast rounds down, so 374 still counts as page 0.
  const int index = int(scrollView->contentOffset().x() / width);
  segement()->setSelectedIndex(index);
}

}  // namespace zq
