// The base entity list's five views, the feature guides and the screens' loading view.
#include "ScreenTestSupport.h"
#include "app/ui/ZQGuideView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/LoadingView.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test::status_and_guides_test {
namespace {

// A minimal list screen for the tests below: it leaves the switching between the five views to the
// base class and adds a bar, a title, fixed rows and the empty view's text.
class Ranking : public ZQBaseEntityListVC {
 public:
  // The base runs first, so its five views become subviews 0 to 4 and the custom bar lands behind
  // them; the subview order test indexes on that.
  void viewDidLoad() override {
    ZQBaseEntityListVC::viewDidLoad();
    setTitle(QStringLiteral("畅销榜"));
    addCustomNavigationBar(this);
    setVCTitle(this, QStringLiteral("畅销榜"));
    // The table below the bar, as the list screens lay it out.
    const double bar = customBarHeight();
    // The table gives up the bar's height at both its top offset and its height, so its bottom
    // edge still meets the bottom of the view.
    const QRectF b = view()->bounds();
    tableView()->setFrame(QRectF(0, bar, b.width(), b.height() - bar));
    emptyView()->setErrorMessage(QStringLiteral("榜单暂无内容"), QStringLiteral("换个榜单看看吧"));
  }
  int numberOfRowsInSection(ui::TableView*, int) override { return 12; }
  // The base supplies the cell and only its text is replaced. Rows count from 0, so row 0 reads
  // "第1名 三体" and row 11 "第12名 三体".
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override {
    ui::TableViewCell* cell = ZQBaseEntityListVC::cellForRowAtIndexPath(table, path);
    cell->textLabel()->setText(QStringLiteral("第%1名 三体").arg(path.row + 1));
    return cell;
  }
};

// Which of the five shows: 0 loading, 1 table, 2 error, 3 empty, 4 no data.
int visibleOne(ZQBaseEntityListVC* vc) {
  // The order of this array is the result code, and it matches the option numbers passed to
  // showEntityViewWithOption. Reordering it breaks the expected values of the callers.
  const bool shown[] = {!vc->loadingWaitingView()->isHidden(), !vc->tableView()->isHidden(),
                        !vc->errorView()->isHidden(), !vc->emptyView()->isHidden(), !vc->noDataView()->isHidden()};
  int which = -1, count = 0;
  for (int i = 0; i < 5; ++i)
    if (shown[i]) {
      which = i;
      ++count;
    }
  // None or several visible views give -2, so comparing with a single code also proves the other
  // four hidden. Table and error showing together make count 2, hence -2 and not 2.
  return count == 1 ? which : -2;
}

TEST_F(ScreenTest, EntityListShowsExactlyOneViewPerOption) {
  auto* list = new Ranking;
  show(list);
  EXPECT_EQ(visibleOne(list), 1);  // after loading: the table
  // Subviews in order: table, error, empty, loading, no data (the bar comes after).
  const auto subs = list->view()->subviews();
  // At least five rather than exactly five, because the bar is a subview too; the assert stops the
  // test before an index could run past the end.
  ASSERT_GE(subs.size(), 5);
  EXPECT_EQ(subs[0], list->tableView());
  EXPECT_EQ(subs[1], list->errorView());
  EXPECT_EQ(subs[2], list->emptyView());
  EXPECT_EQ(subs[3], list->loadingWaitingView());
  EXPECT_EQ(subs[4], list->noDataView());
  // Options 0 to 4 each show the view of the same number. The unknown options 7 and -1 come after
  // 2 and must leave the error view showing. Ending on 1 leaves the loading panel hidden for the
  // animation check that follows.
  const struct {
    int option, visible;
  } steps[] = {{0, 0}, {2, 2}, {7, 2}, {-1, 2}, {3, 3}, {4, 4}, {1, 1}};
  for (const auto& s : steps) {
    list->showEntityViewWithOption(s.option);
    EXPECT_EQ(visibleOne(list), s.visible) << "option " << s.option;
  }
  // The loading panel animates only while shown.
  auto* frames = list->loadingWaitingView()->loadingImage();
  EXPECT_FALSE(frames->isAnimating());
  list->showEntityViewWithOption(0);
  EXPECT_TRUE(frames->isAnimating());
  // The error view's reload does nothing until a subclass replaces it.
  EXPECT_FALSE(list->errorView()->reloadButton()->isHidden());
  list->showEntityViewWithOption(2);
  // Settling lets the switch to the error view finish before the tap has to find the button.
  driver->settle();
  EXPECT_TRUE(driver->tap(list->errorView()->reloadButton()));
  EXPECT_EQ(visibleOne(list), 2);
  EXPECT_TRUE(list->emptyView()->reloadButton()->isHidden());
  EXPECT_TRUE(list->noDataView()->reloadButton()->isHidden());
  EXPECT_EQ(list->noDataView()->errorMessageLabel()->text(), QStringLiteral("该资源不存在或已被删除"));
}

TEST_F(ScreenTest, EntityListStatusViewsAreCentredByTheRules) {
  // The error view is centred in a height reduced by 44 on system 6.1 and by 64 in the other
  // cases: (480 - 44) / 2 = 218 and (568 - 64) / 2 = 252. The empty view uses the full height: 480
  // / 2 = 240.
  const struct {
    const char* name;
    DeviceProfile profile;
    double errorCentreY, emptyCentreY;
  } cases[] = {
      {"system 6.1, 480 high", profileWith("6.1", DeviceProfile::phone320x480()), 218, 240},
      {"system 7.0, 568 high", profileWith("7.0", DeviceProfile::phone320x568()), 252, 284},
      {"pad", profileWith("9.3", DeviceProfile::tablet768x1024()), (1024 - 64) / 2.0, 512},
  };
  for (const auto& c : cases) {
    // The profile has to be set before the list is made, since the view takes its size from the
    // screen, as the assert below confirms. No window or driver is needed for these frames.
    Device::setProfile(c.profile);
    Ranking list;
    ASSERT_EQ(list.view()->bounds().size(), c.profile.screenSize());
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list.errorView()->center().y(), c.errorCentreY);
    EXPECT_EQ(list.emptyView()->center().y(), c.emptyCentreY);
    // The views are the full 280 high, as wide as the table; the pad would ask 254.4.
    EXPECT_EQ(list.errorView()->frame().size(), QSizeF(c.profile.width, 280));
    if (c.profile.isTablet()) {
      EXPECT_DOUBLE_EQ(list.statusViewHeight(), 254.4);
    }
  }
}

