/*
 * Shows the joined groups in a table and swaps in a loading, error, empty or login view as a load
 * proceeds. Accessors make the subviews on first use, and setViewShowType decides which one is
 * visible. A load goes to the model; its blocks choose the state, redraw the rows and settle the
 * refresh header and footer, while the rows are read straight from the model's list. viewDidLoad
 * hooks up pull-to-refresh, load-more and the login notice but makes no load call itself, so the
 * containing screen has to ask for the first one.
 */
#include "social/ui/groups/ZQMyListenerGroupVC.h"

#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQSquareListCell.h"
#include "social/ui/groups/ZQGroupMembersArt.h"
#include "social/ui/groups/ZQLGListSupport.h"
#include "social/ui/groups/ZQMyListenerGroupVCModel.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
// The bars above the page: the navigation bar, the screen's segment bar and the status bar.
constexpr double kMyListenerGroupBars = 44 + 38 + 20;
}  // namespace

ZQMyListenerGroupVC::ZQMyListenerGroupVC(QObject* parent) : ZQBaseVC(parent) { registerGroupMembersArt(); }

// Takes back the login observer that viewDidLoad registers under this object.
ZQMyListenerGroupVC::~ZQMyListenerGroupVC() { NotificationCenter::defaultCenter().removeObserver(this); }

ZQMyListenerGroupVCModel* ZQMyListenerGroupVC::vcModel() {
  // The page is the model's QObject parent and destroys it along with itself.
  if (!m_vcModel) m_vcModel = new ZQMyListenerGroupVCModel(this);
  return m_vcModel;
}

ui::TableView* ZQMyListenerGroupVC::activityTV() {
  if (!m_activityTV) {
    const QRectF b = view()->bounds();
    auto* table = new ui::TableView;
    // Worked out once, from the bounds the view has at first use: a view 667 high gives a table of
    // 667 - 102 = 565.
    table->setFrame(QRectF(0, 0, b.width(), b.height() - kMyListenerGroupBars));
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    // Must stay equal to what heightForRowAtIndexPath answers.
    table->setRowHeight(80);
    table->setBackgroundColor(style::kPageBackground);
    table->setDataSource(this, this);
    table->setDelegate(this, this);
    // cellForRowAtIndexPath dequeues by this identifier and casts without a check, so the class
    // made here has to remain ZQSquareListCell.
    table->registerCellClass(QString::fromLatin1(kCellIdentifier),
                             [](const QString& id) { return new ZQSquareListCell(ui::TableViewCell::Style::Default, id); });
    m_activityTV = table;
  }
  return m_activityTV;
}

// Builds the full-page view behind the empty and not-logged-in states. It starts hidden and stays
// so until setViewShowType picks its state.
ZQErrorView* ZQMyListenerGroupVC::makeStateView(const QString& message, const QString& detail) {
  const QRectF b = view()->bounds();
  const QRectF frame(0, 0, b.width(), b.height() - 20);
  ZQErrorView* v = ZQErrorView::initNoImageErrorViewWithFrame(frame);
  v->setFrame(frame);
  v->setBackgroundColor(style::kPageBackground);
  v->setErrorMessage(message, detail);
  v->setHidden(true);
  view()->addSubview(v);
  return v;
}

ZQErrorView* ZQMyListenerGroupVC::activityErrorV() {
  if (!m_activityErrorV) {
    QPointer<ZQMyListenerGroupVC> self(this);
    m_activityErrorV = lgNetworkErrorView(QRectF(0, 0, view()->bounds().width(), view()->bounds().height() - 20), [self] {
      if (self) self->loadDataWithIgnoreCache(true);
    });
    view()->addSubview(m_activityErrorV);
  }
  return m_activityErrorV;
}

