// The search screen driven like a user: hot keywords and history, committing searches
// from the keyboard, a keyword or a history row, instant results while typing by network,
// and the keyboard leaving only when the screen asks.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "SearchUiSupport.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/Analytics.h"
#include "platform/outside/FakeAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "search/ZQSearchHistoryManager.h"
#include "search/ui/ZQInstantSearchResultVC.h"
#include "search/ui/ZQMainSearchResultVC.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "search/ui/ZQSearchBar.h"
#include "search/ui/ZQSearchHistoryListCell.h"
#include "support/TestSupport.h"

using namespace zq;
using namespace zq::test;

namespace search_screen_test {
namespace {

// An all-kinds search goes out as one gateway call holding a part for each kind, so the tests
// count calls with kGateway and read the keyword and page values of one part with kAnnouncers.
const QString kKeywords = QStringLiteral("/zzharu/bookclient/ClientGetKeywordList.action");
const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kAnnouncers = QStringLiteral("/zzharu/search/searchAnnouncer.action");

// The fake keeps its events across searches, so callers note the count first and compare
// differences. If the shared analytics is not the fake, this gives -1 both times; the difference
// is then 0 and an expected count of 1 fails instead of passing by accident.
int sumSearchEvents() {
  auto* fake = dynamic_cast<FakeAnalytics*>(&Analytics::shared());
  if (!fake) return -1;
  int n = 0;
  for (const auto& e : fake->events()) n += e.id == QLatin1String("sum_search");
  return n;
}

// Tests prepare the history, the network and any canned reply first and then call open(), because
// the screen reads them as it comes up. The helpers below dereference `screen`, which is null
// until open() has run.
class SearchScreenTest : public SearchUiTest {
 protected:
  // Opens the screen as the tab pages do: their bar's search item pushes a new one,
  // animated, on the navigation controller the item was given.
  ZQNewSearchViewController* open() {
    // Each call builds a new root page and navigation controller, so tests that loop over cases
    // get a fresh search screen every time. `screen` and `nav` then point at the latest one.
    auto* tabPage = new ZQBaseVC;
    nav = new ui::NavigationController(tabPage);
    ui::ViewController::setRootViewController(window.get(), nav);
    driver->settle();
    addCustomNavigationBar(tabPage);
    auto* item = ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(
        QRectF(0, 0, 50, 30), [](ZQNavigationBarPlayingButton*, ui::NavigationController* on) {
          if (on) on->pushViewController(new ZQNewSearchViewController, true);
        });
    // The item hands this controller to the callback above, which pushes nothing when it gets
    // null. It has to be set before the tap.
    item->setNavigationController(nav);
    setRightNaviPlayingBarItem(tabPage, item);
    driver->settle();
    EXPECT_TRUE(driver->tap(item)) << driver->lastFailure().toStdString();
    driver->settle();
    screen = qobject_cast<ZQNewSearchViewController*>(nav->topViewController());
    // The failure is recorded, yet a screen is still pushed, without animation, so that callers
    // using `screen` fail on their checks and not on a null pointer.
    if (!screen) {
      ADD_FAILURE() << "the search item pushed no search screen";
      screen = new ZQNewSearchViewController;
      nav->pushViewController(screen, false);
      driver->settle();
    }
    // The tests read rows and frames right after open(), so it waits for the screen to report its
    // home content first.
    EXPECT_TRUE(spinUntil([&] { return screen->curDisplayOption() == ZQNewSearchViewController::kHome; }));
    driver->settle();
    return screen;
  }
  QList<ui::Button*> keywordButtons() { return driver->findAll<ui::Button>(screen->keywordView()); }
  // Counts down so that 历史1 is added last and becomes the newest. The list shows the newest first,
  // so seedHistory(2) gives 历史1, 历史2 from the top and entry n stands in row n.
  void seedHistory(int count) {
    for (int i = count; i >= 1; --i) ZQSearchHistoryManager::addSearchHistoryItem(QStringLiteral("历史%1").arg(i));
  }
  // Taps into the search field and types.
  void typeInBar(const QString& text) {
    // A failed ASSERT leaves only this helper; the calling test carries on, so its own checks must
    // still make sense with nothing typed.
    ASSERT_TRUE(driver->tap(screen->searchBar()->searchField())) << driver->lastFailure().toStdString();
    ASSERT_TRUE(driver->type(text));
    driver->settle();
  }
  bool instantShown() { return !screen->instantResultVC()->view()->isHidden(); }

