// The registration screen: its checks in order, the request and its refusals, and how it
// closes for each way it was opened.
#include "API/ZQHTTPParam.h"
#include "LoginTestSupport.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test {
namespace {

const QString kRegister = QStringLiteral("/zzharu/usercenter/ManualRegister.action");

// Most rows break one rule, and some break two to fix the order. "a b" has a forbidden blank and
// is also too short, yet gets the character message, so characters are checked before length.
// "12345" with "1234" is both too short and unequal, and the inequality is reported.
TEST(RegistrationChecks, FirstFailingCheckWins) {
  const QString ok = QStringLiteral("abc@qq.com");
  // 25 letters and the 7 of "@qq.com" make 32, the longest address that passes; the row with one
  // more "a" has 33 and is refused.
  const QString at32 = QString(25, QChar('a')) + "@qq.com";  // 32 units
  struct Case {
    QString email, nick, pwd, confirm;
    QString message;  // empty: all pass
  };
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  // For the nickname's length a Chinese character counts as two: "鲸" is 2 and too short, "鲸鱼" is 4
  // and passes, ten of them are 20 and pass, eleven are 22 and fail. The password is judged by
  // length alone, from 6 to 20, so blanks and punctuation pass.
  const QList<Case> cases = {
      {"", "", "", "", "登录邮箱不能为空！"},
      {"a@b.c", "nick", "123456", "123456", "邮箱格式不正确!"},
      {"a@b.abcde", "nick", "123456", "123456", "邮箱格式不正确!"},
      {"a@b.c0m", "nick", "123456", "123456", "邮箱格式不正确!"},
      {" a@b.com", "nick", "123456", "123456", "邮箱格式不正确!"},
      {at32, "nick", "123456", "123456", ""},
      {"a" + at32, "nick", "123456", "123456", "邮箱地址长度不能大于32，请重新输入!"},
      {ok, "", "123456", "123456", "昵称不能为空！"},
      {ok, "a b", "123456", "123456", "昵称为 4~20 个字符,支持中英文、数字、下划线或减号！"},
      {ok, "ab" + emoji, "123456", "123456", "昵称为 4~20 个字符,支持中英文、数字、下划线或减号！"},
      {ok, "ab", "123456", "123456", "昵称字符长度必须介于4到20个之间"},
      {ok, QString::fromUtf8("鲸"), "123456", "123456", "昵称字符长度必须介于4到20个之间"},
      {ok, QString::fromUtf8("鲸鱼"), "123456", "123456", ""},
      {ok, "ab_-", "123456", "123456", ""},
      {ok, QString(10, QChar(0x9CB8)), "123456", "123456", ""},
      {ok, QString(11, QChar(0x9CB8)), "123456", "123456", "昵称字符长度必须介于4到20个之间"},
      {ok, "nick", "", "", "密码不能为空！"},
      {ok, "nick", "123456", "", "确认密码不能为空！"},
      {ok, "nick", "12345", "1234", "两次密码输入不一致！"},
      {ok, "nick", "12345", "12345", "密码输入有误，密码需有6位字母或数字组成！"},
      {ok, "nick", "!@ #$%", "!@ #$%", ""},
      {ok, "nick", QString(20, QChar('x')), QString(20, QChar('x')), ""},
      {ok, "nick", QString(21, QChar('x')), QString(21, QChar('x')), "密码长度不能超过20！"},
  };
  for (const Case& c : cases) {
    // checkInputs gives no value when all checks pass; value_or turns that into the empty string
    // the table uses for a pass.
    const auto message = ZQRegisterViewController::checkInputs(c.email, c.nick, c.pwd, c.confirm);
    EXPECT_EQ(message.value_or(QString()), c.message) << c.email.toStdString() << " / " << c.nick.toStdString();
  }
}

class RegistrationTest : public LoginFlowTest {
 protected:
  // The registration screen pushed from the login screen (show type 1).
  ZQRegisterViewController* openFromLogin() {
    // Keeps the login screen in `login`, so a test can later tell whether the flow came back to
    // it. The result is null if the login did not open or another screen is on top.
    login = openThroughGate();
    if (!login) return nullptr;
    EXPECT_TRUE(driver->tapText("注册")) << driver->lastFailure().toStdString();
    driver->settle();
    return qobject_cast<ZQRegisterViewController*>(loginNav()->topViewController());
  }
  // Row by row: address, nickname, password, confirmation. The texts are set directly, without
  // focus or keyboard; tests about typing use typeInto instead.
  void fill(ZQRegisterViewController* screen, const QStringList& texts) {
    for (int row = 0; row < texts.size(); ++row) field(screen->tableView(), row)->setText(texts[row]);
  }
  ZQLoginViewController* login = nullptr;
};

TEST_F(RegistrationTest, ACheckFailureShowsItsAlertAndSendsNothing) {
  ZQRegisterViewController* screen = openFromLogin();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->showType(), 1);
  // All four rows are still empty, so the address check, being the first, decides the message.
  tapButton(mainButton(screen->tableView()));
  ASSERT_TRUE(accountAlert());
  EXPECT_EQ(*accountAlert(), std::make_pair(QString(), QStringLiteral("登录邮箱不能为空！")));
  ASSERT_TRUE(driver->tapText("知道了"));
  driver->settle();
  EXPECT_FALSE(accountAlert());
  EXPECT_TRUE(received(kRegister).isEmpty());

