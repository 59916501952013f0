/*
 * Shows announcers in a table of three sections: a grid of the first eight recommended ones, a
 * grid of new ones, and a list of the other recommended ones. First load, retry, pull and login
 * change go through runChain, which fetches the recommended list, then the recent list if the
 * chain has that step, and ends by choosing between table and error view. The footer instead
 * appends a page to the recommended list. The rows read two list fields, so the table needs a
 * reload after a change. Request callbacks hold a QPointer, since a request can outlast the page.
 */
#include "social/ui/announcers/ZQHotAnnouncerVC.h"

#include "API/ZQGetRecommendUserApi.h"
#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "search/ui/ZQAnnouncerSearchResultVC.h"
#include "search/ui/ZQNewAnnouncerSearchVC.h"
#include "social/ZQDataManagerAnnouncer.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"
#include "social/ui/announcers/ZQAnnouncerScreensArt.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

#include <algorithm>

namespace zq {

namespace {
const QString kHotAnnouncerOpenType = QStringLiteral("H");
// Each kind of row has its own reuse id, so a dequeued cell has the shape its branch expects; the
// two grids share one.
const QString kHotAnnouncerTitleCellId = QStringLiteral("topTitleCell");
const QString kHotAnnouncerGroupCellId = QStringLiteral("programsGroupCell");
const QString kHotAnnouncerSplitCellId = QStringLiteral("splitCell");
const QString kHotAnnouncerRowCellId = QStringLiteral("announcerCell");
const QString kHotAnnouncerNoNetwork = QStringLiteral("无可用网络，请检查您的网络");
constexpr double kHotAnnouncerSearchBarHeight = 43;
// The grid's badges below the title, and the gap between its two rows.
constexpr double kHotAnnouncerGridTop = 6, kHotAnnouncerGridRowGap = 10;
// The recommended announcers the grid shows; the list section starts after them.
constexpr int kHotAnnouncerGridCount = 8;
}  // namespace

// Decides from the trigger and the network which steps run and whether stored data may answer
// them. An online pull gives {false, false} for the recommended step and {false, true} for the
// recent one; offline the first flag of both turns true.
ZQHotAnnouncerVC::Chain ZQHotAnnouncerVC::chainFor(Trigger trigger, bool online) {
  switch (trigger) {
    case Trigger::FirstLoad: return Chain{{true, false}, Step{true, true}, false, false, false};
    case Trigger::Retry: return Chain{{true, false}, Step{true, true}, true, false, false};
    // Offline the pull is answered from the stored lists.
    case Trigger::Pull: return Chain{{!online, false}, Step{!online, true}, false, true, true};
    // A login change asks for the recommended list alone and leaves the recent one as it is;
    // runChain then ends after the first step.
    case Trigger::LoginChange: return Chain{{true, true}, std::nullopt, false, false, false};
  }
  return {};
}

ZQHotAnnouncerVC::ZQHotAnnouncerVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("热门主播"));
  registerAnnouncerScreensArt();
}

// The two notification handlers capture the bare page pointer, so they have to be gone before the
// page is.
ZQHotAnnouncerVC::~ZQHotAnnouncerVC() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.removeObserver(this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange));
  center.removeObserver(this, QString::fromLatin1(kLoginUserChangeNotice));
}

// Made on first use, so addSearchBar can attach its header before viewDidLoad gives the table a
// frame.
ui::TableView* ZQHotAnnouncerVC::tableView() {
  if (!m_tableView) {
    m_tableView = new ui::TableView(ui::TableView::Style::Plain);
    m_tableView->setDataSource(this, this);
    m_tableView->setDelegate(this, this);
  }
  return m_tableView;
}

// The order matters. The navigation bar comes first because its height sets the table's top, the
// table gets its frame before the loading and error views are placed from it, and the navigation
// bar is raised once the other views are added.
void ZQHotAnnouncerVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(ZQTools::getGlobalBackgroundColor());
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
                     [this](const Notification& n) { handlFollowStateChange(n); });
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                     [this](const Notification& n) { handleLoginUserChange(n); });
  setupNavBar();
  addSearchBar();
  const double top = customNavigationBar(this)->frame().height();
  const QRectF b = view()->bounds();
  ui::TableView* table = tableView();
  table->setFrame(QRectF(0, top, b.width(), b.height() - top));
  table->setBackgroundColor(view()->backgroundColor());
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(true);
  view()->addSubview(table);
  addLoadingWaitingView();
  addErrorView();
  addRefreshView();
  bringNavigationBarToFront(this);
  // Set before the chain starts, so that the chain's own end decides the final state however soon
  // it comes.
  showListenBarAnnouncerViewWithOption(Loading);
  runChain(Trigger::FirstLoad);
}

void ZQHotAnnouncerVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQHotAnnouncerVC::setupNavBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("热门主播"));
  QPointer<ZQHotAnnouncerVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->backItemClick();
  });
  addRightNavigationPlayingBarItem(this);
}

void ZQHotAnnouncerVC::backItemClick() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQHotAnnouncerVC::addSearchBar() {
  m_searchBar = new ui::SearchBar;
  m_searchBar->setFrame(QRectF(0, 0, view()->bounds().width(), kHotAnnouncerSearchBarHeight));
  // No picture of its own: the bar shows its tint around the field.
  m_searchBar->setPlaceholder(QStringLiteral("搜索主播"));
  m_searchBar->setBarTintColor(style::kPageBackground);
  m_searchBar->setDelegate(this, this);
  tableView()->setTableHeaderView(m_searchBar);
}

void ZQHotAnnouncerVC::addLoadingWaitingView() {
  m_loadingWaitingView = new ZQLoadingWaitingView(tableView()->frame());
  m_loadingWaitingView->setBackgroundColor(tableView()->backgroundColor());
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);
}

void ZQHotAnnouncerVC::addErrorView() {
  const QRectF table = tableView()->frame();
  m_errorView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, table.width(), 0));
  m_errorView->setHidden(true);
  view()->addSubview(m_errorView);
  m_errorView->setCenter(QPointF(table.width() / 2, table.height() / 2));
  QPointer<ZQHotAnnouncerVC> self(this);
  m_errorView->setButtonTouchEventBlock([self] {
    if (!self) return;
    self->showListenBarAnnouncerViewWithOption(Loading);
    self->runChain(Trigger::Retry);
  });
}

void ZQHotAnnouncerVC::addRefreshView() {
  QPointer<ZQHotAnnouncerVC> self(this);
  zq_addLegendHeaderWithRefreshingBlock(tableView(), [self] {
    if (self) self->runChain(Trigger::Pull);
  });
  zq_addGifFooterWithRefreshingBlock(tableView(), [self] {
    if (self) self->loadMoreListenBarRecommendAnnouncer();
  });
}

void ZQHotAnnouncerVC::runChain(Trigger trigger) {
  // The network is asked once, so the cache flags and the tip below rest on the same answer.
  const bool online = ZQNetManager::networkIsAvailable();
  const Chain chain = chainFor(trigger, online);
  if (trigger == Trigger::Pull && !online)
    ZQTranslucenceView::showTipsWithTitle(kHotAnnouncerNoNetwork, QStringLiteral("wifi_home"));
  QPointer<ZQHotAnnouncerVC> self(this);
  // The end of a chain, on success or failure.
  auto end = [self, chain](bool ok) {
    if (!self) return;
    if (ok) self->tableView()->reloadData();
    self->showListenBarAnnouncerViewWithOption(ok ? Shown : Failed);
    if (chain.endsHeader) {
      // The page is checked again inside, because it may be gone by the time this block runs.
      dispatchMain([self] {
        if (!self) return;
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
      });
    }
  };
  // The steps are nested: the recent list is requested only after the recommended one has arrived,
  // and a failure of either ends the chain at once.
  loadListenBarRecommendAnnouncerWithCache(
      chain.recommended.allowCache, chain.recommended.resetTime,
      [self, chain, end](const ZQList<ZQAnnouncer>& list) {
        if (!self) return;
        self->m_recommendAnnouncers = list;
        if (chain.marksFooter) {
          if (ZQRefreshFooter* f = footer(self->tableView())) {
            const qint64 n = list.size();
            // A count from 8 up to one less than a full page means the list is complete, so the
            // footer stops. A full page may have more behind it, and fewer than 8 leaves the list
            // section empty; both keep the footer open.
            if (n >= kHotAnnouncerGridCount && n < kRecommendPageSize) f->endRefreshingWithNoMoreData();
            else f->resetNoMoreData();
          }
        }
        if (!chain.recent) {
          end(true);
          return;
        }
        self->loadListenBarNewComeAnnouncerWithCache(
            chain.recent->allowCache, chain.recent->resetTime,
            [self, end](const ZQList<ZQAnnouncer>& recent) {
              if (!self) return;
              self->m_recentAnnouncers = recent;
              end(true);
            },
            [end](const ZQErrorPtr&) { end(false); });
      },
      [end](const ZQErrorPtr&) { end(false); });
}