// Writes one picture per option for viewing. No pixels are compared: save() only expects a
// non-empty path, so a changed layout does not fail here.
TEST_F(ScreenTest, EntityListStatesRender) {
  auto* list = new Ranking;
  show(list);
  for (int option = 0; option <= 4; ++option) {
    list->showEntityViewWithOption(option);
    save(QStringLiteral("entity_list_option_%1.png").arg(option));
  }
}

// Adds a fake network to the screen fixture. The test keeps a shared pointer to the installed
// object, so it can change the reachability midway.
class GuideTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    network = std::make_shared<FakeNetworkInfo>();
    NetworkInfo::install(network);
  }
  // The current guide is reached through static calls and sits in the window, so it is dismissed
  // before the base destroys that window. The fake goes last and is still installed while the base
  // settles the driver.
  void TearDown() override {
    ZQGuideView::dismiss();
    ScreenTest::TearDown();
    NetworkInfo::install(nullptr);
  }
  std::shared_ptr<FakeNetworkInfo> network;
};

TEST_F(GuideTest, TouchDismissesForGoodAndSurvivesARestart) {
  show(new ui::ViewController);
  // With no host given the guide ends up in the window, as the superview check shows.
  ZQGuideView::showGuideWithType(4, nullptr);
  ZQGuideView* guide = ZQGuideView::curGuideView();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->superview(), window.get());
  driver->settle();
  ASSERT_TRUE(driver->tapAt(QPointF(300, 600)));
  EXPECT_EQ(ZQGuideView::curGuideView(), nullptr);
  // The touch stores 1 under the guide's own key; that record is what keeps type 4 from showing
  // again, even after the reload.
  EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("kGuideKeyListenBarRecommend")), 1);
  // A restart reads the stored defaults back from the same root.
  UserDefaults::standard().reload();
  ZQGuideView::showGuideWithType(4, nullptr);
  EXPECT_EQ(ZQGuideView::curGuideView(), nullptr);
  // Dismissing in code records nothing: the guide comes back.
  ZQGuideView::showGuideWithType(6, window.get());
  // Type 6 serves here because type 4 is already recorded as dismissed and would give no guide at
  // all.
  ASSERT_NE(ZQGuideView::curGuideView(), nullptr);
  ZQGuideView::dismiss();
  ZQGuideView::dismiss();  // none current: nothing happens
  ZQGuideView::showGuideWithType(6, window.get());
  EXPECT_NE(ZQGuideView::curGuideView(), nullptr);
}

