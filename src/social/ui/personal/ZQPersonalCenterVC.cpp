/*
 * Builds a person's centre as an outer table: the head is its table header, the tab bar its
 * section header, and its cell holds a sideways paging container with four child pages. Scrolling
 * is handed between the outer table and the pages' own tables at a pin point computed by
 * ZQPersonalCenterLinkage. m_announcer is the shared record behind the head, buttons and count
 * rows; replies from the account service and login changes update it. m_selectedIndex keeps the
 * bar, the container and the loaded page in step. viewDidLoad has to create the table, buttons and
 * pages before it requests data, because the replies write into them.
 */
#include "social/ui/personal/ZQPersonalCenterVC.h"

#include <QVariantMap>

#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/login/ZQRegisterViewController.h"
#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQChatSession.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQFollowManager.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"
#include "social/ui/announcers/ZQReportAnnouncerVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/ZQSocialStyle.h"
#include "social/ui/personal/ZQPersonCenterDynamicVC.h"
#include "social/ui/personal/ZQPersonalCenterFansVC.h"
#include "social/ui/personal/ZQPersonalCenterFollowVC.h"
#include "social/ui/personal/ZQPersonalCenterLinkage.h"
#include "social/ui/personal/ZQPersonalCenterMainPageVC.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

namespace {
ui::ImageView* centreImageView(const QRectF& frame) {
  auto* v = new ui::ImageView;
  v->setFrame(frame);
  return v;
}
using Linkage = ZQPersonalCenterLinkage;
const QString kCentreCellId = QStringLiteral("cell");
// Starting height of the follow and letter buttons inside the head. refreshHeadView moves them
// later, so code that lays them out again must read the current y from the frame.
constexpr double kCentreButtonsY = 202;

double centreScreenWidth() { return Device::profile().width; }
ui::Image centreImage(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

// Rim look shared by the letter button and the followed state of the follow button. setFollowState
// takes the border away again when it returns to the orange look.
void centreAddBtnRim(ui::Button* button) {
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  button->setTitleColor(style::kTextBlack, ui::StateNormal);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(style::social::kPersonalButtonBorder);
}
}  // namespace

// The order is a contract: the Tab indexes, the page list in createPages and the container's
// offsets all follow it.
const QStringList& ZQPersonalCenterVC::tabTitles() {
  static const QStringList titles{QStringLiteral("主页"), QStringLiteral("动态"), QStringLiteral("关注"),
                                  QStringLiteral("粉丝")};
  return titles;
}

ZQPersonalCenterVC::ZQPersonalCenterVC(qint64 type, QObject* parent) : ZQBaseVC(parent), m_type(type) {
  // The art is registered before any view here looks up an image by name.
  registerPersonalCentreArt();
  setTitle(QStringLiteral("个人中心"));
}

// The observers added in viewDidLoad capture a bare this, so a notification arriving after
// destruction would call into a dead object unless they are removed.
ZQPersonalCenterVC::~ZQPersonalCenterVC() { NotificationCenter::defaultCenter().removeObserver(this); }

// m_isLogin is a cached answer and goes stale on its own; handleUserLoginChange calls this again
// before anything reads it.
void ZQPersonalCenterVC::checkoutLoginState() {
  m_isLogin = ZQUserManager::shareUserManager().activeUserId() != kAnonymousUserId;
}

// The anonymous id is ruled out explicitly. Otherwise an anonymous person would match while nobody
// is logged in and the centre would pass for the user's own.
bool ZQPersonalCenterVC::isOwnCentre() const {
  const qint64 active = ZQUserManager::shareUserManager().activeUserId();
  return m_announcer && m_announcer->aId == active && active != kAnonymousUserId;
}

// Used for the bar, for its header and for the container's height, so the three have to take it
// from here to fit together.
double ZQPersonalCenterVC::segmentHeight() const { return currentResolution() < 5 ? 38 : 46; }

double ZQPersonalCenterVC::pinPoint() const {
  // The pin point moves with the head's height, so it must be asked for again after the head grows
  // or shrinks. Before the head exists, the height for another person's centre stands in.
  return Linkage::pinPoint(m_headView ? m_headView->frame().height() : ZQMineHeadView::kOtherHeadHeight);
}

// ---- Views ----------------------------------------------------------------------------------

ui::TableView* ZQPersonalCenterVC::contentTableView() {
  if (m_contentTableView) return m_contentTableView;
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(view()->bounds());
  table->setBackgroundColor(style::kPageBackground);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setScrollEnabled(true);
  // Stored before the data source, delegate and header are set, so that a callback during those
  // calls finds this table and does not build a second one.
  m_contentTableView = table;
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  table->setTableHeaderView(headView());
  return table;
}

ZQMineHeadView* ZQPersonalCenterVC::headView() {
  if (m_headView) return m_headView;
  // The own centre is known by the person alone here: the head's height is fixed once.
  const double h = isOwnCentre() ? ZQMineHeadView::kOwnHeadHeight : ZQMineHeadView::kOtherHeadHeight;
  // Owned by the screen until the table takes it as its header.
  auto* head = new ZQMineHeadView(QRectF(0, 0, view()->frame().width(), h), this);
  head->setDelegate(this, this);
  head->setBackgroundColor(style::kWhite);
  head->setupShowContentWithUser(nullptr, 2);
  QPointer<ZQPersonalCenterVC> self(this);
  // The head reports the frame it wants when its text is expanded or folded; the screen does the
  // resizing, as the table and the buttons must follow.
  head->setRefreshHeadViewBlock([self](bool expanding, const QRectF& frame) {
    if (self) self->refreshHeadView(expanding, frame);
  });
  m_headView = head;
  return head;
}

ZQSegement* ZQPersonalCenterVC::segement() {
  if (m_segement) return m_segement;
  // The bar is created with TabFans singled out, the same index at which hideFansBadgeWithCount
  // looks for the badge button.
  auto* bar = ZQSegement::initInstanceForPersonCenterWithFrame(
      QRectF(0, 0, view()->frame().width(), segmentHeight()), tabTitles(), {TabFans});
  bar->setDelegate(this, this);
  bar->setBackgroundColor(style::kWhite);
  // Stored before the index is set, so a callback from the bar reaches the finished member; its
  // index equals m_selectedIndex and is ignored.
  m_segement = bar;
  bar->setSelectedIndex(m_selectedIndex);
  return bar;
}

ZQScrollView* ZQPersonalCenterVC::segmentContainerView() {
  if (m_segmentContainerView) return m_segmentContainerView;
  const double w = view()->frame().width();
  const double t = contentTableView()->frame().height();
  auto* container = new ZQScrollView;
  // Leaves room for the pinned tab bar and the 44 high navigation bar: a 667 high table with a 46
  // high bar gives 577.
  container->setFrame(QRectF(0, 0, w, t - segmentHeight() - 44));
  container->setBackgroundColor(style::kPageBackground);
  // Four page widths, one for each tab; a new tab needs this factor changed too.
  container->setContentSize(QSizeF(4 * w, container->frame().height()));
  container->setPagingEnabled(true);
  container->setBounces(false);
  container->setShowsHorizontalScrollIndicator(false);
  container->setDelegate(this, this);
  // A tab chosen before the view was built starts in place: index 2 at a width of 375 gives an
  // offset of 750.
  if (m_selectedIndex != 0) container->setContentOffset(QPointF(m_selectedIndex * w, 0));
  m_segmentContainerView = container;
  return container;
}

ui::View* ZQPersonalCenterVC::navBar() {
  // Starts hidden and transparent, both of which scrollViewDidScroll reverses once the table has
  // moved far enough.
  if (m_navBar) return m_navBar;
  const double w = view()->frame().width();
  const double ws = centreScreenWidth();
  auto* bar = new ui::View(QRectF(0, 20, w, 44));
  // The background begins 20 above the bar and is 64 high, so clipping would cut off the strip
  // behind the status area.
  bar->setClipsToBounds(false);
  bar->setHidden(true);
  bar->setAlpha(0);
  auto* background = centreImageView(QRectF(0, -20, w, 64));
  background->setImage(ui::ImageStore::named(ZQTools::getNaviBgImageName()));
  bar->addSubview(background);
  auto* back = new ui::Button;
  back->setFrame(QRectF(0, 0, 40, 40));
  back->setImageEdgeInsets(ui::EdgeInsets{8, 10, 8, 17});
  back->setCenter(QPointF(22, 22));
  back->setImage(centreImage("back_icon"));
  back->setImage(centreImage("back_click"), ui::StateHighlighted);
  back->setExclusiveTouch(true);
  back->setAccessibilityLabel(QStringLiteral("返回按钮"));
  ui::NavigationController::markBackControl(back);
  QPointer<ZQPersonalCenterVC> self(this);
  back->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickBackButton();
  });
  bar->addSubview(back);
  m_navBarLabel = new ui::Label;
  m_navBarLabel->setFrame(QRectF(60, 0, w - 120, 44));
  m_navBarLabel->setBackgroundColor(style::kClear);
  m_navBarLabel->setTextColor(style::kWhite);
  m_navBarLabel->setTextAlignment(ui::TextAlignment::Center);
  m_navBarLabel->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  // The person may not be known yet, so the title can start empty; fetchAnnouncerInfo sets it from
  // the reply.
  m_navBarLabel->setText(m_announcer ? m_announcer->nickName : QString());
  bar->addSubview(m_navBarLabel);
  auto* more = new ui::Button;
  more->setFrame(QRectF(ws - 40, 5, 34, 34));
  more->setImage(centreImage("top_more"));
  more->setAccessibilityLabel(QStringLiteral("更多"));
  more->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->moreAction();
  });
  bar->addSubview(more);
  m_navBar = bar;
  return bar;
}

