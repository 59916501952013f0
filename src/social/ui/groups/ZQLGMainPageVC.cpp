/*
 * Fills a table with a group's posts and keeps it in step with loading, sorting, failed posts and
 * pinned rows. A first page is stored by setDynamicList, merged with the failed posts from the
 * local database, split by checkTopItem, and only then shown by setting the view type. Later pages
 * are merged into the shown list by the sort manager. m_curType decides which stored copy is
 * written along with the shown list, so it has to be right before setDynamicList runs. Row 0 of
 * the posts section is the header, so post i sits at row i + 1.
 */
#include "social/ui/groups/ZQLGMainPageVC.h"

#include "API/ZQGetGroupContentListApi.h"
#include "API/ZQNetManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQLGDynamicSortManager.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQLGTopCell.h"
#include "social/ui/groups/ZQLGTopicViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {

// Each cell class has its own id, because dequeued cells are cast with static_cast and nothing
// checks their class; sharing an id would break that cast.
const QString kLGMainPageHeaderId = QStringLiteral("ListenerGroupAllTopicCell");
const QString kLGMainPagePostId = QStringLiteral("ListenerGroupDynamicCell");
const QString kLGMainPageTopId = QStringLiteral("ZQLGTopCell");

}  // namespace

ZQLGMainPageVC::ZQLGMainPageVC(QObject* parent) : ZQLGBaseVC(parent) {}

// Null when the page has no parent or a parent of another class, so callers test the result before
// they forward anything.
ZQListenerGroupTopVC* ZQLGMainPageVC::groupScreen() const {
  return qobject_cast<ZQListenerGroupTopVC*>(parentViewController());
}

void ZQLGMainPageVC::viewDidLoad() {
  ZQLGBaseVC::viewDidLoad();
  m_curType = kTypeNewest;
  ui::TableView* table = tableView();
  table->setBackgroundColor(style::kPageBackground);
  QPointer<ZQLGMainPageVC> self(this);
  // The block answers false while no group is set, and no load starts then. If the page is already
  // gone it answers true and does nothing.
  setupPostsStatusViews(QStringLiteral("听友会内还没有人发表帖子，来个沙发吧"), [self] {
    if (!self) return true;
    if (!self->m_groupDetail) return false;
    self->loadDynamicListDataWithType(self->m_curType, nullptr);
    return true;
  });
}

void ZQLGMainPageVC::addFootRefresh() {
  QPointer<ZQLGMainPageVC> self(this);
  addFootRefreshOnce([self] {
    if (!self) return;
    if (ZQNetManager::getNetworkStatus() != 0) {
      self->loadMoreDynamicDataWithLocate(false);
      return;
    }
    // The footer is ended in a later main-thread step and not inside its own refreshing block. The
    // page may be destroyed in between, hence the second test of self.
    dispatchMain([self] {
      if (!self) return;
      if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      showNetworkTip();
    });
  });
}

void ZQLGMainPageVC::setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& detail) {
  m_groupDetail = detail;
  // setCurType accepts any number, so a type that is neither of the two falls back to newest
  // before it reaches a request.
  if (m_curType != kTypeNewest && m_curType != kTypeHottest) m_curType = kTypeNewest;
  loadDynamicListDataWithType(m_curType, nullptr);
}

// Adapts a completion without arguments: the error is dropped, so this caller can't tell a failed
// load from a good one. reloadDataWithErrorCompletion passes it on.
void ZQLGMainPageVC::reloadDataWithCompletion(std::function<void()> completion) {
  loadDynamicListDataWithType(m_curType, [completion](const std::shared_ptr<const ZQError>&) {
    if (completion) completion();
  });
}

void ZQLGMainPageVC::reloadDataWithErrorCompletion(Completion completion) {
  loadDynamicListDataWithType(m_curType, std::move(completion));
}

