/*
 * Runs a table page that shows either posts or one status row, and holds the paging state for
 * lists of posts. setViewType records the state before the table reloads, and a page's data source
 * can then answer with postsStatusCell. A reload takes a number from beginPostsFirstPage, its
 * reply is meant to be checked against that number with isCurrentPosts, and endPostsFirstPage then
 * runs the waiting completions. What the last page said about more posts is kept in a flag, so the
 * footer comes out right whether the reply or the footer arrives first.
 */
#include "social/ui/groups/ZQLGBaseVC.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "API/ZQGetGroupContentListApi.h"
#include "models/ZQLGDynamicFrame.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGPostActions.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq {

namespace {
constexpr double kLGBaseStatusInset = 82;
}  // namespace

ZQLGBaseVC::ZQLGBaseVC(QObject* parent) : ui::ViewController(parent) {
  // The lists are asked for through a later call: while this constructor runs, shownPosts would
  // reach the base's empty answer and not a subclass's. The guarded pointer gives an empty list
  // once the page is gone.
  QPointer<ZQLGBaseVC> self(this);
  lgFollowPostComments(this, [self] { return self ? self->shownPosts() : QList<const ZQList<ZQLGDynamicFrame>*>(); });
}

ZQLGBaseVC::~ZQLGBaseVC() = default;

void ZQLGBaseVC::loadView() {
  const DeviceProfile& d = Device::profile();
  auto* table = new ui::TableView;
  table->setFrame(QRectF(0, 0, d.width, d.height));
  // The rows draw their own lines.
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  setView(table);
  m_tableView = table;
}

// Asking for view() first makes the page load it, so loadView has set the pointer before it is
// returned. Code that must not cause a load reads m_tableView and checks it for null.
ui::TableView* ZQLGBaseVC::tableView() {
  view();
  return m_tableView;
}

void ZQLGBaseVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // This goes through the virtual setter, so a subclass's version runs, and it replaces a state
  // that was set before the view loaded.
  setViewType(kViewContent);
}

void ZQLGBaseVC::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  QRectF frame = view()->frame();
  frame.setWidth(Device::profile().width);
  view()->setFrame(frame);
  // Runs at each appearance, so a page's hook has to bear repeated calls; addFootRefreshOnce does
  // that with its flag.
  addFootRefresh();
}

// The state is stored first because the reload makes the table ask its data source again, and the
// rows depend on it. A value above kViewEmpty, such as 4, is stored and reloads the table but
// leaves the footer and the loading view as they were.
void ZQLGBaseVC::setViewType(quint64 viewType) {
  m_viewType = viewType;
  // The page's footer: the one it keeps, or the one attached to its table.
  auto showFooter = [this](bool on) {
    if (m_refreshFooterView)
      m_refreshFooterView->setEnable(on);
    else if (ZQRefreshFooter* f = m_tableView ? footer(m_tableView) : nullptr)
      f->setHidden(!on);
  };
  if (viewType == kViewContent) {
    showFooter(true);
  } else if (viewType <= kViewEmpty) {
    showFooter(false);
    if (m_waitingView) m_waitingView->setHidden(viewType != kViewLoading);
  }
  if (m_tableView) m_tableView->reloadData();
}

// The three parts taken off add up to 109, so a screen 667 high leaves 558.
double ZQLGBaseVC::postsStatusHeight() { return Device::profile().height - 44 - 20 - 45; }

void ZQLGBaseVC::showNetworkTip() {
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
}

// `reload` is moved into the error view's button; the empty view's button is hidden and gets no
// action. A null `owner` would leave the three views without a parent until a cell takes them.
ZQLGStatusViews lgMakeStatusViews(const QRectF& frame, const QString& emptyText, std::function<void()> reload,
                                  QObject* owner) {
  ZQLGStatusViews views;
  views.error = ZQErrorView::errorNoImageViewWithFrame(frame);
  views.error->setErrorMessage(QStringLiteral("网络连接失败"), QStringLiteral("无法连接到网络，请检查当前网络设置"));
  views.error->setReloadBtnTitle(QStringLiteral("重新加载"), std::move(reload));
  views.error->reloadButton()->setHidden(false);
  views.error->setBackgroundColor(style::kPageBackground);
  views.waiting = ZQLoadingWaitingView::initLGWaitingViewWithFrame(frame);
  views.waiting->setBackgroundColor(style::kPageBackground);
  views.empty = ZQErrorView::errorNoImageViewWithFrame(frame);
  views.empty->setErrorMessage(emptyText, QString());
  views.empty->reloadButton()->setHidden(true);
  views.empty->setBackgroundColor(style::kPageBackground);
  // Owned by the screen until a status row shows one (the row's cell takes it then).
  for (ui::View* v : {static_cast<ui::View*>(views.error), static_cast<ui::View*>(views.waiting),
                      static_cast<ui::View*>(views.empty)})
    v->setParent(owner);
  return views;
}