  ZQNewSearchViewController* screen = nullptr;
  ui::NavigationController* nav = nullptr;
};

// Row 0 is a 10-point gap and the entries start at row 1. Five entries make 1 + 5 = 6 rows; from
// six on a clear-all row is added, giving 1 + 6 + 1 = 8. With no entries the gap goes too, leaving
// 0 rows.
TEST_F(SearchScreenTest, HistoryRowsFollowTheNumberOfEntries) {
  struct Case {
    int entries;
    int rows;
  };
  for (const Case c : {Case{0, 0}, Case{5, 6}, Case{6, 8}}) {
    SCOPED_TRACE(c.entries);
    // The store outlives the screen, so entries of the previous case would otherwise add to this
    // one's row count.
    ZQSearchHistoryManager::removeAllSearchHistory();
    seedHistory(c.entries);
    open();
    ui::TableView* table = screen->resultTableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), c.rows);
    if (c.entries == 0) continue;
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 10);
    // The gap in row 0 shifts the entries by one, so index c.entries is the last and oldest entry,
    // 历史5 or 历史6.
    auto* last = qobject_cast<ZQSearchHistoryListCell*>(driver->cellAt(table, {0, c.entries}));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->mainTextLabel()->text(), QStringLiteral("历史%1").arg(c.entries));
    // The last entry draws no line when nothing follows it. With the clear row below, it draws one
    // across the full width, hence the inset of 0.
    if (c.entries <= 5) {
      EXPECT_TRUE(last->separateLine()->isHidden());
    } else {
      EXPECT_EQ(last->separatorInset(), 0);
      auto* clear = qobject_cast<ZQSearchHistoryListCell*>(driver->cellAt(table, {0, c.entries + 1}));
      ASSERT_TRUE(clear);
      EXPECT_TRUE(clear->deleteStyle());
      EXPECT_EQ(table->rectForRowAtIndexPath({0, c.entries + 1}).height(), 40);
      // The keyboard the screen opened with covers the row; dragging the list takes it away.
      driver->drag(table, QPointF(0, -10));
      driver->settle();
      ASSERT_TRUE(driver->tap(clear)) << driver->lastFailure().toStdString();
      driver->settle();
      EXPECT_EQ(table->numberOfRowsInSection(0), 0);
      // After clearing, the store answers "no list" and not an empty list, so readers of
      // historyList() must handle the missing value.
      EXPECT_FALSE(ZQSearchHistoryManager::historyList().has_value());
    }
  }
}

