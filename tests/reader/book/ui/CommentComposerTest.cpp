// The comment composer of the reading screen on the key window, sending to the local
// service: the length limit typed and pasted, the return key's checks, each outcome of a
// send and its message, the stored count, the announcement, riding the keyboard, a touch
// outside, and its pictures by day and by night.
#include <QJsonObject>
#include <QScopeGuard>
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "reader/book/ui/ZQRReadCommentVC.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/text/ZQRBookDetail.h"
#include "social/ZQCommentNotifications.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test::comment_composer {
namespace {

const QString kAddPath = QStringLiteral("/zzharu/interactclient/AddComment.action");

// Each test gets a key window with an empty root controller, an active user, an empty reading
// history and a record of the notices shown. The composer is opened by the test itself, so that it
// can choose the detail and the style first.
class CommentComposer : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ZQRBookHistoryInfo::resetStore();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    user->nickname = "夜航人";
    user->feeType = 3;
    // Takes over the token the manager already holds, so making this user the active one doesn't
    // change the token.
    user->token = ZQUserManager::shareUserManager().token();
    ZQUserManager::shareUserManager().setActiveUser(user);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    ui::ViewController::setRootViewController(window.get(), new ui::ViewController);
    window->makeKeyAndVisible();
    driver->settle();
    // Notes a notice when it is shown and ignores its hiding, so huds is the list of texts in the
    // order they appeared.
    ui::ProgressHud::setObserver([this](const ui::ProgressHud::Change& c) {
      if (c.shown) huds << c.text;
    });
  }
  void TearDown() override {
    // The observer captures the fixture, so it is removed before anything else is taken down.
    ui::ProgressHud::setObserver({});
    ui::ProgressHud::dismiss();
    // The root controller is detached and the window settled before the window is destroyed.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    ZQRBookHistoryInfo::resetStore();
    // The appearance is shared by the whole process. Without this reset the night mode set by one
    // test would carry over into the next.
    ZQRUIAppearance::defaultAppearance().setVisibleMode(0);
    ActionTest::TearDown();
  }
  // Opens a composer on book 7001 and points the member at it, so onScreen() speaks of the latest
  // one opened. A null detail means there is no stored count to raise.
  ZQRReadCommentVC* open(std::shared_ptr<ZQRBookDetail> detail = nullptr, bool dark = false) {
    auto vm = std::make_shared<ZQRReadCommentVM>();
    vm->bookId = 7001;
    vm->bookDetail = std::move(detail);
    vm->isDarkStyle = dark;
    composer = new ZQRReadCommentVC(vm, window.get());
    composer->show();
    driver->settle();
    return composer;
  }
  // False in both ways of being closed: the controller is already destroyed, which clears the
  // QPointer, or it still exists but its view has left the window.
  bool onScreen() const { return composer && composer->view()->superview(); }
  // A view with the text can be in the tree without being visible, so every match is tried until
  // one is really on screen.
  bool alertShowing(const QString& message) const {
    for (ui::View* v : driver->findAllByText(message, window.get()))
      if (driver->isVisibleOnScreen(v)) return true;
    return false;
  }
  // The count is the same in the returned object and in the database, so a test can hand over the
  // object and later read the row to see what was raised.
  static std::shared_ptr<ZQRBookDetail> storedDetail(qint64 comments) {
    auto d = std::make_shared<ZQRBookDetail>();
    d->bookId = 7001;
    d->name = "雾港夜航";
    d->commentCount = comments;
    EXPECT_TRUE(d->saveBookDetailToDB());
    return d;
  }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  QPointer<ZQRReadCommentVC> composer;
  QStringList huds;
};

