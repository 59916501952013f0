// The conversation screen and the hot comments page against the local service: loading,
// the list, the empty and failed states with their reloads, a given comment shown without
// a request, a late answer after the screen closed, the good-comment pages; a chain of
// hostile size; and the comment actions bar's frames, pictures and ways of closing.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CommentUiSupport.h"
#include "models/ZQComment.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screen/ui/LoadingView.h"
#include "social/ui/comments/ZQCommentActionsView.h"
#include "social/ui/comments/ZQCommentArt.h"
#include "social/ui/comments/ZQCommentDialogueVC.h"
#include "social/ui/comments/ZQCommentListCell.h"
#include "social/ui/comments/ZQGoodCommentVC.h"
#include "support/ArtTestSupport.h"
#include "widgets/ui/dialogs/ZQNewActionSheet.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test::comment_dialogue_test {
namespace {

// Each conversation these tests open belongs to this entity. The first test also counts the SC
// requests for it and expects none.
constexpr qint64 kFull = 8201;
constexpr qint64 kChain = 8301;      // three replies under kFull
constexpr qint64 kEmptyChain = 8302;
constexpr qint64 kHugeChain = 8303;  // 500 replies, every 50th with names of 1,000 characters
constexpr qint64 kHot25 = 8205;      // 25 good comments: pages of 20 and 5
// An entity whose hot comments come back empty, page 1 and page 2 alike.
constexpr qint64 kNone = 8203;

class CommentDialogueTest : public CommentUiTest {
 protected:
  // All fields are set before showPushed, because showing the screen is what starts the load. With
  // a null comment the screen asks the service for the chain of replyId. With a given one it shows
  // that comment alone and sends nothing.
  ZQCommentDialogueVC* openDialogue(qint64 replyId, std::shared_ptr<ZQComment> comment = nullptr) {
    auto* dialogue = new ZQCommentDialogueVC;
    dialogue->setEntityId(kFull);
    dialogue->setEntityType(4);
    dialogue->setReplyId(replyId);
    dialogue->setComment(std::move(comment));
    showPushed(dialogue);
    return dialogue;
  }
  // No reply id is set here, as the hot comments belong to the entity itself. The result also goes
  // to helpers that take a ZQCommentDialogueVC, so those checks serve both screens.
  ZQGoodCommentVC* openGood(qint64 entityId) {
    auto* good = new ZQGoodCommentVC;
    good->setEntityId(entityId);
    good->setEntityType(4);
    showPushed(good);
    return good;
  }
  // True only while the loading view covers for a hidden table. A missing loading view gives
  // false, so a screen that never began loading does not pass.
  bool loadingShown(ZQCommentDialogueVC* screen) {
    ui::View* loading = zqr_loadingView(screen);
    return loading && !loading->isHidden() && screen->tableView()->isHidden();
  }
  // Not the plain opposite of loadingShown. A missing loading view counts as finished here, and
  // both are false when the table is hidden and no loading view shows.
  bool listShown(ZQCommentDialogueVC* screen) {
    ui::View* loading = zqr_loadingView(screen);
    return (!loading || loading->isHidden()) && !screen->tableView()->isHidden();
  }
  // The text is read only after the view is known to be visible. Comparing it keeps the two error
  // states apart: an empty answer and a failed one use the same view with different messages.
  bool errorShown(ZQCommentDialogueVC* screen, const QString& message) {
    ZQErrorView* error = zqr_ErrorView(screen->view());
    return driver->isVisibleOnScreen(error) && error->errorMessageLabel()->text() == message;
  }
  // ASSERT_TRUE leaves only this helper, not the test that called it. After a failed tap the test
  // runs on and stops at its next wait.
  void tapReload(ZQCommentDialogueVC* screen) {
    ASSERT_TRUE(driver->tap(zqr_ErrorView(screen->view())->reloadButton())) << driver->lastFailure().toStdString();
  }
  // Holds the next list reply until releaseList(), so that the loading state can be seen.
  void holdList() { holdNext(kList); }
  void releaseList() { release(kList); }
};

TEST_F(CommentDialogueTest, TheConversationLoadsItsChainUnderItsOwnBar) {
  // The hold has to be in place before the screen opens, since opening sends the request.
  // Otherwise the answer could land before the loading state is checked.
  holdList();
  ZQCommentDialogueVC* dialogue = openDialogue(kChain);
  EXPECT_TRUE(loadingShown(dialogue));
  EXPECT_EQ(dialogue->zqr_needHiddenViews(), QList<ui::View*>{dialogue->tableView()});
  releaseList();
  ZQCommentHelper* helper = dialogue->commentHelper();
  // The comments arriving and the helper coming to rest are two separate waits. The table is
  // looked at only after both.
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 3; }));
  ASSERT_TRUE(settled(helper));
  EXPECT_TRUE(listShown(dialogue));
  // The table starts below the 64 high bar and fills the rest: 667 - 64 = 603.
  EXPECT_EQ(dialogue->tableView()->frame(), QRectF(0, 64, 375, 667 - 64));
  EXPECT_EQ(dialogue->tableView()->numberOfRowsInSection(0), 3);
  const QJsonObject q = lastQuery(received(kList));
  EXPECT_EQ(q.value("replyId").toString(), QStringLiteral("8301"));
  EXPECT_EQ(q.value("opType").toString(), QStringLiteral("H"));
  // The chain comes from the list request alone, so the entity's SC request must not go out.
  EXPECT_EQ(requests(QStringLiteral("SC"), kFull), 0);
  EXPECT_TRUE(helper->forceNoDialogue());
  // Looked for while no sheet is open, so the match can come only from the screen itself. For the
  // same reason the sheet is checked below through its own action titles: a search by text would
  // find these words on the screen too.
  EXPECT_TRUE(driver->findByText(QStringLiteral("查看对话")));
  EXPECT_FALSE(rightPlayingItem(dialogue));
  auto* cell = driver->cellAt(dialogue->tableView(), {0, 0});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->contentView()->backgroundColor(), QColor(Qt::white));
  // A row's sheet offers no conversation inside one.
  ASSERT_TRUE(driver->tap(cell->contentView()));
  ASSERT_TRUE(helper->actionSheet());
  EXPECT_FALSE(helper->actionSheet()->actionTitles().contains(QStringLiteral("查看对话")));
  helper->actionSheet()->dismiss();
  // Time moves on after the dismissal so that the sheet is out of the way before the back button
  // is tapped.
  driver->advance(1000);
  driver->settle();
  // The way back.
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_NE(nav->topViewController(), dialogue);
}

