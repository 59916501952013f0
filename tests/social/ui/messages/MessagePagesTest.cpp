// My messages and its letters and notices pages, through the test driver against the
// local service: the session list's states, paging, deleting and rows; the container's
// read marks, badges and the allowance of its fetches; the system notices' loads, merges,
// failures and taps, and the notice detail. PNGs of each state at 320 and 375 points.
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "MessagesUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQChatSession.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQSystemNotice.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMessageEntryView.h"
#include "social/ui/messages/ZQMessageSettingVC.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/messages/ZQMsgNoticeDetailVC.h"
#include "social/ui/messages/ZQMsgSystemNoticeCell.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::message_pages_test {
namespace {

const QString kSessions = QStringLiteral("/zzharu/notify/getLetterNotify.action");
const QString kSystem = QStringLiteral("/zzharu/notify/getSystemNotify.action");
const QString kDelete = QStringLiteral("/zzharu/notify/deleteLetter.action");
constexpr qint64 kMe = 2001;

class MessagePagesTest : public MessagesUiTest {
 protected:
  static ZQDBManager& db() { return ZQDBManager::shareDBManager(); }
  // `count` conversations, each partner with an avatar the local service serves.
  void storeSessions(int count, qint64 unreadOfFirst = 0) {
    ZQList<ZQChatSession> list;
    for (int i = 0; i < count; ++i) {
      auto s = std::make_shared<ZQChatSession>();
      s->msgId = 500 - i;
      s->userId = 6000 + i;
      s->userNickName = QStringLiteral("听友%1").arg(i + 1);
      s->userCover = service->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(i + 1);
      s->content = QStringLiteral("第%1封私信").arg(i + 1);
      s->createTime = (Clock::current()->nowSeconds() - 600 * (i + 1)) * 1000;
      s->unreadCount = i == 0 ? unreadOfFirst : 0;
      list.append(s);
    }
    db().updateMsgChatSessionListWithSessions(list, kMe);
  }
  // `count` notices from the service's own account, with the avatar the local service serves.
  static void storeNotices(int count, int unread, qint64 firstId = 8120) {
    ZQList<ZQSystemNotice> list;
    for (int i = 0; i < count; ++i) {
      auto n = std::make_shared<ZQSystemNotice>();
      n->msgId = firstId - i;
      n->userNickName = QStringLiteral("墨鲸听书");
      n->userCover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
      n->content = QStringLiteral("通知 %1").arg(i + 1);
      n->createTime = Clock::current()->nowSeconds() - 3600 * i;
      n->readState = i < unread ? 0 : 1;
      list.append(n);
    }
    db().batchUpdateSysMsgs(list);
  }
  ZQMsgMyMessageVC* openMessages(qint64 page) {
    auto* screen = new ZQMsgMyMessageVC(page);
    showPushed(screen);
    settleAll();
    return screen;
  }
  static qint64 badge(ZQMsgMyMessageVC* screen, int index) {
    ZQBadge* shown = screen->segementView()->badgeViews().value(index);
    if (!shown) return -1;
    return shown->isHidden() ? 0 : shown->badgeNum();
  }
  // The fetch allowances just used: nothing is fetched on selecting a page.
  static void allowancesUsed() {
    for (const char* key : {"mine_chat", "mine_Msg"})
      UserDefaults::standard().setDouble(Clock::current()->nowSeconds(), QString::fromLatin1(key));
  }
  static bool noMoreData(ui::ScrollView* table) {
    ZQRefreshFooter* more = footer(table);
    return more && more->state() == ZQRefreshFooter::State::NoMoreData;
  }
  QString shot(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    const QString path = save(QStringLiteral("messages-%1-%2").arg(name).arg(int(Device::profile().width)), nullptr, placeholders);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }
};

// ---- the letters page ----

TEST_F(MessagePagesTest, NobodyLoggedInSeesTheLoginViewAndNoRequest) {
  becomeUser(-10000);
  const int asked = arrived(kSessions);
  auto* screen = openMessages(0);
  auto* page = screen->chatSessionListVC();
  EXPECT_FALSE(page->noLoginView()->isHidden());
  EXPECT_TRUE(page->sessionTable()->isHidden());
  EXPECT_EQ(arrived(kSessions), asked);
  page->noLoginView()->reloadButton()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(login->presented, 1);
}

TEST_F(MessagePagesTest, StoredSessionsShowAtOnceAndPageByTen) {
  allowancesUsed();
  storeSessions(9, 12);
  auto* screen = openMessages(0);
  auto* page = screen->chatSessionListVC();
  EXPECT_FALSE(page->sessionTable()->isHidden());
  EXPECT_EQ(page->sessionTable()->numberOfRowsInSection(0), 9);
  EXPECT_TRUE(noMoreData(page->sessionTable()));
  // Rows: "9+" for 12 unread, none for 0; the last row's line across, the others from 12.
  auto* first = qobject_cast<ZQMsgChatSessionCell*>(driver->cellAt(page->sessionTable(), {0, 0}));
  auto* second = qobject_cast<ZQMsgChatSessionCell*>(driver->cellAt(page->sessionTable(), {0, 1}));
  auto* last = qobject_cast<ZQMsgChatSessionCell*>(driver->cellAt(page->sessionTable(), {0, 8}));
  ASSERT_TRUE(first && second && last);
  EXPECT_EQ(first->badge()->label()->text(), QStringLiteral("9+"));
  EXPECT_TRUE(second->badge()->isHidden());
  EXPECT_EQ(last->bottomLine()->frame().left(), 0);
  EXPECT_EQ(second->bottomLine()->frame().left(), 12);
  // The letters allowance is not due: no newest load.
  for (const QJsonValue& request : received(kSessions))
    EXPECT_NE(request.toObject().value("query").toObject().value("opType").toString(), "H");
}

TEST_F(MessagePagesTest, TheServicesPagesWhenNothingIsStored) {
  auto* screen = openMessages(0);
  auto* page = screen->chatSessionListVC();
  auto& centre = ZQMessageCenter::shareMessageCenter();
  ASSERT_EQ(centre.chatSessions().size(), 10);
  EXPECT_FALSE(noMoreData(page->sessionTable()));
  page->loadOlderSessions();
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kSessions), {{"referId", 7016}, {"opType", "T"}}));
  EXPECT_EQ(page->sessionTable()->numberOfRowsInSection(0), 20);
  EXPECT_FALSE(noMoreData(page->sessionTable()));
  page->loadOlderSessions();
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kSessions), {{"referId", 7006}, {"opType", "T"}}));
  EXPECT_EQ(page->sessionTable()->numberOfRowsInSection(0), 25);
  EXPECT_TRUE(noMoreData(page->sessionTable()));
  // The unread letters of the listed sessions are the centre's count.
  EXPECT_EQ(centre.unreadChatSession(), 6);

  // A tap opens the conversation of the row on the container's stack.
  page->didSelectRowAtIndexPath(page->sessionTable(), {0, 0});
  settleAll();
  auto* chat = qobject_cast<ZQMsgChatSessionDetailVC*>(nav->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->chatSession(), centre.chatSessions().front());
}

