// The reply screen through the test driver against the local service: the checks of a
// text in their order, the record that decides the entity, the cut at 168 (never inside a
// character, never while the input method composes), one request however often "发送" is
// tapped, back with and without text, and what a successful reply tells the sections.
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQComment.h"
#include "models/ZQDynamic.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "social/ZQCommentNotifications.h"
#include "social/ui/comments/ZQReplyCommentVC.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq::test::reply_comment_test {
namespace {

// The path serves as the key for counting, holding and releasing requests, so each count and hold
// in these tests concerns the adding of a comment and no other call.
const QString kAdd = QStringLiteral("/zzharu/interactclient/AddComment.action");
// The signed-in user's id differs from 5201, the author being answered, so a mix-up of cUserId and
// replyUserId in the posted comment would show.
constexpr qint64 kMe = 3001;

// Gives the comment being answered. Its nickname shows up in the title "回复听友1" and its id is sent
// as fatherId; the id is a parameter so that a test can pass an extreme one.
std::shared_ptr<ZQComment> answered(qint64 id = 820245) {
  auto c = std::make_shared<ZQComment>();
  c->cId = id;
  c->cNickName = QStringLiteral("听友1");
  c->cUserId = 5201;
  return c;
}

// Calls the check as a static function, so no screen, window or service takes part.
TEST(ReplyCommentChecks, TheFirstFailingCheckSpeaks) {
  // Rows that break several rules pin the order. "好" with id 0 is both too short and without an
  // entity, and the length message wins; "好的" gets past the text checks, so the id decides, with
  // different messages for 0 and -1.
  const struct {
    QString text;
    qint64 id;
    const char* refusal;  // null: passes
  } cases[] = {
      {"", 5, "请输入回复内容！"},
      {"", 0, "请输入回复内容！"},
      {"😀", 0, "目前暂不支持表情字符，请重新输入"},  // two units, yet the emoji speaks first
      {"好", 0, "回复评论字数不能少于两个字"},
      {"好的", 0, "该资源不存在或已被删除"},
      {"好的", -1, "被回复的评论不存在或已被删除"},
      {"  ", 5, nullptr},  // spaces pass
      {"好的", 5, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.id));
    const auto refusal = ZQReplyCommentVC::refusalOfReply(c.text, c.id);
    if (c.refusal) {
      // The next line dereferences the optional, so a missing refusal has to end the test here.
      ASSERT_TRUE(refusal);
      EXPECT_EQ(*refusal, QString::fromUtf8(c.refusal));
    } else {
      EXPECT_FALSE(refusal);
    }
  }
}

// Signs a user in, opens the reply screen with usable ids, and records what the success
// notification carries.
class ReplyCommentTest : public SocialUiTest {
 protected:
  // The nickname set here is expected again as the nickName parameter and, like the id and isV, in
  // the comment the notification carries.
  void SetUp() override {
    SocialUiTest::SetUp();
    auto user = std::make_shared<ZQUser>();
    user->userId = kMe;
    user->token = QStringLiteral("tok");
    user->nickname = QStringLiteral("小鲸鱼");
    user->cover = QStringLiteral("http://127.0.0.1/a.png");
    user->feeType = 1;
    user->isV = 1;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  void TearDown() override {
    // The observer's callback captures this fixture, so it is removed before the fixture goes. In
    // tests that do not call listen() the token is still the default one.
    NotificationCenter::defaultCenter().removeObserver(token);
    SocialUiTest::TearDown();
  }
  // The callback runs after the defaults and before the screen is pushed, so it can replace the
  // comment or add a record that overrides 8201 and 4. The screen may be destroyed once popped:
  // afterwards compare the returned pointer, or hold it in a QPointer, but do not dereference it.
  ZQReplyCommentVC* openReply(const std::function<void(ZQReplyCommentVC*)>& setUp = {}) {
    auto* reply = new ZQReplyCommentVC;
    reply->setReplyComment(answered());
    reply->setEntityId(8201);
    reply->setEntityType(4);
    if (setUp) setUp(reply);
    showPushed(reply);
    return reply;
  }
  // Waits for the text to appear, unlike a bare findByText, so it also suits tips that depend on
  // the service's answer.
  bool tipShown(const QString& text) {
    return spinUntil([&] { return driver->findByText(text) != nullptr; });
  }
  ui::ViewController* top() const { return nav->topViewController(); }
  // A failed ASSERT leaves this helper but not the calling test, which goes on; the driver's
  // message tells why the tap found nothing.
  void tapSend() {
    ASSERT_TRUE(driver->tapText(QStringLiteral("发送"))) << driver->lastFailure().toStdString();
  }
  // Settles before returning, so the caller can check the top screen or the alert straight away.
  void tapBack() {
    ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
    driver->settle();
  }
  // Call it before sending, or the notification goes by unseen.
  void listen() {
    token = NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(kReplySuccessNotification), nullptr,
                                                            [this](const Notification& n) {
                                                              // A notification without user info is stored as an
                                                              // empty map, so the list's size still equals the
                                                              // number of notifications.
                                                              notices.append(n.userInfo.value_or(QVariantMap()));
                                                              // Keeps the comment of the latest notification,
                                                              // while the list above keeps the data of each one.
                                                              posted = commentOfNotification(n);
                                                            });
  }
  ObserverToken token;
  QList<QVariantMap> notices;
  std::shared_ptr<ZQComment> posted;
};

