/*
 * Runs a two-section table from the lists held by a ZQCategoryBookListVM: recommendations in
 * section 0, a sort header and books in the section after it. Pull gestures, retry and sort taps
 * first set the paging flag or sort on the model, then call requestDataIgnoreCache, whose
 * callbacks update the status view, refresh controls, table and sort buttons. The model is the
 * only store of books; the page itself keeps just weak pointers to the current sort buttons and
 * their backgrounds. adRowPosition and bookAtRow translate table rows to list indexes, and row
 * counts, cells and taps all depend on that mapping.
 */
#include "store/ui/categories/ZQSubCategoryChildVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "base/DeviceAddition.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/categories/ZQCategoryBookListVM.h"
#include "store/ui/home/ZQGroupCellItemModel.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "store/ui/home/ZQGroupCellModel.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kRecommendHeaderId = QStringLiteral("RecommendSectionHeaderCell");
// Kept apart from the recommendation header's id although both use the same cell class: a sort
// header carries the hot and newest buttons, which must not turn up in section 0 through cell
// reuse.
const QString kSortHeaderId = QStringLiteral("SectionHeaderSortCell");
const QString kSubCategoryChildVCGroupCellId = QStringLiteral("groupCell");
const QString kSubCategoryChildVCBlankCellId = QStringLiteral("blankCell");
const QString kBookCellId = QStringLiteral("subCategoryBookListCell");
// The two tags are how sortButtonTouch tells which button was tapped, so they have to differ from
// each other.
constexpr int kHotTag = 10001;
constexpr int kNewestTag = 10002;
constexpr double kSubCategoryChildVCBlankHeight = 10;
constexpr double kSortHeaderHeight = 40;
const QString kSubCategoryChildVCNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");

double recommendHeaderHeight() { return currentResolution() == 5 ? 52 : 50; }
}  // namespace

ZQSubCategoryChildVC::ZQSubCategoryChildVC(QObject* parent) : ZQSegBarBaseChildVC(parent) {}

ZQSubCategoryChildVC::~ZQSubCategoryChildVC() = default;

ZQCategoryBookListVM* ZQSubCategoryChildVC::listViewModel() const {
  // Gives null when no model is set or when it is of another type, which is why the callers test
  // the result before using it.
  return qobject_cast<ZQCategoryBookListVM*>(viewModel());
}

void ZQSubCategoryChildVC::viewDidLoad() {
  ZQSegBarBaseChildVC::viewDidLoad();
  QPointer<ZQSubCategoryChildVC> self(this);
  // A change of login user redraws the rows from the lists already loaded; it sends no request.
  // The weak pointer covers a notice that arrives after the page is gone.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->tableView()->reloadData();
                                                  });
  m_propertyCell = new ZQGroupCell(ui::TableViewCell::Style::Default, kSubCategoryChildVCGroupCellId, this);
  // Shared by the error and empty views. The first-page flag is set before the request because
  // requestDataIgnoreCache takes no page argument; the model alone decides which page is loaded.
  const auto retry = [self] {
    if (!self || !self->listViewModel()) return;
    self->listViewModel()->setIsFirstPage(true);
    self->requestDataIgnoreCache(true);
  };
  errorView()->setButtonTouchEventBlock(retry);
  emptyView()->setButtonTouchEventBlock(retry);
  ui::TableView* table = tableView();
  table->setShowsVerticalScrollIndicator(true);
  table->setBackgroundColor(style::kPageBackground);
  addRefresh();
}

void ZQSubCategoryChildVC::viewWillAppear(bool animated) {
  ZQSegBarBaseChildVC::viewWillAppear(animated);
  // Frame and centre are taken from the view's bounds at each appearance, so a size change while
  // the page was off screen is picked up. The reload below redraws from the model's present lists
  // without a request.
  tableView()->setFrame(view()->bounds());
  errorView()->setCenter(view()->bounds().center());
  tableView()->reloadData();
}