TEST_F(CommentComposer, OpensOnTheKeyboardAndTakesNoMoreThan168Characters) {
  auto* c = open();
  EXPECT_EQ(driver->focusedTextView(), c->textView());
  EXPECT_FALSE(c->placeHolderLabel()->isHidden());
  EXPECT_EQ(c->placeHolderLabel()->text(), "输入内容评论，最多168个字");
  // The panel rides on the keyboard.
  EXPECT_GT(c->panelLift(), 200);
  EXPECT_NEAR(c->background()->frame().bottom(), c->view()->bounds().height() - c->panelLift(), 1e-6);
  // The height of the empty panel, kept to show later that the panel grows with the text.
  const double oneLine = c->background()->frame().height();

  // This character is a single UTF-16 unit, so the string length equals the number of characters.
  // Exactly 168 is still accepted.
  ASSERT_TRUE(driver->type(QString(168, QChar(0x58a8))));
  driver->settle();
  EXPECT_TRUE(onScreen());
  EXPECT_TRUE(c->placeHolderLabel()->isHidden());
  EXPECT_GT(c->background()->frame().height(), oneLine);  // the box grew with its text
  // The panel's height is that of the text view plus a fixed 56.5 points, whatever the number of
  // lines.
  EXPECT_NEAR(c->background()->frame().height(), 56.5 + c->textView()->frame().height(), 1e-6);
  // Character 169 isn't cut off: the composer closes and the alert gives the reason.
  ASSERT_TRUE(driver->type(QStringLiteral("鲸")));
  driver->settle();
  EXPECT_FALSE(onScreen());
  EXPECT_TRUE(alertShowing(QStringLiteral("输入字数超过限制")));
}

TEST_F(CommentComposer, APasteOverTheLimitClosesAndAnOverlayOnTopGetsNoSecondAlert) {
  open();
  // Shown after the composer, so it is the topmost overlay when the paste goes over the limit. The
  // composer still has to close, but without its alert.
  ZQTranslucenceView::showCustomView(new ui::View, false, 0, nullptr);  // an overlay already on top
  driver->settle();
  ASSERT_TRUE(composer->textView()->paste(QString(169, QChar(0x58a8))));
  driver->settle();
  EXPECT_FALSE(onScreen());
  EXPECT_FALSE(alertShowing(QStringLiteral("输入字数超过限制")));

  open();
  // 100 + 1 + 69 makes 170 characters, and 169 if the line break were left out, so the text is
  // over the limit either way.
  ASSERT_TRUE(driver->paste(QString(100, QChar(0x58a8)) + "\n" + QString(69, QChar(0x58a8))));
  driver->settle();
  EXPECT_FALSE(onScreen());
  EXPECT_TRUE(alertShowing(QStringLiteral("输入字数超过限制")));
}