TEST_F(ReplyCommentTest, ASuccessfulReplyTellsTheSectionsWithItsPointsAndGoesBack) {
  listen();
  // The sub-entity id differs from the entity id, so the 8201 expected below shows which of the
  // two is sent and reported.
  ZQReplyCommentVC* reply = openReply([](ZQReplyCommentVC* r) { r->setSubEntityId(8211); });
  // The keyboard opened with the screen; the bar and the empty counter.
  EXPECT_EQ(driver->focusedTextView(), reply->textView());
  EXPECT_TRUE(driver->findByText(QStringLiteral("回复听友1")));
  // It counts the characters still free, as the app's composers do.
  EXPECT_EQ(reply->lengthLabel()->text(), QStringLiteral("168/168"));
  EXPECT_EQ(reply->textView()->frame().height(), 168);
  // One character first, to see the counter fall from 168 to 167; the next three complete "同感同感".
  ASSERT_TRUE(driver->type(QStringLiteral("同")));
  EXPECT_EQ(reply->lengthLabel()->text(), QStringLiteral("167/168"));
  ASSERT_TRUE(driver->type(QStringLiteral("感同感")));
  tapSend();
  ASSERT_TRUE(spinUntil([&] { return top() != reply; }));
  EXPECT_TRUE(driver->findByText(QStringLiteral("回复成功！")));
  EXPECT_TRUE(hasParams(lastParams(kAdd), {{"srcEntityId", "8201"},
                                           {"entityType", "4"},
                                           {"commentContent", "同感同感"},
                                           {"commentStar", "5"},
                                           {"nickName", "小鲸鱼"},
                                           {"fatherId", "820245"},
                                           {"checkType", "0"}}));
  // Guards the indexing below and shows that one reply gives one notification.
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0].value("point").toLongLong(), 5);
  EXPECT_EQ(notices[0].value("entityId").toLongLong(), 8201);
  EXPECT_EQ(notices[0].value("entityType").toLongLong(), 4);
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->cId, 9101);
  EXPECT_EQ(posted->cStarCount, 5);
  EXPECT_EQ(posted->cContent, QStringLiteral("同感同感"));
  EXPECT_EQ(posted->replyNickname, QStringLiteral("听友1"));
  EXPECT_EQ(posted->replyUserId, 5201);
  EXPECT_EQ(posted->cUserId, kMe);
  EXPECT_EQ(posted->cNickName, QStringLiteral("小鲸鱼"));
  EXPECT_EQ(posted->isMember, 1);
  EXPECT_EQ(posted->isV, 1);
  EXPECT_EQ(posted->isLike, 0);
  // The time depends on when the test runs, so it is merely required to be set.
  EXPECT_GT(posted->cLastModify, 0);
}

