/*
 * Puts the help page and the feedback page side by side in one paging scroll view and keeps the
 * segment bar above it on the same page. The bar and the scroll view are built on first use, and
 * the two pages are made together with the scroll view. A title tap moves the scroll view, and the
 * end of a swipe moves the bar. Both paths record the page in m_curSelectTabIndex, which is what
 * lets a repeated tap be ignored.
 */
#include "mine/ui/ZQHelpAndFeedBackVC.h"

#include "mine/ui/help/QKFeedbackViewController.h"
#include "mine/ui/help/ZQHelpWebViewVC.h"
#include "platform/foundation/Config.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

namespace {
constexpr double kHelpSegmentHeight = 40;
}  // namespace

ZQHelpAndFeedBackVC::ZQHelpAndFeedBackVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("帮助反馈")); }

ZQSegement* ZQHelpAndFeedBackVC::helpSegment() {
  if (!m_helpSegment) {
    m_helpSegment = ZQSegement::initInstanceForSegmentWithFrame(
        QRectF(0, customBarHeight(), view()->bounds().width(), kHelpSegmentHeight),
        {QStringLiteral("帮助中心"), QStringLiteral("提交反馈")});
    m_helpSegment->setDelegate(this, this);
  }
  return m_helpSegment;
}

ZQScrollView* ZQHelpAndFeedBackVC::helpStrollV() {
  if (m_helpStrollV) return m_helpStrollV;
  const double w = view()->bounds().width();
  // What is left under the navigation bar and the segment bar: with a view 667 high and a bar of
  // 64, 667 - 64 - 40 = 563.
  const double h = view()->bounds().height() - customBarHeight() - kHelpSegmentHeight;
  m_helpStrollV = new ZQScrollView;
  m_helpStrollV->setFrame(QRectF(0, customBarHeight() + kHelpSegmentHeight, w, h));
  m_helpStrollV->setPagingEnabled(true);
  m_helpStrollV->setShowsHorizontalScrollIndicator(false);
  // Two pages wide and exactly one page high, so the content only moves sideways; at a width of
  // 375 it is 750 wide and the feedback page starts at x = 375.
  m_helpStrollV->setContentSize(QSizeF(2 * w, h));
  m_helpStrollV->setDelegate(this, this);
  // The pages are made once, with the scroll view.
  m_helpVC = new ZQHelpWebViewVC;
  m_helpVC->view()->setFrame(QRectF(0, 0, w, h));
  m_feedBackVC = new QKFeedbackViewController;
  m_feedBackVC->setAppkey(Config::value(QStringLiteral("analytics.appKey")));
  m_feedBackVC->view()->setFrame(QRectF(w, 0, w, h));
  for (ui::ViewController* page : std::initializer_list<ui::ViewController*>{m_helpVC, m_feedBackVC}) {
    m_helpStrollV->addSubview(page->view());
    addChildViewController(page);
  }
  return m_helpStrollV;
}

void ZQHelpAndFeedBackVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("帮助反馈"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(helpSegment());
  view()->addSubview(helpStrollV());
  // Has to come after both addSubview calls, which would otherwise leave the new views above the
  // bar.
  bringNavigationBarToFront(this);
}

void ZQHelpAndFeedBackVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQHelpAndFeedBackVC::showPage(int index, bool animated) {
  // Page 1 at a width of 375 asks for the strip from 375 to 750. The helpStrollV() call also makes
  // sure m_helpStrollV exists before its height is read.
  const double w = view()->bounds().width();
  helpStrollV()->scrollRectToVisible(QRectF(index * w, 0, w, m_helpStrollV->bounds().height()), animated);
}

void ZQHelpAndFeedBackVC::segement(ZQSegement*, int index, bool animated) {
  if (index == m_curSelectTabIndex) return;
  showPage(index, animated);
  m_curSelectTabIndex = index;
}

void ZQHelpAndFeedBackVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  const double w = view()->bounds().width();
  // Guards the division below against a view that has no width yet.
  if (w <= 0) return;
  const int index = int(scrollView->contentOffset().x() / w);
  helpSegment()->setSelectedIndex(index);
  m_curSelectTabIndex = index;
}

void ZQHelpAndFeedBackVC::setDefaultSegmentSelectedIndex(quint64 index) {
  // The index is unsigned, so a negative number passed by a caller arrives as a huge value and is
  // dropped here too.
  if (index > 1) return;
  view();  // loads the screen
  showPage(int(index), false);
  helpSegment()->setSelectedIndex(int(index));
  m_curSelectTabIndex = qint64(index);
}

}  // namespace zq