// A null `status` is allowed and gives a plain grey row. Each call builds a new cell around the
// view it is given.
ui::TableViewCell* lgStatusRowCell(ui::View* status) {
  auto* info = new ui::TableViewCell(ui::TableViewCell::Style::Default, QStringLiteral("InfoViewCell"));
  info->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  info->contentView()->setBackgroundColor(style::kPageBackground);
  if (status) info->contentView()->addSubview(status);
  return info;
}

void ZQLGBaseVC::setupPostsStatusViews(const QString& emptyText, std::function<bool()> reloadWithGroup) {
  const ZQLGStatusViews views = lgMakeStatusViews(
      QRectF(0, 0, Device::profile().width, postsStatusHeight()), emptyText, [reload = std::move(reloadWithGroup)] {
        // An empty function counts as a NO, so in both cases the group screen is asked to load the
        // detail.
        if (!reload || !reload()) NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQReloadGroupDetailNotification));
      },
      this);
  // The centre moves down by the inset: for a height of 558 it goes from 279 to 361. The loading
  // view keeps its place.
  for (ZQErrorView* v : {views.error, views.empty})
    v->setCenter(QPointF(v->center().x(), v->frame().height() / 2 + kLGBaseStatusInset));
  setErrorView(views.error);
  setWaitingView(views.waiting);
  setEmptyView(views.empty);
}

// A state other than error or loading gets the empty view, content included, so ask for this row
// while the page is not showing content.
ui::TableViewCell* ZQLGBaseVC::postsStatusCell() {
  return lgStatusRowCell(m_viewType == kViewError     ? static_cast<ui::View*>(m_errorView.data())
                         : m_viewType == kViewLoading ? static_cast<ui::View*>(m_waitingView.data())
                                                      : static_cast<ui::View*>(m_emptyView.data()));
}

void ZQLGBaseVC::addFootRefreshOnce(std::function<void()> block) {
  // A later call returns here and its block is dropped; the first block stays in use.
  if (m_footerAdded) return;
  m_footerAdded = true;
  zq_addGifFooterWithRefreshingBlock(tableView(), std::move(block));
  if (ZQRefreshFooter* f = footer(tableView())) {
    // A page may have ended, or the state changed, before there was a footer to tell. Both are
    // applied now from the stored values.
    if (m_noMoreData) f->endRefreshingWithNoMoreData();
    if (m_viewType != kViewContent) f->setHidden(true);
  }
}

// Compares ids and not pointers, so another object for the same post matches too. `list` stays as
// it is, layouts without a post are passed over, and a null `dynamic` gives back a full copy.
ZQList<ZQLGDynamicFrame> ZQLGBaseVC::listWithoutDynamic(const ZQList<ZQLGDynamicFrame>& list,
                                                        const std::shared_ptr<ZQListenerGroupDynamic>& dynamic) {
  ZQList<ZQLGDynamicFrame> copy = list;
  if (!dynamic) return copy;
  for (qsizetype i = 0; i < copy.size(); ++i) {
    const auto& d = copy.at(i) ? copy.at(i)->dynamic() : nullptr;
    if (d && d->contentId == dynamic->contentId) {
      copy.removeAt(i);
      // Stopping here also keeps the index right, since a removal shifts the later entries. Ids 5,
      // 7, 7 without 7 give 5, 7.
      break;
    }
  }
  return copy;
}

std::shared_ptr<ZQGetGroupContentListApi> ZQLGBaseVC::postsPageRequest(quint64 type, qint64 groupId,
                                                                      const ZQList<ZQLGDynamicFrame>* after) {
  if (!after)
    return ZQGetGroupContentListApi::initListenerGroupDynamicListApiWithType(qint64(type), 1, groupId,
                                                                           kPostsFirstPageSize, 0, 0, QStringLiteral("H"));
  // The last post is the cursor: one with id 900 and 12 likes asks for the 10 posts after 900,
  // with the 12 sent along. An empty list, or a last layout without a post, sends zeros for kind,
  // id and likes.
  const auto last = after->isEmpty() ? nullptr : after->last();
  const auto& d = last ? last->dynamic() : nullptr;
  return ZQGetGroupContentListApi::initListenerGroupDynamicListApiWithType(
      qint64(type), d ? qint64(d->contentType) : 0, groupId, kPostsNextPageSize, d ? d->contentId : 0,
      d && d->entity ? d->entity->likeCount.get() : 0, QStringLiteral("T"));
}