// Left before the service answered, the reply still tells the sections and says so.
TEST_F(ReplyCommentTest, AReplyAnsweredAfterTheScreenWentStillTellsTheSections) {
  listen();
  // A QPointer turns null when the screen is destroyed, which the check before the release relies
  // on.
  QPointer<ZQReplyCommentVC> reply = openReply();
  ASSERT_TRUE(driver->type(QStringLiteral("同感")));
  const int sent = arrived(kAdd);
  // The hold must be in place before the tap, or the answer could come while the screen is still
  // open.
  holdNext(kAdd);
  tapSend();
  // Waits until the request has reached the service, so that popping the screen cannot come before
  // the sending.
  ASSERT_TRUE(spinUntil([&] { return arrived(kAdd) > sent; }));
  nav->popViewController(false);
  driver->settle();
  drainMainQueue();
  // The screen must be gone before the answer is released; otherwise this would repeat the
  // ordinary success.
  ASSERT_FALSE(reply);
  release(kAdd);
  ASSERT_TRUE(spinUntil([&] { return notices.size() == 1; }));
  EXPECT_EQ(notices[0].value("point").toLongLong(), 5);
  EXPECT_EQ(notices[0].value("entityId").toLongLong(), 8201);
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->cContent, QStringLiteral("同感"));
  EXPECT_EQ(posted->replyNickname, QStringLiteral("听友1"));
  EXPECT_TRUE(tipShown(QStringLiteral("回复成功！")));
}

