/*
 * Searches a group's members by nickname and lists the matches under a heading row. The search
 * button and the error view's reload both lead to beginSearch, which replaces the results, while
 * the table's footer leads to loadNextPage, which appends to them. setViewType switches between
 * the states, and rows exist only in the results state. A match opens the member's page, by itself
 * when it is the only one. Follow changes arrive as notifications and update the matching record
 * in the list.
 */
#include "social/ui/groups/ZQLGSearchVC.h"

#include "API/ZQNetManager.h"
#include "API/ZQSearchGroupUserApi.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "search/ui/ZQSearchBar.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/groups/ZQGroupMembersArt.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGListSupport.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
// The member's page uses the same identifier for its own row, but each page dequeues from its own
// table.
const QString kLGSearchMemberId = QStringLiteral("LGSearchMemberCell");

// "hasNext" of a reply: any value but 0 means more pages.
bool lgSearchHasNext(const ZQRequest& request) {
  // A reply that is missing or is no JSON object counts as the last page.
  const auto reply = request.responseJSONObject();
  if (!reply || !reply->isObject()) return false;
  // Going through QVariant accepts several forms: 1, true and "1" mean more pages, while an absent
  // field reads as 0.
  const QJsonValue v = reply->toObject().value(QLatin1String("hasNext"));
  return v.toVariant().toLongLong() != 0;
}
}  // namespace

ZQLGSearchVC::ZQLGSearchVC(QObject* parent) : ZQBaseVC(parent) { registerGroupMembersArt(); }

// Undoes the registration made in viewDidLoad, which used this page as its key.
ZQLGSearchVC::~ZQLGSearchVC() { NotificationCenter::defaultCenter().removeObserver(this); }

ZQSearchBar* ZQLGSearchVC::searchBar() const { return m_searchBar; }

void ZQLGSearchVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  adpatIOS_Seven();
  setupUI();
  // Needs setupUI to have run, since it sets the footer and the three status views and reloads the
  // table.
  setViewType(kIdle);
  m_curPage = 1;
  QPointer<ZQLGSearchVC> self(this);
  NotificationCenter::defaultCenter().addObserver(
      this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr, [self](const Notification& n) {
        if (self) self->handlePersonCenterFollowStateChange(announcerOfFollowNotification(n));
      });
}

void ZQLGSearchVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // Without a group the tracking parameters are left as they are.
  if (m_curGroup) pageTrackingState(this).trackingParams = QVariantList{m_curGroup->groupId};
}

void ZQLGSearchVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  // Runs on each appearance, so the keyboard also comes back on return from a member's page.
  if (m_searchBar) m_searchBar->becomeFirstResponder();
}

void ZQLGSearchVC::setupUI() {
  // Goes first, because it creates the table that the footer is attached to.
  setupNavBar();
  addRefreshFooterView();
}

