// The personal centre against the local service: the person's information, the tabs, the
// fans badge, the scroll hand-over, the follow, letter, more and report actions, and login
// changes, with pictures of its looks.
#include <QUrl>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQChatSession.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQFollowManager.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"
#include "social/ui/announcers/ZQReportAnnouncerVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/personal/ZQPersonCenterDynamicVC.h"
#include "social/ui/personal/ZQPersonalCenterFansVC.h"
#include "social/ui/personal/ZQPersonalCenterFollowVC.h"
#include "social/ui/personal/ZQPersonalCenterMainPageVC.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::personal_centre_screen_test {
namespace {

using VC = ZQPersonalCenterVC;
using Home = ZQPersonalCenterMainPageVC;
const QString kUserInfo = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");
// One endpoint serves both directions: the tests see `type` 1 sent for a follow and `type` 2 for
// an unfollow.
const QString kFollow = QStringLiteral("/zzharu/snsresource/addFollower.action");
const QString kUnread = QStringLiteral("/zzharu/notify/getUnreadMsg.action");
// Stands for a load of the home page in the counts below: one request for each load, so a centre
// that loads home twice shows 2.
const QString kBatch = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kDynamics = QStringLiteral("/zzharu/snsresource/getDynamicList.action");
// Shared by the follows and the fans tabs, which differ in the `fans` parameter: 0 for the
// follows, 1 for the fans. A count of this path alone does not tell which of the two asked.
const QString kPeople = QStringLiteral("/zzharu/snsresource/getUserFollowing.action");

// Fixture for the centre's tests. Each test pushes one or more centres, acts through the driver or
// by calling the centre directly, and checks both what shows and how many requests reached the
// service.
class PersonalCentreScreenTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // The counts taken here are what `sent` subtracts: if a path stood at 7 and the test causes
    // one more request, `sent` gives 8 - 7 = 1. A path missing from this list would have a base of
    // 0, so a new path has to be added here before its count means anything.
    for (const QString& path : {kUserInfo, kFollow, kUnread, kBatch, kDynamics, kPeople}) m_before[path] = arrived(path);
  }
  // Requests of `path` that reached the service during this test.
  int sent(const QString& path) const { return arrived(path) - m_before.value(path); }
  void TearDown() override {
    // The observer goes before the base class takes its things down: its blocks write to
    // `dismissPosts` and, in one test, to a list local to the test body, which no longer exists by
    // now.
    NotificationCenter::defaultCenter().removeObserver(&m_observer);
    SocialUiTest::TearDown();
  }
  // Pushes a centre without waiting for any reply, for tests that look at the time before the
  // information comes. The person, the tab and the fans count are set before the push, so the
  // screen has them from its first appearance.
  VC* open(qint64 id, const QString& name, int selected = 0, qint64 newFans = 0) {
    auto person = std::make_shared<ZQAnnouncer>();
    person->aId = id;
    person->nickName = name;
    auto* centre = new VC(1);
    centre->setCurAnnouncer(person);
    centre->setSelectedIndex(selected);
    centre->setNewFansCount(newFans);
    showPushed(centre);
    return centre;
  }
  // Until the home page has left its loading state.
  void waitForHome(VC* centre) {
    // Leaving the loading state is not yet success, so tests that need the content check for
    // `StateContent` themselves. The wait sits in a void function because ASSERT_TRUE returns
    // without a value; when it fails, it leaves this function and the calling test runs on.
    ASSERT_TRUE(driver->runUntil([&] { return centre->mainPage()->displayState() != Home::StateLoading; }));
    driver->settle();
  }
  VC* openLoaded(qint64 id, const QString& name, int selected = 0, qint64 newFans = 0) {
    VC* centre = open(id, name, selected, newFans);
    waitForHome(centre);
    return centre;
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  // The title is how the tests read the follow state as shown: " 关注", with its leading space, when
  // not followed and "已关注" when followed. `isFollow` on the person is the other half and changes
  // later, with the reply.
  QString followTitle(VC* c) { return c->followButton()->titleForState(ui::StateNormal); }
  // A tap on the follow button a second after the one before: a quicker one would repeat
  // it, and the follow button takes no repeated tap.
  bool tapFollow(VC* c) {
    driver->advance(1000);
    return driver->tap(c->followButton());
  }
  // The tabs count from 0: home, dynamics, follows, fans. The cast gives null if the last one is
  // not a badge button, and callers use the result unchecked.
  ZQSegmentBadgeButton* fansItem(VC* c) { return qobject_cast<ZQSegmentBadgeButton*>(c->segement()->hotAreas().at(3)); }
  void observeDismiss() {
    NotificationCenter::defaultCenter().addObserver(&m_observer, QString::fromLatin1(kZQAlertViewDismissNotification),
                                                    nullptr, [this](const Notification&) { ++dismissPosts; });
  }
  // The first sheet found, or null when there is none. Once a test has opened a second sheet the
  // first may be an older one, so such tests take `last()` from the driver instead.
  ZQActionSheet* sheet() { return driver->findAll<ZQActionSheet>().value(0); }
  ZQAlertView* alert() { return driver->findAll<ZQAlertView>().value(0); }

  int dismissPosts = 0;
  QHash<QString, int> m_before;
  // Serves as the identity under which blocks are registered, so that TearDown can remove them
  // with one call.
  QObject m_observer;
};

