// The two bar styles and their buttons: sizes and spacers across system versions and
// screen classes, checked by where each button lands on screen.
#include "ScreenTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "reader/framework/base/ZQRCommand.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/NavigationBarItem.h"
#include "screen/ui/ZQCustomNavBar.h"
#include "screen/ui/ZQCustomNavigationItem.h"
#include "screen/ui/ZQNaviBarItem.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQScreenHooks.h"

namespace zq::test {
namespace {

// A screen that builds one of the two bars when its view loads. Both flags are read once, in
// viewDidLoad, so a test must set them before it shows or pushes the screen.
class BarScreen : public ui::ViewController {
 public:
  // Light ink on the green bars, as the app's base screen prefers.
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Light; }
  bool secondStyle = false;
  bool hideBar = false;
  void viewDidLoad() override {
    setTitle(QStringLiteral("书架"));
    // Must come before the bar is added: the add leaves a hidden bar out, and the bar gets its
    // height when it is created.
    if (hideBar) setHideCustomNaviBar(this, true);
    if (secondStyle)
      addCustomNaviBar(this);
    else
      addCustomNavigationBar(this);
  }
};

// The same screen marked as a web page, which makes its title label 50 points narrower.
class WebPage : public BarScreen, public ZQWebPageScreen {};

// The places expected for one system version and screen. A spacer is the width of the fixed space
// between the screen margin and the first button, so a negative one moves the button outwards.
// With a margin of 16 and a back spacer of -15 the back button starts at x = 1.
struct BarCase {
  const char* name;
  DeviceProfile profile;
  double barHeight, titleY, titleWidth;
  double backSpacer, rightTitleSpacer, leftBackgroundSpacer, rightBackgroundSpacer, segmentSpacer;
  double itemsSpacer, zqItemsSpacer;
};

class Bars : public ScreenTest, public ::testing::WithParamInterface<BarCase> {};

// Both sides keep their spacer as the first item, nearest the screen edge, so this works for left
// and right lists alike.
double spacerOf(const QList<ui::BarButtonItem*>& items) {
  EXPECT_FALSE(items.isEmpty());
  EXPECT_TRUE(items.first()->isFixedSpace());
  return items.first()->width();
}

TEST_P(Bars, ConstantsSpacersAndOnScreenPlaces) {
  const BarCase& c = GetParam();
  auto* screen = new BarScreen;
  show(screen, c.profile);
  ui::NavigationBar* bar = customNavigationBar(screen);
  // On system 6.1 the bar is 44 high. From 7.0 on it also covers the 20 points of the status bar,
  // giving 64, and the title starts at y = 20.
  EXPECT_EQ(bar->frame(), QRectF(0, 0, c.profile.width, c.barHeight));
  EXPECT_FALSE(bar->isTranslucent());
  setVCTitle(screen, QStringLiteral("书架"));
  ui::Label* title = customNavigationBarTitleView(screen);
  ASSERT_NE(title, nullptr);
  // Centred on the screen, not between the buttons: 300 points on a 414 wide screen start at x =
  // 57.
  EXPECT_EQ(title->frame(), QRectF((c.profile.width - c.titleWidth) / 2, c.titleY, c.titleWidth, 44));
  EXPECT_TRUE(title->accessibilityTraits() & ui::TraitHeader);

  ui::NavigationItem* item = customNavigatioItem(screen);
  // The margin that the bar itself adds on both sides, which depends on the screen width and not
  // on the system version.
  const double margin = c.profile.width >= 414 ? 20 : 16;

  // The back button sits at the margin plus its spacer; a 4-character title button at
  // the right edge less the margin, its spacer and its 60-point width.
  setBackBarButtonItemWithTarget(screen, nullptr, [] {});
  ui::Button* titleButton = setRightBarButtonItemWithTitle(screen, QStringLiteral("全部下载"), nullptr, [] {});
  // The views get their places during layout, so positions on screen may be read only after this.
  driver->settle();
  EXPECT_EQ(spacerOf(item->leftBarButtonItems()), c.backSpacer);
  EXPECT_EQ(spacerOf(item->rightBarButtonItems()), c.rightTitleSpacer);
  ASSERT_EQ(bar->leftItemViews().size(), 1);
  ASSERT_EQ(bar->rightItemViews().size(), 1);
  // On a 375 wide screen 16 - 15 gives 1; on a 414 wide one 20 - 20 puts the button right at the
  // edge.
  EXPECT_EQ(onScreen(bar->leftItemViews()[0]).x(), margin + c.backSpacer);
  EXPECT_EQ(titleButton->frame().size(), QSizeF(60, 18));
  // For system 7.0 at 375 points: 375 - 16 + 8 - 60 = 307. Subtracting the negative spacer moves
  // the button to the right.
  EXPECT_EQ(onScreen(titleButton).x(), c.profile.width - margin - c.rightTitleSpacer - 60);
  EXPECT_TRUE(titleButton->isExclusiveTouch());

  setLeftBarItemWithBackgoundforTitle(screen, QStringLiteral("编辑"), nullptr, [] {});
  // Each setter replaces the whole list of its side. Were the items added to the old ones, the
  // first spacer would still be that of the back button.
  EXPECT_EQ(spacerOf(item->leftBarButtonItems()), c.leftBackgroundSpacer);
  setRightBarItemWithBackgoundforTitle(screen, QStringLiteral("完成"), nullptr, [] {});
  EXPECT_EQ(spacerOf(item->rightBarButtonItems()), c.rightBackgroundSpacer);
  setLeftNaviSegementBarItem(screen, new ui::View(QRectF(0, 0, 120, 30)));
  EXPECT_EQ(spacerOf(item->leftBarButtonItems()), c.segmentSpacer);
  setRightNaviPlayingBarItem(screen, new ui::View(QRectF(0, 0, 50, 40)));
  EXPECT_EQ(spacerOf(item->rightBarButtonItems()), -20);  // on every system
  setRightNaviBarItems(screen, {new ui::View(QRectF(0, 0, 30, 30)), new ui::View(QRectF(0, 0, 30, 30))});
  EXPECT_EQ(spacerOf(item->rightBarButtonItems()), c.itemsSpacer);
  // The spacer and the two views.
  EXPECT_EQ(item->rightBarButtonItems().size(), 3);
  setRightNaviBarItems(screen, {new ui::View(QRectF(0, 0, 30, 30))}, -3);
  // A spacer given by the caller wins over the one chosen for the system and screen.
  EXPECT_EQ(spacerOf(item->rightBarButtonItems()), -3);
  zq_setRightNaviBarItems(screen, {});
  // An empty list still leaves the spacer, so spacerOf can be used on it.
  EXPECT_EQ(item->rightBarButtonItems().size(), 1);
  EXPECT_EQ(spacerOf(item->rightBarButtonItems()), c.zqItemsSpacer);
  EXPECT_EQ(misuseCount(), 0);
}

// Back and item spacers follow the screen width: -15 and -10 on the narrower phones, -20 and -15
// at 414 points, on both systems. The other spacers follow the system version: 0 on 6.1 and
// negative from 7.0 on. The title is 200, 250 or 300 wide at 320, 375 and 414 points.
INSTANTIATE_TEST_SUITE_P(
    Systems, Bars,
    ::testing::Values(
        BarCase{"class4_system61", profileWith("6.1"), 44, 0, 250, -15, 0, 0, 0, 0, -10, 0},
        BarCase{"class4_system70", profileWith("7.0"), 64, 20, 250, -15, -8, -9, -19, -12, -10, -8},
        BarCase{"class5_system70", profileWith("7.0", DeviceProfile::phone414x736()), 64, 20, 300, -20, -8, -9, -19,
                -12, -15, -8},
        BarCase{"class5_system61", profileWith("6.1", DeviceProfile::phone414x736()), 44, 0, 300, -20, 0, 0, 0, 0,
                -15, 0},
        BarCase{"smallPhone_system103", profileWith("10.3", DeviceProfile::phone320x568()), 64, 20, 200, -15, -8,
                -9, -19, -12, -10, -8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, HiddenBarIsZeroHighAndIsNotAdded) {
  auto* screen = new BarScreen;
  screen->hideBar = true;
  show(screen);
  // The bar exists even when hidden, so callers can still ask for it; it just has no height and no
  // superview.
  EXPECT_EQ(customNavigationBar(screen)->frame().height(), 0);
  EXPECT_EQ(customNavigationBar(screen)->superview(), nullptr);
  // Clearing the flag later lets the add act, but the height stays as created.
  setHideCustomNaviBar(screen, false);
  addCustomNavigationBar(screen);
  EXPECT_EQ(customNavigationBar(screen)->superview(), screen->view());
  // So a bar hidden at creation stays invisible after a late add unless its frame is set as well.
  EXPECT_EQ(customNavigationBar(screen)->frame().height(), 0);
}

TEST_F(ScreenTest, TitleLabelIsMadeOnceAndKeepsItsWidth) {
  auto* page = new WebPage;
  show(page, profileWith("7.0", DeviceProfile::phone320x568()));
  setVCTitle(page, QStringLiteral("帮助中心"));
  ui::Label* label = customNavigationBarTitleView(page);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->frame().width(), 150);  // 200 less the web page's 50
  label->setFrame(QRectF(0, 0, 90, 44));   // a screen narrowed it
  setVCTitle(page, QStringLiteral("常见问题"));
  // The second title reuses the label. A new one would lose the width that the screen gave it.
  EXPECT_EQ(customNavigationBarTitleView(page), label);
  EXPECT_EQ(label->text(), QStringLiteral("常见问题"));
  // The label is centred again at its narrowed width, 320 / 2 - 90 / 2 = 115, and moves back down
  // to y = 20.
  EXPECT_EQ(label->frame(), QRectF(160 - 45, 20, 90, 44));
  // The text goes to the label alone; the navigation item's own title stays empty.
  EXPECT_TRUE(customNavigatioItem(page)->title().isEmpty());
}

TEST_F(ScreenTest, SecondStyleButtonsArePlacedInBarCoordinates) {
  auto* screen = new BarScreen;
  screen->secondStyle = true;
  show(screen);
  ZQCustomNavigationItem* item = customNaviItem(screen);
  EXPECT_EQ(item->superview(), customNaviBar(screen));
  // The two styles have separate bars, so a function of one style does not act on the bar of the
  // other.
  EXPECT_NE(customNaviBar(screen), customNavigationBar(screen));
  addLeftBackButton(screen);
  // Guarded pointers, because a button that is replaced later may be deleted. The pointer then
  // turns null, and the checks below accept both a deleted button and one that was only taken out.
  QPointer<ui::View> back = item->leftButtonItem();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->frame(), QRectF(0, 20, 40, 44));
  QPointer<ui::Button> right = setRightButtonWithTitle(screen, QStringLiteral("全部下载"), nullptr, [] {});
  // 60 wide with 8 points left to the right edge, so it starts at 307. That is also where the
  // first style puts this title on system 7.0.
  EXPECT_EQ(right->frame(), QRectF(375 - 68, 20, 60, 44));
  EXPECT_EQ(item->rightButtonItem(), right);
  ui::Button* left = setLeftButtonWithBackgoundforTitle(screen, QStringLiteral("编辑"), nullptr, [] {});
  EXPECT_EQ(left->frame(), QRectF(8, 26, 61, 31));
  ui::Button* done = setRightButtonWithBackgoundforTitle(screen, QStringLiteral("完成"), nullptr, [] {});
  // Flush with the right edge at 314, while its counterpart on the left keeps 8 points of
  // distance.
  EXPECT_EQ(done->frame(), QRectF(375 - 61, 26, 61, 31));
  // Each place holds one button: the one set later takes the earlier one's place, so that
  // no two buttons lie over each other ("全部完成载") and the hidden one takes no tap.
  EXPECT_EQ(item->rightButtonItem(), done);
  EXPECT_EQ(item->leftButtonItem(), left);
  EXPECT_TRUE(!right || right->superview() != item);
  EXPECT_TRUE(!back || back->superview() != item);
  QList<ui::View*> buttons;
  for (ui::View* v : item->subviews())
    if (qobject_cast<ui::Button*>(v)) buttons << v;
  // Exactly the two later buttons in the order they were added. A leftover one would appear here
  // even if it were covered.
  EXPECT_EQ(buttons, (QList<ui::View*>{left, done}));
  EXPECT_FALSE(left->frame().intersects(done->frame()));
  nav->setNavigationBarHidden(true);  // the picture shows the screen's own bar alone
  driver->settle();
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("完成"))));
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("编辑"))));
  // The replaced title must be gone from the whole screen, not just lie behind another button.
  EXPECT_FALSE(driver->findByText(QStringLiteral("全部下载")));
  save(QStringLiteral("bar_second_style_titled_buttons.png"));
  initPlayingButton(screen);
  // 50 wide and flush with the right edge, so x = 325; y = 22 centres its 40 points in the 44
  // below the status bar.
  EXPECT_EQ(rightPlayingItem(screen)->frame(), QRectF(375 - 50, 22, 50, 40));
}

