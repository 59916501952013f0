// The member search of group 603 against the local service: its idle, loading, results,
// empty and failed states, a single result opening the member's page, paging by page
// number, following from the rows and the follow notices it hears. PNGs go to the output
// folder's "social/groups".
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "search/ui/ZQSearchBar.h"
#include "social/ZQFollowManager.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"
#include "social/ui/groups/ZQLGSearchVC.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::lg_member_search_test {
namespace {

const QString kSearch = QStringLiteral("/zzharu/search/groupUser.action");
const QString kFollow = QStringLiteral("/zzharu/snsresource/addFollower.action");

class LGMemberSearchTest : public SocialUiTest {
 protected:
  // The group screen of group 603 with its member search pushed on it.
  ZQLGSearchVC* openSearch() {
    group = new ZQListenerGroupTopVC(603);
    showPushed(group);
    auto detail = std::make_shared<ZQListenerGroupDetail>();
    detail->groupId = 603;
    detail->role = 1;
    auto* search = new ZQLGSearchVC;
    search->setCurGroup(detail);
    nav->pushViewController(search, false);
    driver->settle();
    return search;
  }
  void search(ZQLGSearchVC* page, const QString& words) {
    page->searchBar()->setText(words);
    page->searchBarSearchButtonClicked(page->searchBar());
  }
  bool settled(ZQLGSearchVC* page) { return page->viewType() != ZQLGSearchVC::kLoading; }
  int rows(ZQLGSearchVC* page) { return page->tableView()->numberOfRowsInSection(0); }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  // A button of the confirmation on top (the bar has a "取消" of its own under it).
  bool tapAlertText(const QString& text) {
    const QList<ui::View*> found = driver->findAllByText(text);
    return !found.isEmpty() && driver->tap(found.last());
  }
  ZQListenerGroupTopVC* group = nullptr;
};

TEST_F(LGMemberSearchTest, IdleEmptyKeywordNoResultAndFailure) {
  ZQLGSearchVC* page = openSearch();
  EXPECT_EQ(page->viewType(), ZQLGSearchVC::kIdle);
  EXPECT_EQ(rows(page), 0);
  EXPECT_TRUE(page->searchBar()->isEditing());
  EXPECT_TRUE(driver->findByText(QStringLiteral("取消")));
  save(QStringLiteral("groups/member_search_idle"));
  // An empty keyword sends nothing.
  search(page, QString());
  // (The tip goes before the next state is pictured.)
  EXPECT_TRUE(tipShown(QStringLiteral("关键词不能为空!")));
  EXPECT_EQ(page->viewType(), ZQLGSearchVC::kIdle);
  EXPECT_TRUE(received(kSearch).isEmpty());
  // Nobody found: the empty view without a reload button.
  search(page, QStringLiteral("无此人"));
  EXPECT_EQ(page->viewType(), ZQLGSearchVC::kLoading);
  ASSERT_TRUE(driver->runUntil([&] { return settled(page); }));
  EXPECT_EQ(page->viewType(), ZQLGSearchVC::kNoResult);
  EXPECT_FALSE(page->emptyView()->isHidden());
  EXPECT_TRUE(page->emptyView()->reloadButton()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("没有找到这个成员")));
  save(QStringLiteral("groups/member_search_empty"));
  // Any failure: the error view and the network tip; its button searches again.
  failNext(kSearch, QStringLiteral("code=1"));
  search(page, QStringLiteral("南风"));
  ASSERT_TRUE(driver->runUntil([&] { return settled(page); }));
  EXPECT_EQ(page->viewType(), ZQLGSearchVC::kFailed);
  EXPECT_FALSE(page->errorView()->isHidden());
  EXPECT_TRUE(footer(page->tableView())->isHidden());
  EXPECT_TRUE(tipShows(QStringLiteral("无可用网络，请检查您的网络!")));
  save(QStringLiteral("groups/member_search_error"));
  // The keyword goes as typed, spaces and all.
  answerNext(kSearch, QStringLiteral("{\"status\":0,\"list\":[{\"userId\":1,\"nickName\":\"甲\"},{\"userId\":2,\"nickName\":\"乙\"}]}"));
  page->searchBar()->setText(QStringLiteral("  甲 "));
  ASSERT_TRUE(driver->tap(page->errorView()->reloadButton()));
  ASSERT_TRUE(driver->runUntil([&] { return settled(page); }));
  EXPECT_TRUE(hasParams(lastParams(kSearch), {{"groupId", 603}, {"keyWord", "  甲 "}, {"pageNum", 1}, {"pageSize", 10}}));
  EXPECT_EQ(rows(page), 3);
  // An empty keyword after results hides them.
  search(page, QString());
  EXPECT_EQ(page->viewType(), ZQLGSearchVC::kIdle);
  EXPECT_EQ(rows(page), 0);
  // "取消" leaves.
  page->cancelSearch();
  driver->settle();
  EXPECT_EQ(nav->topViewController(), group);
}