void ZQLGSearchVC::setupNavBar() {
  addCustomNavigationBar(this);
  view()->setBackgroundColor(style::kPageBackground);
  const QRectF b = view()->bounds();
  // Can be read only after the bar has been added; the table starts at this height.
  const double barHeight = customNavigationBar(this)->frame().height();
  // Serves the status views only. On a view 667 high it is 603, which puts their centre at 301.5.
  const double contentHeight = b.height() - 64;
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(QRectF(0, barHeight, b.width(), b.height() - barHeight));
  table->setBackgroundColor(style::kPageBackground);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  view()->addSubview(table);
  m_tableView = table;

  // The bar shows no background of its own over the green.
  auto* bar = new ZQSearchBar;
  // Leaves 60 of the width beside the field for the cancel button: 315 of 375.
  bar->setFrame(QRectF(0, 0, b.width() - 60, 44));
  bar->setDelegate(this, this);
  bar->setNoBackground(true);
  bar->setBackgroundColor(style::kClear);
  bar->setTintColor(style::kThemeGreen);
  bar->setPlaceholder(QStringLiteral("请输入成员昵称"));
  m_searchBar = bar;
  // A negative space pulls the search field 10 closer to the left edge.
  auto* space = ui::BarButtonItem::fixedSpace(-10);
  customNavigatioItem(this)->setLeftBarButtonItems({space, new ui::BarButtonItem(bar)});
  setRightBarButtonItemWithTitle(this, QStringLiteral("取消"), this, [this] { cancelSearch(); });

  const QRectF stateFrame(0, 0, b.width(), contentHeight);
  QPointer<ZQLGSearchVC> self(this);
  // Reloading repeats the search with the text that is in the field at that moment.
  auto* error = lgNetworkErrorView(stateFrame, [self] {
    if (self) self->beginSearch();
  });
  // The factory's height (280) with its centre at half the content's.
  error->setFrame(QRectF(0, 0, b.width(), 280));
  // With a content height of 603 the view spans from 161.5 to 441.5.
  error->setCenter(QPointF(error->center().x(), contentHeight / 2));
  error->setHidden(true);
  view()->addSubview(error);
  m_errorView = error;

  auto* waiting = ZQLoadingWaitingView::initLGWaitingViewWithFrame(stateFrame);
  // The status views start hidden and lie over the table, having been added after it; setViewType
  // decides which one shows.
  waiting->setHidden(true);
  view()->addSubview(waiting);
  m_waitingView = waiting;

  auto* empty = ZQErrorView::errorViewWithFrame(stateFrame);
  empty->reloadButton()->setHidden(true);
  empty->setErrorMessage(QStringLiteral("没有找到这个成员"), QString());
  empty->setCenter(QPointF(empty->center().x(), contentHeight / 2));
  empty->setHidden(true);
  view()->addSubview(empty);
  m_emptyView = empty;
  // Must follow the views added above: their frames start from the top of the page, so the waiting
  // view would otherwise lie over the bar.
  bringNavigationBarToFront(this);
}

void ZQLGSearchVC::addRefreshFooterView() {
  QPointer<ZQLGSearchVC> self(this);
  zq_addGifFooterWithRefreshingBlock(m_tableView, [self] {
    if (self) self->loadNextPage();
  });
}

// The one place where the state changes, so that footer, status views and rows stay in step.
void ZQLGSearchVC::setViewType(quint64 viewType) {
  m_viewType = viewType;
  // The load-more footer belongs to a list of results only.
  if (ZQRefreshFooter* f = m_tableView ? footer(m_tableView) : nullptr) f->setHidden(viewType != kResults);
  // Each view shows in its own state alone, so kIdle hides all three. A value above kIdle would
  // leave them as they were.
  if (viewType <= kIdle) {
    if (m_waitingView) m_waitingView->setHidden(viewType != kLoading);
    if (m_errorView) m_errorView->setHidden(viewType != kFailed);
    if (m_emptyView) m_emptyView->setHidden(viewType != kNoResult);
  }
  // Comes after m_viewType is stored, as the row count depends on it.
  if (m_tableView) m_tableView->reloadData();
}

