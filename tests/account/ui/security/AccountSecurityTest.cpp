// The account security screen and its editors: the security state rows and where their
// taps lead, the password change, the question change and setting screens, and the
// e-mail verification.
#include "SecurityTestSupport.h"
#include "account/ui/FieldChain.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "account/ui/security/ZQChangePwdVC.h"
#include "account/ui/security/ZQChangeQuestionsVC.h"
#include "account/ui/security/ZQMailVerifyCell.h"
#include "account/ui/security/ZQPasswordProtectVC.h"
#include "account/ui/security/ZQVerifyEmailVC.h"
#include "API/ZQHTTPParam.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"

namespace zq::test::account_security_test {
namespace {

// Runs the account security screen and the editors behind it against the local service. Tests sign
// in user 2001 with a chosen state number, push a screen, type and tap as a user would, and
// compare tips, request parameters and the screen left on top. Successful question and e-mail
// changes are also followed into the active user, the stored row, the change notice and the
// security screen below. That screen has to be pushed before the editor when a test expects to
// return to it. Refusals are prepared with failNext just before the request they are meant for.
const QString kEditUser = QStringLiteral("/zzharu/userclient/ClientEditUser.action");
const QString kUpdateUser = QStringLiteral("/zzharu/userclient/UpdateUserInfo.action");
const QString kCheckAnswer = QStringLiteral("/zzharu/usercenter/checkPwdAnswer.action");
const QString kGetQuestion = QStringLiteral("/zzharu/usercenter/ClientGetQuestion.action");
const QString kVerifyMail = QStringLiteral("/zzharu/userclient/SendVerifyEmail.action");

class AccountSecurityTest : public SecurityTest {
 protected:
  // Gives null when there is no such cell or the row is of another class. Rows 1 and 3, the e-mail
  // and question rows, are of this class.
  ZQMailVerifyCell* mailRow(ZQAccountSecurityVC* screen, int row) {
    return dynamic_cast<ZQMailVerifyCell*>(driver->cellAt(screen->tableView(), ui::IndexPath{0, row}));
  }
  void tapRow(ZQAccountSecurityVC* screen, int row) {
    ui::TableViewCell* cell = driver->cellAt(screen->tableView(), ui::IndexPath{0, row});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
    driver->settle();
  }
  // Pops to a given screen instead of the root, so the same security screen can take the next tap
  // of the case.
  void back(ui::ViewController* to) {
    nav()->popToViewController(to, false);
    driver->settle();
  }
};

TEST_F(AccountSecurityTest, RowsAndTapsFollowTheUserState) {
  struct Case {
    qint64 state;
    QString mailTitle;
    bool arrow;
    QString opens;  // what a tap on the e-mail row opens: a class, or a tip
    QString subEmail;
    const char* questionScreen;
  };
  // The state is a set of bits. 1 means the questions are set, 2 that an address was given, and 4
  // that it was verified, which counts only together with 2: state 4 alone still reads as no
  // address, while 6 (4 + 2) is verified. Odd states open the question change, even ones the
  // question setting. An address is handed to the verification screen only in states 2 and 3,
  // where it still waits to be verified.
  const QList<Case> cases = {
      {0, "您尚未设置安全邮箱", true, "ZQVerifyEmailVC", "", "ZQPasswordProtectVC"},
      {1, "您尚未设置安全邮箱", true, "ZQVerifyEmailVC", "", "ZQChangeQuestionsVC"},
      {2, "您的邮箱尚未验证", true, "ZQVerifyEmailVC", "demo@example.com", "ZQPasswordProtectVC"},
      {3, "您的邮箱尚未验证", true, "ZQVerifyEmailVC", "demo@example.com", "ZQChangeQuestionsVC"},
      {4, "您尚未设置安全邮箱", true, "ZQVerifyEmailVC", "", "ZQPasswordProtectVC"},
      {6, "您的邮箱已完成验证", false, "你已绑定邮箱", "", "ZQPasswordProtectVC"},
      {7, "您的邮箱已完成验证", false, "你已绑定邮箱", "", "ZQChangeQuestionsVC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    signIn(2001, c.state);
    auto* screen = push(new ZQAccountSecurityVC);
    ZQMailVerifyCell* mail = mailRow(screen, 1);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->titleLable()->text(), c.mailTitle);
    EXPECT_EQ(mail->intoImage()->isHidden(), !c.arrow);
    EXPECT_EQ(mail->descriptionLabel()->text(),
              c.state == 6 || c.state == 7 ? QStringLiteral("demo@example.com") : QStringLiteral("验证后的邮箱可以用于登录和找回密码"));
    if (c.state == 0 || c.state == 2 || c.state == 6) savePng(QStringLiteral("account_security_state_%1").arg(c.state));

    tapRow(screen, 1);
    if (c.opens.startsWith("ZQ")) {
      auto* verify = qobject_cast<ZQVerifyEmailVC*>(top());
      ASSERT_NE(verify, nullptr);
      EXPECT_EQ(verify->subEmail(), c.subEmail);
      back(screen);
    } else {
      EXPECT_TRUE(shows(c.opens));
      EXPECT_EQ(top(), screen);
    }
    tapRow(screen, 3);
    // Qt reports the class name with its namespace, so the prefix is added to the name from the
    // table.
    EXPECT_STREQ(top()->metaObject()->className(), (std::string("zq::") + c.questionScreen).c_str());
    back(screen);
    // The question change screen loads its questions when it opens, and its progress display may
    // outlast the pop. It has to be gone before the next taps.
    ASSERT_TRUE(driver->runUntil([] { return !ui::ProgressHud::isVisible(); }, 3000));
    // The title rows do nothing; the last row opens the password change.
    for (int row : {0, 2, 4}) {
      tapRow(screen, row);
      EXPECT_EQ(top(), screen) << row;
    }
    tapRow(screen, 5);
    EXPECT_NE(qobject_cast<ZQChangePwdVC*>(top()), nullptr);
    nav()->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(AccountSecurityTest, TheNotificationRedrawsTheRows) {
  signIn(2001, 0);
  auto* screen = push(new ZQAccountSecurityVC);
  EXPECT_EQ(mailRow(screen, 1)->titleLable()->text(), "您尚未设置安全邮箱");
  // Changes the user in memory and nothing on the screen; the notice posted next is what makes the
  // rows read it again.
  active()->userState = 7;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
  driver->settle();
  // The screen counts the e-mail state on its own scale: user state 7 gives 3 here, the verified
  // one.
  EXPECT_EQ(screen->mailVerifyState(), 3);
  EXPECT_EQ(mailRow(screen, 1)->titleLable()->text(), "您的邮箱已完成验证");
  // Row 3 shares its row class with row 1 and keeps its own arrow.
  EXPECT_FALSE(mailRow(screen, 3)->intoImage()->isHidden());
  tapRow(screen, 3);
  EXPECT_NE(qobject_cast<ZQChangeQuestionsVC*>(top()), nullptr);
}

TEST(ChangePasswordChecks, FirstFailingCheckWins) {
  const QString six = "!@ # ";  // five units
  // The order of the checks matters where an input fails several. "123" and "456" are both too
  // short and different, and the length tip wins over the mismatch. Length is counted in units
  // whatever the characters are: the five in six and one more space make 6 and pass. 20 is the
  // longest allowed, 21 is refused.
  const QList<std::tuple<QString, QString, QString, QString>> cases = {
      {"", "", "", "密码不能为空!"},
      {"old", "", "x", "密码不能为空!"},
      {"old", "123456", "", "请再次输入密码！"},
      {"old", "12345", "12345", "密码输入有误，密码需有6位字母或数字组成！"},
      {"old", "123", "456", "密码输入有误，密码需有6位字母或数字组成！"},
      {"old", "123456", "123457", "两次密码输入不一致！"},
      {"old", six + " ", six + " ", ""},
      {"old", QString(20, QChar('a')), QString(20, QChar('a')), ""},
      {"old", QString(21, QChar('a')), QString(21, QChar('a')), "密码长度不能超过20！"},
      {"same", "same12", "same12", ""},
  };
  // No value means the inputs passed. It is turned into an empty string to match the empty message
  // in the table.
  for (const auto& [oldPwd, newPwd, confirm, message] : cases)
    EXPECT_EQ(ZQChangePwdVC::checkInputs(oldPwd, newPwd, confirm).value_or(QString()), message)
        << newPwd.toStdString() << "/" << confirm.toStdString();
}

TEST_F(AccountSecurityTest, PasswordChangeSendsAndReturnsToTheRoot) {
  signIn(2001, 0);
  auto* security = push(new ZQAccountSecurityVC);
  tapRow(security, 5);
  auto* screen = qobject_cast<ZQChangePwdVC*>(top());
  ASSERT_NE(screen, nullptr);
  tapButton(mainButton(screen->tableView()));
  ASSERT_TRUE(accountAlert());
  EXPECT_EQ(accountAlert()->second, "密码不能为空!");
  // The alert has to be closed before the fields below it can be reached.
  ASSERT_TRUE(driver->tapText("知道了"));
  savePng(QStringLiteral("change_password"));

  typeInto(fieldchain::fieldAtRow(screen->tableView(), 0), QStringLiteral("oldpass"));
  typeInto(fieldchain::fieldAtRow(screen->tableView(), 1), QStringLiteral("newpass1"));
  typeInto(fieldchain::fieldAtRow(screen->tableView(), 2), QStringLiteral("newpass1"));
  // Refuses the next request and no later one. The second tap below then succeeds with the same
  // inputs, which shows that a failure leaves the fields filled.
  failNext(kUpdateUser, QStringLiteral("code=5"));
  tapButton(mainButton(screen->tableView()));
  ASSERT_TRUE(shows("操作失败"));
  EXPECT_EQ(top(), screen);

  tapButton(mainButton(screen->tableView()));
  // Success goes back past the security screen to the screen that was there first.
  ASSERT_TRUE(driver->runUntil([&] { return top() == opener; }));
  // Both passwords are expected as digests, the account and nickname as they are.
  EXPECT_TRUE(hasParams(lastParams(kUpdateUser), {{"account", "demo"},
                                                  {"nickname", "小鲸鱼"},
                                                  {"oldpwd", ZQHTTPParam::passwordDigest("oldpass")},
                                                  {"newpwd", ZQHTTPParam::passwordDigest("newpass1")}}));
  EXPECT_NE(driver->findByText("修改成功"), nullptr);
}

TEST_F(AccountSecurityTest, QuestionChangeChecksTheOldAnswers) {
  signIn(2001, 1);
  // A failed load: the questions stay empty and "下一步" says so once both answers are in.
  failNext(kGetQuestion, QStringLiteral("code=9"));
  // The refusal is set up before this push because the screen asks for its questions as it opens.
  auto* failed = push(new ZQChangeQuestionsVC);
  ASSERT_TRUE(hudShows("加载失败"));
  // Everything on this screen sits in section headers: sections 0 and 2 show the questions, 1 and
  // 3 take the answers.
  typeInto(failed->headerForSection(1)->textField(), QStringLiteral("a"));
  typeInto(failed->headerForSection(3)->textField(), QStringLiteral("b"));
  ASSERT_TRUE(driver->tapText("下一步"));
  EXPECT_TRUE(hudShows("密保问题加载失败！"));
  nav()->popToRootViewController(false);
  driver->settle();

  auto* screen = push(new ZQChangeQuestionsVC);
  ASSERT_TRUE(driver->runUntil([&] { return screen->questionOne().has_value(); }));
  // The questions are set before the list has made its new headers, so the layout must settle
  // before a header is read.
  driver->settle();
  EXPECT_EQ(screen->headerForSection(0)->textField()->text(), "我的宠物的名字");
  // The screen opens with the keyboard on the first answer, still there after the
  // questions arrived and the list made its headers again.
  EXPECT_TRUE(screen->headerForSection(1)->textField()->isFirstResponder());
  // The old question is for reading; its header takes no touches.
  EXPECT_FALSE(screen->headerForSection(0)->isUserInteractionEnabled());
  ASSERT_TRUE(driver->tapText("下一步"));
  EXPECT_TRUE(hudShows("密保答案不能为空！"));

  const double startY = screen->tableView()->frame().y();
  typeInto(screen->headerForSection(1)->textField(), QStringLiteral("wrong"));
  typeInto(screen->headerForSection(3)->textField(), QStringLiteral("饺子"));
  // Editing the second answer lifts the list by 44 points. Tapping the button ends the editing,
  // which brings the list back to where it started.
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().y(), startY - 44);
  ASSERT_TRUE(driver->tapText("下一步"));  // the second answer is still being typed
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().y(), startY);
  ASSERT_TRUE(shows("密保答案错误"));
  EXPECT_EQ(top(), screen);
  // Both pairs go out in one request, so a single wrong answer is enough for a refusal.
  EXPECT_TRUE(hasParams(lastParams(kCheckAnswer), {{"account", "demo"}, {"type", "AB"}, {"question", "我的宠物的名字"},
                                                   {"answer", "wrong"}, {"question2", "我最喜爱的食物"},
                                                   {"answer2", "饺子"}}));

  screen->headerForSection(1)->textField()->setText(QStringLiteral("旺财"));
  ASSERT_TRUE(driver->tap(screen->headerForSection(1)->textField()));
  ASSERT_TRUE(driver->tapText("下一步"));
  // The second answer was not typed again: the refusal kept it, and correcting the first was
  // enough to move on.
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQPasswordProtectVC*>(top()) != nullptr; }));
}

