// The main tab bar controller and its custom bar: the bar's layout and selection, the
// play button, tabs chosen by taps and at launch, the centre button over the player's
// states, the bar sliding for pushed pages, the badge dots, and the screens rendered.
#include "TabShellSupport.h"
#include "account/ZQUserManager.h"
#include "base/ImageWebCache.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQTabbarItem.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "mine/ui/ZQMineVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/TestServer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "player/ui/ZQTabbarPlayItem.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/ZQDiscoveryVC.h"
#include "support/PicturesArrived.h"

#include <atomic>

#include "mine/ui/ZQAccountVC.h"
#include "platform/foundation/UserDefaults.h"

namespace zq::test {
namespace {

class TabsTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    serveLocally();
    // The account tab's first-use guide, which covers the window, has been seen.
    UserDefaults::standard().setBool(true, QString::fromLatin1(kAccountViewIndicateViewDidShow));
  }
  void TearDown() override {
    ZQUserManager::shareUserManager().forgetInMemorySession();
    TabShellTest::TearDown();
  }
  void logIn() {
    auto user = std::make_shared<ZQUser>();
    user->userId = 8801;
    user->nickname = QStringLiteral("听友");
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  ZQTabbar* bar() const { return tabs->customTabbar(); }
  bool dot(int index) const { return bar()->itemAt(index)->isBadgeShown(); }
};

TEST_F(TabsTest, BarShowsFourTabsAroundThePlayButtonAtEveryWidth) {
  for (const DeviceProfile& profile : {DeviceProfile::phone375x667(), DeviceProfile::phone320x568()}) {
    const double w = profile.width;
    ZQTabbar bar(QRectF(0, profile.height - 52, w, 52));
    QStringList leftToRight;
    QList<ui::View*> places;
    for (int i = 0; i < 4; ++i) places << bar.itemAt(i);
    places.insert(2, bar.playItem());
    for (int slot = 0; slot < 5; ++slot) {
      EXPECT_DOUBLE_EQ(places[slot]->frame().x(), slot * w / 5) << slot;
      EXPECT_DOUBLE_EQ(places[slot]->frame().width(), w / 5);
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(bar.itemAt(i)->tag(), i);
      leftToRight << bar.itemAt(i)->itemLabel()->text();
    }
    EXPECT_EQ(leftToRight, QStringList({"听吧", "我的", "发现", "帐号"}));
    EXPECT_EQ(bar.playItem()->frame(), QRectF(2 * w / 5, -14, w / 5, 64));
    EXPECT_EQ(bar.playBg()->frame(), QRectF(w / 2 - 27.5, -14.5, 55, 64));
    EXPECT_EQ(bar.itemAt(0)->itemBg()->frame(), QRectF(std::ceil((w / 5 - 24) / 2), 8, 24, 24));
    EXPECT_EQ(bar.itemAt(0)->badge()->frame(), QRectF(std::ceil(w / 10) + 15, 9, 8, 8));
  }
}

TEST_F(TabsTest, SelectionHighlightsOneItemAndIsReportedEveryTime) {
  ZQTabbar bar(QRectF(0, 615, 375, 52));
  QList<int> told;
  EXPECT_TRUE(bar.itemAt(0)->selected());  // selected at creation, nobody told
  bar.setSelectedBlock([&told](int index) { told << index; });
  bar.setSelectedIndex(2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar.itemAt(i)->selected(), i == 2);
    EXPECT_EQ(bar.itemAt(i)->itemLabel()->isHighlighted(), i == 2);
  }
  EXPECT_EQ(bar.itemAt(2)->itemLabel()->text(), QStringLiteral("发现"));
  EXPECT_EQ(bar.itemAt(2)->frame().x(), 3 * 75.0);  // the fourth place
  bar.setSelectedIndex(2);
  EXPECT_EQ(told, QList<int>({2, 2}));
  // Badges by tab index; an index without an item changes nothing.
  bar.showBadgeWithItemIndex(3);
  bar.showBadgeWithItemIndex(4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar.itemAt(i)->isBadgeShown(), i == 3);
  EXPECT_EQ(bar.itemAt(3)->accessibilityLabel(), QStringLiteral("帐号,标签,内容有更新"));
  EXPECT_EQ(bar.itemAt(3)->accessibilityValue(), QStringLiteral("第5个按钮,共5个"));
  EXPECT_EQ(bar.itemAt(2)->accessibilityTraits(), ui::TraitStaticText | ui::TraitSelected);
  bar.hideBadgeWithItemIndex(3);
  EXPECT_EQ(bar.itemAt(3)->accessibilityLabel(), QStringLiteral("帐号,标签"));
}

