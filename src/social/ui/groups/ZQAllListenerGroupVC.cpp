/*
 * Shows the view model's recommended and hot groups in one table. The show type is the switch: row
 * count, row heights, cells and taps read it, so it has to be set before the table reloads.
 * viewDidLoad builds the views and then loads with the cache allowed; pull-to-refresh and the
 * error view load again with the cache ignored, and the footer asks for a further page of hot
 * groups. Views and model are made on first use. Load callbacks hold the page through a QPointer,
 * so an answer arriving after the page is gone does nothing.
 */
#include "social/ui/groups/ZQAllListenerGroupVC.h"

#include "API/ZQNetManager.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/ui/groups/ZQAllListenerGroupVCModel.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQSquareListCell.h"
#include "social/ui/groups/ZQGroupMembersArt.h"
#include "social/ui/groups/ZQLGListSupport.h"
#include "social/ui/groups/ZQRecommendGroupCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
constexpr double kAllListenerGroupHeaderHeight = 48, kAllListenerGroupGapHeight = 10;
// The bars above the page: the navigation bar, the screen's segment bar and the status bar.
constexpr double kAllListenerGroupBars = 44 + 38 + 20;
// Only groupCell is registered with the table; header and blank cells are made by hand when the
// dequeue gives none.
const QString kAllListenerGroupHeaderId = QStringLiteral("sectionHeaderCell");
const QString kAllListenerGroupGroupId = QStringLiteral("groupCell");
const QString kAllListenerGroupBlankId = QStringLiteral("blankCell");
}  // namespace

ZQAllListenerGroupVC::ZQAllListenerGroupVC(QObject* parent) : ZQBaseVC(parent) { registerGroupMembersArt(); }

ZQAllListenerGroupVCModel* ZQAllListenerGroupVC::vcModel() {
  if (!m_vcModel) m_vcModel = new ZQAllListenerGroupVCModel(this);
  return m_vcModel;
}

// The height is fixed at first use: the bars add up to 102, so a view 667 high gets a list of 565.
ui::TableView* ZQAllListenerGroupVC::tableView() {
  if (!m_tableView) {
    const QRectF b = view()->bounds();
    auto* table = new ui::TableView;
    table->setFrame(QRectF(0, 0, b.width(), b.height() - kAllListenerGroupBars));
    table->setBackgroundColor(style::kPageBackground);
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setDataSource(this, this);
    table->setDelegate(this, this);
    // The row code casts the dequeued cell without a null check, so this registration must stay
    // under the same identifier.
    table->registerCellClass(kAllListenerGroupGroupId,
                             [](const QString& id) { return new ZQSquareListCell(ui::TableViewCell::Style::Default, id); });
    m_tableView = table;
  }
  return m_tableView;
}

// Sized from the list, which this call creates if needed, and 20 shorter: a list of 565 gives 545.
// Its retry ignores the cache.
ZQErrorView* ZQAllListenerGroupVC::errorView() {
  if (!m_errorView) {
    const QRectF list = tableView()->frame();
    QPointer<ZQAllListenerGroupVC> self(this);
    m_errorView = lgNetworkErrorView(QRectF(0, 0, list.width(), list.height() - 20), [self] {
      if (self) self->loadDataWithIgnoreCache(true);
    });
  }
  return m_errorView;
}

// Offers no retry of its own, as the reload button is hidden; the view itself stays hidden until
// setShowType asks for it.
ZQErrorView* ZQAllListenerGroupVC::emptyView() {
  if (!m_emptyView) {
    const QRectF list = tableView()->frame();
    m_emptyView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, list.width(), list.height() - 20));
    m_emptyView->setFrame(QRectF(0, 0, list.width(), list.height() - 20));
    m_emptyView->setBackgroundColor(style::kPageBackground);
    m_emptyView->setErrorMessage(QStringLiteral("oh no ,听友会都去哪了！！"),
                                 QStringLiteral("去“帐号-建议反馈”页给墨鲸听书的工作人员反馈"));
    m_emptyView->reloadButton()->setHidden(true);
    m_emptyView->setHidden(true);
  }
  return m_emptyView;
}

ZQLoadingWaitingView* ZQAllListenerGroupVC::loadingWaitingView() {
  if (!m_loadingWaitingView) {
    m_loadingWaitingView = new ZQLoadingWaitingView(tableView()->frame());
    m_loadingWaitingView->setHidden(true);
  }
  return m_loadingWaitingView;
}

// The views come first because the load works on them at once: with no hot groups held yet, it
// switches to the loading view.
void ZQAllListenerGroupVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  setupUI();
  loadDataWithIgnoreCache(false);
}

void ZQAllListenerGroupVC::setupUI() {
  view()->setBackgroundColor(style::kPageBackground);
  view()->addSubview(tableView());
  // The state views lie over the list.
  view()->addSubview(errorView());
  view()->addSubview(emptyView());
  view()->addSubview(loadingWaitingView());
  addRefresh();
}

