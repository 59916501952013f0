// The login screen against the local service: the gate, the account login and its
// failures, closing, the keyboard chain, "忘记密码?", the e-mail suggestions and the rows
// the account forms share.
#include <QFileInfo>
#include <QImage>

#include "API/ZQHTTPParam.h"
#include "account/ui/login/ZQEmailListView.h"
#include "account/ui/login/ZQLoginButtonsView.h"
#include "account/ui/login/ZQThirtyPartyLoginView.h"
#include "account/ui/security/ZQLookforPasswordVC.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "LoginTestSupport.h"

namespace zq::test {
namespace {

// Works the login screen as a user does, with taps, typing and the return key, and compares what
// it shows with what the service received and which notices were posted. Every test but the one
// for the button rows opens the screen through the gate, whose yes or no is collected in
// `gateAnswers`. In the form, field 0 is the account and field 1 the password. Replies and
// transitions need the event loop, so tests use runUntil for a result and settle before checking
// that something is gone or did not happen.
const QString kLogon = QStringLiteral("/zzharu/usercenter/ClientLogon.action");
const QString kExist = QStringLiteral("/zzharu/usercenter/CheckAccountExist.action");

QString pngDir() { return outputDir() + QStringLiteral("/login"); }

TEST_F(LoginFlowTest, AccountLoginThroughTheGate) {
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ui::TableView* form = login->tableView();
  // An entry is the notice's name followed by the HUD's state at the moment of posting, and a dash
  // when there is none. One list can so check the order between notices and HUD changes.
  EXPECT_EQ(notices, QStringList{"willLogin -"});
  notices.clear();

  // Empty account, then empty password: a tip each, nothing sent, nothing posted.
  tapButton(mainButton(form));
  EXPECT_EQ(hudState(), "error:帐号不能为空！:none");
  typeInto(field(form, 0), "demo");
  tapButton(mainButton(form));
  EXPECT_EQ(hudState(), "error:密码不能为空！:none");
  EXPECT_TRUE(received(kLogon).isEmpty());
  EXPECT_TRUE(notices.isEmpty());

  typeInto(field(form, 1), "12345");  // five characters are not checked here
  // A QPointer turns null when its object is deleted, so it can be asked about the screen after
  // the login has closed it.
  QPointer<ZQLoginViewController> alive(login);
  tapButton(mainButton(form));
  ASSERT_TRUE(driver->runUntil([&] { return gateAnswers.size() == 1; }));
  EXPECT_EQ(gateAnswers, QList<bool>{true});
  EXPECT_EQ(activeUserId(), 2001);
  // The service saw the digest only.
  const QVariantMap sent = lastParams(kLogon);
  EXPECT_EQ(sent.value("account").toString(), "demo");
  EXPECT_EQ(sent.value("pwd").toString(), ZQHTTPParam::passwordDigest("12345"));
  // Five typed characters give 24 sent ones, so not even the length of the password travels.
  EXPECT_EQ(sent.value("pwd").toString().size(), 24);
  // The first two notices come while the HUD still reads "正在登录..." and the last two after it has
  // turned to success. Moving the HUD change behind LoginUserChangeNotice would break this order.
  EXPECT_EQ(notices, (QStringList{"LoginUserWillChangeNotice status:正在登录...:clear",
                                  "UserInfoChangeNotice status:正在登录...:clear",
                                  "LoginUserChangeNotice success:登录成功！:clear",
                                  "kZQNotifyLoginSuccess success:登录成功！:clear"}));
  EXPECT_EQ(presented(), nullptr);
  // The screen is already off when the gate answers, but the object is freed only later, so the
  // loop runs on before the pointer is checked.
  driver->settle();
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(delegate->loginVC(), nullptr);
}

// Covers three sources of the tip: the service's own refusal of an unknown account, a message in
// the reply that is shown word for word, and a reply with status 0 that holds no user. In each of
// them the user can try again without typing anything anew.
TEST_F(LoginFlowTest, RefusedLoginsKeepTheScreenAndTheInputs) {
  struct Case {
    QString account;
    QString reply;  // the next logon's reply body, or none
    QString tip;
  };
  const QList<Case> cases = {
      {"nobody", "", "帐号或密码错误！"},
      {"demo", R"({"status":7,"msg":"服务维护中"})", "服务维护中"},
      {"demo", R"({"status":0,"msg":"ok"})", "服务器数据格式不正确！"},  // accepted, but no user
  };
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ui::TableView* form = login->tableView();
  typeInto(field(form, 1), "secret");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip.toStdString());
    field(form, 0)->setText(c.account);
    // The body is percent-encoded because it travels as the value of a key=value parameter, where
    // characters of the JSON could be taken for separators.
    if (!c.reply.isEmpty()) failNext(kLogon, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(c.reply)));
    notices.clear();
    tapButton(mainButton(form));
    ASSERT_TRUE(driver->runUntil([&] { return ui::ProgressHud::kind() == ui::ProgressHud::Kind::Error; }));
    EXPECT_EQ(ui::ProgressHud::text(), c.tip);
    // The will-change notice is posted before the outcome is known, so a refusal has it too. What
    // must be missing are the notices that follow a successful login.
    EXPECT_EQ(noticeNames(), QStringList{"LoginUserWillChangeNotice"});
    EXPECT_EQ(activeUserId(), kAnonymousUserId);
    EXPECT_EQ(presentedLogin(), login);
    EXPECT_EQ(field(form, 0)->text(), c.account);
    EXPECT_EQ(field(form, 1)->text(), "secret");
    // The next wait looks for a HUD of kind Error, so one left over from this case could end it
    // too early.
    ui::ProgressHud::dismiss();
  }
  EXPECT_FALSE(login->isLogined());
  // A refusal is no answer to the gate; it is still waiting, since the screen is still open.
  EXPECT_TRUE(gateAnswers.isEmpty());
}