TEST_F(PersonalCentreScreenTest, AnotherPersonsInformationFillsTheHeadAndTheHomePageLoads) {
  VC* centre = openLoaded(3005, QStringLiteral("青禾"));
  // The id in the request comes from the person handed over by the caller. The checks that follow
  // compare with what the local service keeps for 3005, none of which the caller supplied except
  // the name.
  EXPECT_TRUE(hasParams(lastParams(kUserInfo), {{"userId", 3005}}));
  const auto person = centre->curAnnouncer();
  EXPECT_EQ(person->desc, QStringLiteral("读诗、读散文，也读运河边的人家。"));
  EXPECT_TRUE(person->isShowForPersonalCenter);
  EXPECT_EQ(person->fansCount, 640);
  EXPECT_EQ(person->followsCount, 12);
  EXPECT_EQ(centre->navBarLabel()->text(), QStringLiteral("青禾"));
  EXPECT_EQ(centre->headView()->frame().height(), 252);
  EXPECT_EQ(centre->headView()->nameLabel()->text(), QStringLiteral("青禾"));
  EXPECT_EQ(centre->segmentHeight(), 38);
  EXPECT_EQ(centre->mainPage()->displayState(), Home::StateContent);
  EXPECT_EQ(followTitle(centre), QStringLiteral(" 关注"));
  EXPECT_TRUE(centre->chatButton()->isHidden());
  // The active user is untouched by another person's information.
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), 3001);
  // The four pages, side by side in the container, each holding the centre.
  ASSERT_EQ(centre->childViewControllers().size(), 4);
  // Each page is one screen width further right: x is 0, 375, 750 and 1125.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(centre->page(i)->superVC(), centre);
    EXPECT_DOUBLE_EQ(centre->page(i)->view()->frame().x(), i * 375.0);
  }
  save(QStringLiteral("personal_centre_other_375"));
}

TEST_F(PersonalCentreScreenTest, AFailedInformationRequestKeepsTheCallersHeadAndStillLoadsHome) {
  // Only the next information reply is replaced, with a non-zero status, which the screen has to
  // take as a failure.
  answerNext(kUserInfo, QStringLiteral(R"({"status": 1, "msg": "该用户不存在"})"));
  // The name differs from the service's "青禾" for the same id, so the label tells whether the
  // caller's name or a reply's was used.
  VC* centre = openLoaded(3005, QStringLiteral("来电的名字"));
  EXPECT_EQ(centre->headView()->nameLabel()->text(), QStringLiteral("来电的名字"));
  EXPECT_EQ(centre->mainPage()->displayState(), Home::StateContent);
  // The home page's request goes out even though the information failed; a load that hung on a
  // successful reply would leave this at 0.
  EXPECT_EQ(sent(kBatch), 1);
}

TEST_F(PersonalCentreScreenTest, OwnCentreWithNewFansPostsTheCountAndBadgesTheFansTab) {
  QList<qint64> posted;
  // Registered before the centre opens, since the count is posted while it opens.
  NotificationCenter::defaultCenter().addObserver(
      &m_observer, QString::fromLatin1(kZQMessageCenterNotificationNewFansNotification), nullptr,
      [&](const Notification& n) { posted << n.userInfo->value(QString::fromLatin1(kNoticeUnreadFansNoticeCountKey)).toLongLong(); });
  // The user's own information as the service keeps it, with an avatar it serves.
  answerNext(kUserInfo, QStringLiteral(R"({"status": 0, "msg": "成功", "userId": 3001, "account": "user3001",
      "nickname": "安全3001", "email": "user3001@example.com", "userState": 32,
      "cover": "${BASE_URL}/files/images/cover-5.bmp"})"));
  VC* centre = openLoaded(3001, QStringLiteral("我"), 0, 4);
  EXPECT_EQ(posted, QList<qint64>{4});
  // The count of 4 given by the caller is enough, so the server is not asked. The next test covers
  // the other case, a count of 0.
  EXPECT_EQ(sent(kUnread), 0);
  EXPECT_EQ(centre->headView()->frame().height(), 190);
  // The own head is lower than another person's, 190 against 252, and the pin point follows it:
  // 190 - 64 = 126.
  EXPECT_DOUBLE_EQ(centre->pinPoint(), 126);
  EXPECT_TRUE(centre->followButton()->isHidden());
  EXPECT_TRUE(centre->chatButton()->isHidden());
  EXPECT_EQ(fansItem(centre)->badgeCount(), 4);
  EXPECT_EQ(centre->fansPage()->newFansCount(), 4);
  save(QStringLiteral("personal_centre_own_badge_375"));
  // Leaving the fans tab, or the screen while on it, clears the badge and the marks.
  driver->tap(centre->segement()->hotAreas().at(3));
  driver->settle();
  ASSERT_EQ(centre->selectedIndex(), 3);
  // Moving from tab 3 to tab 1 is the step that clears. The badge and the page's own count are
  // checked separately because both have to drop from 4 to 0.
  driver->tap(centre->segement()->hotAreas().at(1));
  driver->settle();
  EXPECT_EQ(fansItem(centre)->badgeCount(), 0);
  EXPECT_EQ(centre->fansPage()->newFansCount(), 0);
}