// The service's letters and notices were written weeks before the phone's clock: every
// row on screen reads its day, none "刚刚".
TEST_F(MessagePagesTest, TheServicesLettersAndNoticesReadTheirDays) {
  const QRegularExpression justNow(QStringLiteral("刚刚"));
  const QRegularExpression day(QStringLiteral("^2025-1[12]-\\d\\d$"));
  auto* screen = openMessages(0);
  ui::TableView* letters = screen->chatSessionListVC()->sessionTable();
  ASSERT_EQ(letters->numberOfRowsInSection(0), 10);
  EXPECT_TRUE(driver->findAllByText(justNow, letters).isEmpty());
  EXPECT_GE(driver->findAllByText(day, letters).size(), 5);

  screen->segement(screen->segementView(), 1, false);
  screen->segementView()->setSelectedIndex(1);
  settleAll();
  auto* page = screen->systemNoticeVC();
  ASSERT_GE(page->notices().size(), 15);
  EXPECT_TRUE(driver->findAllByText(justNow, page->noticeTable()).isEmpty());
  EXPECT_GE(driver->findAllByText(day, page->noticeTable()).size(), 5);
}

TEST_F(MessagePagesTest, AFailedFirstLoadShowsTheErrorViewWhoseButtonRetries) {
  // Only the first load asks for the list: with the allowance open, the page also fetches
  // the newest letters, and either request could take the one refusal.
  allowancesUsed();
  failNext(kSessions, QStringLiteral("code=3"));
  auto* screen = openMessages(0);
  auto* page = screen->chatSessionListVC();
  // The list is asked for from queued work: the refusal is waited for, not a fixed number
  // of turns.
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    return !page->errorDataView()->isHidden();
  }));
  EXPECT_TRUE(page->sessionTable()->isHidden());
  page->errorDataView()->reloadButton()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_TRUE(driver->runUntil([&] {
    settleAll();
    return page->sessionTable()->numberOfRowsInSection(0) == 10;
  }));
  EXPECT_TRUE(page->errorDataView()->isHidden());
  EXPECT_FALSE(page->sessionTable()->isHidden());
  EXPECT_EQ(page->sessionTable()->numberOfRowsInSection(0), 10);
}

