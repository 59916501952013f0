// The personal centre's dynamics, fans and follows pages and the dynamic detail screen,
// against the local service, with pictures of their states.
#include <QUrl>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQDynamic.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/dynamics/ZQMsgCommentCell.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/dynamics/ZQDynamicDetailVC.h"
#include "social/ui/personal/ZQPersonCenterDynamicVC.h"
#include "social/ui/personal/ZQPersonalCenterFansVC.h"
#include "social/ui/personal/ZQPersonalCenterFollowVC.h"
#include "social/ui/personal/ZQPersonalCenterMainPageVC.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::personal_centre_pages_test {
namespace {

using VC = ZQPersonalCenterVC;
using Dyn = ZQPersonCenterDynamicVC;
using People = ZQPersonalCenterPeopleVC;
const QString kDynamics = QStringLiteral("/zzharu/snsresource/getDynamicList.action");
// Fans and follows come from this one address; the `fans` parameter tells them apart. A canned
// answer or a count on this path therefore applies to whichever of the two pages asks next.
const QString kPeople = QStringLiteral("/zzharu/snsresource/getUserFollowing.action");
const QString kDetail = QStringLiteral("/zzharu/snsresource/getDynamicDetail.action");
const QString kDelete = QStringLiteral("/zzharu/snsresource/delDynamic.action");
const QString kFollow = QStringLiteral("/zzharu/snsresource/addFollower.action");

// Builds a personal centre on a chosen tab and counts what the local service receives. A test
// opens the tab with openTab(), waits for that tab's own page with waitForContent(), then drives
// the page through its delegate methods or through taps. Request counts are taken relative to
// SetUp(), so they cover one test alone.
class PersonalCentrePagesTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // Records how many requests had already arrived on each path, which is the zero point for
    // sent(). A path left out of this list would have no baseline, and sent() would then count
    // everything that ever arrived on it.
    for (const QString& path : {kDynamics, kPeople, kDetail, kDelete, kFollow}) m_before[path] = arrived(path);
  }
  void TearDown() override {
    // The observers are lambdas that capture the test body's locals by reference, and those locals
    // are gone by now. Removing the observers before the base class tears down keeps a late
    // notification from writing to them.
    NotificationCenter::defaultCenter().removeObserver(&m_observer);
    SocialUiTest::TearDown();
  }
  int sent(const QString& path) const { return arrived(path) - m_before.value(path); }
  // Sets the person and the tab before the centre is pushed, so that the first page to appear is
  // the wanted one. It waits only for the main page to leave its loading state; the tab's own list
  // may still be on its way, which is why callers go on to waitForContent().
  VC* openTab(qint64 id, const QString& name, int tab) {
    auto person = std::make_shared<ZQAnnouncer>();
    person->aId = id;
    person->nickName = name;
    auto* centre = new VC(1);
    centre->setCurAnnouncer(person);
    centre->setSelectedIndex(tab);
    showPushed(centre);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one. The centre is handed back even when the wait fails.
    EXPECT_TRUE(driver->runUntil([&] { return centre->mainPage()->displayState() != ZQPersonalCenterMainPageVC::StateLoading; }));
    driver->settle();
    return centre;
  }
  // Works for any page with a contentType() and a ContentLoading of its own. The wait also ends on
  // an error, no-data or no-login view, so a test that needs rows must check for them afterwards.
  template <class Page>
  void waitForContent(Page* page) {
    EXPECT_TRUE(driver->runUntil([&] { return page->contentType() != Page::ContentLoading && page->contentType() != -1; }));
    driver->settle();
  }
  static ZQRefreshFooter::State footerState(ui::TableView* table) { return footer(table)->state(); }
  // Shows the tab's page on the screen (pinned) for its picture.
  void pin(VC* centre) {
    centre->swipSelfView();
    driver->settle();
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  // A dynamic of `author`, whose avatar and entity's cover the local service serves.
  static std::shared_ptr<ZQDynamic> record(qint64 id, qint64 author, const QString& text, qint64 type = 4) {
    auto d = std::make_shared<ZQDynamic>();
    d->dy_id = id;
    d->dy_userId = author;
    const QString files = sharedService()->baseUrl() + QStringLiteral("/files/images/");
    // The remainder keeps the picture number between 1 and 10. For id 7 by author 3005 the avatar
    // is cover-6 and the entity's cover is cover-8.
    d->dy_userCover = files + QStringLiteral("cover-%1.bmp").arg(author % 10 + 1);
    d->dy_entityCover = files + QStringLiteral("cover-%1.bmp").arg(id % 10 + 1);
    d->dy_nickName = QStringLiteral("青禾");
    d->contentType = 11;
    d->dy_des = text;
    d->dy_entityType = type;
    // The entity's id and name must agree with its type: type 4 gets the book, and any other type
    // gets the programme.
    d->dy_entityId = type == 4 ? 104 : 203;
    d->dy_entityName = type == 4 ? QStringLiteral("潮汐之间") : QStringLiteral("午后茶话");
    d->dy_entityAnnouncer = QStringLiteral("青禾");
    d->dy_createTime = 1765000000000;
    d->dy_commentCount = 2;
    return d;
  }

  QHash<QString, int> m_before;
  // The identity under which the tests register their observers, so that one removeObserver() call
  // drops them all.
  QObject m_observer;
};