void ZQLGSearchVC::cancelSearch() {
  if (m_searchBar) m_searchBar->resignFirstResponder();
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQLGSearchVC::searchBarSearchButtonClicked(ui::SearchBar*) {
  if (m_searchBar) m_searchBar->resignFirstResponder();
  beginSearch();
}

void ZQLGSearchVC::scrollViewWillBeginDragging(ui::ScrollView*) {
  if (m_searchBar) m_searchBar->resignFirstResponder();
}

QVariantMap ZQLGSearchVC::searchParams(qint64 page) const {
  // The keyword goes as typed, spaces included.
  return {{QStringLiteral("groupId"), m_curGroup ? m_curGroup->groupId : 0},
          {QStringLiteral("keyWord"), m_searchBar ? m_searchBar->text() : QString()},
          {QStringLiteral("pageNum"), page},
          {QStringLiteral("pageSize"), kPageSize}};
}

void ZQLGSearchVC::beginSearch() {
  // Only an empty text is turned away, with a tip and no request; a text of spaces passes and is
  // searched for.
  if (!m_searchBar || m_searchBar->text().isEmpty()) {
    setViewType(kIdle);
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("关键词不能为空!"), QString());
    return;
  }
  // A new search starts paging over, so the next pull asks for page 2.
  m_curPage = 1;
  auto api = std::make_shared<ZQSearchGroupUserApi>(searchParams(1));
  setViewType(kLoading);
  QPointer<ZQLGSearchVC> self(this);
  // The callback captures the request object because the parsed members are read from it.
  api->startWithParsedCompletionBlockWithSuccess(
      [self, api](ZQRequest& request) {
        if (!self) return;
        const auto found = api->memberList.value_or(ZQList<ZQListenerGroupMember>{});
        // Assigned before the empty check, so a search without matches also clears the previous
        // results.
        self->m_searchResults = found;
        if (found.isEmpty()) {
          self->setViewType(kNoResult);
          return;
        }
        // The footer's state is settled before setViewType makes it visible.
        if (ZQRefreshFooter* f = footer(self->m_tableView)) {
          if (lgSearchHasNext(request)) f->resetNoMoreData();
          else f->endRefreshingWithNoMoreData();
        }
        self->setViewType(kResults);
        // The list is shown first and stays on the stack beneath the member's page. With autoPush
        // set, going back from there passes over it to the group screen.
        if (found.size() == 1) self->openMember(found.first(), true);
      },
      [self](ZQRequest&) {
        if (!self) return;
        // Earlier results may still be held, but no rows show outside kResults.
        self->setViewType(kFailed);
        ZQLGBaseVC::showNetworkTip();
      });
}

// Asks for the page after m_curPage and advances the counter only when members arrive. After page
// 1 a failed request for page 2 leaves the counter at 1, so the next pull asks for page 2 again.
void ZQLGSearchVC::loadNextPage() {
  auto api = std::make_shared<ZQSearchGroupUserApi>(searchParams(m_curPage + 1));
  QPointer<ZQLGSearchVC> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, api](ZQRequest& request) {
        if (!self) return;
        const auto page = api->memberList.value_or(ZQList<ZQListenerGroupMember>{});
        ZQRefreshFooter* f = footer(self->m_tableView);
        // An empty page ends the footer and leaves both the list and the page counter alone.
        if (page.isEmpty()) {
          if (f) f->endRefreshingWithNoMoreData();
          return;
        }
        self->m_searchResults.append(page);
        ++self->m_curPage;
        if (f) {
          if (lgSearchHasNext(request)) {
            f->resetNoMoreData();
            f->endRefreshing();
          } else {
            f->endRefreshingWithNoMoreData();
          }
        }
        self->setViewType(kResults);
      },
      [self](ZQRequest&) {
        if (!self) return;
        // The results already loaded stay on screen; only the footer stops.
        if (ZQRefreshFooter* f = footer(self->m_tableView)) f->endRefreshing();
        ZQLGBaseVC::showNetworkTip();
      });
}

int ZQLGSearchVC::numberOfRowsInSection(ui::TableView*, int) {
  // The extra row is the heading: 3 matches make 4 rows. Every other state has none, which leaves
  // the table blank behind the status view.
  return m_viewType == kResults ? int(m_searchResults.size()) + 1 : 0;
}