TEST_F(LGMemberSearchTest, ASingleResultOpensItsPageAndBackReturnsToTheGroup) {
  ZQLGSearchVC* page = openSearch();
  failNext(kSearch, QStringLiteral("hold=1"));
  search(page, QStringLiteral("南风"));
  driver->settle();
  EXPECT_FALSE(page->waitingView()->isHidden());
  save(QStringLiteral("groups/member_search_loading"));
  control(*service, QStringLiteral("/_test/reset"));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController()); }));
  auto* detail = qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController());
  EXPECT_TRUE(detail->isAutoPush());
  EXPECT_EQ(detail->member()->aId, 3003);
  EXPECT_EQ(detail->curGroup()->groupId, 603);
  // Behind it the list already shows the header and the one row.
  EXPECT_EQ(rows(page), 2);
  detail->onBackBarButtonItem();
  driver->settle();
  EXPECT_EQ(nav->topViewController(), group);
}

TEST_F(LGMemberSearchTest, PagesOneTwoThreeThenANewSearchStartsAtOne) {
  ZQLGSearchVC* page = openSearch();
  search(page, QStringLiteral("听友"));
  ASSERT_TRUE(driver->runUntil([&] { return settled(page); }));
  ASSERT_EQ(page->searchResults().size(), 10);
  ui::TableView* table = page->tableView();
  EXPECT_EQ(rows(page), 11);
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, 0}), 30);
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, 1}), 62);
  auto* cell = qobject_cast<ZQLGMemberListCell*>(driver->cellAt(table, {0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->roleIcon()->isHidden());
  EXPECT_EQ(cell->announcerNameLabel()->text(), QStringLiteral("听友小1"));
  save(QStringLiteral("groups/member_search_results"));
  EXPECT_EQ(footer(table)->state(), ZQRefreshFooter::State::Idle);
  for (int pageNum : {2, 3}) {
    page->loadNextPage();
    ASSERT_TRUE(driver->runUntil([&] { return page->curPage() == pageNum; }));
    EXPECT_TRUE(hasParams(lastParams(kSearch), {{"keyWord", "听友"}, {"pageNum", pageNum}}));
  }
  EXPECT_EQ(page->searchResults().size(), 22);
  EXPECT_EQ(footer(table)->state(), ZQRefreshFooter::State::NoMoreData);
  // A next page that comes back empty ends the list and keeps the page number.
  answerNext(kSearch, QStringLiteral("{\"status\":0,\"hasNext\":1,\"list\":[]}"));
  footer(table)->resetNoMoreData();
  page->loadNextPage();
  ASSERT_TRUE(driver->runUntil([&] { return footer(table)->state() == ZQRefreshFooter::State::NoMoreData; }));
  EXPECT_EQ(page->curPage(), 3);
  // A new search asks page 1 again.
  search(page, QStringLiteral("老"));
  ASSERT_TRUE(driver->runUntil([&] { return settled(page); }));
  EXPECT_TRUE(hasParams(lastParams(kSearch), {{"keyWord", "老"}, {"pageNum", 1}}));
  EXPECT_EQ(page->curPage(), 1);
  EXPECT_EQ(page->searchResults().size(), 2);
  // Its "hasNext" 0 ends the list at once.
  EXPECT_EQ(footer(table)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_FALSE(footer(table)->isHidden());
  // A row opens the member's page, back one screen.
  page->didSelectRowAtIndexPath(table, {0, 1});
  driver->settle();
  auto* detail = qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_FALSE(detail->isAutoPush());
  detail->onBackBarButtonItem();
  driver->settle();
  EXPECT_EQ(nav->topViewController(), page);
  // A failed next page keeps the list and says so.
  failNext(kSearch, QStringLiteral("code=1"));
  page->loadNextPage();
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("无可用网络，请检查您的网络!")); }));
  EXPECT_EQ(page->searchResults().size(), 2);
}

