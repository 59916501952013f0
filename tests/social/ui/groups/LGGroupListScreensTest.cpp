// The group list screens against the local service: the group rows (the grid of six and
// the one-group row), the all-groups page in each of its show types, the my-groups page in
// each of its states, and the listener-groups screen that holds both pages. PNGs go to the
// output folder's "social/groups".
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/ui/groups/ZQAllListenerGroupVCModel.h"
#include "social/ui/groups/ZQDiscoveryVCModel.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQPersonCenterActivityVC.h"
#include "social/ui/groups/ZQRecommendGroupItem.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQSquareListCell.h"
#include "social/ui/groups/ZQAllListenerGroupVC.h"
#include "social/ui/groups/ZQMyListenerGroupVC.h"
#include "social/ui/groups/ZQMyListenerGroupVCModel.h"
#include "social/ui/groups/ZQRecommendGroupCell.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::lg_group_list_screens_test {
namespace {

const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kGroupList = QStringLiteral("/zzharu/group/getGroupList.action");
// The two names below label the lists inside a batch reply. They differ in size and type: the
// recommended list is asked for as 6 groups of type 1, the hot list as 10 groups of type 2. The 6
// fills the grid, and the 10 is why a shorter hot list ends load-more in the cases below.
const QString kRecommendName = QStringLiteral("/zzharu/group/getRecommendList.action?opType=H&referId=0&size=6&type=1");
const QString kHotName = QStringLiteral("/zzharu/group/getRecommendList.action?opType=H&referId=0&size=10&type=2");

// The name is built from the id, so an expected label can be read off the id: group(16) is titled
// 会16. Fields not set here keep the model's own defaults.
std::shared_ptr<ZQListenerGroupDetail> group(qint64 id) {
  auto g = std::make_shared<ZQListenerGroupDetail>();
  g->groupId = id;
  g->groupName = QStringLiteral("会%1").arg(id);
  return g;
}

// Ids are consecutive from `first`: groups(11, 7) holds 11 to 17. A count of 0 gives an empty
// list.
ZQList<ZQListenerGroupDetail> groups(qint64 first, int count) {
  ZQList<ZQListenerGroupDetail> out;
  for (int i = 0; i < count; ++i) out.append(group(first + i));
  return out;
}

// Builds one list reply as text, not as a JSON object, because gatewayReply puts it into the batch
// as a string value. Ids run up from `first`, and the covers cycle through ten pictures, so item
// 10 shares the picture of item 0. A count of 0 still gives a successful reply with an empty list,
// which differs from a refusal.
QString groupsResult(qint64 first, int count) {
  QJsonArray array;
  for (int i = 0; i < count; ++i) {
    array.append(QJsonObject{{"groupId", first + i}, {"groupName", QStringLiteral("热门%1").arg(first + i)},
                             {"userCount", 10 + i}, {"contentCount", 3}, {"description", "简介"},
                             {"cover", QStringLiteral("%1/files/images/cover-%2.bmp").arg(sharedService()->baseUrl()).arg(i % 10 + 1)}});
  }
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", array}}).toJson(QJsonDocument::Compact));
}

// Wraps two list replies into one successful batch. Each result stays a string, so its quotes are
// escaped here and the reader has to parse twice: first the batch, then the result it finds under
// a name. The hot list comes first in the array and the recommended one second, the reverse of
// their order on the page.
QString gatewayReply(const QString& hot, const QString& recommended) {
  const QJsonArray list{QJsonObject{{"name", kHotName}, {"result", hot}},
                        QJsonObject{{"name", kRecommendName}, {"result", recommended}}};
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact));
}