TEST_F(MessagePagesTest, DeletingTheOnlyConversationShowsTheEmptyView) {
  allowancesUsed();
  storeSessions(1, 5);
  auto* screen = openMessages(0);
  EXPECT_EQ(badge(screen, 0), 5);
  auto* page = screen->chatSessionListVC();
  auto* cell = qobject_cast<ZQMsgChatSessionCell*>(driver->cellAt(page->sessionTable(), {0, 0}));
  ASSERT_TRUE(cell);
  // The menu: one item, the arrow up for a row near the top.
  page->shouldShowMenuForRowAtIndexPath(page->sessionTable(), {0, 0});
  EXPECT_EQ(ui::MenuController::shared().menuItems().size(), 1);
  EXPECT_EQ(ui::MenuController::shared().menuItems().front().title, QStringLiteral("删除全部往来私信"));
  EXPECT_EQ(ui::MenuController::shared().arrowDirection(), ui::MenuArrowDirection::Up);
  cell->deleteSession(nullptr);
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kDelete), {{"userId", 6000}}));
  EXPECT_FALSE(page->emptyDataView()->isHidden());
  EXPECT_EQ(page->emptyDataView()->errorMessageLabel()->text(), QStringLiteral("清静，太清静了，没人和我说话"));
  EXPECT_EQ(badge(screen, 0), 0) << "the deleted letters are no longer unread";
}

TEST_F(MessagePagesTest, TheMenuOpensBelowARowNearTheTopAndAboveOthers) {
  storeSessions(9);
  auto* screen = openMessages(0);
  auto* page = screen->chatSessionListVC();
  ui::TableView* table = page->sessionTable();
  for (const auto& [top, arrow] : {std::pair{149.0, ui::MenuArrowDirection::Up}, {150.0, ui::MenuArrowDirection::Down}}) {
    // Scroll so that row 3's top lies at `top` in the window.
    const QRectF row = table->rectForRowAtIndexPath({0, 3});
    const double now = table->convertRectTo(row, window.get()).top();
    table->setContentOffset(table->contentOffset() + QPointF(0, now - top), false);
    ASSERT_DOUBLE_EQ(table->convertRectTo(row, window.get()).top(), top);
    page->shouldShowMenuForRowAtIndexPath(table, {0, 3});
    EXPECT_EQ(ui::MenuController::shared().arrowDirection(), arrow) << top;
  }
}

TEST_F(MessagePagesTest, ALetterSentMarksTheListForReloadOnReturn) {
  storeSessions(2);
  auto* screen = openMessages(0);
  auto* page = screen->chatSessionListVC();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMsgChatSessionInfoDidUpdateNotification));
  EXPECT_TRUE(page->needReloadTableView());
  page->viewWillAppear(false);
  EXPECT_FALSE(page->needReloadTableView());
}

// ---- the container ----