TEST_F(ScreenTest, SecondStyleListsReplaceTheListsBefore) {
  // The item is put in no bar here, so the test owns it and deletes it at the end.
  std::unique_ptr<ZQCustomNavigationItem> item(ZQCustomNavigationItem::initWithTitle(QStringLiteral("发现")));
  QPointer<ui::View> a = new ui::View, b = new ui::View, c = new ui::View;
  item->setRightButtonItems({a, b});
  EXPECT_EQ(b->superview(), item.get());
  // The new list shares b with the old one. Only a, which is missing from it, may be taken out.
  item->setRightButtonItems({c, b});
  EXPECT_TRUE(!a || a->superview() != item.get());
  EXPECT_EQ(b->superview(), item.get()) << "a view in the new list stays";
  // The single right item is the first one of the list, here c and not the b that was there
  // before.
  EXPECT_EQ(item->rightButtonItem(), c);
  // The same view set again stays where it is.
  item->setRightButtonItem(c);
  EXPECT_EQ(c->superview(), item.get());
}

TEST_F(ScreenTest, BackButtonsPopTheScreen) {
  auto* first = new BarScreen;
  show(first);
  // A visible system bar could cover the button that is tapped below.
  nav->setNavigationBarHidden(true);  // these plain screens draw only their own bars
  for (bool secondStyle : {false, true}) {
    auto* next = new BarScreen;
    next->secondStyle = secondStyle;
    nav->pushViewController(next, false);
    driver->settle();
    if (secondStyle)
      addLeftBackButton(next);
    else
      addLeftBackBarItem(next);
    driver->settle();
    // Searched only inside the pushed screen, so a back button elsewhere cannot be the one tapped.
    ui::View* back = driver->findByAccessibilityLabel(QStringLiteral("返回按钮"), next->view());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isExclusiveTouch());
    ASSERT_TRUE(driver->tap(back));
    driver->settle();
    // Back to the first screen alone, which also readies the stack for the second round.
    EXPECT_EQ(nav->viewControllers().size(), 1) << "second style: " << secondStyle;
  }
}

