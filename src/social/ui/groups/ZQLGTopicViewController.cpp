/*
 * Drives a paged post list whose data lives in the view model. requestData replaces the list with
 * the first page, and requestMoreData appends the page after the last full one. Appearing, pulling
 * down, the error view's button, a changed sort and the two observed notifications all lead to
 * requestData. Replies update the model first and then the table, whose rows are read straight
 * from the model with a header in row 0. The callbacks hold the screen through a QPointer, so one
 * that fires after the screen is gone does nothing.
 */
#include "social/ui/groups/ZQLGTopicViewController.h"

#include "account/CheckAccountLogin.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGPostActions.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
// The casts after dequeuing are unchecked and rely on these ids: each must stay tied to one cell
// class.
const QString kLGTopicListHeaderId = QStringLiteral("ListenerGroupAllTopicCell");
const QString kLGTopicListPostId = QStringLiteral("ListenerGroupDynamicCell");
constexpr double kLGTopicListTop = 64;
}  // namespace

// The model gets the screen as its parent, which is why nothing here deletes it.
ZQLGTopicViewController::ZQLGTopicViewController(QObject* parent)
    : ZQBaseEntityListVC(parent), m_vcModel(new ZQLGTopicVCModel(this)) {}

// Delegates first so that the model exists when the group and keyword are stored in it.
ZQLGTopicViewController::ZQLGTopicViewController(std::shared_ptr<ZQListenerGroupDetail> group, const QString& keyWord,
                                                 QObject* parent)
    : ZQLGTopicViewController(parent) {
  m_vcModel->setGroupDetail(std::move(group));
  m_vcModel->setKeyWord(keyWord);
}

void ZQLGTopicViewController::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  configurateUI();
  QPointer<ZQLGTopicViewController> self(this);
  auto& center = NotificationCenter::defaultCenter();
  for (const char* name : {kNotificationDeleteDynamic, kLGLikeActionNotification})
    center.addObserver(this, QString::fromLatin1(name), nullptr, [self](const Notification&) {
      // The notification's content is ignored: whichever post it concerns, the first page is asked
      // for again.
      if (self) self->requestData();
    });
  lgFollowPostComments(this, [self] {
    // Hands out the address of the model's own list, not a copy, so what is reached through it is
    // the list the rows are drawn from. Once the screen is gone there are no lists.
    return self ? QList<const ZQList<ZQLGDynamicFrame>*>{&self->m_vcModel->topics()} : QList<const ZQList<ZQLGDynamicFrame>*>();
  });
}

void ZQLGTopicViewController::configurateUI() {
  const DeviceProfile& d = Device::profile();
  addCustomNavigationBar(this);
  // Read once while the view loads, so the keyword must be set before that; "jazz" gives the title
  // "#jazz#".
  setVCTitle(this, QStringLiteral("#%1#").arg(m_vcModel->keyWord()));
  QPointer<ZQLGTopicViewController> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
  ui::TableView* table = tableView();
  table->setFrame(QRectF(0, kLGTopicListTop, d.width, d.height - kLGTopicListTop));
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  if (ZQErrorView* empty = emptyView()) {
    empty->setErrorImage(QString(), QStringLiteral("未搜索到结果"), QString());
    empty->reloadButton()->setHidden(true);
  }
  zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (self) self->requestMoreData();
  });
  zq_addLegendHeaderWithRefreshingBlock(table, [self] {
    if (self) self->requestData();
  });
  if (ZQErrorView* error = errorView())
    error->setButtonTouchEventBlock([self] {
      if (self) self->requestData();
    });
  // Done last, so the bar ends up above the views configured before it.
  bringNavigationBarToFront(this);
}

void ZQLGTopicViewController::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  // Coming back from a pushed screen reloads too: someone who had loaded three pages is back to
  // the first once its posts arrive.
  requestData();
}

void ZQLGTopicViewController::didBackBarButonItem() {
  if (navigationController()) navigationController()->popViewController(true);
}

bool ZQLGTopicViewController::checkLogin() { return checkloginWithVC(this); }