TEST_F(TabsTest, BarSpeaksItsFivePlacesInReadingOrder) {
  UserDefaults::standard().setBool(true, QStringLiteral("DiscoverBadgeShowKey"));  // no dot on "发现"
  showTabs();
  bar()->showBadgeWithItemIndex(1);
  ASSERT_TRUE(driver->tap(bar()->itemAt(3)));
  const QList<ui::View*> elements = driver->accessibilityElements(bar());
  ASSERT_EQ(elements.size(), 5);
  // Top to bottom, then left to right: the play button stands 14 pt above the bar, so it
  // is read first, then the four tabs; the bar itself is no element.
  const struct {
    ui::View* view;
    const char* label;
    const char* value;
    ui::AccessibilityTraits traits;
  } places[] = {
      {bar()->playItem(), "播放按钮,标签", "第三个按钮，共五个", ui::TraitNone},
      {bar()->itemAt(0), "听吧,标签", "第1个按钮,共5个", ui::TraitStaticText},
      {bar()->itemAt(1), "我的,标签,内容有更新", "第2个按钮,共5个", ui::TraitStaticText},
      {bar()->itemAt(2), "发现,标签", "第4个按钮,共5个", ui::TraitStaticText},
      {bar()->itemAt(3), "帐号,标签", "第5个按钮,共5个", ui::TraitStaticText | ui::TraitSelected},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(elements[i], places[i].view) << i;
    EXPECT_EQ(elements[i]->accessibilityLabel(), QString::fromUtf8(places[i].label)) << i;
    EXPECT_EQ(elements[i]->accessibilityValue(), QString::fromUtf8(places[i].value)) << i;
    EXPECT_EQ(elements[i]->accessibilityTraits(), places[i].traits) << i;
  }
  EXPECT_EQ(bar()->playItem()->accessibilityHint(), QStringLiteral("轻点两下播放收听记录"));
  EXPECT_TRUE(bar()->itemAt(0)->accessibilityHint().isEmpty());
  // The texts follow the state: the badge goes, the selection moves.
  bar()->hideBadgeWithItemIndex(1);
  ASSERT_TRUE(driver->tap(bar()->itemAt(0)));
  EXPECT_EQ(bar()->itemAt(1)->accessibilityLabel(), QStringLiteral("我的,标签"));
  EXPECT_EQ(bar()->itemAt(0)->accessibilityTraits(), ui::TraitStaticText | ui::TraitSelected);
  EXPECT_EQ(bar()->itemAt(3)->accessibilityTraits(), ui::TraitStaticText);
  // A screen reader finds a tab by its spoken label and opens it.
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("发现,标签"))) << driver->lastFailure().toStdString();
  EXPECT_EQ(tabs->selectedIndex(), 2);
}

TEST_F(TabsTest, PlayItemTurnsWhilePlayingAndTakesTouchesEndingAnywhere) {
  show(new ZQBaseVC);
  auto* item = new ZQTabbarPlayItem(QRectF(150, 300, 75, 64));
  nav->topViewController()->view()->addSubview(item);
  EXPECT_EQ(item->midLayer()->image().name(), QStringLiteral("tab_bar_play_transparent"));
  EXPECT_NE(item->bottomLayer()->layer().animationForKey(ZQTabbarPlayItem::kRotateAnimationKey), nullptr);
  for (bool playing : {false, false, true, true, false}) {
    item->setPlayState(playing);
    EXPECT_EQ(item->playState(), playing);
    EXPECT_EQ(item->midLayer()->image().name(),
              playing ? QStringLiteral("tab_bar_play_transparent") : QStringLiteral("tab_bar_play_white"));
    EXPECT_EQ(item->topLayer()->isHidden(), playing);
    EXPECT_EQ(item->bottomLayer()->layer().speed(), playing ? 1.0 : 0.0);
  }
  int taps = 0;
  EXPECT_TRUE(driver->tap(item));  // no block: nothing but the highlight
  item->setItemBlock([&taps] { ++taps; });
  EXPECT_TRUE(driver->tap(item));
  driver->swipe(QPointF(187, 330), QPointF(0, 200));  // ends outside the button
  driver->settle();
  EXPECT_EQ(taps, 2);
  EXPECT_FALSE(item->midLayer()->isHighlighted());
}