TEST_F(PersonalCentrePagesTest, DynamicsComeTenAPageAfterTheLastShown) {
  VC* centre = openTab(3005, QStringLiteral("青禾"), VC::TabDynamics);
  Dyn* page = centre->dynamicPage();
  waitForContent(page);
  // The first page is asked for with referId 0; later pages carry the id of a row already shown.
  EXPECT_TRUE(hasParams(lastParams(kDynamics), {{"type", 3}, {"userId", 3005}, {"size", 10}, {"referId", 0}, {"opType", "T"}}));
  ASSERT_EQ(page->dynamics().size(), 10);
  EXPECT_EQ(page->contentType(), Dyn::ContentList);
  ui::TableView* table = page->myTableView();
  // Ten dynamics make eleven rows, because row 0 is a 10 high gap. Row n therefore shows the
  // dynamic at index n - 1, and the other tests rely on this shift.
  EXPECT_EQ(table->numberOfRowsInSection(0), 11);
  EXPECT_EQ(page->calculateCellHeightWithIndexRow(0), 10);
  EXPECT_EQ(page->calculateCellHeightWithIndexRow(1), 150);  // no text of its own
  // This dynamic has text, which adds 40 to the 150 of a row without any. The detail head uses the
  // same two heights for no text and for one line.
  EXPECT_EQ(page->calculateCellHeightWithIndexRow(2), 190);
  EXPECT_NE(footerState(table), ZQRefreshFooter::State::NoMoreData);
  pin(centre);
  save(QStringLiteral("personal_tab_dynamics_375"));
  // A repeated selection loads nothing; the footer loads the page after the tenth.
  page->requestDataSource();
  EXPECT_EQ(sent(kDynamics), 1);
  footer(table)->beginRefreshing();
  // The second page brings three records, which are appended to the ten. Three is less than the
  // page size of ten, so the footer then reports that nothing more is to come.
  ASSERT_TRUE(driver->runUntil([&] { return page->dynamics().size() == 13; }));
  EXPECT_TRUE(hasParams(lastParams(kDynamics), {{"referId", 95010}}));
  driver->settle();
  EXPECT_EQ(footerState(table), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(page->loadingMoreDataType(), 1);
}

TEST_F(PersonalCentrePagesTest, DynamicsRowsOpenTheDetailAndTheirItems) {
  VC* centre = openTab(3005, QStringLiteral("青禾"), VC::TabDynamics);
  Dyn* page = centre->dynamicPage();
  waitForContent(page);
  ui::TableView* table = page->myTableView();
  // Row 0 is the gap, so selecting it must leave the centre on top.
  page->didSelectRowAtIndexPath(table, {0, 0});
  EXPECT_EQ(nav->topViewController(), centre);
  page->didSelectRowAtIndexPath(table, {0, 1});
  driver->settle();
  auto* detail = qobject_cast<ZQDynamicDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  // Compares shared pointers, so the detail screen must hold the very record of the list and not
  // an equal copy. Row 1 maps to index 0 because of the gap row.
  EXPECT_EQ(detail->curDynamic(), page->dynamics().at(0));
  EXPECT_EQ(detail->title(), QStringLiteral("动态详情"));
  nav->popViewController(false);
  driver->settle();

  auto* row = qobject_cast<ZQMsgCommentCell*>(driver->cellAt(table, {0, 1}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->cellType(), ZQMsgCommentCell::DynamicPersonalCentre);
  // The delegate methods are called directly with the cell, as the cell itself would call them.
  // The cover and the whole entity view are separate entry points, and each is tried with a
  // different kind of item.
  page->didClickEntityCoverInCell(row);  // the first is about a programme
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQLProgrammeDetailVC*>(nav->topViewController()));
  nav->popViewController(false);
  driver->settle();
  auto* second = qobject_cast<ZQMsgCommentCell*>(driver->cellAt(table, {0, 2}));
  page->didClickWholeEntityViewInCell(second);  // a book
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQBBookDetailVC*>(nav->topViewController()));
  nav->popViewController(false);
  driver->settle();
  // An item that no longer exists: a tip, and nothing opens; nor does an unknown type.
  page->dynamics().at(0)->dy_entityName.clear();
  page->didSelectRowAtIndexPath(table, {0, 1});
  // The row shares its record with the page, so clearing the name above is seen here without
  // reloading the table. Selecting the row and clicking its entity must both be refused.
  page->didClickWholeEntityViewInCell(row);
  EXPECT_EQ(nav->topViewController(), centre);
  EXPECT_TRUE(tipShows(QStringLiteral("该资源不存在或已被删除")));
  // Type 3 is neither the book nor one of the programme types that open a screen. The name is
  // still present here, so it is the type alone that stops the navigation.
  page->dynamics().at(1)->dy_entityType = 3;
  page->didClickEntityCoverInCell(second);
  EXPECT_EQ(nav->topViewController(), centre);
}

