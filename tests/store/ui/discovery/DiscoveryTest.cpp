// The discovery tab against the local service (row plans, the reading entry's hiding rule
// and badge, the picture buttons' addresses, the group notifications) and the four-image
// grid cell's geometry and taps; rendered screens of the store tab and the discovery tab.
#include <QJsonArray>
#include <gtest/gtest.h>

#include "social/ui/dynamics/ZQListenerDynamicVC.h"

#include "CategoryTestSupport.h"
#include "app/ZQOnlineParams.h"
#include "models/ZQBook.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQTopic.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/SegmentedControl.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "social/ui/groups/ZQAllListenerGroupVCModel.h"
#include "social/ui/groups/ZQDiscoveryVCModel.h"
#include "social/ui/groups/ZQPersonCenterActivityVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/ZQDiscoveryVC.h"
#include "store/ui/discovery/ZQDiscoveryCells.h"
#include "store/ui/discovery/ZQFourGridTableViewCell.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/controls/ZQBadge.h"

using namespace zq;
using namespace zq::test;

namespace {

// Runs the discovery screen and the four-picture cell against the scripted service and checks what
// they show, open and report. The fixture answers each online parameter from its own params map,
// looked up at the moment of the call, so a test can change a parameter while a screen is open. A
// key missing from the map counts as not set, which the tests keep apart from an empty text. Most
// screen tests begin with open(), then drive rows through the table view or its delegate methods
// and read the result from the view model or the navigation stack.
class DiscoveryTest : public CategoryTest {
 protected:
  void SetUp() override {
    CategoryTest::SetUp();
    ZQOnlineParams::setSource([this](const QString& key) -> std::optional<QString> {
      if (params.contains(key)) return params.value(key);
      return std::nullopt;
    });
  }
  // The source lambda captures this fixture, so it is taken out before the base class tears down
  // and before the params map is gone.
  void TearDown() override {
    ZQOnlineParams::setSource(nullptr);
    CategoryTest::TearDown();
  }
  // Puts a fresh discovery screen at the root of a new navigation controller, so a second call in
  // one test starts from a new screen. The first settle() lets the screen appear, idle() has to
  // succeed before the second one, and that second pass brings the replies into the layout.
  // Callers may therefore read rows and quick groups at once.
  ZQDiscoveryVC* open() {
    auto* screen = new ZQDiscoveryVC;
    auto* nav = new ui::NavigationController(screen);
    ui::ViewController::setRootViewController(window.get(), nav);
    driver->settle();
    EXPECT_TRUE(idle());
    driver->settle();
    return screen;
  }
  // Asks the screen for its current row plan. The table view's own numberOfRowsInSection can still
  // give the count of its last reload, so the two may differ until reloadData().
  int rows(ZQDiscoveryVC* screen) { return screen->numberOfRowsInSection(screen->tableView(), 0); }
  QMap<QString, QString> params;
};

// The expected value has three states: no value when there is no readable text, an empty list when
// the JSON parses but has the wrong shapes, and otherwise the merged versions. With two channels,
// "a" gives 2.4.1 and "b" gives 2.4.1 and 2.5.0; the result holds 2.4.1 once. An entry such as "c"
// counts only if "channels" names it.
TEST_F(DiscoveryTest, BlacklistMergesTheListedChannelsAndHidesReadingOnlyForThisVersion) {
  const struct {
    const char* name;
    std::optional<QString> text;
    std::optional<QStringList> versions;
  } cases[] = {
      {"absent", std::nullopt, std::nullopt},
      {"empty", QString(""), std::nullopt},
      {"malformed", QString("{channels:"), std::nullopt},
      {"two channels", QString(R"({"channels":["a","b"],"a":{"read":["2.4.1"]},"b":{"read":["2.4.1","2.5.0"]}})"),
       QStringList({"2.4.1", "2.5.0"})},
      {"unnamed channel ignored", QString(R"({"channels":["a"],"a":{"read":["2.5.0"]},"c":{"read":["2.4.1"]}})"),
       QStringList({"2.5.0"})},
      {"wrong shapes", QString(R"({"channels":"a","a":[1,2]})"), QStringList()},
  };
  for (const auto& c : cases) {
    params.clear();
    // An absent text leaves the key out of the map, so that case differs from the one with an
    // empty string.
    if (c.text) params["function_blacklist"] = *c.text;
    EXPECT_EQ(ZQDiscoveryVC::checkUmengReadBlackListOfFunction("read"), c.versions) << c.name;
  }
  params["function_blacklist"] = R"({"channels":["a"],"a":{"read":["2.4.1"]}})";  // the app's own version
  EXPECT_TRUE(ZQDiscoveryVC::hideReadInCurVersion());
  // Versions are compared whole: "2.4" does not match 2.4.1, so the reading entry stays.
  params["function_blacklist"] = R"({"channels":["a"],"a":{"read":["2.4"]}})";
  EXPECT_FALSE(ZQDiscoveryVC::hideReadInCurVersion());
}

// Hiding the reading entry shortens the fixed part of the plan from 7 rows to 5, with the quick
// groups after it. The groups entry thus moves from row 6 to row 4, the place the reading entry
// had, which is why a tap on row 4 is checked at the end.
TEST_F(DiscoveryTest, RowPlansFollowHideReadAtTheNextReload) {
  ZQDiscoveryVC* screen = open();
  const int groups = int(screen->vcModel()->quickGroups().size());
  EXPECT_GT(groups, 0);
  EXPECT_EQ(rows(screen), 7 + groups);
  EXPECT_EQ(screen->quickEntries(), QList<int>({1, 2, 4, 6}));
  params["function_blacklist"] = R"({"channels":["a"],"a":{"read":["2.4.1"]}})";
  // Appearing again is what makes the view model read the changed parameter; the table keeps its
  // old rows until it is reloaded.
  screen->viewWillAppear(false);
  EXPECT_TRUE(screen->vcModel()->hideRead());
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 7 + groups);  // not reloaded yet
  screen->tableView()->reloadData();
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 5 + groups);
  EXPECT_EQ(screen->separators(), QList<int>({3}));
  // Row 4 is now the groups entry, never the reader.
  screen->didSelectRowAtIndexPath(screen->tableView(), {0, 4});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQPersonCenterActivityVC*>(screen->navigationController()->topViewController()));
}

