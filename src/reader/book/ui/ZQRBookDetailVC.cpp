/*
 * Builds the page from its view model: createContentView turns each tab's view model into a child
 * screen, lays the screens side by side in a paging area and puts the segment bar above it. Tab
 * index, page index and segment index are one number, so a title tap becomes a scroll offset in
 * segement, and a settled swipe becomes a title in scrollViewDidEndDecelerating. viewDidLoad
 * relies on the views made there. It feeds the tabs' fetch states into the view model's loading
 * flag, which decides whether the loading view covers the page, and it connects the cover command
 * and the login notice.
 */
#include "reader/book/ui/ZQRBookDetailVC.h"

#include <cmath>

#include "account/ZQUserManager.h"
#include "base/ScrollViewLayout.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LayoutConstraint.h"
#include "reader/book/ui/ZQRBookInfoCommentVC.h"
#include "reader/reading/ui/ZQRChapterListVC.h"
#include "reader/reading/ui/ZQRChapterListVM.h"
#include "screen/ui/LoadingView.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

namespace {
// The catalogue's colours inside this page.
constexpr qint64 kZQRBookDetailCatalogueVisible = 2;
}  // namespace

ZQRBookDetailVC::ZQRBookDetailVC(std::shared_ptr<ZQRBookDetailVM> viewModel, QObject* parent)
    : ZQRViewController(std::move(viewModel), parent) {}

// Before createContentView has run both pointers are null and the list is empty.
QList<ui::View*> ZQRBookDetailVC::zqr_needHiddenViews() {
  QList<ui::View*> views;
  if (m_segmentedControl) views << m_segmentedControl;
  if (m_scrollView) views << m_scrollView;
  return views;
}

void ZQRBookDetailVC::createContentView() {
  ZQRViewController::createContentView();
  const auto vm = model();
  ui::View* root = view();
  const ui::EdgeInsets insets = contentInsets();

  // The tab screens, each without its own bar, tracked with the book.
  const QVariant tracking = QVariantList{QVariant(vm->bookId())};
  // A view model without a screen is skipped, so positions follow this list and not viewModels().
  // Code that needs a tab's position asks indexOfTab.
  QList<ui::ViewController*> tabs;
  for (const auto& tab : vm->viewModels()) {
    ZQRViewController* screen = makeTabScreen(tab);
    if (!screen) continue;
    pageTrackingState(screen).trackingParams = tracking;
    screen->setHideZqrNavigationBar(true);
    tabs << screen;
  }

  // The titles come from the tabs' view models (initialize).
  m_segmentedControl = ZQSegement::segmentedWithTitles(QStringList(tabs.size(), QString()));
  m_segmentedControl->setDelegate(this, this);
  // A title tap moves to its tab with an animation.
  m_segmentedControl->setSelectedAnimate(true);
  m_segmentedControl->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_segmentedControl);
  m_segmentedControl->topAnchor().constraintEqualTo(root->topAnchor(), insets.top)->setActive(true);
  m_segmentedControl->leadingAnchor().constraintEqualTo(root->leadingAnchor())->setActive(true);
  m_segmentedControl->trailingAnchor().constraintEqualTo(root->trailingAnchor())->setActive(true);
  m_segmentedControl->widthAnchor().constraintEqualTo(root->widthAnchor())->setActive(true);

  m_scrollView = new ZQScrollView;
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setDelegate(this, this);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_scrollView);
  m_scrollView->topAnchor().constraintEqualTo(m_segmentedControl->bottomAnchor())->setActive(true);
  m_scrollView->bottomAnchor().constraintEqualTo(root->bottomAnchor())->setActive(true);
  m_scrollView->leadingAnchor().constraintEqualTo(root->leadingAnchor())->setActive(true);
  m_scrollView->trailingAnchor().constraintEqualTo(root->trailingAnchor())->setActive(true);

  // Has to come after the segment bar exists: initialize returns early without one, and the blank
  // placeholder titles would stay.
  setViewControllers(tabs);

  QList<ui::View*> pages;
  for (ui::ViewController* tab : std::as_const(m_viewControllers)) {
    // The containment calls keep their order: the child is added first, its view goes into the
    // paging area next, and didMoveToParentViewController is called last, once the view is in
    // place.
    addChildViewController(tab);
    pages << tab->view();
  }
  zq_displaySubviewsHorizontal(m_scrollView, pages);
  for (ui::ViewController* tab : std::as_const(m_viewControllers)) tab->didMoveToParentViewController(this);

  // Starts at the first tab, then lets the settled-swipe handler select the matching title. If the
  // view has no width yet, that handler takes page 0.
  segement(m_segmentedControl, 0, true);
  scrollViewDidEndDecelerating(m_scrollView);
}

void ZQRBookDetailVC::setViewControllers(const QList<ui::ViewController*>& viewControllers) {
  m_viewControllers = viewControllers;
  initialize();
}

void ZQRBookDetailVC::initialize() {
  if (!m_segmentedControl) return;
  // The segment index is the screen's position in m_viewControllers. A screen that is not a
  // ZQRViewController keeps the title it has.
  for (int i = 0; i < m_viewControllers.size(); ++i)
    if (auto* tab = qobject_cast<ZQRViewController*>(m_viewControllers.at(i)))
      m_segmentedControl->changeTitle(tab->viewModel()->titleText(), i);
}

