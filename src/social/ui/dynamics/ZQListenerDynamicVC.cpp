/*
 * Shows a feed of dynamics, or recommended announcers and programmes when the service answers the
 * followed feed with one of two error codes. The login state picks the load, which takes its rows
 * from the cache or the service and then assigns viewType. That assignment is what redraws: its
 * observer rebuilds the table head and reloads, and the table methods read viewType to tell what a
 * row is. So the lists have to be set before viewType, and the observer and the status views have
 * to exist before the first load.
 */
#include "social/ui/dynamics/ZQListenerDynamicVC.h"

#include "API/ZQGetDynamicListApi.h"
#include "API/ZQNetManager.h"
#include "API/ZQProgramDetailApi.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "detail/ZQDataManagerDetail.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDynamic.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQDataManagerAnnouncer.h"
#include "social/ui/announcers/ZQAnnouncerListVC.h"
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/dynamics/ZQDynamicDetailVC.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"
#include "social/ui/personal/ZQRecommandViewBottomTitleCell.h"
#include "store/ZQDataManagerStore.h"
#include "store/ui/rankings/ZQProgrammeListVC.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kFeedGone = QStringLiteral("该资源不存在或已被删除");
const QString kFeedNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
// The recommended announcers are requested under this type, and the two database calls after a
// follow or unfollow use it too; the three have to agree, or those calls would touch other rows
// than the ones shown here.
constexpr qint64 kFeedAnnouncerType = 4;

double feedScreenWidth() { return Device::profile().width; }

// Font, colour and line spacing go into the attributed text, not onto the label, because
// feedHeadLabelFrame measures that text and has to count the spacing between the lines.
ui::Label* feedHeadLabel(const QString& text) {
  auto* label = new ui::Label;
  label->setBackgroundColor(style::kClear);
  label->setNumberOfLines(0);
  label->setTextAlignment(ui::TextAlignment::Center);
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  attributes.color = style::kTextGrey;
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 10;
  paragraph.alignment = ui::TextAlignment::Center;
  attributes.paragraph = paragraph;
  label->setAttributedText(ui::AttributedString(text, attributes));
  return label;
}

// The label's frame at `y`: 50 high, or as high as its two lines with their spacing need.
QRectF feedHeadLabelFrame(ui::Label* label, double y, double width) {
  // Rounded up so that a fraction of a point cannot cut off the last line: a need of 43.2 gives
  // the minimum of 50, a need of 57.3 gives 58.
  const double needed = ui::TextMetrics::shared().boundingRect(label->attributedText(), QSizeF(width, 1000)).height();
  return QRectF(0, y, width, std::max(50.0, std::ceil(needed)));
}
}  // namespace

// The three hints each hold one line break and are built once, on first use, so the references
// returned stay good for the rest of the run. makeHeadView picks one of them by the view type.
const QString& ZQListenerDynamicVC::loginHint() {
  static const QString text = QStringLiteral("你还没有登录，登录后\n可以查看关注主播的最新发布、关注听友的书籍推荐");
  return text;
}
const QString& ZQListenerDynamicVC::followsNobodyHint() {
  static const QString text = QStringLiteral("你还没有关注任何主播或听友\n先看看墨鲸小编为你推荐的主播和热门节目吧");
  return text;
}
const QString& ZQListenerDynamicVC::quietHint() {
  static const QString text =
      QStringLiteral("你关注的主播和听友最近没有动态哦\n你可以关注小编为你推荐的主播，也可以先听听热门节目");
  return text;
}

ZQListenerDynamicVC::ZQListenerDynamicVC(QObject* parent) : ZQBaseVC(parent) {
  registerPersonalCentreArt();
  setTitle(QStringLiteral("听友动态"));
}

// The login, deletion and viewType observers capture this without a guard, so they have to be gone
// before the object is.
ZQListenerDynamicVC::~ZQListenerDynamicVC() {
  viewType.removeObserver(this);
  NotificationCenter::defaultCenter().removeObserver(this);
}

// Builds the table on first use and gives back the same one after that. It takes its size and
// background from the view, so viewDidLoad sets the view's colour before the first call.
ui::TableView* ZQListenerDynamicVC::tableView() {
  if (m_tableView) return m_tableView;
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  const double bar = customBarHeight();
  const QRectF b = view()->bounds();
  table->setFrame(QRectF(0, bar, b.width(), b.height() - bar));
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(true);
  table->setBackgroundColor(view()->backgroundColor());
  view()->addSubview(table);
  m_tableView = table;
  return table;
}

void ZQListenerDynamicVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // Has to come before checkoutLoginState at the end, whose first step is a read of the cached
  // dynamics.
  ZQCacheHelper::createListenBarDynamicTable();
  view()->setBackgroundColor(style::kPageBackground);
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("听友动态"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  ui::TableView* table = tableView();
  auto& notes = NotificationCenter::defaultCenter();
  notes.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                    [this](const Notification&) { handleLoginChange(); });
  notes.addObserver(this, QString::fromLatin1(kNotificationDeleteDynamic), nullptr,
                    [this](const Notification& n) { handleDeleteDynamic(n); });
  {
    QPointer<ZQListenerDynamicVC> self(this);
    // The list is fetched through the callback at the time of each comment, so a list put in place
    // after this registration is counted as well. Only the counts change, so a plain reload is
    // enough and the table head stays.
    dynamicFollowComments(
        this, [self] { return self ? QList<std::shared_ptr<ZQDynamic>>(self->m_dynamicList) : QList<std::shared_ptr<ZQDynamic>>(); },
        [self] {
          if (self) self->tableView()->reloadData();
        });
  }
  m_loadingWaitingView = new ZQLoadingWaitingView(table->frame());
  m_loadingWaitingView->setBackgroundColor(table->backgroundColor());
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);
  // The error view is as tall as its own factory makes it; it is centred on the table.
  m_errorView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, table->frame().width(), 106));
  m_errorView->setHidden(true);
  view()->addSubview(m_errorView);
  // The centre is in the view's coordinates, hence the table's own top is added: a table starting
  // at y 64 and 504 high puts it at 64 + 252 = 316.
  m_errorView->setCenter(QPointF(table->bounds().width() / 2, table->frame().y() + table->bounds().height() / 2));
  QPointer<ZQListenerDynamicVC> self(this);
  m_errorView->setButtonTouchEventBlock([self] {
    if (self) self->checkoutLoginState();
  });
  zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (self) self->loadMore();
  });
  zq_addLegendHeaderWithRefreshingBlock(table, [self] {
    if (self) self->pullToRefresh();
  });
  // Told of every assignment, not only of changes: a refresh that brings new rows assigns the same
  // type again, and without this option the table would keep drawing the old rows.
  viewType.observe(
      this, [this](const qint64&, const qint64&) { reloadView(); }, int(ObserveOption::EveryAssignment));
  // The table and the status views were added after the bar and would otherwise lie over it.
  bringNavigationBarToFront(this);
  // Comes last because a cache hit runs straight through: it assigns viewType and switches the
  // status views before this call returns.
  checkoutLoginState();
}

void ZQListenerDynamicVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The type is read anew at each appearance, since a login or a refresh may have changed what the
  // screen shows.
  pageTrackingState(this).trackingParams = QVariantList{viewType.get()};
  ZQShell::shared().hiddenTabBar();
}

// Keeps exactly one of the loading view, the table and the error view visible. A state that is
// neither ShowLoading nor ShowTable counts as a failure. The two status views are used without a
// null test, so this must not run before viewDidLoad has made them.
void ZQListenerDynamicVC::showDynamicViewWithShowState(int state) {
  m_showState = state;
  m_loadingWaitingView->setHidden(state != ShowLoading);
  tableView()->setHidden(state != ShowTable);
  const bool failed = state != ShowLoading && state != ShowTable;
  if (failed) m_errorView->setErrorMessage(failedLoadMessage());
  m_errorView->setHidden(!failed);
}

// The first load and the error view's button both come here, so a retry looks at the login state
// afresh and may take the cache.
void ZQListenerDynamicVC::checkoutLoginState() {
  if (ZQUserManager::shareUserManager().clientIsLogin()) loadFollowersDynamicsWithLoading(true, true);
  else loadHottestAnnouncerDynamicsWithLoading(true, true);
}

void ZQListenerDynamicVC::endHeaderRefreshing() {
  if (ZQRefreshHeader* h = header(tableView())) h->endRefreshing();
}

// A page shorter than kPageSize is taken as the last one. When the total is an exact multiple of
// kPageSize the last page is still full, so one more request is made and its empty page sets the
// mark.
void ZQListenerDynamicVC::setFooterEndMarkForCount(qsizetype count) {
  ZQRefreshFooter* f = footer(tableView());
  if (!f) return;
  if (count < kPageSize) f->endRefreshingWithNoMoreData();
  else f->resetNoMoreData();
}