TEST_F(DiscoveryTest, ReadingEntryOpensTheReaderSetsTheKeyAndHidesTheBadge) {
  // The stored key would keep the badge hidden if an earlier run had set it, so it is removed
  // before the screen is built.
  UserDefaults::standard().removeObjectForKey("DiscoverBadgeShowKey");
  ZQDiscoveryVC* screen = open();
  // The cell pointers are kept over the push, so the later badge check looks at this same cell and
  // shows that it changes without a table reload.
  auto* reading = qobject_cast<ZQDiscorveryCell*>(driver->cellAt(screen->tableView(), {0, 4}));
  auto* dynamics = qobject_cast<ZQDiscorveryCell*>(driver->cellAt(screen->tableView(), {0, 1}));
  ASSERT_TRUE(reading && dynamics);
  EXPECT_FALSE(reading->badgeNew()->isHidden());
  EXPECT_TRUE(dynamics->badgeNew()->isHidden());
  screen->didSelectRowAtIndexPath(screen->tableView(), {0, 4});
  driver->settle();
  auto* home = qobject_cast<ZQRHomeViewController*>(screen->navigationController()->topViewController());
  ASSERT_TRUE(home);
  EXPECT_TRUE(UserDefaults::standard().boolForKey("DiscoverBadgeShowKey"));
  EXPECT_TRUE(reading->badgeNew()->isHidden());
  // The reader home: its two segments in its own bar, and the way back.
  ASSERT_TRUE(home->segmentedControl());
  EXPECT_EQ(home->segmentedControl()->titleForSegment(0), QStringLiteral("书架"));
  EXPECT_EQ(home->segmentedControl()->titleForSegment(1), QStringLiteral("书城"));
  ASSERT_TRUE(driver->tap(driver->findByAccessibilityLabel(QStringLiteral("返回按钮"), home->zqrNavigationBar())))
      << driver->lastFailure().toStdString();
  EXPECT_EQ(screen->navigationController()->topViewController(), screen);
  screen->navigationController()->popToRootViewController(false);
  driver->settle();
  // The dynamics row opens the listener dynamics.
  screen->didSelectRowAtIndexPath(screen->tableView(), {0, 1});
  driver->settle();
  auto* feed = qobject_cast<ZQListenerDynamicVC*>(screen->navigationController()->topViewController());
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->title(), QStringLiteral("听友动态"));
}

