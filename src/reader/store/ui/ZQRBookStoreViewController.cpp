/*
 * Drives the store home screen from its view model: a pager of banner books, a pull-down refresh
 * header behind the table, and table rows whose kind follows from the type of each section's view
 * model. createContentView builds the views and then bindHome ties them to the model, so nothing
 * in bindHome can run before the views exist. Row count, cell, height and tap are worked out
 * separately for the same index path and have to agree on one layout. The scroll callbacks feed
 * the finger's state to the refresh header, which together with the fetch command decides when a
 * refresh ends.
 */
#include "reader/store/ui/ZQRBookStoreViewController.h"

#include "base/DeviceAddition.h"
#include "models/ZQCategory.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/book/ui/ZQRBookRecommendGridItemCell.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/store/ZQRRecommendBookListApi.h"
#include "reader/store/ui/ZQRBookStoreNavCell.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookCell.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRCycleItemView.h"
#include "reader/store/ui/ZQRCycleView.h"
#include "reader/store/ui/ZQRFirstBookWithCoverListVM.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemCell.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/store/ui/ZQRSectionFooterCell.h"
#include "reader/store/ui/ZQRSectionHeaderCell.h"
#include "reader/store/ui/ZQRStoreArt.h"
#include "reader/store/ui/ZQRHomeAuthorTopVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {
// The table lies under the reader home's bar; the refresh header reaches up behind it.
constexpr double kStoreHomeTableTop = 64;
// Row heights come from here and not from the row view models. A cover list of three books takes
// 37 + 3 * 133 + 50 = 486 points over its five rows.
constexpr double kStoreHomeNavHeight = 92, kStoreHomeHeaderHeight = 37, kStoreHomeBookHeight = 133,
                 kStoreHomeFooterHeight = 50;
constexpr double kStoreHomeBarHideOffset = -10;
constexpr double kStoreHomeErrorTop = 48, kStoreHomeSmallErrorTop = 18;

double storeHomeScreenWidth() { return Device::profile().width; }

// The cover list of a section, when the section shows its books as rows.
std::shared_ptr<ZQRFirstBookWithCoverListVM> storeHomeCoverList(const std::shared_ptr<ZQRItemViewModel>& section) {
  // A null section, or one of another type, fails the cast and gives null, so callers can pass the
  // result of sectionAt unchecked.
  const auto item = std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(section);
  return item ? std::dynamic_pointer_cast<ZQRFirstBookWithCoverListVM>(item->subViewModel()) : nullptr;
}

// The section, when it shows its books (or authors) as a grid.
std::shared_ptr<ZQRBookStoreRecommendItemVM> storeHomeGridSection(const std::shared_ptr<ZQRItemViewModel>& section) {
  const auto item = std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(section);
  return item && std::dynamic_pointer_cast<ZQRBookCollectionVM>(item->subViewModel()) ? item : nullptr;
}

// The list keeps its books in the first section of its own data source. A list without any section
// counts as having no books, which still leaves a header and a footer row on screen.
ZQRTableSection storeHomeBookRows(const std::shared_ptr<ZQRFirstBookWithCoverListVM>& list) {
  const ZQRTableDataSource& rows = list->dataSourceValue();
  return rows.isEmpty() ? ZQRTableSection() : rows.first();
}
}  // namespace

// Without a view model the screen makes its own with null services. Such a model can still hold
// data, but its push does nothing, so the taps that go through it open no page.
ZQRBookStoreViewController::ZQRBookStoreViewController(std::shared_ptr<ZQRBookStoreViewModel> viewModel, QObject* parent)
    : ZQRTableViewController(viewModel ? std::move(viewModel) : ZQRViewModel::create<ZQRBookStoreViewModel>(nullptr),
                             parent) {
  registerReaderStoreArt();
}

ZQRBookStoreViewController::~ZQRBookStoreViewController() {
  // Observations are cancelled before the members go, so no callback reaches a half-destroyed
  // screen. The pager is tested because its pointer clears itself when the view is deleted first.
  for (auto& observation : m_observations) observation.cancel();
  if (m_cycleView) m_cycleView->stopTimer();
}

// ---- building ----------------------------------------------------------------------------

