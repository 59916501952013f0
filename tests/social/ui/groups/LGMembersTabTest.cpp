// A group's members page against the local service, on the group screen of group 603
// whose president is the logged-in user 3001: the information and member rows, paging on
// a phone and a tablet, the empty and failed first pages, the officers' menu and what it
// does, following from the rows and the two notices the page hears. PNGs go to the output
// folder's "social/groups".
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQFollowManager.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQLGGroupInfoCell.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGMemberVC.h"
#include "social/ui/groups/ZQLGMenuView.h"
#include "social/ui/groups/ZQLGSearchCell.h"
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"
#include "social/ui/groups/ZQLGSearchVC.h"
#include "social/ui/groups/ZQListenerGroupPostView.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::lg_members_tab_test {
namespace {

const QString kUsers = QStringLiteral("/zzharu/group/getGroupUserList.action");
const QString kChange = QStringLiteral("/zzharu/group/addOrDeleteGroupUser.action");
const QString kFollow = QStringLiteral("/zzharu/snsresource/addFollower.action");

class LGMembersTabTest : public SocialUiTest {
 protected:
  // The group screen of group 603 and its members page once the first page is in.
  ZQLGMemberVC* openMembers(int members = 4) {
    group = new ZQListenerGroupTopVC(603);
    showPushed(group);
    auto* page = qobject_cast<ZQLGMemberVC*>(group->subViewControllers().value(3));
    EXPECT_TRUE(page);
    if (!page) return nullptr;
    EXPECT_TRUE(driver->runUntil([&] { return page->memberData().size() == members; }));
    driver->settle();
    return page;
  }
  // The members tab chosen on the group screen's bar.
  ZQLGMemberVC* showMembersTab(ZQLGMemberVC* page) {
    EXPECT_TRUE(driver->tapText(QStringLiteral("42\n成员")));
    driver->settle();
    return page;
  }
  // Scrolls up by `y` past the group's information, so the member rows are on screen, as a
  // finger does: the group's header goes first until its bar pins under the navigation bar,
  // then the list moves on by the rest.
  void scrollToMembers(ZQLGMemberVC* page, double y = 420) {
    const double pinned = 64;  // the segment bar's place under the navigation bar
    const double header = std::min(y, group->segTabBar()->frame().y() - pinned);
    driver->dragTo(group->scrollView(), QPointF(0, header));
    driver->settle();
    if (y > header) {
      EXPECT_DOUBLE_EQ(group->segTabBar()->frame().y(), pinned) << "the bar pins first";
    }
    driver->dragTo(page->tableView(), QPointF(0, y - header));
    driver->settle();
  }
  ZQLGMemberListCell* row(ZQLGMemberVC* page, int index) {
    return qobject_cast<ZQLGMemberListCell*>(driver->cellAt(page->tableView(), {1, index + 2}));
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  int sent(const QString& path) { return int(received(path).size()); }
  // Taps the row of member `index` and gives the menu it opens (null when none opened).
  ZQLGMenuView* tapMember(ZQLGMemberVC* page, int index) {
    ZQLGMemberListCell* cell = row(page, index);
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    page->didSelectRowAtIndexPath(page->tableView(), page->tableView()->indexPathForCell(cell));
    driver->settle();
    return page->menuView();
  }
  ZQListenerGroupTopVC* group = nullptr;
};

TEST_F(LGMembersTabTest, InformationAndMemberRowsThenPagingToTheEnd) {
  ZQLGMemberVC* page = showMembersTab(openMembers());
  ui::TableView* table = page->tableView();
  EXPECT_EQ(page->titleData(), (QStringList{"听友会名称", "创建时间", "听友会分类", "听友会介绍"}));
  EXPECT_EQ(page->infoData(), (QStringList{"夜读会主理人", "2016-11-01", "读书", "一起听书"}));
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  EXPECT_EQ(table->numberOfRowsInSection(1), 6);
  // Heights: the multi-line rows measure their value within screen width − 136.
  const struct {
    ui::IndexPath path;
    double height;
  } heights[] = {
      {{0, 0}, 44}, {{0, 1}, ZQLGGroupInfoCell::infoTextHeight("夜读会主理人") + 28}, {{0, 2}, 44},
      {{0, 3}, ZQLGGroupInfoCell::infoTextHeight("读书") + 28}, {{0, 4}, ZQLGGroupInfoCell::infoTextHeight("一起听书") + 28},
      {{0, 5}, 10}, {{1, 0}, 44}, {{1, 1}, 62}, {{1, 2}, 62}, {{1, 5}, 62},
  };
  for (const auto& h : heights) EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, h.path), h.height) << h.path.row;
  auto* name = qobject_cast<ZQLGGroupInfoCell*>(driver->cellAt(table, {0, 1}));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->infoLabel()->frame().x(), 106);
  EXPECT_EQ(name->bottomLine()->frame().bottom(), page->heightForRowAtIndexPath(table, {0, 1}));
  EXPECT_TRUE(qobject_cast<ZQLGGroupInfoCell*>(driver->cellAt(table, {0, 4}))->bottomLine()->isHidden());
  EXPECT_TRUE(qobject_cast<ZQLGSearchCell*>(driver->cellAt(table, {1, 1})));
  // Office marks: the president and the vice-president.
  EXPECT_FALSE(row(page, 0)->roleIcon()->isHidden());
  EXPECT_FALSE(row(page, 1)->roleIcon()->isHidden());
  EXPECT_TRUE(row(page, 2)->roleIcon()->isHidden());
  save(QStringLiteral("groups/members_tab"));
  // Four members on a phone leave the footer active; the next page asks after the
  // fourth member's active time and, empty, ends the list.
  ZQRefreshFooter* f = footer(table);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->state(), ZQRefreshFooter::State::Idle);
  page->loadMoreMembers();
  ASSERT_TRUE(driver->runUntil([&] { return f->state() == ZQRefreshFooter::State::NoMoreData; }));
  EXPECT_TRUE(hasParams(lastParams(kUsers), {{"groupId", 603}, {"size", 10}, {"referId", "3000000000123"}, {"opType", "T"}}));
  EXPECT_EQ(page->memberData().size(), 4);
  // Without network the footer only says so.
  network->setDetail(0);
  const int before = sent(kUsers);
  page->loadMoreMembers();
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("无可用网络，请检查您的网络!")); }));
  EXPECT_EQ(sent(kUsers), before);
}

