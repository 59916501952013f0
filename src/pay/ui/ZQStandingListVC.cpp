/*
 * Shows the points balance above a pager of two lists, missions and exchange, whose tables scroll
 * beneath a shared header. viewWillAppear starts the children loading; they report through the
 * childVCLoad calls, and setShowSubviewTyp then shows the loading view, the error view or the
 * content. In scrollViewDidScroll the shown table moves the header and segment and is mirrored to
 * the other table, while the pager's sideways offset selects the segment. The bar, the subviews
 * and the menu command are built once in viewDidLoad, in that order.
 */
#include "pay/ui/ZQStandingListVC.h"

#include <algorithm>
#include <cmath>

#include "API/ZQUserExtralInfoApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQMissionListVC.h"
#include "pay/ui/ZQMissionsArt.h"
#include "pay/ui/ZQMyStandingTopView.h"
#include "pay/ui/ZQPayStyle.h"
#include "pay/ui/ZQTaskHistoryVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/views/ZQPopDialogVC.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegementItem.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
// Limits the offset that one list hands to the other, see syncContentOffset.
constexpr double kStandingListMinDeta = 109;
constexpr double kStandingListHeadHeight = 154;  // the header (109) and the segment (45)
// The loading and error views are placed with this fixed value; the pager, header and segment use
// the bar's actual height.
constexpr double kStandingListTop = 64;
constexpr double kStandingListMenuWidth = 140;
constexpr double kStandingListMenuHeight = 162;  // three 50-point entries
// These two tell ZQTaskHistoryVC which records to show: 1 from the "积分记录" entry, 2 from "兑换记录".
constexpr qint64 kStandingListEarned = 1;
constexpr qint64 kStandingListRedeemed = 2;

ZQSegmentImageItem* standingListItem(const char* normal, const char* selected, const QString& title) {
  ZQSegmentImageItem* item = ZQSegmentImageItem::segementItem();
  item->setHightlightColor(style::pay::kStandingHighlight);
  item->setNormalColor(style::kTextDark);
  item->setNormalImage(ui::ImageStore::named(QString::fromLatin1(normal)));
  item->setSelectImage(ui::ImageStore::named(QString::fromLatin1(selected)));
  item->titleLabel()->setText(title);
  return item;
}
}  // namespace

ZQStandingListVC::ZQStandingListVC(QObject* parent) : ZQBaseVC(parent) {
  registerMissionsArt();
  setTitle(QStringLiteral("我的积分"));
}

// The open menu's controller is a child object of the page and is destroyed with it, so its view
// is taken off its superview first.
ZQStandingListVC::~ZQStandingListVC() {
  NotificationCenter::defaultCenter().removeObserver(this);
  if (m_dialogVC) m_dialogVC->view()->removeFromSuperview();
}

ZQScrollView* ZQStandingListVC::scrollView() const { return m_scrollView; }
ZQTwoItemSegment* ZQStandingListVC::segement() const { return m_segement; }
ZQMyStandingTopView* ZQStandingListVC::topView() const { return m_topView; }
ZQMissionListVC* ZQStandingListVC::missionListVC() const { return m_missionListVC; }
ZQExchangeListVC* ZQStandingListVC::exchangeListVC() const { return m_exchangeListVC; }
ZQErrorView* ZQStandingListVC::errorView() const { return m_errorView; }
ZQLoadingWaitingView* ZQStandingListVC::loadingView() const { return m_loadingView; }
ui::Button* ZQStandingListVC::moreButton() const { return m_moreButton; }
ZQPopDialogVC* ZQStandingListVC::dialogVC() const { return m_dialogVC; }

// ---- building ----

void ZQStandingListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The bar comes first because createSubViews reads its frame and puts views beneath it.
  setupNavBar();
  view()->setBackgroundColor(style::kPageBackground);
  createSubViews();
  createCommands();
  updateUI();
  // A view type outside the two pages is held to the nearest one: 5 opens the exchange list, -1
  // the missions. Segment and pager are both set here, so that they agree before the first scroll
  // event.
  const int first = int(std::clamp<qint64>(m_viewType, 0, 1));
  m_segement->selectedIndex(first, false);
  m_scrollView->setContentOffset(QPointF(first * m_scrollView->frame().width(), 0), false);
  QPointer<ZQStandingListVC> self(this);
  // Registered after the views exist. The handlers hold a QPointer and do nothing once the page is
  // gone; the destructor removes the registrations.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->anotherUserLoginNotification();
                                                  });
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->updateUI();
                                                  });
  setPlayingButtonAlwaysRight(this, false);
}

void ZQStandingListVC::setupNavBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  QPointer<ZQStandingListVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
  // Has to run before rightPlayingItem is asked for the item below.
  initPlayingBarItem(this);
  m_moreButton = new ui::Button;
  m_moreButton->setFrame(QRectF(0, 0, 45, 45));
  const ui::Image more = ui::ImageStore::named(QStringLiteral("more-dot-day"));
  m_moreButton->setImage(more, ui::StateNormal);
  m_moreButton->setImage(more, ui::StateHighlighted);
  m_moreButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onNaviMoreButtonTap(); });
  setRightNaviBarItems(this, QList<ui::View*>{m_moreButton.data(), rightPlayingItem(this)});
}

void ZQStandingListVC::createSubViews() {
  const QRectF bounds = view()->bounds();
  const double w = bounds.width();
  const double h = bounds.height();
  ui::NavigationBar* bar = customNavigationBar(this);
  const double navW = bar ? bar->frame().width() : w;
  const double navH = bar ? bar->frame().height() : customBarHeight();
  // Keeps the scrolling parts under the bar, so that the segment and header can slide up behind
  // it. The order of the calls matters too: the pager goes in first, then the header and segment
  // that cover its top.
  const auto belowBar = [this, bar](ui::View* v) {
    if (bar && bar->superview() == view()) view()->insertSubviewBelow(v, bar);
    else view()->addSubview(v);
  };

  m_loadingView = new ZQLoadingWaitingView(QRectF(0, kStandingListTop, w, h - kStandingListTop));
  view()->addSubview(m_loadingView);

  m_scrollView = new ZQScrollView;
  // The pager starts at the same height as the header, not below it. Each list leaves 154 points
  // clear at its top, so its first row begins right under the segment.
  m_scrollView->setFrame(QRectF(0, navH, w, h - navH));
  m_scrollView->setDelegate(this, this);
  m_scrollView->setBackgroundColor(style::kClear);
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  belowBar(m_scrollView);

  m_topView = new ZQMyStandingTopView(QRectF(0, navH, navW, kTopViewHeight));
  m_topView->pointsLabel()->setText(QString());
  m_topView->titleLabel()->setText(QStringLiteral("积分余额"));
  m_topView->descLabel()->setText(QStringLiteral("做任务，赚积分，兑换VIP会员和听读券"));
  belowBar(m_topView);

  ZQSegmentImageItem* tasks = standingListItem("icon_redeem_task_list_u", "icon_redeem_task_list_p", QStringLiteral("任务列表"));
  ZQSegmentImageItem* exchange = standingListItem("icon_redeem_redeem_u", "icon_redeem_redeem_p", QStringLiteral("积分兑换"));
  auto* indicator = new ui::View(QRectF(0, 0, 106, 2));
  indicator->setBackgroundColor(style::pay::kStandingHighlight);
  m_segement = new ZQTwoItemSegment(QRectF(0, m_topView->frame().bottom(), navW, kSegmentHeight), {tasks, exchange}, indicator);
  m_segement->setBackgroundColor(style::kWhite);
  m_segement->setDelegate(this, this);
  belowBar(m_segement);

  const double pagerHeight = m_scrollView->frame().height();
  m_missionListVC = new ZQMissionListVC;
  setupChild(m_missionListVC, QRectF(0, 0, navW, pagerHeight));
  m_exchangeListVC = new ZQExchangeListVC;
  m_exchangeListVC->setDelegate(this, this);
  setupChild(m_exchangeListVC, QRectF(navW, 0, navW, pagerHeight));
  m_scrollView->setContentSize(QSizeF(2 * navW, pagerHeight));

  m_errorView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("网络连接失败"),
                                                       QStringLiteral("无法连接到网络，请重新检查当前网络设置"));
  m_errorView->setCenter(QPointF(w / 2, (h - kStandingListTop) / 2));
  QPointer<ZQStandingListVC> self(this);
  // Reloading simply repeats viewWillAppear, so anything added there also runs on this button.
  m_errorView->setReloadBtnTitle(QStringLiteral("重新加载"), [self] {
    if (self) self->viewWillAppear(false);
  });
  m_errorView->setHidden(true);
  view()->addSubview(m_errorView);
}