TEST_F(LoginFlowTest, BackGivesTheGateNoAndADismissDelegateTakesTheClosing) {
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(driver->tapAccessibilityLabel("返回按钮")) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(gateAnswers, QList<bool>{false});
  EXPECT_EQ(presented(), nullptr);

  // Presented by hand with a dismiss delegate: a login calls it and never the completion.
  struct Closer : ZQLoginVCDismissDelegate {
    void zqLoginVCDismiss(ZQLoginViewController* vc) override { closed << vc; }
    QList<ZQLoginViewController*> closed;
  } closer;
  auto* plain = new ZQLoginViewController;
  bool completed = false;
  plain->setDissmissDelegete(&closer);
  // Set along with the delegate on purpose: with both present, only the delegate may be called.
  plain->setDismissCompletion([&](ZQLoginViewController*) { completed = true; });
  opener->presentViewController(new ui::NavigationController(plain), false);
  driver->settle();
  typeInto(field(plain->tableView(), 0), "demo");
  typeInto(field(plain->tableView(), 1), "secret");
  tapButton(mainButton(plain->tableView()));
  ASSERT_TRUE(driver->runUntil([&] { return !closer.closed.isEmpty(); }));
  EXPECT_EQ(closer.closed, QList<ZQLoginViewController*>{plain});
  EXPECT_TRUE(plain->isLogined());
  EXPECT_FALSE(completed);
  EXPECT_EQ(presentedLogin(), plain);  // still up: closing is the delegate's business
}

TEST_F(LoginFlowTest, ReturnMovesToThePasswordAndNeverLogsIn) {
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ui::TableView* form = login->tableView();
  typeInto(field(form, 0), "demo");
  driver->pressReturn();
  // The first return moves the focus from account to password. The second one takes the focus away
  // and does not submit, even though both fields are filled.
  EXPECT_EQ(driver->focusedField(), field(form, 1));
  ASSERT_TRUE(driver->type("secret"));
  driver->pressReturn();
  EXPECT_EQ(driver->focusedField(), nullptr);
  // Gives a request started by the return key time to arrive before the list is checked to be
  // empty.
  driver->settle();
  EXPECT_TRUE(received(kLogon).isEmpty());
  EXPECT_EQ(noticeNames(), QStringList{"willLogin"});
}

TEST_F(LoginFlowTest, ForgottenPassword) {
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ui::TableView* form = login->tableView();
  ASSERT_TRUE(driver->tapText("忘记密码?"));
  EXPECT_EQ(hudState(), "error:请输入帐号！:none");
  EXPECT_TRUE(received(kExist).isEmpty());

  typeInto(field(form, 0), "who");
  ASSERT_TRUE(driver->tapText("忘记密码?"));
  // The recovery screen is pushed only after the service has confirmed the account, so the test
  // waits for the top controller to change.
  ASSERT_TRUE(driver->runUntil([&] { return loginNav()->topViewController() != login; }));
  auto* recovery = qobject_cast<ZQLookforPasswordVC*>(loginNav()->topViewController());
  ASSERT_NE(recovery, nullptr);
  // The typed account is carried over to the recovery screen.
  EXPECT_EQ(recovery->account(), "who");
  EXPECT_EQ(lastParams(kExist).value("account").toString(), "who");
  // Back on the login screen it tells the tracking again.
  notices.clear();
  loginNav()->popViewController(false);
  driver->settle();
  EXPECT_EQ(noticeNames(), QStringList{"willLogin"});

  // A check that fails in any way reads "not found".
  ui::ProgressHud::dismiss();
  failNext(kExist, "status=500");
  ASSERT_TRUE(driver->tapText("忘记密码?"));
  EXPECT_TRUE(hudShows("该用户不存在！"));
  EXPECT_EQ(loginNav()->topViewController(), login);
}