// The floating "+" stands over the right end of the member rows: scrolled to its end, the
// list leaves the last member's follow button clear of it.
TEST_F(LGMembersTabTest, TheLastMembersFollowButtonScrollsClearOfThePlus) {
  ZQLGMemberVC* page = showMembersTab(openMembers());
  ASSERT_TRUE(scrollGroupPageToEnd(group, page->tableView()));
  ZQLGMemberListCell* last = row(page, 3);
  ASSERT_TRUE(last);
  ui::Button* follow = last->followButton();
  ASSERT_TRUE(driver->isVisibleOnScreen(follow));
  EXPECT_EQ(follow->titleForState(ui::StateNormal), "加关注");
  ui::Button* plus = group->postView()->postButton();
  const QRectF followRect = follow->convertRectTo(follow->bounds(), nullptr);
  const QRectF plusRect = plus->convertRectTo(plus->bounds(), nullptr);
  EXPECT_LE(followRect.bottom(), plusRect.top()) << "加关注 at y " << followRect.top() << "–" << followRect.bottom()
                                                 << ", the + from " << plusRect.top();
  save(QStringLiteral("groups/members_tab_end"));
}

TEST_F(LGMembersTabTest, NarrowScreenKeepsTheRowsToItsWidth) {
  useProfile(DeviceProfile::phone320x568());
  ZQLGMemberVC* page = showMembersTab(openMembers());
  scrollToMembers(page);
  ZQLGMemberListCell* vice = row(page, 1);
  ASSERT_TRUE(vice);
  EXPECT_EQ(vice->roleIcon()->frame(), QRectF(290, 0, 30, 13));
  auto* info = qobject_cast<ZQLGGroupInfoCell*>(driver->cellAt(page->tableView(), {0, 4}));
  ASSERT_TRUE(info);
  EXPECT_DOUBLE_EQ(info->infoLabel()->frame().width(), 320 - 136);
  save(QStringLiteral("groups/members_tab_320"));
}

