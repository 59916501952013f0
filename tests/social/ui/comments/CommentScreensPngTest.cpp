// Pictures of the comment screens at 320 and 375 points: the three kinds of action sheet,
// the write panel, the reply screen with its keyboard and counter and its back alert, the
// conversation in each state, the hot comments page and the actions bars.
#include <gtest/gtest.h>

#include "CommentUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQComment.h"
#include "models/ZQUser.h"
#include "platform/ui/NavigationController.h"
#include "social/ui/comments/ZQCommentActionsView.h"
#include "social/ui/comments/ZQCommentDialogueVC.h"
#include "social/ui/comments/ZQGoodCommentVC.h"
#include "social/ui/comments/ZQReplyCommentVC.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "widgets/ui/dialogs/ZQNewActionSheet.h"

namespace zq::test::comment_screens_png_test {
namespace {

constexpr qint64 kFull = 8201;
constexpr qint64 kChain = 8301;
constexpr qint64 kEmptyChain = 8302;
constexpr qint64 kHot25 = 8205;

// Each picture is taken twice, and the test parameter is the width in points: it picks the phone
// in SetUp and ends the picture's file name, so both have to come from the same GetParam().
class CommentScreensPngTest : public CommentUiTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    // The profile is set before the base SetUp runs, so everything built there already finds this
    // run's width. 320 is not above 320 and takes the small phone; 375 takes the larger one.
    Device::setProfile(GetParam() > 320 ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568());
    CommentUiTest::SetUp();
  }
  // name("reply-screen") gives "reply-screen-320" in one run and "reply-screen-375" in the other,
  // so the two widths do not write over each other's picture.
  QString name(const char* what) const { return QStringLiteral("%1-%2").arg(QLatin1String(what)).arg(int(GetParam())); }
  // Replaces the active user with a new one whose id is 3001 each time. Only the state varies, so
  // a comment by author 3001 is always the signed-in user's own.
  static void signIn(qint64 state) {
    auto user = std::make_shared<ZQUser>();
    user->userId = 3001;
    user->token = QStringLiteral("tok");
    user->nickname = QStringLiteral("小鲸鱼");
    user->userState = state;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
};

TEST_P(CommentScreensPngTest, SheetsAndTheWritePanel) {
  // Each case differs only in the user's state and the comment's author. Author 3001 is the user,
  // so the reply entry goes and delete stays. For a stranger's comment (5103), state 0 offers the
  // report entry, and state 8 offers block and delete in its place.
  const struct {
    const char* file;
    qint64 state;
    qint64 author;
    QStringList entries;
  } sheets[] = {{"comment-sheet-admin", 8, 5103, {"回复", "查看对话", "拉黑", "删除"}},
                {"comment-sheet-own", 0, 3001, {"查看对话", "删除"}},
                {"comment-sheet-other", 0, 5103, {"回复", "查看对话", "举报"}}};
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.file);
    signIn(s.state);
    CommentListHost* host = openList([](CommentListHost* h, ui::TableView* t) {
      return new ZQCommentHelper(h, t, 4, kFull, false, h);
    });
    auto c = std::make_shared<ZQComment>();
    c->cId = 830102;
    c->cUserId = s.author;
    c->cNickName = QStringLiteral("石阶");
    c->cCover = service->baseUrl() + QStringLiteral("/files/images/cover-3.bmp");
    c->cContent = QStringLiteral("同意楼上，配乐也很用心");
    c->replyNickname = QStringLiteral("南风");
    c->replyUserId = 5501;
    // Handing the comment over makes it the table's row, so the selection of row 0 below opens the
    // sheet for this author and no list answer is needed.
    host->helper->setComment(c);
    driver->settle();
    host->helper->didSelectCellForIndexPath({0, 0});
    driver->settle();
    ASSERT_TRUE(host->helper->actionSheet());
    driver->settle();
    // The sheet offers the entries the comment and the user's rights allow, and no other.
    for (const QString& entry : {QStringLiteral("回复"), QStringLiteral("查看对话"), QStringLiteral("拉黑"),
                                 QStringLiteral("删除"), QStringLiteral("举报")})
      EXPECT_EQ(onScreen(entry), s.entries.contains(entry)) << entry.toStdString();
    save(name(s.file));
    // The sheet has to be gone before the next round. Entries are looked up on the whole screen,
    // so a left-over admin sheet would still show the block entry and fail the check of the user's
    // own comment.
    host->helper->actionSheet()->dismiss();
    driver->advance(1000);
    driver->settle();
  }
  ZQBookInfoAndCommentVC* page = openBook(kFull, 48);
  ASSERT_TRUE(settled(page->commentHelper()));
  page->commentHelper()->didselectWriteComment();
  driver->settle();
  ASSERT_TRUE(page->commentHelper()->writeCommentView());
  ASSERT_TRUE(driver->type(QStringLiteral("听完第三章，忍不住来写几句")));
  saveBook(name("comment-write-panel"));
}