TEST_F(PersonalCentrePagesTest, DynamicsStatesWithoutLoginOnFailureAndAfterDeletions) {
  // Has to be set before the tab opens, because opening it sends the request that is meant to
  // fail.
  failNext(kDynamics, QStringLiteral("code=9"));
  VC* centre = openTab(3005, QStringLiteral("青禾"), VC::TabDynamics);
  Dyn* page = centre->dynamicPage();
  ASSERT_TRUE(driver->runUntil([&] { return page->contentType() == Dyn::ContentError; }));
  driver->settle();
  // Besides serving the picture, this brings the page onto the screen, where the reload button can
  // be tapped.
  pin(centre);
  save(QStringLiteral("personal_tab_dynamics_error_375"));
  ASSERT_TRUE(driver->tap(page->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return page->contentType() == Dyn::ContentList; }));
  EXPECT_TRUE(hasParams(lastParams(kDynamics), {{"referId", 0}, {"size", 10}}));
  // A failure behind shown rows is only a tip.
  answerNext(kDynamics, QStringLiteral(R"({"status": 3, "msg": "动态加载失败"})"));
  // Without this flag requestDataSource() sends nothing once rows are shown. Setting it forces the
  // request that receives the refusal.
  page->setNeedUpdateDataSource(true);
  page->requestDataSource();
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("动态加载失败")); }));
  EXPECT_EQ(page->contentType(), Dyn::ContentList);
  EXPECT_EQ(page->dynamics().size(), 10);

  // A deleted group post changes nothing; deleting every dynamic leaves the no-data view.
  auto& centreNotes = NotificationCenter::defaultCenter();
  // The notification's name is the same for both kinds of deletion, and the key in its user info
  // tells them apart. With `delLGDynamic` the list must stay at ten.
  centreNotes.post(QStringLiteral("notificationDeleteDynamic"), nullptr,
                   QVariantMap{{QStringLiteral("delLGDynamic"), QVariant(1)}});
  EXPECT_EQ(page->dynamics().size(), 10);
  for (const auto& d : page->dynamics())
    centreNotes.post(QStringLiteral("notificationDeleteDynamic"), nullptr,
                     QVariantMap{{QStringLiteral("delDynamic"), QVariant::fromValue(d)}});
  EXPECT_TRUE(page->dynamics().isEmpty());
  // Removing the last row switches the view straight away. The request count at the end of the
  // test shows that no new load was needed for it.
  EXPECT_EQ(page->contentType(), Dyn::ContentNoData);
  save(QStringLiteral("personal_tab_dynamics_nodata_375"));

  ZQUserManager::shareUserManager().forgetInMemorySession();
  becomeUser(kAnonymousUserId);
  VC* anonymous = openTab(kAnonymousUserId, QString(), VC::TabDynamics);
  // The no-login view is there as soon as the tab has opened, with no request to wait for, so
  // waitForContent() is not called.
  EXPECT_EQ(anonymous->dynamicPage()->contentType(), Dyn::ContentNoLogin);
  EXPECT_EQ(sent(kDynamics), 3);  // the failure, the reload and the failure behind the rows
}