// A given list becomes the shown one and also the stored copy of the current sort. Without a list,
// the shown one is rebuilt from that stored copy, with the failed posts read afresh from the
// database and merged in; the stored copy itself stays as it was.
void ZQLGMainPageVC::setDynamicList(const std::optional<ZQList<ZQLGDynamicFrame>>& list) {
  if (list) {
    m_dynamicList = *list;
    if (m_curType == kTypeNewest) m_dynamicListByTime = *list;
    if (m_curType == kTypeHottest) m_dynamicListByHot = *list;
    return;
  }
  if (m_curType != kTypeNewest && m_curType != kTypeHottest) return;
  const ZQList<ZQLGDynamicFrame>& stored = m_curType == kTypeNewest ? m_dynamicListByTime : m_dynamicListByHot;
  const ZQList<ZQLGDynamicFrame> failed = checkFailedItem();
  m_dynamicList = failed.isEmpty() ? stored : ZQLGDynamicSortManager::shareManager().insertPostFailedItems(failed, stored);
}

// Collects the unsent recordings of this group first, then its unsent image posts. Without a group
// there is nothing to query and the result is empty.
ZQList<ZQLGDynamicFrame> ZQLGMainPageVC::checkFailedItem() const {
  if (!m_groupDetail) return {};
  auto& db = ZQDBManager::shareDBManager();
  return db.queryAllNonePostRecordingAudiosWithGroupId(m_groupDetail->groupId) +
         db.queryAllNonePostImageTopicWithGroupId(m_groupDetail->groupId);
}

// Moves pinned posts that have text into their own list, keeping the order within both parts. With
// a pinned post A with text, a pinned post B without text and a normal post C, the top list
// becomes A and the shown list B, C. The rest goes back through setDynamicList, so the stored
// newest copy loses the moved posts too.
void ZQLGMainPageVC::checkTopItem() {
  if (m_curType != kTypeNewest) return;
  ZQList<ZQLGDynamicFrame> top, rest;
  for (const auto& f : m_dynamicList) {
    const auto& d = f ? f->dynamic() : nullptr;
    const bool pinnedWithText = d && d->contentType == ZQListenerGroupDynamic::kContentPinned && !d->dynamicDesc.isEmpty();
    (pinnedWithText ? top : rest).append(f);
  }
  m_topDynamicList = top;
  setDynamicList(rest);
}

void ZQLGMainPageVC::loadDynamicListDataWithType(quint64 type, Completion completion) {
  // The loading view replaces the table's content only when there are no posts or the last load
  // failed; a reload over existing posts leaves them visible.
  if (m_dynamicList.isEmpty() || viewType() == kViewError) setViewType(kViewLoading);
  const quint64 generation = beginPostsFirstPage(std::move(completion));
  auto api = postsPageRequest(type, m_groupDetail ? m_groupDetail->groupId : 0);
  QPointer<ZQLGMainPageVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation](ZQRequest& request) {
        // A reply from a superseded generation is dropped whole, so a slow answer for the old sort
        // can't overwrite the newer list.
        if (!self || !self->isCurrentPosts(generation)) return;
        const ZQList<ZQLGDynamicFrame> page = postsOfReply(request);
        if (!page.isEmpty()) {
          // Stored before the merge below, because the merge takes m_dynamicList as its base.
          self->setDynamicList(page);
          const ZQList<ZQLGDynamicFrame> failed = self->checkFailedItem();
          if (!failed.isEmpty())
            self->setDynamicList(ZQLGDynamicSortManager::shareManager().insertPostFailedItems(failed, self->m_dynamicList));
          // The split has to be done before the content view is chosen, since section and row
          // counts are taken from both lists.
          self->checkTopItem();
          self->setViewType(kViewContent);
          self->footerAfterFirstPage(page.size());
        } else {
          self->setViewType(kViewEmpty);
        }
        self->endPostsFirstPage(nullptr);
      },
      [self, generation](ZQRequest& request) {
        if (!self || !self->isCurrentPosts(generation)) return;
        self->endPostsFirstPage(request.error() ? request.error() : ZQError::defaultNetworkError());
        // self is tested again because ending the page can run completions, and one of them may
        // destroy this page. Posts that are already there stay visible; the error view is for an
        // empty list.
        if (self && self->m_dynamicList.isEmpty()) self->setViewType(kViewError);
      });
}

