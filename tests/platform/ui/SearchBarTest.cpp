/*
 * Drives a search bar with simulated taps and typing and compares the delegate's answers, kept in
 * one ordered log, with the expected sequence. The bar is laid out by settling the driver before
 * the delegate is attached, so the log starts with the first touch. One test runs a whole editing
 * session, the other has the delegate refuse it.
 */
#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"

namespace zq::ui::test::search_bar_test {
namespace {

class Recording : public SearchBarDelegate {
 public:
  // The comma operator appends to the log first and then yields allowBegin, so a refused attempt
  // is logged too.
  bool searchBarShouldBeginEditing(SearchBar*) override { return log << "shouldBegin", allowBegin; }
  void searchBarTextDidBeginEditing(SearchBar*) override { log << "didBegin"; }
  bool searchBarShouldEndEditing(SearchBar*) override { return log << "shouldEnd", true; }
  void searchBarTextDidEndEditing(SearchBar*) override { log << "didEnd"; }
  void searchBarTextDidChange(SearchBar*, const QString& t) override { log << "change " + t; }
  void searchBarSearchButtonClicked(SearchBar* b) override { log << "search " + b->text(); }
  void searchBarCancelButtonClicked(SearchBar*) override { log << "cancel"; }
  QStringList log;
  bool allowBegin = true;
};

using SearchBars = UiTest;

TEST_F(SearchBars, FieldEditsReachTheBarDelegate) {
  auto* bar = new SearchBar;
  bar->setFrame(QRectF(0, 20, 375, 44));
  bar->setPlaceholder(QStringLiteral("搜索"));
  bar->setShowsCancelButton(true);
  root->addSubview(bar);
  driver->settle();
  Recording d;
  bar->setDelegate(&d);
  ASSERT_TRUE(driver->tap(bar->searchField()));
  EXPECT_TRUE(bar->isEditing());
  EXPECT_EQ(bar->searchField()->returnKeyType(), TextField::ReturnKey::Search);
  EXPECT_TRUE(driver->type("ab"));
  driver->pressReturn();
  ASSERT_TRUE(driver->tap(bar->cancelButton()));
  // Text set from code adds no "change code" entry to the log; the typed letters each add one.
  bar->setText("code");
  EXPECT_TRUE(window->endEditing(false));
  EXPECT_EQ(d.log, (QStringList{"shouldBegin", "didBegin", "change a", "change ab", "search ab", "cancel", "shouldEnd",
                                "didEnd"}));
  // The cancel button shares the row with the field.
  EXPECT_LE(bar->searchField()->frame().right(), bar->cancelButton()->frame().left());
}

TEST_F(SearchBars, RefusedBeginKeepsTheFieldUnfocused) {
  auto* bar = new SearchBar;
  bar->setFrame(QRectF(0, 20, 375, 44));
  root->addSubview(bar);
  driver->settle();
  Recording d;
  d.allowBegin = false;
  bar->setDelegate(&d);
  driver->tap(bar->searchField());
  EXPECT_FALSE(bar->isEditing());
  EXPECT_EQ(d.log, QStringList{"shouldBegin"});
  EXPECT_TRUE(bar->cancelButton()->isHidden());
  // With the cancel button hidden the field runs to 8 pt from the bar's right edge, at 367.
  EXPECT_EQ(bar->searchField()->frame().right(), 375 - 8);
}

}  // namespace
}  // namespace zq::ui::test::search_bar_test