TEST_F(ScreenTest, CustomNavigationItemTitleAndButtons) {
  for (const QString& system : {QStringLiteral("6.1"), QStringLiteral("7.0")}) {
    Device::setProfile(profileWith(system));
    std::unique_ptr<ZQCustomNavigationItem> item(ZQCustomNavigationItem::initWithTitle(QStringLiteral("发现")));
    EXPECT_EQ(item->frame(), QRectF(0, 0, 375, 64));
    EXPECT_EQ(item->backgroundColor(), QColor(0x1b, 0xbc, 0x9b));
    // The item is 64 high on both systems, but the title is centred in the lower 44 points on 7.0,
    // 20 + 22 = 42, and in the upper 44 on 6.1.
    const double centreY = system == QLatin1String("7.0") ? 42 : 22;
    EXPECT_EQ(item->titleLabel()->center(), QPointF(187.5, centreY)) << system.toStdString();
    EXPECT_EQ(item->titleLabel()->frame().size(), QSizeF(250, 44));

    // Changes size and place by hand, to see that setting a title keeps the size and only centres
    // the label again.
    item->titleLabel()->setFrame(QRectF(0, 0, 100, 30));
    item->setTitle(QStringLiteral("排行"));
    EXPECT_EQ(item->title(), QStringLiteral("排行"));
    // 187.5 - 50 = 137.5 across. Down it is 42 - 15 = 27 on system 7.0 and 22 - 15 = 7 on 6.1.
    EXPECT_EQ(item->titleLabel()->frame(), QRectF(137.5, centreY - 15, 100, 30));
    ui::View* kept = item->titleView();
    item->setTitleView(nullptr);
    // A null title view is ignored, so the item keeps the view it had.
    EXPECT_EQ(item->titleView(), kept);

    auto* first = new ui::View(QRectF(0, 20, 40, 44));
    auto* second = new ui::View(QRectF(40, 20, 40, 44));
    item->setLeftButtonItems({first, second});
    // The first view of a left list serves as back button and as left button at once.
    EXPECT_EQ(item->backButtonItem(), first);
    EXPECT_EQ(item->leftButtonItem(), first);
    EXPECT_EQ(second->superview(), item.get());
    // A later left button is added beside the first, which stays.
    auto* third = new ui::View;
    item->setLeftButtonItem(third);
    EXPECT_EQ(first->superview(), item.get());
    EXPECT_EQ(item->leftButtonItem(), third);
    item->setLeftButtonItem(nullptr);
    // Null does not clear the place; the button set last remains.
    EXPECT_EQ(item->leftButtonItem(), third);
  }
}

