/*
 * Runs a paged post list whose differences between kinds all come from m_kind. First pages replace
 * m_list and go through loadSoundDynamicWithSortType, whether started by a new group, a reload, a
 * sort change or a deletion; loadMoreData extends the list. Both check their reply against the
 * generation, so a reply overtaken by a newer first page is dropped. The view type decides what
 * the table shows: one status row, or a sort header followed by the posts. Callbacks hold the page
 * through a QPointer, because replies may arrive after it is gone.
 */
#include "social/ui/groups/ZQLGPostKindPageVC.h"

#include "API/ZQGetGroupContentListApi.h"
#include "API/ZQNetManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQLGDynamicSortManager.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQLGPostActions.h"
#include "social/ui/groups/ZQLGTopicViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {

const QString kLGPostKindHeaderId = QStringLiteral("ListenerGroupAllTopicCell");
const QString kLGPostKindPostId = QStringLiteral("ListenerGroupDynamicCell");

}  // namespace

// The values follow the field order of ZQLGPostKind: sort type 5 for newest and 8 for hottest,
// later pages appended, and the check for a removed item switched on.
const ZQLGPostKind& ZQLGPostKind::recommendations() {
  static const ZQLGPostKind kind{5, 8, QStringLiteral("推荐收听"), QStringLiteral("还没有推荐的书籍和节目"), false, true};
  return kind;
}

// Here 2 is newest and 7 hottest; later pages are merged and a tap skips the check for a removed
// item.
const ZQLGPostKind& ZQLGPostKind::recordings() {
  static const ZQLGPostKind kind{2, 7, QStringLiteral("录音上传"), QStringLiteral("还没有人发表录音帖子"), true, false};
  return kind;
}

ZQLGPostKindPageVC::ZQLGPostKindPageVC(const ZQLGPostKind& kind, QObject* parent)
    : ZQLGBaseVC(parent), m_kind(kind), m_curType(kind.newestType) {}

// Null when the page has no parent or one of another class, so every caller tests it before
// forwarding.
ZQListenerGroupTopVC* ZQLGPostKindPageVC::groupScreen() const {
  return qobject_cast<ZQListenerGroupTopVC*>(parentViewController());
}

void ZQLGPostKindPageVC::viewDidLoad() {
  ZQLGBaseVC::viewDidLoad();
  ui::TableView* table = tableView();
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(style::kPageBackground);
  // Loading the view returns to the newest order, even if setCurType chose another one before.
  m_curType = m_kind.newestType;
  QPointer<ZQLGPostKindPageVC> self(this);
  setupPostsStatusViews(m_kind.emptyText, [self] {
    if (!self) return true;
    // Without a group there is no id to ask for, so no load starts and the closure answers false.
    if (!self->m_groupDetail) return false;
    self->loadSoundDynamicWithSortType(self->m_curType, nullptr);
    return true;
  });
}

void ZQLGPostKindPageVC::addFootRefresh() {
  QPointer<ZQLGPostKindPageVC> self(this);
  addFootRefreshOnce([self] {
    if (self) self->loadMoreData();
  });
}

void ZQLGPostKindPageVC::setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& detail) {
  m_groupDetail = detail;
  // Only the two types of this kind are kept. For recordings 7 stays 7, while 5, which belongs to
  // recommendations, falls back to 2.
  if (m_curType != m_kind.newestType && m_curType != m_kind.hotType) m_curType = m_kind.newestType;
  loadSoundDynamicWithSortType(m_curType, nullptr);
}

// The error is dropped, so the completion runs after a failed load just as after a good one; use
// reloadDataWithErrorCompletion to tell them apart.
void ZQLGPostKindPageVC::reloadDataWithCompletion(std::function<void()> completion) {
  loadSoundDynamicWithSortType(m_curType, [completion](const std::shared_ptr<const ZQError>&) {
    if (completion) completion();
  });
}

void ZQLGPostKindPageVC::reloadDataWithErrorCompletion(Completion completion) {
  loadSoundDynamicWithSortType(m_curType, std::move(completion));
}