TEST_F(CommentComposer, TheReturnKeyChecksTheTextAndNeverInsertsANewline) {
  // Each case sets either hud or alert, and the null one isn't checked as a message of its own.
  struct Case {
    QString text;
    const char* hud;
    const char* alert;
  };
  // The service's count is compared with this starting value, so requests from before the loop
  // don't matter.
  const int sentBefore = arrived(kAddPath);
  // The emoji is a surrogate pair, so on its own it has a QString length of 2. It is expected to
  // get the emoji alert, not the notice about too few characters.
  const Case cases[] = {
      {QString(), "评论不能为空", nullptr},
      {QStringLiteral("好"), "至少输入两个字", nullptr},
      {QString::fromUtf8("\xF0\x9F\x98\x80"), nullptr, "目前暂不支持表情字符，请重新输入"},
      {QString::fromUtf8("写得真好\xF0\x9F\x98\x80"), nullptr, "目前暂不支持表情字符，请重新输入"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    huds.clear();
    auto* composerNow = open();
    if (!c.text.isEmpty()) {
      ASSERT_TRUE(composerNow->textView()->paste(c.text));
    }
    driver->pressReturn();
    driver->settle();
    EXPECT_TRUE(onScreen());
    // The unchanged text shows that the return key added no newline and that a refused text isn't
    // cleared.
    EXPECT_EQ(composerNow->textView()->text(), c.text);
    if (c.hud) {
      // The list has to match exactly. A "正在提交评论" in it would mean that the text got past the
      // checks.
      EXPECT_EQ(huds, QStringList{QString::fromUtf8(c.hud)});
    }
    if (c.alert) {
      EXPECT_TRUE(huds.isEmpty());
      EXPECT_TRUE(alertShowing(QString::fromUtf8(c.alert)));
    }
    // Closes this composer before the next case opens its own on the same window.
    composerNow->dismiss();
    driver->settle();
  }
  EXPECT_EQ(arrived(kAddPath), sentBefore);
}

TEST_F(CommentComposer, ASendAnnouncesTheCommentAndRaisesOnlyTheReaderCount) {
  std::shared_ptr<ZQComment> announced;
  QVariantMap announcedInfo;
  // Registered before the send so that the announcement can't be missed. A notification without
  // user info leaves an empty map, and the lookups below then fail as plain comparisons.
  NotificationCenter::defaultCenter().addObserver(window.get(), QString::fromLatin1(kReplySuccessNotification), nullptr,
                                                  [&](const Notification& n) {
                                                    announced = commentOfNotification(n);
                                                    announcedInfo = n.userInfo.value_or(QVariantMap());
                                                  });
  auto detail = storedDetail(500);
  // Read back from the database before the send, to be compared with the same field of the row
  // afterwards.
  const double storedAt = ZQRBookDetail::readBookDetailFromDBWithID(7001)->insertDBTime;
  auto* c = open(detail);
  ASSERT_TRUE(driver->type(QStringLiteral("雾港的夜写得真好")));
  driver->pressReturn();
  ASSERT_TRUE(driver->runUntil([&] { return !onScreen(); }));
  // Exactly two notices: the one for the running send, then the result with the points earned.
  EXPECT_EQ(huds, (QStringList{"正在提交评论", "评论成功\n积分+3"}));
  // Check type 1 goes with the reading history emptied in SetUp; a book in the history sends 2.
  // The five stars are sent without the test choosing any.
  EXPECT_TRUE(hasParams(lastParams(kAddPath), {{"commentContent", "雾港的夜写得真好"}, {"commentStar", "5"},
                                               {"nickName", "夜航人"}, {"srcEntityId", "7001"}, {"entityType", "10"},
                                               {"checkType", "1"}}));
  ASSERT_TRUE(announced);
  EXPECT_EQ(announced->cId, 700106);
  EXPECT_EQ(announced->cContent, "雾港的夜写得真好");
  EXPECT_EQ(announced->isMember, 1);
  EXPECT_EQ(announced->cStarCount, 5);
  EXPECT_EQ(announcedInfo.value("entityId").toLongLong(), 7001);
  EXPECT_EQ(announcedInfo.value("entityType").toLongLong(), 10);
  const auto stored = ZQRBookDetail::readBookDetailFromDBWithID(7001);
  ASSERT_TRUE(stored);
  // The stored 500 plus this one comment, read from the database and not from the object handed to
  // the composer.
  EXPECT_EQ(stored->commentCount, 501);
  EXPECT_DOUBLE_EQ(stored->insertDBTime, storedAt);  // only the count changed
  Q_UNUSED(c);
}

TEST_F(CommentComposer, EachRefusalShowsItsTextAndTheComposerKeepsTheComment) {
  struct Case {
    const char* body;
    const char* message;
  };
  // The message "x" must not appear: statuses 1, 20, 999 and 8888 have texts of their own, while 7
  // shows the service's message. Status 0 without points gives the bare success text, and a body
  // with no status counts as failed data.
  const Case cases[] = {
      {R"({"status":1,"msg":"x"})", "评论发表过于频繁，请稍后再试！"},
      {R"({"status":20,"msg":"x"})", "评论失败"},
      {R"({"status":999,"msg":"x"})", "评论内容不合法"},
      {R"({"status":8888,"msg":"x"})", "评论失败"},
      {R"({"status":7,"msg":"系统繁忙"})", "系统繁忙"},
      {R"({"status":0,"commentId":1})", "评论成功"},
      {R"({"msg":"?"})", "获取数据失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    huds.clear();
    // Set again in each round, because it replaces the body of one answer only.
    replaceNextBody(*service, kAddPath, QString::fromUtf8(c.body));
    auto* composer = open();  // no detail held: nothing is stored
    ASSERT_TRUE(driver->type(QStringLiteral("两个字以上")));
    driver->pressReturn();
    // The first notice is the running send and the second its outcome, so the text under test is
    // huds[1].
    ASSERT_TRUE(driver->runUntil([&] { return huds.size() == 2; }));
    EXPECT_EQ(huds[1], QString::fromUtf8(c.message));
    driver->settle();
    // A success closes the composer; a refusal leaves it open with the comment in it.
    if (QByteArray(c.message) == "评论成功") {
      EXPECT_FALSE(onScreen());
      // Goes on before the local raw pointer is used again, since a composer that has closed may
      // already be destroyed.
      continue;
    }
    ASSERT_TRUE(onScreen());
    EXPECT_FALSE(composer->isDismissed());
    // The comment is still there in full, so the reader can send it again without retyping.
    EXPECT_EQ(composer->textView()->text(), QStringLiteral("两个字以上"));
    composer->dismiss();
    ASSERT_TRUE(driver->runUntil([&] { return !onScreen(); }));
  }
  // A book in the reading history sends check type 2.
  auto entry = std::make_shared<ZQRBookHistoryInfo>();
  // Only the book id is filled in, which is enough for the composer to find book 7001 in the
  // history.
  entry->bookId = 7001;
  ZQRBookHistoryInfo::addBookHistoryInfo(entry);
  open();
  ASSERT_TRUE(driver->type(QStringLiteral("再来一条")));
  driver->pressReturn();
  ASSERT_TRUE(driver->runUntil([&] { return !onScreen(); }));
  EXPECT_EQ(lastParams(kAddPath).value("checkType").toString(), "2");
  // Without a network the failure says so.
  huds.clear();
  network->setDetail(0);
  // The status makes the request fail, but with the network reported as gone the expected text is
  // about the network and not about the service.
  failNext(kAddPath, "status=500");
  open();
  ASSERT_TRUE(driver->type(QStringLiteral("断网了吗")));
  driver->pressReturn();
  ASSERT_TRUE(driver->runUntil([&] { return huds.last() == "无可用网络，请检查您的网络!"; }));
  EXPECT_TRUE(onScreen());
}

// Sent while the service is stopped: the failure is told and the comment stays in the
// composer, from which it goes once when the service is back.
TEST_F(CommentComposer, ACommentSentInAnOutageStaysAndGoesOnceTheServiceIsBack) {
  // The request layer's fall-back addresses on the service's port, as ./run gives them.
  QStringList fallbacks;
  // The port is read while the service is still running. With the fall-backs on that same port,
  // stopping the service takes them down as well.
  for (int i = 1; i <= 4; ++i) fallbacks << QStringLiteral("http://127.0.0.%1:%2").arg(i).arg(service->port());
  Config::set(QStringLiteral("api.builtinAddresses"), fallbacks.join(','));
  auto* c = open();
  // A failed ASSERT leaves the test at once. The guard then restarts the service, and does nothing
  // if the test has already done so.
  const auto restart = qScopeGuard([&] {
    if (!service->isRunning()) service->start();
  });
  service->stop();
  ASSERT_TRUE(driver->type(QStringLiteral("停服时的书评")));
  driver->pressReturn();
  // The running notice and then the failure. Only the kind of the second is checked, not its
  // wording.
  ASSERT_TRUE(driver->runUntil([&] { return huds.size() == 2; }));
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
  driver->settle();
  ASSERT_TRUE(onScreen());
  EXPECT_EQ(c->textView()->text(), QStringLiteral("停服时的书评"));

  ASSERT_TRUE(service->start());
  // Puts the focus back into the text view, so the second return key doesn't depend on where the
  // failed send left it.
  ASSERT_TRUE(c->textView()->becomeFirstResponder());
  driver->pressReturn();
  ASSERT_TRUE(driver->runUntil([&] { return !onScreen(); }));
  // Only the beginning is compared, because a line with the points can follow, as in "评论成功\n积分+3".
  EXPECT_TRUE(huds.last().startsWith("评论成功")) << huds.last().toStdString();
  // One request in all: the attempt during the outage never reached the service, and the second
  // send wasn't doubled.
  EXPECT_EQ(received(kAddPath).size(), 1);
  EXPECT_EQ(lastParams(kAddPath).value("commentContent").toString(), "停服时的书评");
}

// A touch outside closes the composer while the service still holds the send: its answer
// still ends "正在提交评论" with its own text, and a success still counts the points,
// raises the stored count and tells the book's sections.
TEST_F(CommentComposer, AnAnswerAfterTheComposerClosedStillEndsTheNotice) {
  struct Case {
    const char* body;  // the held reply; none for the service's own answer
    const char* message;
    qint64 points, count;
    bool announced;
  };
  // The success raises the points by 3 and the count from 500 to 501. The refusal changes neither
  // and announces nothing, but its text is still shown.
  const Case cases[] = {
      {nullptr, "评论成功\n积分+3", 3, 501, true},
      {R"({"status":1,"msg":"x"})", "评论发表过于频繁，请稍后再试！", 0, 500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body ? c.body : "success");
    int announcements = 0;
    QObject listener;
    NotificationCenter::defaultCenter().addObserver(&listener, QString::fromLatin1(kReplySuccessNotification), nullptr,
                                                    [&](const Notification&) { ++announcements; });
    // Stored afresh in each case, so the second starts from 500 again and not from the 501 left by
    // the first.
    auto detail = storedDetail(500);
    // Taken anew in each case, because the same user keeps the 3 points won in the first.
    const qint64 points = ZQUserManager::shareUserManager().activeUser()->newPoint;
    open(detail);
    ASSERT_TRUE(driver->type(QStringLiteral("雾港的夜写得真好")));
    const int sent = arrived(kAddPath);
    // The JSON is percent-encoded because it travels as the value of a key=value argument. An
    // empty argument holds the request and leaves the answer to the service.
    holdNext(kAddPath, c.body ? QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(
                                                                 QString::fromUtf8(c.body)))
                              : QString());
    driver->pressReturn();
    // Waits until the request has reached the service, so that the tap below falls between the
    // send and its answer.
    ASSERT_TRUE(driver->runUntil([&] { return arrived(kAddPath) > sent; }));
    EXPECT_EQ(ui::ProgressHud::text(), "正在提交评论");
    // A point near the top of the screen, well above the panel that sits on the keyboard.
    driver->tapAt(QPointF(187, 100));
    // Waits for the controller to be destroyed, not just hidden. What follows therefore can't come
    // from a composer that is still alive.
    ASSERT_TRUE(driver->runUntil([&] { return !composer; })) << "the composer is gone";
    // Cleared after the closing and before the release, so the list holds only what the answer
    // itself brings up.
    huds.clear();
    release(kAddPath);
    ASSERT_TRUE(driver->runUntil([&] { return !huds.isEmpty(); }));
    EXPECT_EQ(huds, QStringList{QString::fromUtf8(c.message)});
    EXPECT_NE(ui::ProgressHud::text(), "正在提交评论");
    EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->newPoint, points + c.points);
    // The count is raised in the database although the composer that started the send is gone.
    EXPECT_EQ(ZQRBookDetail::readBookDetailFromDBWithID(7001)->commentCount, c.count);
    EXPECT_EQ(announcements, c.announced ? 1 : 0);
  }
}