// Loads the feed for users who are not logged in, kept in the cache under kAnonymousUserId. With
// withCache a non-empty cached list ends the load without a request; an empty one counts as a
// miss. The header's spinner is not ended on that path, so pullToRefresh has to pass false.
void ZQListenerDynamicVC::loadHottestAnnouncerDynamicsWithLoading(bool loading, bool withCache) {
  if (loading) showDynamicViewWithShowState(ShowLoading);
  if (withCache) {
    if (const auto cached = ZQCacheHelper::getDynamicsWithUserId(kAnonymousUserId, true); cached && !cached->isEmpty()) {
      setDynamicList(*cached);
      // Assigned after the list and before the table is revealed: the observer reloads within this
      // assignment, so the rows are already the new ones when the table appears.
      viewType = HottestAnnouncers;
      showDynamicViewWithShowState(ShowTable);
      return;
    }
  }
  QPointer<ZQListenerDynamicVC> self(this);
  auto api = ZQGetDynamicListApi::initDynamicListApiWithType(1, 0, kPageSize, 10, QStringLiteral("H"));
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        // A reply without a list is treated as an empty page, which leaves just the title row and
        // marks the footer as finished.
        const auto page = static_cast<ZQGetDynamicListApi&>(request).dynamicList.value_or(ZQList<ZQDynamic>());
        // The cache keeps the page even when the screen has gone.
        if (self) {
          self->setDynamicList(page);
          self->viewType = HottestAnnouncers;
          self->showDynamicViewWithShowState(ShowTable);
        }
        // The guard is tested again inside, because the screen may go between the reply and the
        // run of this block.
        dispatchMain([self, page] {
          if (self) {
            self->endHeaderRefreshing();
            self->setFooterEndMarkForCount(page.size());
          }
          ZQCacheHelper::cacheDynamics(page, kAnonymousUserId);
        });
      },
      [self](ZQRequest&) {
        if (!self) return;
        // A failed request falls back on the cached rows, this time read with the flag off. The
        // error view appears only when there are none of those either.
        const auto cached = ZQCacheHelper::getDynamicsWithUserId(kAnonymousUserId, false);
        if (!cached || cached->isEmpty()) {
          self->showDynamicViewWithShowState(ShowError);
          dispatchMain([self] {
            if (self) self->endHeaderRefreshing();
          });
          return;
        }
        self->setDynamicList(*cached);
        self->viewType = HottestAnnouncers;
        self->showDynamicViewWithShowState(ShowTable);
        // Only the count is carried over, as the footer needs nothing more: a stored list shorter
        // than kPageSize also marks the end.
        const auto count = cached->size();
        dispatchMain([self, count] {
          if (!self) return;
          self->endHeaderRefreshing();
          self->setFooterEndMarkForCount(count);
        });
      });
}

// Loads the active user's followed feed in the same cache, request, fallback order as the
// anonymous one. The user id is taken once at the start and used for the cache reads, the request
// and the store, so an account switch in between cannot mix two users' rows.
void ZQListenerDynamicVC::loadFollowersDynamicsWithLoading(bool loading, bool cacheEnable) {
  const qint64 uid = ZQUserManager::shareUserManager().activeUserId();
  if (loading) showDynamicViewWithShowState(ShowLoading);
  if (cacheEnable) {
    if (const auto cached = ZQCacheHelper::getDynamicsWithUserId(uid, true); cached && !cached->isEmpty()) {
      setDynamicList(*cached);
      viewType = Followed;
      showDynamicViewWithShowState(ShowTable);
      return;
    }
  }
  QPointer<ZQListenerDynamicVC> self(this);
  // A reply for a user who is no longer the active one is stored under that user and
  // shown to nobody.
  auto stillAsked = [uid] { return ZQUserManager::shareUserManager().activeUserId() == uid; };
  auto api = ZQGetDynamicListApi::initDynamicListApiWithType(2, uid, kPageSize, 0, QStringLiteral("H"));
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, uid, stillAsked](ZQRequest& request) {
        const auto page = static_cast<ZQGetDynamicListApi&>(request).dynamicList.value_or(ZQList<ZQDynamic>());
        if (self && stillAsked()) {
          if (!page.isEmpty()) {
            self->setDynamicList(page);
            self->viewType = Followed;
          }
        }
        dispatchMain([self, page, stillAsked] {
          if (!self || !stillAsked()) return;
          self->endHeaderRefreshing();
          self->setFooterEndMarkForCount(page.size());
        });
        // Outside the guards on purpose: the page belongs to uid whether or not this screen or
        // that login is still there.
        ZQCacheHelper::cacheDynamics(page, uid);
        if (self && stillAsked()) self->showDynamicViewWithShowState(ShowTable);
      },
      [self, uid, cacheEnable, stillAsked](ZQRequest& request) {
        if (!self || !stillAsked()) return;
        const auto cached = ZQCacheHelper::getDynamicsWithUserId(uid, false);
        if (!cached || cached->isEmpty()) {
          // The service's two special answers arrive as errors, and their codes are also view
          // types: the code goes on as the type and ends up in viewType. An error that is missing
          // counts as code 0. The codes are looked at only when no cached rows exist, so stored
          // dynamics win over recommendations.
          const qint64 code = request.error() ? request.error()->errorCode() : 0;
          if (code == FollowsNobody || code == FollowedQuiet) self->loadAnnouncersAndProgrammesWithType(code, cacheEnable);
          else self->showDynamicViewWithShowState(ShowError);
          dispatchMain([self] {
            if (self) self->endHeaderRefreshing();
          });
          return;
        }
        // As in the success path, the list goes in before the type so that the reload finds it.
        self->setDynamicList(*cached);
        self->viewType = Followed;
        const auto count = cached->size();
        dispatchMain([self, count] {
          if (!self) return;
          self->endHeaderRefreshing();
          self->setFooterEndMarkForCount(count);
        });
        self->showDynamicViewWithShowState(ShowTable);
      });
}

