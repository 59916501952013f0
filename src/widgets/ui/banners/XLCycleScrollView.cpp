/*
 * Runs the endless pager on a scroll area three widths wide that rests on its middle slot. A drag
 * and the timer's animated scroll both arrive in scrollViewDidScroll, which changes the current
 * page on reaching an outer slot and has loadData rebuild the three views and put the offset back
 * to the middle. Touching or dragging stops the timer; the end of a touch or of a deceleration
 * starts it again.
 */
#include "widgets/ui/banners/XLCycleScrollView.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/banners/ZQBannerArt.h"
#include "widgets/ui/banners/ZQPageControl.h"

#include <QPointer>
#include <cmath>

namespace zq {

namespace {
// Marks the tap recogniser the carousel puts on a page view, so it is never doubled.
constexpr const char* kPageTapKey = "XLCycleScrollView.pageTap";
}  // namespace

XLCycleScrollView::XLCycleScrollView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerBannerArt();
  const QRectF b = bounds();
  m_scrollView = new ui::ScrollView;
  m_scrollView->setFrame(b);
  m_scrollView->setDelegate(this, this);
  m_scrollView->setContentSize(QSizeF(3 * b.width(), b.height()));
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setContentOffset(QPointF(b.width(), 0));
  m_scrollView->setPagingEnabled(true);
  addSubview(m_scrollView);

  m_pageControl = new ZQPageControl(QRectF((b.width() - 100) / 2, b.height() - 15, 100, 6),
                                    ui::ImageStore::named(QStringLiteral("page_index_gray")),
                                    ui::ImageStore::named(QStringLiteral("page_index_white")));
  m_pageControl->setUserInteractionEnabled(false);
  addSubview(m_pageControl);
  m_currentPage.set(0);
}

XLCycleScrollView::~XLCycleScrollView() { stopTimer(); }

void XLCycleScrollView::setDataource(XLCycleScrollViewDatasource* datasource, QObject* owner) {
  m_datasource.set(datasource, owner);
  reloadData();
}

qint64 XLCycleScrollView::validPageValue(qint64 value) const {
  // Handles one step past either end, which is all the calls here need. With a single page both
  // neighbours wrap to 0, so the data source is asked for page 0 three times.
  if (value == -1) return m_totalPages - 1;
  if (value == m_totalPages) return 0;
  return value;
}

void XLCycleScrollView::reloadData() {
  XLCycleScrollViewDatasource* source = datasource();
  if (!source) return;  // no pages to ask for; what shows stays
  m_totalPages = source->numberOfPages();
  if (m_totalPages == 0) return;
  m_pageControl->setNumberOfPages(int(m_totalPages));
  loadData();
}

void XLCycleScrollView::makeTappable(ui::View* page) {
  page->setUserInteractionEnabled(true);
  if (page->associated().contains(kPageTapKey)) return;
  auto* tap = new ui::TapGestureRecognizer(page);
  tap->addTarget([self = QPointer<XLCycleScrollView>(this)](ui::GestureRecognizer*) {
    if (self) self->handleTap();
  });
  page->addGestureRecognizer(tap);
  page->associated().set(kPageTapKey, true);
}

void XLCycleScrollView::loadData() {
  m_pageControl->setCurrentPage(currentPage());
  // The old pages go at the next turn: one of them may be delivering the tap that led here.
  for (ui::View* old : QList<ui::View*>(m_scrollView->subviews())) {
    // The loop walks a copy of the list, because removing a view takes it out of the original.
    old->removeFromSuperview();
    old->deleteLater();
  }
  m_curViews.clear();
  if (XLCycleScrollViewDatasource* source = datasource()) {
    const qint64 current = currentPage();
    // The order previous, current, next fixes the slots, and ZQCycleView relies on the next page
    // being asked for last. With five pages and page 0 current, the indices are 4, 0 and 1.
    for (qint64 index : {validPageValue(current - 1), qint64(current), validPageValue(current + 1)})
      m_curViews.append(source->pageAtIndex(index));
  }
  for (int i = 0; i < m_curViews.size(); ++i) {
    ui::View* page = m_curViews.at(i);
    if (!page) continue;
    makeTappable(page);
    // Shifts the page from where the data source framed it, so it must start at the origin: pages
    // 375 wide land at 0, 375 and 750.
    page->setFrame(page->frame().translated(page->frame().width() * i, 0));
    m_scrollView->addSubview(page);
  }
  m_scrollView->setContentOffset(QPointF(m_scrollView->frame().width(), 0), false);
  // The rebuilt page counts as already told, so later scroll notices that still show it send no
  // didShowPage.
  m_shownPage = currentPage();
}