void ZQSubCategoryChildVC::addRefresh() {
  QPointer<ZQSubCategoryChildVC> self(this);
  // The footer continues the list: it clears the first-page flag and passes false for ignoreCache.
  // The header below does the opposite on both counts, so a pull-down starts again and bypasses
  // the cache.
  zq_addGifFooterWithRefreshingBlock(tableView(), [self] {
    if (!self || !self->listViewModel()) return;
    self->listViewModel()->setIsFirstPage(false);
    self->requestDataIgnoreCache(false);
  });
  zq_addLegendHeaderWithRefreshingBlock(tableView(), [self] {
    if (!self || !self->listViewModel()) return;
    self->listViewModel()->setIsFirstPage(true);
    self->requestDataIgnoreCache(true);
  });
}

void ZQSubCategoryChildVC::setViewModel(ZQSegBarBaseChildVM* model) {
  // The base class must store the model first, since listViewModel reads it back through
  // viewModel().
  ZQSegBarBaseChildVC::setViewModel(model);
  ZQCategoryBookListVM* vm = listViewModel();
  // Only a model with both lists empty triggers a request, so coming back to a loaded model just
  // redraws it. A null model takes the else branch, and the reload then leaves a table with no
  // sections.
  if (vm && vm->bookList().isEmpty() && vm->recommendList().isEmpty()) requestDataIgnoreCache(false);
  else tableView()->reloadData();
}

void ZQSubCategoryChildVC::requestDataIgnoreCache(bool ignoreCache) {
  ZQCategoryBookListVM* vm = listViewModel();
  if (!vm) return;
  // The status view is switched to option 0 only when there is nothing to show; during a reload or
  // a further page the present rows stay visible.
  if (vm->bookList().isEmpty() && vm->recommendList().isEmpty()) showEntityViewWithOption(0);
  QPointer<ZQSubCategoryChildVC> self(this);
  QPointer<ZQCategoryBookListVM> model(vm);
  // Uses self without a check, so both callbacks may call it only after their own guard has
  // passed. It ends header and footer alike because the callbacks do not know which gesture, if
  // any, began the request.
  const auto endRefreshing = [self] {
    if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
    if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
  };
  vm->loadDataWithSuccessBlock(
      [self, model, endRefreshing](const QVariant&) {
        // The page may have been destroyed or given another model while the request was running. A
        // reply that belongs to an earlier model is dropped here, so it cannot change the status
        // view or footer of the present one.
        if (!self || !model || self->listViewModel() != model) return;
        const bool empty = model->bookList().isEmpty() && model->recommendList().isEmpty();
        self->showEntityViewWithOption(empty ? 3 : 1);
        endRefreshing();
        // This comes after endRefreshing so that the last call on the footer is the one that
        // reflects hasMoreData. The reset is needed too: a new sort or a restart can have more
        // pages after an earlier list had run out.
        if (ZQRefreshFooter* f = footer(self->tableView())) {
          if (model->hasMoreData()) f->resetNoMoreData();
          else f->endRefreshingWithNoMoreData();
        }
        self->tableView()->reloadData();
        self->updateSortButton();
      },
      [self, model, endRefreshing](const std::shared_ptr<const ZQError>& error) {
        if (!self || !model || self->listViewModel() != model) return;
        // The network check picks the message: the server or default error text when a connection
        // exists, the no-network tip otherwise. A null error is allowed and gives the default
        // text.
        if (ZQNetManager::networkIsAvailable())
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(kSubCategoryChildVCNoNetwork, QStringLiteral("wifi_home"));
        // After a failed request any books already loaded stay on screen; option 2 is shown only
        // when both lists are empty.
        if (model->bookList().isEmpty() && model->recommendList().isEmpty()) self->showEntityViewWithOption(2);
        endRefreshing();
      },
      ignoreCache);
}