// The concrete type of the view model picks the screen. A new kind of tab needs a branch here,
// otherwise createContentView leaves it out.
ZQRViewController* ZQRBookDetailVC::makeTabScreen(const std::shared_ptr<ZQRViewModel>& tab) {
  if (const auto info = std::dynamic_pointer_cast<ZQRBookInfoCommentVM>(tab)) return new ZQRBookInfoCommentVC(info);
  if (const auto catalogue = std::dynamic_pointer_cast<ZQRChapterListVM>(tab)) {
    auto* list = new ZQRChapterListVC(catalogue);
    list->setVisible(kZQRBookDetailCatalogueVisible);
    return list;
  }
  return nullptr;
}

// Page `index` starts at index times the width: with a width of 390, index 1 scrolls to x 390.
void ZQRBookDetailVC::segement(ZQSegement*, int index, bool animated) {
  if (!m_scrollView) return;
  const QRectF frame = m_scrollView->frame();
  m_scrollView->scrollRectToVisible(QRectF(index * frame.width(), 0, frame.width(), frame.height()), animated);
}

void ZQRBookDetailVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  if (!m_segmentedControl || scrollView != m_scrollView) return;
  const double width = view()->frame().width();
  // Truncation gives the page whose left edge has been passed: at width 390, offset 390 gives 1
  // and offset 389 still gives 0. A zero width would divide by zero, so it counts as page 0.
  const double page = width > 0 ? std::trunc(m_scrollView->contentOffset().x() / width) : 0;
  const int count = m_segmentedControl->itemCount();
  // The clamp keeps an offset beyond either end on a real title: with two titles, page 2 becomes 1
  // and page -1 becomes 0. A value that is not finite is caught before the conversion to int,
  // which would be undefined for it.
  m_segmentedControl->setSelectedIndex(std::isfinite(page) && count > 0 ? int(std::clamp(page, 0.0, count - 1.0)) : 0);
}

int ZQRBookDetailVC::indexOfTab(const std::shared_ptr<ZQRViewModel>& tab) const {
  for (int i = 0; i < m_viewControllers.size(); ++i)
    if (auto* screen = qobject_cast<ZQRViewController*>(m_viewControllers.at(i)); screen && screen->viewModel() == tab)
      return i;
  return -1;
}

// An index outside the tabs does nothing, which also covers the -1 that indexOfTab returns for a
// tab without a screen.
void ZQRBookDetailVC::jumpToDetailOrChapterListWithItemType(qint64 itemType) {
  if (!m_scrollView || !m_segmentedControl || itemType < 0 || itemType >= m_viewControllers.size()) return;
  QRectF bounds = m_scrollView->bounds();
  bounds.moveLeft(itemType * bounds.width());
  m_scrollView->scrollRectToVisible(bounds, false);
  // Selects the title directly, since this jump has no swipe whose end would do it.
  m_segmentedControl->setSelectedIndex(int(itemType));
}

void ZQRBookDetailVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  const auto vm = model();
  m_scrollView->setDelaysContentTouches(false);

  // `loading` follows both tabs' remote fetches, the latest report winning.
  QList<Observable<bool>*> flags;
  for (const auto& tab : vm->viewModels())
    if (const auto& remote = tab->requestRemoteDataCommand()) flags << &remote->executing();
  // The callbacks below hold the screen and the view model weakly. The view model keeps the cover
  // command, so a strong pointer to the page's model in it would close an ownership cycle.
  QPointer<ZQRBookDetailVC> self(this);
  std::weak_ptr<ZQRBookDetailVM> weak = vm;
  for (Observable<bool>* flag : std::as_const(flags)) {
    flag->observe(
        this, [weak](const bool& executing, const bool&) {
          if (const auto page = weak.lock()) page->loading().set(executing);
        },
        int(ObserveOption::Initial));
  }
  // The loading view also depends on isDataEmpty, which can change while the flag receives the
  // same value again, hence the EveryAssignment option.
  vm->loading().observe(
      this, [self](const bool&, const bool&) {
        if (self) self->updateLoadingView();
      },
      int(ObserveOption::Initial) | int(ObserveOption::EveryAssignment));

  // The book cover and the summary's catalogue button show the catalogue at once.
  vm->detailViewModel()->setDidClickedBookCoverCommand(
      ZQRCommand::initWithConsumeHandler([self](const QVariant&, ZQRCommand::Completion done) {
        if (self) self->jumpToDetailOrChapterListWithItemType(self->indexOfTab(self->model()->chapterListViewModel()));
        done({}, QVariant());
      }));

  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->reloadTabsAfterLogin();
                                                  });
}

// A fetch over a page that already shows a book leaves the content visible; the loading view needs
// both a running fetch and an empty detail tab.
void ZQRBookDetailVC::updateLoadingView() {
  const auto vm = model();
  if (vm->loading().get() && vm->isDataEmpty())
    zqr_onlyShowLoadingView(this);
  else
    zqr_hideLoadingView(this);
}

void ZQRBookDetailVC::reloadTabsAfterLogin() {
  // A change to the anonymous user, such as a logout, reloads nothing.
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) return;
  for (const auto& tab : model()->viewModels())
    tab->requestRemoteDataCommand()->execute(QVariantMap{{kZQRForceGetRemoteDataKey, 1}});
}

}  // namespace zq
