/*
 * Runs a paged screen whose selected page is kept in m_selectIndex and mirrored in the segment
 * bar, the collection view, the picker and the view model. viewDidLoad builds at once from pages
 * already present or goes through requestData, whose success path ends in setupUI. Bar changes and
 * finished swipes arrive in segmentBarDidSelectIndex, while code and the picker enter by
 * setSelectIndex, which drives the same bar. The views are made on first use from the page list of
 * that moment, so the pages have to be there first.
 */
#include "screen/ui/ZQSegmentBarVC.h"

#include "API/ZQNetManager.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQSegBarBaseChildVC.h"
#include "screen/ui/ZQSegBarBaseVM.h"
#include "screen/ui/ZQSegmentItemSelectView.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/segments/ZQCollectionView.h"
#include "widgets/ui/status/ZQErrorView.h"

#include <QLoggingCategory>

namespace zq {

namespace {

Q_LOGGING_CATEGORY(lcSegmentPages, "zq.widgets.segments")

constexpr double kBarHeight = 40;

bool atLeastSeven() { return Device::systemVersionAtLeast(QStringLiteral("7.0")); }
double segmentBarVCScreenWidth() { return Device::profile().width; }
double screenHeight() { return Device::profile().height; }

}  // namespace

ZQSegmentBarVC::ZQSegmentBarVC(ZQSegBarBaseVM* viewModel, QObject* parent)
    : ZQBaseEntityListVC(parent), m_viewModel(viewModel) {
  // A view model that already has a parent stays with that owner and may go before this screen
  // does. m_viewModel is a QPointer that then turns null, hence the tests in the methods below.
  if (viewModel && !viewModel->parent()) viewModel->setParent(this);
  m_autoHideMoreButton = true;
  m_selectIndex = 0;
}

ZQSegmentBarVC::~ZQSegmentBarVC() = default;

qint64 ZQSegmentBarVC::nativeAdPlacement() {
  return Config::value(QStringLiteral("ads.segmentNativePlacement"), QStringLiteral("0")).toLongLong();
}

void ZQSegmentBarVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  setupNaviBar();
  emptyView()->setErrorMessage(QStringLiteral("获取数据失败，请稍后再试"), QStringLiteral("请检查移动或WIFI网络，或去收听已下载的内容"));
  QPointer<ZQSegmentBarVC> self(this);
  const auto retry = [self] {
    if (self) self->requestData();
  };
  emptyView()->setButtonTouchEventBlock(retry);
  errorView()->setButtonTouchEventBlock(retry);
  // A view model handed over with its pages needs no load; otherwise setupUI runs later, from the
  // success callback.
  if (m_viewModel && !m_viewModel->viewModels().isEmpty()) setupUI();
  else requestData();
}

void ZQSegmentBarVC::setupNaviBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, m_viewModel ? m_viewModel->titleName() : QString());
  QPointer<ZQSegmentBarVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
  addRightNavigationPlayingBarItem(this);
}

// Option 0 is shown while the load runs, 1 once there are pages, 2 when it fails without a
// network, and 3 when it fails with one or succeeds with no pages. With no view model the screen
// stays on option 0. Both callbacks hold a QPointer, as the answer may come after the screen is
// gone.
void ZQSegmentBarVC::requestData() {
  showEntityViewWithOption(0);
  if (!m_viewModel) return;
  QPointer<ZQSegmentBarVC> self(this);
  m_viewModel->loadDataWithSuccessBlock(
      [self](const QVariant&) {
        if (!self || !self->m_viewModel) return;
        if (self->m_viewModel->viewModels().isEmpty()) {
          self->showEntityViewWithOption(3);
          return;
        }
        self->showEntityViewWithOption(1);
        self->setupUI();
        setVCTitle(self, self->m_viewModel->titleName());
      },
      [self](const std::shared_ptr<const ZQError>&) {
        if (!self) return;
        const QString title = self->m_viewModel ? self->m_viewModel->titleName() : QString();
        setVCTitle(self, title.isEmpty() ? QStringLiteral("墨鲸听书") : title);
        if (!ZQNetManager::networkIsAvailable()) {
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
          self->showEntityViewWithOption(2);
        } else {
          self->showEntityViewWithOption(3);
        }
      });
}