TEST_F(PersonalCentreScreenTest, OwnCentreWithoutNewFansAsksTheServerForTheCounts) {
  VC* centre = openLoaded(3001, QStringLiteral("我"));
  // The 5 is the local service's answer. It arrives after the home page may already have loaded,
  // hence a wait of its own.
  ASSERT_TRUE(driver->runUntil([&] { return fansItem(centre)->badgeCount() == 5; }));
  EXPECT_EQ(sent(kUnread), 1);
  EXPECT_EQ(centre->fansPage()->newFansCount(), 5);
  // Leaving while on the fans tab clears it too.
  centre->segement(centre->segement(), 3, false);
  // The badge and the page are fetched before the screen is told it disappears, so the checks do
  // not go back through the centre. QPointer turns null if its object is deleted.
  QPointer<ZQSegmentBadgeButton> badge = fansItem(centre);
  QPointer<ZQPersonalCenterFansVC> fans = centre->fansPage();
  // Called directly instead of popping the screen, which leaves the centre on the stack with its
  // views there to be checked.
  centre->viewWillDisappear(false);
  EXPECT_EQ(badge->badgeCount(), 0);
  EXPECT_EQ(fans->newFansCount(), 0);
}

TEST_F(PersonalCentreScreenTest, TheAnonymousCentreSendsNothingAndBecomesTheNewUsersAfterLogin) {
  // The session is dropped before the anonymous user takes over, so that the centre opens with
  // nobody logged in.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  becomeUser(kAnonymousUserId);
  VC* centre = open(kAnonymousUserId, QString());
  driver->settle();
  EXPECT_EQ(centre->mainPage()->displayState(), Home::StateNoLogin);
  EXPECT_FALSE(centre->mainPage()->noLoginView()->isHidden());
  // Neither the person's information nor the home page's batch may go out for the anonymous user.
  EXPECT_EQ(sent(kUserInfo), 0);
  EXPECT_EQ(sent(kBatch), 0);
  EXPECT_FALSE(centre->isLogin());

  auto user = std::make_shared<ZQUser>();
  user->userId = 2001;
  user->nickname = QStringLiteral("小鲸鱼");
  user->token = QStringLiteral("tok-2001");
  // The user has to be active before the notice is posted: the notice carries no user, and the
  // centre takes id 2001 and the nickname from the active one.
  ZQUserManager::shareUserManager().setActiveUser(user);
  NotificationCenter::defaultCenter().post(QStringLiteral("LoginUserChangeNotice"));
  waitForHome(centre);
  EXPECT_TRUE(centre->isLogin());
  EXPECT_EQ(centre->curAnnouncer()->aId, 2001);
  EXPECT_EQ(centre->curAnnouncer()->nickName, QStringLiteral("小鲸鱼"));
  EXPECT_EQ(centre->mainPage()->displayState(), Home::StateContent);
  // The person's information is not asked again.
  EXPECT_EQ(sent(kUserInfo), 0);
}

