/*
 * Shows the category overview as one table: expandable groups first, then a header, a grid of the
 * remaining categories and a blank band. The row methods work out their positions from the current
 * size of categoriesNeedOpen(), so they have to agree on the same layout. Loads go through
 * requestDataWithCache, which reloads the table on success. Taps come back through the cell and
 * grid delegates and are turned into the screen that fits the category's runtime type.
 */
#include "store/ui/categories/ZQListenBarCategoryVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "data/ZQDataManager.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/announcers/ZQAnnouncerRadioVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "store/ui/categories/ZQCategoryNotOpenCollectionView.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/categories/ZQListenBarCategoryVM.h"
#include "store/ui/categories/ZQSubCategoryVM.h"
#include "store/ui/categories/ZQSubRadioCategoryVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kOpenCellId = QStringLiteral("openCell");
const QString kHeaderCellId = QStringLiteral("categorySectionHeader");
const QString kGroupCellId = QStringLiteral("categoryGroupCell");
const QString kBlankCellId = QStringLiteral("blankCell");
constexpr double kHeaderHeight = 48;
constexpr double kBlankHeight = 40;
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
}  // namespace

// The view model is a QObject child of this screen and is destroyed with it.
ZQListenBarCategoryVC::ZQListenBarCategoryVC(QObject* parent)
    : ZQBaseEntityListVC(parent), m_viewModel(new ZQListenBarCategoryVM(this)) {}

ZQListenBarCategoryVC::~ZQListenBarCategoryVC() = default;

void ZQListenBarCategoryVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  ui::TableView* table = tableView();
  table->setFrame(view()->bounds());
  table->setShowsVerticalScrollIndicator(true);
  table->setBackgroundColor(style::kPageBackground);
  QPointer<ZQListenBarCategoryVC> self(this);
  errorView()->setButtonTouchEventBlock([self] {
    if (self) self->requestDataWithCache(true);
  });
  // This load starts before the refresh header is added, and the completion blocks look the header
  // up and test it for null.
  requestDataWithCache(true);
  zq_addLegendHeaderWithRefreshingBlock(table, [self] {
    if (self) self->requestDataWithCache(false);
  });
  // The notification only sets a flag. The new request waits until the screen next appears, so
  // clearing the cache while the screen is showing does not reload it at once.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification),
                                                  nullptr, [self](const Notification&) {
                                                    if (self) self->cleanCache();
                                                  });
}

void ZQListenBarCategoryVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  tableView()->setFrame(view()->bounds());
  if (m_refreshDataWhenViewWillAppear) {
    // Ignores the cache. The flag is cleared right after the request starts, so one notification
    // leads to one reload, and several before the next appearance also lead to just one.
    requestDataWithCache(false);
    m_refreshDataWhenViewWillAppear = false;
  }
}

void ZQListenBarCategoryVC::cleanCache() { m_refreshDataWhenViewWillAppear = true; }

void ZQListenBarCategoryVC::requestDataWithCache(bool withCache) {
  // Captures the raw this pointer, so the failure block may call it only after its check of self.
  const auto empty = [this] { return m_viewModel->categoriesNeedOpen().isEmpty() && m_viewModel->categoriesNotOpen().isEmpty(); };
  if (empty()) showEntityViewWithOption(0);
  QPointer<ZQListenBarCategoryVC> self(this);
  m_viewModel->loadDataWithSuccessBlock(
      [self](const QVariant&) {
        if (!self) return;
        self->tableView()->reloadData();
        // A success block may run more than once for one load, first with stored data and then
        // with the service's, so each step in it has to stand being repeated.
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
        self->showEntityViewWithOption(1);
        // Cached categories shown off line still bring the tip.
        if (!ZQNetManager::networkIsAvailable()) ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
      },
      [self, empty](const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        // Option 2 is shown only when both lists are empty; after a failed refresh, categories
        // loaded earlier stay on screen and the user just gets the tip.
        if (empty()) self->showEntityViewWithOption(2);
        if (ZQNetManager::networkIsAvailable())
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
      },
      !withCache);
}