TEST_F(CommentDialogueTest, AnEmptyAndAFailedConversationOfferAReload) {
  ZQCommentDialogueVC* dialogue = openDialogue(kEmptyChain);
  ASSERT_TRUE(spinUntil([&] { return errorShown(dialogue, QStringLiteral("数据为空，请重新加载")); }));
  // The view that holds the error state starts at 64, so the bar and its back button stay in
  // reach.
  EXPECT_EQ(zqr_ErrorView(dialogue->view())->superview()->frame().top(), 64);
  // A reload hides the state first and shows the loading view again.
  holdList();
  // The answer to this reload is held, which leaves time to see the error state go and the loading
  // view return. The same empty chain then brings the same message back.
  tapReload(dialogue);
  EXPECT_FALSE(driver->isVisibleOnScreen(zqr_ErrorView(dialogue->view())));
  EXPECT_TRUE(loadingShown(dialogue));
  releaseList();
  ASSERT_TRUE(spinUntil([&] { return errorShown(dialogue, QStringLiteral("数据为空，请重新加载")); }));

  // Set before the second screen opens, because its first request is the one that has to fail.
  // From here on dialogue names that second screen.
  failNext(kList, QStringLiteral("code=1"));
  dialogue = openDialogue(kChain);
  // A failure shows two texts: this one, looked for anywhere on the screen, and a shorter one in
  // the error view. An empty answer is checked only for the error view.
  ASSERT_TRUE(spinUntil([&] { return driver->findByText(QStringLiteral("评论加载失败,请稍候重试")) != nullptr; }));
  ASSERT_TRUE(spinUntil([&] { return errorShown(dialogue, QStringLiteral("获取数据失败")); }));
  tapReload(dialogue);
  // Only one reply was made to fail, so the reload gets the real chain: three comments, the list
  // shown and the error view gone.
  ASSERT_TRUE(spinUntil([&] { return dialogue->commentHelper()->comments().size() == 3; }));
  ASSERT_TRUE(settled(dialogue->commentHelper()));
  EXPECT_TRUE(listShown(dialogue));
  EXPECT_FALSE(driver->isVisibleOnScreen(zqr_ErrorView(dialogue->view())));
}