TEST_F(PersonalCentrePagesTest, FansComeTwentyAPageMarkedNewAndReportedSeen) {
  int seen = 0;
  // Registered before the tab opens, because loading the first page already posts the
  // notification.
  NotificationCenter::defaultCenter().addObserver(&m_observer, QString::fromLatin1(ZQNotifacationNewFansHasRead), nullptr,
                                                  [&](const Notification&) { ++seen; });
  VC* centre = openTab(3005, QStringLiteral("青禾"), VC::TabFans);
  ZQPersonalCenterFansVC* fans = centre->fansPage();
  waitForContent(fans);
  EXPECT_TRUE(hasParams(lastParams(kPeople), {{"userId", 3005}, {"fans", 1}, {"size", 20}, {"referId", 0}, {"opType", "T"}}));
  ASSERT_EQ(fans->people().size(), 20);
  EXPECT_EQ(seen, 1);
  // The 640 comes from the person's own information and not from the length of the list, which
  // holds only twenty people at this point.
  EXPECT_EQ(fans->countText(), QStringLiteral("640位听友关注了Ta"));
  // Marks the first three people as new in the rows already loaded. The count of requests below
  // stays at 1, so neither this call nor the later one with 0 loads the list again.
  fans->requestDataSourceWithNewFansCount(3);
  driver->settle();
  for (int i = 0; i < 5; ++i) {
    // Two rows stand above the people, so the person at index i is in row i + 2. Both the record
    // and the icon are checked, since a marked record is no use if its row was not refreshed.
    auto* row = qobject_cast<ZQAnnouncerListCell*>(driver->cellAt(fans->myTableView(), {0, i + 2}));
    ASSERT_TRUE(row) << i;
    EXPECT_EQ(fans->people().at(i)->memberNew, i < 3) << i;
    EXPECT_EQ(!row->memberNewIcon()->isHidden(), i < 3) << i;
  }
  pin(centre);
  save(QStringLiteral("personal_tab_fans_marked_375"));
  fans->requestDataSourceWithNewFansCount(0);
  driver->settle();
  EXPECT_FALSE(fans->people().at(0)->memberNew);
  EXPECT_EQ(sent(kPeople), 1);
  footer(fans->myTableView())->beginRefreshing();
  // Four more people join the twenty. A page of four is shorter than the twenty asked for, so the
  // footer ends there, and the second load has posted the notification once more.
  ASSERT_TRUE(driver->runUntil([&] { return fans->people().size() == 24; }));
  EXPECT_TRUE(hasParams(lastParams(kPeople), {{"referId", 50019}}));
  EXPECT_EQ(seen, 2);
  driver->settle();
  EXPECT_EQ(footerState(fans->myTableView()), ZQRefreshFooter::State::NoMoreData);
  // A row and an avatar open that person's centre.
  fans->didSelectRowAtIndexPath(fans->myTableView(), {0, 2});
  driver->settle();
  auto* next = qobject_cast<VC*>(nav->topViewController());
  // The centre below has the same type, so the cast alone would succeed even if nothing had
  // opened.
  ASSERT_TRUE(next && next != centre);
  EXPECT_EQ(next->curAnnouncer(), fans->people().at(0));
}