// m_collectionView doubles as the mark that the screen is built, so using collectionView() before
// this call makes it return without adding any view. m_showSegment is settled first because
// collectionView() reads it once to place the pages under the bar. With 1 page and no
// forceShowSegment there is no bar, and setSelectIndex is not called.
void ZQSegmentBarVC::setupUI() {
  if (!m_viewModel || m_collectionView) return;  // built once
  const QList<ZQSegBarBaseChildVM*> pages = m_viewModel->viewModels();
  m_showSegment = m_viewModel->forceShowSegment() || pages.size() > 1;
  view()->addSubview(collectionView());
  for (const QString& id : m_viewModel->allReuseId())
    m_collectionView->registerCellClass(id, [](const QString& reuseId) { return new ui::CollectionViewCell(reuseId); });
  if (m_showSegment) {
    view()->addSubview(segmentBar());
    view()->addSubview(itemSelectView());
    setSelectIndex(m_viewModel->selectIndex());
  }
}

ZQSegmentBar* ZQSegmentBarVC::segmentBar() {
  if (m_segmentBar) return m_segmentBar;
  // The navigation bar takes 44, plus 20 for the status bar from system 7 on, where the view
  // reaches under it.
  const double y = atLeastSeven() ? 64 : 44;
  auto style = std::make_shared<ZQSegmentBarStyle>();
  style->leftMargin = 15;
  style->titleMargin = 22;
  const QList<ZQSegBarBaseChildVM*> pages = m_viewModel ? m_viewModel->viewModels() : QList<ZQSegBarBaseChildVM*>();
  auto* bar = new ZQSegmentBar(QRectF(0, y, segmentBarVCScreenWidth(), kBarHeight), pages, style);
  // Read once here: the screen's own setter changes only the flag, so it has to be called before
  // the bar is made.
  bar->setAutoHideMoreButton(m_autoHideMoreButton);
  bar->setDelegate(this, this);
  QPointer<ZQSegmentBarVC> self(this);
  bar->setMoreButtonClickBlock([self] {
    if (!self) return;
    ZQSegmentItemSelectView* picker = self->itemSelectView();
    if (picker->isHidden()) picker->show();
    else picker->disMiss();
  });
  m_segmentBar = bar;
  return bar;
}

ZQCollectionView* ZQSegmentBarVC::collectionView() {
  if (m_collectionView) return m_collectionView;
  // Example for a screen 667 high from system 7 on: with the bar, top is 44 + 40 + 20 = 104 and
  // height 667 - 40 - 44 - 20 = 563, so the pages end at 667. Without it they start at 64 and are
  // 603 high.
  double top = 0, height = 0;
  if (m_showSegment) {
    const double barHeight = segmentBar()->frame().height();
    top = 44 + barHeight;
    height = screenHeight() - barHeight - 44;
  } else {
    top = 44;
    height = screenHeight() - 44;
  }
  height -= 20;
  if (atLeastSeven()) top += 20;
  ui::CollectionViewFlowLayout layout;
  // One item fills the whole frame and the gaps are zero, so a page is exactly one paging step
  // wide; scrollViewDidEndDecelerating relies on this when it divides the offset by the width.
  layout.itemSize = QSizeF(segmentBarVCScreenWidth(), height);
  layout.minimumLineSpacing = 0;
  layout.minimumInteritemSpacing = 0;
  layout.headerReferenceSize = QSizeF(0, 0);
  layout.footerReferenceSize = QSizeF(0, 0);
  layout.sectionInset = ui::EdgeInsets{};
  layout.scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
  auto* pages = new ZQCollectionView(layout);
  pages->setFrame(QRectF(0, top, segmentBarVCScreenWidth(), height));
  pages->setBackgroundColor(style::kWhite);
  pages->setPagingEnabled(true);
  pages->setShowsHorizontalScrollIndicator(false);
  pages->setDataSource(this, this);
  pages->setDelegate(this, this);
  m_collectionView = pages;
  return pages;
}