// The head height, the offset limit and the parent are set before child->view() is first asked
// for, so they are already in place if that builds the view. Containment then follows the usual
// order: add the child, add its view, tell it that it has moved.
void ZQStandingListVC::setupChild(ZQPointsChildVC* child, const QRectF& frame) {
  child->setMinDetaContentHeight(kStandingListMinDeta);
  child->setParentVC(this);
  child->setTransparentHeadHeight(kStandingListHeadHeight);
  addChildViewController(child);
  child->view()->setFrame(frame);
  m_scrollView->addSubview(child->view());
  child->didMoveToParentViewController(this);
}

void ZQStandingListVC::createCommands() {
  QPointer<ZQStandingListVC> self(this);
  m_moreItemCommand = ZQRCommand::initWithConsumeHandler([self](const QVariant& input, ZQRCommand::Completion done) {
    if (self) {
      // The input is the index of the tapped entry, in the order onNaviMoreButtonTap lists them: 0
      // points history, 1 exchange history, and 2 the rules through the default branch.
      switch (input.toInt()) {
        case 0: self->pushPointsHistoryVC(); break;
        case 1: self->pushExchangeHistoryVC(); break;
        default: self->pushPointsRulesVC(); break;
      }
      // The menu closes on a later turn than the push.
      dispatchMain([self] {
        // Checked again because the page or the menu may have gone between the tap and this turn.
        if (!self || !self->m_dialogVC) return;
        self->m_dialogVC->dismiss();
        // It fades out on its own; it goes when the menu opens again or with the page.
        if (self->m_closedDialogVC) self->m_closedDialogVC->deleteLater();
        // The closing menu is parked here instead of being deleted under its own fade. Clearing
        // m_dialogVC marks that no menu is open.
        self->m_closedDialogVC = self->m_dialogVC;
        self->m_dialogVC = nullptr;
      });
    }
    // Called even when the page is gone, so that whoever ran the command still gets its
    // completion.
    if (done) done(ZQRCommandError(), QVariant());
  });
}

// ---- appearing ----

void ZQStandingListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  // Both lists and the balance are fetched again on every appearance, including the return from a
  // history page, so what is shown follows changes made there or elsewhere.
  if (m_missionListVC) m_missionListVC->loadData();
  if (m_exchangeListVC) m_exchangeListVC->loadData();
  loadUserExtralInfo();
}

// Exactly one of the loading view, the error view and the pager is visible after a valid call; a
// value outside the range changes nothing. The views are used without a null test, so
// createSubViews must have run.
void ZQStandingListVC::setShowSubviewTyp(qint64 type) {
  if (type < kShowLoading || type > kShowError) return;
  m_showSubviewTyp = type;
  m_loadingView->setHidden(type != kShowLoading);
  m_errorView->setHidden(type != kShowError);
  m_scrollView->setHidden(type != kShowContent);
  // The header follows the pager, the segment the header.
  m_topView->setHidden(m_scrollView->isHidden());
  m_segement->setHidden(m_topView->isHidden());
}

// ---- the balance ----

void ZQStandingListVC::updateUI() {
  // Shows 0 when nobody is logged in.
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  if (m_topView) m_topView->pointsLabel()->setText(QString::number(user ? user->newPoint : 0));
}