// Works on the question setting screen, where sections 0 and 2 are question lists and 1 and 3 hold
// the answers. The screen is pushed directly, so each test decides whether a security screen lies
// below it. Headers can be rebuilt after an edit, so fields should be fetched again through
// headerForSection and not kept across a Return.
class QuestionSettingTest : public AccountSecurityTest {
 protected:
  ZQPasswordProtectVC* open() { return push(new ZQPasswordProtectVC); }
  // The list of that section must be open, since a closed one has no rows to tap.
  void tapListRow(ZQPasswordProtectVC* screen, int section, int row) {
    ui::TableViewCell* cell = driver->cellAt(screen->tableView(), ui::IndexPath{section, row});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
    driver->settle();
  }
  void confirm() {
    ASSERT_TRUE(driver->tapText("确定"));
    driver->settle();
  }
  // Closes the first question list, which starts open and hides the answers below it.
  void closeFirstList(ZQPasswordProtectVC* screen) {
    // Checked before and after the tap, so a change of the starting state fails here and not later
    // at an answer that cannot be reached.
    ASSERT_TRUE(screen->questionOneOpen());
    ASSERT_TRUE(driver->tap(screen->headerForSection(0)->roundButton())) << driver->lastFailure().toStdString();
    driver->settle();
    ASSERT_FALSE(screen->questionOneOpen());
  }
};