int ZQListenBarCategoryVC::numberOfRowsInSection(ui::TableView*, int) {
  // The three extra rows are the header, the grid and the blank band. With 4 groups there are 7
  // rows: 0 to 3 are groups, 4 the header, 5 the grid and 6 the band. A change here has to be
  // matched in heightForRowAtIndexPath and cellForRowAtIndexPath.
  return int(m_viewModel->categoriesNeedOpen().size()) + 3;
}

double ZQListenBarCategoryVC::groupViewHeigh() const {
  return ZQCategoryNotOpenCollectionView::heightForCount(m_viewModel->categoriesNotOpen().size());
}

double ZQListenBarCategoryVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  const int groups = int(m_viewModel->categoriesNeedOpen().size());
  // Asks the group's view model rather than a cell, so the height follows the open state even for
  // rows that have no cell yet.
  if (path.row < groups) return m_viewModel->categoriesNeedOpen().at(path.row)->currentHeight();
  if (path.row == groups) return kHeaderHeight;
  if (path.row == groups + 1) return groupViewHeigh();
  return kBlankHeight;
}

ui::TableViewCell* ZQListenBarCategoryVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const int groups = int(m_viewModel->categoriesNeedOpen().size());
  if (path.row < groups) {
    // The static_cast relies on each reuse identifier belonging to one cell class; sharing an
    // identifier between classes would make the cast invalid.
    auto* cell = static_cast<ZQCategoryOpenCell*>(table->dequeueReusableCell(kOpenCellId));
    if (!cell) cell = new ZQCategoryOpenCell(ui::TableViewCell::Style::Default, kOpenCellId);
    // Bound on each pass, because a reused cell may still hold another group.
    cell->setViewModel(m_viewModel->categoriesNeedOpen().at(path.row));
    cell->setDelegate(this, this);
    // Keeps buttons that lie below the row's height from being drawn over the next row.
    cell->contentView()->setClipsToBounds(true);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  }
  if (path.row == groups) {
    auto* cell = static_cast<ZQSectionHeaderCell*>(table->dequeueReusableCell(kHeaderCellId));
    if (!cell) cell = new ZQSectionHeaderCell(ui::TableViewCell::Style::Default, kHeaderCellId, QStringLiteral("其他"), false);
    cell->titleLabel()->setText(QStringLiteral("其他"));
    cell->setButtonHidden(true);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  }
  if (path.row == groups + 1) {
    ui::TableViewCell* cell = table->dequeueReusableCell(kGroupCellId);
    if (!cell) cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kGroupCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    configurateGroupViewWithCell(cell);
    return cell;
  }
  ui::TableViewCell* cell = table->dequeueReusableCell(kBlankCellId);
  // The band is added only when the cell is created; adding it on each pass would stack another
  // view on a reused cell.
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kBlankCellId);
    auto* band = new ui::View;
    band->setFrame(QRectF(0, 0, Device::profile().width, kBlankHeight));
    band->setBackgroundColor(style::kPageBackground);
    cell->contentView()->addSubview(band);
  }
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  return cell;
}

void ZQListenBarCategoryVC::configurateGroupViewWithCell(ui::TableViewCell* cell) {
  // The grid is found by its tag, so a reused cell keeps the one it has. A cell without one gives
  // null here.
  auto* grid = qobject_cast<ZQCategoryNotOpenCollectionView*>(cell->contentView()->viewWithTag(kGridTag));
  if (m_viewModel->categoriesNotOpen().isEmpty()) {
    // A reused cell may still show the grid from an earlier, non-empty list, so it is hidden
    // rather than left with old entries.
    if (grid) grid->setHidden(true);
    return;
  }
  if (!grid) {
    grid = new ZQCategoryNotOpenCollectionView(QRectF(0, 0, Device::profile().width, groupViewHeigh()));
    grid->setDelegate(this, this);
    grid->setBackgroundColor(style::kPageBackground);
    grid->setScrollEnabled(false);
    grid->setTag(kGridTag);
    cell->contentView()->addSubview(grid);
  }
  // Undoes the hiding done when the list was empty.
  grid->setHidden(false);
  grid->setCategories(m_viewModel->categoriesNotOpen());
  QRectF frame = grid->frame();
  // The height is read after the new categories are set and is applied on each pass, since the
  // grid may have been created for a different number of entries.
  frame.setHeight(grid->cellHeigh());
  grid->setFrame(frame);
  grid->reloadData();
  m_groupView = grid;
}