// Does not store `sortType`. Callers put it in m_curType first, because loadMoreData and the sort
// header read the order from there; a different value here would mix two orders in one list.
void ZQLGPostKindPageVC::loadSoundDynamicWithSortType(quint64 sortType, Completion completion) {
  // A reload with posts on screen leaves them visible; the loading row appears only when there are
  // none or the error row is showing.
  if (m_list.isEmpty() || viewType() == kViewError) setViewType(kViewLoading);
  const quint64 generation = beginPostsFirstPage(std::move(completion));
  auto api = postsPageRequest(sortType, m_groupDetail ? m_groupDetail->groupId : 0);
  QPointer<ZQLGPostKindPageVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation](ZQRequest& request) {
        if (!self || !self->isCurrentPosts(generation)) return;
        const ZQList<ZQLGDynamicFrame> page = postsOfReply(request);
        if (!page.isEmpty()) {
          // The list is replaced before the view type changes, so row counts asked for from then
          // on match the new posts.
          self->m_list = page;
          self->setViewType(kViewContent);
          self->footerAfterFirstPage(page.size());
        } else {
          self->setViewType(kViewEmpty);
        }
        self->endPostsFirstPage(nullptr);
      },
      [self, generation](ZQRequest& request) {
        if (!self || !self->isCurrentPosts(generation)) return;
        // Posts already loaded survive a failed reload; the error row is only for an empty list.
        // The completion gets an error in either case, the default network error if the request
        // carries none.
        if (self->m_list.isEmpty()) self->setViewType(kViewError);
        self->endPostsFirstPage(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQLGPostKindPageVC::loadMoreData() {
  QPointer<ZQLGPostKindPageVC> self(this);
  // Offline no request is made, but the footer still has to be ended, or it would keep showing its
  // refreshing state.
  if (ZQNetManager::getNetworkStatus() == 0) {
    dispatchMain([self] {
      if (!self) return;
      if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      showNetworkTip();
    });
    return;
  }
  auto api = postsPageRequest(m_curType, m_groupDetail ? m_groupDetail->groupId : 0, &m_list);
  // Takes the current generation instead of starting one: a next page never displaces a first
  // page, but its reply is dropped once a newer first page has begun, so old posts cannot be added
  // to a fresh list.
  const quint64 generation = postsGeneration();
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation](ZQRequest& request) {
        if (!self || !self->isCurrentPosts(generation)) return;
        const ZQList<ZQLGDynamicFrame> page = postsOfReply(request);
        const auto& sorter = ZQLGDynamicSortManager::shareManager();
        // Recommendations are appended whatever the order. Recordings go through the sorter: by
        // likes at sort type 7, by time at 2.
        if (!self->m_kind.mergeNextPages)
          self->m_list = self->m_list + page;
        else if (self->m_curType == self->m_kind.hotType)
          self->m_list = sorter.reorderSoundDynamicListWithNewItems(page, self->m_list);
        else
          self->m_list = sorter.reorderDynamicListWithNewItems(page, self->m_list);
        // The footer is told the size of the reply, not of m_list, which also holds the earlier
        // pages. The table reloads even if a first page was requested in between, since m_list has
        // already changed by then.
        const qsizetype count = page.size();
        dispatchMain([self, generation, count] {
          if (!self) return;
          self->tableView()->reloadData();
          // A first page asked for meanwhile has the footer now.
          if (self->isCurrentPosts(generation)) self->footerAfterNextPage(count);
        });
      },
      [self, generation](ZQRequest&) {
        dispatchMain([self, generation] {
          if (!self || !self->isCurrentPosts(generation)) return;
          if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
        });
      });
}

// Anything other than kSortHottest means newest. The choice is stored before the network check, so
// a choice made offline stays and the next load uses it.
void ZQLGPostKindPageVC::changeSortType(quint64 sortIndex) {
  m_curType = sortIndex == ZQSectionHeaderCell::kSortHottest ? m_kind.hotType : m_kind.newestType;
  if (ZQNetManager::getNetworkStatus() == 0) {
    showNetworkTip();
    return;
  }
  loadSoundDynamicWithSortType(m_curType, nullptr);
}

void ZQLGPostKindPageVC::deleteDynamicWithDynamic(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic) {
  const ZQList<ZQLGDynamicFrame> copy = listWithoutDynamic(m_list, dynamic);
  // A short remainder is fetched again rather than shown: taking one of 10 posts leaves 9 and
  // reloads the first page, while taking one of 11 leaves 10 and only updates the list.
  if (copy.size() < 10) {
    reloadDataWithCompletion(nullptr);
    return;
  }
  m_list = copy;
  setViewType(kViewContent);
}

// ---- table ----