// Each test starts with an emptied group table and its own request baseline. Both matter because
// stored lists can answer a load without a request, and the service's counters carry on from one
// test to the next.
class LGGroupListScreensTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // The table is created before it is cleared, so that clearing has a table to work on. The base
    // SetUp runs before either of them.
    ZQCacheHelper::createListenerGroupsTable();
    ZQKeyValueStoreHelper::store()->clearTable(QString::fromLatin1(ZQCacheHelper::kListenerGroupsTable));
    for (const QString& path : {kGateway, kGroupList}) m_base.insert(path, ActionTestSupport::arrived(path));
  }
  // Requests of `path` that reached the service during this test.
  int arrived(const QString& path) const { return ActionTestSupport::arrived(path) - m_base.value(path); }
  // Request counts per path as they stood at the end of SetUp. A path missing from that loop reads
  // as 0 here, so arrived() would then return the total count and not this test's share; add a new
  // path to the loop before counting it.
  QMap<QString, int> m_base;
  ZQPersonCenterActivityVC* openScreen() {
    auto* screen = new ZQPersonCenterActivityVC;
    showPushed(screen);
    return screen;
  }
  // The all-groups page once its first load has ended.
  ZQAllListenerGroupVC* allPage(ZQPersonCenterActivityVC* screen) {
    ZQAllListenerGroupVC* page = screen->allActivityVC();
    // A wait that runs out fails the test, but the page is still returned, since the function has
    // to give a value and an ASSERT cannot be used in it. Callers therefore check the show type
    // themselves. Do not use this helper while a reply is held: it waits for the loading state to
    // end.
    EXPECT_TRUE(driver->runUntil([&] { return page->showType() != ZQAllListenerGroupVC::kLoading; }));
    driver->settle();
    return page;
  }
  int rows(ui::TableView* t) { return t->numberOfRowsInSection(0); }
  // The group rows on screen under `root` that still show the placeholder cover.
  int placeholderCovers(ui::View* root) {
    // Rows scrolled out of view are skipped, so a result of 0 speaks for the visible rows alone.
    // The test goes by the image's name, and it is meaningful after picturesArrived, when covers
    // have had their chance to replace the placeholder.
    int count = 0;
    for (ZQSquareListCell* row : driver->findAll<ZQSquareListCell>(root))
      if (driver->isVisibleOnScreen(row) && row->coverImage()->image().name() == QStringLiteral("square_default")) ++count;
    return count;
  }
};

// checkData is called without a page, so this test needs no fixture or service. The network flag
// decides between empty and error when both lists are missing; with at least one list present, the
// lists choose the type even when the network is off.
TEST(LGAllGroupsShowType, FromTheListsAndTheNetwork) {
  using V = ZQAllListenerGroupVC;
  const struct {
    bool rec, hot, net;
    qint64 want;
  } cases[] = {{false, false, true, V::kEmpty}, {false, false, false, V::kError}, {true, false, true, V::kRecommendOnly},
               {true, false, false, V::kRecommendOnly}, {false, true, true, V::kHotOnly}, {true, true, false, V::kBoth}};
  for (const auto& c : cases) EXPECT_EQ(V::checkData(c.rec, c.hot, c.net), c.want) << c.rec << c.hot << c.net;
}