// Joins the current generation and doesn't begin a new one: if a first page starts while this
// request runs, the reply is stale and is ignored. With `locate` set, the search for the newest
// post goes on in the merged list.
void ZQLGMainPageVC::loadMoreDynamicDataWithLocate(bool locate) {
  auto api = postsPageRequest(m_curType, m_groupDetail ? m_groupDetail->groupId : 0, &m_dynamicList);
  QPointer<ZQLGMainPageVC> self(this);
  const quint64 generation = postsGeneration();
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation, locate](ZQRequest& request) {
        if (!self || !self->isCurrentPosts(generation)) return;
        const ZQList<ZQLGDynamicFrame> page = postsOfReply(request);
        self->setDynamicList(ZQLGDynamicSortManager::shareManager().reorderDynamicListWithNewItems(page, self->m_dynamicList));
        self->tableView()->reloadData();
        self->footerAfterNextPage(page.size());
        // A page that brings no post ends the search: a group of pinned posts only would
        // otherwise be asked without end.
        if (locate && !page.isEmpty()) self->locateToNewestDynamicWithDownFailedItem(true);
      },
      [self, generation](ZQRequest&) {
        // A failed next page leaves the list as it is and only stops the footer, in a later
        // main-thread step, so the page and its generation are tested there again.
        dispatchMain([self, generation] {
          if (!self || !self->isCurrentPosts(generation)) return;
          if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
        });
      });
}

void ZQLGMainPageVC::changeSortType(quint64 sortType) {
  // Set before the load, because the reply files its posts under m_curType. A sort value other
  // than hottest counts as newest.
  m_curType = sortType == ZQSectionHeaderCell::kSortHottest ? kTypeHottest : kTypeNewest;
  if (ZQNetManager::getNetworkStatus() != 0)
    loadDynamicListDataWithType(m_curType, nullptr);
  else
    showNetworkTip();
}

// Puts failed posts into the newest order. From the hottest order the page first switches and
// loads; `failed` isn't needed on that path, because a first page reads the failed posts from the
// database itself.
void ZQLGMainPageVC::reloadDataWithPostFailedDynamics(const ZQList<ZQLGDynamicFrame>& failed,
                                                      std::function<void()> completion) {
  if (m_curType == kTypeHottest) {
    m_curType = kTypeNewest;
    QPointer<ZQLGMainPageVC> self(this);
    loadDynamicListDataWithType(m_curType, [self, completion](const std::shared_ptr<const ZQError>& error) {
      if (self && error) {
        // The switch to newest has already happened, so after a failed load the stored newest
        // copy, with the failed posts merged in, replaces the hottest posts still in the list.
        self->setDynamicList(std::nullopt);
        self->setViewType(self->m_dynamicList.isEmpty() ? kViewEmpty : kViewContent);
      }
      if (completion) completion();
    });
    return;
  }
  if (m_curType != kTypeNewest) return;
  setDynamicList(ZQLGDynamicSortManager::shareManager().insertPostFailedItems(failed, m_dynamicList));
  tableView()->reloadData();
  if (completion) completion();
}

void ZQLGMainPageVC::deleteDynamicWithDynamic(const std::shared_ptr<ZQListenerGroupDynamic>& dynamic) {
  const ZQList<ZQLGDynamicFrame> copy = listWithoutDynamic(m_dynamicList, dynamic);
  // A short list is loaded anew instead of being cut locally. Deleting one of 10 posts leaves 9
  // and reloads; deleting one of 11 leaves 10, and the shortened copy is used.
  if (copy.size() < 10) {
    reloadDataWithCompletion(nullptr);
    return;
  }
  setDynamicList(copy);
  setViewType(copy.isEmpty() ? kViewEmpty : kViewContent);
}