int ZQLGPostKindPageVC::numberOfRowsInSection(ui::TableView*, int) {
  // The extra row is the sort header, so the post at index i sits in row i + 1: 20 posts make 21
  // rows, and row 20 shows index 19. The other table methods rely on this shift.
  return viewType() != kViewContent ? 1 : int(m_list.size()) + 1;
}

double ZQLGPostKindPageVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (viewType() != kViewContent) return postsStatusHeight();
  if (path.row == 0) return ZQSectionHeaderCell::kPostsHeaderHeight;
  // A row past the end of the list gets height 0 instead of an out-of-range read.
  return path.row <= m_list.size() ? m_list.at(path.row - 1)->cellHeight : 0;
}

ui::TableViewCell* ZQLGPostKindPageVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (viewType() != kViewContent) {
    table->setTableHeaderView(nullptr);
    return postsStatusCell();
  }
  if (path.row == 0) {
    // The static_cast relies on each reuse id standing for one cell class; sharing an id between
    // header and post cells would break it.
    auto* header = static_cast<ZQSectionHeaderCell*>(table->dequeueReusableCell(kLGPostKindHeaderId));
    if (!header) header = new ZQSectionHeaderCell(ui::TableViewCell::Style::Default, kLGPostKindHeaderId);
    // Title, order and callback are set on every pass, because a reused header may still carry
    // earlier values.
    header->titleLabel()->setText(m_kind.headerTitle);
    header->setButtonHidden(false);
    header->setSortType(m_curType == m_kind.hotType ? ZQSectionHeaderCell::kSortHottest : ZQSectionHeaderCell::kSortNewest);
    QPointer<ZQLGPostKindPageVC> self(this);
    header->setChangeBlock([self](quint64 sortType) {
      if (self) self->changeSortType(sortType);
    });
    return header;
  }
  auto* cell = static_cast<ZQLGDynamicCell*>(table->dequeueReusableCell(kLGPostKindPostId));
  if (!cell) cell = new ZQLGDynamicCell(ui::TableViewCell::Style::Default, kLGPostKindPostId);
  cell->setDelegate(this, this);
  cell->setDynamicFrame(m_list.at(path.row - 1));
  return cell;
}

void ZQLGPostKindPageVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (viewType() != kViewContent) return;
  auto* cell = qobject_cast<ZQLGDynamicCell*>(table->cellForRowAtIndexPath(path));
  // The header in row 0 fails the cast above, and the range check keeps `row - 1` inside the list.
  if (!cell || path.row < 1 || path.row > m_list.size()) return;
  const auto post = m_list.at(path.row - 1)->dynamic();
  // A post that never had an attachment also has a null name, so the cell must be showing its
  // removed-item view as well before the tap is refused.
  if (m_kind.checkEntityOnTap && lgPostEntityNameIsNull(post) && lgCellShowsNoEntity(cell)) {
    lgShowEntityGoneTip();
    return;
  }
  if (auto* screen = groupScreen()) screen->subViewControllerDidSelectedRowWithDynamic(this, post);
}

void ZQLGPostKindPageVC::scrollViewDidScroll(ui::ScrollView*) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidScroll(this);
}

void ZQLGPostKindPageVC::scrollViewDidEndDecelerating(ui::ScrollView*) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidEndDecelerating(this);
}

// ---- post rows ----

void ZQLGPostKindPageVC::LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*,
                                                         const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidClickEntityView(this, post);
}

void ZQLGPostKindPageVC::LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*,
                                                           const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidClickEntityView(this, post);
}

void ZQLGPostKindPageVC::LGDynamicCell_didClickActionCell(ZQLGDynamicCell* cell, ZQLGActionCell*, quint64 actionType) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidClickActionCell(this, cell, actionType);
}

void ZQLGPostKindPageVC::LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) {
  // Topics only; web addresses do nothing on these pages.
  const ZQPostLinkTarget target = classifyPostLink(address);
  if (target.kind != ZQPostLinkTarget::Kind::Topic) return;
  ZQListenerGroupTopVC* screen = groupScreen();
  if (screen) screen->setDidClickBackItem(false);
  // The group screen's navigation controller is preferred, the page's own serving when there is no
  // such parent; if neither exists nothing is pushed.
  lgPushTopicList(screen ? screen->navigationController() : navigationController(), m_groupDetail, target.keyword);
}

}  // namespace zq