void ZQSubCategoryChildVC::addHotAndNewBtnToCell(ZQRecommendSectionHeaderCell* cell) {
  // The page tracks one set of buttons, whichever header cell holds them. The old set is removed
  // before a new one is made, otherwise a reused cell would collect a further pair at each reload.
  // Pointers are null on the first call or once the views have been destroyed.
  for (ui::View* old : {static_cast<ui::View*>(m_hotestBtn.data()), static_cast<ui::View*>(m_newestBtn.data()),
                        m_hotestBtnBgView.data(), m_newestBtnBgView.data()})
    if (old) {
      // On a later turn: the tap on a sort button may be what rebuilt the header.
      old->removeFromSuperview();
      old->deleteLater();
    }
  const double width = Device::profile().width;
  auto& metrics = ui::TextMetrics::shared();
  QPointer<ZQSubCategoryChildVC> self(this);
  // Captures by reference, which is fine because it is called only within this method. The tap
  // handler outlives the method and therefore copies the weak pointer instead.
  const auto make = [&](const QRectF& frame, int tag, const QString& title, bool selected) {
    auto* button = new ui::Button;
    button->setFrame(frame);
    button->setTag(tag);
    button->setTitle(title);
    button->titleLabel()->setFont(metrics.font(style::kCaptionFontSize));
    button->setTitleColor(blackTextColor(), ui::StateNormal);
    button->setTitleColor(style::kOrange, ui::StateSelected);
    button->setSelected(selected);
    button->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
      if (self) self->sortButtonTouch(static_cast<ui::Button*>(sender));
    });
    auto* pill = new ui::View;
    pill->setFrame(QRectF(0, 0, 41, 20));
    pill->setCenter(frame.center());
    pill->layer().setCornerRadius(10);
    pill->setClipsToBounds(true);
    pill->setBackgroundColor(style::kPageBackground);
    // The pill goes in before the button so that it lies behind the title.
    cell->contentView()->addSubview(pill);
    cell->contentView()->addSubview(button);
    return std::make_pair(button, pill);
  };
  // On a 375 point screen the hot button covers x 277 to 321 and the newest one 321 to 365,
  // leaving 10 points at the right edge. The hot pill is centred on (299, 27), so it reaches from
  // y 17 to 37 and fits the 40 point header row.
  std::tie(m_hotestBtn, m_hotestBtnBgView) = make(QRectF(width - 98, 19, 44, 16), kHotTag, QStringLiteral("热门"), true);
  std::tie(m_newestBtn, m_newestBtnBgView) = make(QRectF(width - 54, 19, 44, 16), kNewestTag, QStringLiteral("最新"), false);
  // The selected flags passed above are only starting values. This call aligns them with the
  // model's sort and hides the pill of the button that is not chosen.
  updateSortButton();
}

void ZQSubCategoryChildVC::updateSortButton() {
  ZQCategoryBookListVM* vm = listViewModel();
  if (!vm || !m_hotestBtn || !m_newestBtn) return;
  const quint64 sort = vm->sortType();
  // For any other sort value the buttons keep the state they have, as neither of them would
  // describe it.
  if (sort != ZQCategoryBookListVM::kSortHot && sort != ZQCategoryBookListVM::kSortNewest) return;
  const bool hot = sort == ZQCategoryBookListVM::kSortHot;
  m_hotestBtn->setSelected(hot);
  m_newestBtn->setSelected(!hot);
  if (m_hotestBtnBgView) m_hotestBtnBgView->setHidden(!hot);
  if (m_newestBtnBgView) m_newestBtnBgView->setHidden(hot);
}

void ZQSubCategoryChildVC::sortButtonTouch(ui::Button* button) {
  ZQCategoryBookListVM* vm = listViewModel();
  if (!vm || !button) return;
  // The sort has to be on the model before the request is made. Tapping the button already
  // selected is not filtered out: it loads the first page again. An unknown tag keeps the present
  // sort.
  if (button->tag() == kHotTag) vm->setSortType(ZQCategoryBookListVM::kSortHot);
  else if (button->tag() == kNewestTag) vm->setSortType(ZQCategoryBookListVM::kSortNewest);
  vm->setIsFirstPage(true);
  requestDataIgnoreCache(false);
}

