/*
 * Shows a category's recommendation page as a table whose rows come from
 * ZQCategoryRecommendPageVM, each row's type choosing its height, cell and tap action. Loading
 * runs through requestDataIgonreCache, which reloads the table and then sets up the banner
 * carousel used as the table's header view. The carousel is created once, on first use, and its
 * automatic scrolling follows the page's visibility and the table's scroll offset. Taps open
 * detail screens through the parent's navigation controller when the page is embedded.
 */
#include "store/ui/categories/ZQSubCategoryRecommendVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "base/DeviceAddition.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQSquareListCell.h"
#include "store/ui/ZQBoutiqueViewController.h"
#include "store/ui/categories/ZQCategoryRecommendPageVM.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/home/ZQGroupCellItemModel.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "store/ui/home/ZQGroupCellModel.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/banners/ZQCycleView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kHeaderId = QStringLiteral("RecommendSectionHeaderCell");
const QString kGridId = QStringLiteral("GroupCell");
const QString kGroupId = QStringLiteral("RecommendGroupCell");
const QString kBlankId = QStringLiteral("blankCell");
const QString kPlainId = QStringLiteral("plainCell");
constexpr double kSpacerHeight = 10;
// Height over width of the banner: 174 points on a 375 point wide view, about 192 on one 414 wide.
constexpr double kBannerRatio = 174.0 / 375.0;
const QString kSubCategoryRecommendVCNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
const QString kBoutiqueName = QStringLiteral("精品优选");
constexpr quint64 kBoutiqueStatistics = 5;

double titleRowHeight() { return currentResolution() == 5 ? 52 : 50; }

// The grid's items: a section's entities, or the list itself.
ZQList<ZQBaseModel> gridItems(const ZQTableCellViewModel& row) {
  // A grid row carries either a shared ZQRecommend or a plain model list. A null ZQRecommend and a
  // payload of any other type both give an empty list, so callers need no check of their own.
  if (const auto* recommend = row.dataSourceAs<std::shared_ptr<ZQRecommend>>())
    return *recommend ? ZQList<ZQBaseModel>((*recommend)->entityList.begin(), (*recommend)->entityList.end())
                      : ZQList<ZQBaseModel>();
  if (const auto* list = row.dataSourceAs<ZQList<ZQBaseModel>>()) return *list;
  return {};
}
}  // namespace

ZQSubCategoryRecommendVC::ZQSubCategoryRecommendVC(QObject* parent) : ZQSegBarBaseChildVC(parent) {}

ZQSubCategoryRecommendVC::~ZQSubCategoryRecommendVC() = default;

ZQCategoryRecommendPageVM* ZQSubCategoryRecommendVC::pageViewModel() const {
  // Null when the model is missing or of another type; the methods below check for this.
  return qobject_cast<ZQCategoryRecommendPageVM*>(viewModel());
}

void ZQSubCategoryRecommendVC::viewDidLoad() {
  ZQSegBarBaseChildVC::viewDidLoad();
  QPointer<ZQSubCategoryRecommendVC> self(this);
  const auto retry = [self] {
    if (self) self->requestDataIgonreCache(true);
  };
  errorView()->setButtonTouchEventBlock(retry);
  emptyView()->setButtonTouchEventBlock(retry);
  addRefresh();
  // Registered up front because cellForRowAtIndexPath dequeues this id by index path and uses the
  // result without creating a cell itself.
  tableView()->registerCellClass(kGroupId, [](const QString& id) { return new ZQSquareListCell(ui::TableViewCell::Style::Default, id); });
  tableView()->setShowsVerticalScrollIndicator(false);
  tableView()->setBackgroundColor(style::kPageBackground);
  // Covers a model that was set before the view was loaded.
  if (pageViewModel()) requestDataIgonreCache(false);
}