ZQErrorView* ZQMyListenerGroupVC::activityEmptyV() {
  if (!m_activityEmptyV) {
    m_activityEmptyV = makeStateView(QStringLiteral("还没有加入任何听友会"), QStringLiteral("加入感兴趣的听友会，和听友们一起交流好听的书"));
    m_activityEmptyV->reloadButton()->setHidden(true);
  }
  return m_activityEmptyV;
}

ZQErrorView* ZQMyListenerGroupVC::activityNoLoginV() {
  if (!m_activityNoLoginV) {
    m_activityNoLoginV = makeStateView(QStringLiteral("尚未登录"), QStringLiteral("登录后查看我的听友会"));
    m_activityNoLoginV->setReloadButtonTitie(QStringLiteral("登录"));
    QPointer<ZQMyListenerGroupVC> self(this);
    m_activityNoLoginV->setButtonTouchEventBlock([self] {
      if (!self) return;
      // The containing screen is preferred as the host of the login, with this page as the
      // fallback; the cast gives both branches one pointer type. Nothing is reloaded here, as the
      // login notice does that through loginSuccess.
      checkloginWithVC(self->parentViewController() ? static_cast<QObject*>(self->parentViewController()) : self.data());
    });
  }
  return m_activityNoLoginV;
}

ZQLoadingWaitingView* ZQMyListenerGroupVC::activityLoadingV() {
  if (!m_activityLoadingV) {
    // Taking the table's frame also makes the table if it does not exist yet.
    m_activityLoadingV = new ZQLoadingWaitingView(activityTV()->frame());
    m_activityLoadingV->setHidden(true);
    view()->addSubview(m_activityLoadingV);
  }
  return m_activityLoadingV;
}

// Each accessor creates the view it lacks, so the first call builds all five. With kError the
// error view is unhidden and the other four are hidden; a value outside 1 to 5 would hide them
// all.
void ZQMyListenerGroupVC::setViewShowType(qint64 type) {
  m_viewShowType = type;
  activityTV()->setHidden(type != kList);
  activityLoadingV()->setHidden(type != kLoading);
  activityErrorV()->setHidden(type != kError);
  activityEmptyV()->setHidden(type != kEmpty);
  activityNoLoginV()->setHidden(type != kNotLoggedIn);
}

void ZQMyListenerGroupVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(ZQTools::getGlobalBackgroundColor());
  // The table goes in before the state views, which are added on first use and so lie above it.
  view()->addSubview(activityTV());
  QPointer<ZQMyListenerGroupVC> self(this);
  lgAddPullToRefresh(activityTV(), [self] {
    if (self) self->loadDataWithIgnoreCache(true);
  });
  zq_addGifFooterWithRefreshingBlock(activityTV(), [self] {
    if (self) self->loadMoreData();
  });
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->loginSuccess();
                                                  });
}

void ZQMyListenerGroupVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQMyListenerGroupVC::loadDataWithIgnoreCache(bool ignoreCache) {
  // Makes the view load first, so that viewDidLoad has set up the table, its header and its footer
  // before a state is chosen.
  view();
  // Rows already held stay visible during a refresh; the loading view is only for a list with
  // nothing to show.
  if (vcModel()->myGroups().isEmpty()) setViewShowType(kLoading);
  // For an anonymous user this state replaces the loading one just set, and neither the cache nor
  // the server is asked.
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) {
    setViewShowType(kNotLoggedIn);
    return;
  }
  QPointer<ZQMyListenerGroupVC> self(this);
  vcModel()->loadDataWithSuccessListBlock(
      [self](const ZQList<ZQListenerGroupDetail>& list, ZQMyListenerGroupVCModel*) {
        if (!self) return;
        // Ended before the branch below, so an empty answer stops the header too.
        if (ZQRefreshHeader* h = header(self->activityTV())) h->endRefreshing();
        if (list.isEmpty()) {
          self->setViewShowType(kEmpty);
          return;
        }
        self->setViewShowType(kList);
        self->activityTV()->reloadData();
        if (ZQRefreshFooter* f = footer(self->activityTV())) {
          // A full page is taken to mean that more may follow: 10 groups keep the footer, 7 close
          // and hide it. With exactly 10 joined groups the next load brings an empty page, and
          // loadMoreData then closes the footer.
          const bool more = list.size() >= ZQMyListenerGroupVCModel::kPageSize;
          if (more) f->resetNoMoreData();
          else f->endRefreshingWithNoMoreData();
          f->setHidden(!more);
        }
      },
      [self](const ZQErrorPtr& error, ZQMyListenerGroupVCModel*) {
        if (!self) return;
        // Reached only when the model had no stored groups to fall back on; a failed first page
        // with a usable copy arrives in the success block instead.
        lgShowFailureTip(error);
        if (ZQRefreshHeader* h = header(self->activityTV())) h->endRefreshing();
        self->setViewShowType(kError);
      },
      ignoreCache);
}