TEST_F(ReplyCommentTest, TheFirstRecordSetDecidesTheEntity) {
  // The first row sets no record and keeps the 8201 and 4 of openReply. The book row also sets a
  // programme with id 12, yet expects 11 and type 4, so the book wins. Each other row sets one
  // record, whose id and type replace the defaults.
  const struct {
    const char* name;
    std::function<void(ZQReplyCommentVC*)> set;
    const char *id, *type;
  } cases[] = {
      {"ids alone", [](ZQReplyCommentVC*) {}, "8201", "4"},
      {"book",
       [](ZQReplyCommentVC* r) {
         auto b = std::make_shared<ZQBookDetail>();
         b->bId = 11;
         r->setCurBook(b);
         auto p = std::make_shared<ZQProgramme>();
         p->pId = 12;
         r->setCurProgramme(p);
       },
       "11", "4"},
      {"programme of a notice",
       [](ZQReplyCommentVC* r) {
         auto p = std::make_shared<ZQProgramme>();
         p->pId = 42;
         r->setCurProgramme(p);
       },
       "42", "2"},
      {"dynamic",
       [](ZQReplyCommentVC* r) {
         auto d = std::make_shared<ZQDynamic>();
         d->dy_id = 51;
         r->setCurDynamic(d);
       },
       "51", "5"},
      {"group post",
       [](ZQReplyCommentVC* r) {
         auto d = std::make_shared<ZQListenerGroupDynamic>();
         d->contentId = 61;
         r->setCurLGDynamic(d);
       },
       "61", "6"},
      {"collection",
       [](ZQReplyCommentVC* r) {
         auto d = std::make_shared<ZQListenCollectionDetail>();
         d->folderId = 71;
         r->setCurListenCollection(d);
       },
       "71", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests add up over the rows, so each row compares with its own starting count.
    const int before = arrived(kAdd);
    ZQReplyCommentVC* reply = openReply(c.set);
    ASSERT_TRUE(driver->type(QStringLiteral("说得好")));
    tapSend();
    ASSERT_TRUE(spinUntil([&] { return top() != reply; }));
    EXPECT_EQ(arrived(kAdd), before + 1);
    EXPECT_TRUE(hasParams(lastParams(kAdd), {{"srcEntityId", c.id}, {"entityType", c.type}}));
  }
}

TEST_F(ReplyCommentTest, ALongTextIsCutAtACharacterButNeverWhileComposing) {
  ZQReplyCommentVC* reply = openReply();
  ui::TextView* box = reply->textView();
  // Of 200 characters 168 stay, which leaves 0 free; the cut also takes the focus from the box.
  ASSERT_TRUE(driver->paste(QString(200, QChar(u'字'))));
  EXPECT_EQ(box->text().size(), 168);
  EXPECT_EQ(reply->lengthLabel()->text(), QStringLiteral("0/168"));
  EXPECT_FALSE(driver->focusedTextView());
  EXPECT_TRUE(tipShown(QStringLiteral("回复超过限定长度！")));

  // An emoji across the limit goes whole.
  box->setText(QString());
  // The cut before took the focus away, and the paste needs a focused box.
  ASSERT_TRUE(box->becomeFirstResponder());
  // Each emoji takes two UTF-16 units. The first would fill units 168 and 169, so a plain cut at
  // 168 would leave half of it; it is dropped whole and 167 units remain.
  ASSERT_TRUE(driver->paste(QString(167, QChar(u'字')) + QStringLiteral("😀😀")));
  EXPECT_EQ(box->text(), QString(167, QChar(u'字')));

  // 168 emoji: 84 of them stay, and sending refuses them.
  box->setText(QString());
  ASSERT_TRUE(box->becomeFirstResponder());
  QString emoji;
  // 168 emoji make 336 units, and the cut at 168 falls between two emoji, so exactly 84 are left.
  for (int i = 0; i < 168; ++i) emoji += QStringLiteral("😀");
  ASSERT_TRUE(driver->paste(emoji));
  EXPECT_EQ(box->text(), emoji.left(168));
  // Taken before the refused send and compared at the end of the test, to show that no request
  // went out.
  const int sent = arrived(kAdd);
  tapSend();
  EXPECT_TRUE(tipShown(QStringLiteral("目前暂不支持表情字符，请重新输入")));

  // Text still composed by the input method is left alone until it is committed.
  box->setText(QString(160, QChar(u'字')));
  ASSERT_TRUE(box->becomeFirstResponder());
  ASSERT_TRUE(driver->compose(QStringLiteral("zhongwenshurufa")));
  EXPECT_EQ(box->text().size(), 175);
  EXPECT_TRUE(driver->focusedTextView());
  ASSERT_TRUE(driver->commit(QStringLiteral("中文输入法测试文字")));
  EXPECT_EQ(box->text().size(), 168);
  EXPECT_TRUE(box->text().endsWith(QStringLiteral("中文输入法测试文")));
  drainMainQueue();
  EXPECT_EQ(arrived(kAdd), sent);
}

TEST_F(ReplyCommentTest, SendIsIgnoredWhileAReplyIsOnItsWayAndAFailureAllowsItAgain) {
  const int before = arrived(kAdd);
  ZQReplyCommentVC* reply = openReply();
  ASSERT_TRUE(driver->type(QStringLiteral("第二遍")));
  // The answer is set to a failure code, so the screen stays open and the reply can be sent again.
  holdNext(kAdd, QStringLiteral("code=9"));  // held, so the second tap meets the first in flight
  tapSend();
  EXPECT_TRUE(reply->isSending());
  tapSend();
  release(kAdd);
  // Waiting for the tip makes sure the failure has been handled before the sending flag and the
  // count are read.
  EXPECT_TRUE(tipShown(QStringLiteral("操作失败")));
  EXPECT_FALSE(reply->isSending());
  EXPECT_EQ(arrived(kAdd), before + 1);
  EXPECT_EQ(top(), reply);
  EXPECT_EQ(reply->textView()->text(), QStringLiteral("第二遍"));

  // Again, held by the service while "发送" is tapped twice more.
  holdNext(kAdd);
  tapSend();
  tapSend();
  release(kAdd);
  ASSERT_TRUE(spinUntil([&] { return top() != reply; }));
  drainMainQueue();
  EXPECT_EQ(arrived(kAdd), before + 2);
}

TEST_F(ReplyCommentTest, BackPopsAtOnceWhenEmptyAndAsksFirstWhenThereIsText) {
  const int before = arrived(kAdd);
  ZQReplyCommentVC* reply = openReply();
  tapBack();
  EXPECT_NE(top(), reply);
  EXPECT_FALSE(driver->findByText(QStringLiteral("放弃当前已输入的回复内容？")));

  reply = openReply();
  ASSERT_TRUE(driver->type(QStringLiteral("写了一半")));
  tapBack();
  EXPECT_TRUE(driver->findByText(QStringLiteral("放弃当前已输入的回复内容？")));
  // Asking closes the keyboard, and cancelling does not bring it back, as the later check shows.
  EXPECT_FALSE(driver->focusedTextView());
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  // Gives the alert time to leave, so that the search for remaining alerts below finds none.
  driver->advance(1000);
  driver->settle();
  EXPECT_EQ(top(), reply);
  EXPECT_EQ(reply->textView()->text(), QStringLiteral("写了一半"));
  EXPECT_FALSE(driver->focusedTextView());
  EXPECT_TRUE(driver->findAll<ZQAlertView>(window.get()).isEmpty());

  // Having cancelled once does not silence the question: back asks again, and this time "确定"
  // leaves without sending.
  tapBack();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->advance(1000);
  driver->settle();
  EXPECT_NE(top(), reply);
  EXPECT_EQ(arrived(kAdd), before);
}

TEST_F(ReplyCommentTest, HostileIdsAndNamesBreakNothing) {
  ZQReplyCommentVC* reply = openReply([](ZQReplyCommentVC* r) {
    // The largest 64-bit id must arrive digit for digit; passed through a double it would be
    // rounded to 9223372036854775808.
    auto c = answered(std::numeric_limits<qint64>::max());
    c->cNickName = QString(1000, QChar(u'名'));
    r->setReplyComment(c);
  });
  save(QStringLiteral("reply-long-name-375"));
  ASSERT_TRUE(driver->type(QStringLiteral("回到顶部")));
  tapSend();
  ASSERT_TRUE(spinUntil([&] { return top() != reply; }));
  EXPECT_TRUE(hasParams(lastParams(kAdd), {{"fatherId", "9223372036854775807"}}));
}

// A paste past the limit at the desktop (the clipboard and Ctrl+V) closes the keyboard
// with the tip; the screen is then left by back and the alert's "确定", or by "发送": it
// goes, and the tip and the reply's answer that outlive it reach nothing of it.
TEST_F(ReplyCommentTest, APastePastTheLimitThenBackOrSend) {
  QString pasted;
  // The text runs through 500 different characters, so its first 168 are all distinct and the
  // comparison with left(168) proves that the beginning was kept.
  for (int i = 0; i < 2000; ++i) pasted += QChar(u'一' + i % 500);
  ui::WindowDriver win(*driver);
  // Each round opens a new screen and pastes past the limit; the first leaves by back and "确定",
  // the second by a successful send.
  for (const bool send : {false, true}) {
    SCOPED_TRACE(send ? "send" : "back");
    QPointer<ZQReplyCommentVC> reply = openReply();
    ASSERT_TRUE(win.tap(reply->textView())) << win.lastFailure().toStdString();
    win.pasteText(pasted);
    ASSERT_EQ(reply->textView()->text(), pasted.left(168));
    EXPECT_FALSE(driver->focusedTextView());
    EXPECT_TRUE(driver->findByText(QStringLiteral("回复超过限定长度！")));
    // Keys after it reach the screen, not the box.
    win.typeKeys(QStringLiteral("ab"));
    EXPECT_EQ(reply->textView()->text(), pasted.left(168));
    if (send) {
      ASSERT_TRUE(win.tapText(QStringLiteral("发送"))) << win.lastFailure().toStdString();
    } else {
      ASSERT_TRUE(win.tap(driver->findByAccessibilityLabel(QStringLiteral("返回按钮")))) << win.lastFailure().toStdString();
      ASSERT_TRUE(win.tapText(QStringLiteral("确定"))) << win.lastFailure().toStdString();
    }
    // Waits for the screen to be destroyed, not merely popped, so that what follows runs without
    // it.
    ASSERT_TRUE(spinUntil([&] { return !reply; }));
    // Lets the tip's time run out and pending work finish after the screen has gone.
    driver->advance(3000);
    drainMainQueue();
    driver->settle();
    EXPECT_FALSE(driver->findByText(QStringLiteral("回复超过限定长度！")));
    // With the reply screen gone, a further paste must not give any text box the focus.
    win.pasteText(pasted);
    EXPECT_FALSE(driver->focusedTextView());
  }
}

}  // namespace
}  // namespace zq::test::reply_comment_test