// Gets the announcers first and asks for the programmes only once those have come. The type is
// assigned when both lists are in, because the two sections are drawn together by a single reload.
// Either request failing gives the error view, through the one handler they share.
void ZQListenerDynamicVC::loadAnnouncersAndProgrammesWithType(qint64 type, bool cacheEnable) {
  QPointer<ZQListenerDynamicVC> self(this);
  auto failed = [self](const ZQErrorPtr&) {
    if (!self) return;
    self->showDynamicViewWithShowState(ShowError);
    dispatchMain([self] {
      if (self) self->endHeaderRefreshing();
    });
  };
  getListenBarRecommendAnnouncersWithOpenType(
      QStringLiteral("H"), 0, 4, kFeedAnnouncerType, 1, 1, cacheEnable, false, true,
      [self, type, cacheEnable, failed](const ZQList<ZQAnnouncer>& announcers) {
        if (!self) return;
        self->m_hotAnnouncers = announcers;
        getListenBarRecommendProgramsWithOpenType(
            QStringLiteral("H"), 0, 6, 3, 1, cacheEnable, false,
            [self, type](const ZQList<ZQProgramme>& programmes) {
              if (!self) return;
              self->m_hotProgrammes = programmes;
              // This is FollowsNobody or FollowedQuiet as received from the failed feed request;
              // it selects the hint in the head, while the rows are the same for both.
              self->viewType = type;
              self->showDynamicViewWithShowState(ShowTable);
              dispatchMain([self] {
                if (self) self->endHeaderRefreshing();
              });
            },
            failed);
      },
      failed);
}

// Reloads with both flags off: the present rows stay visible in place of the loading view, and the
// cache is passed over so that the service is really asked.
void ZQListenerDynamicVC::pullToRefresh() {
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    QPointer<ZQListenerDynamicVC> self(this);
    dispatchMain([self] {
      // The spinner has to be ended here, since no request follows that would do it. The tip is
      // shown even if the screen has gone meanwhile.
      if (self) self->endHeaderRefreshing();
      ZQTranslucenceView::showTipsWithTitle(kFeedNoNetwork, QStringLiteral("wifi_home"));
    });
    return;
  }
  if (ZQUserManager::shareUserManager().clientIsLogin()) loadFollowersDynamicsWithLoading(false, false);
  else loadHottestAnnouncerDynamicsWithLoading(false, false);
}

// Asks for the page after the last dynamic shown and adds it to the end of the list. The
// first-page loads pass "H"; this one passes "T" together with the last dynamic's id.
void ZQListenerDynamicVC::loadMore() {
  QPointer<ZQListenerDynamicVC> self(this);
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    dispatchMain([self] {
      if (self) {
        if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      }
      ZQTranslucenceView::showTipsWithTitle(kFeedNoNetwork, QStringLiteral("wifi_home"));
    });
    return;
  }
  // Falls back to 0 when the list is empty or its last entry is null, so there is no id to
  // continue from.
  const qint64 referId = m_dynamicList.isEmpty() || !m_dynamicList.last() ? 0 : m_dynamicList.last()->dy_id;
  std::shared_ptr<ZQGetDynamicListApi> api;
  if (viewType.get() == HottestAnnouncers) {
    api = ZQGetDynamicListApi::initDynamicListApiWithType(1, 0, kPageSize, referId, QStringLiteral("T"));
  } else if (viewType.get() == Followed) {
    api = ZQGetDynamicListApi::initDynamicListApiWithType(2, ZQUserManager::shareUserManager().activeUserId(), kPageSize,
                                                          referId, QStringLiteral("T"));
  } else {
    // The recommendation types have no further pages, and recreateTableHeadViewWithType hides the
    // footer for them.
    return;
  }
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        const auto page = static_cast<ZQGetDynamicListApi&>(request).dynamicList.value_or(ZQList<ZQDynamic>());
        // The page is added to a copy, which then replaces the list whole. viewType is left alone,
        // so the table head is not rebuilt and the rows are reloaded by hand below.
        ZQList<ZQDynamic> all = self->m_dynamicList;
        all.append(page);
        self->setDynamicList(all);
        dispatchMain([self, count = page.size()] {
          if (!self) return;
          self->tableView()->reloadData();
          // The spinner ends first and the end mark is set after it, so that the mark is the
          // footer's final state for a short page.
          if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
          self->setFooterEndMarkForCount(count);
        });
      },
      [self](ZQRequest& request) {
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        // The tip needs no screen and is shown in either case; only the footer is behind the
        // guard. Ending its spinner without an end mark lets the user try the same page again.
        dispatchMain([self, error] {
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
          if (self) {
            if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
          }
        });
      });
}