TEST_F(LGGroupListScreensTest, GroupGridAndRowAtThreeHundredTwentyPoints) {
  useProfile(DeviceProfile::phone320x568());
  // The cell stands alone, outside a table, so the test gives it a frame and asks for the layout
  // before it reads tile frames.
  ZQRecommendGroupCell grid;
  ASSERT_EQ(grid.items().size(), 6);
  grid.setFrame(QRectF(0, 0, 320, ZQRecommendGroupCell::cellHeight()));
  grid.layoutIfNeeded();
  // Three tiles and four gaps of 8 share the width: (320 - 4 * 8) / 3 = 96 per tile, so the
  // columns start at 8, 8 + 104 = 112 and 216. A tile is 96 of cover plus 47 of text, 143 high,
  // and the second row starts at 143 + 10 = 153.
  const double xs[] = {8, 112, 216};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(grid.items()[i]->frame(), QRectF(xs[i % 3], i < 3 ? 0 : 153, 96, 143)) << i;
  }
  EXPECT_DOUBLE_EQ(ZQRecommendGroupCell::cellHeight(), (96 + 47) * 2 + 10);
  // A tap before any list hands over no group.
  int taps = 0;
  // Starts as a real group, so that the null check below proves the handler was called with null
  // and not merely that the variable was left alone.
  std::shared_ptr<ZQListenerGroupDetail> tapped = group(-1);
  grid.setSelectItemHandler([&](const std::shared_ptr<ZQListenerGroupDetail>& g) { ++taps, tapped = g; });
  // Tiles are addressed by tag, counted from kFirstTag, so + 4 is the fifth tile.
  grid.tapItem(ZQRecommendGroupCell::kFirstTag + 4);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tapped, nullptr);
  // Five groups are ignored; seven show their first six.
  grid.setDataSource(groups(1, 5));
  EXPECT_TRUE(grid.dataSource().isEmpty());
  EXPECT_TRUE(grid.items()[0]->titleLabel()->text().isEmpty());
  grid.setDataSource(groups(11, 7));
  // The whole list is kept even though six tiles show: ids 11 to 17 are stored, the last tile
  // shows 16, and 17 has no tile.
  EXPECT_EQ(grid.dataSource().size(), 7);
  EXPECT_EQ(grid.items()[5]->titleLabel()->text(), QStringLiteral("会16"));
  // A list too short for the grid leaves the former one in place, both in the labels and for taps.
  // The fifth tile therefore still hands over 11 + 4 = 15, not 25.
  grid.setDataSource(groups(21, 5));
  EXPECT_EQ(grid.items()[0]->titleLabel()->text(), QStringLiteral("会11"));
  grid.tapItem(ZQRecommendGroupCell::kFirstTag + 4);
  ASSERT_TRUE(tapped);
  EXPECT_EQ(tapped->groupId, 15);
  // A long name keeps to two lines under the cover.
  auto longName = groups(31, 6);
  longName[0]->groupName = QString(1000, QChar(u'长'));
  grid.setDataSource(longName);
  // The title sits 6 below the 96 high cover. With at most 37 of height it ends by 96 + 6 + 37 =
  // 139, clear of the bottom line at 142, which is the last point of the 143 high tile.
  const QRectF title = grid.items()[0]->titleLabel()->frame();
  EXPECT_EQ(title.topLeft(), QPointF(5, 96 + 6));
  EXPECT_LE(title.height(), 37);
  EXPECT_EQ(grid.items()[0]->bottomLine()->frame(), QRectF(0, 142, 96, 1));

  ZQSquareListCell row;
  row.setFrame(QRectF(0, 0, 320, ZQSquareListCell::cellHeight()));
  auto g = group(1);
  // The two counts lie on either side of the switch to 万 (ten thousand): 12345 / 10000 is shown
  // with one decimal as 1.2万, while 9999 is still written out in full.
  g->topicCount = 12345;
  g->userCount = 9999;
  g->groupDesc = QStringLiteral("一起听书");
  row.setDataSource(g);
  row.layoutIfNeeded();
  EXPECT_EQ(row.infoLabel1()->text(), QStringLiteral("帖子:1.2万"));
  EXPECT_EQ(row.infoLabel2()->text(), QStringLiteral("成员:9999"));
  EXPECT_EQ(row.descLabel()->text(), QStringLiteral("一起听书"));
  // By default the line starts under the title. The last row of a list is the exception, which the
  // my-groups test checks.
  EXPECT_DOUBLE_EQ(row.bottomLine()->frame().x(), row.titleLabel()->frame().x());
  // Another kind of record is kept and changes nothing shown.
  row.setDataSource(std::make_shared<ZQBaseModel>());
  EXPECT_EQ(row.titleLabel()->text(), QStringLiteral("会1"));
  // The labels still show group 1 here while group() is null, so what a row displays is no proof
  // that it holds a group.
  EXPECT_FALSE(row.group());
}