ui::TableViewCell* ZQLGSearchVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const double w = Device::profile().width;
  if (path.row == 0) {
    // Built anew each time and not dequeued, so the label and line are never added twice to one
    // cell.
    auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, QStringLiteral("LGSearchHeader"));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(style::kSoftBackground);
    cell->contentView()->setBackgroundColor(style::kSoftBackground);
    auto* label = new ui::Label;
    label->setFrame(QRectF(20, 0, w - 20, 30));
    label->setText(QStringLiteral("听友会成员"));
    label->setTextColor(style::kTextGrey);
    label->setBackgroundColor(style::kSoftBackground);
    label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
    cell->contentView()->addSubview(label);
    auto* line = new ui::View;
    // Half a unit high at 29.5, so it ends exactly at the heading's height of 30.
    line->setFrame(QRectF(0, 29.5, w, 0.5));
    line->setBackgroundColor(style::kBorderGrey);
    cell->contentView()->addSubview(line);
    return cell;
  }
  auto* cell = qobject_cast<ZQLGMemberListCell*>(table->dequeueReusableCell(kLGSearchMemberId));
  if (!cell) cell = new ZQLGMemberListCell(ui::TableViewCell::Style::Default, kLGSearchMemberId);
  cell->setType(2);
  // The heading takes row 0, so row 1 shows result 0.
  cell->setMember(m_searchResults.value(path.row - 1));
  // No office marks in search results.
  cell->roleIcon()->setHidden(true);
  cell->setCellDelegate(this, this);
  return cell;
}

void ZQLGSearchVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // The heading is no member cell, so a tap on it ends here.
  if (!qobject_cast<ZQLGMemberListCell*>(table->cellForRowAtIndexPath(path))) return;
  // With 3 results only rows 1 to 3 pass, which keeps the index below within 0 to 2.
  if (path.row < 1 || path.row > m_searchResults.size()) return;
  openMember(m_searchResults.at(path.row - 1), false);
}

// Group and member are set before the push, because the new page requests the member's posts as
// soon as its view loads. Without a navigation controller nobody would take the page, so it is
// deleted.
void ZQLGSearchVC::openMember(const std::shared_ptr<ZQListenerGroupMember>& member, bool autoPush) {
  auto* page = new ZQLGSearchResultDetailVC;
  page->setCurGroup(m_curGroup);
  page->setMember(member);
  page->setAutoPush(autoPush);
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(page, true);
  else delete page;
}

void ZQLGSearchVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  if (!cell || !cell->cellData()) return;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(cell->cellData());
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(centre, true);
  else delete centre;
}

void ZQLGSearchVC::didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) {
  if (!ZQNetManager::networkIsAvailable()) {
    putBackAskedFollowState(announcer);
    return ZQLGBaseVC::showNetworkTip();
  }
  auto* row = qobject_cast<ZQLGMemberListCell*>(cell);
  // The follow is sent for the row's own member record, not for the announcer passed in.
  if (!row || !row->member()) return;
  followFromAnnouncerRow(this, row->member(), row, QStringLiteral("取消关注"));
}

// Updates the first result with the announcer's id; a change for someone not in the list is
// ignored.
void ZQLGSearchVC::handlePersonCenterFollowStateChange(const std::shared_ptr<ZQAnnouncer>& announcer) {
  if (!announcer) return;
  int index = -1;
  for (int i = 0; i < m_searchResults.size(); ++i) {
    if (m_searchResults.at(i)->aId == announcer->aId) {
      index = i;
      break;
    }
  }
  if (index < 0) return;
  QPointer<ZQLGSearchVC> self(this);
  dispatchMain([self, index, announcer] {
    // The results may have been replaced before this block runs, so the index is checked again:
    // index 4 is dropped if only 3 remain.
    if (!self || index >= self->m_searchResults.size()) return;
    // The change is made on a copy of the list and assigned back, but the records themselves are
    // shared, so setting isFollow reaches other holders of the same member.
    auto results = self->m_searchResults;
    if (auto member = std::dynamic_pointer_cast<ZQListenerGroupMember>(announcer)) {
      results[index] = member;
    } else {
      // A plain announcer record carries only the follow state; the member stays.
      results[index]->isFollow = announcer->isFollow;
    }
    self->m_searchResults = results;
    if (self->m_tableView) self->m_tableView->reloadData();
  });
}

}  // namespace zq