TEST_F(CommentComposer, ATouchOutsideClosesWithoutSendingAndTheLooksByDayAndNight) {
  const int sentBefore = arrived(kAddPath);
  auto* day = open();
  EXPECT_EQ(day->textView()->keyboardAppearance(), ui::TextView::KeyboardAppearance::Default);
  EXPECT_EQ(day->bgView()->layer().borderWidth(), 1);
  EXPECT_FALSE(driver->savePng(outputDir() + "/reader-book", "composer-day-375").isEmpty());
  driver->tapAt(QPointF(187, 100));
  driver->settle();
  EXPECT_FALSE(onScreen());
  EXPECT_EQ(arrived(kAddPath), sentBefore);

  // Night is set in two places, the shared appearance here and the composer's own dark flag in the
  // next line.
  ZQRUIAppearance::defaultAppearance().setVisibleMode(1);
  auto* night = open(nullptr, true);
  EXPECT_EQ(night->textView()->keyboardAppearance(), ui::TextView::KeyboardAppearance::Dark);
  EXPECT_EQ(night->bgView()->layer().borderWidth(), 0);
  ASSERT_TRUE(driver->type(QStringLiteral("夜里读书最安静")));
  EXPECT_FALSE(driver->savePng(outputDir() + "/reader-book", "composer-night-375").isEmpty());
  // The keyboard going away brings the panel back to the bottom.
  night->textView()->resignFirstResponder();
  driver->settle();
  // With no keyboard the lift falls from more than 200 points to 0, and the panel's lower edge
  // meets that of the view.
  EXPECT_NEAR(night->panelLift(), 0, 1e-6);
  EXPECT_NEAR(night->background()->frame().bottom(), night->view()->bounds().height(), 1e-6);
}

}  // namespace
}  // namespace zq::test::comment_composer