TEST_F(LGGroupListScreensTest, AllGroupsBothListsRowsTapsAndLoadMore) {
  for (const DeviceProfile& profile : {DeviceProfile::phone375x667(), DeviceProfile::phone320x568()}) {
    useProfile(profile);
    // The first pass stores its lists. Without clearing them, the second profile could be answered
    // from those records instead of by a new load.
    ZQKeyValueStoreHelper::store()->clearTable(QString::fromLatin1(ZQCacheHelper::kListenerGroupsTable));
    const double w = profile.width;
    SCOPED_TRACE(w);
    auto* screen = openScreen();
    ZQAllListenerGroupVC* page = allPage(screen);
    ASSERT_EQ(page->showType(), ZQAllListenerGroupVC::kBoth);
    ui::TableView* table = page->tableView();
    // 13 rows: a header, the grid, the hot header and ten hot groups. A hot group's row is
    // therefore its index plus 3.
    ASSERT_EQ(rows(table), 13);
    // The grid's height follows the screen width: at 320 it is (96 + 47) * 2 + 10 = 296, and at
    // 375 the tiles are 343 / 3 wide, which gives about 332.67.
    EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, 1}), ((w - 32) / 3 + 47) * 2 + 10);
    EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, 0}), 48);
    EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, 3}), 85);
    auto* head = qobject_cast<ZQSectionHeaderCell*>(driver->cellAt(table, {0, 2}));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->titleLabel()->text(), QStringLiteral("热门听友会"));
    EXPECT_EQ(footer(table)->state(), ZQRefreshFooter::State::Idle);
    ASSERT_TRUE(picturesArrived(*driver));
    save(QStringLiteral("groups/all_groups_both_%1").arg(int(w)));
    // Three more hot groups, then no more.
    page->loadMoreData();
    // 13 + 3 = 16. Three is less than the ten asked for, so the footer turns to its no-more state.
    ASSERT_TRUE(driver->runUntil([&] { return rows(table) == 16; }));
    EXPECT_EQ(footer(table)->state(), ZQRefreshFooter::State::NoMoreData);
    // The first hot row opens the first hot group; a grid tile its group.
    ASSERT_TRUE(driver->tap(driver->cellAt(table, {0, 3})));
    ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQListenerGroupTopVC*>(nav->topViewController()); }));
    EXPECT_EQ(qobject_cast<ZQListenerGroupTopVC*>(nav->topViewController())->groupId(), 711);
    // Popped without animation, so the table is back on top before the grid is looked up and
    // tapped.
    nav->popViewController(false);
    driver->settle();
    auto* grid = qobject_cast<ZQRecommendGroupCell*>(driver->cellAt(table, {0, 1}));
    ASSERT_TRUE(grid);
    // The tile is tapped through the cell itself. Index 2 is the third recommended group, 703.
    grid->tapItem(ZQRecommendGroupCell::kFirstTag + 2);
    driver->settle();
    ASSERT_TRUE(qobject_cast<ZQListenerGroupTopVC*>(nav->topViewController()));
    EXPECT_EQ(qobject_cast<ZQListenerGroupTopVC*>(nav->topViewController())->groupId(), 703);
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(LGGroupListScreensTest, AllGroupsOtherShowTypesAndTheNoticeAfterTheRows) {
  struct Case {
    const char* name;
    QString reply;  // empty: a refused batch
    qint64 want;
    int rowCount;
  };
  // Row counts follow from the parts on show. Recommended groups alone take 2 rows, a narrow
  // spacer and the grid; hot groups alone take one row each with no header, so 7 groups make 7
  // rows; the empty and error types have none.
  const Case cases[] = {
      {"recommended_only", gatewayReply(groupsResult(0, 0), groupsResult(801, 6)), ZQAllListenerGroupVC::kRecommendOnly, 2},
      {"hot_only", gatewayReply(groupsResult(811, 7), groupsResult(0, 0)), ZQAllListenerGroupVC::kHotOnly, 7},
      {"empty", gatewayReply(groupsResult(0, 0), groupsResult(0, 0)), ZQAllListenerGroupVC::kEmpty, 0},
      {"error", QString(), ZQAllListenerGroupVC::kError, 0},
  };
  // The order of the cases matters: the error case has to stay last, because the code after the
  // loop taps the reload button of the screen that the final pass leaves on top.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lists stored by the case before would otherwise be there to fill the page and hide the reply
    // under test.
    ZQKeyValueStoreHelper::store()->clearTable(QString::fromLatin1(ZQCacheHelper::kListenerGroupsTable));
    // The reply is set up before the screen opens, since opening it starts the load. It covers one
    // request, so a later load gets the service's regular answer.
    if (c.reply.isEmpty()) failNext(kGateway, QStringLiteral("code=1"));
    else replaceNextBody(*service, kGateway, c.reply);
    auto* screen = openScreen();
    ZQAllListenerGroupVC* page = allPage(screen);
    EXPECT_EQ(page->showType(), c.want);
    EXPECT_EQ(rows(page->tableView()), c.rowCount);
    EXPECT_EQ(page->errorView()->isHidden(), c.want != ZQAllListenerGroupVC::kError);
    EXPECT_EQ(page->emptyView()->isHidden(), c.want != ZQAllListenerGroupVC::kEmpty);
    if (c.want == ZQAllListenerGroupVC::kRecommendOnly) {
      // Without the hot list the recommended title is dropped as well, and row 0 shrinks from the
      // 48 of a header to a gap of 10.
      EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(page->tableView(), {0, 0}), 10);
    }
    if (c.want == ZQAllListenerGroupVC::kHotOnly) {
      // Seven hot groups: no more to load.
      EXPECT_EQ(footer(page->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
      // Row 0 is already a group row, so the offset of 3 between row and hot group does not apply
      // in this show type.
      EXPECT_TRUE(qobject_cast<ZQSquareListCell*>(driver->cellAt(page->tableView(), {0, 0})));
    }
    if (c.want == ZQAllListenerGroupVC::kEmpty) {
      EXPECT_TRUE(driver->findByText(QStringLiteral("oh no ,听友会都去哪了！！"), page->view()));
      EXPECT_TRUE(page->emptyView()->reloadButton()->isHidden());
    }
    ASSERT_TRUE(picturesArrived(*driver));
    save(QStringLiteral("groups/all_groups_%1").arg(QString::fromLatin1(c.name)));
  }
  // The error view's button loads again; without a network a pull sends nothing.
  auto* page = qobject_cast<ZQPersonCenterActivityVC*>(nav->topViewController())->allActivityVC();
  // The refusal was used up by the opening load, so this one gets both lists.
  ASSERT_TRUE(driver->tap(page->errorView()->reloadButton()));
  ASSERT_TRUE(driver->runUntil([&] { return page->showType() == ZQAllListenerGroupVC::kBoth; }));
  network->setDetail(0);
  // Counted after the network is switched off and just before the pull, so a request caused by the
  // pull would show up as a difference.
  const int sent = arrived(kGateway);
  driver->pullToRefresh(page->tableView(), 120);
  driver->settle();
  EXPECT_EQ(arrived(kGateway), sent);
  // A pull without a network also leaves the rows already shown in place.
  EXPECT_EQ(rows(page->tableView()), 13);
}