void ZQStandingListVC::loadUserExtralInfo() {
  auto api = std::make_shared<ZQUserExtralInfoApi>();
  QPointer<ZQStandingListVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        // The block receives the very request it was started on, which is what makes the
        // static_cast to ZQUserExtralInfoApi valid.
        const std::shared_ptr<ZQUserExtralInfo> info = static_cast<ZQUserExtralInfoApi&>(request).extralInfo;
        ZQUserManager& users = ZQUserManager::shareUserManager();
        // The user is looked up when the reply arrives, not when the request starts, since a
        // logout can happen in between. Without a user or without info the stored points stay as
        // they are.
        if (users.activeUser() && info) users.updateUserPoints(info->point);
        self->updateUI();
      },
      [self](ZQRequest&) {
        // On failure the label falls back to the points already stored for the user.
        if (self) self->updateUI();
      });
}

// ---- the child pages ----

void ZQStandingListVC::childVCLoadStart(ui::ViewController*) { setShowSubviewTyp(kShowLoading); }

void ZQStandingListVC::childVCLoadFinish(ui::ViewController* child) {
  // Only the mission list decides when the content appears and when the balance is fetched again;
  // the exchange list finishing is ignored.
  if (!child || child != m_missionListVC) return;
  if (!m_missionListVC->dataSource().isEmpty()) setShowSubviewTyp(kShowContent);
  loadUserExtralInfo();
}

void ZQStandingListVC::childVCLoadErrorOccur(ui::ViewController* child) {
  // A failure of the exchange list does not replace the whole page with the error view.
  if (child && child == m_missionListVC) setShowSubviewTyp(kShowError);
}

// Keeps the hidden list level with the header, so that switching pages does not make the header
// jump. The offset is capped at 109, where the header is fully gone: at 40 the other list goes to
// 40, at 300 it stops at 109 with its first rows still directly under the segment.
void ZQStandingListVC::syncContentOffset(ui::ScrollView* scrollView) {
  if (!scrollView || !m_missionListVC || !m_exchangeListVC) return;
  const QPointF offset = scrollView->contentOffset();
  if (scrollView == m_missionListVC->tableView()) {
    m_exchangeListVC->tableView()->setContentOffset(
        QPointF(offset.x(), std::min(m_exchangeListVC->minDetaContentHeight(), offset.y())));
  } else if (scrollView == m_exchangeListVC->tableView()) {
    m_missionListVC->tableView()->setContentOffset(
        QPointF(offset.x(), std::min(m_missionListVC->minDetaContentHeight(), offset.y())));
  }
}

void ZQStandingListVC::syncContentSize(ui::ScrollView* scrollView) {
  if (!scrollView || !m_missionListVC || !m_exchangeListVC) return;
  const double height = std::max(m_missionListVC->tableView()->contentSize().height(),
                                 m_exchangeListVC->tableView()->contentSize().height());
  m_missionListVC->tableView()->setContentSize(QSizeF(scrollView->contentSize().width(), height));
}

// Null until both lists and the segment exist; scrollViewDidScroll then matches no table and
// leaves the header alone.
ui::TableView* ZQStandingListVC::selectedTable() const {
  if (!m_segement || !m_missionListVC || !m_exchangeListVC) return nullptr;
  return m_segement->selectIndex() == 0 ? m_missionListVC->tableView() : m_exchangeListVC->tableView();
}

void ZQStandingListVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (!scrollView || !m_scrollView || !m_segement || !m_topView) return;
  if (qobject_cast<ui::TableView*>(scrollView)) {
    // Only the shown list drives the header: the other one's events (the mirrored
    // offset among them) change nothing.
    if (scrollView != selectedTable()) return;
    const double y = scrollView->contentOffset().y();
    ui::NavigationBar* bar = customNavigationBar(this);
    const double navH = bar ? bar->frame().height() : customBarHeight();
    const double navBottom = bar ? bar->frame().bottom() : navH;
    QRectF header = m_topView->frame();
    // With a header of 109 points, an offset of 40 leaves 69, and 200 gives -91, held to 0.
    // Pulling down to -30 stretches it to 139.
    header.setHeight(std::max(0.0, kTopViewHeight - y));
    m_topView->setFrame(header);
    QRectF segment = m_segement->frame();
    // Moves with the header's lower edge until it reaches the bar and stays pinned there. At
    // offset 40 it sits 69 points below the bar, at 200 right against it.
    segment.moveTop(std::max(navH - y + kTopViewHeight, navBottom));
    m_segement->setFrame(segment);
    // This sets the other table's offset, which raises a scroll event of its own; the
    // selectedTable() test above stops that from coming back here.
    syncContentOffset(scrollView);
    return;
  }
  if (scrollView != m_scrollView) return;
  const float width = float(m_scrollView->frame().width());
  // Before layout the width can be 0, and the division below would have no usable result.
  if (width <= 0) return;
  // The page is the one under the left edge: with a width of 375, x = 374 is still page 0 and x =
  // 375 is page 1. The clamp absorbs overscroll, where x = -10 would give -1 and x = 760 would
  // give 2.
  const float page = std::floor(float(m_scrollView->contentOffset().x()) / width);
  const int index = int(std::clamp(page, 0.0f, float(m_segement->items().size() - 1)));
  // Skipped when the segment already shows this page, which ends the round trip between pager and
  // segment.
  if (index != m_segement->selectIndex()) m_segement->selectedIndex(index, true);
}

// Jumps without animation to an exact multiple of the width, so that scrollViewDidScroll computes
// the same index from it.
void ZQStandingListVC::segementSelectedIndexDidChange(int index) {
  if (!m_scrollView) return;
  const QRectF b = m_scrollView->frame();
  m_scrollView->setContentOffset(QPointF(index * b.width(), 0), false);
}

// Goes to the mission list by moving only the pager; the segment follows through
// scrollViewDidScroll.
void ZQStandingListVC::startDoMission(QObject*) { segementSelectedIndexDidChange(0); }

void ZQStandingListVC::missionButtonDidTap(ui::Button*) {}

// Signing in can change the points, so both lists and the balance are loaded again when the pop-up
// closes.
void ZQStandingListVC::dailySignVCWillDisappear() {
  if (m_missionListVC) m_missionListVC->loadData();
  if (m_exchangeListVC) m_exchangeListVC->loadData();
  loadUserExtralInfo();
}

void ZQStandingListVC::anotherUserLoginNotification() {
  if (m_missionListVC) m_missionListVC->loadData();
  updateUI();
}

// ---- the bar and the more menu ----

void ZQStandingListVC::didBackBarButonItem() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQStandingListVC::onNaviMoreButtonTap() {
  auto* menu = new ZQRPopDialogView(
      QRectF(0, 0, kStandingListMenuWidth, kStandingListMenuHeight),
      {ZQRPopDialogItem::dialogItemWithImageName(QStringLiteral("icon_more_points_record"), QStringLiteral("积分记录")),
       ZQRPopDialogItem::dialogItemWithImageName(QStringLiteral("icon_redeem_redeem_u"), QStringLiteral("兑换记录")),
       ZQRPopDialogItem::dialogItemWithImageName(QStringLiteral("icon_more_integral_rules"), QStringLiteral("积分规则"))});
  menu->setDefaultAppearance();
  menu->setDidClickItemCommand(m_moreItemCommand);
  // Menus left over from earlier openings go with their controllers.
  if (m_dialogVC) m_dialogVC->deleteLater();
  if (m_closedDialogVC) m_closedDialogVC->deleteLater();
  m_dialogVC = ZQPopDialogVC::popDialogVC();
  m_dialogVC->setParent(this);
  m_dialogVC->show(menu);
}

void ZQStandingListVC::pushPointsHistoryVC() {
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(new ZQTaskHistoryVC(kStandingListEarned), true);
}

void ZQStandingListVC::pushExchangeHistoryVC() {
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(new ZQTaskHistoryVC(kStandingListRedeemed), true);
}

void ZQStandingListVC::pushPointsRulesVC() {
  // The screen is created before the navigation controller is known; without one nobody takes it
  // over, so it is deleted here.
  auto* rules = ZQShell::shared().webScreen(Config::value(QStringLiteral("host.mobileWeb")) + QStringLiteral("/h5/help/integral_rule"), false);
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(rules, true);
  else delete rules;
}

}  // namespace zq
