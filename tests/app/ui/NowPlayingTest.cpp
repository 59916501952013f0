// The now-playing bar item: its three looks over the player's states, its place among
// the right bar items, and opening the player from it.
#include "PlayerFixture.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNaviBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"

namespace zq::test {
namespace {

// Checks how the now-playing button looks, where it sits and what a tap on it does. Shelf is a
// minimal screen that builds its own bar, back item and playing button on loading, so showing or
// pushing one is enough to get a button to examine. The tests change the fixture's manager state
// or play history, let the driver settle, then read the button back from the screen. The tap tests
// use real detail screens instead and add the bar by hand after the push.
class Shelf : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    setTitle(QStringLiteral("书架"));
    addCustomNavigationBar(this);
    addLeftBackBarItem(this);
    addRightNavigationPlayingBarItem(this);
  }
};

TEST_F(PlayerScreenTest, ButtonLooksFollowThePlayerStateAndHistory) {
  auto* screen = new Shelf;
  show(screen);
  ZQNavigationBarPlayingButton* button = rightPlayingItem(screen);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->buttonType(), 0);
  EXPECT_EQ(button->frame().size(), QSizeF(50, 40));
  // The pass without history has to come first, because the row added for the second pass is not
  // removed again.
  for (bool history : {false, true}) {
    if (history) addHistory(77);
    for (quint64 state = 0; state <= 7; ++state) {
      manager->apm_state().set(state);
      detectPlayManagerPlayState(screen);
      // In states 0, 3 and 7 the history alone decides. State 3 hides the button in the first pass
      // and shows it still in the second, while state 2 shows it animating in both.
      const bool about = state == 1 || state == 2 || state == 4 || state == 5 || state == 6;
      SCOPED_TRACE(testing::Message() << "state " << state << " history " << history);
      EXPECT_EQ(button->isHidden(), !(about || history));
      EXPECT_EQ(button->isAnimating(), about);
    }
  }
}

TEST_F(PlayerScreenTest, AppearingScreenBringsItsButtonInStep) {
  auto* screen = new Shelf;
  show(screen);
  EXPECT_TRUE(rightPlayingItem(screen)->isHidden());
  // Neither this call nor the test itself refreshes a button, so the one on the pushed screen can
  // be right only if appearing brought it up to date.
  addHistory(77);
  auto* next = new Shelf;
  nav->pushViewController(next, false);
  driver->settle();
  EXPECT_FALSE(rightPlayingItem(next)->isHidden());
  EXPECT_FALSE(rightPlayingItem(next)->isAnimating());
  // Rightmost place on screen: the right edge, less the margin, plus the -20 spacer.
  ui::NavigationBar* bar = customNavigationBar(next);
  ASSERT_EQ(bar->rightItemViews().size(), 1);
  // That makes x 329, so the button, 50 wide, ends at 379, which is 4 beyond the 375 edge.
  EXPECT_EQ(onScreen(bar->rightItemViews()[0]).x(), 375 - 16 + 20 - 50);
}

struct MoveCase {
  const char* name;
  QStringList before;  // "S" spacer, "s" spacer without a width, "P" the button, others named buttons
  bool hidden;
  QStringList after;
};

class PlayingItemPlace : public PlayerScreenTest, public ::testing::WithParamInterface<MoveCase> {};

