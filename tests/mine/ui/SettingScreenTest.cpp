// The settings screen against the local service: rows, heights and lines; the login gate
// and the pushes; the user refresh (and a reply after a switch dropped); the clear-cache
// sheet; log-out. And the settings row's own rules: lines cleared by a title, a value kept
// on reuse, a long value growing left.
#include <gtest/gtest.h>

#include "MineUiSupport.h"
#include "account/ZQUserManager.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "account/ui/security/ZQSocialSettingCell.h"
#include "download/ui/ZQDownloadSettingVC.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "mine/ui/settings/ZQSettingVC.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlaySettingVC.h"
#include "social/ui/messages/ZQMessageSettingVC.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"

namespace zq::test::setting_screen_test {
namespace {

const QString kUserInfo = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");

TEST(SettingRow, LinesClearWithTheTitleAndTheValueStaysOnReuse) {
  // Fixed text widths make the frames below exact on every machine. They are installed for the
  // whole process and therefore taken out again at the end of the test.
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  ZQSettingCell row(ui::TableViewCell::Style::Default, QStringLiteral("normalCell"), 0);
  row.setFrame(QRectF(0, 0, 375, 54));
  // Both lines are shown before the title is set, and setting the title hides them. Whoever fills
  // a row must show its lines after configureCellWithTitle, not before.
  row.showTopPartLine(true);
  row.showBottomWholeLine(true);
  row.configureCellWithTitle(QStringLiteral("清除缓存"), QStringLiteral("12.5M"));
  EXPECT_TRUE(row.topPartLine()->isHidden());
  EXPECT_TRUE(row.bottomWholeLine()->isHidden());
  // A null string means that no value is given and the old one stays, so a reused row can still
  // show 12.5M under another title.
  row.configureCellWithTitle(QStringLiteral("下载设置"), QString());
  EXPECT_EQ(row.subTitleLabel()->text(), QStringLiteral("12.5M"));
  // An empty string that is not null does clear the value. The difference between the two calls is
  // only isNull, since Qt compares a null and an empty string as equal.
  row.configureCellWithTitle(QStringLiteral("下载设置"), QStringLiteral(""));
  EXPECT_EQ(row.subTitleLabel()->text(), QString());
  // A long value ends 10 left of the arrow and grows leftwards over the title.
  row.configureCellWithTitle(QStringLiteral("帐号"), QString(20, QChar(0x957F)));
  row.layoutIfNeeded();
  EXPECT_EQ(row.titleLabel()->frame(), QRectF(15, 0, 375 - 90, 54));
  // The arrow keeps 15 from the right edge, 375 - 15 - 8 = 352, and is centred in the height, (54
  // - 13) / 2 = 20.5.
  EXPECT_EQ(row.intoImage()->frame(), QRectF(352, 20.5, 8, 13));
  // The value ends at 352 - 10 = 342. Twenty characters at 16 each are 320 wide, so it starts at
  // 22, inside the title that runs from 15 to 300.
  EXPECT_EQ(row.subTitleLabel()->frame(), QRectF(342 - 320, 0, 320, 54));
  ZQSettingCell group(ui::TableViewCell::Style::Default, QStringLiteral("titleCell"), 1);
  group.setFrame(QRectF(0, 0, 375, 39));
  group.layoutIfNeeded();
  // The group title sits at the bottom of its lower row: 16 + 23 = 39.
  EXPECT_EQ(group.titleLabel()->frame(), QRectF(15, 16, 220, 23));
  ui::TextMetrics::install(nullptr);
}

class SettingScreenTest : public MineUiTest {
 protected:
  // The screen is pushed above a plain root, so that it has a navigation stack for its own pushes.
  ZQSettingVC* open() {
    auto* root = new ZQBaseVC;
    showRoot(root);
    auto* screen = new ZQSettingVC;
    nav->pushViewController(screen, false);
    driver->settle();
    return screen;
  }
  // Taps by position and not by text, because two rows carry the same title and the clear-cache
  // text also appears on the sheet.
  void tapRow(ZQSettingVC* screen, int row) {
    ui::TableViewCell* cell = driver->cellAt(screen->tableView(), ui::IndexPath(0, row));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
    driver->settle();
  }
};

TEST_F(SettingScreenTest, RowsAndLinesAreFixed) {
  auto* screen = open();
  ui::TableView* table = screen->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 11);
  // The three lower rows, 0, 4 and 9, are the group titles; the same three ignore a tap in the
  // next test.
  const double heights[] = {39, 54, 54, 54, 43, 54, 54, 54, 54, 43, 54};
  for (int row = 0; row < 11; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(table->tableDelegate()->heightForRowAtIndexPath(table, ui::IndexPath(0, row)), heights[row]);
    auto* cell = qobject_cast<ZQSettingCell*>(driver->cellAt(table, ui::IndexPath(0, row)));
    // Row 2 is a cell of another class, so the cast above gives null for it and the title and line
    // checks do not apply.
    if (row == 2) {
      EXPECT_TRUE(qobject_cast<ZQSocialSettingCell*>(driver->cellAt(table, ui::IndexPath(0, row))));
      continue;
    }
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), screen->itemTitles().value(row));
    EXPECT_EQ(!cell->topPartLine()->isHidden(), row == 3 || row == 6 || row == 7 || row == 8);
    EXPECT_TRUE(cell->topWholeLine()->isHidden());
    EXPECT_TRUE(cell->bottomWholeLine()->isHidden());
  }
  // Rows 9 and 10 share one text: the first is the group title, the second the entry that pushes a
  // screen.
  EXPECT_EQ(screen->itemTitles().value(9), QStringLiteral("免费求书"));
  EXPECT_EQ(screen->itemTitles().value(10), QStringLiteral("免费求书"));
  saveMine(QStringLiteral("settings-logged-in.png"));
}