TEST_F(TabsTest, LaunchSelectsListenTabOrMineWithoutNetwork) {
  for (const auto& [status, expected] : {std::pair{NetworkInfo::NotReachable, 1}, std::pair{NetworkInfo::ReachableViaWWAN, 0},
                                        std::pair{NetworkInfo::ReachableViaWiFi, 0}}) {
    network().setStatus(status);
    showTabs();
    EXPECT_EQ(ZQTBViewController::shareCustomTBVC(), tabs);
    EXPECT_EQ(tabs->selectedIndex(), expected) << status;
    EXPECT_EQ(bar()->selectedIndex(), expected);
    EXPECT_TRUE(bar()->itemAt(expected)->selected());
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(bar()->frame(), QRectF(0, 667 - 52, 375, 52));
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    EXPECT_EQ(ZQTBViewController::shareCustomTBVC(), nullptr);
  }
}

TEST_F(TabsTest, TabTapsSelectTheirFirstScreensAgainAndAgain) {
  showTabs();
  const struct {
    const char* title;
    int index;
    const char* screen;
  } taps[] = {{"发现", 2, "zq::ZQDiscoveryVC"}, {"发现", 2, "zq::ZQDiscoveryVC"}, {"帐号", 3, "zq::ZQAccountVC"},
              {"我的", 1, "zq::ZQMineVC"},     {"听吧", 0, "zq::ZQAllOnlineViewController"}};
  for (const auto& t : taps) {
    ASSERT_TRUE(driver->tap(bar()->itemAt(t.index))) << driver->lastFailure().toStdString();
    EXPECT_EQ(tabs->selectedIndex(), t.index);
    ASSERT_NE(tabs->showedTopVC(), nullptr);
    EXPECT_STREQ(tabs->showedTopVC()->metaObject()->className(), t.screen);
    EXPECT_TRUE(tabs->showedTopVC()->isVisible());
    EXPECT_EQ(tabs->currentSelectedNavigationController()->viewControllers().size(), 1);
  }
  auto* listen = qobject_cast<ZQAllOnlineViewController*>(tabs->showedTopVC());
  ASSERT_NE(listen->segement(), nullptr);
  EXPECT_EQ(listen->segement()->itemCount(), 4);
}

TEST_F(TabsTest, CentreButtonOpensThePlayerOnlyWhenThereIsSomethingToPlay) {
  showTabs();
  ZQTabbarPlayItem* centre = bar()->playItem();
  // Nothing ever played: no player, the manager records "nothing to play".
  ASSERT_TRUE(driver->tap(centre));
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), nullptr);
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateError));
  // Loading: the player opens at once, and a second quick tap opens no second one.
  manager->apm_state().set(APM_StateLoading);
  ASSERT_TRUE(driver->tap(centre));
  tabs->centerPlayButtonTap();  // a second tap before the player covers the bar
  driver->settle();
  ZQPlaySoloVC* solo = tabs->displayedSoloPlayVC();
  ASSERT_NE(solo, nullptr);
  EXPECT_EQ(tabs->presentedViewController(), solo->navigationController());
  EXPECT_EQ(solo->navigationController()->viewControllers().size(), 1);
  EXPECT_EQ(solo->navigationController()->presentedViewController(), nullptr);  // no second player
  // Closing the player tells the tab controller.
  solo->dismissSolo();
  driver->settle();
  EXPECT_EQ(tabs->displayedSoloPlayVC(), nullptr);
  EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

TEST_F(TabsTest, PlayStateChangesTurnTheCoverAndFullRefreshesReadTheHistory) {
  addHistory(77);
  showTabs();
  EXPECT_FALSE(bar()->isPlaying());
  manager->apm_state().set(APM_StatePlay);
  EXPECT_TRUE(bar()->isPlaying());
  // LoadCurrPage counts as playing on a change, not on a full refresh.
  manager->apm_state().set(APM_StateLoadCurrPage);
  EXPECT_TRUE(bar()->isPlaying());
  tabs->detectPlayManagerPlayState();
  EXPECT_FALSE(bar()->isPlaying());
  manager->apm_state().set(APM_StatePause);
  EXPECT_FALSE(bar()->isPlaying());
  manager->apm_state().set(APM_StatePlay);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  EXPECT_TRUE(bar()->isPlaying());
}