// Back and share are added to the screen's view and stay put while the table scrolls; follow and
// letter are added to the head and scroll away with it. It runs after the table was added, so the
// fixed buttons lie above the table.
void ZQPersonalCenterVC::initActionButtons() {
  const double ws = centreScreenWidth();
  QPointer<ZQPersonalCenterVC> self(this);
  m_backButton = new ui::Button;
  m_backButton->setFrame(QRectF(2, 34, 40, 40));
  m_backButton->setImageEdgeInsets(ui::EdgeInsets{8, 10, 8, 17});
  m_backButton->setImage(centreImage("back_icon"));
  m_backButton->setImage(centreImage("back_click"), ui::StateHighlighted);
  m_backButton->setAccessibilityLabel(QStringLiteral("返回按钮"));
  ui::NavigationController::markBackControl(m_backButton);
  m_backButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickBackButton();
  });
  view()->addSubview(m_backButton);

  m_followButton = new ui::Button;
  // On a 375 wide screen this runs from 63.5 to 310.5, which centres the wide form to within half
  // a point.
  m_followButton->setFrame(QRectF(ws / 2 - 124, kCentreButtonsY, 247, 40));
  m_followButton->setBackgroundColor(style::kLightOrange);
  m_followButton->layer().setCornerRadius(20);
  m_followButton->setClipsToBounds(true);
  m_followButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_followButton->setImage(centreImage("add"));
  m_followButton->setTitle(QStringLiteral(" 关注"));
  m_followButton->setTitleColor(style::kWhite);
  // A double click follows once: its second click would follow again, or ask to unfollow
  // when the service has already answered the first.
  m_followButton->setIgnoresRepeatedTaps(true);
  m_followButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickFollowButton();
  });
  headView()->addSubview(m_followButton);

  m_chatButton = new ui::Button;
  // Left half of the button row: at a width of 375 it spans 10 to 177.5, and the narrow follow
  // button from setFollowState starts at 197.5.
  m_chatButton->setFrame(QRectF(10, kCentreButtonsY, ws / 2 - 20, 40));
  m_chatButton->setBackgroundColor(style::kWhite);
  m_chatButton->layer().setCornerRadius(20);
  m_chatButton->setClipsToBounds(true);
  m_chatButton->setImage(centreImage("personage_message"));
  m_chatButton->setTitle(QStringLiteral(" 私信"));
  centreAddBtnRim(m_chatButton);
  m_chatButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickChatButton();
  });
  // Stays hidden until setFollowState finds that a letter may be offered.
  m_chatButton->setHidden(true);
  headView()->addSubview(m_chatButton);

  m_shareButton = new ui::Button;
  m_shareButton->setFrame(QRectF(ws - 40, 36, 34, 34));
  m_shareButton->setImage(centreImage("top_more"));
  m_shareButton->setAccessibilityLabel(QStringLiteral("更多"));
  m_shareButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->moreAction();
  });
  view()->addSubview(m_shareButton);
}