TEST_F(SettingScreenTest, AnonymousRowsAskForTheLoginAndOthersPush) {
  becomeAnonymous();
  // Counted before the screen opens, so a request made while it loads would show up in the
  // comparison.
  const int asked = arrived(kUserInfo);
  auto* screen = open();
  EXPECT_TRUE(screen->stateButton()->isHidden());
  EXPECT_EQ(arrived(kUserInfo), asked);
  saveMine(QStringLiteral("settings-anonymous.png"));
  // Each of these rows needs a user. The four taps must bring up the login four times and leave
  // the settings screen on top.
  for (int row : {1, 2, 3, 8}) tapRow(screen, row);
  EXPECT_EQ(login->presented, 4);
  EXPECT_EQ(nav->topViewController(), screen);
  for (int row : {0, 4, 9}) tapRow(screen, row);
  EXPECT_EQ(nav->topViewController(), screen);
  // The class and title of what a row pushes (read before the back button deletes it).
  const auto pushes = [&](int row) {
    tapRow(screen, row);
    ui::ViewController* top = nav->topViewController();
    const QString seen = QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ') + top->title();
    nav->popToViewController(screen, false);
    driver->settle();
    return seen;
  };
  // Only the start is compared, because the title follows the class name; for row 10 the title is
  // checked as well.
  EXPECT_TRUE(pushes(5).startsWith(QStringLiteral("zq::ZQPlaySettingVC")));
  EXPECT_TRUE(pushes(6).startsWith(QStringLiteral("zq::ZQDownloadSettingVC")));
  EXPECT_EQ(pushes(10), QStringLiteral("zq::ZQGetBookforFreeVC 免费求书"));
}

TEST_F(SettingScreenTest, ALoggedInUserIsRefreshedAndSeesItsBindings) {
  auto user = ZQUserManager::shareUserManager().activeUser();
  user->userState = 16 | 128;
  auto* screen = open();
  EXPECT_FALSE(screen->stateButton()->isHidden());
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kUserInfo) > 0 && received(kUserInfo).size() > 0; }));
  EXPECT_EQ(lastParams(kUserInfo).value(QStringLiteral("userId")).toLongLong(), 2001);
  // The request has arrived, but its reply still has to be applied; without this wait the checks
  // below could read the old record.
  ASSERT_TRUE(spinUntilQuiet());
  driver->settle();
  // The served record replaced the active one, keeping the token.
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->account, QStringLiteral("demo"));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->token, QStringLiteral("tok-2001"));
  // Rows that asked an anonymous user for the login now push a screen, and the login is never
  // presented.
  for (int row : {1, 3, 8}) {
    tapRow(screen, row);
    EXPECT_NE(nav->topViewController(), screen) << row;
    nav->popToViewController(screen, false);
    driver->settle();
  }
  EXPECT_EQ(login->presented, 0);
}

TEST_F(SettingScreenTest, ARefreshAnsweredAfterASwitchIsDropped) {
  // Holds the reply at the service, so that the user can be changed between request and answer.
  failNext(kUserInfo, QStringLiteral("hold=1"));
  const int before = arrived(kUserInfo);
  open();
  // The switch must come after the request has arrived; earlier, the request could go out for the
  // new user and nothing would be late.
  ASSERT_TRUE(spinUntil([&] { return arrived(kUserInfo) == before + 1; }));
  becomeMineUser(2002);
  control(*service, QStringLiteral("/_test/reset"));
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), 2002);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->nickname, QStringLiteral("小鲸鱼"));
  // The telling check: the record served for 2001 brings the account demo, as seen in the test
  // before, so an account that is still empty shows the late reply was not applied to 2002.
  EXPECT_TRUE(ZQUserManager::shareUserManager().activeUser()->account.isEmpty());
}