TEST_F(QuestionSettingTest, StartStateAndChecks) {
  signIn(2001, 0);
  ZQPasswordProtectVC* screen = open();
  // The first list starts open with its 16 entries, the second closed with none.
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 16);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(2), 0);
  EXPECT_EQ(screen->headerForSection(0)->textField()->text(), "我就读的第一所学校的名称");
  EXPECT_EQ(screen->lastQuestionTwo(), "我最喜欢的休闲运动是什么");  // its header is below the open list
  savePng(QStringLiteral("question_setting_open"));
  confirm();
  EXPECT_TRUE(shows("密保答案一不能为空，请重新输入！"));

  // The same entry for both: only once both answers are in.
  tapListRow(screen, 0, 2);
  EXPECT_FALSE(screen->questionOneOpen());
  // Row 2 of the first list is also the default second question, so this choice makes the two
  // questions equal without touching the second list.
  EXPECT_EQ(screen->lastQuestionOne(), "我最喜欢的休闲运动是什么");
  savePng(QStringLiteral("question_setting_closed"));
  typeInto(screen->headerForSection(1)->textField(), QStringLiteral("a1"));
  confirm();
  EXPECT_TRUE(shows("密保答案二不能为空，请重新输入！"));
  typeInto(screen->headerForSection(3)->textField(), QStringLiteral("a2"));
  confirm();  // the answer still being typed counts
  EXPECT_TRUE(shows("两个问题不能一样！"));
  // None of the refusals above may have reached the service.
  EXPECT_TRUE(received(kEditUser).isEmpty());

  // A cleared question comes back; a cleared answer is gone.
  ui::TextField* question = screen->headerForSection(0)->textField();
  ASSERT_TRUE(driver->tap(question));
  ASSERT_TRUE(driver->clear());
  driver->pressReturn();
  driver->settle();
  // The header is asked for again, because ending the edit may have replaced the one that held the
  // field.
  EXPECT_EQ(screen->headerForSection(0)->textField()->text(), "我最喜欢的休闲运动是什么");
  ASSERT_TRUE(driver->tap(screen->headerForSection(1)->textField()));
  ASSERT_TRUE(driver->clear());
  driver->pressReturn();
  driver->settle();
  EXPECT_EQ(screen->lastAnswerOne(), QString());
}