void XLCycleScrollView::setViewContent(ui::View* view, qint64 index) {
  if (index != currentPage() || !view || m_curViews.size() != 3) return;
  // A view passed in a second time is kept, since deleting it would destroy the one about to be
  // stored.
  if (ui::View* old = m_curViews.at(1); old && old != view) {
    old->removeFromSuperview();
    old->deleteLater();
  }
  m_curViews[1] = view;
  const double w = m_scrollView->frame().width();
  for (int i = 0; i < m_curViews.size(); ++i) {
    ui::View* page = m_curViews.at(i);
    if (!page) continue;
    if (page->superview() != m_scrollView) m_scrollView->addSubview(page);
    QRectF f = page->frame();
    // An absolute position, unlike the shift in loadData, because the neighbours were already
    // placed: running this again leaves them where they are.
    f.moveLeft(w * i);
    page->setFrame(f);
    makeTappable(page);
  }
}

void XLCycleScrollView::handleTap() {
  if (XLCycleScrollViewDelegate* d = delegate()) d->didClickPage(this, currentPage());
}

void XLCycleScrollView::scrollViewDidScroll(ui::ScrollView* scrollView) {
  // Cut to whole points first: 2·W − 0.5 has not reached the third slot yet.
  const int x = int(std::trunc(scrollView->contentOffset().x()));
  const double width = bounds().width();
  // A paging deceleration lands exactly on the slot; putting the offset back ends it
  // without its end notice, so the end is handled here (the timer starts again).
  const bool settling = scrollView->isDecelerating();
  // The index is set before loadData, which reads it. With five pages 375 wide, offset 750 on page
  // 4 gives 5, which wraps to 0. Since x was read before the offset went back, the test for the
  // first slot below does not also pass.
  if (x >= 2 * width) {
    m_currentPage.set(int(validPageValue(currentPage() + 1)));
    loadData();
  }
  if (x <= 0) {
    m_currentPage.set(int(validPageValue(currentPage() - 1)));
    loadData();
  }
  // The page that fills most of the view: the neighbour once the move is past the middle.
  if (width > 0 && !m_curViews.isEmpty()) {
    // Reads the offset again, as loadData may have moved it. Rounding picks the nearest slot: at
    // width 375, offset 562 is still slot 1 and 563 is slot 2.
    const double slot = std::floor(scrollView->contentOffset().x() / width + 0.5);
    const qint64 shown = slot <= 0   ? validPageValue(currentPage() - 1)
                         : slot >= 2 ? validPageValue(currentPage() + 1)
                                     : qint64(currentPage());
    if (shown != m_shownPage) {
      m_shownPage = shown;
      if (XLCycleScrollViewDelegate* d = delegate()) d->didShowPage(this, shown);
    }
  }
  if (settling && !scrollView->isDecelerating()) scrollViewDidEndDecelerating(scrollView);
}

void XLCycleScrollView::scrollViewWillBeginDragging(ui::ScrollView*) { stopTimer(); }

void XLCycleScrollView::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  scrollView->setContentOffset(QPointF(scrollView->frame().width(), 0), false);
  startTimer();
}

void XLCycleScrollView::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  stopTimer();
  ui::View::touchesBegan(touches, event);
}

void XLCycleScrollView::touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) {
  startTimer();
  ui::View::touchesEnded(touches, event);
}

void XLCycleScrollView::startTimer() {
  if (!m_enableAutoScroll) {
    stopTimer();
    return;
  }
  // Without this, a second call would leave two repeating timers running.
  stopTimer();
  // The timer lives on its own until invalidated; it must never reach a carousel that is gone.
  QPointer<XLCycleScrollView> self(this);
  m_timer = Timer::scheduled(
      qint64(std::llround(m_repeatInterval * 1000)), true,
      [self](Timer& timer) {
        if (self) self->startAutoScroll();
        else timer.invalidate();
      },
      TimerMode::Common);
}

void XLCycleScrollView::stopTimer() {
  if (m_timer) m_timer->invalidate();
  m_timer.reset();
}

void XLCycleScrollView::startAutoScroll() {
  const QSizeF s = m_scrollView->frame().size();
  // Only scrolls: the page index changes in scrollViewDidScroll once the third slot is reached.
  m_scrollView->scrollRectToVisible(QRectF(2 * s.width(), 0, s.width(), s.height()), true);
}

}  // namespace zq