TEST_F(CommentDialogueTest, AGivenCommentIsShownAloneAndALateAnswerChangesNothing) {
  // Requests are counted from this starting value, so whatever arrived earlier does not matter.
  const int before = arrived(kList);
  auto notice = std::make_shared<ZQComment>();
  notice->cId = 830199;
  notice->cNickName = QStringLiteral("南风");
  notice->cContent = QStringLiteral("通知里的那条评论");
  ZQCommentDialogueVC* dialogue = openDialogue(kChain, notice);
  // Work already queued gets its turn first. Without this the count below could be right merely
  // because a request had not gone out yet.
  drainMainQueue();
  EXPECT_EQ(arrived(kList), before);
  EXPECT_EQ(dialogue->tableView()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(dialogue->commentHelper()->commentForIndexRow(0), notice);
  // With the footer off, pulling up cannot fetch a page and add it to the single given comment.
  EXPECT_FALSE(more(dialogue->commentHelper())->isRefreshEnabled());
  EXPECT_TRUE(listShown(dialogue));

  // Closed while its (failing) page is on its way.
  holdNext(kList, QStringLiteral("code=1"));
  QPointer<ZQCommentDialogueVC> late = openDialogue(kChain);
  // The request must have reached the service before the screen closes. Otherwise the test might
  // show only that a closed screen sends nothing, not that it ignores an answer.
  ASSERT_TRUE(spinUntil([&] { return arrived(kList) == before + 1; }));
  nav->popViewController(false);
  driver->settle();
  // Popping alone leaves the navigation controller in the window. Taking away the root as well
  // leaves no screen in place when the held answer lands.
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  releaseList();
  // The check below is for something that must not appear, so it is worth making only after the
  // failed answer has come in and the work it queued has run.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_FALSE(driver->findByText(QStringLiteral("评论加载失败,请稍候重试")));
}

TEST_F(CommentDialogueTest, TheHotCommentsPageListsEveryGoodCommentPageByPage) {
  const int before = arrived(kList);
  ZQGoodCommentVC* good = openGood(kHot25);
  ZQCommentHelper* helper = good->commentHelper();
  EXPECT_EQ(helper->commentHelperType(), 1u);
  // The first page is full: 20 of the 25 comments.
  ASSERT_TRUE(spinUntil([&] { return helper->goodComments().size() == 20; }));
  ASSERT_TRUE(settled(helper));
  // One request, from the screen's start rather than the section's creation.
  EXPECT_EQ(arrived(kList), before + 1);
  EXPECT_EQ(lastQuery(received(kList)).value("pageNum").toString(), QStringLiteral("1"));
  EXPECT_TRUE(driver->findByText(QStringLiteral("精彩评论")));
  EXPECT_FALSE(driver->findByText(QStringLiteral("查看对话")));
  EXPECT_TRUE(rightPlayingItem(good));
  EXPECT_TRUE(listShown(good));
  EXPECT_EQ(good->tableView()->numberOfRowsInSection(0), 20);

  // Row 3 is a comment here: its sheet, not another page.
  ui::TableViewCell* third = driver->cellAt(good->tableView(), {0, 3});
  ASSERT_TRUE(third);
  ASSERT_TRUE(driver->tap(third->contentView()));
  ASSERT_TRUE(helper->actionSheet());
  EXPECT_EQ(nav->topViewController(), good);
  helper->actionSheet()->dismiss();
  driver->advance(1000);
  driver->settle();

  // Page 2 brings the last 5, so 20 + 5 = 25. Page 3 brings none and the size stays at 25.
  const qsizetype sizes[] = {25, 25};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    pullUp(good->tableView());
    // The first request made the count before + 1, so pull i makes it before + 2 + i and asks for
    // page i + 2. That gives page 2 for i = 0 and page 3 for i = 1.
    ASSERT_TRUE(spinUntil([&] { return arrived(kList) == before + 2 + i; }));
    ASSERT_TRUE(settled(helper));
    EXPECT_EQ(lastQuery(received(kList)).value("pageNum").toString(), QString::number(i + 2));
    EXPECT_EQ(helper->goodComments().size(), sizes[i]);
  }
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::NoMoreData);
  // pageNumber is the page to ask for next. It moved on after the empty page 3 as well, hence 4.
  EXPECT_EQ(helper->pageNumber(), 4);
}