TEST_F(QuestionSettingTest, CustomQuestionIsTypedIntoTheHeader) {
  signIn(2001, 0);
  ZQPasswordProtectVC* screen = open();
  tapListRow(screen, 0, 0);
  // Row 0 is the entry for a question of one's own. Unlike row 2 in the test above, it leaves the
  // list open, empties the header's field and puts the keyboard there.
  EXPECT_TRUE(screen->questionOneOpen());
  EXPECT_EQ(driver->focusedField(), screen->headerForSection(0)->textField());
  EXPECT_EQ(driver->focusedField()->text(), QString());
  ASSERT_TRUE(driver->type(QStringLiteral("我的问题")));
  savePng(QStringLiteral("question_setting_custom"));
  driver->pressReturn();
  driver->settle();
  EXPECT_EQ(screen->lastQuestionOne(), "我的问题");
}

TEST_F(QuestionSettingTest, TheKeyboardLiftsTheListOnASmallScreen) {
  // Replaces the window with a shorter one, so it has to come before the screen is pushed.
  show(DeviceProfile::phone320x480());
  signIn(2001, 0);
  ZQPasswordProtectVC* screen = open();
  const QRectF start = screen->tableView()->frame();
  EXPECT_EQ(screen->originalFrame(), start);
  ASSERT_TRUE(driver->tap(screen->headerForSection(0)->textField()));
  driver->settle();
  EXPECT_EQ(screen->tableView()->frame(), start);  // the first header stays above the keyboard
  // Closing the first list brings the second answer up to where it can be tapped.
  ASSERT_TRUE(driver->tap(screen->headerForSection(0)->roundButton()));
  driver->settle();
  ui::TextField* answerTwo = screen->headerForSection(3)->textField();
  ASSERT_TRUE(driver->tap(answerTwo)) << driver->lastFailure().toStdString();
  driver->settle();
  // The lift depends on the field being edited: none for the first header, 88 points for the
  // second answer. Return ends the edit and undoes it.
  EXPECT_EQ(screen->tableView()->frame(), start.translated(0, -88));
  driver->pressReturn();
  driver->settle();
  EXPECT_EQ(screen->tableView()->frame(), start);
}