void ZQRBookStoreViewController::createContentView() {
  // The base goes first because the table configured below comes from it.
  ZQRTableViewController::createContentView();
  const double width = storeHomeScreenWidth();
  ui::TableView* table = tableView();
  // The table gives up at the bottom what it is moved down at the top: in a view 568 high it
  // starts at 64 and is 504 high.
  table->setFrame(QRectF(0, kStoreHomeTableTop, view()->bounds().width(), view()->bounds().height() - kStoreHomeTableTop));
  table->setContentInset(ui::EdgeInsets{});
  table->setContentOffset(QPointF(0, 0));

  m_headerRefreshView = new ZQRHeaderRefreshView(QRectF(0, 0, width, kRefreshHeaderHeight));
  m_headerRefreshView->setStretchVertical(true);
  view()->addSubview(m_headerRefreshView);
  // The header is added after the table and would cover it, so it is sent to the back and shows
  // through the table's clear background.
  view()->sendSubviewToBack(m_headerRefreshView);

  m_cycleView = new ZQRCycleView(QRectF(0, 0, width, kBannerHeight));
  m_cycleView->setDelegate(this, this);
  m_cycleView->setDataource(this, this);
  table->setTableHeaderView(m_cycleView);

  table->registerCellClass<ZQRBookStoreNavCell>(ZQRBookStoreNavCell::cellIdentifier());
  table->registerCellClass<ZQRSectionHeaderCell>(ZQRSectionHeaderCell::cellIdentifier());
  table->registerCellClass<ZQRBookStoreRecommendBookCell>(ZQRBookStoreRecommendBookCell::cellIdentifier());
  table->registerCellClass<ZQRSectionFooterCell>(ZQRSectionFooterCell::cellIdentifier());
  table->registerCellClass<ZQRBookRecommendGridItemCell>(ZQRBookRecommendGridItemCell::cellIdentifier());
  table->registerCellClass<ZQRHomeBookRecommandItemCell>(ZQRHomeBookRecommandItemCell::cellIdentifier());
  // Binding comes last: it dereferences both the pager and the refresh header.
  bindHome();
}

void ZQRBookStoreViewController::bindHome() {
  // Old observations are dropped first; binding twice would otherwise run each reaction twice,
  // including the fetch started by a pull.
  for (auto& observation : m_observations) observation.cancel();
  m_observations.clear();
  const auto vm = model();
  QPointer<ZQRBookStoreViewController> self(this);

  m_observations << m_cycleView->currentPageObservable().observe(this, [self](const int& page, const int&) {
    if (!self) return;
    const auto& books = self->model()->bannerBooksValue();
    // The page number comes from the pager and the books from the model, and the two can change at
    // different moments, so the page is checked against the current list and a null entry is
    // passed over.
    if (books && page >= 0 && page < books->size() && books->at(page))
      self->m_headerRefreshView->changeBackgroundImageWithImageUrl(books->at(page)->cover, true);
  });
  // The Initial option also covers books the model already holds when the screen binds, instead of
  // waiting for the next change.
  m_observations << vm->bannerBooks().observe(
      this,
      [self](const ZQOptionalList<ZQRRecommendBook>&, const ZQOptionalList<ZQRRecommendBook>&) {
        if (self) self->refreshCycleView();
      },
      int(ObserveOption::Initial));
  m_observations << m_headerRefreshView->refreshState().observe(this, [self](const quint64& state, const quint64&) {
    if (!self) return;
    if (state == ZQRHeaderRefreshView::Refreshing) {
      zqr_hideErrorView(self->tableView());
      // The force flag matters here: an unforced fetch ends without asking the network while the
      // cache is still valid, and a pull would then bring nothing new.
      if (const auto& remote = self->model()->requestRemoteDataCommand())
        remote->execute(QVariantMap{{kZQRForceGetRemoteDataKey, true}});
    } else if (state == ZQRHeaderRefreshView::Finished) {
      // refreshCycleView stops short of reloading the pager while the header is refreshing, so the
      // work it put off is done now.
      self->refreshCycleView();
    }
  });
  if (const auto& remote = vm->requestRemoteDataCommand()) {
    // The refresh ends once the fetch has ended with the finger up, whichever comes last.
    m_observations << observeMerged<bool>(
        this,
        [self](const bool&, const bool&) {
          if (!self || !self->m_headerRefreshView) return;
          const auto& command = self->model()->requestRemoteDataCommand();
          // If the fetch ends while the finger is down, this returns and runs again when
          // scrollTouchUp changes; if the finger lifts first, it returns and runs again when the
          // command stops executing. The state test keeps a fetch that was not started by a pull
          // from ending a refresh that is not under way.
          if (command->isExecuting() || !self->m_headerRefreshView->isScrollTouchUp() ||
              self->m_headerRefreshView->refreshStateValue() != ZQRHeaderRefreshView::Refreshing)
            return;
          self->tableView()->reloadData();
          self->m_headerRefreshView->endRefresh();
        },
        int(ObserveOption::Changes), remote->executing(), m_headerRefreshView->scrollTouchUp());
  }
}

