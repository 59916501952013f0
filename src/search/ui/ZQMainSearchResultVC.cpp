/*
 * Ties a strip of six titles to a sideways paging area with one result page under each. A new
 * keyword marks every page as not searched but is requested only for the selected one; the others
 * wait until switchSegmentToIndex() reaches them. Index changes reported by the strip arrive there
 * through scrollSegement(), and a finished swipe first sets the strip's index. m_selectedIndex
 * holds the page last switched to and stops repeated work. Titles, pages and offsets share one
 * index, so their order must agree.
 */
#include "search/ui/ZQMainSearchResultVC.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQAllSearchResultVC.h"
#include "search/ui/ZQAnnouncerSearchResultVC.h"
#include "search/ui/ZQBookSearchResultVC.h"
#include "search/ui/ZQListenFolderSearchResultVC.h"
#include "search/ui/ZQProgramSearchResultVC.h"
#include "search/ui/ZQReadBookSearchResultVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegmentStyle.h"

namespace zq {

namespace {
// Has to equal the number of titles and of pages built below, as it sets the width of the scrolled
// area.
constexpr int kPageCount = 6;
constexpr qint64 kPageSize = 20;
}  // namespace

ZQMainSearchResultVC::ZQMainSearchResultVC(QObject* parent) : ZQBaseVC(parent) {
  // The same order as the list of pages in searchResultContainerView(): index 3 is the e-book page
  // in both.
  m_titles = {QStringLiteral("全部"), QStringLiteral("书籍"), QStringLiteral("节目"),
              QStringLiteral("阅读"), QStringLiteral("主播"), QStringLiteral("听单")};
}

void ZQMainSearchResultVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->addSubview(searchResultSegment());
  view()->addSubview(searchResultContainerView());
}

ZQScrollSegmentView* ZQMainSearchResultVC::searchResultSegment() {
  // Built on first use and then kept, so its first width is the one the view had at that time.
  if (m_segment) return m_segment;
  auto style = ZQSegmentStyle::create();
  style->showLine = true;
  style->scrollLineColor = style::kThemeGreen;
  style->selectedTitleColor = style::kThemeGreen;
  style->normalTitleColor = style::kTextGrey102;
  style->gradualChangeTitleColor = false;
  style->scaleTitle = false;
  style->titleFont = ui::TextMetrics::shared().font(style::kCalloutFontSize);
  style->titleMargin = 20;
  m_segment = new ZQScrollSegmentView(QRectF(0, 0, view()->frame().width(), kSegmentHeight), style, m_titles);
  m_segment->setDelegate(this, this);
  return m_segment;
}

ZQScrollView* ZQMainSearchResultVC::searchResultContainerView() {
  if (m_container) return m_container;
  const double w = view()->frame().width();
  const double h = view()->frame().height() - kSegmentHeight;
  auto* area = new ZQScrollView;
  area->setFrame(QRectF(0, kSegmentHeight, w, h));
  area->setContentSize(QSizeF(kPageCount * w, h));
  area->setDelegate(this, this);
  area->setBounces(false);
  area->setPagingEnabled(true);
  area->setShowsHorizontalScrollIndicator(false);
  // Stored before the pages are made, so a call that comes back here meanwhile gets this area and
  // does not build a second one.
  m_container = area;
  const QList<ZQSearchResultBaseVC*> pages = {new ZQAllSearchResultVC,     new ZQBookSearchResultVC,
                                              new ZQProgramSearchResultVC, new ZQReadBookSearchResultVC,
                                              new ZQAnnouncerSearchResultVC, new ZQListenFolderSearchResultVC};
  for (int i = 0; i < pages.size(); ++i) {
    ZQSearchResultBaseVC* page = pages[i];
    addChildViewController(page);
    // Pages stand side by side: at a width of 375, page 2 starts at x = 750. The controller joins
    // as a child before its view is added, and is told of the move afterwards.
    page->view()->setFrame(QRectF(i * w, 0, area->frame().width(), area->frame().height()));
    area->addSubview(page->view());
    page->didMoveToParentViewController(this);
    m_pages.append(page);
  }
  return area;
}

ZQSearchResultBaseVC* ZQMainSearchResultVC::pageAt(int index) const {
  if (index < 0 || index >= m_pages.size()) return nullptr;
  return m_pages[index];
}

void ZQMainSearchResultVC::setSelfFrame(const QRectF& frame) {
  view()->setFrame(frame);
  view()->setClipsToBounds(true);
  const double w = view()->frame().width();
  const double h = view()->frame().height() - kSegmentHeight;
  // Asking for the area also builds the pages if they do not exist yet, so the loop below has
  // something to resize.
  ZQScrollView* area = searchResultContainerView();
  area->setFrame(QRectF(0, kSegmentHeight, w, h));
  area->setContentSize(QSizeF(kPageCount * w, h));
  for (const auto& page : m_pages) {
    if (!page) continue;
    QRectF f = page->view()->frame();
    f.setHeight(h);
    page->view()->setFrame(f);
    page->resultTableView()->setFrame(page->view()->bounds());
  }
}

void ZQMainSearchResultVC::requestFirstPage(ZQSearchResultBaseVC* page) {
  if (!page) return;
  page->requestDataWithSearchKey(m_keyWord, 1, kPageSize);
  // Takes the list back to its top, so results for a new keyword do not open at the old scroll
  // position.
  page->resultTableView()->setContentOffset(QPointF(0, 0));
}

void ZQMainSearchResultVC::refreshSearchResultWithKeyWord(const QString& keyWord, bool needReset) {
  // Stored before anything else, because requestFirstPage() reads the keyword from here.
  m_keyWord = keyWord;
  if (needReset) {
    searchResultSegment()->setSelectedIndex(0);
    m_selectedIndex = 0;
    searchResultContainerView()->setContentOffset(QPointF(0, 0), false);
  }
  // Without this, pages already searched would keep the hits of the old keyword when the user
  // switches to them.
  for (const auto& page : m_pages) {
    if (page) page->setSearchState(ZQSearchResultBaseVC::kNotSearched);
  }
  // Without a reset this is the page the user is on, so the new keyword is searched there first.
  requestFirstPage(pageAt(searchResultSegment()->selectedIndex()));
}

void ZQMainSearchResultVC::switchSegmentToIndex(int index) {
  // Selecting the current page again neither scrolls nor sends a request.
  if (index == m_selectedIndex) return;
  m_selectedIndex = index;
  searchResultContainerView()->setContentOffset(QPointF(index * view()->frame().width(), 0), false);
  ZQSearchResultBaseVC* page = pageAt(searchResultSegment()->selectedIndex());
  // A page in any other state keeps what it has, so going back to it costs no request, while a
  // failed one is tried again.
  if (page && (page->searchState() == ZQSearchResultBaseVC::kNotSearched ||
               page->searchState() == ZQSearchResultBaseVC::kFailed)) {
    requestFirstPage(page);
  }
}

void ZQMainSearchResultVC::scrollSegement(ZQScrollSegmentView*, int index) { switchSegmentToIndex(index); }

void ZQMainSearchResultVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  const double w = view()->frame().width();
  if (w <= 0) return;
  // At rest the offset is a multiple of the width: 750 / 375 gives page 2. The test above keeps a
  // view without width from dividing by zero.
  const int index = int(scrollView->contentOffset().x() / w);
  // m_selectedIndex is not changed here: switchSegmentToIndex() compares against it and would
  // return before requesting the page.
  if (index != m_selectedIndex) searchResultSegment()->setSelectedIndex(index);
}

}  // namespace zq