TEST_F(DiscoveryTest, EveryEntryOpensAScreenWithItsBarTitleAndAWayBack) {
  ZQDiscoveryVC* screen = open();
  // Row 7 in the list below is the first quick group, just after the 7 fixed rows 0 to 6, and
  // exists only if the service returned a group.
  ASSERT_FALSE(screen->vcModel()->quickGroups().isEmpty());
  const struct {
    int row;
    QString title;
  } entries[] = {{1, "听友动态"}, {2, "热门主播"}, {6, "听友会"}, {7, "夜读会"}};
  // The listener dynamics, the hot announcers, the listener-groups screen and a group's
  // main screen (titled with the group's name once it has loaded).
  for (const auto& e : entries) {
    SCOPED_TRACE(e.row);
    ui::TableViewCell* cell = driver->cellAt(screen->tableView(), {0, e.row});
    ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
    ui::NavigationController* nav = screen->navigationController();
    // Two controllers mean that the tap pushed exactly one screen over the discovery screen.
    ASSERT_EQ(nav->viewControllers().size(), 2);
    ui::View* page = nav->topViewController()->view();
    // The bar with its title and the back item.
    EXPECT_TRUE(driver->runUntil([&] { return driver->isVisibleOnScreen(driver->findByText(e.title, page)); }));
    if (e.row == 1) {
      EXPECT_FALSE(save(QStringLiteral("discovery-dynamics.png")).isEmpty());
    }
    // The search is limited to the pushed page, so a back button elsewhere in the window cannot
    // match.
    ASSERT_TRUE(driver->tap(driver->findByAccessibilityLabel(QStringLiteral("返回按钮"), page))) << driver->lastFailure().toStdString();
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_EQ(nav->topViewController(), screen);
  }
}

// The parameter counts only while the remote switch is on for this version. Even then an empty
// text, a missing key or an address with the javascript: scheme falls back to the built-in page.
TEST_F(DiscoveryTest, PictureButtonsUseWebAddressesFromParametersElseTheBuiltInOnes) {
  const QString builtIn =
      "http://127.0.0.1:18686/about/anchor/index?source=download-header-footer-search&dozlyref=app&embed=app";
  const struct {
    std::optional<QString> value;
    QString expected;
  } cases[] = {
      {QString("https://pages.example/recruit"), "https://pages.example/recruit"},
      {QString(""), builtIn},
      {std::nullopt, builtIn},
      {QString("javascript:alert(1)"), builtIn},
  };
  // The switch lists 2.4.1, the version the app runs as here; without this entry the first case
  // would get the built-in address as well.
  const QString switchOn = R"({"appVers":["2.4.1"],"channel":{"appStore":[0]}})";
  for (const auto& c : cases) {
    params.clear();
    params["zq_remote_switch"] = switchOn;
    if (c.value) params["announcer_recruitment_url"] = *c.value;
    EXPECT_EQ(ZQDiscoveryVC::pageAddressForTag(ZQDiscoveryVC::kLeftPictureTag), c.expected);
  }
  // With the switch off (this version's default) the built-in addresses always win.
  params.remove("zq_remote_switch");
  params["announcer_recruitment_url"] = "https://pages.example/recruit";
  EXPECT_EQ(ZQDiscoveryVC::pageAddressForTag(ZQDiscoveryVC::kLeftPictureTag), builtIn);
  // No parameter is set for the right picture, so this is its built-in image address.
  EXPECT_EQ(ZQDiscoveryVC::pictureAddressForTag(ZQDiscoveryVC::kRightPictureTag),
            "http://127.0.0.1:18686/files/images/default_anchor_recruit.png");
  // Tag 103 yields an empty optional, with no fallback to a built-in page.
  EXPECT_FALSE(ZQDiscoveryVC::pageAddressForTag(103));
}