TEST_F(LGMembersTabTest, TabletAsksTwentyThenTen) {
  useProfile(DeviceProfile::tablet768x1024());
  ZQLGMemberVC* page = openMembers(20);
  EXPECT_TRUE(hasParams(lastParams(kUsers), {{"size", 20}, {"referId", 0}, {"opType", "H"}}));
  EXPECT_EQ(footer(page->tableView())->state(), ZQRefreshFooter::State::Idle);
  page->loadMoreMembers();
  ASSERT_TRUE(driver->runUntil([&] { return page->memberData().size() == 30; }));
  EXPECT_TRUE(hasParams(lastParams(kUsers), {{"size", 10}, {"opType", "T"}}));
}

TEST_F(LGMembersTabTest, AnEmptyGroupAndAFailedFirstPageWithItsReload) {
  answerNext(kUsers, QStringLiteral("{\"status\":0,\"list\":[]}"));
  ZQLGMemberVC* page = openMembers(0);
  ASSERT_TRUE(driver->runUntil([&] { return sent(kUsers) == 1; }));
  driver->settle();
  showMembersTab(page);
  ASSERT_TRUE(driver->runUntil([&] { return page->viewType() == ZQLGBaseVC::kViewContent; }));
  driver->settle();
  ui::TableView* table = page->tableView();
  // Header, the four lines, the gap, the members header and the search entry.
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  EXPECT_EQ(table->numberOfRowsInSection(1), 2);

  // A failed first page with nobody held shows the error row at the loading row's height.
  failNext(kUsers, QStringLiteral("code=1"));
  page->reloadDataWithError(nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return page->viewType() == ZQLGBaseVC::kViewError; }));
  driver->settle();
  EXPECT_EQ(table->numberOfRowsInSection(1), 1);
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {1, 0}), Device::profile().height - 109);
  scrollToMembers(page, 400);
  ASSERT_TRUE(page->errorView());
  EXPECT_TRUE(driver->findByText(QStringLiteral("网络连接失败"), page->view()));
  save(QStringLiteral("groups/members_tab_error"));
  // The state views outlive the rows that held them.
  page->setViewType(ZQLGBaseVC::kViewLoading);
  driver->settle();
  page->setViewType(ZQLGBaseVC::kViewError);
  driver->settle();
  ASSERT_TRUE(page->errorView() && page->waitingView());
  EXPECT_TRUE(driver->isVisibleOnScreen(page->errorView()->reloadButton()));
  ASSERT_TRUE(driver->tap(page->errorView()->reloadButton()));
  ASSERT_TRUE(driver->runUntil([&] { return page->memberData().size() == 4; }));
  EXPECT_EQ(page->viewType(), ZQLGBaseVC::kViewContent);
  // A failure with members held keeps them.
  failNext(kUsers, QStringLiteral("code=1"));
  ZQErrorPtr error;
  bool done = false;
  page->reloadDataWithError([&](const ZQErrorPtr& e) { error = e, done = true; });
  ASSERT_TRUE(driver->runUntil([&] { return done; }));
  EXPECT_TRUE(error);
  EXPECT_EQ(page->memberData().size(), 4);
  EXPECT_EQ(page->viewType(), ZQLGBaseVC::kViewContent);
}