TEST_F(MessagePagesTest, OpenedOnNoticesMarksThemReadAndFetchesOncePerAllowance) {
  storeNotices(5, 3);
  ZQMessageCenter::shareMessageCenter().setUnreadSystemNotice(3);
  const int asked = arrived(kSystem);
  auto* screen = openMessages(1);
  // The read marks are written on the database's queue, and the badge follows them.
  EXPECT_TRUE(driver->runUntil([&] {
    settleAll();
    return badge(screen, 1) == 0 && arrived(kSystem) == asked + 1;
  }));
  EXPECT_EQ(badge(screen, 1), 0);
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kMe), 0);
  EXPECT_EQ(ZQMessageCenter::shareMessageCenter().unreadSystemNotice(), 0);
  EXPECT_EQ(arrived(kSystem), asked + 1);
  EXPECT_TRUE(hasParams(lastParams(kSystem), {{"referId", 8120}, {"opType", "H"}, {"size", 15}}));
  // Comments within 1800 s: no fetch; back to notices: none either.
  screen->segement(screen->segementView(), 2, false);
  screen->segement(screen->segementView(), 1, false);
  settleAll();
  EXPECT_EQ(arrived(kSystem), asked + 1);
  // Tapping the current item changes nothing.
  screen->segement(screen->segementView(), 1, false);
  EXPECT_EQ(screen->curSelectTabIndex(), 1);
  EXPECT_EQ(ZQMsgMyMessageVC::pageViewId(5), 64);
}

TEST_F(MessagePagesTest, ReadMarksFollowTapsSwipesAndBack) {
  auto unreadComments = [] {
    ZQList<ZQCommentNotice> list;
    for (int i = 0; i < 2; ++i) {
      auto n = std::make_shared<ZQCommentNotice>();
      n->msgId = 100 + i;
      list.append(n);
    }
    db().batchUpdateCommentsMsgs(list);
  };
  // Opened on letters and closed with back: nothing is marked read.
  storeNotices(3, 3);
  unreadComments();
  auto* screen = openMessages(0);
  EXPECT_EQ(badge(screen, 1), 3);
  EXPECT_EQ(badge(screen, 2), 2);
  screen->didBackBarButonItem();
  settleAll();
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kMe), 3);
  EXPECT_EQ(db().getUnreadCommentCountWithActiveUserId(kMe), 2);

  // A tap from notices to comments marks the notices; the comments stay unread.
  screen = openMessages(1);
  storeNotices(3, 3, 9000);
  screen->segement(screen->segementView(), 2, false);
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kMe), 0);
  EXPECT_EQ(db().getUnreadCommentCountWithActiveUserId(kMe), 2);
  // Returning to the screen on comments marks them.
  screen->viewWillAppear(false);
  EXPECT_EQ(db().getUnreadCommentCountWithActiveUserId(kMe), 0);

  // A swipe from notices to comments marks both.
  unreadComments();
  storeNotices(3, 3, 9100);
  screen->segement(screen->segementView(), 1, false);
  storeNotices(3, 3, 9200);
  screen->scrollView()->setContentOffset(QPointF(2 * screen->scrollView()->frame().width(), 0), false);
  screen->scrollViewDidEndDecelerating(screen->scrollView());
  EXPECT_EQ(screen->segementView()->selectedIndex(), 2);
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kMe), 0);
  EXPECT_EQ(db().getUnreadCommentCountWithActiveUserId(kMe), 0);
  // A page's own table ending its deceleration changes nothing.
  screen->scrollViewDidEndDecelerating(screen->systemNoticeVC()->noticeTable());
  EXPECT_EQ(screen->curSelectTabIndex(), 2);
}

TEST_F(MessagePagesTest, BadgesFollowTheCentresCounts) {
  allowancesUsed();
  storeSessions(1, 3);
  auto* screen = openMessages(0);
  EXPECT_EQ(badge(screen, 0), 3);
  storeNotices(12, 12);
  ZQMessageCenter::shareMessageCenter().setUnreadSystemNotice(12);
  EXPECT_EQ(badge(screen, 1), 12);
  EXPECT_EQ(badge(screen, 2), db().getUnreadCommentCountWithActiveUserId(kMe));
}