TEST_F(PersonalCentreScreenTest, TabsMoveTogetherAndOnlyANewTabLoads) {
  VC* centre = openLoaded(3005, QStringLiteral("青禾"), 3);
  auto* container = centre->segmentContainerView();
  // Opening on tab 3 has to place the container as well as the selection: 3 * 375 = 1125.
  EXPECT_DOUBLE_EQ(container->contentOffset().x(), 3 * 375.0);
  ASSERT_TRUE(driver->runUntil([&] { return sent(kPeople) == 1; }));
  EXPECT_TRUE(hasParams(lastParams(kPeople), {{"userId", 3005}, {"fans", 1}, {"referId", 0}, {"size", 20}}));
  EXPECT_EQ(centre->mainPage()->displayState(), Home::StateContent);
  EXPECT_EQ(centre->segement()->selectedIndex(), 3);

  ASSERT_TRUE(driver->tapText(QStringLiteral("动态")));
  driver->settle();
  EXPECT_EQ(centre->selectedIndex(), 1);
  EXPECT_EQ(centre->segement()->selectedIndex(), 1);
  EXPECT_DOUBLE_EQ(container->contentOffset().x(), 375.0);
  ASSERT_TRUE(driver->runUntil([&] { return sent(kDynamics) == 1; }));
  // A second tap on the tab already selected. The count stays at 1, so reselecting does not load
  // again.
  ASSERT_TRUE(driver->tapText(QStringLiteral("动态")));
  driver->settle();
  EXPECT_EQ(sent(kDynamics), 1);

  // A paging swipe to the next page selects "关注".
  container->setContentOffset(QPointF(2 * 375.0, 0));
  // Setting the offset in code is no swipe, so the end of the deceleration is reported by hand.
  // The page follows from the offset: 750 / 375 = 2.
  centre->scrollViewDidEndDecelerating(container);
  EXPECT_EQ(centre->selectedIndex(), 2);
  EXPECT_EQ(centre->segement()->selectedIndex(), 2);
  // The second request on this path: the first was for the fans, when the centre opened on tab 3.
  ASSERT_TRUE(driver->runUntil([&] { return sent(kPeople) == 2; }));
  EXPECT_TRUE(hasParams(lastParams(kPeople), {{"fans", 0}}));
  // The outer table's decelerating is not a page change.
  centre->scrollViewDidEndDecelerating(centre->contentTableView());
  EXPECT_EQ(centre->selectedIndex(), 2);
}

TEST_F(PersonalCentreScreenTest, TheOwnFollowsPageReloadsAfterAFollowMadeElsewhere) {
  VC* centre = openLoaded(3001, QStringLiteral("我"));
  ZQFollowManager::shareFollowManager().setFollowInfoUpdate(true);
  auto someone = std::make_shared<ZQAnnouncer>();
  // A row with a recognisable id. Had the list gone on from its last row, the request would carry
  // `referId` 99; the 0 checked below shows that the list was emptied first.
  someone->aReferId = 99;
  centre->followPage()->dataSourceArray() << QVariant::fromValue(someone);
  // With the page's own need to load switched off, the follow manager's flag is the one reason
  // left for a reload.
  centre->followPage()->setNeedUpdateDataSource(false);
  centre->segement(centre->segement(), 2, false);
  // Emptied and asked again from its first page.
  ASSERT_TRUE(driver->runUntil([&] { return sent(kPeople) == 1; }));
  EXPECT_TRUE(hasParams(lastParams(kPeople), {{"userId", 3001}, {"fans", 0}, {"referId", 0}, {"size", 20}}));
  // The list clears the flag once its page has come.
  ASSERT_TRUE(driver->runUntil([&] { return !ZQFollowManager::shareFollowManager().isFollowInfoUpdate(); }));
  // Another person's follows page is left alone.
  VC* other = openLoaded(3005, QStringLiteral("青禾"));
  // Raised again because the reload above cleared it. The same set-up on another person's centre
  // must now leave the one row in place and the request count at 1.
  ZQFollowManager::shareFollowManager().setFollowInfoUpdate(true);
  other->followPage()->dataSourceArray() << QVariant::fromValue(someone);
  other->followPage()->setNeedUpdateDataSource(false);
  other->segement(other->segement(), 2, false);
  EXPECT_EQ(other->followPage()->dataSourceArray().size(), 1);
  EXPECT_EQ(sent(kPeople), 1);
}