TEST_F(PersonalCentrePagesTest, TheOwnFollowsPageSyncsTheFollowCountAndClearsTheFlag) {
  // The own information has come (it becomes the active user) before the follows load.
  VC* centre = openTab(3001, QStringLiteral("我"), VC::TabHome);
  auto me = ZQUserManager::shareUserManager().activeUser();
  // Deliberately different from the twelve people the service lists, so that a count of 12
  // afterwards can only come from the sync.
  me->attentionCount = 3;
  me->fansCount = 12345;
  // Raised by hand so that the check below can see the page lower it.
  ZQFollowManager::shareFollowManager().setFollowInfoUpdate(true);
  ASSERT_TRUE(driver->tap(centre->segement()->hotAreas().value(VC::TabFollows))) << driver->lastFailure().toStdString();
  ZQPersonalCenterFollowVC* follows = centre->followPage();
  waitForContent(follows);
  EXPECT_EQ(follows->people().size(), 12);
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->attentionCount, 12);
  // The count must reach the stored user as well as the one in memory, otherwise the old number
  // would return when the user is next read from the database.
  EXPECT_EQ(ZQDBManager::shareDBManager().queryUserWithUserId(3001)->attentionCount, 12);
  EXPECT_FALSE(ZQFollowManager::shareFollowManager().isFollowInfoUpdate());
  EXPECT_EQ(follows->countText(), QStringLiteral("我关注了12位听友"));
  // Counts above ten thousand are shown in units of 万 with one decimal: 12345 / 10000 = 1.2345,
  // shown as 1.2. In the viewer's own centre the text says 我 where another person's says Ta.
  EXPECT_EQ(centre->fansPage()->countText(), QStringLiteral("1.2万位听友关注了我"));
  EXPECT_EQ(footerState(follows->myTableView()), ZQRefreshFooter::State::NoMoreData);
  pin(centre);
  save(QStringLiteral("personal_tab_follows_375"));
  // Another person's follows leave the own count alone.
  VC* other = openTab(3005, QStringLiteral("青禾"), VC::TabFollows);
  waitForContent(other->followPage());
  EXPECT_EQ(other->followPage()->people().size(), 12);
  EXPECT_EQ(other->followPage()->countText(), QStringLiteral("Ta关注了12位听友"));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->attentionCount, 12);
}

TEST_F(PersonalCentrePagesTest, AnEmptyFirstPageEmptiesTheFollowsButKeepsTheFans) {
  VC* centre = openTab(3005, QStringLiteral("青禾"), VC::TabFans);
  ZQPersonalCenterFansVC* fans = centre->fansPage();
  waitForContent(fans);
  answerNext(kPeople, QStringLiteral(R"({"status": 0, "list": []})"));
  // Calls the loader directly with referId 0, since requestDataSource() would not ask again while
  // rows are shown.
  fans->loadFansDataWithReferId(0, 20);
  // The rows and the content type are meant to stay as they are, so neither can tell that the
  // answer has arrived. This value changes when the empty page has been handled.
  ASSERT_TRUE(driver->runUntil([&] { return fans->loadingMoreDataType() == 1; }));
  EXPECT_EQ(fans->people().size(), 20);
  EXPECT_EQ(fans->contentType(), People::ContentList);

  ASSERT_TRUE(driver->tap(centre->segement()->hotAreas().value(VC::TabFollows))) << driver->lastFailure().toStdString();
  ZQPersonalCenterFollowVC* follows = centre->followPage();
  waitForContent(follows);
  ASSERT_EQ(follows->people().size(), 12);
  // Prepared only after the follows have loaded once. Any earlier, the tab's own first request
  // would have used it up, as both lists share the path.
  answerNext(kPeople, QStringLiteral(R"({"status": 0, "list": []})"));
  follows->loadFollowDataWithReferId(0, 20);
  ASSERT_TRUE(driver->runUntil([&] { return follows->contentType() == People::ContentNoData; }));
  EXPECT_TRUE(follows->people().isEmpty());
  pin(centre);
  save(QStringLiteral("personal_tab_follows_empty_375"));
}

TEST_F(PersonalCentrePagesTest, FollowFromTheFansListIsAnnouncedTwiceAndARefusalPutsItBack) {
  int announced = 0;
  NotificationCenter::defaultCenter().addObserver(
      &m_observer, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
      [&](const Notification&) { ++announced; });
  VC* centre = openTab(3005, QStringLiteral("青禾"), VC::TabFans);
  ZQPersonalCenterFansVC* fans = centre->fansPage();
  waitForContent(fans);
  auto* row = qobject_cast<ZQAnnouncerListCell*>(driver->cellAt(fans->myTableView(), {0, 2}));
  ASSERT_TRUE(row);
  // The person is shared with the row, so isFollow can be watched through this pointer while the
  // button is watched through the cell.
  const auto person = row->cellData();
  row->didClickFollowButton();
  driver->settle();
  EXPECT_EQ(row->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  // A single successful follow posts the notification two times. Waiting for the second keeps the
  // unfollow below from starting between them.
  ASSERT_TRUE(driver->runUntil([&] { return announced == 2; }));
  EXPECT_EQ(person->isFollow, 1);

  // Unfollow: "取消" keeps it, "确定" flips it at once; a refusal puts it back.
  row->didClickFollowButton();
  driver->settle();
  // Unlike following, unfollowing asks first, so the click alone must bring up the dialog and send
  // nothing.
  ASSERT_TRUE(driver->findAll<ZQAlertView>().value(0));
  const int before = sent(kFollow);
  driver->tapText(QStringLiteral("取消"));
  driver->settle();
  EXPECT_EQ(sent(kFollow), before);
  EXPECT_EQ(person->isFollow, 1);
  // Held, so that the button's change shows before the refusal comes.
  holdNext(kFollow, QStringLiteral("content=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"status": 6, "msg": "操作太频繁"})"))));
  row->didClickFollowButton();
  driver->settle();
  driver->tapText(QStringLiteral("确定"));
  driver->settle();
  // The answer is still held at this point, so the new title can only be the change made ahead of
  // it.
  EXPECT_EQ(row->followButton()->titleForState(ui::StateNormal), QStringLiteral("加关注"));
  release(kFollow);
  // The refusal must restore the record itself, and the button's title, checked last, must follow
  // it.
  ASSERT_TRUE(driver->runUntil([&] { return person->isFollow == 1; }));
  // The tip may wait behind the one before it.
  EXPECT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("操作太频繁")); }));
  EXPECT_EQ(row->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));

  // Logged out, the login screen instead.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  becomeUser(kAnonymousUserId);
  fans->didTapFollowImageWithCell(person, row);
  EXPECT_EQ(login->presented, 1);
}