TEST_F(LGMembersTabTest, PresidentsMenuDismissesAppointsAndRemoves) {
  ZQLGMemberVC* page = showMembersTab(openMembers());
  scrollToMembers(page);
  // The viewer's own row opens the member page, whose back returns to the group screen.
  EXPECT_FALSE(tapMember(page, 0));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController()); }));
  auto* own = qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController());
  EXPECT_TRUE(own->isAutoPush());
  EXPECT_FALSE(group->didClickBackItem());
  own->onBackBarButtonItem();
  driver->settle();
  EXPECT_EQ(nav->topViewController(), group);

  // The vice-president: dismissal at once, without confirmation.
  ZQLGMenuView* menu = tapMember(page, 1);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->items(), (QStringList{"移出听友会", "取消副会长", "查看详情"}));
  // With room above the row the menu stands over the row before it, its pointer down on
  // the row's top edge: the row it acts on stays in sight.
  const double rowTop = row(page, 1)->convertPointTo(QPointF(0, 0), window.get()).y();
  EXPECT_EQ(menu->direction(), 1);
  EXPECT_DOUBLE_EQ(menu->frame().bottom(), rowTop);
  save(QStringLiteral("groups/members_menu_above"));
  ASSERT_TRUE(driver->tap(menu->middleButton()));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("已取消设置副会长")); }));
  EXPECT_TRUE(hasParams(lastParams(kChange), {{"groupId", 603}, {"userId", 3002}, {"opType", 4}}));
  EXPECT_EQ(page->memberData()[1]->memberType, 3u);
  driver->settle();
  EXPECT_TRUE(row(page, 1)->roleIcon()->isHidden());
  // Now a plain member: appointment after "确定".
  menu = tapMember(page, 1);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->items(), (QStringList{"移出听友会", "设为副会长", "查看详情"}));
  ASSERT_TRUE(driver->tap(menu->middleButton()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  ASSERT_TRUE(driver->runUntil([&] { return page->memberData()[1]->memberType == 2; }));
  EXPECT_TRUE(hasParams(lastParams(kChange), {{"opType", 3}}));
  // A refused change shows the service's message and changes nothing.
  failNext(kChange, QStringLiteral("code=1"));
  menu = tapMember(page, 1);
  ASSERT_TRUE(menu);
  ASSERT_TRUE(driver->tap(menu->middleButton()));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("操作失败")); }));
  EXPECT_EQ(page->memberData()[1]->memberType, 2u);

  // Removal: confirmed, reloaded from the first page, and the group screen counts one less.
  page->loadMoreMembers();
  ASSERT_TRUE(driver->runUntil([&] { return footer(page->tableView())->state() == ZQRefreshFooter::State::NoMoreData; }));
  const qint64 count = group->groupDetail()->userCount;
  const int pages = sent(kUsers);
  // (The fourth row is below the screen's edge; its menu is answered as a tap would.)
  menu = tapMember(page, 3);
  ASSERT_TRUE(menu);
  menu->didClickButton(menu->leftButton());
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("被移出后的成员不能再加入听友会,确定把该用户移出听友会?")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("已经将陈墨移出听友会")); }));
  EXPECT_TRUE(hasParams(lastParams(kChange), {{"userId", 3004}, {"opType", 5}}));
  // The first page again (a footer in view may have asked for the next one too).
  ASSERT_TRUE(driver->runUntil([&] {
    const QJsonArray asked = received(kUsers);
    for (qsizetype i = pages; i < asked.size(); ++i) {
      const QJsonObject r = asked[i].toObject();
      if (r.value("query").toObject().value("opType").toString() == "H" ||
          r.value("form").toObject().value("opType").toString() == "H") {
        return true;
      }
    }
    return false;
  }));
  EXPECT_EQ(group->groupDetail()->userCount, count - 1);
  // The view item opens the member page; a tap outside only closes the menu.
  menu = tapMember(page, 2);
  ASSERT_TRUE(menu);
  ASSERT_TRUE(driver->tap(menu->rightButton()));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController()); }));
  EXPECT_EQ(qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController())->member()->aId, 3003);
}