void ZQAllListenerGroupVC::addRefresh() {
  QPointer<ZQAllListenerGroupVC> self(this);
  zq_addGifFooterWithRefreshingBlock(tableView(), [self] {
    if (self) self->loadMoreData();
  });
  lgAddPullToRefresh(tableView(), [self] {
    if (self) self->loadDataWithIgnoreCache(true);
  });
}

// Types 1, 4 and 5 hide all three state views and leave the list bare. The table takes its row
// count from the stored type, so reloadData has to follow when the rows should change, as in the
// success blocks below.
void ZQAllListenerGroupVC::setShowType(qint64 showType) {
  m_showType = showType;
  errorView()->setHidden(showType != kError);
  loadingWaitingView()->setHidden(showType != kLoading);
  emptyView()->setHidden(showType != kEmpty);
}

// The order of the tests matters: past the first line at least one list has groups, so a missing
// hot list means recommended ones exist. The network counts only when both are empty.
qint64 ZQAllListenerGroupVC::checkData(bool hasRecommended, bool hasHot, bool networkAvailable) {
  if (!hasRecommended && !hasHot) return networkAvailable ? kEmpty : kError;
  if (!hasHot) return kRecommendOnly;
  if (!hasRecommended) return kHotOnly;
  return kBoth;
}

void ZQAllListenerGroupVC::checkData() {
  setShowType(checkData(!recommendList().isEmpty(), !hotList().isEmpty(), ZQNetManager::networkIsAvailable()));
}

// A list not loaded yet and an empty one look the same to callers, and asking does not create the
// model.
ZQList<ZQListenerGroupDetail> ZQAllListenerGroupVC::hotList() const {
  return m_vcModel ? m_vcModel->hotGroups().value_or(ZQList<ZQListenerGroupDetail>{}) : ZQList<ZQListenerGroupDetail>{};
}

ZQList<ZQListenerGroupDetail> ZQAllListenerGroupVC::recommendList() const {
  return m_vcModel ? m_vcModel->recommendGroups().value_or(ZQList<ZQListenerGroupDetail>{})
                   : ZQList<ZQListenerGroupDetail>{};
}

void ZQAllListenerGroupVC::loadDataWithIgnoreCache(bool ignoreCache) {
  // A refresh over a shown list keeps the list on screen.
  if (hotList().isEmpty()) setShowType(kLoading);
  QPointer<ZQAllListenerGroupVC> self(this);
  // The model hands an empty list to this block; the rows come from the lists it holds.
  vcModel()->loadDataWithSuccessListBlock(
      [self](const ZQList<ZQListenerGroupDetail>&, ZQAllListenerGroupVCModel*) {
        if (!self) return;
        // Has to run before reloadData: while the type is still loading, the table is told it has
        // no rows.
        self->checkData();
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
        self->tableView()->reloadData();
        // A hot list shorter than one page is taken as the end, so the footer stops offering more;
        // otherwise an earlier end mark is cleared.
        if (ZQRefreshFooter* f = footer(self->tableView())) {
          if (self->hotList().size() >= ZQAllListenerGroupVCModel::kHotPageSize) f->resetNoMoreData();
          else f->endRefreshingWithNoMoreData();
        }
      },
      [self](const ZQErrorPtr& error, ZQAllListenerGroupVCModel*) {
        if (!self) return;
        lgShowFailureTip(error);
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
        // The model reports failure only when its stored lists, read with expiry ignored, are
        // empty too.
        self->setShowType(kError);
      },
      ignoreCache);
}

void ZQAllListenerGroupVC::loadMoreData() {
  QPointer<ZQAllListenerGroupVC> self(this);
  vcModel()->loadMoreDataWithSuccessListBlock(
      [self](const ZQList<ZQListenerGroupDetail>& page, ZQAllListenerGroupVCModel*) {
        if (!self) return;
        self->checkData();
        self->tableView()->reloadData();
        if (ZQRefreshFooter* f = footer(self->tableView())) {
          // The refresh is ended first so that the no-more-data state is the last one set.
          f->endRefreshing();
          if (page.size() < ZQAllListenerGroupVCModel::kHotPageSize) f->endRefreshingWithNoMoreData();
        }
      },
      [self](const ZQErrorPtr& error, ZQAllListenerGroupVCModel*) {
        // Rows and show type stay as they were; only the footer's refresh ends.
        if (!self) return;
        lgShowFailureTip(error);
        if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      });
}