TEST_F(TabsTest, CentreCoverComesFromTheWebAndALateOneNeverReplacesANewerOne) {
  const auto png = [](const QColor& colour) {
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(colour);
    return encodePng(image).toStdString();
  };
  TestServer server;
  std::atomic<int> oldServed{0};
  server.http().Get("/old.png", [&, body = png(Qt::blue)](const httplib::Request&, httplib::Response& res) {
    server.waitGate();  // held until the newer cover has arrived
    res.set_content(body, "image/png");
    ++oldServed;
  });
  server.http().Get("/new.png", [body = png(Qt::red)](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "image/png");
  });
  server.start();
  ImageCache::shared().clearMemory();
  const auto listened = [](qint64 bookId, qint64 when, const QString& cover) {
    auto history = std::make_shared<ZQPlayHistory>();
    history->entityId = bookId;
    history->entityType = 4;
    history->updateTime = when;
    history->setTitle(QStringLiteral("三体"));
    history->setCover(cover);
    ASSERT_TRUE(ZQDBManager::shareDBManager().savePlayHistorys({history}));
  };
  listened(77, 1700000000, server.url("/old.png"));
  showTabs();  // the full refresh asks for the last book's cover, which the server holds
  ui::ImageView* cover = bar()->playItem()->bottomLayer();
  const auto centreColour = [cover] {
    const QImage pixels = cover->image().pixels();  // a copy: the image is a temporary
    return pixels.isNull() ? QColor() : pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
  };
  listened(78, 1700000100, server.url("/new.png"));
  tabs->detectPlayManagerPlayState();
  ASSERT_TRUE(spinUntil([&] { return centreColour() == QColor(Qt::red); }));
  EXPECT_EQ(cover->image().size(), QSizeF(80, 80));  // scaled down for the 40-pt disc
  EXPECT_TRUE(cover->layer().maskPath.has_value());  // cut round
  // The held reply for the older cover now comes in; a second view loading that address
  // finishes after it, so by then the older load would have landed if it were still on.
  server.release();
  ASSERT_TRUE(spinUntil([&] { return oldServed == 1; }));
  ui::ImageView probe;
  bool probed = false;
  zq_setImageWithURLProcessCompleted(&probe, server.url("/old.png"), ui::Image(),
                                     [&probed](const ui::Image&, const std::optional<NetError>&, ImageCacheType,
                                               const QUrl&) { probed = true; });
  ASSERT_TRUE(spinUntil([&] { return probed; }));
  driver->settle();
  EXPECT_EQ(centreColour(), QColor(Qt::red));
  EXPECT_TRUE(picturesArrived(*driver));
  shot(QStringLiteral("centre-cover-from-web.png"));
  ImageCache::shared().clearMemory();
}

TEST_F(TabsTest, HidingTheBarTwiceSlidesItTwice) {
  showTabs();
  driver.reset();  // watch the slides step by step
  driver = std::make_unique<ui::UiDriver>(ui::UiDriver::AnimationMode::Stepped);
  const double onScreen = 667 - 52, offScreen = 667 + 66;
  const auto slidesOut = [&] {
    tabs->hiddenTabBar();
    EXPECT_EQ(bar()->frame().y(), offScreen);
    driver->advance(150);
    const double y = bar()->presentationFrame().y();
    EXPECT_GT(y, onScreen);
    EXPECT_LT(y, offScreen);
    driver->advance(200);
    EXPECT_EQ(bar()->presentationFrame().y(), offScreen);
  };
  slidesOut();
  EXPECT_FALSE(tabs->isTabbarShow());
  // Something put the bar back without the controller (a layout pass): the second call
  // still slides it out, where a guard on the remembered state would leave it showing.
  QRectF back = bar()->frame();
  back.moveTop(onScreen);
  bar()->setFrame(back);
  slidesOut();
}

TEST_F(TabsTest, PushedPagesSlideTheBarOutAndTheFirstScreenBringsItBack) {
  showTabs();
  const double H = 667;
  EXPECT_TRUE(tabs->isTabbarShow());
  ui::NavigationController* stack = tabs->currentSelectedNavigationController();
  tabs->hiddenTabBar();
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 101;  // a book of the service's demo catalogue
  stack->pushViewController(new ZQBBookDetailVC(detail, 0, nullptr), true);
  driver->settle();
  EXPECT_FALSE(tabs->isTabbarShow());
  EXPECT_EQ(bar()->frame().y(), H + 66);
  EXPECT_TRUE(picturesArrived(*driver));
  shot(QStringLiteral("bar-slid-out.png"));
  tabs->hiddenTabBar();
  EXPECT_EQ(bar()->frame().y(), H + 66);
  stack->popViewController(true);
  driver->settle();
  EXPECT_TRUE(tabs->isTabbarShow());
  // Back on a first screen the bar follows the hidden system bar, raised 3 pt.
  EXPECT_EQ(bar()->frame(), QRectF(0, H - 49 - 3, 375, 49));
  tabs->showTabBar();
  EXPECT_EQ(bar()->frame().y(), H - 52);
}