// Row 1 holds the newest entry, 历史1, so deleting it leaves 历史2 and 2 rows: the gap and one entry.
TEST_F(SearchScreenTest, DeletingAnEntryRemovesItFromScreenAndStore) {
  seedHistory(2);
  open();
  auto* row = qobject_cast<ZQSearchHistoryListCell*>(driver->cellAt(screen->resultTableView(), {0, 1}));
  ASSERT_TRUE(row);
  ASSERT_TRUE(driver->tap(row->deleteBtn())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(ZQSearchHistoryManager::historyList(), QStringList({"历史2"}));
  EXPECT_EQ(screen->resultTableView()->numberOfRowsInSection(0), 2);
  // The row is looked up again because the table changed after the first deletion and the old cell
  // need not stand for row 1 any more. Deleting the last entry also removes the gap, so the count
  // falls from 2 to 0, not to 1.
  row = qobject_cast<ZQSearchHistoryListCell*>(driver->cellAt(screen->resultTableView(), {0, 1}));
  ASSERT_TRUE(driver->tap(row->deleteBtn()));
  driver->settle();
  EXPECT_EQ(screen->resultTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SearchScreenTest, KeywordsUseTwoRowsAndDropTheOverflow) {
  QJsonArray many;
  for (int i = 0; i < 30; ++i) many.append(QJsonObject{{"keywordName", QStringLiteral("热门词%1").arg(i)}});
  // Must be in place before open(), since the screen asks for the keywords while opening.
  answerNext(kKeywords, QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", many}}).toJson()));
  open();
  const QList<ui::Button*> buttons = keywordButtons();
  ASSERT_FALSE(buttons.isEmpty());
  EXPECT_LT(buttons.size(), 30);
  // The right margin equals the 15 points on the left: on a 375-point screen no button may reach
  // past 360.
  const double limit = screen->view()->bounds().width() - 15;
  for (ui::Button* b : buttons) {
    // The two permitted rows: the first spans 46 to 74, and a 10-point gap puts the second at 84.
    // A keyword that fits in neither gets no button, which is why fewer than 30 are found.
    EXPECT_TRUE(b->frame().y() == 46 || b->frame().y() == 84) << b->frame().y();
    EXPECT_LE(b->frame().right(), limit);
    EXPECT_EQ(b->frame().height(), 28);
  }
  EXPECT_EQ(buttons.first()->frame().x(), 15);
  EXPECT_EQ(buttons.first()->accessibilityLabel(), "热搜词,热门词0");
  EXPECT_EQ(screen->keywordView()->frame().height(), ZQNewSearchViewController::kKeywordPanelHeight);
}

// A successful reply with no keywords and a reply with a failing status must look the same: no
// panel, with the history still usable below it.
TEST_F(SearchScreenTest, AnEmptyOrFailedKeywordListCollapsesThePanel) {
  for (const QString& body : {QStringLiteral(R"({"status":0,"list":[]})"), QStringLiteral(R"({"status":7,"msg":"x"})")}) {
    SCOPED_TRACE(body.toStdString());
    // The second pass adds 历史1 again without clearing. The 2 rows expected below, gap plus one
    // entry, hold because a repeated entry does not get a second row.
    seedHistory(1);
    answerNext(kKeywords, body);
    open();
    EXPECT_TRUE(screen->keywordView()->isHidden());
    EXPECT_EQ(screen->keywordView()->frame().height(), 0);  // the table keeps a header as wide as itself
    EXPECT_EQ(screen->resultTableView()->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(screen->resultTableView()->isHidden());
  }
}

TEST_F(SearchScreenTest, EveryWayOfCommittingStoresAndSearches) {
  // Taken before the first search; each way of committing below must raise the count by exactly
  // one.
  const int before = sumSearchEvents();
  open();
  // The keyboard's search key.
  typeInBar(QStringLiteral("夜"));
  driver->pressReturn();
  ASSERT_TRUE(spinUntil([&] { return screen->mainSearchResultVC()->pageAt(0)->searchState() == 2; }));
  EXPECT_EQ(screen->curDisplayOption(), ZQNewSearchViewController::kResults);
  EXPECT_FALSE(screen->mainSearchResultVC()->view()->isHidden());
  EXPECT_TRUE(screen->resultTableView()->isHidden());
  EXPECT_EQ(ZQSearchHistoryManager::historyList(), QStringList({"夜"}));
  EXPECT_EQ(sumSearchEvents() - before, 1);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());

  // Clearing the text brings the home content back with the history reloaded.
  ASSERT_TRUE(driver->tap(screen->searchBar()->searchField()));
  ASSERT_TRUE(driver->clear());
  driver->settle();
  EXPECT_EQ(screen->curDisplayOption(), ZQNewSearchViewController::kHome);
  EXPECT_FALSE(instantShown());
  // The gap row plus 夜, the search just committed.
  EXPECT_EQ(screen->resultTableView()->numberOfRowsInSection(0), 2);

  // A keyword button.
  ASSERT_FALSE(keywordButtons().isEmpty());
  ASSERT_TRUE(driver->tap(keywordButtons().first())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(screen->searchBar()->text(), "青石街");
  EXPECT_EQ(ZQSearchHistoryManager::historyList(), QStringList({"青石街", "夜"}));
  EXPECT_EQ(sumSearchEvents() - before, 2);
  EXPECT_EQ(screen->curDisplayOption(), ZQNewSearchViewController::kResults);

  // A history row.
  screen->showSubViewBaseOnDisplayOption(ZQNewSearchViewController::kHome);
  // Going home by a direct call leaves the committed history as it is: 青石街 in row 1 and 夜 in row
  // 2, the row tapped next.
  driver->settle();
  ui::TableViewCell* second = driver->cellAt(screen->resultTableView(), {0, 2});
  ASSERT_TRUE(driver->tap(second)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(screen->searchBar()->text(), "夜");
  // Searching a stored word again moves it to the front and adds no duplicate.
  EXPECT_EQ(ZQSearchHistoryManager::historyList(), QStringList({"夜", "青石街"}));
  EXPECT_EQ(sumSearchEvents() - before, 3);
}

// The counterpart of a search with reset: the selected kind stays and is searched at once, while
// the other pages only drop their old results.
TEST_F(SearchScreenTest, SearchingAgainWhileResultsShowKeepsTheSegment) {
  open();
  typeInBar(QStringLiteral("夜"));
  driver->pressReturn();
  ZQMainSearchResultVC* results = screen->mainSearchResultVC();
  ASSERT_TRUE(spinUntil([&] { return results->pageAt(0)->searchState() == 2; }));
  results->searchResultSegment()->setSelectedIndex(4);
  ASSERT_TRUE(spinUntil([&] { return results->pageAt(4)->searchState() == 2; }));

  screen->searchBar()->setText(QStringLiteral("星海"));
  // The handler is called directly so that the results are still showing when the search starts;
  // clearing the field by hand would first bring back the home content.
  screen->searchBarSearchButtonClicked(screen->searchBar());
  EXPECT_EQ(results->selectedIndex(), 4);
  // The page takes the new keyword at once, before any reply, so this needs no waiting.
  EXPECT_EQ(results->pageAt(4)->keyWord(), "星海");
  EXPECT_EQ(results->pageAt(0)->searchState(), 0u);  // fetched again when shown
  ASSERT_TRUE(spinUntil([&] { return results->pageAt(4)->searchState() == 2; }));
  EXPECT_TRUE(hasParams(lastParams(kAnnouncers), {{"keyWord", "星海"}, {"pageNum", 1}, {"pageSize", 20}}));
}

TEST_F(SearchScreenTest, TypingSearchesAtOnceOnWifiAnd4GOnly) {
  struct Case {
    int detail;
    bool instant;
  };
  for (const Case c : {Case{2, true}, Case{5, true}, Case{4, false}, Case{3, false}, Case{0, false}}) {
    SCOPED_TRACE(c.detail);
    // Each case counts gateway calls from zero, so calls recorded in the case before must be gone.
    control(*service, QStringLiteral("/_test/reset"));
    network->setDetail(c.detail);
    open();
    typeInBar(QStringLiteral("星"));
    EXPECT_EQ(instantShown(), c.instant);
    if (!c.instant) {
      // Runs the work already queued, so that a search posted for later would be noticed by the
      // next check.
      drainMainQueue();
      EXPECT_TRUE(received(kGateway).isEmpty());
      continue;
    }
    // States from 2 up are finished ones (results, nothing found, failure); any of them will do,
    // as only the request is examined here.
    ASSERT_TRUE(spinUntil([&] { return screen->instantResultVC()->searchState() >= 2; }));
    // The instant shape: announcers, books, programmes, e-books, first pages.
    EXPECT_EQ(received(kGateway).size(), 1);
    // Instant search asks for 5 records of a kind, where the full result pages ask for 20.
    EXPECT_TRUE(hasParams(lastParams(kAnnouncers), {{"keyWord", "星"}, {"pageNum", 1}, {"pageSize", 5}}));
    EXPECT_EQ(screen->instantResultVC()->resultTableView()->contentOffset(), QPointF(0, 0));
    driver->type(QStringLiteral("海"));
    // One more character means one more gateway call, 2 in total, carrying the whole text 星海 and
    // not just the added character.
    ASSERT_TRUE(spinUntil([&] { return received(kGateway).size() == 2; }));
    EXPECT_TRUE(hasParams(lastParams(kAnnouncers), {{"keyWord", "星海"}}));
  }
}

TEST_F(SearchScreenTest, TheKeyboardLeavesOnlyWhenTheScreenAsks) {
  seedHistory(8);
  open();
  // The screen opens ready for typing.
  EXPECT_TRUE(screen->searchBar()->isEditing());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  typeInBar(QStringLiteral("x"));
  ASSERT_TRUE(screen->searchBar()->isEditing());
  // Anybody else asking the field to give up the keyboard is refused.
  screen->searchBar()->resignFirstResponder();
  EXPECT_TRUE(screen->searchBar()->isEditing());

  // Typing may have brought up the instant results; they are hidden so that the drag reaches the
  // history table.
  screen->instantResultVC()->view()->setHidden(true);
  driver->drag(screen->resultTableView(), QPointF(0, -80));
  EXPECT_FALSE(screen->searchBar()->isEditing());

  // Editing has to start again, or the move to the background below would have no keyboard to take
  // away.
  typeInBar(QStringLiteral("y"));
  ASSERT_TRUE(screen->searchBar()->isEditing());
  driver->background();
  driver->settle();
  EXPECT_FALSE(screen->searchBar()->isEditing());
}

TEST_F(SearchScreenTest, CancelPopsTheScreen) {
  open();
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消"))) << driver->lastFailure().toStdString();
  driver->settle();
  // Only the tab page is left on the stack.
  EXPECT_EQ(nav->viewControllers().size(), 1);
  // Back on the page whose bar item opened it.
  EXPECT_FALSE(save(QStringLiteral("tab-page-search-item")).isEmpty());
}

TEST_F(SearchScreenTest, BarLayoutFollowsTheScreenWidth) {
  for (const double width : {375.0, 414.0}) {
    SCOPED_TRACE(width);
    DeviceProfile profile = Device::profile();
    profile.width = width;
    // The profile is set before the new window is made, and open() then builds the screen in that
    // window, so the layout is worked out for this width.
    Device::setProfile(profile);
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    open();
    // Screens wider than 375 points give up 80 points beside the bar, others 70: the bar is 375 -
    // 70 = 305 or 414 - 80 = 334 wide. The cancel button's 40 points and the 8-point gap before it
    // come out of that space.
    const double inset = width > 375 ? 80 : 70;
    EXPECT_DOUBLE_EQ(screen->searchBar()->frame().width(), width - inset);
    const QRectF cancel = screen->cancelButton()->frame();
    EXPECT_EQ(cancel.size(), QSizeF(40, 18));
    EXPECT_DOUBLE_EQ(screen->searchBar()->frame().right(), cancel.left() - 8);
  }
}

}  // namespace

}  // namespace search_screen_test