TEST_F(QuestionSettingTest, SuccessSetsTheQuestionBitAndReturnsToTheSecurityScreen) {
  // Each result is the old state with bit 1 added, as in 6 to 7. The pair 256 and 257 shows that a
  // bit outside the e-mail and question ones survives the save.
  const QList<std::pair<qint64, qint64>> states = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {256, 257}};
  for (const auto& [before, after] : states) {
    SCOPED_TRACE(before);
    signIn(2001, before);
    // Pushed first so that it lies under the setting screen and success has a security screen to
    // return to.
    auto* security = push(new ZQAccountSecurityVC);
    ZQPasswordProtectVC* screen = open();
    closeFirstList(screen);
    typeInto(screen->headerForSection(1)->textField(), QStringLiteral("a1"));
    driver->pressReturn();  // commits the answer and rebuilds the headers
    driver->settle();
    // Emoji go as typed.
    typeInto(screen->headerForSection(3)->textField(), QStringLiteral("a2\U0001F600"));
    // Drops what was collected so far, so the count below belongs to this save alone.
    accountNotices.clear();
    confirm();
    ASSERT_TRUE(driver->runUntil([&] { return top() == security; }));
    EXPECT_EQ(active()->userState, after);
    EXPECT_EQ(storedRow(2001)->userState, after);
    EXPECT_EQ(active()->questionA, "我就读的第一所学校的名称");
    EXPECT_EQ(active()->anwserB, QStringLiteral("a2\U0001F600"));
    EXPECT_EQ(accountNotices.size(), 1);
    // The security screen below has taken in the new state by the time it is on top again.
    EXPECT_EQ(security->passwordProtectState(), 1);
    EXPECT_TRUE(hasParams(lastParams(kEditUser), {{"questionA", "我就读的第一所学校的名称"}, {"answerA", "a1"},
                                                 {"questionB", "我最喜欢的休闲运动是什么"},
                                                 {"answerB", QStringLiteral("a2\U0001F600")}}));
    nav()->popToRootViewController(false);
    driver->settle();
  }

  // A refusal: the user keeps its old values; without a security screen the screen stays.
  auto user = signIn(2001, 0);
  ZQPasswordProtectVC* screen = open();
  closeFirstList(screen);
  typeInto(screen->headerForSection(1)->textField(), QStringLiteral("b1"));
  driver->pressReturn();
  driver->settle();
  typeInto(screen->headerForSection(3)->textField(), QStringLiteral("b2"));
  failNext(kEditUser, QStringLiteral("code=5"));
  confirm();
  ASSERT_TRUE(shows("设置失败"));
  // The user must change after the service accepts and not before, so a refusal leaves both state
  // and answers as they were.
  EXPECT_EQ(user->userState, 0);
  EXPECT_EQ(user->anwserA, QString());
  EXPECT_EQ(top(), screen);
}

