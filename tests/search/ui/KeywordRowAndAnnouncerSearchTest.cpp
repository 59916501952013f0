// The keyword row's runs of buttons, and the announcer search screen.
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

#include "SearchUiSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableView.h"
#include "search/ZQSearchHistoryManager.h"
#include "search/ui/ZQAnnouncerSearchResultVC.h"
#include "search/ui/ZQNewAnnouncerSearchVC.h"
#include "search/ui/ZQSearchBar.h"
#include "search/ui/ZQSearchViewControllerTableViewCell.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

using namespace zq;
using namespace zq::test;

namespace keyword_row_and_announcer_search_test {
namespace {

const QString kAnnouncers = QStringLiteral("/zzharu/search/searchAnnouncer.action");

// Wraps each text in an object under keywordName, the key the row's button titles are checked
// against.
QJsonArray words(const QStringList& texts) {
  QJsonArray list;
  for (const QString& t : texts) list.append(QJsonObject{{"keywordName", t}});
  return list;
}

struct Clicks : ZQSearchViewControllerTableViewCellDelegate {
  QStringList heard;
  void onKeyWordClicked(const QString& keyword) override { heard << keyword; }
};

TEST(KeywordRow, PlacesARunFromTheStartIndexAndStopsAtTheSecondWrap) {
  QStringList many;
  for (int i = 0; i < 20; ++i) many << QStringLiteral("关键词%1").arg(i);
  QJsonArray mixed = words({"一", "二"});
  // The number lands between the two words, so the row gets three entries but places two buttons.
  mixed.insert(1, QJsonValue(7));  // not an object: skipped
  struct Case {
    QJsonArray keywords;
    int from;
    bool wraps;  // the run is cut by the second wrap
    // How many long words fit depends on their measured widths, so those cases check the wrap rule
    // and not a fixed count.
    int placed;  // -1: only checked against the wrap rule
  };
  const QList<Case> cases = {
      {words({"甲", "乙", "丙"}), 0, false, 3},
      {words({"甲", "乙", "丙"}), 2, false, 1},
      {words({"甲", "乙", "丙"}), 3, false, 0},
      {mixed, 0, false, 2},
      {words(many), 0, true, -1},
      {words(many), 5, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ZQSearchViewControllerTableViewCell row(ui::TableViewCell::Style::Default, QString(), 0);
    // The start index counts entries of the whole list: from 2 in a list of three places one
    // button, and from 3, just past the end, places none.
    const int placed = row.setKeywords(c.keywords, c.from);
    QList<ui::Button*> buttons;
    for (ui::View* v : row.subviews())
      if (auto* b = qobject_cast<ui::Button*>(v)) buttons << b;
    EXPECT_EQ(buttons.size(), placed);
    if (c.placed >= 0) {
      EXPECT_EQ(placed, c.placed);
    }
    if (c.wraps) {
      // Something must be left over: starting at 5 in twenty words leaves fifteen, and fewer than
      // that may be placed.
      EXPECT_LT(placed, int(c.keywords.size()) - c.from);
      QSet<double> lines;
      // Buttons on one line share their y, so the number of different y values is the number of
      // lines. The second wrap would open a third line, and the run ends before it.
      for (ui::Button* b : buttons) lines.insert(b->frame().y());
      EXPECT_LE(lines.size(), 2);
    }
    if (!buttons.isEmpty()) {
      EXPECT_EQ(buttons.first()->currentTitle(), c.keywords[c.from].toObject().value("keywordName").toString());
      // The first button starts at the left margin of 15, whatever the start index.
      EXPECT_EQ(buttons.first()->frame().x(), 15);
    }
    // Laying out again replaces the buttons.
    EXPECT_EQ(row.setKeywords(c.keywords, c.from), placed);
  }
}

TEST(KeywordRow, ReportsATapOnlyToADelegate) {
  ZQSearchViewControllerTableViewCell row(ui::TableViewCell::Style::Default, QString(), 1);
  row.setKeywords(words({"灯塔"}), 0);
  ui::Button* button = nullptr;
  for (ui::View* v : row.subviews())
    if (auto* b = qobject_cast<ui::Button*>(v)) button = b;
  ASSERT_TRUE(button);
  button->sendActionsForControlEvents(ui::TouchUpInside);  // no delegate: nothing happens
  Clicks clicks;
  row.setDelegate(&clicks);
  button->sendActionsForControlEvents(ui::TouchUpInside);
  // Exactly one entry: the tap made before the delegate was set is lost, not kept and delivered
  // later.
  EXPECT_EQ(clicks.heard, QStringList({"灯塔"}));
}

class AnnouncerSearchTest : public SearchUiTest {};

TEST_F(AnnouncerSearchTest, SearchesAnnouncersOnlyAndStoresNothing) {
  auto* screen = new ZQNewAnnouncerSearchVC;
  showPushed(screen);
  EXPECT_TRUE(screen->searchBar()->isEditing());  // keyboard up at once
  EXPECT_EQ(screen->searchBar()->placeholder(), "请输入主播名称");
  EXPECT_TRUE(screen->searchResultVC()->view()->isHidden());
  // The result page exists from the start but is hidden, and there is no table to hand out before
  // the first search.
  EXPECT_FALSE(screen->resultTableView());

  ASSERT_TRUE(driver->type(QStringLiteral("夜")));
  driver->pressReturn();
  // The same page object is used for all the searches below, so each one has to replace what the
  // page already shows.
  ZQAnnouncerSearchResultVC* page = screen->searchResultVC();
  EXPECT_FALSE(page->view()->isHidden());
  ASSERT_TRUE(spinUntil([&] { return page->searchState() == 2; }));
  EXPECT_EQ(page->resultArray().size(), 3);
  EXPECT_TRUE(hasParams(lastParams(kAnnouncers), {{"keyWord", "夜"}, {"pageNum", 1}, {"pageSize", 20}}));
  // Announcer names stay out of the stored history, which must still have no value after a
  // successful search.
  EXPECT_FALSE(ZQSearchHistoryManager::historyList().has_value());
  driver->settle();
  EXPECT_TRUE(picturesArrived(*driver));  // the avatars
  save(QStringLiteral("announcer-search-375"));

  // Empty text: nothing new is asked and the results stay.
  const auto sent = received(kAnnouncers).size();
  screen->searchBar()->setText(QString());
  // Calls the search bar's handler directly, where the first search went through typed text and
  // the return key.
  screen->searchBarSearchButtonClicked(screen->searchBar());
  drainMainQueue();
  EXPECT_EQ(received(kAnnouncers).size(), sent);
  EXPECT_FALSE(page->view()->isHidden());
  EXPECT_EQ(page->resultArray().size(), 3);

  // A second name shows its own first page.
  screen->searchBar()->setText(QStringLiteral("星海"));
  screen->searchBarSearchButtonClicked(screen->searchBar());
  // The state may still be the 2 left by the first search, so the keyword is checked along with
  // it; otherwise the old three results could be read as the new ones.
  ASSERT_TRUE(spinUntil([&] { return page->keyWord() == "星海" && page->searchState() == 2; }));
  EXPECT_EQ(page->resultArray().size(), 1);
  // The new list must begin at its top, not at a scroll position kept from the previous name.
  EXPECT_EQ(page->resultTableView()->contentOffset(), QPointF(0, 0));
}

}  // namespace

}  // namespace keyword_row_and_announcer_search_test