TEST_F(PersonalCentreScreenTest, TheOuterTablePinsAndThePagesHandItBack) {
  // A second driver whose animations move only with `advance`, so that values halfway through a
  // fade can be read.
  ui::UiDriver stepped(ui::UiDriver::AnimationMode::Stepped);
  VC* centre = openLoaded(3005, QStringLiteral("青禾"));
  ui::TableView* outer = centre->contentTableView();
  ui::View* bar = centre->navBar();
  EXPECT_TRUE(bar->isHidden());
  // The drag goes to 178, 10 short of the pin point at 252 - 64 = 188, and the table is expected
  // to rest at 188 by itself.
  stepped.dragTo(outer, QPointF(0, 178));
  EXPECT_DOUBLE_EQ(outer->contentOffset().y(), 188);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(centre->backButton()->isHidden());
  EXPECT_TRUE(centre->shareButton()->isHidden());
  // Either the outer table or the pages scroll, not both: once the outer one is pinned it is
  // locked and the pages are released. The hand-back below checks the reverse.
  EXPECT_FALSE(outer->isScrollEnabled());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(centre->page(i)->myTableView()->isScrollEnabled());
  stepped.advance(250);
  // At 250 ms the bar is partly faded in. `presentationAlpha` is what shows at that moment; the
  // wide limits avoid tying the test to one animation curve.
  EXPECT_GT(bar->presentationAlpha(), 0.05);
  EXPECT_LT(bar->presentationAlpha(), 0.95);
  // 550 ms in all, after which the fade is over.
  stepped.advance(300);
  EXPECT_DOUBLE_EQ(bar->alpha(), 1);
  // The covers and avatars that came meanwhile fade in on the stepped clock too.
  EXPECT_TRUE(picturesLoaded(*driver));
  stepped.advance(1000);
  save(QStringLiteral("personal_centre_pinned_375"));

  // A pull at the top of the selected page hands the scrolling back.
  centre->mainPage()->setMyTableViewEnable(false);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(centre->page(i)->myTableView()->isScrollEnabled());
    EXPECT_DOUBLE_EQ(centre->page(i)->myTableView()->contentOffset().y(), 0);
  }
  stepped.advance(400);
  EXPECT_DOUBLE_EQ(outer->contentOffset().y(), 0);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(centre->backButton()->isHidden());
  EXPECT_TRUE(outer->isScrollEnabled());

  // The upward swipe pins it from anywhere.
  centre->swipSelfView();
  stepped.advance(400);
  EXPECT_DOUBLE_EQ(outer->contentOffset().y(), 188);
  EXPECT_FALSE(bar->isHidden());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(centre->page(i)->myTableView()->isScrollEnabled());
}

TEST_F(PersonalCentreScreenTest, AnExpandedSignatureGrowsTheHeadAndMovesTheButtons) {
  VC* centre = openLoaded(3008, QStringLiteral("林溪"));
  ZQMineHeadView* head = centre->headView();
  ui::Button* more = head->desBtn();
  ASSERT_TRUE(more->superview()) << "a long signature offers the expand button";
  // Taken before the expansion, as the position that both the growth and the later collapse are
  // measured against.
  const double followY = centre->followButton()->frame().y();
  driver->tap(more);
  driver->settle();
  // 252 is the collapsed height. If the signature added 40, the head would be 292, the button 40
  // lower and the pin point 292 - 64 = 228; the test takes the real growth instead of fixing it,
  // as it depends on how the text wraps.
  const double grown = head->frame().height() - 252;
  ASSERT_GT(grown, 0);
  EXPECT_DOUBLE_EQ(centre->attentionY(), grown);
  EXPECT_DOUBLE_EQ(centre->followButton()->frame().y(), followY + grown);
  EXPECT_DOUBLE_EQ(centre->pinPoint(), head->frame().height() - 64);
  save(QStringLiteral("personal_centre_signature_expanded_375"));
  // The second tap collapses the signature, and the button has to return to exactly where it was,
  // with nothing left over from the growth.
  driver->tap(more);
  driver->settle();
  EXPECT_DOUBLE_EQ(head->frame().height(), 252);
  EXPECT_DOUBLE_EQ(centre->followButton()->frame().y(), followY);
}

TEST_F(PersonalCentreScreenTest, FollowingShowsTheLookOfTheLetterSettingAndUnfollowAsksFirst) {
  struct Case {
    qint64 id;
    const char* name;
    bool letter;
    double followX;
  };
  // With letters allowed the follow button makes room for the letter button and starts right of
  // the middle: 187.5 + 10 = 197.5. Without, it stands alone and starts at 187.5 - 124 = 63.5.
  const Case cases[] = {{3005, "青禾", true, 375 / 2.0 + 10}, {3006, "阿福", false, 375 / 2.0 - 124}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VC* centre = openLoaded(c.id, QString::fromUtf8(c.name));
    ASSERT_TRUE(tapFollow(centre)) << driver->lastFailure().toStdString();
    driver->settle();
    // The look changes with the tap, while `isFollow` and the tip are waited for below because
    // they come with the service's reply.
    EXPECT_EQ(followTitle(centre), QStringLiteral("已关注"));
    EXPECT_EQ(!centre->chatButton()->isHidden(), c.letter);
    EXPECT_DOUBLE_EQ(centre->followButton()->frame().x(), c.followX);
    // Once the service has accepted it.
    ASSERT_TRUE(driver->runUntil([&] { return centre->curAnnouncer()->isFollow == 1; }));
    ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
    EXPECT_TRUE(hasParams(lastParams(kFollow), {{"userIds", QString::number(c.id)}, {"type", 1}}));
    save(QStringLiteral("personal_centre_followed_%1_375").arg(c.letter ? QStringLiteral("half") : QStringLiteral("wide")));
  }
  // The centre left on top by the loop is the last case's, 3006, which is now followed.
  VC* centre = qobject_cast<VC*>(nav->topViewController());
  // The count runs over the whole test and already holds the follows of the loop, so the cancelled
  // unfollow is compared with this and not with 0.
  const int followsSent = sent(kFollow);
  ASSERT_TRUE(tapFollow(centre)) << driver->lastFailure().toStdString();
  driver->settle();
  ASSERT_TRUE(alert());
  // Cancelling must leave both the service and the look untouched; the next round confirms
  // instead.
  driver->tapText(QStringLiteral("取消"));
  driver->settle();
  EXPECT_EQ(sent(kFollow), followsSent);
  EXPECT_EQ(followTitle(centre), QStringLiteral("已关注"));
  ASSERT_TRUE(tapFollow(centre)) << driver->lastFailure().toStdString();
  driver->settle();
  driver->tapText(QStringLiteral("确定"));
  driver->settle();
  EXPECT_EQ(followTitle(centre), QStringLiteral(" 关注"));
  EXPECT_TRUE(centre->chatButton()->isHidden());
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("取消关注")) && centre->curAnnouncer()->isFollow == 0; }));
  EXPECT_TRUE(hasParams(lastParams(kFollow), {{"type", 2}}));
  save(QStringLiteral("personal_centre_follow_375"));
}