void ZQPersonalCenterVC::createPages() {
  // Same order as the tabs. The typed accessors below cast by index, so a swapped entry would make
  // them return null.
  const QList<ZQPersonalCenterChildVC*> pages{new ZQPersonalCenterMainPageVC, new ZQPersonCenterDynamicVC,
                                              new ZQPersonalCenterFollowVC, new ZQPersonalCenterFansVC};
  ZQScrollView* container = segmentContainerView();
  const double w = view()->frame().width();
  const double c = container->frame().height();
  for (int i = 0; i < pages.size(); ++i) {
    ZQPersonalCenterChildVC* page = pages.at(i);
    pageTrackingState(page).trackingParams = QVariantList{m_announcer ? m_announcer->aId : 0};
    // Each page sits at its index times the width, which lets scrollViewDidEndDecelerating recover
    // the index from the offset.
    page->refreshViewFrame(QRectF(i * w, 0, w, c - 22));
    page->view()->setBackgroundColor(style::kClear);
    container->addSubview(page->view());
    addChildViewController(page);
    // The centre is set after the page's view has been put in the container, so code that runs
    // while that view loads cannot count on superVC().
    page->setSuperVC(this);
    page->myTableView()->setShowsVerticalScrollIndicator(true);
    m_pages.append(page);
  }
}

// Gives null for an index out of range, before createPages has run and for a page that has been
// destroyed; callers have to check.
ZQPersonalCenterChildVC* ZQPersonalCenterVC::page(int index) const {
  return index >= 0 && index < m_pages.size() ? m_pages.at(index).data() : nullptr;
}
ZQPersonalCenterMainPageVC* ZQPersonalCenterVC::mainPage() const {
  // The typed accessors return null both for a missing page and for one of another class.
  return qobject_cast<ZQPersonalCenterMainPageVC*>(page(TabHome));
}
ZQPersonCenterDynamicVC* ZQPersonalCenterVC::dynamicPage() const {
  return qobject_cast<ZQPersonCenterDynamicVC*>(page(TabDynamics));
}
ZQPersonalCenterFollowVC* ZQPersonalCenterVC::followPage() const {
  return qobject_cast<ZQPersonalCenterFollowVC*>(page(TabFollows));
}
ZQPersonalCenterFansVC* ZQPersonalCenterVC::fansPage() const {
  return qobject_cast<ZQPersonalCenterFansVC*>(page(TabFans));
}

// ---- Life cycle -----------------------------------------------------------------------------

void ZQPersonalCenterVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  adpatIOS_Seven();
  // Later code uses m_announcer without a check, so a centre opened without a person gets an empty
  // record here, before any view or request needs it.
  if (!m_announcer) m_announcer = std::make_shared<ZQAnnouncer>();
  // Must come before the views are updated, as the follow button's state depends on m_isLogin.
  checkoutLoginState();
  view()->addSubview(contentTableView());
  initActionButtons();
  createPages();

  auto& centre = NotificationCenter::defaultCenter();
  centre.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                     [this](const Notification&) { handleUserLoginChange(); });
  centre.addObserver(this, QString::fromLatin1(kZQMessageCenterNotificationNewFansNotification), nullptr,
                     [this](const Notification& n) { handleNewFansNotification(n); });
  centre.addObserver(this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
                     [this](const Notification& n) { followStateChanged(n); });

  auto* swipe = new ui::SwipeGestureRecognizer;
  swipe->direction = ui::SwipeGestureRecognizer::Up;
  QPointer<ZQPersonalCenterVC> self(this);
  swipe->addTarget([self](ui::GestureRecognizer* recognizer) {
    auto* s = qobject_cast<ui::SwipeGestureRecognizer*>(recognizer);
    if (self && s && s->direction == ui::SwipeGestureRecognizer::Up) self->swipSelfView();
  });
  view()->addGestureRecognizer(swipe);
  // Added after the back and share buttons so that the bar covers them when it fades in.
  view()->addSubview(navBar());

  // Comes after createPages because it addresses the home page and the preset tab directly;
  // without pages it would return with nothing loaded.
  requestAnnouncerInfo();

  if (isOwnCentre()) {
    // If the opener gave no count, the unread messages are fetched. A known count, say 3, is
    // posted as the notification this screen itself observes, so the badge and the fans page are
    // updated along the same path in both cases.
    if (m_newFansCount < 1) {
      ZQMessageCenter::shareMessageCenter().getUnreadMessageFromServerComplete(nullptr, nullptr);
    } else {
      centre.post(QString::fromLatin1(kZQMessageCenterNotificationNewFansNotification), this,
                  QVariantMap{{QString::fromLatin1(kNoticeUnreadFansNoticeCountKey), m_newFansCount}});
    }
  }
}

void ZQPersonalCenterVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  // Redraws from the record already held and sends no request, so returning to the screen costs no
  // round trip for the person.
  updateAnnouncerInfo();
}

void ZQPersonalCenterVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  // Brings the bar back to the current tab. The bar's callback does nothing for an index equal to
  // m_selectedIndex, so this loads no page.
  segement()->setSelectedIndex(m_selectedIndex);
}

void ZQPersonalCenterVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  // Leaving with the fans tab open counts as having seen the new fans, so the badge goes back to
  // 0.
  if (m_selectedIndex == TabFans) hideFansBadgeWithCount(0);
}

// ---- The person's information ---------------------------------------------------------------

void ZQPersonalCenterVC::requestAnnouncerInfo() {
  // A preset tab is loaded here because no tab change will happen to trigger it. The home page is
  // handled separately below.
  if (m_selectedIndex != 0) {
    if (ZQPersonalCenterChildVC* preset = page(m_selectedIndex)) preset->requestDataSource();
  }
  QPointer<ZQPersonalCenterMainPageVC> home = mainPage();
  if (!home) return;
  // There is nothing to fetch for an anonymous person; the home page changes its display state and
  // the method ends. handleUserLoginChange fills in the id after a login.
  if (m_announcer->aId == kAnonymousUserId) {
    home->showViewDisplayState(3);
    return;
  }
  home->showViewDisplayState(0);
  // The home page waits for the person's information, but a failed request also runs this callback
  // while the centre exists, so the page is loaded either way.
  fetchAnnouncerInfo(false, [home] {
    if (home) home->loadMainPageData();
  });
}

// With countsOnly the reply touches the two counts and leaves the follow state, name and cover
// alone; otherwise the whole record and the views built on it are refreshed. The completion may be
// null. After success it runs even if the centre is gone, so it must guard its own pointers.
void ZQPersonalCenterVC::fetchAnnouncerInfo(bool countsOnly, std::function<void()> then) {
  QPointer<ZQPersonalCenterVC> self(this);
  // The account operation makes the reply the active user (and keeps it) only while its
  // id is still the active one when the reply comes, so a late reply after a logout or a
  // switch reinstates nobody.
  ZQAccountOperations::shareDataManger().getUserInfoWithUserId(
      m_announcer->aId,
      [self, countsOnly, then](const std::shared_ptr<ZQUser>& user) {
        if (!self) {
          if (then) then();
          return;
        }
        ZQAnnouncer& a = *self->m_announcer;
        if (countsOnly) {
          a.fansCount = user->fansCount;
          a.followsCount = user->attentionCount;
          self->refreshCountRows();
          if (then) then();
          return;
        }
        // A null description keeps the one already held; an empty but non-null one replaces it.
        if (!user->desrc.isNull()) a.desc = user->desrc;
        a.isShowForPersonalCenter = true;
        a.isFollowLogin = user->isFollowLogin;
        a.isFollow = user->isFollow;
        a.flag = user->userState;
        a.cover = user->cover;
        a.nickName = user->nickname;
        a.fansCount = user->fansCount;
        a.followsCount = user->attentionCount;
        // Called for its side effect: it creates the bar and with it m_navBarLabel, which the next
        // line uses.
        self->navBar();
        self->m_navBarLabel->setText(user->nickname);
        self->headView()->setupShowContentWithUser(self->m_announcer, 2);
        // Must follow the copying of flag and isFollowLogin, since setFollowState reads both from
        // the record. Without a login the state is treated as 0 whatever the reply says.
        self->setFollowState(self->m_isLogin ? a.isFollow : 0);
        self->refreshCountRows();
        if (then) then();
      },
      [self, then](const ZQErrorPtr&) {
        if (self && then) then();
      });
}