// The position counts books, not table rows: p means the ad follows the first p books and sits in
// table row p + 1, after the header. p may equal the number of books, which puts the ad last;
// anything outside that range becomes -1. It is worked out anew at each call, so row counts, cells
// and taps agree only while the manager gives the same answer for the same list size.
qint64 ZQSubCategoryChildVC::adRowPosition() const {
  ZQCategoryBookListVM* vm = listViewModel();
  if (!vm || vm->bookList().isEmpty()) return -1;
  const qint64 p = ZQNativeAdsManager::shareNativeAdsManager().nativeAdsShowOrderByDataSourceCount(vm->bookList().size());
  return p >= 0 && p <= vm->bookList().size() ? p : -1;
}

std::shared_ptr<ZQBookDetail> ZQSubCategoryChildVC::bookAtRow(int row) const {
  ZQCategoryBookListVM* vm = listViewModel();
  if (!vm || row < 1) return nullptr;
  const qint64 p = adRowPosition();
  // Row 0 is the header, so row 1 is book 0. With p = 3, rows 1 to 3 give books 0 to 2, row 4 is
  // the ad and gives null, and row 5 gives book 3.
  qint64 index = row - 1;
  if (p >= 0) {
    if (row == p + 1) return nullptr;
    if (row > p + 1) index = row - 2;
  }
  return index < vm->bookList().size() ? vm->bookList().at(int(index)) : nullptr;
}

int ZQSubCategoryChildVC::numberOfSectionsInTableView(ui::TableView*) {
  return listViewModel() ? int(listViewModel()->numberOfSections()) : 0;
}

int ZQSubCategoryChildVC::numberOfRowsInSection(ui::TableView*, int section) {
  ZQCategoryBookListVM* vm = listViewModel();
  if (!vm) return 0;
  qint64 rows = vm->numberOfRowInSection(section);
  // Adds the ad row to the model's count: a header and 20 books make 21 rows, or 22 with an ad. An
  // empty section gets none.
  if (section == 1 && rows > 0 && adRowPosition() >= 0) ++rows;
  return int(rows);
}

double ZQSubCategoryChildVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  ZQCategoryBookListVM* vm = listViewModel();
  if (!vm) return 0;
  if (path.section == 0) {
    if (path.row == 0) return recommendHeaderHeight();
    // Copies the recommendations into a list of the base model type, which the height function
    // takes. It has to be the same list that cellForRowAtIndexPath puts into the grid, or the row
    // height would not fit its content.
    if (path.row == 1) return ZQGroupCell::caculateGroupCellHeightWithDataSource(ZQList<ZQBaseModel>(vm->recommendList().begin(), vm->recommendList().end()), 1);
    return kSubCategoryChildVCBlankHeight;
  }
  // The ad row gets the height of a book row, as it is not told apart here.
  return path.row == 0 ? kSortHeaderHeight : ZQNewBookListCell::cellHeight();
}