TEST_P(CommentScreensPngTest, TheReplyScreenAndItsBackAlert) {
  signIn(0);
  auto* reply = new ZQReplyCommentVC;
  auto answered = std::make_shared<ZQComment>();
  answered->cId = 820245;
  answered->cNickName = QStringLiteral("听友1");
  reply->setReplyComment(answered);
  reply->setEntityId(kFull);
  reply->setEntityType(4);
  showPushed(reply);
  ASSERT_TRUE(driver->type(QStringLiteral("说得太对了，我也是一口气听完的")));
  save(name("reply-screen"));
  // The typed text is still unsent when the back button is tapped. The second on the driver's
  // clock lets the alert finish appearing before its picture is taken.
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮")));
  driver->advance(1000);
  save(name("reply-back-alert"));
}

TEST_P(CommentScreensPngTest, TheConversationInEachStateAndTheHotCommentsPage) {
  auto open = [&](qint64 replyId) {
    auto* dialogue = new ZQCommentDialogueVC;
    dialogue->setEntityId(kFull);
    dialogue->setEntityType(4);
    dialogue->setReplyId(replyId);
    showPushed(dialogue);
    return dialogue;
  };
  // The hold is placed before the screen opens, because opening it sends the list request. While
  // the answer is held the loading state can be pictured; release() then lets the three comments
  // arrive.
  holdNext(kList);
  ZQCommentDialogueVC* dialogue = open(kChain);
  save(name("dialogue-loading"));
  release(kList);
  ASSERT_TRUE(spinUntil([&] { return dialogue->commentHelper()->comments().size() == 3; }));
  ASSERT_TRUE(settled(dialogue->commentHelper()));
  save(name("dialogue-list"));

  dialogue = open(kEmptyChain);
  ASSERT_TRUE(settled(dialogue->commentHelper()));
  ASSERT_TRUE(spinUntil([&] { return driver->findByText(QStringLiteral("数据为空，请重新加载")) != nullptr; }));
  save(name("dialogue-empty"));

  // This is the same conversation that loaded three comments above, so the armed failure is the
  // only reason for the error text. It too must be armed before open() sends the request.
  failNext(kList, QStringLiteral("code=1"));
  dialogue = open(kChain);
  ASSERT_TRUE(spinUntil([&] { return driver->findByText(QStringLiteral("获取数据失败")) != nullptr; }));
  save(name("dialogue-error"));

  driver->advance(5000);  // the failure's tip has gone
  auto* good = new ZQGoodCommentVC;
  good->setEntityId(kHot25);
  good->setEntityType(4);
  showPushed(good);
  ASSERT_TRUE(spinUntil([&] { return good->commentHelper()->goodComments().size() == 20; }));
  ASSERT_TRUE(settled(good->commentHelper()));
  save(name("hot-comments-page"));
}

TEST_P(CommentScreensPngTest, TheActionsBars) {
  openBook(kFull, 48);
  // The vector owns the bars until the picture is saved. Held only inside the loop, each bar would
  // be destroyed at the end of its turn.
  std::vector<std::unique_ptr<ZQCommentActionsView>> bars;
  const struct {
    qint64 type, direction;
    // The given frames are 49 high and start at least 80 apart, so one bar never covers the next:
    // the first ends at 120 + 49 = 169, before the second at 200.
    double y;
  } kinds[] = {{0, 1, 120}, {0, 0, 200}, {1, 1, 290}, {1, 0, 370}, {5, 1, 460}, {5, 0, 540}};
  for (const auto& k : kinds) {
    bars.push_back(std::make_unique<ZQCommentActionsView>(QRectF(30, k.y, 245, 49), k.type, k.direction,
                                                          [](qint64) {}));
    bars.back()->show();
  }
  saveBook(name("comment-actions-bars"));
}

INSTANTIATE_TEST_SUITE_P(Widths, CommentScreensPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
}  // namespace zq::test::comment_screens_png_test