ZQSegmentItemSelectView* ZQSegmentBarVC::itemSelectView() {
  if (m_itemSelectView) return m_itemSelectView;
  QList<ZQSegBarBaseChildVM*> listed;
  if (m_viewModel) {
    const QList<ZQSegBarBaseChildVM*> pages = m_viewModel->viewModels();
    // The leading special pages are left out of the picker. With 5 pages and 1 special one it
    // lists pages 1 to 4, and its item 2 is page 3, so the callback below adds the count back. The
    // lower limit of 0 keeps the loop from starting at a negative index.
    const qint64 special = std::max<qint64>(0, m_viewModel->specialItemCount());
    for (qint64 i = special; i < pages.size(); ++i) listed.append(pages.at(int(i)));
  }
  auto* picker = new ZQSegmentItemSelectView(QRectF(0, segmentBar()->frame().bottom(), segmentBarVCScreenWidth(), screenHeight()), listed);
  picker->setHidden(true);
  // When closed, the panel lies above the picker's top edge, over the bar; clipping keeps that
  // part from being drawn.
  picker->setClipsToBounds(true);
  QPointer<ZQSegmentBarVC> self(this);
  picker->setSelectItemCallback([self](qint64 index) {
    if (self && self->m_viewModel) self->setSelectIndex(index + self->m_viewModel->specialItemCount());
  });
  m_itemSelectView = picker;
  return picker;
}

void ZQSegmentBarVC::setSelectIndex(qint64 index) {
  if (!m_viewModel) return;
  const QList<ZQSegBarBaseChildVM*> pages = m_viewModel->viewModels();
  // An index without a page is dropped before any state changes, so bar, picker and view model
  // stay as they were.
  if (index < 0 || index >= pages.size()) {
    qCWarning(lcSegmentPages) << "paging screen: no page at index" << index << "of" << pages.size();
    return;
  }
  const qint64 old = m_selectIndex;
  m_selectIndex = index;
  // When the bar's index changes, the bar's delegate step (segmentBarDidSelectIndex) runs
  // inside this call, and sees the new index as its old one.
  segmentBar()->setSelectIndex(index);
  const qint64 special = m_viewModel->specialItemCount();
  // Picker and view model count from the first page after the special ones: with 1 special page,
  // page 3 goes to them as 2 and page 0 as -1, which leaves the picker with no item marked.
  itemSelectView()->setSelectIndex(index - special);
  m_viewModel->setSelectIndex(index - special);
  if (old >= 0 && old < pages.size() && pages.at(int(old))) pages.at(int(old))->childVMDidDisappear();
}

// For a change that starts in the bar, including the one a finished swipe makes, m_selectIndex
// still holds the page being left, and that page is told childVMDidDisappear at the end.
void ZQSegmentBarVC::segmentBarDidSelectIndex(ZQSegmentBar*, qint64 index) {
  if (!m_viewModel) return;
  const QList<ZQSegBarBaseChildVM*> pages = m_viewModel->viewModels();
  if (index < 0 || index >= pages.size()) return;
  const qint64 old = m_selectIndex;
  m_selectIndex = index;
  const ui::IndexPath path{0, int(index)};
  collectionView()->selectItemAtIndexPath(path, false, ui::CollectionViewScrollPosition::Left);
  // The cell may have been bound earlier; the reload sends it through bindDataWithCell again,
  // which marks the page active and reports childVMDidAppear.
  collectionView()->reloadItems({path});
  const qint64 special = m_viewModel->specialItemCount();
  itemSelectView()->setSelectIndex(index - special);
  m_viewModel->setSelectIndex(index - special);
  if (old >= 0 && old < pages.size() && pages.at(int(old))) pages.at(int(old))->childVMDidDisappear();
}

int ZQSegmentBarVC::numberOfItemsInSection(ui::CollectionView*, int) {
  return m_viewModel ? int(m_viewModel->viewModels().size()) : 0;
}

ui::CollectionViewCell* ZQSegmentBarVC::cellForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& path) {
  const QString id = m_viewModel ? m_viewModel->reuseIdForIndex(path.row) : kSegmentBarCollectionItemId;
  ui::CollectionViewCell* cell = collection->dequeueReusableCell(id, path);
  bindDataWithCell(cell, path);
  return cell;
}