TEST_F(ScreenTest, BackButtonSetAfterCreationShowsUntilTheFlagIsSetAgain) {
  std::unique_ptr<ZQCustomNavigationItem> item(ZQCustomNavigationItem::initWithTitle(QStringLiteral("发现")));
  // Hiding is on from the start, yet the button set below shows: setting the item does not apply
  // the flag to it.
  EXPECT_TRUE(item->hidesBackButton());
  auto* back = new ui::View;
  item->setBackButtonItem(back);
  EXPECT_FALSE(back->isHidden());
  // The flag was already true after creation, so a setter that skipped unchanged values could
  // leave the button showing.
  item->setHidesBackButton(true);
  EXPECT_TRUE(back->isHidden());
}

TEST_F(ScreenTest, ReaderBackItemRunsTheAttachedCommand) {
  auto* screen = new BarScreen;
  show(screen);
  ui::BarButtonItem* item = customBackButtonItem(screen);
  // Made once for each screen. A second item would not carry a command that was attached to the
  // first.
  EXPECT_EQ(customBackButtonItem(screen), item);
  EXPECT_EQ(item->customView()->frame(), QRectF(0, 0, 60, 44));
  clickBackBtn(screen);  // nothing attached: nothing happens
  QObject* input = nullptr;
  int runs = 0;
  ZQRCommand::attach(item, ZQRCommand::initWithConsumeHandler([&](const QVariant& in, ZQRCommand::Completion done) {
    input = in.value<QObject*>();
    ++runs;
    done({}, QVariant());
  }));
  // value(0) gives null for an empty list and the cast passes null on, so a missing button ends in
  // the assertion below and not in a crash.
  auto* button = qobject_cast<ui::Button*>(item->customView()->subviews().value(0));
  ASSERT_NE(button, nullptr);
  button->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(runs, 1);
  // The command receives the bar item it was attached to, not the button inside it that was
  // tapped.
  EXPECT_EQ(input, item);
}

}  // namespace
}  // namespace zq::test