TEST_F(MessagePagesTest, TheAccountScreensEntryShowsTheCountAndOpensMessagesAndSettings) {
  auto* screen = new ZQBaseVC;
  showPushed(screen);
  auto* entry = new ZQMessageEntryView(screen, QRectF(0, 200, 375, ZQMessageEntryView::kHeight));
  screen->view()->addSubview(entry);
  ZQMessageCenter::shareMessageCenter().setUnreadCommentNotice(4);
  EXPECT_EQ(entry->messagesButton()->currentTitle(), QStringLiteral("我的消息（4）"));
  ZQMessageCenter::shareMessageCenter().setMessageIsNewUpdate(true);
  ASSERT_TRUE(driver->tap(entry->messagesButton()));
  settleAll();
  // Opened on the page with something unread: the comments.
  auto* opened = qobject_cast<ZQMsgMyMessageVC*>(nav->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->defaultSegmentIndex(), ZQMsgMyMessageVC::CommentsPage);
  EXPECT_FALSE(ZQMessageCenter::shareMessageCenter().messageIsNewUpdate());
  nav->popViewController(false);
  settleAll();
  ASSERT_TRUE(driver->tap(entry->settingsButton()));
  settleAll();
  EXPECT_TRUE(qobject_cast<ZQMessageSettingVC*>(nav->topViewController()));
  nav->popViewController(false);
  settleAll();
  // A visitor is asked to log in first.
  becomeUser(-10000);
  entry->refresh();
  EXPECT_EQ(entry->messagesButton()->currentTitle(), QStringLiteral("我的消息"));
  ASSERT_TRUE(driver->tap(entry->messagesButton()));
  EXPECT_EQ(login->presented, 1);
}

// ---- the notices page ----

TEST_F(MessagePagesTest, NoticesFromTheServiceWhenNoneAreStored) {
  allowancesUsed();
  answerNext(kSystem, R"({"status":0,"list":[]})");
  auto* screen = openMessages(1);
  auto* page = screen->systemNoticeVC();
  EXPECT_TRUE(hasParams(lastParams(kSystem), {{"referId", 0}, {"opType", "H"}}));
  EXPECT_FALSE(page->emptyDataView()->isHidden());
  EXPECT_EQ(page->emptyDataView()->errorMessageLabel()->text(), QStringLiteral("没有通知"));
  EXPECT_TRUE(page->emptyDataView()->reloadButton()->isHidden());
}

TEST_F(MessagePagesTest, NoticePagesMergeAndTheFooterFollows) {
  allowancesUsed();
  // 14 stored: no more to load; the fixture's "T" page below the oldest has 5.
  storeNotices(14, 0, 8120);
  auto* screen = openMessages(1);
  auto* page = screen->systemNoticeVC();
  ASSERT_EQ(page->notices().size(), 14);
  EXPECT_TRUE(noMoreData(page->noticeTable()));

  // "H" with fewer than 15 goes on top; 15 or more replace the list.
  answerNext(kSystem, R"({"status":0,"list":[{"msgId":9001,"content":"新","createTime":1.7e12,"state":0}]})");
  page->loadSysMsgDataWithReferId(8120, QStringLiteral("H"));
  settleAll();
  EXPECT_EQ(page->notices().front()->msgId, 9001);
  EXPECT_EQ(page->notices().size(), 15);
  // "T" of 3 appends and ends the paging.
  answerNext(kSystem, R"({"status":0,"list":[{"msgId":10},{"msgId":9},{"msgId":8}]})");
  page->loadSysMsgDataWithReferId(8107, QStringLiteral("T"));
  settleAll();
  EXPECT_EQ(page->notices().size(), 18);
  EXPECT_EQ(page->notices().back()->msgId, 8);
  EXPECT_TRUE(noMoreData(page->noticeTable()));

  // A failed pull-down hides the list behind the error view; the next success shows it.
  failNext(kSystem, QStringLiteral("code=7"));
  page->loadSysMsgDataWithReferId(9001, QStringLiteral("H"));
  settleAll();
  EXPECT_FALSE(page->errorDataView()->isHidden());
  EXPECT_TRUE(page->noticeTable()->isHidden());
  EXPECT_EQ(page->errorDataView()->errorMessageLabel()->text(), QStringLiteral("操作失败"));
  page->errorDataView()->reloadButton()->sendActionsForControlEvents(ui::TouchUpInside);
  settleAll();
  EXPECT_TRUE(page->errorDataView()->isHidden());
  EXPECT_FALSE(page->noticeTable()->isHidden());
}