// Double-clicked at the desktop, "+ 关注" follows once: the second click of the pair
// repeats the first and neither follows again (the follow still on its way) nor asks to
// unfollow (the follow answered in between). A later click asks to unfollow as before.
TEST_F(PersonalCentreScreenTest, ADoubleClickOnFollowFollowsOnceAndAsksNothing) {
  for (const bool answeredBetween : {false, true}) {
    SCOPED_TRACE(answeredBetween ? "answered between the clicks" : "held until after both");
    // Sets this round's first click well apart from the last click of the round before, which
    // would otherwise count as its repeat.
    driver->advance(1000);
    VC* centre = openLoaded(3006, QStringLiteral("阿福"));
    ui::WindowDriver win(*driver);
    const int before = sent(kFollow);
    // In window coordinates, and taken once: the clicks all land on the same spot, as from a mouse
    // that is not moved, even if following changes the button's frame.
    const QPointF at = centre->followButton()->convertPointTo(centre->followButton()->bounds().center(), nullptr);
    if (answeredBetween) {
      // Two clicks within the double-click interval: the clock moves only by the clicks.
      win.click(at);
      ASSERT_TRUE(driver->runUntil([&] { return centre->curAnnouncer()->isFollow == 1; }));
      // The reply and the work it queues are finished before the second click, so that the click
      // meets a button that already stands for unfollow.
      ASSERT_TRUE(spinUntilNoRequestInFlight());
      drainMainQueue();
      driver->settle();
      win.click(at);
    } else {
      // Held before the clicks, so no reply can slip in between the two.
      holdNext(kFollow);
      win.doubleClick(at);
      ASSERT_TRUE(driver->runUntil([&] { return sent(kFollow) > before; }));
      release(kFollow);
      ASSERT_TRUE(driver->runUntil([&] { return centre->curAnnouncer()->isFollow == 1; }));
    }
    // Everything still under way is let through first. Checked earlier, a second follow or a late
    // alert could be missed and the counts below would pass wrongly.
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    driver->settle();
    EXPECT_EQ(sent(kFollow) - before, 1);
    EXPECT_FALSE(alert());
    EXPECT_EQ(followTitle(centre), QStringLiteral("已关注"));
    // Once the tip has gone, a click of its own asks first.
    driver->advance(5000);
    driver->settle();
    ASSERT_FALSE(tipShows(QStringLiteral("关注成功")));
    win.click(at);
    ASSERT_TRUE(alert());
    EXPECT_EQ(sent(kFollow) - before, 1);
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
    // The unfollow also prepares the next round, which opens the same person and needs 3006 not
    // followed at its start.
    ASSERT_TRUE(driver->runUntil([&] { return centre->curAnnouncer()->isFollow == 0; }));
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
    driver->settle();
  }
}

TEST_F(PersonalCentreScreenTest, ARefusedFollowPutsTheLookBackAndSaysWhy) {
  VC* centre = openLoaded(3005, QStringLiteral("青禾"));
  // Held, so that the look's change shows before the refusal comes.
  holdNext(kFollow, QStringLiteral("content=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"status": 5, "msg": "关注失败了"})"))));
  ASSERT_TRUE(tapFollow(centre)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(followTitle(centre), QStringLiteral("已关注"));  // at once
  release(kFollow);
  // The look was changed ahead of the reply, so the refusal has to undo it: the title goes from
  // "已关注" back to " 关注", and `isFollow` stays 0 throughout.
  ASSERT_TRUE(driver->runUntil([&] { return followTitle(centre) == QStringLiteral(" 关注"); }));
  EXPECT_EQ(centre->curAnnouncer()->isFollow, 0);
  EXPECT_TRUE(centre->chatButton()->isHidden());
  EXPECT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注失败了")); }));
  EXPECT_FALSE(tipShows(QStringLiteral("关注成功")));
}