void ZQLGTopicViewController::requestData() {
  // The waiting state shows only while there are no posts; otherwise the old rows stay visible
  // during the reload. As used here, option 0 is waiting, 1 the posts, 2 a failure and 3 an empty
  // result.
  if (m_vcModel->topics().isEmpty()) showEntityViewWithOption(0);
  // A next page on its way belongs to the list this page replaces: its reply is dropped, so
  // the footer stops loading now.
  if (ZQRefreshFooter* f = footer(tableView())) f->endRefreshing();
  QPointer<ZQLGTopicViewController> self(this);
  m_vcModel->loadDataWithSuccessListBlock(
      [self](const ZQList<ZQLGDynamicFrame>& page, ZQLGTopicVCModel* model) {
        if (!self) return;
        ui::TableView* table = self->tableView();
        if (ZQRefreshHeader* h = header(table)) h->endRefreshing();
        if (page.isEmpty()) {
          if (model->topics().isEmpty()) self->showEntityViewWithOption(3);
          return;
        }
        model->setTopics(page);
        // The page number is reset together with the list, so the next load-more asks for page 2.
        model->setCurPage(ZQLGTopicVCModel::kFirstPage);
        if (ZQRefreshFooter* f = footer(table)) {
          // A full page means more may follow: 10 posts make the footer usable again, while 7 mark
          // the end.
          if (page.size() >= ZQLGTopicVCModel::kPageSize)
            f->resetNoMoreData();
          else
            f->endRefreshingWithNoMoreData();
        }
        self->showEntityViewWithOption(1);
        table->reloadData();
      },
      [self](const std::shared_ptr<const ZQError>&, ZQLGTopicVCModel* model) {
        if (!self) return;
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
        // With posts already on screen a failed reload changes nothing but the pull header, which
        // stops.
        if (model->topics().isEmpty()) self->showEntityViewWithOption(2);
      });
}

void ZQLGTopicViewController::requestMoreData() {
  QPointer<ZQLGTopicViewController> self(this);
  m_vcModel->loadMoreDataWithSuccessListBlock(
      [self](const ZQList<ZQLGDynamicFrame>& page, ZQLGTopicVCModel* model) {
        if (!self) return;
        ZQRefreshFooter* f = footer(self->tableView());
        if (f) f->endRefreshing();
        model->setTopics(model->topics() + page);
        // Only a full page moves the page number on. If page 2 brings 10 posts, the next request
        // is for page 3; if that brings 4, they are appended, the number stays at 2 and the footer
        // reports the end.
        if (page.size() >= ZQLGTopicVCModel::kPageSize)
          model->setCurPage(model->requestedPage());
        else if (f)
          f->endRefreshingWithNoMoreData();
        self->tableView()->reloadData();
      },
      [self](const std::shared_ptr<const ZQError>&, ZQLGTopicVCModel*) {
        if (!self) return;
        if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
        // A tip rather than the error view, since the rows already loaded remain usable. The page
        // number is unchanged, so another try asks for the same page.
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
      });
}

void ZQLGTopicViewController::changeSortType(quint64 sortType) {
  // Must precede the request, because the model reads the sort choice when it sends. The rows keep
  // their old order until the reply comes.
  m_vcModel->setCurSortType(sortType);
  requestData();
}

// ---- table ----

int ZQLGTopicViewController::numberOfRowsInSection(ui::TableView*, int) {
  // The extra row is the header, so an empty list still has one row.
  return int(m_vcModel->topics().size()) + 1;
}

double ZQLGTopicViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.row == 0) return ZQSectionHeaderCell::kPostsHeaderHeight;
  const auto& topics = m_vcModel->topics();
  // Rows are shifted by one against the posts: row 3 reads post 2. A row past the end of the list
  // gets height 0 instead of reading outside it.
  return path.row <= topics.size() ? topics.at(path.row - 1)->cellHeight : 0;
}

ui::TableViewCell* ZQLGTopicViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row == 0) {
    auto* header = static_cast<ZQSectionHeaderCell*>(table->dequeueReusableCell(kLGTopicListHeaderId));
    if (!header) header = new ZQSectionHeaderCell(ui::TableViewCell::Style::Default, kLGTopicListHeaderId);
    header->titleLabel()->setText(QStringLiteral("话题帖子"));
    header->setButtonHidden(false);
    // Set from the model on each use, as a reused header may still show an earlier choice.
    header->setSortType(m_vcModel->curSortType());
    QPointer<ZQLGTopicViewController> self(this);
    header->setChangeBlock([self](quint64 sortType) {
      if (self) self->changeSortType(sortType);
    });
    return header;
  }
  auto* cell = static_cast<ZQLGDynamicCell*>(table->dequeueReusableCell(kLGTopicListPostId));
  if (!cell) cell = new ZQLGDynamicCell(ui::TableViewCell::Style::Default, kLGTopicListPostId);
  cell->setDelegate(this, this);
  // Without a group the role falls back to 0.
  cell->setRoleType(groupDetail() ? groupDetail()->role : 0);
  cell->setShowTopIcon(false);
  cell->setDynamicFrame(m_vcModel->topics().at(path.row - 1));
  return cell;
}

void ZQLGTopicViewController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  // The cast gives null for a cell of another class, so didSelectPostCell has to cope with null.
  didSelectPostCell(qobject_cast<ZQLGDynamicCell*>(table->cellForRowAtIndexPath(path)));
}

}  // namespace zq
