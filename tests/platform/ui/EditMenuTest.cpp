// The shared edit menu and the table's long-press menu: which items show (standard ones
// through the table delegate, the app's own through the responder chain), where the
// bubble goes, and what tapping an item or the screen around it does.
#include "UiTestFixture.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

#include <QStringList>

namespace zq::ui::test {
namespace {

// A cell that answers the app's own actions itself, like a chat bubble.
class BubbleCell : public TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  // Points into the model, which sets it whenever it hands out the cell. It has to be set before
  // an action is performed; asking what the cell can do works without it.
  QStringList* log = nullptr;
  // Lets the cell stay first responder after its menu closes, unlike a plain table cell, which
  // gives the role up again.
  bool canBecomeFirstResponder() const override { return true; }
  // Besides answering, it records questions that come while the menu is hidden, which are the ones
  // that decide what the menu will show.
  bool canPerformAction(const QString& action, QObject*) const override {
    if (log && !MenuController::shared().isMenuVisible()) *log << "asked while hidden " + action;
    return action == "copyChat:" || action == "deleteChat:";
  }
  // Goes through canPerformAction, so when the menu is already hidden the log gains an "asked
  // while hidden" line before the "cell" line. Tests should look at the last entry or search the
  // log, not count on its length.
  bool performAction(const QString& action, QObject*) override {
    if (!canPerformAction(action, nullptr)) return false;
    *log << "cell " + action;
    return true;
  }
};

class MenuModel : public TableViewDataSource, public TableViewDelegate {
 public:
  int rows = 20;
  bool bubbles = false;
  int menuRow = -1;  // the row that wants a menu (-1: every row)
  QStringList accepted{"copy:"};
  QStringList log;
  int numberOfRowsInSection(TableView*, int) override { return rows; }
  // The registered class decides what comes out of the queue. The log is handed over on each call,
  // because a cell may be new or reused.
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    TableViewCell* cell = tv->dequeueReusableCell("row", p);
    if (auto* b = dynamic_cast<BubbleCell*>(cell)) b->log = &log;
    cell->textLabel()->setText(QString("row %1").arg(p.row));
    return cell;
  }
  bool shouldShowMenuForRowAtIndexPath(TableView*, const IndexPath& p) override {
    if (menuRow >= 0 && p.row != menuRow) return false;
    // The items are set at the moment the table asks, and on the shared controller, so they
    // outlast this menu until something replaces them.
    MenuController::shared().setMenuItems(
        {{"重发", "resend:"}, {"复制", "copyChat:"}, {"删除", "deleteChat:"}});
    // The controller is shared and a test may have left another direction on it, so each row menu
    // starts from the default.
    MenuController::shared().setArrowDirection(MenuArrowDirection::Default);
    return true;
  }
  bool canPerformAction(TableView*, const QString& action, const IndexPath&, QObject*) override {
    return accepted.contains(action);
  }
  void performAction(TableView*, const QString& action, const IndexPath& p, QObject*) override {
    log << QString("delegate %1 %2").arg(action).arg(p.row);
  }
  void didSelectRowAtIndexPath(TableView*, const IndexPath& p) override { log << QString("select %1").arg(p.row); }
};

class EditMenu : public UiTest {
 protected:
  // Stops short of connecting the model: a test first chooses its rows and cell class, then calls
  // attach.
  void SetUp() override {
    UiTest::SetUp();
    table = new TableView;
    table->setFrame(QRectF(0, 64, 375, 603));
    root->addSubview(table);
  }
  // The controller outlives the fixture, so the menu is hidden while its target view still exists,
  // and the items are cleared to keep them out of the next test.
  void TearDown() override {
    MenuController::shared().setMenuVisible(false);
    MenuController::shared().setMenuItems({});
    UiTest::TearDown();
  }
  // Reads model.bubbles once, when it registers the class; a change after this call would not
  // alter the cells.
  void attach() {
    if (model.bubbles) table->registerCellClass<BubbleCell>("row");
    else table->registerCellClass<TableViewCell>("row");
    table->setDataSource(&model);
    table->setDelegate(&model);
    driver->settle();
  }
  QStringList shownTitles() const {
    QStringList out;
    for (const MenuItem& i : MenuController::shared().visibleItems()) out << i.title;
    return out;
  }
  // A member, so that it outlives the table's use of it: it is destroyed after TearDown has run.
  MenuModel model;
  TableView* table = nullptr;
};