TEST_F(AccountSecurityTest, VerificationPrefillsFromTheAccountOrTheGivenAddress) {
  signIn(2001, 0, QStringLiteral("me@qq.com"));
  auto* plain = push(new ZQVerifyEmailVC);
  // With no address given, the account name is used here, as it is itself an e-mail address.
  EXPECT_EQ(plain->verlfyEmailView()->textField()->text(), "me@qq.com");
  savePng(QStringLiteral("verify_email"));
  auto* given = new ZQVerifyEmailVC;
  given->setSubEmail(QStringLiteral("sec@example.com"));
  push(given);
  EXPECT_EQ(given->verlfyEmailView()->textField()->text(), "sec@example.com");
  // The address was set before the push above and is set after it here; both have to reach the
  // field.
  given->setSubEmail(QStringLiteral("later@example.com"));
  EXPECT_EQ(given->verlfyEmailView()->textField()->text(), "later@example.com");
}

TEST_F(AccountSecurityTest, VerificationChecksSendsAndDisablesTheButtonForAMinute) {
  signIn(2001, 0, QStringLiteral("demo"));
  auto* screen = push(new ZQVerifyEmailVC);
  ZQVerifyEmailView* form = screen->verlfyEmailView();
  ui::Button* send = form->sendVerifyBtn();
  struct Case {
    bool online;
    QString email, code;
    QString sendTip, verifyTip;
  };
  // The network is checked first, then the address, then the code: the offline row has a valid
  // address and code, and the row with both fields empty gets the address tip. The code is checked
  // only when binding.
  const QList<Case> cases = {
      {false, "ok@example.com", "abc", "无可用网络，请检查您的网络!", "无可用网络，请检查您的网络!"},
      {true, "", "", "邮箱为空", "邮箱为空"},
      {true, "bad", "abc", "邮箱格式错误", "邮箱格式错误"},
      {true, "ok@example.com", "", "", "验证码为空"},
      {true, "ok@example.com", "ab-c", "", "验证码不能含有特殊符号"},
      {true, "ok@example.com", "a b", "", "验证码不能含有特殊符号"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email.toStdString() + "/" + c.code.toStdString());
    network->setStatus(c.online ? NetworkInfo::ReachableViaWiFi : NetworkInfo::NotReachable);
    form->textField()->setText(c.email);
    form->verifyCodeField()->setText(c.code);
    // An empty tip means the send button is left alone. The address in those rows is valid, so a
    // tap would really send a mail request and break the check after the loop that none was made.
    if (!c.sendTip.isEmpty()) {
      tapButton(send);
      EXPECT_TRUE(shows(c.sendTip));
      // Lets the tip run out. The offline row expects the same text twice, and an old tip still
      // showing would satisfy the second check.
      driver->advance(3000);
      driver->settle();
    }
    tapButton(form->sendBindingBtn());
    EXPECT_TRUE(shows(c.verifyTip));
    driver->advance(3000);
    driver->settle();
  }
  EXPECT_TRUE(received(kVerifyMail).isEmpty());

  network->setStatus(NetworkInfo::ReachableViaWiFi);
  form->textField()->setText(QStringLiteral("ok@example.com"));
  tapButton(send);
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }));
  // Type 0 asks for the mail to be sent; the binding further down uses type 1 with the code.
  EXPECT_TRUE(hasParams(lastParams(kVerifyMail), {{"type", 0}, {"email", "ok@example.com"}}));
  EXPECT_EQ(dialog()->message(), "邮件已经发送到您的邮箱，请登录邮箱进行验证！");
  // The button is still enabled while the dialog is open. Closing the dialog is what starts the
  // minute.
  EXPECT_TRUE(send->isEnabled());
  ASSERT_TRUE(tapDialogButton("知道了"));
  EXPECT_FALSE(send->isEnabled());
  savePng(QStringLiteral("verify_email_sent"));
  // Time is moved on the driver's clock, with no real waiting: 59 seconds leave the button
  // disabled, and one more, 60 in all, enables it.
  driver->advance(59000);
  driver->settle();
  EXPECT_FALSE(send->isEnabled());
  driver->advance(1000);
  driver->settle();
  EXPECT_TRUE(send->isEnabled());
}