void ZQRBookStoreViewController::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  view()->setBackgroundColor(zqrColorEEEEEE());
  ui::TableView* table = tableView();
  // The refresh header lies behind the table, so an opaque table would hide it.
  table->setBackgroundColor(style::kClear);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setCanCancelContentTouches(true);
  table->setDelaysContentTouches(true);

  // The author column's "more": the column's page set, pushed on this screen's own stack.
  QPointer<ZQRBookStoreViewController> self(this);
  // The command is set by the screen because it needs the screen's navigation controller. The view
  // model keeps the command and may outlive the screen, hence the guarded pointer.
  model()->setDidMoreAuthorCommand(ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    if (!self || !std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(input.value<std::shared_ptr<ZQRItemViewModel>>()))
      return;
    ui::NavigationController* navigation = self->navigationController();
    if (!navigation) return;
    navigation->pushViewController(new ZQRHomeAuthorTopVC(new ZQRHomeAuthorVM(std::make_shared<ZQBaseCategory>())), true);
  }));
}

void ZQRBookStoreViewController::viewWillAppear(bool animated) {
  ZQRTableViewController::viewWillAppear(animated);
  const auto& books = model()->bannerBooksValue();
  // The timer starts only when there are books to turn through; a list that arrives later starts
  // it through refreshCycleView.
  if (books && !books->isEmpty() && m_cycleView) m_cycleView->startTimer();
}

void ZQRBookStoreViewController::viewWillLayoutSubviews() {
  ZQRTableViewController::viewWillLayoutSubviews();
  if (m_cycleView) m_cycleView->setFrame(QRectF(0, 0, storeHomeScreenWidth(), kBannerHeight));
}

ui::View* ZQRBookStoreViewController::assistContentView() { return tableView(); }

ui::EdgeInsets ZQRBookStoreViewController::errorViewInsets() const {
  return ui::EdgeInsets{is3Dot5InchScreen() ? kStoreHomeSmallErrorTop : kStoreHomeErrorTop, 0, 0, 0};
}

void ZQRBookStoreViewController::handleCustomErrorView() {
  if (ZQErrorView* error = zqr_ErrorView(tableView()))
    if (ui::ImageView* picture = error->errorImageView()) picture->setHidden(true);
}

// ---- banner ------------------------------------------------------------------------------

qint64 ZQRBookStoreViewController::validBannerPageIndex() const {
  const auto& books = model()->bannerBooksValue();
  const qint64 count = books ? books->size() : 0;
  const qint64 current = m_cycleView ? m_cycleView->currentPage() : 0;
  if (count == 0) return 0;
  // With three books, page 5 becomes 2 and page -1 becomes 0. The 0 returned above for an empty
  // list is not a usable index, so a caller has to rule out the empty list itself.
  return current >= count ? count - 1 : std::max<qint64>(current, 0);
}

void ZQRBookStoreViewController::refreshCycleView() {
  // Both views are missing until createContentView has run.
  if (!m_cycleView || !m_headerRefreshView) return;
  const auto& books = model()->bannerBooksValue();
  if (!books || books->isEmpty()) {
    m_cycleView->setHidden(true);
    // With no books numberOfPages returns 0, so reloading here lets go of pages that show books no
    // longer in the list.
    m_cycleView->reloadData();
    m_cycleView->stopTimer();
    m_headerRefreshView->changeBackgroundImageWithImageUrl(QString(), false);
    return;
  }
  m_cycleView->setHidden(false);
  const qint64 index = validBannerPageIndex();
  // During a refresh the pager keeps its pages and timer as they are; the Finished state calls
  // this method again. The pager has already been unhidden by then, so books that arrive after an
  // empty home are not left invisible.
  if (m_headerRefreshView->refreshStateValue() == ZQRHeaderRefreshView::Refreshing) return;
  // A null entry leaves the header's picture unchanged, while the pager is still reloaded.
  if (const auto& book = books->at(index)) m_headerRefreshView->changeBackgroundImageWithImageUrl(book->cover, false);
  m_cycleView->reloadDataWithStopPage(index);
  m_cycleView->startTimer();
}

qint64 ZQRBookStoreViewController::numberOfPages() {
  const auto& books = model()->bannerBooksValue();
  return books ? books->size() : 0;
}