TEST_F(PersonalCentreScreenTest, FollowWithoutNetworkOrLoginSendsNothing) {
  VC* centre = openLoaded(3005, QStringLiteral("青禾"));
  // With the detail at 0 the tap ends in the network tip, before anything is sent and before the
  // look changes.
  network->setDetail(0);
  ASSERT_TRUE(tapFollow(centre)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("无可用网络，请检查您的网络!")));
  EXPECT_EQ(followTitle(centre), QStringLiteral(" 关注"));
  // The network is restored first, or the next tap would stop at the tip and not get as far as the
  // login.
  network->setDetail(2);
  ZQUserManager::shareUserManager().forgetInMemorySession();
  becomeUser(kAnonymousUserId);
  // No login notice is posted here, so the centre is told directly to look at the login state
  // again.
  centre->checkoutLoginState();
  ASSERT_TRUE(tapFollow(centre)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(login->presented, 1);
  driver->tap(centre->chatButton());
  EXPECT_EQ(sent(kFollow), 0);
}

TEST_F(PersonalCentreScreenTest, TheLetterOpensTheConversationPageWithTheSession) {
  VC* centre = openLoaded(3007, QStringLiteral("小满"));
  ASSERT_FALSE(centre->chatButton()->isHidden()) << "followed without the letter bit: the letter button shows";
  // Read before the tap as a lower bound. A session time kept in seconds would be about a
  // thousandth of this and fail the check below.
  const double before = double(Clock::current()->nowMs());
  driver->tap(centre->chatButton());
  driver->settle();
  auto* page = qobject_cast<ZQMsgChatSessionDetailVC*>(nav->topViewController());
  ASSERT_TRUE(page);
  const auto session = page->chatSession();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->userId, 3007);
  EXPECT_EQ(session->userNickName, QStringLiteral("小满"));
  // Now in milliseconds, as the conversation list keeps its sessions.
  EXPECT_GE(session->createTime, before);
  save(QStringLiteral("personal_centre_letter_375"));
  EXPECT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
  driver->settle();
  // The very same centre is back on top, not a new one for the same person.
  EXPECT_EQ(nav->topViewController(), centre);
}

TEST_F(PersonalCentreScreenTest, TheMoreSheetSharesAndReports) {
  observeDismiss();
  VC* own = openLoaded(3001, QStringLiteral("我"));
  own->moreAction();
  driver->settle();
  ASSERT_TRUE(sheet());
  EXPECT_EQ(sheet()->items(), (QStringList{QStringLiteral("分享"), QStringLiteral("取消")}));
  // The sheet's callback is called with the row's index instead of tapping the row. Row 0 is "分享"
  // on both kinds of sheet.
  sheet()->complete()(0);
  EXPECT_EQ(ZQShareManager::defaultShareManeger().sharedContent(), own->curAnnouncer());
  EXPECT_EQ(dismissPosts, 1);

  VC* other = openLoaded(3005, QStringLiteral("青禾"));
  other->moreAction();
  driver->settle();
  EXPECT_EQ(driver->findAll<ZQActionSheet>().last()->items(),
            (QStringList{QStringLiteral("分享"), QStringLiteral("举报"), QStringLiteral("取消")}));
  save(QStringLiteral("personal_centre_more_sheet_375"));
  // Row 1 is "举报" here because the sheet is another person's; on the user's own sheet the same
  // index is "取消".
  driver->findAll<ZQActionSheet>().last()->complete()(1);
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQReportAnnouncerVC*>(nav->topViewController()));
  EXPECT_EQ(dismissPosts, 2);
  // Takes the report page off again, so that the logged-out part starts from the centre and can
  // check that nothing was pushed over it.
  nav->popViewController(false);
  driver->settle();

  // Logged out, "举报" asks for a login and posts no dismissal.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  becomeUser(kAnonymousUserId);
  other->moreAction();
  driver->settle();
  driver->findAll<ZQActionSheet>().last()->complete()(1);
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(dismissPosts, 2);
  EXPECT_EQ(nav->topViewController(), other);
  // The back button leaves the centre.
  other->didClickBackButton();
  driver->settle();
  EXPECT_NE(nav->topViewController(), other);
}