TEST_F(LGGroupListScreensTest, AllGroupsLoadingThenFreshRecordsAnswerAtOnce) {
  // Holding the reply keeps the page in its loading state long enough to be checked and pictured.
  // For the same reason the page is fetched directly below and not through allPage, which would
  // wait for the loading to end.
  failNext(kGateway, QStringLiteral("hold=1"));
  auto* screen = openScreen();
  ZQAllListenerGroupVC* page = screen->allActivityVC();
  driver->settle();
  EXPECT_EQ(page->showType(), ZQAllListenerGroupVC::kLoading);
  EXPECT_FALSE(page->loadingWaitingView()->isHidden());
  save(QStringLiteral("groups/all_groups_loading"));
  // The reset lets the held load finish, after which the page shows both lists.
  control(*service, QStringLiteral("/_test/reset"));
  ASSERT_TRUE(driver->runUntil([&] { return page->showType() == ZQAllListenerGroupVC::kBoth; }));
  // A second screen finds fresh records: the list is there within the first load.
  const int sent = arrived(kGateway);
  auto* again = new ZQAllListenerGroupVC;
  // Asking for the view starts the first load. There is no wait before the checks, so they pass
  // only if the stored records are put on the page within this very call.
  again->view();
  EXPECT_EQ(again->showType(), ZQAllListenerGroupVC::kBoth);
  EXPECT_EQ(rows(again->tableView()), 13);
  EXPECT_EQ(arrived(kGateway), sent);
  // This page was never pushed onto a navigation controller, so the test deletes it itself.
  delete again;
}