// The rows on screen belong to the former login state, so the loading view covers them at once and
// the cache is not consulted before the request.
void ZQListenerDynamicVC::handleLoginChange() {
  if (ZQUserManager::shareUserManager().clientIsLogin()) loadFollowersDynamicsWithLoading(true, false);
  else loadHottestAnnouncerDynamicsWithLoading(true, false);
}

// Takes a deleted dynamic out of the cache and the list. Records are matched by dy_id and not by
// pointer, so a separate copy of the same dynamic is found too. A notification without a record is
// ignored.
void ZQListenerDynamicVC::handleDeleteDynamic(const Notification& notification) {
  if (!notification.userInfo || !notification.userInfo->contains(QStringLiteral("delDynamic"))) return;
  const auto deleted = notification.userInfo->value(QStringLiteral("delDynamic")).value<std::shared_ptr<ZQDynamic>>();
  if (!deleted) return;
  for (int i = 0; i < m_dynamicList.size(); ++i) {
    if (!m_dynamicList.at(i) || m_dynamicList.at(i)->dy_id != deleted->dy_id) continue;
    ZQCacheHelper::deleteSingleDynamicWithUserId(ZQUserManager::shareUserManager().activeUserId(), deleted->dy_id);
    ZQList<ZQDynamic> copy = m_dynamicList;
    copy.removeAt(i);
    setDynamicList(copy);
    // With rows left a plain reload will do; when the last one has gone the feed is asked for
    // again, without the loading view or the cache.
    if (m_dynamicList.isEmpty()) loadFollowersDynamicsWithLoading(false, false);
    else tableView()->reloadData();
    // The search ends at the first match, as the index no longer fits the list once an entry has
    // been removed.
    return;
  }
}

// Runs on each assignment of viewType. The head goes in before the rows are reloaded, and both are
// made from the same type.
void ZQListenerDynamicVC::reloadView() {
  tableView()->setTableHeaderView(nullptr);
  recreateTableHeadViewWithType(viewType.get());
  tableView()->reloadData();
}

// Builds the 170 high head: content down to the line at 149, then a 20 high strip in the page
// colour that sets it apart from the rows. The height is fixed while the hint's is measured, so a
// longer hint needs new numbers: in the login head the button's foot reaches the line once the
// label is 73 high (25 + 73 + 15 + 36 = 149).
ui::View* ZQListenerDynamicVC::makeHeadView(qint64 type) {
  const double w = feedScreenWidth();
  auto* head = new ui::View(QRectF(0, 0, tableView()->frame().width(), 170));
  head->setBackgroundColor(style::kWhite);
  if (type == HottestAnnouncers) {
    ui::Label* label = feedHeadLabel(loginHint());
    label->setFrame(feedHeadLabelFrame(label, 25, w));
    head->addSubview(label);
    auto* login = new ui::Button;
    login->setFrame(QRectF(12, label->frame().bottom() + 15, 180, 36));
    // Only the horizontal position changes here; the x of 12 in the frame is a placeholder, and y
    // stays 15 below the label.
    login->setCenter(QPointF(w / 2, login->center().y()));
    login->setTitle(QStringLiteral("立即登录"));
    login->setTitleColor(style::kWhite);
    login->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
    login->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_button")));
    login->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_click_button")), ui::StateHighlighted);
    QPointer<ZQListenerDynamicVC> self(this);
    login->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
      if (self) self->onLoginButton();
    });
    head->addSubview(login);
  } else {
    auto* image = new ui::ImageView;
    image->setFrame(QRectF(0, 25, 44, 44));
    image->setImage(ui::ImageStore::named(QStringLiteral("remind_icon")));
    // Centred sideways only. The icon ends at y 69, so the hint starts at 79 and, at its least
    // height of 50, ends at 129.
    image->setCenter(QPointF(w / 2, image->center().y()));
    head->addSubview(image);
    ui::Label* label = feedHeadLabel(type == FollowsNobody ? followsNobodyHint() : quietHint());
    label->setFrame(feedHeadLabelFrame(label, image->frame().bottom() + 10, w));
    head->addSubview(label);
  }
  auto* line = new ui::View(QRectF(0, 149, w, 1));
  line->setBackgroundColor(style::kSeparator);
  head->addSubview(line);
  auto* strip = new ui::View(QRectF(0, 150, w, 20));
  strip->setBackgroundColor(style::kPageBackground);
  head->addSubview(strip);
  return head;
}