// Inside a parent controller the parent's navigation is used, even if that is null; the screen's
// own is used only when it has no parent.
ui::NavigationController* ZQListenBarCategoryVC::hostNavigation() const {
  if (ui::ViewController* parent = parentViewController()) return parent->navigationController();
  return navigationController();
}

// Takes charge of the new screen: with no navigation controller to receive it, the screen is
// deleted here instead of leaking, so callers must not use the pointer afterwards.
void ZQListenBarCategoryVC::push(ui::ViewController* screen) {
  if (ui::NavigationController* nav = hostNavigation()) nav->pushViewController(screen, true);
  else delete screen;
}

void ZQListenBarCategoryVC::ZQCategoryOpenCellDidTapOpenButton(ZQCategoryOpenCell* cell) {
  if (!cell || !cell->viewModel()) return;
  const auto& group = cell->viewModel();
  // The open state lives in the group's view model and not in the cell, so it survives cell reuse.
  group->setOpenType(group->openType() == ZQCategoryOpenCellVM::kOpen ? ZQCategoryOpenCellVM::kClosed
                                                                      : ZQCategoryOpenCellVM::kOpen);
  // An empty update lets the row take its new height, animated.
  tableView()->beginUpdates();
  tableView()->endUpdates();
}

void ZQListenBarCategoryVC::ZQCategoryOpenCellDidClickCategory(ZQCategoryOpenCell* cell, const ZQCategoryOpenCellItemPtr& item) {
  if (!cell || !cell->viewModel() || !cell->viewModel()->category()) return;
  const auto group = cell->viewModel()->category();
  qint64 index = 0;
  // A null item means the group's own tile was tapped. A cell that is no longer in the data source
  // falls back to index 0.
  if (item) {
    const qint64 at = cell->viewModel()->dataSource().indexOf(item);
    index = at < 0 ? 0 : at;
  }
  // A group without sub-categories becomes an empty list here, so the code below needs no separate
  // test for an absent value.
  const ZQList<ZQBaseCategory> subs = group->subCategory.value_or(ZQList<ZQBaseCategory>());
  if (std::dynamic_pointer_cast<ZQRadioCategory>(group)) {
    if (item) push(new ZQSubRadioCategoryVC(new ZQSubRadioCategoryVM(subs, index)));
    else if (ui::NavigationController* nav = navigationController()) nav->pushViewController(new ZQAnnouncerRadioVC, true);
    return;
  }
  if (auto category = std::dynamic_pointer_cast<ZQCategory>(group)) {
    auto* model = new ZQSubCategoryVM(category);
    // Page 0 is the recommend page, so sub-categories are shifted by one: tapping the third cell,
    // index 2, selects page 3, and the tile selects page 0.
    model->setSelectIndex(item ? index + 1 : 0);
    push(new ZQLBSubCategoryVC(model));
    return;
  }
  // A hot channel group: the router opens the tapped channel (the tile opens the first).
  if (index >= subs.size() || !subs.at(int(index))) return;
  ZQShell::shared().pushToVCWithNav(hostNavigation(), ZQBaseCategory::convertToEntityWithCategory(*subs.at(int(index))), 0);
}

void ZQListenBarCategoryVC::didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& path) {
  const auto& singles = m_viewModel->categoriesNotOpen();
  // Guards against a tap whose row no longer matches the current list, and against null entries.
  if (path.row < 0 || path.row >= singles.size() || !singles.at(path.row)) return;
  auto category = std::dynamic_pointer_cast<ZQCategory>(singles.at(path.row));
  if (!category) {
    // A plain record (a hot channel) opens as a category with the same fields.
    category = std::make_shared<ZQCategory>();
    // Assigns only the ZQBaseCategory part; the fields that ZQCategory adds keep their default
    // values. The list's own record is left unchanged.
    static_cast<ZQBaseCategory&>(*category) = *singles.at(path.row);
  }
  push(new ZQLBSubCategoryVC(new ZQSubCategoryVM(category)));
}

}  // namespace zq