TEST_F(MessagePagesTest, TappingAnUnreadNoticeLowersTheBadgeAndOpensIt) {
  allowancesUsed();
  storeNotices(3, 2);
  auto* screen = openMessages(0);
  auto* page = screen->systemNoticeVC();
  // Listed on the letters page, so nothing has been marked yet.
  EXPECT_EQ(page->unreadSysMsg.get(), 2);
  EXPECT_EQ(badge(screen, 1), 2);
  page->didSelectRowAtIndexPath(page->noticeTable(), {0, 0});
  settleAll();
  EXPECT_EQ(page->unreadSysMsg.get(), 1);
  EXPECT_EQ(badge(screen, 1), 1);
  EXPECT_EQ(db().getUnreadSysMsgCountWithActiveUserId(kMe), 1);
  auto* detail = qobject_cast<ZQMsgNoticeDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->content()->text(), QStringLiteral("通知 1"));
  nav->popViewController(false);
  settleAll();
  // A read one leaves the count.
  page->didSelectRowAtIndexPath(page->noticeTable(), {0, 2});
  settleAll();
  EXPECT_EQ(page->unreadSysMsg.get(), 1);
  // A row without a cover shows the placeholder.
  auto* cell = qobject_cast<ZQMsgSystemNoticeCell*>(driver->cellAt(page->noticeTable(), {0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->badge()->isHidden());
  EXPECT_FALSE(cell->avatar()->image().isNull());
}

TEST_F(MessagePagesTest, TheDetailWithoutANoticeShowsNothing) {
  auto* detail = new ZQMsgNoticeDetailVC;
  detail->setSysNotice(nullptr);
  showPushed(detail);
  EXPECT_TRUE(detail->content()->text().isEmpty());
  EXPECT_TRUE(detail->noticeTitle()->text().isEmpty());
}

TEST_F(MessagePagesTest, HostileNoticesAndSessions) {
  ZQList<ZQSystemNotice> many;
  for (int i = 0; i < 1000; ++i) {
    auto n = std::make_shared<ZQSystemNotice>();
    n->msgId = i % 10;  // repeated ids
    n->content = QString(10000, QChar(u'长'));
    n->createTime = i % 2 ? 0 : 9e12;
    many.append(n);
  }
  db().batchUpdateSysMsgs(many);
  allowancesUsed();
  storeSessions(1, std::numeric_limits<qint64>::max());
  auto* screen = openMessages(1);
  EXPECT_EQ(screen->systemNoticeVC()->notices().size(), 10);
  EXPECT_FALSE(driver->render().isNull());
}

// ---- pictures ----

using MessagePagesPngTest = AtPhoneWidth<MessagePagesTest>;

TEST_P(MessagePagesPngTest, LettersPageStates) {
  allowancesUsed();
  storeSessions(4, 12);
  storeNotices(3, 3);
  auto unreadComment = std::make_shared<ZQCommentNotice>();
  unreadComment->msgId = 1;
  db().batchUpdateCommentsMsgs(ZQList<ZQCommentNotice>{unreadComment});
  auto* screen = openMessages(0);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(onScreen(QStringLiteral("听友%1").arg(i))) << i;
  shot(QStringLiteral("letters"));
  EXPECT_EQ(badge(screen, 0), 12);
  // Every conversation deleted, as the user does it: the page reaches its empty view by
  // itself, and the letters' badge goes with the letters.
  auto* page = screen->chatSessionListVC();
  for (int left = 4; left > 0 && page->sessionTable()->numberOfRowsInSection(0) > 0; --left) {
    auto* cell = qobject_cast<ZQMsgChatSessionCell*>(driver->cellAt(page->sessionTable(), {0, 0}));
    ASSERT_TRUE(cell);
    cell->deleteSession(nullptr);
    settleAll();
  }
  EXPECT_EQ(page->sessionTable()->numberOfRowsInSection(0), 0);
  EXPECT_FALSE(page->emptyDataView()->isHidden());
  EXPECT_TRUE(onScreen(QStringLiteral("清静，太清静了，没人和我说话")));
  EXPECT_FALSE(onScreen(QStringLiteral("听友1")));
  EXPECT_EQ(badge(screen, 0), 0) << "no unread letters over an empty list";
  // The picture shows the page once the last 删除成功 has gone.
  for (int i = 0; i < 100 && ui::ProgressHud::isVisible(); ++i) driver->advance(100);
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  shot(QStringLiteral("letters-empty"));
  screen->chatSessionListVC()->showSubViewBaseOnDisplayOption(ZQMsgChatSessionListVC::NoLoginShown);
  driver->settle();
  EXPECT_TRUE(onScreen(QStringLiteral("尚未登录")));
  EXPECT_FALSE(onScreen(QStringLiteral("清静，太清静了，没人和我说话")));
  shot(QStringLiteral("letters-nologin"));
  screen->chatSessionListVC()->showSubViewBaseOnDisplayOption(ZQMsgChatSessionListVC::ErrorShown);
  driver->settle();
  EXPECT_TRUE(onScreen(QStringLiteral("无可用网络")));
  EXPECT_TRUE(onScreen(QStringLiteral("重新加载")));
  EXPECT_FALSE(onScreen(QStringLiteral("尚未登录")));
  shot(QStringLiteral("letters-error"));
}

TEST_P(MessagePagesPngTest, NoticesPageStatesAndDetail) {
  allowancesUsed();
  // Nothing stored and nothing served: the page finds its empty view by itself, and no
  // unread count stands over it.
  answerNext(kSystem, QStringLiteral(R"({"status": 0, "msg": "成功", "list": []})"));
  auto* none = openMessages(1);
  ASSERT_TRUE(spinUntil([&] { return !none->systemNoticeVC()->emptyDataView()->isHidden(); }));
  settleAll();
  EXPECT_TRUE(onScreen(QStringLiteral("没有通知")));
  EXPECT_EQ(badge(none, 1), 0);
  shot(QStringLiteral("notices-empty"));

  storeNotices(6, 2);
  auto* screen = openMessages(0);
  screen->segement(screen->segementView(), 1, false);
  screen->segementView()->setSelectedIndex(1);
  settleAll();
  auto* page = screen->systemNoticeVC();
  EXPECT_EQ(page->notices().size(), 6);
  EXPECT_TRUE(onScreen(QStringLiteral("通知 1")));
  EXPECT_TRUE(onScreen(QStringLiteral("通知 6")));
  shot(QStringLiteral("notices"));
  page->showSubViewBaseOnDisplayOption(ZQMsgSystemNoticeVC::ErrorShown);
  driver->settle();
  EXPECT_TRUE(onScreen(QStringLiteral("无可用网络")));
  EXPECT_FALSE(onScreen(QStringLiteral("没有通知")));
  shot(QStringLiteral("notices-error"));
  page->showSubViewBaseOnDisplayOption(ZQMsgSystemNoticeVC::ListShown);
  auto notice = page->notices().front();
  notice->content = QStringLiteral("《青石街旧事》全本免费听，限时三天。打开书籍详情页即可收听全部章节，活动结束后已收听的章节仍可继续播放。");
  page->didSelectRowAtIndexPath(page->noticeTable(), {0, 0});
  settleAll();
  EXPECT_TRUE(onScreen(QStringLiteral("《青石街旧事》全本免费听")));
  shot(QStringLiteral("notice-detail"));
}

INSTANTIATE_TEST_SUITE_P(Widths, MessagePagesPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
}  // namespace zq::test::message_pages_test