// The followed feed has no head; the other three types get one. The footer is hidden for the
// recommendations and shown again for the feeds, so it follows each change of type.
void ZQListenerDynamicVC::recreateTableHeadViewWithType(qint64 type) {
  const bool recommendations = type == FollowsNobody || type == FollowedQuiet;
  if (type == HottestAnnouncers || recommendations) tableView()->setTableHeaderView(makeHeadView(type));
  else tableView()->setTableHeaderView(nullptr);
  if (ZQRefreshFooter* f = footer(tableView())) f->setHidden(recommendations);
}

// Gives a row's height from its text, which is measured at a width of 288. With no text at all the
// row is 150 high. A text 19 high gives 169; anything above 21 is counted as 40, so a long text
// gives 190 however many lines it has.
double ZQListenerDynamicVC::heightForDynamic(const ZQDynamic& dynamic) {
  const QString raw = dynamic.dy_des;
  if (raw.isEmpty()) return 150;
  QString t = raw.trimmed();
  // Line breaks are removed without a space in their place, so "a\nb" is measured as "ab". A text
  // made only of blanks becomes empty here, although it passed the test above.
  t.remove(QLatin1Char('\n'));
  double h = 0;
  if (!t.isEmpty()) {
    ui::TextAttributes attributes;
    attributes.font = ui::TextMetrics::shared().font(style::kBodyFontSize);
    h = ui::TextMetrics::shared()
            .boundingRect(ui::AttributedString(t, attributes), QSizeF(288, 1000), ui::LineBreakMode::WordWrap)
            .height();
    if (h > 21) h = 40;
  }
  // The second form serves texts made only of blanks: h is 0, so the row is 145 high.
  return !t.isEmpty() ? 150 + h : 155 + h - 10;
}

std::shared_ptr<ZQDynamic> ZQListenerDynamicVC::dynamicAtRow(int row) const {
  // The anonymous feed has a title in row 0, so its row 1 is entry 0. The title row itself gives
  // index -1 and therefore null, as does a row past the end.
  const int index = viewType.get() == HottestAnnouncers ? row - 1 : row;
  return index >= 0 && index < m_dynamicList.size() ? m_dynamicList.at(index) : nullptr;
}

int ZQListenerDynamicVC::numberOfSectionsInTableView(ui::TableView*) {
  return viewType.get() == HottestAnnouncers || viewType.get() == Followed ? 1 : 2;
}

int ZQListenerDynamicVC::numberOfRowsInSection(ui::TableView*, int section) {
  switch (viewType.get()) {
    case Followed: return int(m_dynamicList.size());
    case HottestAnnouncers: return int(m_dynamicList.size()) + 1;
    // The recommendations have two sections. Four announcers make six rows in the first: the
    // title, rows 1 to 4, and the link to more in row 5. The second is always the title, the panel
    // of squares and its link.
    default: return section == 0 ? int(m_hotAnnouncers.size()) + 2 : 3;
  }
}

double ZQListenerDynamicVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  const qint64 type = viewType.get();
  if (type == Followed || type == HottestAnnouncers) {
    if (type == HottestAnnouncers && path.row == 0) return 30;
    const auto d = dynamicAtRow(path.row);
    return d ? heightForDynamic(*d) : 150;
  }
  if (path.row == 0) return 30;
  if (path.section == 0) return path.row <= m_hotAnnouncers.size() ? 62 : 46;
  // The panel's height grows with the screen: 260 at a width of 320, about 304.7 at 375. The same
  // formula sizes the panel in cellForRowAtIndexPath, so the two have to change together.
  return path.row == 1 ? feedScreenWidth() / 320 * 260 : 46;
}