void ZQPersonalCenterVC::refreshCountRows() {
  // The head prints the counts too, so it is redrawn along with the two lists.
  headView()->setupShowContentWithUser(m_announcer, 2);
  // The fans and follows lists' count rows read the person's counts.
  for (int tab : {TabFollows, TabFans}) {
    // Pages whose view has not been loaded are skipped; they read the current counts when they
    // first draw.
    if (ZQPersonalCenterChildVC* p = page(tab); p && p->isViewLoaded()) p->myTableView()->reloadData();
  }
}

void ZQPersonalCenterVC::followStateChanged(const Notification& notification) {
  // A notification without user info, or without a person in it, gives null and is ignored on the
  // next check.
  const auto changed = notification.userInfo
                           ? notification.userInfo->value(QString::fromLatin1(kNotificationAnnouncerFollowStateChange))
                                 .value<std::shared_ptr<ZQAnnouncer>>()
                           : nullptr;
  if (!changed || !m_announcer || m_announcer->aId == kAnonymousUserId) return;
  // Whom the active user follows changed: the followed person's fans, and the user's own
  // follows.
  QList<int> stale;
  // Following somebody from that person's centre makes the fans tab stale; following anyone while
  // the own centre is open makes the follows tab stale.
  if (changed->aId == m_announcer->aId) stale.append(TabFans);
  if (isOwnCentre()) stale.append(TabFollows);
  if (stale.isEmpty()) return;
  for (int tab : stale) {
    ZQPersonalCenterChildVC* p = page(tab);
    if (!p) continue;
    // Both steps are needed: the empty array makes the next request start from the first page, and
    // the flag lets requestDataSource pass its early return.
    p->dataSourceArray().clear();
    p->setNeedUpdateDataSource(true);
    // A tab out of sight is left marked and loads when selectPage opens it.
    if (tab == m_selectedIndex) p->requestDataSource();
  }
  // The follow state is the one just accepted; the counts are the service's.
  fetchAnnouncerInfo(true, nullptr);
}

void ZQPersonalCenterVC::updateAnnouncerInfo() {
  // This comes before the hiding below, because setFollowState may itself show the letter button.
  if (!m_isLogin) setFollowState(0);
  if (isOwnCentre()) {
    if (m_chatButton) m_chatButton->setHidden(true);
    if (m_followButton) m_followButton->setHidden(true);
  }
  updatePersonalCenterInfo();
}

void ZQPersonalCenterVC::updatePersonalCenterInfo() {
  // Rebuilds the head and the outer table from m_announcer without asking the service.
  if (!m_announcer) return;
  headView()->setupShowContentWithUser(m_announcer, 2);
  contentTableView()->reloadData();
}

void ZQPersonalCenterVC::handleUserLoginChange() {
  checkoutLoginState();
  // A centre opened while nobody was logged in takes on the user who has just logged in. A centre
  // that already has a person keeps that person.
  if (m_announcer->aId == kAnonymousUserId) {
    if (const auto active = ZQUserManager::shareUserManager().activeUser()) {
      m_announcer->aId = active->userId;
      m_announcer->nickName = active->nickname;
    }
  }
  for (int i = 0; i < m_pages.size(); ++i) {
    ZQPersonalCenterChildVC* p = page(i);
    if (!p) continue;
    // Rows loaded under the previous login are dropped on all pages, and the flag is set before
    // the request below because the request checks it.
    p->setNeedUpdateDataSource(true);
    p->dataSourceArray().clear();
    if (i == m_selectedIndex) p->requestDataSource();
    // The home page reloads its main data whether or not it is the selected tab.
    if (i == TabHome) mainPage()->loadMainPageData();
  }
  updateAnnouncerInfo();
}

void ZQPersonalCenterVC::handleNewFansNotification(const Notification& notification) {
  const QVariant count =
      notification.userInfo ? notification.userInfo->value(QString::fromLatin1(kNoticeUnreadFansNoticeCountKey)) : QVariant();
  // The clamp makes the narrowing to int harmless to the value's sign: -5 becomes 0 and anything
  // above 1073741824 becomes that limit. A missing count reads as 0.
  hideFansBadgeWithCount(int(qBound<qint64>(0, count.toLongLong(), qint64(1) << 30)));
}

// Despite its name it sets the badge to any count and tells the fans page the same number; 0 is
// the case that clears it. If the bar has no badge button at the fans index, neither happens.
void ZQPersonalCenterVC::hideFansBadgeWithCount(int count) {
  const auto& items = segement()->hotAreas();
  auto* badge = items.size() > TabFans ? qobject_cast<ZQSegmentBadgeButton*>(items.at(TabFans)) : nullptr;
  if (!badge) return;
  badge->setBadgeCount(count);
  if (ZQPersonalCenterFansVC* fans = fansPage()) fans->requestDataSourceWithNewFansCount(count);
}

// ---- Tabs -----------------------------------------------------------------------------------