TEST_F(LGMemberSearchTest, ResultsOnANarrowScreen) {
  useProfile(DeviceProfile::phone320x568());
  ZQLGSearchVC* page = openSearch();
  EXPECT_EQ(page->searchBar()->frame().width(), 320 - 60);
  search(page, QStringLiteral("听友"));
  ASSERT_TRUE(driver->runUntil([&] { return settled(page); }));
  EXPECT_EQ(rows(page), 11);
  save(QStringLiteral("groups/member_search_results_320"));
}

TEST_F(LGMemberSearchTest, FollowsFromRowsAndTheNoticesOfFollowsElsewhere) {
  ZQLGSearchVC* page = openSearch();
  search(page, QStringLiteral("老"));
  ASSERT_TRUE(driver->runUntil([&] { return settled(page); }));
  ui::TableView* table = page->tableView();
  // 老周 is followed: a refused unfollow restores record and button and gives the reason.
  auto* cell = qobject_cast<ZQLGMemberListCell*>(driver->cellAt(table, {0, 1}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->member()->isFollow, 1);
  failNext(kFollow, QStringLiteral("code=1"));
  ASSERT_TRUE(driver->tap(cell->followButton()));
  driver->settle();
  ASSERT_TRUE(tapAlertText(QStringLiteral("确定")));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("操作失败")); }));
  EXPECT_EQ(cell->member()->isFollow, 1);
  EXPECT_EQ(cell->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  // "取消" in the confirmation sends nothing.
  const auto follows = received(kFollow).size();
  ASSERT_TRUE(driver->tap(cell->followButton()));
  driver->settle();
  ASSERT_TRUE(tapAlertText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(received(kFollow).size(), follows);
  // The avatar opens the personal centre.
  cell->tapAnnouncerAvatar();
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQPersonalCenterVC*>(nav->topViewController()));
  nav->popViewController(false);
  driver->settle();

  // A plain announcer record only brings its follow state; a member record takes the place.
  auto plain = std::make_shared<ZQAnnouncer>();
  plain->aId = 3001;
  plain->isFollow = 1;
  const auto notify = [](const std::shared_ptr<ZQAnnouncer>& a) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
                                             QVariantMap{{QString::fromLatin1(kNotificationAnnouncerFollowStateChange),
                                                          QVariant::fromValue(a)}});
  };
  const auto before = page->searchResults()[1];
  notify(plain);
  ASSERT_TRUE(driver->runUntil([&] { return page->searchResults()[1]->isFollow == 1; }));
  EXPECT_EQ(page->searchResults()[1], before);
  EXPECT_EQ(page->searchResults()[1]->memberType, 1u);
  auto member = std::make_shared<ZQListenerGroupMember>();
  member->aId = 3001;
  member->nickName = QStringLiteral("白露新名");
  notify(member);
  ASSERT_TRUE(driver->runUntil([&] { return page->searchResults()[1] == member; }));
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("白露新名"), page->view()));
  // Without network a follow says so and sends nothing.
  network->setDetail(0);
  cell = qobject_cast<ZQLGMemberListCell*>(driver->cellAt(table, {0, 1}));
  cell->didClickFollowButton();
  driver->settle();
  EXPECT_EQ(received(kFollow).size(), follows);
}

}  // namespace
}  // namespace zq::test::lg_member_search_test