  // Return walks the rows and stops at the confirmation without registering.
  typeInto(field(screen->tableView(), 0), "new@qq.com");
  // Three Returns move the focus from row 0 to rows 1, 2 and 3; the fourth, pressed on row 3,
  // leaves no field focused.
  for (int row = 1; row < 4; ++row) {
    driver->pressReturn();
    EXPECT_EQ(driver->focusedField(), field(screen->tableView(), row));
  }
  driver->pressReturn();
  EXPECT_EQ(driver->focusedField(), nullptr);
  driver->settle();
  EXPECT_FALSE(accountAlert());
  EXPECT_TRUE(received(kRegister).isEmpty());
}

// Both refusals run on the same screen without filling it again, so the second round also proves
// that the inputs of the first were still usable. The two tips differ, so one left over from the
// first round cannot satisfy the second wait.
TEST_F(RegistrationTest, RefusalsAreRewordedAndKeepTheInputs) {
  ZQRegisterViewController* screen = openFromLogin();
  ASSERT_NE(screen, nullptr);
  const QStringList inputs = {"new@qq.com", QString::fromUtf8("鲸鱼"), "secret1", "secret1"};
  fill(screen, inputs);
  for (const auto& [code, tip] : {std::pair<int, QString>{1007, "该邮箱已被注册过了！"},
                                  std::pair<int, QString>{999, "此昵称太受欢迎，已有人抢了！"}}) {
    failNext(kRegister, QStringLiteral("code=%1").arg(code));
    notices.clear();
    tapButton(mainButton(screen->tableView()));
    ASSERT_TRUE(driver->runUntil([&] { return driver->findByText(tip) != nullptr; })) << code;
    EXPECT_FALSE(ui::ProgressHud::isVisible());
    EXPECT_TRUE(notices.isEmpty());
    for (int row = 0; row < 4; ++row) EXPECT_EQ(field(screen->tableView(), row)->text(), inputs[row]);
    EXPECT_EQ(loginNav()->topViewController(), screen);
  }
}

TEST_F(RegistrationTest, SuccessClosesTheWholeLoginFlow) {
  ZQRegisterViewController* screen = openFromLogin();
  ASSERT_NE(screen, nullptr);
  fill(screen, {"new@qq.com", "ab_-", "secret1", "secret1"});
  // Opening the flow may already have posted notices; from here on only those of the registration
  // count.
  notices.clear();
  tapButton(mainButton(screen->tableView()));
  ASSERT_TRUE(driver->runUntil([&] { return presented() == nullptr; }));
  EXPECT_EQ(activeUserId(), 2001);
  // The session's user info is announced while the HUD still shows progress, the change of user
  // and the registration after it has turned to success. The login notices are observed as well,
  // so the exact list also proves that none of them is posted.
  EXPECT_EQ(notices, (QStringList{"UserInfoChangeNotice status:正在注册..:clear",
                                  "LoginUserChangeNotice success:注册成功！:clear",
                                  "kZQNotifyRegisterSuccess success:注册成功！:clear"}));
  // The password travels as its digest, never as typed.
  EXPECT_TRUE(hasParams(lastParams(kRegister), {{"account", "new@qq.com"},
                                                {"pwd", ZQHTTPParam::passwordDigest("secret1")},
                                                {"nickname", "ab_-"}}));
  driver->settle();
  // The login screen's own closing did not run: the gate is not told.
  EXPECT_TRUE(gateAnswers.isEmpty());
}

// Pushed from the login screen, the back button pops to it and the flow stays open. With show type
// 0 the same button has nothing to pop and must dismiss the presented controller, so nothing
// remains on the opener.
TEST_F(RegistrationTest, EachShowTypeClosesItsWay) {
  ZQRegisterViewController* pushed = openFromLogin();
  ASSERT_NE(pushed, nullptr);
  ASSERT_TRUE(driver->tapAccessibilityLabel("返回按钮"));
  driver->settle();
  EXPECT_EQ(loginNav()->topViewController(), login);

  // Show type 0: the root of its own presented controller, dismissed by the back button.
  login->didBackBarButonItem();
  driver->settle();
  auto* own = new ZQRegisterViewController;
  // Set before the screen is presented, so it already knows how to close when its back button is
  // tapped.
  own->setShowType(0);
  opener->presentViewController(new ui::NavigationController(own), false);
  driver->settle();
  ASSERT_TRUE(driver->tapAccessibilityLabel("返回按钮"));
  driver->settle();
  EXPECT_EQ(presented(), nullptr);
}

TEST_F(RegistrationTest, Screen) {
  for (const auto& profile : {DeviceProfile::phone320x480(), DeviceProfile::phone375x667()}) {
    // Rebuilds window, driver and opener for this size, so the login flow has to be opened anew in
    // each round.
    show(profile);
    ZQRegisterViewController* screen = openFromLogin();
    ASSERT_NE(screen, nullptr);
    typeInto(field(screen->tableView(), 0), "reader@1");
    const QString size = QString::number(int(profile.width));
    // The picture is rendered at scale 1, so the point (4, 40) is in the window's own units; it
    // lies near the left edge, inside the bar and away from the title.
    EXPECT_EQ(driver->render(nullptr, 1).pixelColor(4, 40), QColor(27, 188, 155)) << "the white title's green bar";
    EXPECT_FALSE(driver->savePng(outputDir() + "/login", "register-" + size + ".png").isEmpty());
    driver->pressReturn();  // takes the first suggestion and closes the list
    // On the small phone the keyboard covers the button: it is put away first.
    window->endEditing(true);
    driver->settle();
    // The nickname and both passwords are still empty, so the tap brings up an alert, which the
    // second picture records.
    tapButton(mainButton(screen->tableView()));
    EXPECT_FALSE(driver->savePng(outputDir() + "/login", "register-" + size + "-alert.png").isEmpty());
  }
}

}  // namespace
}  // namespace zq::test