void ZQSubCategoryRecommendVC::viewWillAppear(bool animated) {
  ZQSegBarBaseChildVC::viewWillAppear(animated);
  tableView()->setFrame(view()->bounds());
  errorView()->setCenter(tableView()->bounds().center());
  // Restarts what viewWillDisappear stopped. The member is tested directly instead of calling
  // bannerCycleV(), which would create a carousel before there is anything to show.
  if (m_bannerCycleV && pageViewModel() && !pageViewModel()->bannerList().isEmpty()) m_bannerCycleV->startScrollView();
}

void ZQSubCategoryRecommendVC::viewWillDisappear(bool animated) {
  ZQSegBarBaseChildVC::viewWillDisappear(animated);
  if (m_bannerCycleV) m_bannerCycleV->stopScrollView();
}

void ZQSubCategoryRecommendVC::addRefresh() {
  QPointer<ZQSubCategoryRecommendVC> self(this);
  // Only a pull-down header is added: this page loads as a whole and has no further pages to
  // fetch.
  zq_addLegendHeaderWithRefreshingBlock(tableView(), [self] {
    if (self) self->requestDataIgonreCache(true);
  });
}

void ZQSubCategoryRecommendVC::setViewModel(ZQSegBarBaseChildVM* model) {
  ZQSegBarBaseChildVC::setViewModel(model);
  ZQCategoryRecommendPageVM* vm = pageViewModel();
  if (!vm) return;
  // A model that has rows is shown at once without a request. The banner then needs its own
  // update, because reloading the rows does not touch the table's header view.
  if (vm->cellModels().isEmpty()) {
    requestDataIgonreCache(false);
    return;
  }
  tableView()->reloadData();
  configurateBannerViewData();
}

void ZQSubCategoryRecommendVC::requestDataIgonreCache(bool ignoreCache) {
  ZQCategoryRecommendPageVM* vm = pageViewModel();
  if (!vm) return;
  if (vm->cellModels().isEmpty()) showEntityViewWithOption(0);
  QPointer<ZQSubCategoryRecommendVC> self(this);
  QPointer<ZQCategoryRecommendPageVM> model(vm);
  vm->loadDataWithSuccessBlock(
      [self, model](const QVariant&) {
        // Drops a reply that arrives after the page has gone or has been given another model. The
        // same guard opens the failure callback.
        if (!self || !model || self->pageViewModel() != model) return;
        // Banners alone count as content, so a reply with no rows but some banners still shows the
        // page.
        const bool empty = model->cellModels().isEmpty() && model->bannerList().isEmpty();
        self->showEntityViewWithOption(empty ? 3 : 1);
        self->tableView()->reloadData();
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
        if (!empty) self->configurateBannerViewData();
      },
      [self, model](const std::shared_ptr<const ZQError>& error) {
        if (!self || !model || self->pageViewModel() != model) return;
        if (ZQNetManager::networkIsAvailable())
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(kSubCategoryRecommendVCNoNetwork, QStringLiteral("wifi_home"));
        // Rows from an earlier load stay on screen after a failure, with only the tip shown;
        // option 2 appears when there are no rows.
        if (model->cellModels().isEmpty()) self->showEntityViewWithOption(2);
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
      },
      ignoreCache);
}

ZQCycleView* ZQSubCategoryRecommendVC::bannerCycleV() {
  if (m_bannerCycleV) return m_bannerCycleV;
  // Before layout the view can have no width, so the device width stands in; a zero width would
  // also make the height zero.
  const double width = view()->bounds().width() > 0 ? view()->bounds().width() : Device::profile().width;
  auto* cycle = new ZQCycleView(QRectF(0, 0, width, width * kBannerRatio));
  cycle->setShowTypeTag(true);
  // The delegate is set only here, at creation, so the page must already be a child of
  // ZQLBSubCategoryVC at the first call for banner events to reach that parent.
  if (auto* parent = qobject_cast<ZQLBSubCategoryVC*>(parentViewController())) cycle->setDelegate(parent, parent);
  m_bannerCycleV = cycle;
  return cycle;
}

