/*
 * Puts three collection lists side by side in a paging scroll view under a segment bar, and keeps
 * the bar, the scroll position and the native ad on the same page. The bar and the scroll view are
 * built on first use, the lists along with the scroll view. A chosen segment arrives in
 * segement(), which scrolls to its page and reloads the ad. A swipe goes the other way: once it
 * settles, the page is worked out from the offset and set on the bar. Ad callbacks then reload the
 * table of the page they were started for.
 */
#include "social/ui/collections/ZQMoreListenFolderVC.h"

#include "ads/ui/ZQNativeAdsManager.h"
#include "platform/foundation/Config.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

namespace {
// The kind handed to each list controller, indexed by page: page 0 gets 5, page 1 gets 6 and page
// 2 gets 7. The order must match the segment titles and listForPage().
const qint64 kKinds[3] = {5, 6, 7};
}

ZQMoreListenFolderVC::ZQMoreListenFolderVC(qint64 selectedIndex, QObject* parent)
    : ZQBaseVC(parent), m_defaultSelectedIndex(selectedIndex) {
  setTitle(QStringLiteral("听单"));
}

// A setting that is not a number reads as 0, because toLongLong() gives 0 when it cannot convert.
qint64 ZQMoreListenFolderVC::nativeAdPlacement() {
  return Config::value(QStringLiteral("ads.listenFolderNativePlacement"), QStringLiteral("0")).toLongLong();
}

// Null until contentSV() has built the lists, and again once a list is destroyed, since the
// members are guarded pointers. Callers have to test the result.
ZQListenFolderListVC* ZQMoreListenFolderVC::listForPage(qint64 page) const {
  if (page == 0) return m_recommend;
  if (page == 1) return m_newest;
  return m_good;
}

void ZQMoreListenFolderVC::onBackButtonClicked() {
  if (navigationController()) navigationController()->popViewController(true);
}

void ZQMoreListenFolderVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("听单"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  // Setting the index reports to the delegate, which builds the pages on that first report.
  folderSegment()->setSelectedIndex(int(m_defaultSelectedIndex));
  // The bar and the pages are added after the navigation bar and would lie over it, hence the call
  // below that brings it to the front.
  view()->addSubview(folderSegment());
  view()->addSubview(contentSV());
  bringNavigationBarToFront(this);
}

// Takes its width from the view's bounds once, when it is first called; later calls return the
// same bar with its frame untouched.
ZQSegement* ZQMoreListenFolderVC::folderSegment() {
  if (m_segment) return m_segment;
  const double w = view()->bounds().width();
  m_segment = ZQSegement::initInstanceForSegmentWithFrame(
      QRectF(0, customBarHeight(), w, kSegmentHeight),
      {QStringLiteral("推荐"), QStringLiteral("最新"), QStringLiteral("好评")});
  m_segment->setDelegate(this, this);
  return m_segment;
}

ZQScrollView* ZQMoreListenFolderVC::contentSV() {
  if (m_scroll) return m_scroll;
  const QRectF b = view()->bounds();
  // Asking the bar for its bottom edge builds it if need be, so the pages start right under it
  // whichever getter runs first. With a custom bar 64 high, the pages start at 64 + 38 = 102.
  const double top = folderSegment()->frame().bottom();
  const double h = b.height() - top;
  m_scroll = new ZQScrollView;
  m_scroll->setFrame(QRectF(0, top, b.width(), h));
  m_scroll->setDelegate(this, this);
  m_scroll->setPagingEnabled(true);
  m_scroll->setShowsHorizontalScrollIndicator(false);
  m_scroll->setShowsVerticalScrollIndicator(false);
  m_scroll->setDelaysContentTouches(false);
  m_scroll->setBounces(false);
  m_scroll->setContentSize(QSizeF(3 * b.width(), h));
  // The slots are in page order, so list k, its kind and its x offset belong together. On a view
  // 320 wide, list 2 has kind 7 and starts at x = 640.
  QPointer<ZQListenFolderListVC>* slots[3] = {&m_recommend, &m_newest, &m_good};
  for (int k = 0; k < 3; ++k) {
    auto* list = new ZQListenFolderListVC(kKinds[k], this);
    setHideCustomNaviBar(list, true);
    list->view()->setFrame(QRectF(k * b.width(), 0, b.width(), h));
    m_scroll->addSubview(list->view());
    if (k == 0) {
      addChildViewController(list);
      list->didMoveToParentViewController(this);
    }
    *slots[k] = list;
  }
  // Opens on the requested page without animation; index 1 on a view 320 wide gives an offset of
  // 320.
  m_scroll->setContentOffset(QPointF(m_defaultSelectedIndex * b.width(), 0), false);
  return m_scroll;
}

void ZQMoreListenFolderVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  ads.registerWillShowNativeAdWithPlacement(nativeAdPlacement());
  QPointer<ZQMoreListenFolderVC> self(this);
  const qint64 page = m_defaultSelectedIndex;
  // The callback may run after this page is gone, so it holds a guarded pointer and stops when
  // that is null.
  ads.reLoadNativeAdsWithCallBackBlock([self, page] {
    if (!self) return;
    if (ZQListenFolderListVC* list = self->listForPage(page)) list->folderListTV()->reloadData();
  });
  ui::StatusBar::setHidden(false);
  ZQShell::shared().hiddenTabBar();
}

void ZQMoreListenFolderVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  ZQNativeAdsManager::shareNativeAdsManager().unBindAdsShowView(nullptr);
}

// The page number is copied into the callback, so a late ad reloads the list it was requested for,
// even if another page has been chosen since.
void ZQMoreListenFolderVC::reloadAdThenList(qint64 page) {
  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  ads.unBindAdsShowView(nullptr);
  QPointer<ZQMoreListenFolderVC> self(this);
  ads.reLoadNativeAdsWithCallBackBlock([self, page] {
    if (!self) return;
    if (ZQListenFolderListVC* list = self->listForPage(page)) list->folderListTV()->reloadData();
  });
}

void ZQMoreListenFolderVC::segement(ZQSegement*, int index, bool animated) {
  ZQScrollView* scroll = contentSV();
  const double w = view()->bounds().width();
  // The rectangle is exactly one page wide, so making it visible lines the scroll view up with
  // that page.
  scroll->scrollRectToVisible(QRectF(index * w, 0, w, scroll->frame().height()), animated);
  reloadAdThenList(index);
}

void ZQMoreListenFolderVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  // Table views are scroll views too, so reports from anything but the paging view are dropped
  // here.
  if (qobject_cast<ui::TableView*>(scrollView) || scrollView != m_scroll) return;
  const double w = view()->bounds().width();
  // A view without a width would make the division below meaningless.
  if (w <= 0) return;
  // The cast cuts off the fraction: at width 320, an offset of 640 gives page 2 and 639 still
  // gives page 1.
  const int page = int(scrollView->contentOffset().x() / w);
  // The comparison has to come before the bar's index is set; afterwards both would be equal and a
  // swipe would not reach this reload.
  if (page != folderSegment()->selectedIndex()) reloadAdThenList(page);
  folderSegment()->setSelectedIndex(page);
}

}  // namespace zq