// Wraps the shared getter with this page's fixed arguments. The 0 stands where
// loadMoreListenBarRecommendAnnouncer passes the last announcer's id, as there is none to continue
// after. Empty callbacks are skipped, since calling an empty std::function throws.
void ZQHotAnnouncerVC::loadListenBarRecommendAnnouncerWithCache(bool allowCache, bool resetTime, Finish finish,
                                                                Failure failure) {
  getListenBarRecommendAnnouncersWithOpenType(
      kHotAnnouncerOpenType, 0, kRecommendPageSize, 1, 1, 1, allowCache, false, resetTime,
      [finish](const ZQList<ZQAnnouncer>& list) {
        if (finish) finish(list);
      },
      [failure](const ZQErrorPtr& error) {
        if (failure) failure(error);
      });
}

void ZQHotAnnouncerVC::loadListenBarNewComeAnnouncerWithCache(bool allowCache, bool resetTime, Finish finish,
                                                              Failure failure) {
  getListenBarRecommendAnnouncersWithOpenType(
      kHotAnnouncerOpenType, 0, kRecentPageSize, 2, 0, 0, allowCache, false, resetTime,
      [finish](const ZQList<ZQAnnouncer>& list) {
        // The answer is cut to its first kRecentKept entries; a shorter one passes through whole.
        if (finish) finish(list.size() > kRecentKept ? list.mid(0, kRecentKept) : list);
      },
      [failure](const ZQErrorPtr& error) {
        if (failure) failure(error);
      });
}

void ZQHotAnnouncerVC::loadMoreListenBarRecommendAnnouncer() {
  ZQRefreshFooter* f = footer(tableView());
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(kHotAnnouncerNoNetwork + QStringLiteral("!"), QStringLiteral("wifi_home"));
    // The footer has to be ended here too, or it would go on showing a refresh for which no
    // request was sent.
    if (f) f->endRefreshing();
    return;
  }
  // The next page is asked for by the id of the last known announcer; an empty list or a null last
  // entry gives 0.
  const auto last = m_recommendAnnouncers.isEmpty() ? nullptr : m_recommendAnnouncers.last();
  auto api = ZQGetRecommendUserApi::initRecommendUserWithOpenType(kHotAnnouncerOpenType, last ? last->aId : 0,
                                                                  kMorePageSize, 1, 1, 1);
  QPointer<ZQHotAnnouncerVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        const ZQList<ZQAnnouncer> page =
            static_cast<ZQGetRecommendUserApi&>(request).announcerList.value_or(ZQList<ZQAnnouncer>());
        ZQList<ZQAnnouncer> list = self->m_recommendAnnouncers;
        list.append(page);
        self->m_recommendAnnouncers = list;
        ZQRefreshFooter* footerView = footer(self->tableView());
        if (footerView) footerView->endRefreshing();
        self->tableView()->reloadData();
        // A page of 9 or fewer, an empty one included, is taken as the last; 10 or more leaves the
        // footer ready. This comes after endRefreshing so that it is the footer's final state.
        if (page.size() < 10 && footerView) footerView->endRefreshingWithNoMoreData();
      },
      [self](ZQRequest& request) {
        if (!self) return;
        if (ZQRefreshFooter* footerView = footer(self->tableView())) footerView->endRefreshing();
        // A request can fail without an error object; the default one then supplies the message.
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
      });
}

// After each of the three options exactly one of the loading view, the table and the error view is
// visible; another value changes nothing.
void ZQHotAnnouncerVC::showListenBarAnnouncerViewWithOption(int option) {
  if (!m_loadingWaitingView || !m_errorView) return;
  // Having data means having recent announcers. They arrive in the last step, after the
  // recommended list, so a non-empty list shows that a two-step chain has once succeeded. Loading
  // and failure then leave the old table in view: a failed pull over filled rows shows no error
  // view, while a failed first load does.
  const bool hasData = !m_recentAnnouncers.isEmpty();
  switch (option) {
    case Loading:
      m_loadingWaitingView->setHidden(hasData);
      tableView()->setHidden(!hasData);
      m_errorView->setHidden(true);
      break;
    case Failed:
      m_loadingWaitingView->setHidden(true);
      tableView()->setHidden(!hasData);
      m_errorView->setErrorMessage(failedLoadMessage());
      m_errorView->setHidden(hasData);
      break;
    case Shown:
      m_loadingWaitingView->setHidden(true);
      tableView()->setHidden(false);
      m_errorView->setHidden(true);
      break;
    default: break;
  }
}