void ZQSegmentBarVC::bindDataWithCell(ui::CollectionViewCell* cell, const ui::IndexPath& path) {
  if (!m_viewModel || !cell) return;
  const QList<ZQSegBarBaseChildVM*> pages = m_viewModel->viewModels();
  if (path.row < 0 || path.row >= pages.size() || !pages.at(path.row)) return;
  ZQSegBarBaseChildVM* page = pages.at(path.row);
  page->setActive(true);
  ui::View* content = cell->contentView();
  // An empty content view means a cell without a page screen, so one is made for it. A reused cell
  // keeps its screen, found through the first subview, and is only given another page.
  if (content->subviews().isEmpty()) {
    const ZQSegBarPageScreenClass screenClass = page->viewControllerClass();
    ZQSegBarBaseChildVC* screen = screenClass.create ? screenClass.create() : nullptr;
    if (!screen) {
      qCWarning(lcSegmentPages) << "paging screen: no page screen made for" << screenClass.className;
      return;
    }
    addChildViewController(screen);
    // A new cell is placed only after it is handed out: until then its bounds are the
    // item's size from the layout.
    QRectF bounds = content->bounds();
    if (bounds.isEmpty()) bounds = QRectF(QPointF(0, 0), collectionView()->frameForItemAtIndexPath(path).size());
    screen->view()->setFrame(bounds);
    screen->tableView()->setFrame(bounds);
    content->addSubview(screen->view());
    screen->didMoveToParentViewController(this);
    screen->setViewModel(page);
    page->setDelegate(screen);
    page->childVMDidAppear();
    return;
  }
  auto* screen = qobject_cast<ZQSegBarBaseChildVC*>(getChildViewControllerWithView(content->subviews().first()));
  if (!screen) return;
  // The page shown before is read ahead of setViewModel, which replaces it. It goes inactive
  // unless it is the same page, which was set active above and must stay so.
  if (ZQSegBarBaseChildVM* shown = screen->viewModel()) shown->setActive(shown == page);
  page->setDelegate(screen);
  screen->setViewModel(page);
  page->childVMDidAppear();
}

ui::ViewController* ZQSegmentBarVC::getChildViewControllerWithView(ui::View* view) const {
  if (!view) return nullptr;
  for (ui::ViewController* child : childViewControllers())
    if (child->isViewLoaded() && child->view() == view) return child;
  return nullptr;
}

void ZQSegmentBarVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  if (!m_collectionView || scrollView != m_collectionView) return;
  const double width = m_collectionView->frame().width();
  if (width <= 0) return;
  // At rest the offset is a whole number of pages: 750 / 375 gives 2. Only the bar is told, and
  // its delegate step brings the other views and the view model along.
  const qint64 index = qint64(m_collectionView->contentOffset().x() / width);
  if (m_segmentBar) m_segmentBar->setSelectIndex(index);
}

void ZQSegmentBarVC::scrollCollectionViewToIndex(qint64 index) {
  collectionView()->scrollToItemAtIndexPath(ui::IndexPath{0, int(index)}, ui::CollectionViewScrollPosition::Left, false);
}

void ZQSegmentBarVC::didBackBarButonItem() {
  if (navigationController()) navigationController()->popViewController(true);
}

void ZQSegmentBarVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  // Only pages past the first ask for ads. The answer may come after the user has moved on, so the
  // callback looks up the screen in the first visible cell at that time and reloads its table.
  if (m_selectIndex > 0) {
    ZQShell& ads = ZQShell::shared();
    ads.registerWillShowNativeAdWithPlacement(nativeAdPlacement());
    QPointer<ZQSegmentBarVC> self(this);
    ads.reLoadNativeAdsWithCallBackBlock([self] {
      if (!self || !self->m_collectionView) return;
      const QList<ui::CollectionViewCell*> cells = self->m_collectionView->visibleCells();
      if (cells.isEmpty() || cells.first()->contentView()->subviews().isEmpty()) return;
      auto* screen = qobject_cast<ZQSegBarBaseChildVC*>(
          self->getChildViewControllerWithView(cells.first()->contentView()->subviews().first()));
      if (screen) screen->tableView()->reloadData();
    });
  }
  ZQShell::shared().hiddenTabBar();
}

void ZQSegmentBarVC::viewWillDisappear(bool animated) {
  ZQBaseEntityListVC::viewWillDisappear(animated);
  if (m_selectIndex > 0) ZQShell::shared().unBindNativeAdsShowView();
}

QVector<ZQSegmentBarChild> ZQSegmentBarVC::trackChildren() const {
  QVector<ZQSegmentBarChild> children;
  if (!m_viewModel) return children;
  for (ZQSegBarBaseChildVM* page : m_viewModel->viewModels()) {
    if (!page) {
      // A null page still gets an entry, so that position i in the result is page i.
      children.append(ZQSegmentBarChild{});
      continue;
    }
    children.append({page->viewModelClassName(), page->viewControllerClass().className, page->trackCategoryId(),
                     page->trackHasCategory()});
  }
  return children;
}

}  // namespace zq