TEST_F(EditMenu, StandardActionsGoThroughTheTableDelegate) {
  model.menuRow = 1;
  attach();
  QStringList notices;
  QObject owner;
  for (const char* name : {kMenuControllerWillShowMenuNotification, kMenuControllerWillHideMenuNotification})
    NotificationCenter::defaultCenter().addObserver(&owner, name, nullptr,
                                                    [&](const Notification& n) { notices << n.name; });

  // No menu for row 0: the long hold still ends in a selection.
  ASSERT_TRUE(driver->longPress(table->cellForRowAtIndexPath(IndexPath(0, 0))));
  driver->settle();
  EXPECT_FALSE(MenuController::shared().isMenuVisible());
  EXPECT_EQ(model.log, QStringList{"select 0"});

  TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath(0, 1));
  ASSERT_TRUE(driver->longPress(cell));
  ASSERT_TRUE(MenuController::shared().isMenuVisible());
  // The model also offered three items of its own, but neither the plain cell nor the accepted
  // list, which holds copy: alone, answers for them.
  EXPECT_EQ(shownTitles(), QStringList{"拷贝"}) << "only what the delegate can perform";
  EXPECT_TRUE(cell->isFirstResponder());
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 0)) << "the long press selects nothing";
  const QRectF menu = MenuController::shared().menuFrame();
  const QRectF row = cell->convertRectTo(cell->bounds(), nullptr);
  EXPECT_EQ(MenuController::shared().effectiveArrowDirection(), MenuArrowDirection::Down);
  EXPECT_EQ(menu.bottom(), row.top()) << "room above: the bubble points down at the row";
  EXPECT_NEAR(menu.center().x(), row.center().x(), 0.001);

  ASSERT_TRUE(driver->tapText("拷贝"));
  driver->settle();
  EXPECT_FALSE(MenuController::shared().isMenuVisible());
  EXPECT_EQ(model.log, (QStringList{"select 0", "delegate copy: 1"}));
  EXPECT_FALSE(cell->isFirstResponder()) << "a plain cell was first responder only for the menu";
  // Showing and hiding are announced once each, and the long press on row 0, which opened no menu,
  // announced nothing.
  EXPECT_EQ(notices, (QStringList{kMenuControllerWillShowMenuNotification, kMenuControllerWillHideMenuNotification}));

  model.accepted.clear();  // nothing to offer: no menu
  ASSERT_TRUE(driver->longPress(cell));
  EXPECT_FALSE(MenuController::shared().isMenuVisible());
  EXPECT_FALSE(cell->isFirstResponder());
}

TEST_F(EditMenu, OwnItemsGoToTheCellAlongTheResponderChain) {
  model.bubbles = true;
  // The delegate would accept all four actions, so the missing "拷贝" and "重发" below must come from
  // the cell's answers.
  model.accepted = {"copy:", "resend:", "copyChat:", "deleteChat:"};
  attach();
  auto* input = new TextView;
  input->setFrame(QRectF(0, 600, 375, 40));
  root->addSubview(input);
  ASSERT_TRUE(input->becomeFirstResponder());

  TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath(0, 2));
  ASSERT_TRUE(driver->longPress(cell));
  ASSERT_TRUE(MenuController::shared().isMenuVisible());
  EXPECT_EQ(shownTitles(), (QStringList{"复制", "删除"}))
      << "the cell's own answers win over the delegate's; no standard item, no resend";
  EXPECT_TRUE(model.log.contains("asked while hidden copyChat:"));
  EXPECT_FALSE(input->isFirstResponder()) << "the cell took the first responder";

  // Updating asks the items again. As the menu is now visible the cell logs none of it, so an
  // unchanged size shows that the menu counts as visible during the update.
  const int asked = int(model.log.size());
  MenuController::shared().update();
  EXPECT_EQ(model.log.size(), asked) << "questions while visible do not count as hidden ones";

  ASSERT_TRUE(driver->tapText("删除"));
  EXPECT_EQ(model.log.last(), "cell deleteChat:");
  EXPECT_FALSE(model.log.contains("delegate deleteChat: 2"));
  EXPECT_TRUE(cell->isFirstResponder()) << "a cell that may be first responder keeps it";
}