// A join puts the group at the front of the quick groups and a quit takes it out again, so the row
// count ends where it began. The checks follow each post directly, which means the screen has to
// handle these two notifications before post() returns.
TEST_F(DiscoveryTest, GroupNotificationsJoinQuitAndIgnoreForeignRefreshes) {
  ZQDiscoveryVC* screen = open();
  const int before = rows(screen);
  auto group = std::make_shared<ZQListenerGroupDetail>();
  group->groupId = 900;
  group->groupName = "新加入的会";
  NotificationCenter::defaultCenter().post(kZQLGJoinGroupNotification, nullptr,
                                           QVariantMap{{"JoinGroup", true}, {"GroupDetail", QVariant::fromValue(group)}});
  EXPECT_EQ(screen->vcModel()->quickGroups().first()->groupId, 900);
  NotificationCenter::defaultCenter().post(kZQLGJoinGroupNotification, nullptr,
                                           QVariantMap{{"JoinGroup", false}, {"GroupDetail", QVariant::fromValue(group)}});
  EXPECT_NE(screen->vcModel()->quickGroups().first()->groupId, 900);
  EXPECT_EQ(rows(screen), before);
  // The all-groups model's notice rebuilds the quick groups (from the fresh stored lists,
  // so without a request); anybody else's is ignored.
  const auto asked = received(kGatewayPath).size();
  const auto quick = screen->vcModel()->quickGroups();
  // The list is emptied by hand so that a rebuild can be told from a notification that was
  // ignored.
  screen->vcModel()->setQuickGroups({});
  QObject stranger;
  NotificationCenter::defaultCenter().post(kZQRefreshGroupListVCNotification, &stranger);
  EXPECT_TRUE(idle());
  EXPECT_TRUE(screen->vcModel()->quickGroups().isEmpty());
  // This model is created here and has no link to the screen, so the screen has to accept the
  // sender by its type and not by being one particular object.
  ZQAllListenerGroupVCModel sender;
  NotificationCenter::defaultCenter().post(kZQRefreshGroupListVCNotification, &sender);
  EXPECT_TRUE(idle());
  EXPECT_EQ(screen->vcModel()->quickGroups().size(), quick.size());
  // An unchanged request count shows that the groups came back from the stored lists.
  EXPECT_EQ(received(kGatewayPath).size(), asked);
}

TEST_F(DiscoveryTest, LastRowAndRowsAboveABandShowTheWholeLine) {
  ZQDiscoveryVC* screen = open();
  ui::TableView* table = screen->tableView();
  const double width = Device::profile().width;
  // Row 2 is the last entry before a band, so its line spans the full width, while row 1 is
  // followed by another entry and gets a shorter line.
  auto* anchors = qobject_cast<ZQDiscorveryCell*>(driver->cellAt(table, {0, 2}));  // above a band
  auto* dynamics = qobject_cast<ZQDiscorveryCell*>(driver->cellAt(table, {0, 1}));
  ASSERT_TRUE(anchors && dynamics);
  EXPECT_DOUBLE_EQ(anchors->bottomLine()->frame().width(), width);
  EXPECT_LT(dynamics->bottomLine()->frame().width(), width);
}