// Builds the list a case describes, runs the adjustment and compares the order by name. For
// example S, P, search with a hidden button must come back as S, search, P. The always-right flag
// is not set before the first adjustment, so the moves expected there rely on it being on by
// default.
TEST_P(PlayingItemPlace, MovesOnlyAsTheRulesSay) {
  const MoveCase& c = GetParam();
  auto* screen = new Shelf;
  show(screen);
  ZQNavigationBarPlayingButton* button = rightPlayingItem(screen);
  QList<ui::BarButtonItem*> items;
  QMap<ui::BarButtonItem*, QString> names;
  for (const QString& n : c.before) {
    ui::BarButtonItem* item = nullptr;
    if (n == QLatin1String("S"))
      item = ui::BarButtonItem::fixedSpace(-10);
    else if (n == QLatin1String("P"))
      item = new ui::BarButtonItem(button);
    else
      item = new ui::BarButtonItem(new ui::Button);
    names[item] = n;
    items << item;
  }
  customNavigatioItem(screen)->setRightBarButtonItems(items);
  button->setHidden(c.hidden);
  adjustPlayingItemPostion(screen);
  QStringList after;
  // An item that was not in the original list has no name and yields an empty string, so a
  // replaced or added item fails the comparison too.
  for (ui::BarButtonItem* i : customNavigatioItem(screen)->rightBarButtonItems()) after << names.value(i);
  EXPECT_EQ(after, c.after);

  // Without the flag nothing moves.
  setPlayingButtonAlwaysRight(screen, false);
  // The first adjustment may have reordered the bar, so the original list is put back. This time
  // the items themselves are compared, not their names.
  customNavigatioItem(screen)->setRightBarButtonItems(items);
  adjustPlayingItemPostion(screen);
  EXPECT_EQ(customNavigatioItem(screen)->rightBarButtonItems(), items);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, PlayingItemPlace,
    ::testing::Values(MoveCase{"visibleComesRightAfterTheSpacer", {"S", "search", "P"}, false, {"S", "P", "search"}},
                      MoveCase{"hiddenAlreadyLastStays", {"S", "search", "P"}, true, {"S", "search", "P"}},
                      MoveCase{"hiddenGoesLast", {"S", "P", "search"}, true, {"S", "search", "P"}},
                      MoveCase{"hiddenFromTheMiddleGoesLast", {"S", "P", "search", "edit"}, true,
                               {"S", "search", "edit", "P"}},
                      MoveCase{"spacerAndButtonOnly", {"S", "P"}, true, {"S", "P"}},
                      MoveCase{"withoutAnyPlayingButton", {"S", "search", "edit"}, false, {"S", "search", "edit"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerScreenTest, TapWithoutHistoryMarksTheDetailScreenAndPreparesNothing) {
  auto* root = new Shelf;
  show(root);
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 9;
  auto* book = new ZQBBookDetailVC(detail, 0, nullptr);
  nav->pushViewController(book, false);
  driver->settle();
  addCustomNavigationBar(book);
  addRightNavigationPlayingBarItem(book);
  ZQNavigationBarPlayingButton* button = rightPlayingItem(book);
  button->setHidden(false);  // shown, though there is nothing to resume
  driver->settle();
  ASSERT_TRUE(driver->tap(button));
  EXPECT_TRUE(book->didPresentVC());
  ASSERT_NE(manager->apm_error(), nullptr);
  // The screen was marked as having presented even though the manager refused. The error shows
  // that the tap did reach the manager, and the empty request list below shows that it stopped
  // there.
  EXPECT_EQ(manager->apm_error()->amp_errorCode, 8);  // asked, and nothing to play
  EXPECT_TRUE(bookPagesAsked.empty());
}

TEST_F(PlayerScreenTest, TapWithHistoryPreparesTheLastBook) {
  // This id differs from the programme's own id, 5, so the checks below can tell the history's
  // book from what the screen is showing.
  addHistory(4321);
  auto* root = new Shelf;
  show(root);
  auto programme = std::make_shared<ZQProgramme>();
  programme->pId = 5;
  auto* detail = new ZQLProgrammeDetailVC(programme);
  nav->pushViewController(detail, false);
  driver->settle();
  addCustomNavigationBar(detail);
  addRightNavigationPlayingBarItem(detail);
  detectPlayManagerPlayState(detail);
  driver->settle();
  ZQNavigationBarPlayingButton* button = rightPlayingItem(detail);
  ASSERT_FALSE(button->isHidden());
  EXPECT_EQ(button->navigationController(), nav);
  ASSERT_TRUE(driver->tap(button));
  EXPECT_TRUE(detail->didPresentVC());
  EXPECT_EQ(manager->apm_error(), nullptr);
  EXPECT_EQ(manager->apm_entityId(), 4321);
  // The entity id is already set when the tap returns, but the page request comes later and has to
  // be waited for.
  ASSERT_TRUE(spinUntil([&] { return !bookPagesAsked.empty(); }, 5000));
  EXPECT_EQ(bookPagesAsked.front(), 4321);
}

TEST_F(PlayerScreenTest, ButtonDoesNotKeepItsScreenAlive) {
  auto* root = new Shelf;
  show(root);
  auto* next = new Shelf;
  nav->pushViewController(next, false);
  driver->settle();
  // A QPointer does not own its object and turns null when that object is destroyed, so these two
  // observe the lifetimes without extending them.
  QPointer<ZQNavigationBarPlayingButton> button = rightPlayingItem(next);
  ASSERT_TRUE(button);
  QPointer<ui::ViewController> screen(next);
  nav->popViewController(false);
  driver->settle();
  // Destruction may come some time after the pop, so the screen is waited for. The button gets no
  // wait of its own and must be gone by then.
  ASSERT_TRUE(spinUntil([&] { return screen.isNull(); }, 5000));
  EXPECT_TRUE(button.isNull());
}

}  // namespace
}  // namespace zq::test