TEST_F(EditMenu, PlacementArrowAndHiding) {
  model.bubbles = true;  // its cells stay first responder between the menus below
  attach();
  MenuController& menu = MenuController::shared();
  menu.setMenuItems({{"复制", "copyChat:"}});
  QStringList notices;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kMenuControllerWillHideMenuNotification, nullptr,
                                                  [&](const Notification& n) { notices << n.name; });
  // The first row sits at y 64: too close to the top for a bubble above it.
  TableViewCell* top = table->cellForRowAtIndexPath(IndexPath(0, 0));
  ASSERT_TRUE(table->showMenuForRow(IndexPath(0, 0)));
  const QRectF row = top->convertRectTo(top->bounds(), nullptr);
  EXPECT_EQ(menu.effectiveArrowDirection(), MenuArrowDirection::Up);
  EXPECT_EQ(menu.menuFrame().top(), row.bottom());

  struct Case {
    MenuArrowDirection asked;
    QRectF target;  // in the root view
    MenuArrowDirection shown;
    double top;
  } cases[] = {
      {MenuArrowDirection::Up, QRectF(300, 300, 60, 20), MenuArrowDirection::Up, 320},
      {MenuArrowDirection::Down, QRectF(300, 300, 60, 20), MenuArrowDirection::Down, 300 - 46},
      {MenuArrowDirection::Default, QRectF(0, 300, 10, 20), MenuArrowDirection::Down, 300 - 46},
  };
  for (const Case& c : cases) {
    // Each case starts from a hidden menu, so the direction and the target are taken up by a fresh
    // showing.
    menu.setMenuVisible(false);
    menu.setArrowDirection(c.asked);
    // The target is written in root coordinates, but the controller takes it in those of the view
    // passed along, hence the conversion.
    menu.setTargetRect(top->convertRectFrom(c.target, root), top);
    menu.setMenuVisible(true);
    ASSERT_TRUE(menu.isMenuVisible());
    EXPECT_EQ(menu.effectiveArrowDirection(), c.shown);
    EXPECT_DOUBLE_EQ(menu.menuFrame().top(), c.top);
    // The third target lies at the left edge with its centre at x 5. A bubble centred there would
    // run off the screen, so it has to be pushed in to the margin of 8.
    EXPECT_GE(menu.menuFrame().left(), 8) << "kept on screen";
    EXPECT_LE(menu.menuFrame().right(), 375 - 8);
  }

  // The loop hid the menu several times; clearing leaves just the notice that the tap below
  // causes.
  notices.clear();
  driver->tapAt(QPointF(100, 600));
  EXPECT_FALSE(menu.isMenuVisible()) << "a touch elsewhere hides the menu";
  EXPECT_EQ(notices, QStringList{kMenuControllerWillHideMenuNotification});
  EXPECT_FALSE(model.log.contains("cell copyChat:")) << "and performs nothing";

  // Starts the count at zero, so that the single misuse checked below comes from this attempt to
  // show a menu without a target view.
  resetMisuseCount();
  menu.setTargetRect(QRectF(0, 0, 10, 10), nullptr);
  menu.setMenuVisible(true);
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_EQ(misuseCount(), 1);
  // With no menu on show, performing an item does nothing and says so.
  EXPECT_FALSE(menu.performItem("copy:"));
}

}  // namespace
}  // namespace zq::ui::test