void ZQMyListenerGroupVC::loadMoreData() {
  QPointer<ZQMyListenerGroupVC> self(this);
  vcModel()->loadMoreDataWithSuccessListBlock(
      [self](const ZQList<ZQListenerGroupDetail>& page, ZQMyListenerGroupVCModel*) {
        if (!self) return;
        self->setViewShowType(kList);
        // The block receives just the new page, but the model has already appended it, so the
        // reload draws the whole list.
        self->activityTV()->reloadData();
        if (ZQRefreshFooter* f = footer(self->activityTV())) {
          f->endRefreshing();
          // Set after endRefreshing so that it is the footer's final state. A page of 4 ends the
          // paging, a page of 10 leaves it open.
          if (page.size() < ZQMyListenerGroupVCModel::kPageSize) f->endRefreshingWithNoMoreData();
        }
      },
      [self](const ZQErrorPtr& error, ZQMyListenerGroupVCModel*) {
        if (!self) return;
        // A failed further page costs nothing already shown: the rows and the state stay, and the
        // footer is released for another try.
        lgShowFailureTip(error);
        if (ZQRefreshFooter* f = footer(self->activityTV())) f->endRefreshing();
      });
}

void ZQMyListenerGroupVC::loginSuccess() {
  // Has to come before the load. The stored list is not kept per user, and a failed first page
  // falls back to it at any age, so the new user could otherwise be shown the previous user's
  // groups.
  vcModel()->cleanCache();
  loadDataWithIgnoreCache(true);
}

int ZQMyListenerGroupVC::numberOfRowsInSection(ui::TableView*, int) { return int(vcModel()->myGroups().size()); }

ui::TableViewCell* ZQMyListenerGroupVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = static_cast<ZQSquareListCell*>(table->dequeueReusableCell(QString::fromLatin1(kCellIdentifier), path));
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setBackgroundColor(style::kWhite);
  cell->contentView()->setBackgroundColor(style::kWhite);
  const auto& groups = vcModel()->myGroups();
  // The table may ask for a row that a list replaced by a shorter one no longer has; it gets a
  // null data source instead of an out-of-range read.
  cell->setDataSource(path.row < groups.size() ? groups.at(path.row) : nullptr);
  return cell;
}

void ZQMyListenerGroupVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  auto* row = qobject_cast<ZQSquareListCell*>(cell);
  if (!row) return;
  // The last row's line runs from the left edge, the others' from the name.
  row->setBottomLineFromEdge(path.row == vcModel()->myGroups().size() - 1);
}

void ZQMyListenerGroupVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const auto& groups = vcModel()->myGroups();
  if (path.row >= 0 && path.row < groups.size()) {
    auto* page = new ZQListenerGroupTopVC(groups.at(path.row)->groupId);
    page->view()->setBackgroundColor(style::kWhite);
    // A push hands the page to the navigation stack. Without a stack nothing would own the page,
    // so it is deleted.
    if (ui::NavigationController* nav = lgHostNavigation(this)) nav->pushViewController(page, true);
    else delete page;
  }
  table->deselectRowAtIndexPath(path, true);
}

}  // namespace zq