void ZQPersonalCenterVC::segement(ZQSegement*, int index, bool) {
  // Also stops the echo when the bar's index is set from code to the tab already selected.
  if (index == m_selectedIndex) return;
  // Has to run before selectPage overwrites m_selectedIndex, which is what tells that the fans tab
  // is being left.
  if (m_selectedIndex == TabFans) hideFansBadgeWithCount(0);
  // The container jumps without animation, and the bar does not need moving since the tap came
  // from it.
  segmentContainerView()->setContentOffset(QPointF(index * view()->frame().width(), 0), false);
  selectPage(index, false);
}

void ZQPersonalCenterVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  // Other scroll views report to the same delegate, so their events are filtered out here.
  if (scrollView != m_segmentContainerView) return;
  const double w = view()->bounds().width();
  if (w <= 0) return;
  // The offset is turned into a tab by whole page widths: 750 at a width of 375 is tab 2. The
  // width was checked first because it is the divisor.
  const int p = int(scrollView->contentOffset().x() / w);
  if (p == m_selectedIndex || p < 0 || p > TabFans) return;
  if (m_selectedIndex == TabFans) hideFansBadgeWithCount(0);
  selectPage(p, true);
}

void ZQPersonalCenterVC::selectPage(int index, bool fromSwipe) {
  // Stored first, so that the bar's callback from setSelectedIndex sees an unchanged index and
  // returns.
  m_selectedIndex = index;
  if (fromSwipe) segement()->setSelectedIndex(index);
  // The own follows list is reloaded from its first page when a follow changed since.
  ZQFollowManager& follows = ZQFollowManager::shareFollowManager();
  if (index == TabFollows && isOwnCentre() && follows.isFollowInfoUpdate()) {
    if (ZQPersonalCenterFollowVC* list = followPage()) {
      // An emptied list makes the request below begin at the first page instead of continuing
      // after the last user held.
      list->dataSourceArray().clear();
      list->setNeedUpdateDataSource(true);
    }
  }
  // Asked on each visit; it is left to the page whether anything needs loading.
  if (ZQPersonalCenterChildVC* p = page(index)) p->requestDataSource();
}

// ---- Scrolling ------------------------------------------------------------------------------

void ZQPersonalCenterVC::fadeNavBar(double alpha, double seconds) {
  ui::View* bar = navBar();
  // qFuzzyCompare is unreliable when a value is 0, so both sides are shifted by 1. The check keeps
  // a scroll from starting a new fade when the bar already has the wanted alpha.
  if (qFuzzyCompare(bar->alpha() + 1, alpha + 1)) return;
  QPointer<ui::View> guarded(bar);
  ui::Animator::animate(seconds, [guarded, alpha] {
    if (guarded) guarded->setAlpha(alpha);
  });
}

void ZQPersonalCenterVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (scrollView != m_contentTableView) return;
  // The head gets each scroll step first, and its height is read afterwards for the pin point.
  headView()->headMax(scrollView);
  const double y = scrollView->contentOffset().y();
  const auto answer = Linkage::answer(y, headView()->frame().height());
  // The floating buttons and the bar's own buttons take turns: whenever the bar is shown the
  // floating pair is hidden.
  m_shareButton->setHidden(answer.navBarShown);
  m_backButton->setHidden(answer.navBarShown);
  navBar()->setHidden(!answer.navBarShown);
  fadeNavBar(answer.navBarShown ? 1 : 0, Linkage::kFadeSeconds);
  // Holding the table at the pin point scrolls it once more; that call finds it settled.
  if (answer.pinned && !m_settling && !qFuzzyCompare(y + 1, answer.offset + 1)) {
    // Setting the offset calls this method again from within. The flag stops that inner call from
    // setting the offset a second time.
    m_settling = true;
    scrollView->setContentOffset(QPointF(0, answer.offset));
    m_settling = false;
  }
  setupChildVCWithScrollEnable(answer.pinned);
}

// At the pin point the pages' tables scroll and the outer one is locked; away from it the roles
// are reversed. Both must change together, or a drag would move two tables or none.
void ZQPersonalCenterVC::setupChildVCWithScrollEnable(bool pinned) {
  contentTableView()->setScrollEnabled(!pinned);
  for (int i = 0; i < m_pages.size(); ++i) {
    if (ZQPersonalCenterChildVC* p = page(i)) p->myTableView()->setScrollEnabled(pinned);
  }
}

void ZQPersonalCenterVC::refreshScrollViewProperty(bool enable) {
  // True asks for nothing. False takes scrolling away from the pages and returns the outer table
  // to its top.
  if (enable) return;
  QPointer<ZQPersonalCenterVC> self(this);
  ui::Animator::animate(
      Linkage::kHandBackSeconds,
      [self] {
        if (!self) return;
        self->navBar()->setAlpha(0);
        self->contentTableView()->setContentOffset(QPointF(0, 0));
      },
      [self](bool) {
        // Hidden after the animation has ended, as hiding it earlier would cut off the fade.
        if (self) self->navBar()->setHidden(true);
      });
  for (int i = 0; i < m_pages.size(); ++i) {
    if (ZQPersonalCenterChildVC* p = page(i)) {
      // The pages go back to their top as well, so the next pinning starts at their first row.
      p->myTableView()->setScrollEnabled(false);
      p->myTableView()->setContentOffset(QPointF(0, 0), false);
    }
  }
}

