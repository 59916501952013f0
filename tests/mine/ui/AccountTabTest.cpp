// The account tab against the local service: its rows for each kind of user, their
// subtitles, marks and separators, the header, every tap's screen, the counters and
// badges, the daily sign-in, the feedback replies, and the first-use guide.
#include <QUrlQuery>

#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQTabbarItem.h"
#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "app/ui/ZQWebViewController.h"
#include "mine/ui/ZQAccountArt.h"
#include "mine/ui/ZQAccountVC.h"
#include "pay/ui/ZQPointsArt.h"
#include "support/ArtTestSupport.h"
#include "mine/ui/ZQAboutUsVC.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "pay/ui/ZQStandingListVC.h"
#include "mine/ui/tab/ZQMineItemCell.h"
#include "pay/ui/MoneyScreensSupport.h"
#include "pay/ui/ZQAnnouncerRewardRecordVC.h"
#include "pay/ui/ZQSignButton.h"
#include "pay/ui/ZQSignOneDayButton.h"
#include "pay/ui/ZQTicketVC.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/controls/ZQRectButton.h"

namespace zq::test::account_tab_test {
namespace {

// The path of the daily sign-in request. The sign-in test uses it to hold one reply, release it,
// read its parameters and count the requests sent.
const QString kTask = QStringLiteral("/zzharu/integral/taskEvent.action");
// Counted from zero, so 3 is the fourth tab. It has to match the place openTab gives the account
// tab among the four navigations.
constexpr int kAccountTab = 3;

// Tests change the active user's record in place through user(), then call setupData, updateHeader
// or reloadData to bring the change to the screen, since writing the record alone redraws nothing.
class AccountTabTest : public MoneyScreenTest {
 protected:
  void SetUp() override {
    MoneyScreenTest::SetUp();
    // The source reads tryParam on each call, so a test can change the parameter halfway through.
    // It captures the fixture, which is why TearDown takes it away again.
    ZQOnlineParams::setSource([this](const QString& key) -> std::optional<QString> {
      if (key == "try_newVersion_enter" && tryParam) return *tryParam;
      return std::nullopt;
    });
    // The guide is acknowledged unless a test wants it.
    UserDefaults::standard().setBool(true, QString::fromLatin1(kAccountViewIndicateViewDidShow));
  }
  void TearDown() override {
    // Cleared before the base class is torn down: the source points into this fixture and must not
    // outlive it.
    ZQOnlineParams::setSource(nullptr);
    MoneyScreenTest::TearDown();
  }
  static std::shared_ptr<ZQUser> user() { return ZQUserManager::shareUserManager().activeUser(); }
  // The tab as the app shows it: the root of the fourth tab's navigation, chosen by a tap
  // on its item of the tab bar (each call starts a fresh tab).
  ZQAccountVC* openTab() {
    auto* tab = new ZQAccountVC;
    ZQTBViewController* tabs = mainVC->tabBarVC();
    tabs->setViewControllers({new ui::NavigationController(new ZQBaseVC), new ui::NavigationController(new ZQBaseVC),
                              new ui::NavigationController(new ZQBaseVC), new ui::NavigationController(tab)});
    driver->settle();
    shownTab = kAccountTab;
    ZQTabbar* bar = tabs->customTabbar();
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and so cannot be used
    // in a function that returns a pointer. tapRow returns void and can use one.
    EXPECT_TRUE(bar && driver->tap(bar->itemAt(kAccountTab))) << driver->lastFailure().toStdString();
    settleRequests();
    EXPECT_EQ(nav()->topViewController(), tab);
    // The bar marks the tab shown, and only it.
    for (int i = 0; bar && i < 4; ++i) EXPECT_EQ(bar->itemAt(i)->selected(), i == kAccountTab) << i;
    return tab;
  }
  // Gap rows have empty titles. Showing them as "-" lets an expected list spell out the blocks as
  // well as the rows.
  QStringList rows(ZQAccountVC* tab) const {
    QStringList out;
    for (const QString& t : tab->cellTitles()) out << (t.isEmpty() ? QStringLiteral("-") : t);
    return out;
  }
  // Finds a row by title, so a test need not know its index, which shifts with the kind of user.
  // The row is scrolled to the middle and settled before its cell is looked up. A title not in the
  // table gives null.
  ZQMineItemCell* item(ZQAccountVC* tab, const QString& title) {
    const int row = int(tab->cellTitles().indexOf(title));
    if (row < 0) return nullptr;
    tab->tableView()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    return qobject_cast<ZQMineItemCell*>(driver->cellAt(tab->tableView(), {0, row}));
  }
  // Calls the table's selection method directly, so the row need not be on screen and touch
  // handling is not part of what is tested. The requests are settled before it returns, so the
  // opened screen can be checked at once.
  void tapRow(ZQAccountVC* tab, const QString& title) {
    const int row = int(tab->cellTitles().indexOf(title));
    ASSERT_GE(row, 0) << title.toStdString();
    tab->didSelectRowAtIndexPath(tab->tableView(), {0, row});
    settleRequests();
  }
  // Pops one screen at a time until the account tab is on top. The check on the stack's size ends
  // the loop at the root even if no account tab is found.
  void back() {
    while (top() && !qobject_cast<ZQAccountVC*>(top()) && nav()->viewControllers().size() > 1) nav()->popViewController(false);
    driver->settle();
  }
  // The screen presented over the tab (by the tab, its navigation or the root).
  ui::ViewController* presented(ZQAccountVC* tab) const {
    // Looks at the tab first, then at each parent in turn. The nearest one that presents something
    // wins, and the result is null when neither they nor the root present anything.
    for (ui::ViewController* v = tab; v; v = v->parentViewController())
      if (v->presentedViewController()) return v->presentedViewController();
    return mainVC->presentedViewController();
  }
  static void logOut() {
    // The user is switched before the notice is posted, so whoever hears it already finds the
    // anonymous user active.
    becomeUser(kAnonymousUserId);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  }
  // Empty means the parameter is not set at all, which is a different case from one set to "0".
  std::optional<QString> tryParam;
};

TEST_F(AccountTabTest, RowsForEachUser) {
  becomeUser(kAnonymousUserId);
  auto* tab = openTab();
  // Thirteen rows, gaps included. The later checks count from here: the points row is at index 5
  // and the gap after it at index 6.
  EXPECT_EQ(rows(tab), (QStringList{"-", "开通VIP会员", "我的钱包", "-", "我的听读券", "我的积分", "-", "帮助反馈",
                                    "好评支持", "关于我们", "-", "设置", "-"}));
  EXPECT_EQ(tab->vipStateString(), "开通");
  EXPECT_EQ(tab->readingTicket(), "");
  EXPECT_EQ(tab->headerView()->signButton()->titleForState(ui::StateNormal), "签到");
  EXPECT_FALSE(tab->headerView()->signButton()->isUserInteractionEnabled());
  save("account-anonymous-375");
  // Each row's icon sits in the middle of its row from the row's first layout.
  for (const QString& title : tab->cellTitles()) {
    // Gap rows have no title to be found by: looking up an empty title would give the first gap
    // each time.
    if (title.isEmpty()) continue;
    ZQMineItemCell* row = item(tab, title);
    ASSERT_TRUE(row) << title.toStdString();
    // The frame is checked first, so an icon that was never laid out is reported as such and not
    // as one that is off centre.
    ASSERT_FALSE(row->leftImageView()->frame().isEmpty()) << title.toStdString();
    EXPECT_NEAR(row->leftImageView()->frame().center().y(), row->bounds().height() / 2, 0.5) << title.toStdString();
  }

  // A community announcer: one gap, then the received tips.
  becomeUser(3001);
  // Changing the state does not alter the rows by itself; setupData builds them again from the
  // record.
  user()->userState = ZQUser::kStateCommunityAnnouncer;
  tab->setupData();
  // Four rows from index 5. The tips row and one more gap bring the thirteen rows to fifteen; a
  // doubled gap would show up both here and in the count.
  EXPECT_EQ(rows(tab).mid(5, 4), (QStringList{"我的积分", "-", "听友打赏", "-"}));
  EXPECT_EQ(tab->cellTitles().size(), 15);

  // The try-new-version row: logged in, a non-zero parameter, system 8.0 or later, an e-mail.
  struct Case {
    std::optional<QString> param;
    QString system;
    QString email;
    bool shown;
  };
  // The refused cases each fail one condition: no parameter, zero, text that is no number, an
  // older system, no e-mail. "10.3" shows that versions are compared as numbers, since as text it
  // would sort before "8.0".
  const QList<Case> cases = {{std::nullopt, "9.3", "a@b.c", false}, {"0", "9.3", "a@b.c", false},
                             {"abc", "9.3", "a@b.c", false},        {"1", "7.1.2", "a@b.c", false},
                             {"1", "8.0", "a@b.c", true},           {"1", "8.4", "a@b.c", true},
                             {"2", "10.3", "a@b.c", true},          {"1", "10.3", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.param.value_or("none") + " " + c.system + " " + c.email).toStdString());
    tryParam = c.param;
    // The current profile is copied and only its system version changed, so the screen keeps its
    // size.
    DeviceProfile profile = Device::profile();
    profile.systemVersion = c.system;
    Device::setProfile(profile);
    user()->email = c.email;
    tab->setupData();
    EXPECT_EQ(tab->cellTitles().contains("申请体验新版本"), c.shown);
    if (c.shown) {
      // The user is still a community announcer, so the new row joins the tips in their block and
      // adds no gap of its own.
      EXPECT_EQ(rows(tab).mid(6, 4), (QStringList{"-", "听友打赏", "申请体验新版本", "-"}));
    }
  }
  // The rows change only when rebuilt: the parameter gone, the row stays until then.
  tryParam = "1";
  user()->email = "a@b.c";
  // Rebuilt while the parameter is set, so the row is surely there before the parameter is taken
  // away.
  tab->setupData();
  tryParam = std::nullopt;
  EXPECT_TRUE(tab->cellTitles().contains("申请体验新版本"));
  tab->setupData();
  EXPECT_FALSE(tab->cellTitles().contains("申请体验新版本"));
}

TEST_F(AccountTabTest, SubtitlesMarksSeparatorsAndReuse) {
  struct Case {
    const char* token;
    QString tickets;
  };
  const QList<Case> cases = {{"tok-acct-expire", "2张即将过期"}, {"tok-acct-receive", "5张可领取"}, {"tok-acct-none", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // Only the token differs between the passes, and it selects the ticket counts the local
    // service answers with. It has to be set before openTab, which waits for those answers.
    ZQUserManager::shareUserManager().setToken(c.token);
    auto* tab = openTab();
    EXPECT_EQ(tab->readingTicket(), c.tickets);
    ZQMineItemCell* tickets = item(tab, "我的听读券");
    ASSERT_TRUE(tickets);
    EXPECT_EQ(tickets->descLabel()->text(), c.tickets);
    EXPECT_EQ(tickets->descLabel()->textColor(), QColor(243, 156, 17));
    EXPECT_EQ(item(tab, "我的积分")->descLabel()->text(), "做任务，赚积分，兑换会员");
    EXPECT_EQ(tab->keptIntegralString(), "做任务，赚积分，兑换会员");
    nav()->popViewController(false);
  }
  ZQUserManager::shareUserManager().setToken("tok-3001");
  auto* tab = openTab();
  for (const auto& [fee, text] : {std::pair{3, "续费"}, {2, "开通"}}) {
    // Only the subtitle depends on the fee type; the row's title stays the same. Reloading the
    // table is therefore enough, with no need to rebuild the rows.
    user()->feeType = fee;
    tab->tableView()->reloadData();
    EXPECT_EQ(item(tab, "开通VIP会员")->descLabel()->text(), text);
  }
  // After a logout the stored record's fee type plays no part.
  user()->feeType = 3;
  // The anonymous user is now active, so the subtitle goes back to the text for a user without
  // membership. The user is restored below for the checks on rows.
  logOut();
  EXPECT_EQ(tab->vipStateString(), "开通");
  becomeUser(3001);
  // Heights, and the lines: none under the last item of a block.
  EXPECT_EQ(tab->heightForRowAtIndexPath(tab->tableView(), {0, 0}), 10);
  EXPECT_EQ(tab->heightForRowAtIndexPath(tab->tableView(), {0, 1}), 53);
  // The VIP row is followed by the wallet in its block and keeps its line. The wallet is followed
  // by a gap, and the settings row is alone in its block, so both hide theirs.
  EXPECT_FALSE(item(tab, "开通VIP会员")->bottomLine()->isHidden());
  EXPECT_TRUE(item(tab, "我的钱包")->bottomLine()->isHidden());
  EXPECT_TRUE(item(tab, "设置")->bottomLine()->isHidden());
  EXPECT_EQ(item(tab, "关于我们")->descLabel()->text(), "V" + ZQTools::getBundleShortVersionString());
  // A reused cell starts clean: the tickets row's orange and size, then the VIP row.
  const int ticketRow = int(tab->cellTitles().indexOf("我的听读券"));
  const int helpRow = int(tab->cellTitles().indexOf("帮助反馈"));
  // The cell is made by hand so that one and the same object goes through three rows in a known
  // order. With the table's own reuse the order would depend on scrolling.
  ZQMineItemCell cell(ui::TableViewCell::Style::Value1, "itemCell");
  tab->configureItemCell(&cell, ticketRow);
  EXPECT_EQ(cell.descLabel()->font().pointSizeF(), ui::TextMetrics::shared().font(13).pointSizeF());
  tab->configureItemCell(&cell, helpRow);
  // Row 1 is the VIP item. The help row uses the same badge for a number of replies, so the VIP
  // row must set its "new" again whatever the cell showed before.
  tab->configureItemCell(&cell, 1);
  ZQMineItemCell* again = &cell;
  EXPECT_EQ(again->itemNewIcon()->badgeStr(), "new");
}

TEST_F(AccountTabTest, HeaderStates) {
  auto* tab = openTab();
  ZQAccountHeaderView* header = tab->headerView();
  struct Case {
    qint64 id, fee, isV;
    QString cover;
    bool member, verified;
  };
  // The last case has the same fee type and verified flag as the first, yet shows neither mark:
  // without a login the record's values do not count.
  const QList<Case> cases = {{3001, 3, 1, "", true, true}, {3001, 2, 0, "", false, false}, {kAnonymousUserId, 3, 1, "", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Comes before the writes below, because user() returns whichever user is active at that
    // moment.
    becomeUser(c.id);
    user()->feeType = c.fee;
    user()->isV = c.isV;
    user()->nickname = "白露";
    user()->cover = c.cover;
    // The header reads the record only when told to, so this follows all the changes to it.
    header->updateHeader();
    const bool in = c.id != kAnonymousUserId;
    // The login prompt and the name stand in for each other: exactly one of them shows.
    EXPECT_EQ(header->loginLabel()->isHidden(), in);
    EXPECT_EQ(header->nameLabel()->isHidden(), !in);
    EXPECT_EQ(header->settingInfoView()->isHidden(), !in);
    EXPECT_EQ(!header->memberIcon()->isHidden(), c.member);
    EXPECT_EQ(!header->vipIcon()->isHidden(), c.verified);
    if (in) {
      EXPECT_EQ(header->nameLabel()->text(), "白露");
    }
  }
  becomeUser(3001);
  user()->feeType = 3;
  user()->isV = 1;
  user()->nickname = "白露";
  user()->userState = ZQUser::kStateAnnouncer;
  header->updateHeader();
  // The announcer state changes the rows and not just the header, so they are rebuilt before the
  // picture is taken.
  tab->setupData();
  header->fansButton()->setBadgeCount(4);
  header->messageButton()->setBadgeCount(12);
  tab->tableView()->reloadData();
  save("account-announcer-badges-375");
}

TEST_F(AccountTabTest, EveryRowOpensItsScreen) {
  UrlOpener::setOpenableSchemes({"http"});
  auto* tab = openTab();
  // This state brings in the row for tips. Without it tapRow would find no such title and fail.
  user()->userState = ZQUser::kStateVerifiedAnnouncer;
  tab->setupData();
  struct Case {
    QString row;
    std::function<bool(ui::ViewController*)> opened;
  };
  // Most rows are checked by the class of the screen they open. Settings is known by its title
  // alone, and for the wallet it is enough that some screen other than the tab is on top.
  const QList<Case> cases = {
      {"开通VIP会员", [](ui::ViewController* v) { return qobject_cast<ZQVipMemberVC*>(v) != nullptr; }},
      {"我的听读券", [](ui::ViewController* v) { return qobject_cast<ZQTicketVC*>(v) != nullptr; }},
      {"我的积分", [](ui::ViewController* v) { return qobject_cast<ZQStandingListVC*>(v) != nullptr; }},
      {"听友打赏", [](ui::ViewController* v) { return qobject_cast<ZQAnnouncerRewardRecordVC*>(v) != nullptr; }},
      {"帮助反馈", [](ui::ViewController* v) { return qobject_cast<ZQHelpAndFeedBackVC*>(v) != nullptr; }},
      {"关于我们", [](ui::ViewController* v) { return qobject_cast<ZQAboutUsVC*>(v) != nullptr; }},
      {"设置", [](ui::ViewController* v) { return v && v->title() == "设置"; }},
      {"我的钱包", [](ui::ViewController* v) { return v && !qobject_cast<ZQAccountVC*>(v); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.toStdString());
    tapRow(tab, c.row);
    EXPECT_TRUE(c.opened(top()));
    // Each row starts from the tab again, so a screen left by the row before cannot pass for the
    // one just opened.
    back();
  }
  // The review page through the URL opener.
  tapRow(tab, "好评支持");
  ASSERT_FALSE(UrlOpener::openedUrls().isEmpty());
  EXPECT_EQ(UrlOpener::openedUrls().last().toString(), Config::value("appStore.pageUrl"));
  // Nobody logged in: the wallet and the tickets ask for a login.
  logOut();
  tapRow(tab, "我的钱包");
  // The tab must still be on top: the login is presented over it and no wallet is pushed
  // underneath.
  EXPECT_TRUE(qobject_cast<ZQAccountVC*>(top()));
  EXPECT_TRUE(presented(tab));
}

TEST_F(AccountTabTest, CountersBadgesAndTheMessagesSegment) {
  auto* tab = openTab();
  struct Case {
    qint64 letters, notices, comments, segment;
  };
  // Letters come first, then notices, then comments. With 2 notices and 5 comments segment 1
  // opens, because the order counts and not the larger number; one letter beats 2 notices and
  // gives 0. With nothing unread it is 0 as well.
  for (const Case& c : {Case{0, 2, 5, 1}, Case{1, 2, 0, 0}, Case{0, 0, 0, 0}, Case{0, 0, 3, 2}}) {
    tab->setUnreadLetterCount(c.letters);
    tab->setUnreadNotificationCount(c.notices);
    tab->setUnreadCommentCount(c.comments);
    EXPECT_EQ(tab->messageSegmentToOpen(), c.segment) << c.letters << c.notices << c.comments;
  }
  // New fans from the message centre, then the fans counter.
  NotificationCenter::defaultCenter().post("ZQMessageCenterNotificationNewFansNotification", nullptr,
                                           QVariantMap{{"kNoticeUnreadFansNoticeCountKey", 4}});
  ZQRectButton* fans = tab->headerView()->fansButton();
  EXPECT_EQ(fans->badgeCount(), 4);
  ASSERT_TRUE(driver->tap(fans));
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(top());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->selectedIndex(), 3);
  // The centre gets the 4 although the badge is cleared by the same tap, so the count has to be
  // handed over before it is reset.
  EXPECT_EQ(centre->newFansCount(), 4);
  EXPECT_EQ(centre->curAnnouncer()->aId, 3001);
  EXPECT_EQ(fans->badgeCount(), 0);
  back();
  NotificationCenter::defaultCenter().post("ZQMessageCenterNotificationNewFansNotification", nullptr,
                                           QVariantMap{{"kNoticeUnreadFansNoticeCountKey", 2}});
  // The second way to clear the badge: this notice does it without the fans counter being tapped.
  NotificationCenter::defaultCenter().post("ZQNotifacationNewFansHasRead");
  EXPECT_EQ(fans->badgeCount(), 0);
  // Nobody logged in: the counters ask for a login, the messages open on notices.
  logOut();
  // The last case in the loop above gave segment 2. Without a login the counts play no part and
  // the answer is 1.
  EXPECT_EQ(tab->messageSegmentToOpen(), 1);
  tab->clickTabButton(tab->headerView()->attentionButton());
  driver->settle();
  EXPECT_TRUE(presented(tab));
}

TEST_F(AccountTabTest, DailySignIn) {
  // With this token the service reports today as not yet signed, so the button starts in state 0
  // and can be tapped.
  ZQUserManager::shareUserManager().setToken("tok-acct-none");
  auto* tab = openTab();
  ZQSignButton* sign = tab->headerView()->signButton();
  ASSERT_EQ(sign->signState(), 0);
  EXPECT_TRUE(sign->isUserInteractionEnabled());
  // A failure: the HUD comes and goes, the button stays unsigned.
  holdNext(kTask, "code=1");  // held, so the HUD is seen before the refusal lands
  ASSERT_TRUE(driver->tap(sign));
  EXPECT_EQ(ui::ProgressHud::text(), "正在签到");
  // Lets the held refusal through. Until then the request is still open, which is what keeps the
  // HUD on screen long enough to be checked.
  release(kTask);
  settleRequests();
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_EQ(sign->signState(), 0);
  // Nothing is held this time, so the service's normal answer arrives. The tap also proves that a
  // failure leaves the button usable.
  ASSERT_TRUE(driver->tap(sign));
  settleRequests();
  EXPECT_EQ(sign->signState(), 1);
  EXPECT_EQ(sign->titleForState(ui::StateNormal), "已签到");
  // The pop-up, in its own window above the others, with the result's texts and week.
  ui::Window* popupWindow = nullptr;
  // The pop-up is known by its window level, one above alerts, and by not being hidden. The end of
  // the test looks for the same two things to decide that it has gone.
  for (ui::Window* w : ui::Window::stackedWindows())
    if (w->windowLevel() == ui::kWindowLevelAlert + 1 && !w->isHidden()) popupWindow = w;
  ASSERT_TRUE(popupWindow);
  QList<ZQSignOneDayButton*> days = driver->findAll<ZQSignOneDayButton>(popupWindow);
  ASSERT_EQ(days.size(), 7);
  QList<qint64> states;
  // The days run from Monday to Sunday: 1 is signed, 2 is a past day that was missed and 0 is
  // still to come. Here Wednesday is the 2, and the three 1s agree with the three days named in
  // the text below.
  for (auto* d : days) states << d->signState();
  EXPECT_EQ(states, (QList<qint64>{1, 1, 2, 1, 0, 0, 0}));  // today Thursday; Monday, Tuesday, Thursday signed
  EXPECT_EQ(days.first()->titleForState(ui::StateNormal), "周一");
  EXPECT_EQ(days.last()->titleForState(ui::StateNormal), "周日");
  EXPECT_TRUE(driver->findByText("签到成功，积分+5", popupWindow));
  EXPECT_TRUE(driver->findByText("本周已签到3天，周日再领10积分", popupWindow));
  save("account-sign-popup-375");

  EXPECT_TRUE(hasParams(lastParams(kTask), {{"taskId", "6"}}));
  // The id is compared with the clock. The margin of 5 allows for a slow run and is still far too
  // small for a value in milliseconds to pass.
  const qint64 reqId = lastParams(kTask).value("reqId").toLongLong();
  EXPECT_LT(std::llabs(reqId - qint64(read::nowSeconds())), 5);  // whole seconds, not milliseconds
  // Signed: a tap does nothing.
  const int sent = int(received(kTask).size());
  // Called directly, since a touch would have to get past the pop-up's window. This way the
  // method's own check of the state is what stops a second request.
  tab->onSignButtonTap();
  settleRequests();
  EXPECT_EQ(int(received(kTask).size()), sent);
  // The mission button closes it and opens the tasks.
  ASSERT_TRUE(driver->tapText("去做任务，赚积分兑换会员"));
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQStandingListVC*>(top()));
  bool gone = true;
  for (ui::Window* w : ui::Window::stackedWindows())
    if (w->windowLevel() == ui::kWindowLevelAlert + 1 && !w->isHidden()) gone = false;
  EXPECT_TRUE(gone);
}

TEST_F(AccountTabTest, FeedbackRepliesMarkTheHelpRow) {
  auto* tab = openTab();
  NotificationCenter::defaultCenter().post(kFeedbackCheckFinishedNotification, nullptr,
                                           QVariantMap{{"newReplies", QVariantList{1, 2, 3}}});
  // The count is the length of the list and not the sum of its entries: 1, 2 and 3 are three
  // replies, not six.
  EXPECT_EQ(tab->unreadHelpMsgCount(), 3u);
  ZQMineItemCell* help = item(tab, "帮助反馈");
  ASSERT_TRUE(help);
  EXPECT_FALSE(help->itemNewIcon()->isHidden());
  EXPECT_EQ(help->itemNewIcon()->badgeNum(), 3);
  // Without replies, or without a list: nothing changes.
  NotificationCenter::defaultCenter().post(kFeedbackCheckFinishedNotification, nullptr, QVariantMap{{"newReplies", QVariantList{}}});
  NotificationCenter::defaultCenter().post(kFeedbackCheckFinishedNotification);
  // Text in place of the list must be ignored like a missing one, not taken as a count of zero
  // that would wipe the mark.
  NotificationCenter::defaultCenter().post(kFeedbackCheckFinishedNotification, nullptr, QVariantMap{{"newReplies", "x"}});
  EXPECT_EQ(tab->unreadHelpMsgCount(), 3u);
  tapRow(tab, "帮助反馈");
  ASSERT_TRUE(qobject_cast<ZQHelpAndFeedBackVC*>(top()));
  // Opening the help screen is what clears the count; the notices above, which brought nothing
  // new, left it at 3.
  EXPECT_EQ(tab->unreadHelpMsgCount(), 0u);
}

TEST_F(AccountTabTest, TryNewVersionAddressEscapesEveryValue) {
  tryParam = "1";
  auto* tab = openTab();
  // Both values hold a plus and an ampersand. Left as they are, the ampersand would end the value
  // early and the plus could be read as a space, so "t+k&n" has to become "t%2Bk%26n".
  user()->email = "a+b&c@x.cn";
  ZQUserManager::shareUserManager().setToken("t+k&n");
  const QString url = tab->tryNewVersionUrl();
  // The address is checked in two parts, up to "version=" and from "&platform" on, so the app's
  // version number between them can change without breaking the test.
  EXPECT_TRUE(url.startsWith(Config::value("host.mobileWeb") + "/exp?uid=3001&obtToken=t%2Bk%26n&active=1&version="));
  EXPECT_TRUE(url.endsWith("&platform=iOS&email=a%2Bb%26c%40x.cn&referer=dozly"));
  const QUrlQuery query(QUrl(url).query());
  // Parsing the address again gives back the e-mail as it was entered, so it was escaped once and
  // not twice.
  EXPECT_EQ(query.queryItemValue("email", QUrl::FullyDecoded), "a+b&c@x.cn");
}

TEST_F(AccountTabTest, GuideOverlayUntilTouchedOnce) {
  // SetUp marked the guide as seen. The mark is removed before openTab, because the tab decides on
  // the guide when it is shown.
  UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kAccountViewIndicateViewDidShow));
  auto* tab = openTab();
  ZQAccountIndicateView* guide = tab->indicatePageView();
  ASSERT_TRUE(guide);
  EXPECT_TRUE(guide->window());
  EXPECT_EQ(guide->signImageView()->frame().top(), 90);
  EXPECT_EQ(guide->ticketImageView()->frame().top(), 395);
  // The sign-in picture is placed from the right edge: on a screen 375 wide it ends at 365.
  EXPECT_EQ(guide->signImageView()->frame().right(), Device::profile().width - 10);
  save("account-guide-375");
  // The touch is sent to a point on the screen and not to one of the pictures, as the guide goes
  // away without a particular button being hit.
  ASSERT_TRUE(driver->tapAt(QPointF(20, 300)));
  driver->settle();
  // The guide is only hidden here, so the pointer taken earlier can still be used.
  EXPECT_TRUE(guide->isHidden());
  EXPECT_TRUE(UserDefaults::standard().objectForKey(QString::fromLatin1(kAccountViewIndicateViewDidShow)));
  nav()->popViewController(false);
  // After a restart (a new store read from disk) it stays acknowledged.
  UserDefaults::standard().reload();
  tab = openTab();
  // Null, not just hidden: once the mark is stored, a new tab does not make the guide at all.
  EXPECT_FALSE(tab->indicatePageView());
}

TEST_F(AccountTabTest, ProfileReplyAfterALogoutIsDropped) {
  auto* tab = openTab();
  tab->updateUserInfo();
  // The logout comes between sending the request and settling it, so the reply arrives when its
  // user is no longer active. Settling first would let the reply land before the logout and test
  // nothing.
  logOut();
  settleRequests();
  // A reply that was still applied would show here as the old user being active again, or below as
  // a name in the header.
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), kAnonymousUserId);
  EXPECT_TRUE(tab->headerView()->nameLabel()->isHidden());
}

}  // namespace
}  // namespace zq::test::account_tab_test

namespace zq::test::account_tab_test {
namespace {

// The account tab's and the points screens' pictures all show, none drawn twice.
TEST(AccountArt, TablesDrawEveryName) {
  // A plain test without the fixture, as no screen is opened. Both tables are registered before
  // either is checked.
  registerAccountArt();
  registerPointsArt();
  expectArtTableDrawn(QStringLiteral("account"));
  expectArtTableDrawn(QStringLiteral("points"));
}

}  // namespace
}  // namespace zq::test::account_tab_test