// Scrolls to the first normal post from the top. For a pinned post, a normal one with
// showRepublish and a plain normal one, skipFailed picks index 2, which is row 3; without it the
// row is 2.
void ZQLGMainPageVC::locateToNewestDynamicWithDownFailedItem(bool skipFailed) {
  for (qsizetype i = 0; i < m_dynamicList.size(); ++i) {
    const auto& d = m_dynamicList.at(i)->dynamic();
    if (d && d->contentType == ZQListenerGroupDynamic::kContentNormal && (!skipFailed || !d->showRepublish)) {
      locateDynamicWithRow(int(i) + 1);
      return;
    }
  }
  if (m_dynamicList.isEmpty()) return;
  const auto& last = m_dynamicList.last()->dynamic();
  // Ending on a pinned post means the normal ones may begin on a later page, so the next page is
  // asked for and its reply calls this search again.
  if (last && last->contentType == ZQListenerGroupDynamic::kContentPinned) loadMoreDynamicDataWithLocate(true);
}

void ZQLGMainPageVC::locateDynamicWithRow(int row) {
  ui::TableView* table = tableView();
  // The table must know the current rows first, or the rectangle below would belong to the old
  // list.
  table->reloadData();
  const QRectF rect = table->rectForRowAtIndexPath({postsSection(), row});
  // Never below zero, because std::clamp needs its lower bound to be no greater than the upper
  // one, and content shorter than the table would make it negative.
  const double maxOffset = std::max(0.0, table->contentSize().height() - table->bounds().height());
  // Centres the row within the scrollable range. With a table 600 high, a row centred at 700 asks
  // for offset 400; if the content is 900 high, the limit is 300 and the row sits below the
  // middle.
  const double y = std::clamp(rect.center().y() - table->bounds().height() / 2, 0.0, maxOffset);
  table->setContentOffset(QPointF(0, y), false);
}

// ---- table ----

int ZQLGMainPageVC::numberOfSectionsInTableView(ui::TableView*) { return m_topDynamicList.isEmpty() ? 1 : 2; }

// With 2 pinned and 20 normal posts the sections have 3 and 21 rows: a blank band or a header,
// then the posts. Outside the content state the posts section is a single status row.
int ZQLGMainPageVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section < postsSection()) return 1 + int(m_topDynamicList.size());
  if (viewType() != kViewContent) return 1;
  return 1 + int(m_dynamicList.size());
}

// The branches must match those of cellForRowAtIndexPath, or a row would get another kind of
// cell's height. Post heights come ready from the frame.
double ZQLGMainPageVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section < postsSection()) return path.row == 0 ? 10 : ZQLGTopCell::kHeight;
  if (viewType() != kViewContent) return postsStatusHeight();
  if (path.row == 0) return ZQSectionHeaderCell::kPostsHeaderHeight;
  return m_dynamicList.at(path.row - 1)->cellHeight;
}

ui::TableViewCell* ZQLGMainPageVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.section < postsSection()) {
    if (path.row == 0) {
      auto* blank = new ui::TableViewCell(ui::TableViewCell::Style::Default, QStringLiteral("blankCell"));
      auto* band = new ui::View;
      band->setFrame(QRectF(0, 0, Device::profile().width, 10));
      band->setBackgroundColor(style::kPageBackground);
      blank->contentView()->addSubview(band);
      blank->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      return blank;
    }
    auto* cell = static_cast<ZQLGTopCell*>(table->dequeueReusableCell(kLGMainPageTopId));
    if (!cell) cell = new ZQLGTopCell(ui::TableViewCell::Style::Default, kLGMainPageTopId);
    cell->setDynamic(m_topDynamicList.at(path.row - 1)->dynamic());
    cell->contentView()->setBackgroundColor(style::kWhite);
    return cell;
  }
  if (viewType() != kViewContent) return postsStatusCell();
  if (path.row == 0) {
    auto* header = static_cast<ZQSectionHeaderCell*>(table->dequeueReusableCell(kLGMainPageHeaderId));
    if (!header) header = new ZQSectionHeaderCell(ui::TableViewCell::Style::Default, kLGMainPageHeaderId);
    header->titleLabel()->setText(QStringLiteral("全部帖子"));
    header->setButtonHidden(false);
    QPointer<ZQLGMainPageVC> self(this);
    header->setChangeBlock([self](quint64 sortType) {
      if (self) self->changeSortType(sortType);
    });
    // Set each time, because a reused header may still show the other order.
    header->setSortType(m_curType == kTypeHottest ? ZQSectionHeaderCell::kSortHottest : ZQSectionHeaderCell::kSortNewest);
    return header;
  }
  auto* cell = static_cast<ZQLGDynamicCell*>(table->dequeueReusableCell(kLGMainPagePostId));
  if (!cell) cell = new ZQLGDynamicCell(ui::TableViewCell::Style::Default, kLGMainPagePostId);
  cell->setDelegate(this, this);
  cell->setRoleType(m_groupDetail ? m_groupDetail->role : 0);
  cell->setShowTopIcon(m_curType == kTypeNewest);
  cell->setDynamicFrame(m_dynamicList.at(path.row - 1));
  return cell;
}