// ---- Rows -----------------------------------------------------------------------------------

int ZQHotAnnouncerVC::numberOfRowsInSection(ui::TableView*, int section) {
  // Title, grid and gap, whether or not the grid has badges. For section 2 the formula below gives
  // no row for 7 announcers, the title alone for 8, and the title with three rows for 11.
  if (section < 2) return 3;
  // The title and one row per recommended announcer after the grid's eight; none while
  // the grid is not full.
  return std::max<int>(0, int(m_recommendAnnouncers.size()) - (kHotAnnouncerGridCount - 1));
}

double ZQHotAnnouncerVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  // Row 0 is a title in every section, so it is tested before section 2, whose remaining rows are
  // announcers.
  if (indexPath.row == 0) return kTitleRowHeight;
  if (indexPath.section == 2) return kAnnouncerRowHeight;
  return indexPath.row == 1 ? kGridRowHeight : kGapRowHeight;
}

// Row 1 of the list maps to index 8, the first announcer after the grid. Titles, the first two
// sections and a row past the end of the list give null, which callers have to expect.
std::shared_ptr<ZQAnnouncer> ZQHotAnnouncerVC::announcerOfRow(const ui::IndexPath& indexPath) const {
  if (indexPath.section != 2 || indexPath.row < 1) return nullptr;
  const int index = indexPath.row + kHotAnnouncerGridCount - 1;
  return index < m_recommendAnnouncers.size() ? m_recommendAnnouncers.at(index) : nullptr;
}

ui::TableViewCell* ZQHotAnnouncerVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  using Cell = ui::TableViewCell;
  const double width = Device::profile().width;
  if (indexPath.row == 0) {
    auto* cell = qobject_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kHotAnnouncerTitleCellId));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(Cell::Style::Default, kHotAnnouncerTitleCellId, false);
      cell->setSelectionStyle(Cell::SelectionStyle::None);
    }
    static const QString titles[] = {QStringLiteral("主播推荐"), QStringLiteral("新晋主播"), QStringLiteral("热门主播")};
    cell->setTitleText(titles[std::clamp(indexPath.section, 0, 2)]);
    cell->setBottomTitle(true);
    return cell;
  }
  if (indexPath.section == 2) {
    auto* cell = qobject_cast<ZQAnnouncerListCell*>(table->dequeueReusableCell(kHotAnnouncerRowCellId));
    if (!cell) {
      cell = new ZQAnnouncerListCell(Cell::Style::Default, kHotAnnouncerRowCellId);
      // The delegate, type and colours are set once per cell; the announcer is set on every pass,
      // since a reused cell was last filled for another row.
      cell->setCellDelegate(this, this);
      cell->setType(0);
      cell->setSelectionStyle(Cell::SelectionStyle::Gray);
      cell->setLinesColorWithColor(style::kSeparator);
    }
    cell->setupCellAnnouncerWithData(announcerOfRow(indexPath));
    return cell;
  }
  if (indexPath.row == 1) {
    Cell* cell = table->dequeueReusableCell(kHotAnnouncerGroupCellId);
    if (!cell) {
      cell = new Cell(Cell::Style::Default, kHotAnnouncerGroupCellId);
      cell->setSelectionStyle(Cell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kWhite);
    }
    if (indexPath.section == 0) configureRecommendAnnouncersCell(cell);
    else configureRecentAnnouncersCell(cell);
    return cell;
  }
  Cell* cell = table->dequeueReusableCell(kHotAnnouncerSplitCellId);
  if (!cell) {
    cell = new Cell(Cell::Style::Default, kHotAnnouncerSplitCellId);
    cell->setSelectionStyle(Cell::SelectionStyle::None);
    cell->contentView()->setBackgroundColor(style::kPageBackground);
    // The line is added only when the cell is created; adding it on reuse would stack lines.
    auto* line = new ui::View(QRectF(0, 0, width, 1));
    line->setBackgroundColor(style::kSeparator);
    cell->contentView()->addSubview(line);
  }
  return cell;
}

void ZQHotAnnouncerVC::configureRecommendAnnouncersCell(ui::TableViewCell* cell) {
  setupGroupWithCell(cell, m_recommendAnnouncers);
}