TEST_F(LoginFlowTest, EmailSuggestions) {
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ZQEmailListView* list = login->emailListView();
  ASSERT_NE(list, nullptr);
  ui::TextField* account = field(login->tableView(), 0);
  struct Case {
    QString text;
    QStringList suggestions;  // empty: the list hides
  };
  QStringList all;
  // Built from the view's own domain list, so the expected order is the order in which it offers
  // them.
  for (const QString& d : ZQEmailListView::mailDomains()) all << "abc@" + d;
  // The text after the @ is matched as a prefix of the domains: "1" finds four of them, in list
  // order. The list hides for a complete domain, for nothing before the @, for no @, for a second
  // @, and for a capital Q, since the match respects case.
  const QList<Case> cases = {
      {"abc@", all},
      {"abc@q", {"abc@qq.com"}},
      {"abc@1", {"abc@163.com", "abc@126.com", "abc@139.com", "abc@189.cn"}},
      {"abc@s", {"abc@sina.com", "abc@sohu.com"}},
      {"abc@qq.com", {}},
      {"@abc", {}},
      {"abc", {}},
      {"a@b@", {}},
      {"abc@Q", {}},
  };
  ASSERT_TRUE(driver->tap(account));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    ASSERT_TRUE(driver->clear());
    ASSERT_TRUE(driver->type(c.text));
    EXPECT_EQ(list->isHidden(), c.suggestions.isEmpty());
    if (!c.suggestions.isEmpty()) {
      EXPECT_EQ(list->mailList(), c.suggestions);
      // A row is 45 high, so the four suggestions for "abc@1" make a list of 180.
      EXPECT_EQ(list->frame().height(), c.suggestions.size() * 45.0);
    }
  }
  // This comes to 514 on the 667 high screen, enough for all eleven rows at 495, so nothing is cut
  // off here.
  EXPECT_EQ(list->maxH(), 667 - 44 - 15 - 44 - 30 - 20);

  // A tap on a suggestion fills the field and closes the keyboard.
  ASSERT_TRUE(driver->clear());
  ASSERT_TRUE(driver->type("abc@1"));
  ASSERT_TRUE(driver->tapText("abc@126.com")) << driver->lastFailure().toStdString();
  EXPECT_EQ(account->text(), "abc@126.com");
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(driver->focusedField(), nullptr);

  // Return fills the first suggestion, then the password field takes the keyboard.
  ASSERT_TRUE(driver->tap(account));
  ASSERT_TRUE(driver->clear());
  ASSERT_TRUE(driver->type("abc@s"));
  // "abc@s" offers sina.com and then sohu.com, and return takes the first. One key press both
  // completes the account and moves the focus on.
  driver->pressReturn();
  EXPECT_EQ(account->text(), "abc@sina.com");
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(driver->focusedField(), field(login->tableView(), 1));
}

TEST_F(LoginFlowTest, SuggestionsOnAShortScreenStayWithinMaxHAndScroll) {
  // The screen size is set before the login screen opens, because the height limit follows from
  // it.
  show(DeviceProfile::phone320x480());
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ZQEmailListView* list = login->emailListView();
  typeInto(field(login->tableView(), 0), "abc@");
  // 480 less 153 leaves 327, while eleven rows need 495. The frame stops at 327 and the other 168
  // are reached by scrolling, so the content height must stay uncut.
  const double maxH = 480 - 44 - 15 - 44 - 30 - 20;
  EXPECT_EQ(list->maxH(), maxH);
  EXPECT_EQ(list->frame().height(), maxH);
  EXPECT_EQ(list->mailListTableView()->contentSize().height(), 11 * 45.0);
  EXPECT_FALSE(list->isHidden());
}