void ZQPersonalCenterVC::swipSelfView() {
  // The bar must be unhidden before the animation, since a change of alpha on a hidden view would
  // not be seen.
  navBar()->setHidden(false);
  QPointer<ZQPersonalCenterVC> self(this);
  ui::Animator::animate(Linkage::kHandBackSeconds, [self] {
    if (!self) return;
    self->navBar()->setAlpha(1);
    self->contentTableView()->setContentOffset(QPointF(0, Linkage::kSwipeTargetOffset));
  });
  for (int i = 0; i < m_pages.size(); ++i) {
    // The pages are enabled straight away, without waiting for the animated offset to arrive.
    if (ZQPersonalCenterChildVC* p = page(i)) p->myTableView()->setScrollEnabled(true);
  }
}

void ZQPersonalCenterVC::refreshHeadView(bool expanding, const QRectF& frame) {
  QPointer<ZQPersonalCenterVC> self(this);
  ui::Animator::animate(
      Linkage::kHeadResizeSeconds,
      [self, expanding, frame] {
        if (!self) return;
        ZQMineHeadView* head = self->headView();
        head->setFrame(frame);
        // The header is set again after its frame changed, so that the table takes over the new
        // height.
        self->contentTableView()->setTableHeaderView(head);
        head->updateFrameWhenBtnExpanding(expanding);
        const bool taller = frame.height() > ZQMineHeadView::kOtherHeadHeight;
        // The extra height is remembered for the way back. A head 60 taller than the standard
        // height moves the buttons down 60; the later call with the standard height moves them up
        // by the stored 60.
        if (taller) self->m_attentionY = frame.height() - ZQMineHeadView::kOtherHeadHeight;
        const double dy = taller ? self->m_attentionY : -self->m_attentionY;
        for (ui::Button* b : {self->m_followButton, self->m_chatButton}) {
          QRectF f = b->frame();
          f.moveTop(f.y() + dy);
          b->setFrame(f);
        }
      },
      [self](bool) {
        // Reloaded once the animation is over, when the head has its final height.
        if (self) self->contentTableView()->reloadData();
      });
  // An update block with nothing in it makes the table work out its heights again without
  // reloading its cells.
  contentTableView()->beginUpdates();
  contentTableView()->endUpdates();
}

// ---- Outer table ----------------------------------------------------------------------------

ui::TableViewCell* ZQPersonalCenterVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath&) {
  // The container is a single view and is attached when the cell is first made, so a reused cell
  // already carries it.
  if (ui::TableViewCell* cell = table->dequeueReusableCell(kCentreCellId)) return cell;
  auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kCentreCellId);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->addSubview(segmentContainerView());
  return cell;
}

ui::View* ZQPersonalCenterVC::viewForHeaderInSection(ui::TableView*, int) {
  // Kept in a member because it holds the one tab bar; a new header for each reload would pull the
  // bar out of the old one.
  if (!m_segmentHeader) {
    auto* header = new ui::TableViewHeaderFooterView(QStringLiteral("segmentHeader"));
    header->setFrame(QRectF(0, 0, view()->frame().width(), segmentHeight()));
    header->contentView()->addSubview(segement());
    m_segmentHeader = header;
  }
  return m_segmentHeader;
}

double ZQPersonalCenterVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  // The row is exactly as high as the container, so a page fills it and scrolls within its own
  // table.
  return segmentContainerView()->frame().height();
}

// ---- Actions --------------------------------------------------------------------------------

void ZQPersonalCenterVC::setFollowState(qint64 state) {
  // Changes just the look and position of the buttons; m_announcer->isFollow is left to the
  // callers. That lets didClickFollowButton show the new state before the service has agreed.
  if (!m_followButton || !m_announcer) return;
  const auto answer = followLookFor(state, m_announcer->flag, m_announcer->isFollowLogin,
                                    m_announcer->aId == ZQUserManager::shareUserManager().activeUserId());
  if (answer.look == ZQFollowLook::Unchanged) return;
  const double ws = centreScreenWidth();
  // The current y is kept, because the head may be expanded and the buttons moved down from their
  // starting height.
  const double y = m_followButton->frame().y();
  if (answer.look == ZQFollowLook::WideFollow) {
    m_followButton->setTitle(QStringLiteral(" 关注"));
    m_followButton->setImage(centreImage("add"));
    m_followButton->setBackgroundColor(style::kLightOrange);
    // Undoes the rim and, below, the font that the followed look sets through centreAddBtnRim.
    m_followButton->layer().setBorderWidth(0);
    m_followButton->setTitleColor(style::kWhite);
    m_followButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
    m_followButton->setFrame(QRectF(ws / 2 - 124, y, 247, 40));
  } else {
    m_followButton->setTitle(QStringLiteral("已关注"));
    m_followButton->setImage(ui::Image());
    centreAddBtnRim(m_followButton);
    m_followButton->setBackgroundColor(style::kWhite);
    // Followed without a letter button keeps the wide frame; otherwise it takes the right half,
    // 197.5 to 365 on a 375 wide screen, beside the letter button.
    m_followButton->setFrame(answer.look == ZQFollowLook::WideFollowed ? QRectF(ws / 2 - 124, y, 247, 40)
                                                                      : QRectF(ws / 2 + 10, y, ws / 2 - 20, 40));
  }
  m_chatButton->setHidden(!answer.letterShown);
}