TEST_F(PersonalCentrePagesTest, TheDetailHeadGrowsWithItsText) {
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  // The head's text is 24 narrower than the screen. On a 375 wide screen that leaves 351, which
  // holds 23 characters of size 15 and makes the third line begin with the 47th.
  const double w = Device::profile().width - 24;
  const QString oneLine = QStringLiteral("好");
  // Fixed metrics: a character is its font size wide, a line 1.2 × the size high.
  QString threeLines;
  // Grows the text until the metrics report a third line, so the case stays right for any screen
  // width.
  while (ui::TextMetrics::shared().lineRanges(threeLines, ui::TextMetrics::shared().font(15), w).size() < 3)
    threeLines += QStringLiteral("书");
  struct Case {
    const char* name;
    QString text;
    double height;
  };
  // Measured with the same font size and width as the line count above. Three lines of 1.2 × 15 =
  // 18 come to 54, so the last case expects 150 + 54 + 20 = 224.
  const double three = ui::TextMetrics::shared()
                           .boundingRect(ui::AttributedString(threeLines, [] {
                             ui::TextAttributes a;
                             a.font = ui::TextMetrics::shared().font(15);
                             return a;
                           }()),
                                         QSizeF(w, 1000))
                           .height();
  // Text made only of blanks and line breaks counts as no text. One line would need 18 + 20 = 38,
  // yet the head grows by 40, so a short text gets a fixed minimum and only a taller one its
  // measured height plus 20.
  const Case cases[] = {
      {"no text", QString(), 150},
      {"blanks and breaks", QStringLiteral("  \n \n  "), 150},
      {"one line", oneLine, 190},
      {"three lines", threeLines, 150 + three + 20},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ZQDynamicDetailVC::headHeightForText(c.text), c.height) << c.name;
  EXPECT_GE(three, 40);
  // The metrics are shared by the whole process and must be put back for later tests. The checks
  // above are EXPECTs, so a failure among them still reaches this line.
  ui::TextMetrics::install(nullptr);
}