ui::View* ZQRBookStoreViewController::pageAtIndex(qint64 index) {
  auto* page = new ZQRCycleItemView(QRectF(0, 0, storeHomeScreenWidth(), kBannerHeight));
  const auto& books = model()->bannerBooksValue();
  // An index outside the list gives a page with nothing bound to it, not a null view.
  if (books && index >= 0 && index < books->size()) page->bindWithDataSource(QVariant::fromValue(books->at(index)));
  return page;
}

void ZQRBookStoreViewController::didClickPage(XLCycleScrollView*, qint64 index) {
  // Only the index is sent. The view model looks the book up in its own list and checks the range
  // there.
  if (const auto& command = model()->didClickBannerCommand()) command->execute(QVariant::fromValue(index));
}

// ---- table -------------------------------------------------------------------------------

std::shared_ptr<ZQRItemViewModel> ZQRBookStoreViewController::sectionAt(int tableSection) const {
  const ZQRTableDataSource& sections = model()->dataSourceValue();
  // Table section 0 is the row of entries, so table section 1 shows data section 0. Section 0
  // itself gives index -1 and so null.
  const int index = tableSection - 1;
  if (index < 0 || index >= sections.size() || sections.at(index).isEmpty()) return nullptr;
  return sections.at(index).first();
}

int ZQRBookStoreViewController::numberOfSectionsInTableView(ui::TableView*) {
  const qsizetype sections = model()->dataSourceValue().size();
  // The entries row appears only together with data: an empty source gives no sections at all,
  // while four data sections give five table sections.
  return sections == 0 ? 0 : int(sections) + 1;
}

int ZQRBookStoreViewController::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 0) return 1;
  // Three books give five rows: the header at 0, the books at 1 to 3 and the footer at 4.
  if (const auto list = storeHomeCoverList(sectionAt(section))) return int(storeHomeBookRows(list).size()) + 2;
  return 1;
}

ui::TableViewCell* ZQRBookStoreViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto* cell = qobject_cast<ZQRBookStoreNavCell*>(
        dequeueReusableCellWithIdentifier(table, ZQRBookStoreNavCell::cellIdentifier(), indexPath));
    if (cell) cell->setClickButtonCommand(model()->didClickNavBtnCommand());
    return cell;
  }
  const auto section = sectionAt(indexPath.section);
  if (const auto list = storeHomeCoverList(section)) {
    // The static cast holds because storeHomeCoverList returns a list only for a section of this
    // type.
    const auto item = std::static_pointer_cast<ZQRBookStoreRecommendItemVM>(section);
    const ZQRTableSection rows = storeHomeBookRows(list);
    if (indexPath.row == 0) {
      auto* header = qobject_cast<ZQRSectionHeaderCell*>(
          dequeueReusableCellWithIdentifier(table, ZQRSectionHeaderCell::cellIdentifier(), indexPath));
      if (header) {
        header->titleLabel()->setText(item->itemName);
        header->iconImage()->setImage(ui::ImageStore::named(item->itemIcon));
      }
      return header;
    }
    // With three books, row 4 is the footer; with none, row 1 already is. Testing this before the
    // book case keeps row - 1 inside the list below.
    if (indexPath.row > rows.size()) {
      auto* footer = qobject_cast<ZQRSectionFooterCell*>(
          dequeueReusableCellWithIdentifier(table, ZQRSectionFooterCell::cellIdentifier(), indexPath));
      if (footer) footer->titleLabel()->setText(item->moreName);
      return footer;
    }
    auto* cell = qobject_cast<ZQRBookStoreRecommendBookCell*>(
        dequeueReusableCellWithIdentifier(table, ZQRBookStoreRecommendBookCell::cellIdentifier(), indexPath));
    if (cell) {
      configureCell(cell, indexPath, rows.at(indexPath.row - 1));
      cell->bindViewModel(rows.at(indexPath.row - 1));
    }
    return cell;
  }
  if (storeHomeGridSection(section)) {
    auto* grid = qobject_cast<ZQRBookRecommendGridItemCell*>(
        dequeueReusableCellWithIdentifier(table, ZQRBookRecommendGridItemCell::cellIdentifier(), indexPath));
    if (grid) {
      configureCell(grid, indexPath, section);
      grid->bindViewModel(section);
    }
    return grid;
  }
  // Rankings and book lists share this view model type and therefore one kind of cell.
  if (std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(section)) {
    auto* list = qobject_cast<ZQRHomeBookRecommandItemCell*>(
        dequeueReusableCellWithIdentifier(table, ZQRHomeBookRecommandItemCell::cellIdentifier(), indexPath));
    if (list) {
      configureCell(list, indexPath, section);
      list->bindViewModel(section);
    }
    return list;
  }
  // A section of a type not handled above, or a null one, still gets a plain cell, in step with
  // the single row and the height reported for it.
  ui::TableViewCell* cell = dequeueReusableCellWithIdentifier(table, ZQRBaseTableViewCell::cellIdentifier(), indexPath);
  configureCell(cell, indexPath, section);
  return cell;
}