TEST_F(AccountSecurityTest, TheCodeFieldTakesEightCharactersTypedOrPasted) {
  signIn(2001, 0);
  auto* screen = push(new ZQVerifyEmailVC);
  ui::TextField* code = screen->verlfyEmailView()->verifyCodeField();
  ASSERT_TRUE(driver->tap(code));
  driver->type(QStringLiteral("123456789"));  // the ninth is refused
  EXPECT_EQ(code->text(), "12345678");
  ASSERT_TRUE(driver->clear());
  // A paste is taken whole or not at all. Ten characters are over the limit of eight, so the field
  // stays empty instead of keeping the first eight; exactly eight go in.
  driver->paste(QStringLiteral("abcdefghij"));
  EXPECT_EQ(code->text(), QString());
  EXPECT_TRUE(driver->paste(QStringLiteral("abcdefgh")));
  EXPECT_EQ(code->text(), "abcdefgh");
  // The address is not limited.
  const QString longText(10000, QChar('a'));
  screen->verlfyEmailView()->textField()->setText(QString());
  ASSERT_TRUE(driver->tap(screen->verlfyEmailView()->textField()));
  EXPECT_TRUE(driver->paste(longText));
  EXPECT_EQ(screen->verlfyEmailView()->textField()->text().size(), 10000);
}

TEST_F(AccountSecurityTest, AVerifiedAddressBecomesTheSecurityEmail) {
  signIn(2001, 0);
  auto* security = push(new ZQAccountSecurityVC);
  // Entering through the row leaves the security screen below, where the successful binding
  // returns.
  tapRow(security, 1);
  auto* screen = qobject_cast<ZQVerifyEmailVC*>(top());
  ASSERT_NE(screen, nullptr);
  ZQVerifyEmailView* form = screen->verlfyEmailView();
  form->textField()->setText(QStringLiteral("new@example.com"));
  form->verifyCodeField()->setText(QStringLiteral("000000"));
  tapButton(form->sendBindingBtn());
  ASSERT_TRUE(shows("验证码错误"));
  // A refused code must not touch the state, so another code can be tried on the same screen with
  // the address still filled in.
  EXPECT_EQ(active()->userState, 0);

  form->verifyCodeField()->setText(QStringLiteral("A1b2"));
  accountNotices.clear();
  tapButton(form->sendBindingBtn());
  ASSERT_TRUE(driver->runUntil([&] { return top() == security; }));
  EXPECT_TRUE(hasParams(lastParams(kVerifyMail), {{"type", 1}, {"email", "new@example.com"}, {"code", "A1b2"}}));
  // From 0 to 6: the address bit 2 and the verified bit 4 are set together, while the question bit
  // stays clear.
  EXPECT_EQ(active()->userState, 6);
  EXPECT_EQ(active()->email, "new@example.com");
  EXPECT_EQ(storedRow(2001)->userState, 6);
  EXPECT_EQ(accountNotices.size(), 1);
  // The returning screen shows the new title and address without being pushed again, so its rows
  // were redrawn after the change.
  EXPECT_EQ(mailRow(security, 1)->titleLable()->text(), "您的邮箱已完成验证");
  EXPECT_EQ(mailRow(security, 1)->descriptionLabel()->text(), "new@example.com");
}

}  // namespace
}  // namespace zq::test::account_security_test