TEST_F(LoginFlowTest, ButtonRows) {
  struct Delegate : ZQLoginButtonsViewDelegate {
    void loginViewbuttonDidPressedAtIndex(qint64 index) override { pressed << index; }
    QList<qint64> pressed;
  } receiver;
  // The last three numbers are the top offset, the side margin and the gap between buttons. Here
  // the button starts at 20 and fills the full width of 300; the gap has no effect with a single
  // button.
  auto* one = new ZQLoginButtonsView(QRectF(0, 0, 300, 80), {"甲"}, {"ensure_button"}, {"ensure_click_button"}, 20, 0, 15);
  auto* three = new ZQLoginButtonsView(QRectF(0, 100, 300, 200), {"甲", "乙", "丙"}, {"ensure_button"}, {}, 5, 10, 10);
  three->setDelegate(&receiver);
  opener->view()->addSubview(one);
  opener->view()->addSubview(three);
  ASSERT_EQ(one->buttons().size(), 1);
  EXPECT_EQ(one->buttons()[0]->frame(), QRectF(0, 20, 300, 44));
  ASSERT_EQ(three->buttons().size(), 3);  // image lists shorter than the titles leave backgrounds empty
  for (int i = 0; i < 3; ++i) {
    // A button is 44 high and the gap is 10, so the tops lie 54 apart: 5, 59 and 113. The margin
    // of 10 on both sides leaves 280 of the 300.
    EXPECT_EQ(three->buttons()[i]->frame(), QRectF(10, 5 + i * 54, 280, 44));
    EXPECT_EQ(three->buttons()[i]->tag(), 399 + i);
  }
  tapButton(three->buttons()[1]);
  tapButton(one->buttons()[0]);  // no delegate: nothing
  // The delegate gets the index 1 and not the button's tag, which is 400.
  EXPECT_EQ(receiver.pressed, QList<qint64>{1});

  QList<qint64> platforms;
  // The buttons report 0, 1, 2 with WeChat and 0, 1 without it, so the indexes run without a hole
  // in either row.
  for (bool withWeChat : {true, false}) {
    auto* row = new ZQThirtyPartyLoginView(QRectF(0, 320, 375, 105), withWeChat, [&](qint64 i) { platforms << i; });
    opener->view()->addSubview(row);
    const QList<ui::Button*> buttons = driver->findAll<ui::Button>(row);
    ASSERT_EQ(buttons.size(), withWeChat ? 3 : 2);
    for (ui::Button* b : buttons) tapButton(b);
    const QRectF title = row->titleLabel()->frame();
    if (!withWeChat) {
      // With two buttons the title sits between them, touching both. With three they spread out
      // instead: one at the left edge, one centered at 187.5, which is half of 375, and one at the
      // right edge.
      EXPECT_EQ(buttons[0]->frame().right(), title.left());
      EXPECT_EQ(buttons[1]->frame().left(), title.right());
    } else {
      EXPECT_EQ(buttons[0]->frame().left(), 0);
      EXPECT_EQ(buttons[2]->frame().right(), 375);
      EXPECT_EQ(buttons[1]->frame().center().x(), 187.5);
    }
    delete row;  // made here: taking it off the screen does not free it
  }
  EXPECT_EQ(platforms, (QList<qint64>{0, 1, 2, 0, 1}));
  // Built from a frame alone, the row gets no buttons and no title.
  auto* empty = new ZQThirtyPartyLoginView(QRectF(0, 0, 375, 105));
  EXPECT_TRUE(empty->subviews().isEmpty());
  delete empty;
}

TEST_F(LoginFlowTest, HostileInputIsSentAsTypedOrRefusedCleanly) {
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  ui::TableView* form = login->tableView();
  const QString surrogate(QChar(0xD83D));
  // The password stays the same for all cases. Its digest is compared below against the full
  // 10,000 characters, so a password cut short on the way would be noticed.
  typeInto(field(form, 1), QString(10000, QChar('p')));
  struct Case {
    QString account;
    bool arrivesAsTyped;
  };
  // A 10,000-character account ends in an error; an unpaired surrogate cannot travel as
  // UTF-8. Neither logs anybody in.
  const QList<Case> cases = {{QStringLiteral("   "), true},
                             {QStringLiteral("a\u202Eb\u0001c\td&x=y"), true},
                             {QStringLiteral("ab") + surrogate, false},
                             {QString(10000, QChar('a')), false}};
  for (const Case& c : cases) {
    // Set directly instead of typed, so the value reaches the form exactly as written here.
    field(form, 0)->setText(c.account);
    ui::ProgressHud::dismiss();
    const auto before = received(kLogon).size();
    tapButton(mainButton(form));
    ASSERT_TRUE(driver->runUntil([&] { return ui::ProgressHud::kind() == ui::ProgressHud::Kind::Error; }));
    // For the other two accounts nothing is said about whether a request arrives; they only have
    // to end in an error, with nobody logged in and the field unchanged.
    if (c.arrivesAsTyped) {
      ASSERT_EQ(received(kLogon).size(), before + 1);
      const QVariantMap sent = lastParams(kLogon);
      EXPECT_EQ(sent.value("account").toString(), c.account);
      EXPECT_EQ(sent.value("pwd").toString(), ZQHTTPParam::passwordDigest(QString(10000, QChar('p'))));
    }
    EXPECT_EQ(activeUserId(), kAnonymousUserId);
    EXPECT_EQ(field(form, 0)->text(), c.account);
  }
}