TEST_F(GuideTest, TypesThatBuildNothingAndTheNetworkRule) {
  show(new ui::ViewController);
  ZQGuideView::showGuideWithType(6, window.get());
  // Asking for type 2 builds nothing and also removes the type 6 guide that was current, so the
  // result is null and not the earlier guide.
  ZQGuideView::showGuideWithType(2, window.get());
  EXPECT_EQ(ZQGuideView::curGuideView(), nullptr);
  EXPECT_EQ(ZQGuideView::typeStringWithType(2), QString());
  EXPECT_EQ(ZQGuideView::dismissKeyForType(2), QStringLiteral("kGuideKeyMyCollect"));
  // Type 5 needs a reachable network. The refused attempt is not counted as seen: the same call
  // succeeds once the status is WiFi.
  network->setStatus(NetworkInfo::NotReachable);
  ZQGuideView::showGuideWithType(5, window.get());
  EXPECT_EQ(ZQGuideView::curGuideView(), nullptr);
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  ZQGuideView::showGuideWithType(5, window.get());
  ASSERT_NE(ZQGuideView::curGuideView(), nullptr);
  EXPECT_EQ(ZQGuideView::curGuideView()->type(), 5);
}

TEST_F(GuideTest, GuidesOnScreenClassesFourAndFive) {
  const struct {
    const char* name;
    DeviceProfile profile;
    double arrowsAboveBottom, fenleiX, zifenleiX;
  } cases[] = {{"class4", profileWith("9.3"), 300, 80, 180},
               {"class5", profileWith("9.3", DeviceProfile::phone414x736()), 350, 95, 200}};
  for (const auto& c : cases) {
    // Restarting the fixture by hand gives each profile a new driver, window and fake network. The
    // first pass tears down a fixture without a window, which the null checks in
    // ScreenTest::TearDown allow for.
    TearDown();
    SetUp();
    show(new ui::ViewController, c.profile);
    for (int type : {4, 5, 6}) {
      ZQGuideView::showGuideWithType(type, window.get());
      ZQGuideView* guide = ZQGuideView::curGuideView();
      ASSERT_NE(guide, nullptr);
      // Subviews are checked by index, so the order in which a guide adds its pictures matters;
      // the size asserts guard the indexing.
      const auto pictures = guide->subviews();
      SCOPED_TRACE(testing::Message() << c.name << " type " << type);
      if (type == 4) {
        ASSERT_EQ(pictures.size(), 3);  // the dim layer, "classify", "fenlei"
        EXPECT_EQ(pictures[2]->frame(), QRectF(c.fenleiX, 20, 44, 45));
        // "classify" hangs 30 to the right of "fenlei": x is 80 + 30 = 110 on class4 and 95 + 30 =
        // 125 on class5.
        EXPECT_EQ(pictures[1]->frame(), QRectF(c.fenleiX + 30, 55, 160, 80));
      } else if (type == 5) {
        ASSERT_EQ(pictures.size(), 5);
        EXPECT_EQ(pictures[4]->frame(), QRectF(c.zifenleiX, 120, 76, 40));
        // This picture starts 101 left of the one at index 4: 180 - 101 = 79 on class4, 200 - 101
        // = 99 on class5.
        EXPECT_EQ(pictures[2]->frame(), QRectF(c.zifenleiX - 101, 165, 208, 75));
      } else {
        ASSERT_EQ(pictures.size(), 4);
        // The distance is measured from the screen's bottom, so the picture's top is at 667 - 300
        // = 367 on class4 and 736 - 350 = 386 on class5.
        EXPECT_EQ(c.profile.height - pictures[1]->frame().y(), c.arrowsAboveBottom);
        EXPECT_EQ(pictures[2]->frame().x(), c.profile.width - 80);
        EXPECT_EQ(pictures[3]->center(), QPointF(c.profile.width / 2, pictures[1]->frame().bottom() - 10));
      }
      save(QStringLiteral("guide_%1_type%2.png").arg(QLatin1String(c.name)).arg(type));
      // Dismissing in code stores nothing, so the class5 pass can show the same three types again.
      // A tap here would make its assert on the guide fail.
      ZQGuideView::dismiss();
    }
  }
}