void ZQPersonalCenterVC::presentLogin() { checkloginWithVC(this); }

// On false the login has already been presented and the caller should stop; the action it guarded
// is not resumed later.
bool ZQPersonalCenterVC::checkLogin() {
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) {
    presentLogin();
    return false;
  }
  return true;
}

void ZQPersonalCenterVC::didClickFollowButton() {
  // The network is checked first, so an offline user sees the tip and not the login.
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    return;
  }
  if (!m_isLogin) {
    presentLogin();
    return;
  }
  QPointer<ZQPersonalCenterVC> self(this);
  // The callbacks hold the record itself, so the follow state is still corrected if the centre has
  // been closed in the meantime.
  const auto announcer = m_announcer;
  // The look changes at once; a refusal puts the record and the look back and says why.
  auto restore = [self, announcer](qint64 previous, const ZQErrorPtr& error) {
    announcer->isFollow = previous;
    // The look is restored when the centre still exists and still shows the same record.
    if (self && self->m_announcer == announcer) self->setFollowState(previous);
    if (error) ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
  };
  if (announcer->isFollow == 0) {
    // The button changes now, the record when the request succeeds. A failure passes 0 to restore,
    // which returns both to not followed.
    setFollowState(1);
    ZQFollowManager::shareFollowManager().followAnnouncer(
        announcer,
        [announcer] {
          announcer->isFollow = 1;
          dispatchMain([] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("关注成功"), QString()); });
        },
        [restore](const ZQErrorPtr& error) { restore(0, error); });
  } else if (announcer->isFollow == 1) {
    auto* alert = new ZQAlertView(
        QStringLiteral("取消关注"), QStringLiteral("确定取消关注？"), {QStringLiteral("取消"), QStringLiteral("确定")},
        [self, announcer, restore](qint64 index) {
          // Index 0 is cancel and 1 is confirm, in the order of the titles above; nothing has been
          // changed before this point.
          if (index != 1) return;
          if (self) self->setFollowState(0);
          // Outside the check on the centre, so a confirmed unfollow is still sent if the centre
          // has gone.
          ZQFollowManager::shareFollowManager().cancelFollowAnnouncer(
              announcer,
              [announcer] {
                announcer->isFollow = 0;
                dispatchMain([] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("取消关注"), QString()); });
              },
              [restore](const ZQErrorPtr& error) { restore(1, error); });
        });
    auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    overlay->showView(alert, 0);
  }
}

void ZQPersonalCenterVC::didClickChatButton() {
  if (!m_isLogin) {
    presentLogin();
    return;
  }
  // The session is put together from the record on hand, with the current time in milliseconds,
  // and no request is made here.
  auto session = std::make_shared<ZQChatSession>();
  session->userId = m_announcer->aId;
  session->userCover = m_announcer->cover;
  session->userNickName = m_announcer->nickName;
  session->createTime = double(Clock::current()->nowMs());
  auto* conversation = new ZQMsgChatSessionDetailVC;
  conversation->setChatSession(session);
  // Pushing hands the conversation to the stack; without a stack nobody would own it, so it is
  // deleted.
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(conversation, true);
  else delete conversation;
}

void ZQPersonalCenterVC::moreAction() {
  // The own centre has no report entry, which shifts the meaning of index 1: cancel for the own
  // centre, report for another person's. The callback captures this flag to tell them apart.
  const bool own = m_announcer->aId == ZQUserManager::shareUserManager().activeUserId();
  const QStringList items = own ? QStringList{QStringLiteral("分享"), QStringLiteral("取消")}
                                : QStringList{QStringLiteral("分享"), QStringLiteral("举报"), QStringLiteral("取消")};
  QStringList types;
  for (int i = 0; i < items.size(); ++i) types << QStringLiteral("ZQActionSheetItemNormal");
  QPointer<ZQPersonalCenterVC> self(this);
  auto* sheet = new ZQActionSheet(QString(), items, types, [self, own](qint64 index) {
    if (!self) return;
    if (index == 0) {
      ZQShareManager& share = ZQShareManager::defaultShareManeger();
      // The sheet is told which button it belongs to before sharing starts.
      share.setPopFromView(self->m_shareButton);
      share.sharePersonCenterWithUser(self->m_announcer);
    } else if (index == 1 && !own) {
      // Reporting needs a login, while sharing above does not.
      if (!self->checkLogin()) return;
      if (ui::NavigationController* nav = self->navigationController())
        nav->pushViewController(new ZQReportAnnouncerVC(self->m_announcer->aId), true);
    }
    // Reached after a share, a report or a cancel, to have the overlay taken down.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQAlertViewDismissNotification));
  });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(sheet, 1);
}

void ZQPersonalCenterVC::didClickBackButton() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQPersonalCenterVC::headViewClickLoginDidFinish(ZQMineHeadView*) { presentLogin(); }

void ZQPersonalCenterVC::headViewClickRegisterDidFinish(ZQMineHeadView*) {
  auto* signup = new ZQRegisterViewController;
  signup->setShowType(0);
  // Wrapped in a navigation controller of its own, so the sign-up steps have a stack separate from
  // the centre's.
  presentViewController(new ui::NavigationController(signup), true);
}

}  // namespace zq