TEST_F(LoginFlowTest, Screens) {
  for (const auto& profile : {DeviceProfile::phone320x480(), DeviceProfile::phone375x667()}) {
    const QString size = QString::number(int(profile.width));
    for (bool withWeChat : {true, false}) {
      // Screen size and WeChat state are both set before the screen opens, so it is built for them
      // from the start.
      show(profile);
      wechat->setInstalled(withWeChat);
      ZQLoginViewController* login = openThroughGate();
      ASSERT_NE(login, nullptr);
      // The form, the partners (WeChat only when installed) and the bar's white title
      // and item on the green bar are on screen, in every state.
      EXPECT_TRUE(driver->isVisibleOnScreen(field(login->tableView(), 0))) << size.toStdString() << withWeChat;
      EXPECT_TRUE(driver->isVisibleOnScreen(mainButton(login->tableView())));
      EXPECT_EQ(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("微信"))), withWeChat);
      EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("注册"))));
      // Rendered at scale 1, so the pixel positions below can be given in the screen's own units.
      const QImage shot = driver->render(nullptr, 1);
      EXPECT_EQ(shot.pixelColor(4, 40), QColor(27, 188, 155)) << "the bar shows its background picture";
      int white = 0;
      for (int x = int(profile.width) / 2 - 20; x < int(profile.width) / 2 + 20; ++x)
        for (int y = 30; y < 56; ++y) white += qGray(shot.pixel(x, y)) > 240;
      EXPECT_GT(white, 20) << "the white title shows on the bar";
      const QString name = QStringLiteral("login-%1-%2.png").arg(size, withWeChat ? "wechat" : "no-wechat");
      EXPECT_FALSE(driver->savePng(pngDir(), name).isEmpty());
    }
    // This is the screen from the last pass of the inner loop, the one without WeChat.
    ZQLoginViewController* login = presentedLogin();
    typeInto(field(login->tableView(), 0), "reader@");
    EXPECT_FALSE(driver->savePng(pngDir(), "login-" + size + "-suggestions.png").isEmpty());
    // Return accepts the first suggestion and moves the focus, so the text typed next goes into
    // the password field.
    driver->pressReturn();
    ASSERT_TRUE(driver->type("secret"));
    // The HUD is put up by hand to get a picture of it; no login is sent for this.
    ui::ProgressHud::show(QStringLiteral("正在登录..."), ui::ProgressHud::MaskType::Clear);
    EXPECT_FALSE(driver->savePng(pngDir(), "login-" + size + "-hud.png").isEmpty());
    ui::ProgressHud::showError(QStringLiteral("帐号或密码错误！"));
    // The message shows above the keyboard, whole, on every phone.
    ui::View* message = driver->findByText(QStringLiteral("帐号或密码错误！"));
    ASSERT_NE(message, nullptr);
    // The comparison below says nothing unless the keyboard is up, so that is made sure of first.
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    // The label's bounds are converted out of its parent views, so they can be compared with the
    // keyboard's frame. Being level with the keyboard's top edge still passes.
    const QRectF onScreen = message->convertRectTo(message->bounds(), nullptr);
    EXPECT_LE(onScreen.bottom(), ui::Keyboard::shared().frame().top()) << size.toStdString();
    EXPECT_TRUE(driver->isVisibleOnScreen(message));
    EXPECT_FALSE(driver->savePng(pngDir(), "login-" + size + "-hud-error.png").isEmpty());
    // Keeps the error message out of the pictures of the next screen size.
    ui::ProgressHud::dismiss();
  }
  EXPECT_EQ(misuseCount(), 0);
}

}  // namespace
}  // namespace zq::test
