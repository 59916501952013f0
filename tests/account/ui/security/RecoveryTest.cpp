// Password recovery: the choice screen's question fetch, the question road with its form
// move, checks and new-password alert, and the e-mail road with its notice and re-send.
#include "SecurityTestSupport.h"
#include "account/ui/FieldChain.h"
#include "account/ui/security/ZQLookforPasswordVC.h"
#include "account/ui/security/ZQPwdByMailVC.h"
#include "account/ui/security/ZQPwdByQuestionVC.h"
#include "platform/ui/Label.h"

namespace zq::test::recovery_test {
namespace {

const QString kGetQuestion = QStringLiteral("/zzharu/usercenter/ClientGetQuestion.action");
const QString kBackToPwd = QStringLiteral("/zzharu/usercenter/ClientBackToPwd.action");
const QString kResetMail = QStringLiteral("/zzharu/usercenter/SendPasswordEmail.action");

class RecoveryTest : public SecurityTest {
 protected:
  ZQLookforPasswordVC* openChoice(const QString& account) {
    auto* choice = new ZQLookforPasswordVC;
    choice->setAccount(account);
    return push(choice);
  }
  // The question screen reached through the choice screen for the account "demo".
  ZQPwdByQuestionVC* openQuestions() {
    ZQLookforPasswordVC* choice = openChoice(QStringLiteral("demo"));
    EXPECT_TRUE(driver->tap(choice->questionButton()));
    EXPECT_TRUE(driver->runUntil([&] { return qobject_cast<ZQPwdByQuestionVC*>(top()) != nullptr; }));
    driver->settle();
    return qobject_cast<ZQPwdByQuestionVC*>(top());
  }
  ui::TextField* answer(ZQPwdByQuestionVC* screen, int section) {
    driver->cellAt(screen->tableView(), ui::IndexPath{section, 1});
    return fieldchain::fieldAt(screen->tableView(), ui::IndexPath{section, 1});
  }
  void tapSubmit(ui::TableView* table) { tapButton(mainButton(table)); }
};

TEST_F(RecoveryTest, TheQuestionFetchOpensTheQuestionsOrSaysThereAreNone) {
  struct Case {
    QString account;
    QString failure;  // a /_test/fail rule, or none
    QString tip;      // empty: the question screen opens
  };
  const QList<Case> cases = {
      {"noquestion", "", "没有设置密保问题"},  // status 3
      {"blank", "", "没有设置密保问题"},       // accepted, but no question texts
      {"demo", "content=%7B%22status%22:0,%22question_A%22:7,%22question_B%22:%22b%22%7D", "没有设置密保问题"},
      {"demo", "code=9", "操作失败"},
      {"demo", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account.toStdString() + " " + c.failure.toStdString());
    // The previous case's tip is let go first, so it cannot pass for this case's answer.
    driver->advance(5000);
    ASSERT_EQ(driver->findByText(c.tip.isEmpty() ? QStringLiteral("没有设置密保问题") : c.tip), nullptr);
    if (!c.failure.isEmpty()) failNext(kGetQuestion, c.failure);
    const qsizetype asked = received(kGetQuestion).size();
    ZQLookforPasswordVC* choice = openChoice(c.account);
    tapButton(choice->questionButton());
    ASSERT_TRUE(receivedCount(kGetQuestion, asked + 1));
    if (!c.tip.isEmpty()) {
      ASSERT_TRUE(shows(c.tip));
      driver->settle();
      EXPECT_EQ(top(), choice);
    } else {
      ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQPwdByQuestionVC*>(top()) != nullptr; }));
      auto* questions = qobject_cast<ZQPwdByQuestionVC*>(top());
      EXPECT_EQ(questions->questions(), (QStringList{"我的宠物的名字", "我最喜爱的食物"}));
      EXPECT_EQ(questions->curAccount(), "demo");
    }
    EXPECT_TRUE(hasParams(lastParams(kGetQuestion), {{"account", c.account}}));
    nav()->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(RecoveryTest, AnAnswerStillBeingTypedIsSentAndTheFormComesBack) {
  ZQPwdByQuestionVC* screen = openQuestions();
  ASSERT_NE(screen, nullptr);
  const double startY = screen->tableView()->frame().y();
  savePng(QStringLiteral("recovery_questions"));

  // Both empty: only the first message.
  tapSubmit(screen->tableView());
  EXPECT_TRUE(hudShows("请输入问题一答案"));

  typeInto(answer(screen, 0), QStringLiteral("  "));  // blanks count as an answer
  typeInto(answer(screen, 1), QStringLiteral("饺子"));
  driver->settle();
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().y(), startY - 50);
  tapSubmit(screen->tableView());
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().y(), startY);
  ASSERT_TRUE(receivedCount(kBackToPwd, 1));
  EXPECT_TRUE(hasParams(lastParams(kBackToPwd), {{"account", "demo"}, {"type", "AB"}, {"question", "我的宠物的名字"},
                                                 {"answer", "  "}, {"question2", "我最喜爱的食物"}, {"answer2", "饺子"}}));
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }));
  EXPECT_EQ(dialog()->title(), "请记住您的新密码");
  EXPECT_EQ(dialog()->message(), "demo1234");
  savePng(QStringLiteral("recovery_new_password"));
  // No login screen in this stack: the alert only closes.
  ASSERT_TRUE(tapDialogButton("知道了"));
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(top(), screen);
}