TEST_F(LGGroupListScreensTest, ScreenSwitchesPagesAndLoadsMyGroupsOnceThenOnJoins) {
  auto* screen = openScreen();
  allPage(screen);
  EXPECT_EQ(screen->segement()->frame().height(), 40);
  EXPECT_EQ(screen->activityScrollV()->frame().y(), screen->segement()->frame().bottom());
  // Opening the screen loads the all-groups page alone. The my-groups load is put off until the
  // first switch, and needRefreshMyActivityData stays true until then.
  EXPECT_EQ(arrived(kGroupList), 0);
  EXPECT_TRUE(screen->needRefreshMyActivityData());
  ZQMyListenerGroupVC* mine = screen->myActivityVC();
  // The first switch loads with the cache allowed; later switches load nothing.
  ASSERT_TRUE(driver->tapText(QStringLiteral("我的听友会")));
  ASSERT_TRUE(driver->runUntil([&] { return mine->viewShowType() == ZQMyListenerGroupVC::kList; }));
  EXPECT_FALSE(screen->needRefreshMyActivityData());
  EXPECT_EQ(arrived(kGroupList), 1);
  ASSERT_TRUE(picturesArrived(*driver));
  EXPECT_EQ(placeholderCovers(mine->view()), 0);
  save(QStringLiteral("groups/listener_groups_mine"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("全部听友会")));
  driver->settle();
  EXPECT_EQ(screen->activityScrollV()->contentOffset().x(), 0);
  ASSERT_TRUE(picturesArrived(*driver));
  save(QStringLiteral("groups/listener_groups_all"));
  // A swipe that comes to rest on the second page selects its title.
  driver->dragTo(screen->activityScrollV(), QPointF(screen->view()->bounds().width(), 0));
  screen->scrollViewDidEndDecelerating(screen->activityScrollV());
  driver->settle();
  EXPECT_EQ(screen->segement()->selectedIndex(), 1);
  // Still 1: arriving by swipe follows the same rule as a tap on the title, and the first switch
  // has already cleared the refresh flag.
  EXPECT_EQ(arrived(kGroupList), 1);
  // A join anywhere reloads the user's groups from the server, whichever page shows.
  ASSERT_TRUE(driver->tapText(QStringLiteral("全部听友会")));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQLGJoinGroupNotification), nullptr,
                                           QVariantMap{{"JoinGroup", true}});
  // The wait is for the request to arrive, not for the list. The all-groups title was tapped just
  // before, so the reload does not depend on my groups being the page on show.
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kGroupList) == 2; }));
  // Back leaves the screen.
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮")));
  driver->settle();
  // Compares addresses and does not touch the screen, which may already be gone after the pop.
  EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(LGGroupListScreensTest, MyGroupsStatesAcrossLoginsFailuresAndAnEmptyList) {
  // Nobody logged in: the first showing of the page is state 5 without a request; its
  // button asks for a login.
  becomeUser(kAnonymousUserId);
  auto* screen = openScreen();
  allPage(screen);
  ZQMyListenerGroupVC* mine = screen->myActivityVC();
  ASSERT_TRUE(driver->tapText(QStringLiteral("我的听友会")));
  driver->settle();
  EXPECT_EQ(mine->viewShowType(), ZQMyListenerGroupVC::kNotLoggedIn);
  EXPECT_FALSE(mine->activityNoLoginV()->isHidden());
  EXPECT_EQ(arrived(kGroupList), 0);
  save(QStringLiteral("groups/my_groups_not_logged_in"));
  ASSERT_TRUE(driver->tap(mine->activityNoLoginV()->reloadButton()));
  EXPECT_EQ(login->presented, 1);
  // Logging in reloads from the server: ten groups keep load-more active.
  becomeUser(3001);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  ASSERT_TRUE(driver->runUntil([&] { return mine->viewShowType() == ZQMyListenerGroupVC::kList; }));
  // Ten groups count as a full page, so the footer stays idle and more may follow. The next page
  // brings the total to 12, two more, and load-more ends.
  EXPECT_EQ(rows(mine->activityTV()), 10);
  EXPECT_EQ(footer(mine->activityTV())->state(), ZQRefreshFooter::State::Idle);
  auto* first = qobject_cast<ZQSquareListCell*>(driver->cellAt(mine->activityTV(), {0, 0}));
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->bottomLine()->frame().x(), first->titleLabel()->frame().x());
  save(QStringLiteral("groups/my_groups_list"));
  // The login notice leads to one request, not to one per page or per observer.
  EXPECT_EQ(received(kGroupList).size(), 1);
  // Scrolling to the last row brings the footer into view, which loads the next page;
  // the last row's line then runs from the left edge. The page is held at the service so
  // the row is seen while it is still the last (it raced on a fast machine).
  holdNext(kGroupList);
  auto* last = qobject_cast<ZQSquareListCell*>(driver->cellAt(mine->activityTV(), {0, 9}));
  ASSERT_TRUE(last);
  EXPECT_DOUBLE_EQ(last->bottomLine()->frame().x(), 0);
  release(kGroupList);
  ASSERT_TRUE(driver->runUntil([&] { return mine->vcModel()->myGroups().size() == 12; }));
  driver->settle();
  EXPECT_EQ(rows(mine->activityTV()), 12);
  // The next page is asked for relative to a group already listed: referId names the group to
  // continue from. Index 1 opens group 732 at the end of this test, which fits 740 as the tenth
  // row.
  EXPECT_TRUE(hasParams(lastParams(kGroupList), {{"referId", 740}, {"opType", "T"}}));
  EXPECT_EQ(footer(mine->activityTV())->state(), ZQRefreshFooter::State::NoMoreData);
  // A failed refresh with nothing stored: the error view; its button loads again.
  mine->vcModel()->cleanCache();
  mine->vcModel()->setMyGroups({});
  failNext(kGroupList, QStringLiteral("code=1"));
  // True passes over stored records and asks the server; false allows them to answer.
  mine->loadDataWithIgnoreCache(true);
  ASSERT_TRUE(driver->runUntil([&] { return mine->viewShowType() == ZQMyListenerGroupVC::kError; }));
  save(QStringLiteral("groups/my_groups_error"));
  // The refusal's tip goes before the next state is pictured.
  EXPECT_TRUE(tipShown(QStringLiteral("操作失败")));
  // An empty first page: the empty view, and the stored list stays.
  answerNext(kGroupList, QStringLiteral("{\"status\":0,\"list\":[]}"));
  ASSERT_TRUE(driver->tap(mine->activityErrorV()->reloadButton()));
  ASSERT_TRUE(driver->runUntil([&] { return mine->viewShowType() == ZQMyListenerGroupVC::kEmpty; }));
  EXPECT_TRUE(driver->findByText(QStringLiteral("还没有加入任何听友会"), mine->view()));
  save(QStringLiteral("groups/my_groups_empty"));
  // Loading while nothing is shown.
  failNext(kGroupList, QStringLiteral("hold=1"));
  // The empty reply above left no rows, so this load shows the loading view while its reply is
  // held.
  mine->loadDataWithIgnoreCache(true);
  driver->settle();
  EXPECT_EQ(mine->viewShowType(), ZQMyListenerGroupVC::kLoading);
  save(QStringLiteral("groups/my_groups_loading"));
  control(*service, QStringLiteral("/_test/reset"));
  ASSERT_TRUE(driver->runUntil([&] { return mine->viewShowType() == ZQMyListenerGroupVC::kList; }));
  // Logging out switches to state 5.
  becomeUser(kAnonymousUserId);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  driver->settle();
  EXPECT_EQ(mine->viewShowType(), ZQMyListenerGroupVC::kNotLoggedIn);
  // A row opens its group.
  becomeUser(3001);
  // No login notice is posted this time, so the load has to be started by hand.
  mine->loadDataWithIgnoreCache(false);
  ASSERT_TRUE(driver->runUntil([&] { return mine->viewShowType() == ZQMyListenerGroupVC::kList; }));
  driver->settle();
  ASSERT_TRUE(driver->tap(driver->cellAt(mine->activityTV(), {0, 1})));
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQListenerGroupTopVC*>(nav->topViewController()); }));
  EXPECT_EQ(qobject_cast<ZQListenerGroupTopVC*>(nav->topViewController())->groupId(), 732);
}