TEST_F(LGMembersTabTest, VicePresidentsMenuAndTheMenuPlaces) {
  ZQLGMemberVC* page = showMembersTab(openMembers());
  scrollToMembers(page);
  group->groupDetail()->role = 2;
  // Officers' rows open their pages; a plain member offers remove and view.
  EXPECT_FALSE(tapMember(page, 1));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQLGSearchResultDetailVC*>(nav->topViewController()); }));
  nav->popToViewController(group, false);
  driver->settle();
  ZQLGMenuView* menu = tapMember(page, 2);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->items(), (QStringList{"移出听友会", "查看详情"}));
  EXPECT_EQ(menu->frame().width(), 285);
  EXPECT_EQ(menu->frame().x(), (Device::profile().width - 285) / 2);
  driver->tapAt(QPointF(5, 5));
  driver->settle();
  EXPECT_FALSE(page->menuView());
  // Members and outsiders get no menu.
  for (quint64 role : {3u, 4u, 5u}) {
    group->groupDetail()->role = role;
    EXPECT_FALSE(tapMember(page, 2));
    nav->popToViewController(group, false);
    driver->settle();
  }
}

// A refused follow puts back the row that shows the member when the reply comes: reloaded
// while the request was out, the list can give the member another cell (the one tapped
// taken for another row), bound while its record held the state asked for.
TEST_F(LGMembersTabTest, ARefusedFollowPutsBackTheRowThatShowsTheMemberWhenItComes) {
  ZQLGMemberVC* page = showMembersTab(openMembers());
  scrollToMembers(page);
  holdNext(kFollow, QStringLiteral("code=1"));
  ZQLGMemberListCell* tapped = row(page, 3);
  ASSERT_TRUE(tapped);
  ASSERT_EQ(page->memberData()[3]->isFollow, 0);
  tapped->didClickFollowButton();
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kFollow) == 1; }));
  // The reload puts the rows' cells back in the table's pool; the one tapped is taken from
  // it before the rows are laid out again.
  ui::TableView* table = page->tableView();
  table->reloadData();
  QList<ui::TableViewCell*> taken;
  while (!taken.contains(tapped)) {
    ui::TableViewCell* cell = table->dequeueReusableCell(tapped->reuseIdentifier());
    if (!cell) break;
    taken << cell;
  }
  ASSERT_TRUE(taken.contains(tapped));
  table->layoutIfNeeded();
  driver->settle();
  ZQLGMemberListCell* bound = row(page, 3);
  ASSERT_TRUE(bound);
  ASSERT_NE(bound, tapped) << "the member came back in the cell tapped";
  EXPECT_EQ(bound->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  release(kFollow);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("操作失败")); }));
  EXPECT_EQ(page->memberData()[3]->isFollow, 0);
  EXPECT_EQ(row(page, 3)->followButton()->titleForState(ui::StateNormal), QStringLiteral("加关注"));
  // Tapped again, it asks to follow, as its button says.
  row(page, 3)->didClickFollowButton();
  EXPECT_EQ(page->memberData()[3]->isFollow, 1);
}

TEST_F(LGMembersTabTest, FollowingFromTheRowsAndTheNoticesThePageHears) {
  ZQLGMemberVC* page = showMembersTab(openMembers());
  scrollToMembers(page);
  // Follow: the button at once, the tip once accepted. (The rows' buttons are below the
  // screen's edge under the group's header: their action is called as a tap makes it.)
  // An accepted follow is announced, and the page reloads its rows, which can hand them
  // round its cells: each row's cell is looked up when it is tapped or looked at.
  ZQLGMemberListCell* cell = row(page, 2);
  cell->didClickFollowButton();
  EXPECT_EQ(cell->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  EXPECT_EQ(page->memberData()[2]->isFollow, 1);
  EXPECT_EQ(row(page, 2)->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  // A refused follow puts record and button back and says why.
  failNext(kFollow, QStringLiteral("code=1"));
  row(page, 3)->didClickFollowButton();
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("操作失败")); }));
  EXPECT_EQ(page->memberData()[3]->isFollow, 0);
  EXPECT_EQ(row(page, 3)->followButton()->titleForState(ui::StateNormal), QStringLiteral("加关注"));
  // Declining the unfollow keeps the member followed.
  ASSERT_EQ(page->memberData()[1]->isFollow, 1);
  row(page, 1)->didClickFollowButton();
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(page->memberData()[1]->isFollow, 1);
  EXPECT_EQ(row(page, 1)->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  // Without network: the tip only.
  network->setDetail(0);
  const int follows = sent(kFollow);
  row(page, 3)->didClickFollowButton();
  driver->settle();
  EXPECT_EQ(sent(kFollow), follows);
  // Nothing was asked, so the record keeps what it had.
  EXPECT_EQ(page->memberData()[3]->isFollow, 0);
  network->setDetail(2);

  // A follow made elsewhere copies its follow state into the first member of that id.
  auto elsewhere = std::make_shared<ZQAnnouncer>();
  elsewhere->aId = 3004;
  elsewhere->isFollow = 1;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
                                           QVariantMap{{QString::fromLatin1(kNotificationAnnouncerFollowStateChange),
                                                        QVariant::fromValue(elsewhere)}});
  ASSERT_TRUE(driver->runUntil([&] { return page->memberData()[3]->isFollow == 1; }));
  driver->settle();
  EXPECT_EQ(row(page, 3)->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  // A change on a member's page reloads the first page.
  const int pages = sent(kUsers);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLGMemberStatusChangeNotice));
  EXPECT_TRUE(driver->runUntil([&] { return sent(kUsers) > pages; }));
  // The search entry opens the member search of this group.
  page->didSelectRowAtIndexPath(page->tableView(), {1, 1});
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQLGSearchVC*>(nav->topViewController()); }));
  EXPECT_EQ(qobject_cast<ZQLGSearchVC*>(nav->topViewController())->curGroup()->groupId, 603);
}