void ZQSubCategoryRecommendVC::configurateBannerViewData() {
  ZQCategoryRecommendPageVM* vm = pageViewModel();
  if (!vm) return;
  ZQCycleView* cycle = bannerCycleV();
  const double width = cycle->frame().width();
  if (!vm->bannerList().isEmpty()) {
    cycle->setImagesInfoArray(vm->bannerList());
    // Restores the full height, since an earlier empty result may have reduced it to 0. The width
    // is kept from the present frame in both branches.
    cycle->setFrame(QRectF(0, 0, width, width * kBannerRatio));
    cycle->setContents();
    cycle->startScrollView();
    cycle->setShowTypeTag(true);
  } else {
    cycle->stopScrollView();
    // Zero height removes the gap above the first row, which hiding alone would leave in the
    // table's header space.
    cycle->setFrame(QRectF(0, 0, width, 0));
    cycle->setShowTypeTag(false);
  }
  cycle->setHidden(vm->bannerList().isEmpty());
  // Assigned again after the frame is final, so that the table lays out its rows below the new
  // header height.
  tableView()->setTableHeaderView(cycle);
}

std::shared_ptr<ZQTableCellViewModel> ZQSubCategoryRecommendVC::rowAt(const ui::IndexPath& path) const {
  ZQCategoryRecommendPageVM* vm = pageViewModel();
  // Sections and rows are both range checked, so an index path that no longer fits the model gives
  // null instead of reading past a list.
  if (!vm || path.section < 0 || path.section >= vm->cellModels().size()) return nullptr;
  const auto& rows = vm->cellModels().at(path.section);
  return path.row >= 0 && path.row < rows.size() ? rows.at(path.row) : nullptr;
}

ui::NavigationController* ZQSubCategoryRecommendVC::parentNavigation() const {
  // The cast is needed because the method is const while the fallback host is the page itself;
  // nothing is changed through it.
  ui::ViewController* host = parentViewController() ? parentViewController() : const_cast<ZQSubCategoryRecommendVC*>(this);
  return host->navigationController();
}

int ZQSubCategoryRecommendVC::numberOfSectionsInTableView(ui::TableView*) {
  return pageViewModel() ? int(pageViewModel()->cellModels().size()) : 0;
}

int ZQSubCategoryRecommendVC::numberOfRowsInSection(ui::TableView*, int section) {
  ZQCategoryRecommendPageVM* vm = pageViewModel();
  if (!vm || section < 0 || section >= vm->cellModels().size()) return 0;
  return int(vm->cellModels().at(section).size());
}

double ZQSubCategoryRecommendVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  const auto row = rowAt(path);
  if (!row) return 0;
  switch (row->type()) {
    case ZQCategoryRecommendPageVM::kTitle:
    case ZQCategoryRecommendPageVM::kSectionTitle:
    case ZQCategoryRecommendPageVM::kBoutiqueTitle: return titleRowHeight();
    case ZQCategoryRecommendPageVM::kGrid: {
      // Goes through gridItems just as the cell does, so height and content come from the same
      // items.
      const ZQList<ZQBaseModel> items = gridItems(*row);
      // The height follows the grid the row really builds (its inferred type).
      return ZQGroupCell::caculateGroupCellHeightWithDataSource(items, ZQGroupCellModel(items).type());
    }
    case ZQCategoryRecommendPageVM::kGroup: return ZQSquareListCell::kHeight;
    case ZQCategoryRecommendPageVM::kSpacer: return kSpacerHeight;
    default: return 0;
  }
}