// The expected numbers follow from the 320 layout. Picture width is 150 * width / 320 and height
// is half of that; the gaps between pictures are 6, the top and bottom margins 7, and the left
// margin is 7 + 0.03 * (width - 320). For 375 this gives 175.78125 by 87.890625 and a left edge of
// 8.65, so the last picture starts at x = 8.65 + 175.78125 + 6 = 190.43125 and the needed height
// is 7 + 87.890625 + 6 + 87.890625 + 7 = 195.78125.
TEST(FourGridGeometry, PicturesFollowTheScreenWidth) {
  const struct {
    double width;
    QRectF first, last;
    double height;
  } cases[] = {
      {320, QRectF(7, 7, 150, 75), QRectF(163, 88, 150, 75), 170},
      {375, QRectF(8.65, 7, 175.78125, 87.890625), QRectF(190.43125, 100.890625, 175.78125, 87.890625), 195.78125},
      {414, QRectF(9.82, 7, 194.0625, 97.03125), QRectF(209.8825, 110.03125, 194.0625, 97.03125), 214.0625},
  };
  for (const auto& c : cases) {
    // Pictures 0 and 3 are opposite corners of the two by two grid, so together they fix both
    // columns and both rows.
    const QRectF first = ZQFourGridView::pictureFrame(0, c.width), last = ZQFourGridView::pictureFrame(3, c.width);
    EXPECT_NEAR(first.x(), c.first.x(), 1e-9);
    EXPECT_NEAR(first.width(), c.first.width(), 1e-9);
    EXPECT_NEAR(last.x(), c.last.x(), 1e-9);
    EXPECT_NEAR(last.y(), c.last.y(), 1e-9);
    EXPECT_NEAR(ZQFourGridView::neededHeight(c.width), c.height, 1e-9);
  }
}

// The fixture is the cell's delegate itself and keeps the reported items in tap order.
class FourGridTest : public DiscoveryTest, public ZQFourGridTableViewCellDelegate {
 protected:
  // Null items are stored too, so a tap on an empty place can be told from a tap that reported
  // nothing.
  void didSelectOneCoverGrid(const std::shared_ptr<ZQBaseModel>& item) override { reported.append(item); }
  ZQList<ZQBaseModel> reported;
};

TEST_F(FourGridTest, CoversUseTheirSizeVariantAndTapsPastTheListReportNull) {
  auto book = std::make_shared<ZQBook>();
  book->setCover("http://127.0.0.1/files/images/a.jpg");
  auto topic = std::make_shared<ZQTopic>();
  topic->cover = "http://127.0.0.1/files/images/t.jpg";
  // The size goes between the file name and its extension, a.jpg becoming a_338x170.jpg. Books and
  // topics are handled alike, and a model of another type gives an empty address.
  EXPECT_EQ(ZQFourGridView::coverAddress(book), "http://127.0.0.1/files/images/a_338x170.jpg");
  EXPECT_EQ(ZQFourGridView::coverAddress(topic), "http://127.0.0.1/files/images/t_338x170.jpg");
  EXPECT_EQ(ZQFourGridView::coverAddress(std::make_shared<ZQListenerGroupDetail>()), "");

  auto* cell = new ZQFourGridTableViewCell(ui::TableViewCell::Style::Default, "grid");
  cell->setFrame(QRectF(0, 0, Device::profile().width, 200));
  cell->setDelegate(this);
  // Two items for four picture views: view 1 maps to the topic, while view 3 lies past the end of
  // the list.
  cell->setGridDatas({book, topic});
  window->addSubview(cell);
  driver->settle();
  const QRectF before = cell->fourGridView()->imageViewAt(3)->frame();
  // Picture 3 must keep its frame in this much smaller cell, because the layout depends on the
  // screen width and not on the cell's bounds.
  cell->setFrame(QRectF(0, 0, 100, 50));
  driver->settle();
  EXPECT_EQ(cell->fourGridView()->imageViewAt(3)->frame(), before);  // only the screen sets them
  // Picture 3 lies outside a cell of 100 by 50, so the full size is restored before the taps.
  cell->setFrame(QRectF(0, 0, Device::profile().width, 200));
  driver->settle();
  ASSERT_TRUE(driver->tap(cell->fourGridView()->imageViewAt(1)));
  ASSERT_TRUE(driver->tap(cell->fourGridView()->imageViewAt(3)));
  ASSERT_EQ(reported.size(), 2);
  EXPECT_EQ(reported.at(0), topic);
  EXPECT_EQ(reported.at(1), nullptr);
  // The cell is taken off the window before it is deleted, so the window does not go on holding
  // it.
  cell->removeFromSuperview();
  delete cell;
}