TEST_F(SettingScreenTest, AUserReplyOfTheWrongShapeOrOfAnotherUserIsDropped) {
  // A reply together with whether it must be ignored; the expected nickname follows from that
  // flag.
  struct Case {
    QString reply;
    bool dropped;
  };
  const QList<Case> cases = {
      {QStringLiteral("[1,2,3]"), true},
      {QStringLiteral("{\"status\":0,\"nickname\":\"无名\"}"), true},  // no id: it would read as user 0
      {QStringLiteral("{\"status\":0,\"userId\":3001,\"nickname\":\"别人\",\"userState\":[1]}"), true},
      // The same user with a value of the wrong type: taken, the value read as empty.
      {QStringLiteral("{\"status\":0,\"userId\":\"2001\",\"nickname\":{\"a\":1}}"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.toStdString());
    // Starts each case from the same stored user, because a case that is taken changes the active
    // record.
    becomeMineUser(2001);
    answerNext(kUserInfo, c.reply);
    const int before = arrived(kUserInfo);
    auto* screen = open();
    ASSERT_TRUE(spinUntil([&] { return arrived(kUserInfo) == before + 1; }));
    ASSERT_TRUE(spinUntilQuiet());
    driver->settle();
    const auto user = ZQUserManager::shareUserManager().activeUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userId, 2001);
    // The token must survive in every case, also where the served record is taken, since the reply
    // does not carry one.
    EXPECT_EQ(user->token, QStringLiteral("tok-2001"));
    // A dropped reply leaves the old nickname. In the last case the id 2001 arrives as a string
    // and still matches, and the object given as nickname is read as empty.
    EXPECT_EQ(user->nickname, c.dropped ? QStringLiteral("小鲸鱼") : QString());
    EXPECT_FALSE(screen->stateButton()->isHidden());
  }
}

TEST_F(SettingScreenTest, ClearingTheCacheAsksFirst) {
  auto* screen = open();
  // Cancel comes first, so the check that no cleared message appears cannot trip over one left by
  // a real clearing.
  for (const char* choice : {"取消", "清除缓存"}) {
    SCOPED_TRACE(choice);
    tapRow(screen, 7);
    ASSERT_TRUE(screen->actionSheet());
    if (QString::fromUtf8(choice) == QStringLiteral("清除缓存")) saveMine(QStringLiteral("settings-clear-cache.png"));
    // The row under the sheet shows "清除缓存" too: the sheet's own button is tapped.
    ui::Button* button = nullptr;
    for (ui::Button* b : screen->actionSheet()->buttons()) {
      if (b->currentTitle() == QString::fromUtf8(choice)) button = b;
    }
    ASSERT_TRUE(button);
    ASSERT_TRUE(driver->tap(button)) << driver->lastFailure().toStdString();
    driver->settle();
    // The message must appear for the clearing choice and must be absent after cancel; the
    // question itself is gone after either.
    EXPECT_EQ(driver->findByText(QStringLiteral("已清除缓存")) != nullptr,
              QString::fromUtf8(choice) == QStringLiteral("清除缓存"));
    EXPECT_FALSE(driver->findByText(QStringLiteral("确定清除缓存吗？")));
  }
  // A touch on the dimmed background closes the sheet without clearing.
  tapRow(screen, 7);
  ASSERT_TRUE(driver->findByText(QStringLiteral("确定清除缓存吗？")));
  // Half the width and 100 from the top is a point on the background, above the sheet.
  ASSERT_TRUE(driver->tapAt(QPointF(Device::profile().width / 2, 100)));
  driver->settle();
  EXPECT_FALSE(driver->findByText(QStringLiteral("确定清除缓存吗？")));
}

TEST_F(SettingScreenTest, LogOutKeepsTheScreenAndPostsInOrder) {
  auto* screen = open();
  // Lets the refresh started by opening the screen finish first, so that it cannot mix with the
  // notices recorded below.
  ASSERT_TRUE(spinUntilQuiet());
  QStringList notices;
  QList<ObserverToken> tokens;
  for (const char* name : {kAutoLoginNotice, kLoginUserChangeNotice}) {
    tokens << NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(name), nullptr,
                                                              [&](const Notification& n) { notices << n.name; });
  }
  ASSERT_TRUE(driver->tap(screen->stateButton()));
  driver->settle();
  // The observers write into a local list by reference and must be removed before the test leaves
  // its scope.
  for (const auto& t : tokens) NotificationCenter::defaultCenter().removeObserver(t);
  // The order counts as well as the number: the automatic login notice first, then the change of
  // user, each once.
  EXPECT_EQ(notices, (QStringList{QString::fromLatin1(kAutoLoginNotice), QString::fromLatin1(kLoginUserChangeNotice)}));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), kAnonymousUserId);
  EXPECT_TRUE(screen->stateButton()->isHidden());
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_TRUE(driver->findByText(QStringLiteral("退出登录")));
  // The same screen, not reopened, must already treat the user as anonymous and ask for the login.
  tapRow(screen, 1);
  EXPECT_EQ(login->presented, 1);
}

}  // namespace
}  // namespace zq::test::setting_screen_test