ui::TableViewCell* ZQSubCategoryRecommendVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const auto row = rowAt(path);
  // 99 stands for a missing row. It must stay different from the row kinds tested below, because
  // their branches use row without a null check.
  const quint64 kind = row ? row->type() : 99;
  QPointer<ZQSubCategoryRecommendVC> self(this);
  if (kind == ZQCategoryRecommendPageVM::kTitle || kind == ZQCategoryRecommendPageVM::kSectionTitle ||
      kind == ZQCategoryRecommendPageVM::kBoutiqueTitle) {
    auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kHeaderId));
    if (!cell) cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kHeaderId, true);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->contentView()->setBackgroundColor(style::kWhite);
    cell->setShowBottomLine(false);
    // Reused cells keep their last state, so button visibility and tap block are reset for each
    // row. Without this a plain title could keep the action of the section title shown in that
    // cell before.
    cell->rightButton()->setHidden(kind == ZQCategoryRecommendPageVM::kTitle);
    cell->setRightBtnTapBlock(nullptr);
    if (kind == ZQCategoryRecommendPageVM::kTitle) {
      const auto* title = row->dataSourceAs<QString>();
      cell->setTitleText(title ? *title : QString());
    } else if (kind == ZQCategoryRecommendPageVM::kSectionTitle) {
      const auto* recommend = row->dataSourceAs<std::shared_ptr<ZQRecommend>>();
      // Either the payload or its head entity may be missing; the title is then empty and the
      // category id 0.
      const auto head = recommend && *recommend ? (*recommend)->recommendEntity : nullptr;
      cell->setTitleText(head ? head->et_name : QString());
      const qint64 categoryId = head ? head->et_id.toLongLong() : 0;
      // The id is captured by value, so the block stays valid after the model has replaced its
      // rows. The parent is looked up at the tap, and with a parent of another class nothing
      // happens.
      cell->setRightBtnTapBlock([self, categoryId](qint64) {
        if (!self) return;
        if (auto* parent = qobject_cast<ZQLBSubCategoryVC*>(self->parentViewController()))
          parent->selectRecommendMoreWithCategoryId(categoryId);
      });
    } else {
      cell->setTitleText(kBoutiqueName);
      cell->setRightBtnTapBlock([self](qint64) {
        if (!self) return;
        if (ui::NavigationController* nav = self->navigationController()) nav->pushViewController(new ZQBoutiqueViewController, true);
        ZQShell::shared().statisticsToUmengWithType(ZQRouteBoutiqueStore, kBoutiqueName, kBoutiqueStatistics);
      });
    }
    return cell;
  }
  if (kind == ZQCategoryRecommendPageVM::kGrid) {
    auto* cell = static_cast<ZQGroupCell*>(table->dequeueReusableCell(kGridId));
    if (!cell) {
      cell = new ZQGroupCell(ui::TableViewCell::Style::Default, kGridId);
      // Set only on creation, as it does not differ between grid rows and a reused cell keeps it.
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    auto model = std::make_shared<ZQGroupCellModel>(gridItems(*row));
    // Extra info that is missing or is not a map gives an empty group title.
    model->groupTitle = row->extrInfo().toMap().value(kTableCellVMExtraInfoName).toString();
    cell->setModel(model);
    cell->setDelegate(this, this);
    return cell;
  }
  if (kind == ZQCategoryRecommendPageVM::kGroup) {
    // No null check is needed here, thanks to the class registered for this id in viewDidLoad.
    auto* cell = static_cast<ZQSquareListCell*>(table->dequeueReusableCell(kGroupId, path));
    cell->setDataSource(pageViewModel() ? pageViewModel()->recommendGroup() : nullptr);
    cell->setShowBottomLine(false);
    return cell;
  }
  if (kind == ZQCategoryRecommendPageVM::kSpacer) {
    ui::TableViewCell* cell = table->dequeueReusableCell(kBlankId);
    if (!cell) cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kBlankId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->contentView()->setBackgroundColor(style::kPageBackground);
    return cell;
  }
  // Rows that are missing or of an unknown kind get a bare cell, since the table must be given
  // one; heightForRowAtIndexPath gives such rows height 0.
  ui::TableViewCell* cell = table->dequeueReusableCell(kPlainId);
  return cell ? cell : new ui::TableViewCell(ui::TableViewCell::Style::Default, kPlainId);
}

void ZQSubCategoryRecommendVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const auto row = rowAt(path);
  // Runs for each tapped row, before the filter below. Group rows, which open a screen, are
  // deselected without animation, the others with it.
  table->deselectRowAtIndexPath(path, row && row->type() == ZQCategoryRecommendPageVM::kGroup ? false : true);
  if (!row || row->type() != ZQCategoryRecommendPageVM::kGroup) return;
  const auto group = pageViewModel() ? pageViewModel()->recommendGroup() : nullptr;
  if (!group) return;
  auto* screen = new ZQListenerGroupTopVC(group->groupId);
  screen->view()->setBackgroundColor(style::kWhite);
  if (ui::NavigationController* nav = parentNavigation()) nav->pushViewController(screen, true);
  else delete screen;
}

void ZQSubCategoryRecommendVC::ZQGroupCellDidSelectItem(ZQGroupCell*, ZQGroupCellItemView* item) {
  if (!item || !item->itemModel() || item->itemModel()->type() != 1) return;
  const auto& source = item->itemModel()->dataSource();
  ui::ViewController* screen = nullptr;
  // The source is tried as a boutique book, then a book, then an entity, and the first match
  // decides. A boutique book only passes on its id, or 0 when it has none, in a new ZQBookDetail.
  if (auto boutique = std::dynamic_pointer_cast<ZQBoutiqueBook>(source)) {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = boutique->bookId.value_or(0);
    screen = new ZQBBookDetailVC(detail, 0);
  } else if (auto book = std::dynamic_pointer_cast<ZQBook>(source)) {
    screen = new ZQBBookDetailVC(book);
  } else if (auto entity = std::dynamic_pointer_cast<ZQEntity>(source)) {
    // An entity is not a book, so a small one is made from its id, name and cover. An et_id that
    // is not a number becomes 0.
    auto made = std::make_shared<ZQBook>();
    made->bId = entity->et_id.toLongLong();
    made->setName(entity->et_name);
    made->setCover(entity->et_cover);
    screen = new ZQBBookDetailVC(made);
  }
  // A source of none of these classes, or a null one, opens nothing.
  if (!screen) return;
  if (ui::NavigationController* nav = parentNavigation()) nav->pushViewController(screen, true);
  else delete screen;
}

void ZQSubCategoryRecommendVC::followScroll() {
  if (!m_bannerCycleV || !pageViewModel()) return;
  const double h = m_bannerCycleV->frame().height();
  const double y = tableView()->contentOffset().y();
  // With a banner 174 points high, scrolling stops at offset 174, when it has just left the view,
  // and starts again below that. Testing isAutoScrolling first avoids a start or stop call at each
  // scroll event. The banner list is tested because an empty carousel has height 0, and pulling
  // the table down gives a negative offset that would otherwise start it.
  if (y >= h && m_bannerCycleV->isAutoScrolling()) m_bannerCycleV->stopScrollView();
  else if (y < h && !m_bannerCycleV->isAutoScrolling() && !pageViewModel()->bannerList().isEmpty()) m_bannerCycleV->startScrollView();
}

void ZQSubCategoryRecommendVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (scrollView == tableView()) followScroll();
}

// Goes through followScroll instead of starting the carousel outright, so a page that returns
// scrolled down past its banner leaves it still.
void ZQSubCategoryRecommendVC::didAppearChildVM(ZQSegBarBaseChildVM*) { followScroll(); }

void ZQSubCategoryRecommendVC::didDisappearChildVM(ZQSegBarBaseChildVM*) {
  // Stops whatever the scroll offset is, as the whole page is out of view.
  if (m_bannerCycleV) m_bannerCycleV->stopScrollView();
}

}  // namespace zq