void ZQAllListenerGroupVC::pushToListenerGroupTopVCWithDetail(const std::shared_ptr<ZQListenerGroupDetail>& group) {
  // A tile of a grid that was never filled hands over no group: nothing opens.
  if (!group) return;
  // Made without a parent: it goes to the navigation controller, or is deleted here when there is
  // none to take it.
  auto* page = new ZQListenerGroupTopVC(group->groupId);
  page->view()->setBackgroundColor(style::kWhite);
  if (ui::NavigationController* nav = lgHostNavigation(this)) nav->pushViewController(page, true);
  else delete page;
}

int ZQAllListenerGroupVC::numberOfRowsInSection(ui::TableView*, int) {
  switch (m_showType) {
    // The three extra rows are two headings and the grid: 20 hot groups give 23 rows, and hot
    // group n sits in row n + 3.
    case kBoth: return int(hotList().size()) + 3;
    // A narrow gap and the grid, with no headings.
    case kRecommendOnly: return 2;
    case kHotOnly: return int(hotList().size());
    default: return 0;
  }
}

// Must follow the same row order as cellForRowAtIndexPath, or cells get another kind's height.
double ZQAllListenerGroupVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  const int row = path.row;
  if (m_showType == kBoth) {
    if (row == 0 || row == 2) return kAllListenerGroupHeaderHeight;
    if (row == 1) return ZQRecommendGroupCell::cellHeight();
    return ZQSquareListCell::kHeight;
  }
  if (m_showType == kRecommendOnly) return row == 0 ? kAllListenerGroupGapHeight : ZQRecommendGroupCell::cellHeight();
  return ZQSquareListCell::kHeight;
}

ui::TableViewCell* ZQAllListenerGroupVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const int row = path.row;
  const auto headerCell = [table](const QString& title) {
    auto* cell = qobject_cast<ZQSectionHeaderCell*>(table->dequeueReusableCell(kAllListenerGroupHeaderId));
    if (!cell) cell = new ZQSectionHeaderCell(ui::TableViewCell::Style::Default, kAllListenerGroupHeaderId, title, false);
    // A reused cell may still carry the other heading, so the title is set again each time.
    cell->titleLabel()->setText(title);
    cell->setButtonHidden(true);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  };
  QPointer<ZQAllListenerGroupVC> self(this);
  const auto gridCell = [&]() {
    auto* cell = qobject_cast<ZQRecommendGroupCell*>(table->dequeueReusableCell(ZQRecommendGroupCell::kIdentifier));
    if (!cell) cell = new ZQRecommendGroupCell(ui::TableViewCell::Style::Default, ZQRecommendGroupCell::kIdentifier);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setDataSource(recommendList());
    // Tiles report their taps here, since didSelectRowAtIndexPath ignores the grid's row.
    cell->setSelectItemHandler([self](const std::shared_ptr<ZQListenerGroupDetail>& group) {
      if (self) self->pushToListenerGroupTopVCWithDetail(group);
    });
    return cell;
  };
  const auto groupCell = [&](int index) {
    auto* cell = static_cast<ZQSquareListCell*>(table->dequeueReusableCell(kAllListenerGroupGroupId, path));
    cell->setBackgroundColor(style::kWhite);
    cell->contentView()->setBackgroundColor(style::kWhite);
    const auto hot = hotList();
    // An index outside the current hot list gives the cell a null group instead of reading past
    // the end.
    cell->setDataSource(index >= 0 && index < hot.size() ? hot.at(index) : nullptr);
    cell->setShowBottomLine(true);
    return cell;
  };
  if (m_showType == kBoth) {
    if (row == 0) return headerCell(QStringLiteral("推荐听友会"));
    if (row == 1) return gridCell();
    if (row == 2) return headerCell(QStringLiteral("热门听友会"));
    // Skips heading, grid and heading: row 3 shows hot group 0.
    return groupCell(row - 3);
  }
  if (m_showType == kRecommendOnly) {
    if (row == 1) return gridCell();
    ui::TableViewCell* cell = table->dequeueReusableCell(kAllListenerGroupBlankId);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kAllListenerGroupBlankId);
      // Added only when the cell is made; doing it on reuse would stack one gap view on another.
      auto* gap = new ui::View;
      gap->setFrame(QRectF(0, 0, Device::profile().width, kAllListenerGroupGapHeight));
      gap->setBackgroundColor(style::kPageBackground);
      cell->contentView()->addSubview(gap);
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  }
  return groupCell(row);
}

// The cell's class decides whether the row is a group, so headings, the grid and the gap open
// nothing. The index then undoes the row offset: with both lists shown, row 5 is hot group 2; with
// hot groups only, it is group 5.
void ZQAllListenerGroupVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (!qobject_cast<ZQSquareListCell*>(table->cellForRowAtIndexPath(path))) return;
  const int index = m_showType == kBoth ? path.row - 3 : path.row;
  const auto hot = hotList();
  if (index >= 0 && index < hot.size()) pushToListenerGroupTopVCWithDetail(hot.at(index));
}

}  // namespace zq