TEST_F(PersonalCentrePagesTest, TheAuthorDeletesADynamicAndEveryListDropsIt) {
  VC* centre = openTab(3005, QStringLiteral("青禾"), VC::TabDynamics);
  Dyn* page = centre->dynamicPage();
  waitForContent(page);
  // Copies the shared pointer, which keeps the record alive for the comparisons after the list has
  // dropped it.
  const auto shown = page->dynamics().at(1);
  // The delete button depends on the viewer being the dynamic's author, so this must happen before
  // the detail screen builds its head.
  becomeUser(3005);
  auto* detail = new ZQDynamicDetailVC;
  detail->setCurDynamic(shown);
  detail->setTitle(QStringLiteral("动态详情"));
  nav->pushViewController(detail, false);
  driver->settle();
  ASSERT_TRUE(detail->headCell());
  EXPECT_FALSE(detail->headCell()->deleteButton()->isHidden());
  EXPECT_EQ(detail->headCell()->cellType(), ZQMsgCommentCell::DynamicDetailHead);
  EXPECT_TRUE(picturesArrived(*driver));  // its comments too, not their loading row
  save(QStringLiteral("personal_dynamic_detail_own_375"));

  detail->didClickDeleteButtonWithCell(detail->headCell());
  driver->settle();
  ASSERT_TRUE(driver->findAll<ZQAlertView>().value(0));
  driver->tapText(QStringLiteral("取消"));
  driver->settle();
  EXPECT_EQ(sent(kDelete), 0);

  QList<std::shared_ptr<ZQDynamic>> posted;
  bool tipFirst = false;
  NotificationCenter::defaultCenter().addObserver(&m_observer, QStringLiteral("notificationDeleteDynamic"), nullptr,
                                                  [&](const Notification& n) {
                                                    // Looks for the tip at the moment the notification
                                                    // arrives, which is the only time the order of the
                                                    // two can be seen. After the wait both would have
                                                    // happened.
                                                    tipFirst = tipShows(QStringLiteral("动态已删除"));
                                                    posted << n.userInfo->value(QStringLiteral("delDynamic"))
                                                                  .value<std::shared_ptr<ZQDynamic>>();
                                                  });
  QPointer<ZQDynamicDetailVC> guard(detail);
  detail->didClickDeleteButtonWithCell(detail->headCell());
  driver->settle();
  driver->tapText(QStringLiteral("确定"));
  ASSERT_TRUE(driver->runUntil([&] { return !posted.isEmpty(); }));
  driver->settle();
  EXPECT_TRUE(hasParams(lastParams(kDelete), {{"id", shown->dy_id}}));
  EXPECT_TRUE(tipFirst);
  EXPECT_EQ(posted.value(0), shown);
  // The detail screen closes itself after the deletion, and the page below has already dropped the
  // record through the notification: 10 - 1 = 9 rows without a reload.
  EXPECT_EQ(nav->topViewController(), centre);
  EXPECT_EQ(page->dynamics().size(), 9);
  for (const auto& d : page->dynamics()) EXPECT_NE(d->dy_id, shown->dy_id);
}

TEST_F(PersonalCentrePagesTest, TheDetailByIdShowsNoDataOrErrorAndRetriesWhenShownAgain) {
  // Another viewer: no delete button.
  auto* shown = new ZQDynamicDetailVC;
  shown->setCurDynamic(record(7, 3005, QStringLiteral("这本书的第三章最好听。")));
  shown->setTitle(QStringLiteral("动态详情"));
  showPushed(shown);
  EXPECT_TRUE(shown->headCell()->deleteButton()->isHidden());
  EXPECT_TRUE(picturesArrived(*driver));  // its comments too, not their loading row
  save(QStringLiteral("personal_dynamic_detail_other_375"));

  // A successful status without a record means the dynamic is gone, which must lead to the no-data
  // view and not to the error view.
  answerNext(kDetail, QStringLiteral(R"({"status": 0, "msg": "成功"})"));
  auto* missing = new ZQDynamicDetailVC(95001);
  missing->setTitle(QStringLiteral("动态详情"));
  showPushed(missing);
  // The view is tested for null first because it need not exist yet when the wait begins.
  ASSERT_TRUE(driver->runUntil([&] { return missing->noDataView() && !missing->noDataView()->isHidden(); }));
  EXPECT_TRUE(hasParams(lastParams(kDetail), {{"contentId", 95001}}));

  failNext(kDetail, QStringLiteral("code=9"));
  auto* failed = new ZQDynamicDetailVC(95001);
  failed->setTitle(QStringLiteral("动态详情"));
  showPushed(failed);
  ASSERT_TRUE(driver->runUntil([&] { return !failed->errorView()->isHidden(); }));
  save(QStringLiteral("personal_dynamic_detail_error_375"));
  // Shown again: asked again, and this time the record comes.
  const int asked = sent(kDetail);
  // Any screen will do here. Pushing it and popping it again makes the failed detail appear a
  // second time, which is what sets off the retry.
  auto* cover = new ZQBaseVC;
  nav->pushViewController(cover, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  // Exactly one more request is allowed. The head cell is awaited separately, since it follows
  // only after the record has come.
  ASSERT_TRUE(driver->runUntil([&] { return sent(kDetail) == asked + 1 && failed->curDynamic(); }));
  ASSERT_TRUE(driver->runUntil([&] { return failed->headCell() != nullptr; }));
}

}  // namespace
}  // namespace zq::test::personal_centre_pages_test