// The tests follow the order used in cellForRowAtIndexPath. A new kind of section has to be added
// to both, or a cell is laid out at another kind's height.
double ZQRBookStoreViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return kStoreHomeNavHeight;
  const auto section = sectionAt(indexPath.section);
  if (const auto list = storeHomeCoverList(section)) {
    if (indexPath.row == 0) return kStoreHomeHeaderHeight;
    return indexPath.row > storeHomeBookRows(list).size() ? kStoreHomeFooterHeight : kStoreHomeBookHeight;
  }
  // The height is computed anew on each call, so it follows the grid's content and not the cell
  // height stored when the section was made.
  if (const auto grid = storeHomeGridSection(section)) return grid->sectionHeight();
  if (const auto list = std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(section)) return list->rowHeight();
  return kUnknownRowHeight;
}

void ZQRBookStoreViewController::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) {
  auto* row = qobject_cast<ZQRBookStoreRecommendBookCell*>(cell);
  // The line is set both ways, not just hidden, because a reused cell may still carry the state of
  // a last row. A row with no view model shows its line.
  if (row && row->bottomLine()) row->bottomLine()->setHidden(row->itemViewModel() && row->itemViewModel()->isLastOne());
}

void ZQRBookStoreViewController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == 0) return;
  const auto section = sectionAt(indexPath.section);
  const auto list = storeHomeCoverList(section);
  // Only cover lists react to a row tap; grids, rankings and book lists carry commands of their
  // own in their view models.
  if (!list || indexPath.row == 0) return;
  const ZQRTableSection rows = storeHomeBookRows(list);
  if (indexPath.row <= rows.size()) {
    if (const auto& select = list->didSelectCommand()) select->execute(QVariant::fromValue(rows.at(indexPath.row - 1)));
    return;
  }
  const auto item = std::static_pointer_cast<ZQRBookStoreRecommendItemVM>(section);
  // The section is sent as the base item pointer, not as the cast one: the receiving command reads
  // exactly that pointer type out of the variant, and a variant holding a pointer to the derived
  // type would not match it.
  if (item->didClickMoreButtonCommand) item->didClickMoreButtonCommand->execute(QVariant::fromValue(section));
}

// ---- scrolling ---------------------------------------------------------------------------

void ZQRBookStoreViewController::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (m_headerRefreshView) m_headerRefreshView->changeAlphaAndFrameWithScrollView(scrollView, {tableView()->tableHeaderView()});
  // An offset of -11 hides the parent's bar and -10 shows it again, so a slight pull leaves the
  // bar in place.
  if (auto* parent = dynamic_cast<ZQRBaseViewController*>(parentViewController()))
    if (ui::NavigationBar* bar = parent->zqrNavigationBar()) bar->setHidden(scrollView->contentOffset().y() < kStoreHomeBarHideOffset);
}

void ZQRBookStoreViewController::scrollViewWillBeginDragging(ui::ScrollView*) {
  // While this is false the observer in bindHome does not end a refresh, even when the fetch is
  // done.
  if (m_headerRefreshView) m_headerRefreshView->setScrollTouchUp(false);
  if (m_cycleView) m_cycleView->stopTimer();
}

void ZQRBookStoreViewController::scrollViewDidEndDragging(ui::ScrollView*, bool decelerate) {
  // A drag that ends without moving on never decelerates: the finger is up all the same.
  if (!decelerate) fingerUp();
}

void ZQRBookStoreViewController::scrollViewDidEndDecelerating(ui::ScrollView*) { fingerUp(); }

void ZQRBookStoreViewController::fingerUp() {
  // This change wakes the merged observer in bindHome, which may end the refresh straight away if
  // the fetch is already over.
  if (m_headerRefreshView) m_headerRefreshView->setScrollTouchUp(true);
  if (m_cycleView) m_cycleView->startTimer();
}

}  // namespace zq