TEST_F(DiscoveryTest, RendersTheStoreTabAndTheDiscoveryTab) {
  // The picture tiles and the banners as the service serves them.
  servePagesFrom(*service);
  // Waits for the pictures before saving, since an image taken earlier could show empty tiles.
  // Inside this test it hides the fixture's function of the same name.
  const auto save = [&](const QString& name) {
    EXPECT_TRUE(picturesArrived(*driver)) << name.toStdString();
    EXPECT_FALSE(driver->savePng(outputDir() + "/store", name).isEmpty());
  };
  for (double width : {320.0, 375.0}) {
    setScreen(width, width == 320 ? 568 : 667);
    // Both the key and the parameters are reset for each width, because the previous round leaves
    // the reading entry switched off.
    UserDefaults::standard().removeObjectForKey("DiscoverBadgeShowKey");
    params.clear();
    open();
    save(QStringLiteral("discovery-%1").arg(width));
    params["function_blacklist"] = R"({"channels":["a"],"a":{"read":["2.4.1"]}})";
    ZQDiscoveryVC* hidden = open();
    // The row plan is taken over at a reload, so the table is reloaded before the picture without
    // the reading entry is saved.
    hidden->tableView()->reloadData();
    driver->settle();
    save(QStringLiteral("discovery-noread-%1").arg(width));
    auto* tab = new ZQAllOnlineViewController;
    ui::ViewController::setRootViewController(window.get(), new ui::NavigationController(tab));
    driver->settle();
    EXPECT_TRUE(idle());
    driver->settle();
    // Names and expected texts are in segment order, as the loop uses one index for the segment,
    // the file name and the texts.
    const QStringList names = {"recommend", "category", "ranking", "vip"};
    // What each page shows of the scripted lists, near its top.
    const QList<QStringList> shows = {{"海风与灯塔", "夜读电台", "编辑推荐", "山海经讲读"},
                                      {"有声节目", "音乐电台", "小说", "都市言情"},
                                      {"畅听榜", "青石街旧事", "海风与灯塔", "新书榜"},
                                      {"会员特权", "开通会员", "免费听书", "会员书库"}};
    for (int i = 0; i < 4; ++i) {
      tab->segement()->setSelectedIndex(i);
      EXPECT_TRUE(idle());
      driver->settle();
      save(QStringLiteral("store-%1-%2").arg(names[i]).arg(width));
      for (const QString& text : shows[i]) {
        bool shown = false;
        // A text can occur in several views, some scrolled away or on other pages; one visible
        // match is enough.
        for (ui::View* v : driver->findAllByText(text, tab->view())) shown = shown || driver->isVisibleOnScreen(v);
        EXPECT_TRUE(shown) << names[i].toStdString() << " at " << width << " shows no " << text.toStdString();
      }
      // Its rows are laid out on the screen, under the bar.
      int rows = 0;
      // The pages may be built from table cells or collection cells, so both kinds are counted,
      // and only those visible on the screen.
      for (ui::View* cell : driver->allViews(tab->view()))
        if ((qobject_cast<ui::TableViewCell*>(cell) || qobject_cast<ui::CollectionViewCell*>(cell)) &&
            driver->isVisibleOnScreen(cell))
          ++rows;
      EXPECT_GE(rows, 2) << names[i].toStdString() << " at " << width;
    }
    tab->segement()->setSelectedIndex(0);
    tab->checkNeedPopToAppReview();
    // Four days are 345600 seconds; the extra second puts the second check just past them. The
    // clock is not set back, so the next width starts from this later time.
    clock->setNow(clock->now().addSecs(345601));
    tab->checkNeedPopToAppReview();
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + "/store", QStringLiteral("store-review-%1").arg(width)).isEmpty());
    // The review prompt is answered with its "later" choice before the guide page is set up for
    // the last picture.
    driver->tapText(QStringLiteral("下次再评"));
    tab->setupIndicatePage();
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + "/store", QStringLiteral("store-vipguide-%1").arg(width)).isEmpty());
  }
}

}  // namespace