TEST_F(TabsTest, PagesFromThePlayerAreNotShownTwice) {
  showTabs();
  ui::NavigationController* stack = tabs->currentSelectedNavigationController();
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 42;
  auto* first = new ZQBBookDetailVC(detail, 0, nullptr);
  tabs->dismissSoloPlayerVCAndPushVC(first);
  driver->settle();
  EXPECT_EQ(stack->topViewController(), first);
  auto* again = new ZQBBookDetailVC(detail, 0, nullptr);
  again->setViewIndex(1);
  tabs->dismissSoloPlayerVCAndPushVC(again);
  driver->settle();
  EXPECT_EQ(stack->viewControllers().size(), 2);
  EXPECT_EQ(first->selectedPageIndex(), 1);  // scrolled to the asked page instead
  auto other = std::make_shared<ZQBookDetail>();
  other->bId = 43;
  tabs->dismissSoloPlayerVCAndPushVC(new ZQBBookDetailVC(other, 0, nullptr));
  driver->settle();
  EXPECT_EQ(stack->viewControllers().size(), 3);
}

TEST_F(TabsTest, MineDotFollowsUpdatesInHistoryAndTheStoredCount) {
  UserDefaults& defaults = UserDefaults::standard();
  const QString countKey = QStringLiteral("MoreHistoryPlayUpdateStateCountKey");
  defaults.setObject(QStringLiteral("abc"), countKey);  // not a number: reads as 0
  addHistory(77);
  showTabs();
  bar()->showBadgeWithItemIndex(1);
  tabs->refreshMineTabbarBadge();
  EXPECT_TRUE(dot(1));  // logged out: left as it was
  logIn();
  addHistory(77);
  tabs->refreshMineTabbarBadge();
  EXPECT_FALSE(dot(1));
  defaults.setInteger(2, countKey);
  tabs->refreshMineTabbarBadge();
  EXPECT_TRUE(dot(1));
  // A book further down the history was seen: the count goes down by one, never below 0.
  const auto notify = [](qint64 bookId) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr,
                                             QVariantMap{{"UserInfoFirstItemKey", bookId}});
  };
  notify(500);
  EXPECT_EQ(defaults.integerForKey(countKey), 1);
  notify(77);  // one of the three most recent: the count stays
  EXPECT_EQ(defaults.integerForKey(countKey), 1);
  notify(500);
  notify(500);
  EXPECT_EQ(defaults.integerForKey(countKey), 0);
  EXPECT_FALSE(dot(1));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification));
  EXPECT_EQ(defaults.integerForKey(countKey), 0);
}

TEST_F(TabsTest, DiscoverDotShowsUntilTheKeyIsWritten) {
  showTabs();
  EXPECT_TRUE(dot(2));
  bar()->hideBadgeWithItemIndex(2);
  UserDefaults::standard().setBool(true, QStringLiteral("DiscoverBadgeShowKey"));
  tabs->refreshDiscoverTabbarBadge();
  EXPECT_FALSE(dot(2));
  EXPECT_FALSE(dot(0));
}

// The green bars and the dark player want light status text: every tab's first screen, a
// page pushed on a tab and the full-screen player, after the launch and after a return.
TEST_F(TabsTest, TheScreensOfTheTabsAndThePlayerShowLightStatusText) {
  showTabs();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(driver->tap(bar()->itemAt(i)));
    driver->settle();
    EXPECT_TRUE(statusTextContrast() > 60) << "tab " << i;
  }
  ui::NavigationController* stack = tabs->currentSelectedNavigationController();
  stack->pushViewController(new ZQBBookDetailVC(std::make_shared<ZQBookDetail>(), 0, nullptr), false);
  driver->settle();
  EXPECT_TRUE(statusTextContrast() > 60) << "a pushed detail screen";
  manager->apm_state().set(APM_StateLoading);
  tabs->presentSoloPlayerVCIfNeed();
  driver->settle();
  ASSERT_NE(tabs->displayedSoloPlayVC(), nullptr);
  EXPECT_TRUE(statusTextContrast() > 60) << "the player";
  tabs->displayedSoloPlayVC()->dismissSolo();
  driver->settle();
  stack->popViewController(false);
  driver->settle();
  EXPECT_TRUE(statusTextContrast() > 60) << "back on the tab";
  manager->apm_state().set(APM_StatePause);
}

}  // namespace
}  // namespace zq::test