TEST_F(LGGroupListScreensTest, BothPagesOnANarrowScreen) {
  // The profile is set before the screen opens, so the pages are laid out at 320 from the start.
  useProfile(DeviceProfile::phone320x568());
  auto* screen = openScreen();
  ZQAllListenerGroupVC* page = allPage(screen);
  ASSERT_EQ(page->showType(), ZQAllListenerGroupVC::kBoth);
  auto* grid = qobject_cast<ZQRecommendGroupCell*>(driver->cellAt(page->tableView(), {0, 1}));
  ASSERT_TRUE(grid);
  EXPECT_DOUBLE_EQ(grid->items()[0]->frame().width(), 96);
  EXPECT_EQ(screen->segement()->frame().width(), 320);
  ASSERT_TRUE(picturesArrived(*driver));
  save(QStringLiteral("groups/listener_groups_all_320"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("我的听友会")));
  ASSERT_TRUE(driver->runUntil([&] { return screen->myActivityVC()->viewShowType() == ZQMyListenerGroupVC::kList; }));
  driver->settle();
  // The two pages lie side by side in the scroll view, so the second one rests at one screen
  // width, 320.
  EXPECT_EQ(screen->activityScrollV()->contentOffset().x(), 320);
  ASSERT_TRUE(picturesArrived(*driver));
  EXPECT_EQ(placeholderCovers(screen->myActivityVC()->view()), 0);
  save(QStringLiteral("groups/listener_groups_mine_320"));
}

}  // namespace
}  // namespace zq::test::lg_group_list_screens_test