ui::TableViewCell* ZQSubCategoryChildVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  ZQCategoryBookListVM* vm = listViewModel();
  if (path.section == 0 && vm) {
    if (path.row == 0) {
      // The static cast relies on this id being used for one cell class only; the same holds for
      // the other ids in this method.
      auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kRecommendHeaderId));
      if (!cell) cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kRecommendHeaderId, false);
      cell->setTitleText(vm->headerTitleInSection(0));
      cell->subTitle()->setHidden(true);
      cell->contentView()->setBackgroundColor(style::kWhite);
      cell->setShowBottomLine(false);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      return cell;
    }
    if (path.row == 1) {
      auto* cell = static_cast<ZQGroupCell*>(table->dequeueReusableCell(kSubCategoryChildVCGroupCellId));
      if (!cell) cell = new ZQGroupCell(ui::TableViewCell::Style::Default, kSubCategoryChildVCGroupCellId);
      auto model = std::make_shared<ZQGroupCellModel>(ZQList<ZQBaseModel>(vm->recommendList().begin(), vm->recommendList().end()));
      model->groupTitle = vm->headerTitleInSection(0);
      cell->setModel(model);
      cell->setDelegate(this, this);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      return cell;
    }
    ui::TableViewCell* cell = table->dequeueReusableCell(kSubCategoryChildVCBlankCellId);
    if (!cell) cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kSubCategoryChildVCBlankCellId);
    cell->contentView()->setBackgroundColor(style::kPageBackground);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  }
  if (vm && path.row == 0) {
    auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kSortHeaderId));
    if (!cell) cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kSortHeaderId, false);
    cell->setTitleText(vm->headerTitleInSection(1));
    cell->setBottomTitle(true);
    addHotAndNewBtnToCell(cell);
    const qint64 count = vm->totalBooksCount().toVariant().toLongLong();
    // Set in both directions because the cell is reused: a count hidden at 0 must show again once
    // the total is known.
    cell->subTitle()->setHidden(count == 0);
    if (count != 0) cell->subTitle()->setText(QStringLiteral("%1本").arg(vm->totalBooksCount().toVariant().toString()));
    cell->contentView()->setBackgroundColor(style::kWhite);
    cell->setShowBottomLine(false);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  }
  const qint64 p = adRowPosition();
  // Must come before the book cell is built, since bookAtRow gives null for this row.
  if (p >= 0 && path.row == p + 1)
    return ZQNativeAdsManager::shareNativeAdsManager().buildNativeAdsCellWithContentView(table, path, 0);
  auto* cell = static_cast<ZQNewBookListCell*>(table->dequeueReusableCell(kBookCellId));
  if (!cell) cell = new ZQNewBookListCell(ui::TableViewCell::Style::Default, kBookCellId);
  const auto book = bookAtRow(path.row);
  cell->setDataSource(book);
  // Only the last loaded book gets the full-width line, and only when no further page can follow
  // it. A non-null book also proves that the list is not empty, so last() is valid when it is
  // reached.
  cell->setShowWholeBottomLine(vm && book && !vm->hasMoreData() && vm->bookList().last() == book);
  return cell;
}

void ZQSubCategoryChildVC::pushBook(const std::shared_ptr<ZQBaseModel>& record) {
  // A null record and one that is not a ZQBook both end here, so callers may pass the result of
  // bookAtRow unchecked.
  auto book = std::dynamic_pointer_cast<ZQBook>(record);
  if (!book) return;
  // As a segment's child the page uses its parent's navigation controller, and its own only when
  // it has no parent. The detail screen is created only once a controller is found, so none is
  // left without an owner.
  ui::ViewController* host = parentViewController() ? parentViewController() : this;
  if (ui::NavigationController* nav = host->navigationController()) nav->pushViewController(new ZQBBookDetailVC(book), true);
}

void ZQSubCategoryChildVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  // Taps in the grid do not come through here; they reach ZQGroupCellDidSelectItem. The sort
  // header row has no action of its own.
  if (path.section != 1 || path.row == 0) return;
  const qint64 p = adRowPosition();
  if (p >= 0 && path.row == p + 1) {
    ZQNativeAdsManager::shareNativeAdsManager().reportAdsClickWithUrl(QString());
    return;
  }
  pushBook(bookAtRow(path.row));
}

void ZQSubCategoryChildVC::ZQGroupCellDidSelectItem(ZQGroupCell*, ZQGroupCellItemView* item) {
  // Empty grid places and items of a type other than 1 are ignored.
  if (!item || !item->itemModel() || item->itemModel()->type() != 1) return;
  pushBook(item->itemModel()->dataSource());
}

}  // namespace zq