ui::TableViewCell* ZQListenerDynamicVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto title = [table](const QString& text) {
    const QString id = QStringLiteral("topTitle");
    // The cast is unchecked, here and for the other cells below, so each reuse id must stay tied
    // to one cell class.
    auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(id));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, id, false);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      // Title rows take no touches, which keeps them from being selected.
      cell->setUserInteractionEnabled(false);
    }
    cell->setTitleText(text);
    return static_cast<ui::TableViewCell*>(cell);
  };
  auto bottom = [table](const QString& text) {
    const QString id = QStringLiteral("bottomTitle");
    auto* cell = static_cast<ZQRecommandViewBottomTitleCell*>(table->dequeueReusableCell(id));
    if (!cell) {
      cell = new ZQRecommandViewBottomTitleCell(ui::TableViewCell::Style::Default, id);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    cell->setItemTitle(text);
    return static_cast<ui::TableViewCell*>(cell);
  };
  const qint64 type = viewType.get();
  if (type == Followed || type == HottestAnnouncers) {
    if (type == HottestAnnouncers && path.row == 0) return title(QStringLiteral("主播动态"));
    const QString id = QStringLiteral("commentCell");
    auto* cell = static_cast<ZQMsgCommentCell*>(table->dequeueReusableCell(id));
    if (!cell) {
      cell = new ZQMsgCommentCell(ui::TableViewCell::Style::Default, id);
      // The delegate and cell type are the same for every row and are set once. The dynamic and
      // the head block are set on each use, because a reused cell carries those of its former row.
      cell->setDelegate(this, this);
      cell->setCellType(ZQMsgCommentCell::DynamicFeed);
    }
    cell->setCellDataWithDynamic(dynamicAtRow(path.row));
    QPointer<ZQListenerDynamicVC> self(this);
    cell->setHeadTouchBlock([self](const std::shared_ptr<ZQDynamic>& d) {
      if (self) self->openAuthor(d);
    });
    return cell;
  }
  if (path.section == 0) {
    if (path.row == 0) return title(QStringLiteral("热门主播"));
    // Row 0 is the title, so announcers fill rows 1 to size and the first row past them is the
    // link.
    if (path.row > m_hotAnnouncers.size()) return bottom(QStringLiteral("查看更多推荐主播"));
    const QString id = QStringLiteral("announcerCell");
    auto* cell = static_cast<ZQAnnouncerListCell*>(table->dequeueReusableCell(id));
    if (!cell) {
      cell = new ZQAnnouncerListCell(ui::TableViewCell::Style::Default, id);
      cell->setCellDelegate(this, this);
      cell->setType(0);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
      cell->setLinesColorWithColor(style::kSeparator);
    }
    cell->setupCellAnnouncerWithData(m_hotAnnouncers.at(path.row - 1));
    return cell;
  }
  if (path.row == 0) return title(QStringLiteral("热门节目"));
  if (path.row == 2) return bottom(QStringLiteral("查看更多节目推荐"));
  const QString id = QStringLiteral("groupProgrammesCell");
  ui::TableViewCell* cell = table->dequeueReusableCell(id);
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  // Rebuilt on every use.
  const QList<ui::View*> old = cell->contentView()->subviews();
  for (ui::View* v : old) {
    v->removeFromSuperview();
    v->deleteLater();
  }
  const double w = feedScreenWidth();
  const QRectF b = cell->contentView()->bounds();
  auto* group = new ZQEntityGroupView(QRectF(b.x(), b.y(), w, w / 320 * 260));
  group->setDelegate(this, this);
  ZQList<ZQBaseModel> items;
  // The panel takes base model pointers, so the list is converted one by one; the programmes
  // themselves are shared, not copied.
  for (const auto& p : m_hotProgrammes) items.append(p);
  group->setupEmtityGroupViewWithEntitys(items);
  cell->contentView()->addSubview(group);
  return cell;
}

void ZQListenerDynamicVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  auto* row = qobject_cast<ZQAnnouncerListCell*>(cell);
  // The last announcer, row 4 of four, sits right above the link row and is drawn without lines.
  // The cast gives null for title and link cells, so those pass through untouched.
  if (row && path.section == 0 && path.row == m_hotAnnouncers.size()) row->hideAllLines();
}

// Takes over the screen it is given: without a navigation controller the screen is deleted, so
// callers must not use the pointer afterwards.
void ZQListenerDynamicVC::push(ui::ViewController* screen) {
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(screen, true);
  else delete screen;
}

void ZQListenerDynamicVC::openAuthor(const std::shared_ptr<ZQDynamic>& d) {
  if (!d) return;
  // The centre expects an announcer, so one is made from the author's id, name and cover in the
  // dynamic; its other fields keep their defaults.
  auto author = std::make_shared<ZQAnnouncer>();
  author->aId = d->dy_userId;
  author->nickName = d->dy_nickName;
  author->cover = d->dy_userCover;
  QPointer<ZQListenerDynamicVC> self(this);
  dispatchMain([self, author] {
    if (!self) return;
    auto* centre = new ZQPersonalCenterVC(1);
    centre->setCurAnnouncer(author);
    self->push(centre);
  });
}

// A dynamic opens its detail, sharing the record held in this list. In the recommendations an
// announcer opens its centre and the link rows open the full lists. The panel row does nothing
// here, since its squares report their own taps to didTouchEntityViewData.
void ZQListenerDynamicVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const qint64 type = viewType.get();
  if (type == Followed || (type == HottestAnnouncers && path.row >= 1)) {
    const auto d = dynamicAtRow(path.row);
    if (!d) return;
    // An empty item name is read as an item that is gone, and the tip takes the place of the
    // detail.
    if (d->dy_entityName.isEmpty()) {
      ZQTranslucenceView::showTipsWithTitle(kFeedGone, QString());
      return;
    }
    auto* detail = new ZQDynamicDetailVC;
    detail->setCurDynamic(d);
    detail->setTitle(QStringLiteral("动态详情"));
    push(detail);
  } else if (type != HottestAnnouncers && path.section == 0 && path.row >= 1) {
    if (path.row <= m_hotAnnouncers.size()) {
      auto* centre = new ZQPersonalCenterVC(1);
      centre->setCurAnnouncer(m_hotAnnouncers.at(path.row - 1));
      push(centre);
    } else {
      auto* list = new ZQAnnouncerListVC;
      list->setViewType(1);
      list->setTitle(QStringLiteral("推荐主播"));
      push(list);
    }
  } else if (type != HottestAnnouncers && path.section == 1 && path.row == 2) {
    auto* list = new ZQProgrammeListVC;
    list->setViewType(1);
    list->setTitle(QStringLiteral("节目推荐"));
    push(list);
  }
  table->deselectRowAtIndexPath(path, true);
}