void ZQHotAnnouncerVC::configureRecentAnnouncersCell(ui::TableViewCell* cell) {
  setupGroupWithCell(cell, m_recentAnnouncers);
}

void ZQHotAnnouncerVC::setupGroupWithCell(ui::TableViewCell* cell, const ZQList<ZQAnnouncer>& list) {
  if (!cell) return;
  // Both grids share one kind of row: a reused row is emptied first, so a short list
  // leaves an empty grid rather than the other list's badges.
  ui::View* content = cell->contentView();
  // This is a copy, so removing views does not disturb the loop. deleteLater puts the destruction
  // off until control returns to the event loop, which keeps a badge alive if its own tap led
  // here.
  const QList<ui::View*> old = content->subviews();
  for (ui::View* v : old) {
    v->removeFromSuperview();
    v->deleteLater();
  }
  if (list.size() < kHotAnnouncerGridCount) return;
  const double w = Device::profile().width / 4;
  QPointer<ZQHotAnnouncerVC> self(this);
  for (int k = 0; k < kHotAnnouncerGridCount; ++k) {
    const int row = k / 4, column = k % 4;
    // With no follow mark and touch scene 0, a tap leaves isFollow alone and only calls the block.
    auto* badge = new ZQAnnouncerView(QRectF(), false);
    badge->setTouchScene(0);
    badge->setDatasource(list.at(k), [self](const std::shared_ptr<ZQAnnouncer>& announcer) {
      if (self) self->openPersonalCentre(announcer, false);
    });
    const double h = badge->frame().height();
    // On a 320-wide device badge 6 is in row 1, column 2, with its centre at (200, 151): 100 for
    // one row and its gap, 45 for half a badge, 6 for the top.
    badge->setCenter(QPointF(w * column + w / 2, (h + kHotAnnouncerGridRowGap) * row + h / 2 + kHotAnnouncerGridTop));
    content->addSubview(badge);
  }
}

void ZQHotAnnouncerVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  // Title, grid and gap rows give no announcer, so selecting one only clears the selection.
  if (const auto announcer = announcerOfRow(indexPath)) openPersonalCentre(announcer, true);
  table->deselectRowAtIndexPath(indexPath, true);
}

void ZQHotAnnouncerVC::openPersonalCentre(const std::shared_ptr<ZQAnnouncer>& announcer, bool updateFollowState) {
  ui::NavigationController* nav = navigationController();
  // Checked before the new page is made, so that none is created without a controller to show it.
  if (!announcer || !nav) return;
  auto* centre = new ZQPersonalCenterVC(1);
  // Asked for by a selected list row only; the grid badges pass false.
  if (updateFollowState) centre->setNeedUpdateDBFollowState(true);
  centre->setCurAnnouncer(announcer);
  nav->pushViewController(centre, true);
}

bool ZQHotAnnouncerVC::searchBarShouldBeginEditing(ui::SearchBar*) {
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(new ZQNewAnnouncerSearchVC, true);
  // Refusing the edit keeps the focus out of this field: it works as a button that opens the
  // search page.
  return false;
}

void ZQHotAnnouncerVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  // The announcer comes from the cell, which can be without one, as cellForRowAtIndexPath may set
  // it up with null. Unlike a selected row, this path does not ask for the follow state update.
  if (!cell || !cell->cellData() || !navigationController()) return;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(cell->cellData());
  centre->setEnterWay(0);
  navigationController()->pushViewController(centre, true);
}

void ZQHotAnnouncerVC::didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer,
                                                 ZQAnnouncerListCell* cell) {
  followFromAnnouncerRow(this, announcer, cell, QStringLiteral("取消关注成功"));
}

void ZQHotAnnouncerVC::handlFollowStateChange(const Notification& notification) {
  // Only the recommended list: the new announcers' grid keeps its records.
  const auto changed = announcerOfFollowNotification(notification);
  if (!replacingFirstAnnouncer(m_recommendAnnouncers, changed)) return;
  QPointer<ZQHotAnnouncerVC> self(this);
  dispatchMain([self, changed] {
    if (!self) return;
    // Replaced again in the list as it is now, not taken from the result above, because a load may
    // have changed the list before this block ran.
    if (auto list = replacingFirstAnnouncer(self->m_recommendAnnouncers, changed)) self->m_recommendAnnouncers = *list;
    self->tableView()->reloadData();
  });
}

void ZQHotAnnouncerVC::handleLoginUserChange(const Notification&) { runChain(Trigger::LoginChange); }

}  // namespace zq
