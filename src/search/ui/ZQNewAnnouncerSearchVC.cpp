/*
 * Runs the search screen with a single announcer page in place of the results container and the
 * instant page. The base viewDidLoad calls the overridden addSearchResultView, so the page already
 * exists when the rest of viewDidLoad hides it. A search passes through the base handler first,
 * then shows the page and asks for page 1.
 */
#include "search/ui/ZQNewAnnouncerSearchVC.h"

#include "search/ui/ZQAnnouncerSearchResultVC.h"
#include "search/ui/ZQSearchBar.h"

namespace zq {

ZQNewAnnouncerSearchVC::ZQNewAnnouncerSearchVC(QObject* parent) : ZQNewSearchViewController(parent) {}

void ZQNewAnnouncerSearchVC::viewDidLoad() {
  ZQNewSearchViewController::viewDidLoad();
  showSubViewBaseOnDisplayOption(kResults);
  searchBar()->setPlaceholder(QStringLiteral("请输入主播名称"));
  // The base class shows and hides its own container, which is null here, so this page's
  // visibility is set by hand.
  if (m_searchResultVC) m_searchResultVC->view()->setHidden(true);
  searchBar()->becomeFirstResponder();
}

void ZQNewAnnouncerSearchVC::viewWillLayoutSubviews() {
  ZQNewSearchViewController::viewWillLayoutSubviews();
  if (m_searchResultVC) m_searchResultVC->view()->setFrame(contentFrame());
}

void ZQNewAnnouncerSearchVC::addSearchResultView() {
  auto* page = new ZQAnnouncerSearchResultVC;
  addChildViewController(page);
  page->view()->setFrame(contentFrame());
  view()->addSubview(page->view());
  page->didMoveToParentViewController(this);
  m_searchResultVC = page;
}

void ZQNewAnnouncerSearchVC::searchBarSearchButtonClicked(ui::SearchBar* bar) {
  ZQNewSearchViewController::searchBarSearchButtonClicked(bar);
  const QString text = bar ? bar->text() : QString();
  if (text.isEmpty() || !m_searchResultVC) return;
  m_searchResultVC->view()->setHidden(false);
  m_searchResultVC->requestDataWithSearchKey(text, 1, 20);
  m_searchResultVC->resultTableView()->setContentOffset(QPointF(0, 0));
}

}  // namespace zq