TEST_F(CommentDialogueTest, AnEmptyHotCommentsPageReloadsWithTheNextPageNumber) {
  ZQGoodCommentVC* good = openGood(kNone);
  ASSERT_TRUE(spinUntil([&] { return errorShown(good, QStringLiteral("数据为空，请重新加载")); }));
  EXPECT_EQ(lastQuery(received(kList)).value("pageNum").toString(), QStringLiteral("1"));
  tapReload(good);
  // The page number is waited for before the message. The first load left the same text on the
  // screen, so a wait for the message alone could be met by the old state.
  ASSERT_TRUE(spinUntil([&] { return lastQuery(received(kList)).value("pageNum").toString() == QStringLiteral("2"); }));
  ASSERT_TRUE(spinUntil([&] { return errorShown(good, QStringLiteral("数据为空，请重新加载")); }));
}

TEST_F(CommentDialogueTest, AChainOfFiveHundredRepliesWithHugeNamesAndIdsBreaksNothing) {
  ZQCommentDialogueVC* dialogue = openDialogue(kHugeChain);
  ZQCommentHelper* helper = dialogue->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 500; }));
  ASSERT_TRUE(settled(helper));
  // The largest qint64 cannot be held exactly by a double, so an id that passed through one on its
  // way from the JSON would come out different.
  EXPECT_EQ(helper->comments().first()->cId, std::numeric_limits<qint64>::max());
  ui::TableView* table = dialogue->tableView();
  // Rows 0, 250 and 450 have the long names and 499 is the last, with an ordinary one. The order
  // also makes the table jump far down and then back up.
  for (const int row : {0, 250, 499, 450}) {
    SCOPED_TRACE(row);
    const double h = table->rectForRowAtIndexPath({0, row}).height();
    EXPECT_TRUE(std::isfinite(h) && h > 0);
    auto* cell = qobject_cast<ZQCommentListCell*>(driver->cellAt(table, {0, row}));
    ASSERT_TRUE(cell);
    // Rows divisible by 50 must keep all 1,000 characters in the label. The others are named by
    // their row, so 499 gives 听友499, which is 5 characters.
    EXPECT_EQ(cell->userNameLabel()->text().size(), row % 50 == 0 ? 1000 : QStringLiteral("听友%1").arg(row).size());
  }
  save(QStringLiteral("dialogue-hostile-375"));
}

// ---- the actions bar ----

class CommentActionsBarTest : public CommentUiTest, public ZQCommentActionsViewDelegate {
 protected:
  void commentActionViewDidDismiss(ZQCommentActionsView* view) override { dismissed.append(view); }
  QList<ZQCommentActionsView*> dismissed;
};