// `request` must really be a ZQGetGroupContentListApi, because the cast does not check it. A reply
// without a list gives an empty page. The result can be shorter than the reply, which matters when
// its size is used as the count for the footer.
ZQList<ZQLGDynamicFrame> ZQLGBaseVC::postsOfReply(ZQRequest& request) {
  ZQList<ZQLGDynamicFrame> page;
  for (const auto& f : static_cast<ZQGetGroupContentListApi&>(request).contentList.value_or(ZQList<ZQLGDynamicFrame>()))
    if (f && f->dynamic()) page.append(f);
  return page;
}

void ZQLGBaseVC::footerAfterFirstPage(qsizetype count) {
  // The flag is stored before the footer is looked for, so it is kept when there is none yet. A
  // count of 20 leaves the footer able to load; 19 or 0 ends it.
  m_noMoreData = count != kPostsFirstPageSize;
  ZQRefreshFooter* f = footer(tableView());
  if (!f) return;
  if (m_noMoreData)
    f->endRefreshingWithNoMoreData();
  else
    f->resetNoMoreData();
}

quint64 ZQLGBaseVC::beginPostsFirstPage(PostsCompletion completion) {
  // No view yet: no footer either (asking for the table would load the view).
  if (ZQRefreshFooter* f = m_tableView ? footer(m_tableView) : nullptr) f->endRefreshing();
  if (completion) m_postsCompletions.append(std::move(completion));
  // With generation 4 current this answers 5, and a reply to a request sent under 4 then fails
  // isCurrentPosts. The number goes up without a completion too.
  return ++m_postsGeneration;
}

// There is no generation check here, so a caller has to drop a superseded reply first, or the
// waiting completions would run with an old outcome.
void ZQLGBaseVC::endPostsFirstPage(const std::shared_ptr<const ZQError>& error) {
  // A completion may start the next first page, whose own completion waits for that one.
  const QList<PostsCompletion> waiting = std::exchange(m_postsCompletions, {});
  for (const PostsCompletion& completion : waiting) completion(error);
}

void ZQLGBaseVC::footerAfterNextPage(qsizetype count) {
  m_noMoreData = count < kPostsNextPageSize;
  ZQRefreshFooter* f = footer(tableView());
  if (!f) return;
  // The loading state ends first, whatever the count; then the footer is closed or opened for
  // more.
  f->endRefreshing();
  if (m_noMoreData)
    f->endRefreshingWithNoMoreData();
  else
    f->resetNoMoreData();
}

void ZQLGBaseVC::refreshLikeStatusWithTopicId(qint64 contentId, bool addOne) {
  if (!m_tableView) return;
  for (ui::TableViewCell* c : m_tableView->visibleCells()) {
    auto* cell = qobject_cast<ZQLGDynamicCell*>(c);
    if (!cell || !cell->dynamicFrame()) continue;
    const auto frame = cell->dynamicFrame();
    const auto post = frame->dynamic();
    if (!post || post->contentId != contentId) continue;
    auto& entity = *post->entity;
    cell->actionCell()->likeButton()->setSelected(addOne);
    // The like mark is a bit: set or cleared, never counted twice.
    if (addOne) {
      entity.entityFlag = entity.entityFlag.get() | ZQLGDynamicEntity::kLikedFlag;
      // A count at the largest qint64 stays there, just as a count of 0 stays 0 in the other
      // branch.
      if (entity.likeCount.get() < std::numeric_limits<qint64>::max()) entity.likeCount = entity.likeCount.get() + 1;
    } else {
      entity.entityFlag = entity.entityFlag.get() & ~ZQLGDynamicEntity::kLikedFlag;
      entity.likeCount = std::max<qint64>(0, entity.likeCount.get() - 1);
    }
    // Handing the frame back to the cell runs its apply, which binds the count observers again and
    // fills the row from the changed post. The local pointers keep frame and post alive meanwhile.
    frame->setDynamic(post);
    cell->setDynamicFrame(frame);
    return;
  }
}

}  // namespace zq