TEST_F(RecoveryTest, WrongAnswersAreRewordedAndTheNewPasswordLeadsToTheLoginScreen) {
  ZQLoginViewController* login = openThroughGate();
  ASSERT_NE(login, nullptr);
  auto* choice = new ZQLookforPasswordVC;
  choice->setAccount(QStringLiteral("demo"));
  loginNav()->pushViewController(choice, false);
  driver->settle();
  tapButton(choice->questionButton());
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQPwdByQuestionVC*>(loginNav()->topViewController()); }));
  auto* screen = qobject_cast<ZQPwdByQuestionVC*>(loginNav()->topViewController());
  driver->settle();

  typeInto(answer(screen, 0), QStringLiteral("wrong"));
  typeInto(answer(screen, 1), QStringLiteral("x"));
  tapSubmit(screen->tableView());
  ASSERT_TRUE(shows("回答密保问题错误，请重新输入！"));
  EXPECT_EQ(loginNav()->topViewController(), screen);
  EXPECT_EQ(answer(screen, 0)->text(), "wrong");

  answer(screen, 0)->setText(QStringLiteral("right"));
  ASSERT_TRUE(driver->tap(answer(screen, 0)));
  tapSubmit(screen->tableView());
  ASSERT_TRUE(driver->runUntil([&] { return dialog() != nullptr; }));
  ASSERT_TRUE(tapDialogButton("知道了"));
  ASSERT_TRUE(driver->runUntil([&] { return loginNav()->topViewController() == login; }));
  EXPECT_EQ(loginNav()->viewControllers().size(), 1);
}

TEST(RecoveryMailCheck, AddressForm) {
  const QList<std::pair<QString, bool>> cases = {
      {"a@b.cn", true},    {"A.B@C-D.COM", true}, {"x@y.info", true},  {"x@y.c", false},
      {"x@y.museum", false}, {"x@ycom", false},     {" a@b.cn", false},  {"a@b.cn ", false},
      {"a b@c.cn", false}, {"", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(ZQPwdByMailVC::isValidEmailAddress(text), valid) << text.toStdString();
}

TEST_F(RecoveryTest, TheMailRoadNoticesTheAddressAndResendsToIt) {
  ZQLookforPasswordVC* choice = openChoice(QStringLiteral("demo"));
  tapButton(choice->mailButton());
  auto* screen = qobject_cast<ZQPwdByMailVC*>(top());
  ASSERT_NE(screen, nullptr);
  ui::TextField* field = fieldchain::fieldAtRow(screen->tableView(), 0);
  ASSERT_NE(field, nullptr);

  tapSubmit(screen->tableView());
  EXPECT_TRUE(hudShows("请填写邮箱！"));
  typeInto(field, QStringLiteral("a@b.c"));
  tapSubmit(screen->tableView());
  EXPECT_TRUE(hudShows("邮箱格式不正确！"));
  EXPECT_TRUE(received(kResetMail).isEmpty());

  // A refusal keeps the form; the typed address is sent without leaving the field first.
  field->setText(QStringLiteral("nobody@example.com"));
  ASSERT_TRUE(driver->tap(field));
  failNext(kResetMail, QStringLiteral("code=1"));
  tapSubmit(screen->tableView());
  ASSERT_TRUE(shows({QStringLiteral("无法连接服务器，请检查您的网络设置！"), QStringLiteral("操作失败")}));
  EXPECT_EQ(screen->resendButton(), nullptr);

  // The user reads the refusal, and its messages go, before trying again.
  driver->advance(5000);
  driver->settle();
  ASSERT_FALSE(driver->findByText(QStringLiteral("操作失败")));
  field->setText(QStringLiteral("me@example.com"));
  tapSubmit(screen->tableView());
  ASSERT_TRUE(driver->runUntil([&] { return screen->resendButton() != nullptr; }));
  EXPECT_TRUE(hasParams(lastParams(kResetMail), {{"email", "me@example.com"}}));
  EXPECT_EQ(screen->noticeLabel()->text(), "我们已将重设密码的链接发送到你的邮箱：\nme@example.com\n请登录邮箱并重设密码");
  // The sent state alone: its notice and the resend button, no message of a failure.
  EXPECT_TRUE(driver->isVisibleOnScreen(screen->noticeLabel()));
  EXPECT_TRUE(driver->isVisibleOnScreen(screen->resendButton()));
  EXPECT_FALSE(driver->findByText(QStringLiteral("操作失败")));
  savePng(QStringLiteral("recovery_mail_sent"));

  field->setText(QStringLiteral("other@example.com"));
  tapButton(screen->resendButton());
  ASSERT_TRUE(receivedCount(kResetMail, 3));  // the refused one, the first send, the re-send
  EXPECT_TRUE(hasParams(lastParams(kResetMail), {{"email", "me@example.com"}}));
  EXPECT_NE(screen->resendButton(), nullptr);
}

}  // namespace
}  // namespace zq::test::recovery_test