TEST_F(CommentActionsBarTest, FramesPicturesAndTitlesByTypeAndDirection) {
  // What one button must look like. The tag is what the block receives, and it goes with the
  // action, not the position: 删除 keeps 2 even as the only button.
  struct Expect {
    QString title;
    int tag;
    QRectF frame;
    const char *normal, *highlighted;
    double titleTop;
  };
  // Three buttons of 81 with gaps of 0.5 fill the bar: 3 * 81 + 2 * 0.5 = 244. In type 0 the outer
  // buttons are 36 high against 45 in the middle. Direction 1 lines them up at the top, direction
  // 0 at the bottom, as 9 + 36 = 45. Pictures are compared by exact name, so commment_ and
  // _highted_ count as spelt here.
  const struct {
    qint64 type, direction;
    std::vector<Expect> buttons;
  } cases[] = {
      {0, 1,
       {{"回复", 0, {0, 0, 81, 36}, "comment_reply", "comment_reply_highlighted", 0},
        {"拉黑", 1, {81.5, 0, 81, 45}, "comment_inform", "comment_inform_highlighted", -9},
        {"删除", 2, {163, 0, 81, 36}, "comment_delete", "comment_delete_highlighted", 0}}},
      {0, 0,
       {{"回复", 0, {0, 9, 81, 36}, "comment_reply", "comment_reply_highlighted", 0},
        {"拉黑", 1, {81.5, 0, 81, 45}, "comment_inform_up", "comment_inform_highted_up", 9},
        {"删除", 2, {163, 9, 81, 36}, "comment_delete", "comment_delete_highlighted", 0}}},
      {1, 1,
       {{"回复", 0, {0, 0, 122, 45}, "comment_reply_2", "comment_reply_2_highlighted", -9},
        {"举报", 1, {122.5, 0, 122, 45}, "comment_inform_2", "comment_inform_2_highlighted", -9}}},
      {1, 2,
       {{"回复", 0, {0, 0, 122, 45}, "comment_reply_2_up", "comment_reply_2_up_highlighted", 9},
        {"举报", 1, {122.5, 0, 122, 45}, "comment_inform_2_up", "commment_inform_2_up_highlighted", 9}}},
      {5, 1, {{"删除", 2, {0, 0, 150, 49}, "comment", "comment_hover", -9}}},
      {5, 0, {{"删除", 2, {0, 0, 150, 49}, "comment_up", "comment_up_hover", 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " direction " << c.direction);
    ZQCommentActionsView bar(QRectF(40, 200, 244, 45), c.type, c.direction, nullptr);
    EXPECT_EQ(bar.backgroundColor().alpha(), 0);
    QList<ui::Button*> buttons;
    // A button that the type does not have is null and is left out. The rest keep the order of the
    // table above, so index i means the same button in both.
    for (ui::Button* b : {bar.replyButton(), bar.informButton(), bar.deleteButton()})
      if (b) buttons.append(b);
    // Has to stop the test on a mismatch, because the loop below indexes both lists with one i.
    ASSERT_EQ(buttons.size(), qsizetype(c.buttons.size()));
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      const Expect& e = c.buttons[i];
      ui::Button* b = buttons[qsizetype(i)];
      SCOPED_TRACE(e.title.toStdString());
      EXPECT_EQ(b->titleForState(ui::StateNormal), e.title);
      EXPECT_EQ(b->tag(), e.tag);
      EXPECT_EQ(b->frame(), e.frame);
      EXPECT_EQ(b->backgroundImageForState(ui::StateNormal).name(), QString::fromLatin1(e.normal));
      EXPECT_EQ(b->backgroundImageForState(ui::StateHighlighted).name(), QString::fromLatin1(e.highlighted));
      EXPECT_FALSE(b->backgroundImageForState(ui::StateNormal).isNull());
      EXPECT_EQ(b->titleEdgeInsets().top, e.titleTop);
      EXPECT_EQ(b->titleColorForState(ui::StateNormal), QColor(Qt::white));
    }
  }
  expectArtTableDrawn(QStringLiteral("comment"));
}

TEST_F(CommentActionsBarTest, ClosesOnTheBackgroundTheAppLeavingAndAButtonWithABlock) {
  showPushed(nullptr);
  // Declared before the bar, whose block writes to it by reference, so it is destroyed after the
  // bar.
  QList<qint64> tags;
  // The test owns the bar, and closing only takes it off the window. That is why one bar can be
  // shown three times here.
  auto bar = std::make_unique<ZQCommentActionsView>(QRectF(60, 300, 244, 45), 0, 1,
                                                    [&](qint64 tag) { tags.append(tag); });
  bar->setDelegate(this, nullptr);
  bar->show();
  driver->settle();
  EXPECT_EQ(bar->window(), window.get());
  ASSERT_TRUE(bar->backView());
  EXPECT_EQ(bar->backView()->frame(), QRectF(0, 0, 375, 667));
  // A tap beside the bar closes it.
  ASSERT_TRUE(driver->tapAt(QPointF(20, 600)));
  EXPECT_FALSE(bar->window());
  EXPECT_FALSE(bar->backView()->window());
  EXPECT_EQ(dismissed, QList<ZQCommentActionsView*>{bar.get()});
  EXPECT_TRUE(tags.isEmpty());

  // A button reports its tag, then closes.
  bar->show();
  driver->settle();
  ASSERT_TRUE(driver->tap(bar->deleteButton())) << driver->lastFailure().toStdString();
  EXPECT_EQ(tags, QList<qint64>{2});
  EXPECT_FALSE(bar->window());
  // The delegate hears of every closing, whether a button or the background caused it.
  EXPECT_EQ(dismissed.size(), 2);

  // The app going to the background closes it.
  bar->show();
  driver->settle();
  driver->background();
  driver->settle();
  EXPECT_FALSE(bar->window());
  EXPECT_EQ(dismissed.size(), 3);
  // Brings the app back to the front, so that the rest of the test does not run in the background
  // state.
  driver->foreground();

  // Without a block a button does nothing.
  auto mute = std::make_unique<ZQCommentActionsView>(QRectF(60, 300, 244, 45), 1, 0, nullptr);
  mute->show();
  driver->settle();
  ASSERT_TRUE(driver->tap(mute->replyButton())) << driver->lastFailure().toStdString();
  // Still on the window: without a block the tap does not even close the bar, so the test takes it
  // down itself.
  EXPECT_EQ(mute->window(), window.get());
  mute->dismiss();
}

}  // namespace
}  // namespace zq::test::comment_dialogue_test