TEST_F(LGMembersTabTest, MenuBelowARowNearTheTopOfThePage) {
  // The members page of the group screen, scrolled until the second member's row is at
  // the top of the list under the pinned bar: no room above, so the menu opens below the
  // row with its pointer up. (A tablet's twenty members make the list long enough.)
  useProfile(DeviceProfile::tablet768x1024());
  ZQLGMemberVC* page = showMembersTab(openMembers(20));
  ASSERT_TRUE(page);
  ui::TableView* table = page->tableView();
  const QRectF second = table->rectForRowAtIndexPath({1, 3});
  scrollToMembers(page, group->segTabBar()->frame().y() - 64 + second.y() - 20);
  ASSERT_DOUBLE_EQ(second.y() - table->contentOffset().y(), 20);
  ZQLGMenuView* menu = tapMember(page, 1);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->direction(), 0);
  EXPECT_DOUBLE_EQ(menu->frame().y(), row(page, 1)->convertRectTo(row(page, 1)->bounds(), window.get()).bottom());
  save(QStringLiteral("groups/members_menu_below"));
}

TEST_F(LGMembersTabTest, AThousandMembersWithOddFieldsAndLongNames) {
  // Group 609's first page: 1,000 members, three of them with 1,000-character names or
  // fields of the wrong type, among elements that are not members at all.
  auto* page = new ZQLGMemberVC;
  showPushed(page);
  auto detail = std::make_shared<ZQListenerGroupDetail>();
  detail->groupId = 609;
  detail->role = 1;
  detail->groupName = QString(1000, QChar(u'名'));
  detail->groupDesc = QString(1000, QChar(u'介'));
  page->setGroupDetail(detail);
  ASSERT_TRUE(driver->runUntil([&] { return page->memberData().size() >= 1000; }));
  driver->settle();
  ui::TableView* table = page->tableView();
  // The long introduction takes as many lines as it needs; the long name is cut to the row.
  EXPECT_GT(page->heightForRowAtIndexPath(table, {0, 4}), 200);
  ZQLGMemberListCell* longName = row(page, 0);
  ASSERT_TRUE(longName);
  EXPECT_LE(longName->announcerNameLabel()->frame().width(), Device::profile().width - 120);
  EXPECT_TRUE(row(page, 1)->roleIcon()->isHidden() || row(page, 1)->member()->memberType == 2);
  const int last = table->numberOfRowsInSection(1) - 1;
  ASSERT_TRUE(driver->cellAt(table, {1, last}));
  driver->settle();
  EXPECT_TRUE(driver->runUntil([&] { return footer(table)->state() != ZQRefreshFooter::State::Refreshing; }));
}

}  // namespace
}  // namespace zq::test::lg_members_tab_test