// Applies the same empty-name test as row selection, then leaves the opening to the cover's
// handler, which also copes with a null cell or dynamic.
void ZQListenerDynamicVC::didClickWholeEntityViewInCell(ZQMsgCommentCell* cell) {
  if (cell && cell->dynamic() && cell->dynamic()->dy_entityName.isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(kFeedGone, QString());
    return;
  }
  didClickEntityCoverInCell(cell);
}

// Opens the item a dynamic is about, by its type. Books and programmes are looked up in local
// storage first and asked for only when not found there; a group post is opened by its id alone.
// Other types do nothing.
void ZQListenerDynamicVC::didClickEntityCoverInCell(ZQMsgCommentCell* cell) {
  const auto d = cell ? cell->dynamic() : nullptr;
  if (!d) return;
  QPointer<ZQListenerDynamicVC> self(this);
  if (d->dy_entityType == EntityTypeBook) {
    if (auto stored = ZQDataManager::shareDataManger().getOneBookDetailInfoWithBookId(d->dy_entityId)) {
      push(new ZQBBookDetailVC(stored));
      return;
    }
    auto book = std::make_shared<ZQBook>();
    book->bId = d->dy_entityId;
    getBookDetailDataWithBook(
        book,
        [self](std::shared_ptr<ZQBookDetail> detail, ZQList<ZQAnnouncer>) {
          // The reply may come after the screen has gone, or without a detail; in both cases
          // nothing is opened.
          if (self && detail) self->push(new ZQBBookDetailVC(detail));
        },
        [](ZQErrorPtr error) { ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString()); });
  } else if (d->dy_entityType == EntityTypeAlbum || d->dy_entityType == EntityTypeProgramme) {
    const QString announcer = d->dy_entityAnnouncer;
    if (auto stored = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(d->dy_entityId)) {
      // The announcer's name comes from the dynamic in both cases, for a stored programme and for
      // one just received, so it replaces the one in the record.
      stored->nickName = announcer;
      push(new ZQLProgrammeDetailVC(stored));
      return;
    }
    auto api = ZQProgramDetailApi::initWithProgramId(d->dy_entityId);
    api->startWithProcessedCompletionBlockWithSuccess(
        [self, announcer](ZQRequest& request) {
          const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
          // The key has to stay spelled as it is in the reply. A reply that is not an object
          // becomes an empty one, and the lookup then gives an undefined value.
          auto programme = ZQProgramme::getProgrammeDetailWithDataSource(reply.toObject().value(QLatin1String("ablumn")));
          if (!programme || !self) return;
          programme->nickName = announcer;
          self->push(new ZQLProgrammeDetailVC(programme));
        },
        [](ZQRequest& request) {
          const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
        });
  } else if (d->dy_entityType == EntityTypeGroupPost) {
    push(new ZQLGDynamicDetailVC(d->dy_entityId));  // a listener's group post
  }
}

void ZQListenerDynamicVC::didTouchEntityViewData(const std::shared_ptr<ZQBaseModel>& item) {
  // A square never filled hands over null, for which the cast gives null as well, so such a tap
  // opens nothing.
  if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(item)) push(new ZQLProgrammeDetailVC(programme));
}

// Opens the same centre as selecting the row does, but takes the announcer from the cell and so
// needs no row number.
void ZQListenerDynamicVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  if (!cell || !cell->cellData()) return;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(cell->cellData());
  push(centre);
}

void ZQListenerDynamicVC::didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer,
                                                    ZQAnnouncerListCell* cell) {
  if (!announcer) return;
  // An accepted unfollow marks the stored recommended row; an accepted follow drops the
  // stored recommended announcers, so the next cached read asks the service again.
  followFromAnnouncerRow(this, announcer, cell, QStringLiteral("取消关注"), [announcer](bool unfollowed) {
    if (unfollowed) {
      ZQDBManager::shareDBManager().updateListenBarAnnouncerFollowStateWithAnnouncerId(announcer->aId, kFeedAnnouncerType, 0);
    } else {
      ZQDBManager::shareDBManager().deleteAllAnnouncersInListenBarWithType(kFeedAnnouncerType);
    }
  });
}

// Nothing is reloaded here: the feed changes when the login notice reaches handleLoginChange.
void ZQListenerDynamicVC::onLoginButton() { checkloginWithVC(this); }

}  // namespace zq