// A screen whose list and a view outside its direct subviews hide while it loads.
class Comments : public ui::ViewController, public ZQNeedHiddenViews {
 public:
  // Both pointers stay null until viewDidLoad has run, and zqr_needHiddenViews hands them out as
  // they are.
  ui::View* list = nullptr;
  ui::View* nestedBar = nullptr;
  void viewDidLoad() override {
    view()->setBackgroundColor(QColor(238, 238, 238));
    list = new ui::Label(QStringLiteral("评论列表"));
    list->setFrame(QRectF(0, 64, 375, 300));
    view()->addSubview(list);
    // The footer puts nestedBar one level below the screen's view, which is what sets it apart
    // from list. It fills the last 67 points: 600 + 67 = 667.
    auto* footer = new ui::View(QRectF(0, 600, 375, 67));
    nestedBar = new ui::Label(QStringLiteral("写评论"));
    nestedBar->setFrame(QRectF(0, 0, 375, 67));
    footer->addSubview(nestedBar);
    view()->addSubview(footer);
  }
  QList<ui::View*> zqr_needHiddenViews() override { return {list, nestedBar}; }
};

TEST_F(ScreenTest, LoadingViewHidesTheNamedContentWhileShown) {
  auto* screen = new Comments;
  show(screen);
  nav->setNavigationBarHidden(true);
  zqr_onlyShowLoadingView(screen);
  ZQRLoadingView* loading = zqr_loadingView(screen);
  driver->settle();
  EXPECT_FALSE(loading->isHidden());
  EXPECT_TRUE(loading->loadingAnimation()->isAnimating());
  EXPECT_EQ(loading->title(), QStringLiteral("努力加载中..."));
  EXPECT_EQ(loading->center(), QPointF(187.5, 333.5));
  EXPECT_TRUE(screen->list->isHidden());
  EXPECT_FALSE(screen->nestedBar->isHidden());  // not a direct subview
  save(QStringLiteral("loading_view_over_hidden_content.png"));
  // Hidden by hand so that the next call has something to reveal. Showing skips listed views that
  // are not direct subviews, but hiding the loading view unhides every listed one, including a
  // view the screen itself had hidden.
  screen->nestedBar->setHidden(true);
  zqr_hideLoadingView(screen);
  EXPECT_TRUE(loading->isHidden());
  EXPECT_FALSE(loading->loadingAnimation()->isAnimating());
  EXPECT_FALSE(screen->list->isHidden());
  EXPECT_FALSE(screen->nestedBar->isHidden());  // made visible all the same

  // The title and colour outlast the hide: the later call without a title still shows this text in
  // red, and not the default one.
  zqr_onlyShowLoadingViewWithTitle(screen, QStringLiteral("正在获取评论"), Qt::red);
  zqr_hideLoadingView(screen);
  zqr_onlyShowLoadingView(screen);
  EXPECT_EQ(loading->title(), QStringLiteral("正在获取评论"));
  EXPECT_EQ(loading->messageLabel()->textColor(), QColor(Qt::red));
  zqr_onlyShowLoadingViewWithCenterTopMargin(screen, 30);
  driver->settle();
  EXPECT_EQ(loading->center(), QPointF(187.5, 333.5 + 30)) << "the strip's centre 30 points below the host's";
  EXPECT_EQ(loading->frame().width(), 375);
}

TEST_F(ScreenTest, LoadingViewIsMadeHiddenInTheHostOfTheFirstCall) {
  auto* screen = new ui::ViewController;
  show(screen);
  // Hiding before anything was shown must work too, and leaves a loading view that is hidden in
  // the screen's own view.
  zqr_hideLoadingView(screen);
  ZQRLoadingView* first = zqr_loadingView(screen);
  EXPECT_TRUE(first->isHidden());
  EXPECT_EQ(first->superview(), screen->view());

  auto* other = new ui::ViewController;
  nav->pushViewController(other, false);
  driver->settle();
  auto* host = new ui::View(QRectF(0, 300, 200, 100));
  other->view()->addSubview(host);
  // The host has to be chosen before the first loading call for this screen, because the loading
  // view stays in the host it was made in.
  setLoadingContentView(other, host);
  zqr_onlyShowLoadingView(other);
  driver->settle();
  EXPECT_EQ(zqr_loadingView(other)->superview(), host);
  // The centre is in the host's coordinates, half of 200 by 100; the host's own offset of 300 does
  // not enter.
  EXPECT_EQ(zqr_loadingView(other)->center(), QPointF(100, 50));
  setLoadingContentView(other, other->view());  // later hosts do not move it
  zqr_onlyShowLoadingView(other);
  driver->settle();
  EXPECT_EQ(zqr_loadingView(other)->superview(), host);
}

}  // namespace
}  // namespace zq::test::status_and_guides_test