// The class of the tapped cell decides what happens, not the section, so the header and the blank
// band fall through without effect.
void ZQLGMainPageVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (viewType() != kViewContent) return;
  ui::TableViewCell* c = table->cellForRowAtIndexPath(path);
  if (auto* cell = qobject_cast<ZQLGDynamicCell*>(c)) {
    // Row 0 is the header, and the list may have become shorter than the rows on screen; both
    // would give an index outside the list.
    if (path.row < 1 || path.row > m_dynamicList.size()) return;
    const auto post = m_dynamicList.at(path.row - 1)->dynamic();
    // isNull is true only for a name that was never set; an empty but set name passes. The row
    // must also be showing its missing-resource view, otherwise the post opens normally.
    if (post->entity->entityName.isNull() && !cell->noEntityView()->isHidden()) {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该资源不存在或已被删除"));
      return;
    }
    if (auto* screen = groupScreen()) screen->subViewControllerDidSelectedRowWithDynamic(this, post);
  } else if (auto* top = qobject_cast<ZQLGTopCell*>(c)) {
    const auto post = top->dynamic();
    if (!post) return;
    // For a pinned row the post's source takes the place of the cell's view in this test: only a
    // recommendation without a name is stopped.
    if (post->entity->entityName.isNull() && post->contentSource == ZQListenerGroupDynamic::kSourceRecommendation) {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该资源不存在或已被删除"));
      return;
    }
    if (auto* screen = groupScreen()) screen->subViewControllerDidSelectedRowWithDynamic(this, post);
  }
}

void ZQLGMainPageVC::scrollViewDidScroll(ui::ScrollView*) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidScroll(this);
}

void ZQLGMainPageVC::scrollViewDidEndDecelerating(ui::ScrollView*) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidEndDecelerating(this);
}

// ---- post rows ----

void ZQLGMainPageVC::LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidClickEntityView(this, post);
}

void ZQLGMainPageVC::LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*,
                                                       const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidClickEntityCover(this, post);
}

void ZQLGMainPageVC::LGDynamicCell_didClickActionCell(ZQLGDynamicCell* cell, ZQLGActionCell*, quint64 actionType) {
  if (auto* screen = groupScreen()) screen->subViewControllerDidClickActionCell(this, cell, actionType);
}

// Handled here without the group screen, so it also works when the page stands alone. The picture
// already in the cell is passed along with the post.
void ZQLGMainPageVC::LGDynamicCell_didClickContentImage(ZQLGDynamicCell* cell,
                                                        const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  ZQFullScreenImageView::showWithDynamic(post, cell->contentImage()->image());
}

void ZQLGMainPageVC::LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) {
  // This page opens topics only; every other address does nothing here.
  const ZQPostLinkTarget target = classifyPostLink(address);
  if (target.kind != ZQPostLinkTarget::Kind::Topic) return;
  auto* screen = groupScreen();
  // No owner is given here: the stack takes the page when it is pushed, and without a stack it has
  // to be deleted below.
  auto* topics = new ZQLGTopicViewController(m_groupDetail, target.keyword);
  if (screen) screen->setDidClickBackItem(false);
  ui::NavigationController* nav = screen ? screen->navigationController() : navigationController();
  if (nav)
    nav->pushViewController(topics, true);
  else
    delete topics;
}

}  // namespace zq