TEST_F(PersonalCentreScreenTest, ALoginChangeEmptiesThePagesAndReloadsOnlyTheSelectedOne) {
  VC* centre = openLoaded(3005, QStringLiteral("青禾"), 1);
  const int infos = sent(kUserInfo);
  for (int i = 0; i < 4; ++i) {
    // Each page gets a dummy row and is marked as up to date, so an empty list and a raised flag
    // afterwards can come only from the login change.
    centre->page(i)->dataSourceArray() << QVariant();
    centre->page(i)->setNeedUpdateDataSource(false);
  }
  const int dynamicsBefore = sent(kDynamics), peopleBefore = sent(kPeople);
  becomeUser(3002);
  // Posted after the new user is in place, as the centre reads the active user when the notice
  // arrives.
  NotificationCenter::defaultCenter().post(QStringLiteral("LoginUserChangeNotice"));
  waitForHome(centre);
  ASSERT_TRUE(driver->runUntil([&] { return sent(kDynamics) == dynamicsBefore + 1; }));
  // Page 1 is left out: it is the selected one and has already asked again, so its list and flag
  // are no longer those of a page merely emptied.
  for (int i : {0, 2, 3}) {
    EXPECT_TRUE(centre->page(i)->dataSourceArray().isEmpty()) << i;
    EXPECT_TRUE(centre->page(i)->needUpdateDataSource()) << i;
  }
  EXPECT_EQ(sent(kPeople), peopleBefore);
  EXPECT_EQ(sent(kUserInfo), infos);
  // One batch from opening the centre and one after the login change, even though the dynamics tab
  // is the one selected.
  EXPECT_EQ(sent(kBatch), 2);
}

TEST_F(PersonalCentreScreenTest, AnOwnInformationReplyAfterALogoutReinstatesNobody) {
  // Holding the reply puts the logout between the request and its answer, which is the order this
  // test is about.
  holdNext(kUserInfo);
  VC* centre = open(3001, QStringLiteral("我"));
  ASSERT_TRUE(driver->runUntil([&] { return sent(kUserInfo) == 1; }));
  ZQUserManager::shareUserManager().forgetInMemorySession();
  becomeUser(kAnonymousUserId);
  release(kUserInfo);
  waitForHome(centre);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUserId(), kAnonymousUserId);
  // Either no record of 3001 or one without the reply's nickname is accepted: what matters is that
  // the late reply did not write itself into the database.
  const auto stored = ZQDBManager::shareDBManager().queryUserWithUserId(3001);
  EXPECT_TRUE(!stored || stored->nickname != QStringLiteral("安全3001"));
  // The page still shows what the reply said of the person.
  EXPECT_EQ(centre->curAnnouncer()->nickName, QStringLiteral("安全3001"));
}

TEST_F(PersonalCentreScreenTest, HostileInformationCrashesNothing) {
  // The service's user 4999 has a 10,000-character name and signature, wrong types and
  // counts out of range.
  VC* centre = openLoaded(4999, QStringLiteral("名"));
  EXPECT_EQ(centre->curAnnouncer()->nickName.size(), 10000);
  // The out-of-range count is kept as it came, and the name is not cut either; the screen has to
  // cope with both.
  EXPECT_EQ(centre->curAnnouncer()->fansCount, -5);
  EXPECT_EQ(centre->curAnnouncer()->isFollow, 0);
  // However long the name, its label takes at most 0.8 * 375 = 300 of the width. The 0.001 allows
  // for rounding.
  EXPECT_LE(centre->headView()->nameLabel()->frame().width(), 0.8 * 375 + 0.001);
  EXPECT_EQ(followTitle(centre), QStringLiteral(" 关注"));
  // The reply's cover is no text, so the head keeps the avatar placeholder.
  QStringList noAvatar = kCoverPlaceholders;
  // Removed from a copy, so the shared list keeps "default_head" for the other tests.
  noAvatar.removeAll(QStringLiteral("default_head"));
  save(QStringLiteral("personal_centre_hostile_375"), nullptr, noAvatar);
}

TEST_F(PersonalCentreScreenTest, PicturesAtTheNarrowWidth) {
  // The profile changes before the new window is made, so that the window is built for the narrow
  // screen.
  Device::setProfile(DeviceProfile::phone320x568());
  window.reset(new ui::Window);
  window->makeKeyAndVisible();
  VC* centre = openLoaded(3008, QStringLiteral("林溪"));
  EXPECT_EQ(followTitle(centre), QStringLiteral("已关注"));
  EXPECT_FALSE(centre->chatButton()->isHidden());
  save(QStringLiteral("personal_centre_followed_half_320"));
  VC* wide = openLoaded(3006, QStringLiteral("阿福"));
  Q_UNUSED(wide);
  save(QStringLiteral("personal_centre_other_320"));
  // The profile is set for the whole process, not for this test, so it is put back to the width
  // the other tests calculate with.
  Device::setProfile(DeviceProfile::phone375x667());
}

}  // namespace
}  // namespace zq::test::personal_centre_screen_test
