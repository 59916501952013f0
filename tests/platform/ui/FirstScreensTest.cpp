// Test screens built from the layer in the shape of the app's first screens (tab bar
// with a custom bar, chapter list, full-screen player, letter conversation, segment-bar
// paging), each rendered to a PNG under the output folder for a person to look at.
#include "UiTestFixture.h"
#include "support/TestSupport.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewIndex.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"

#include <QFileInfo>
#include <QImage>

namespace zq::ui::test {
namespace {

// Builds whole app-like screens in a 375 by 667 point window, drives them with simulated touches
// and checks the state that results. A test makes a controller, installs it as the window's root,
// lets the driver settle so that views load and lay out, and only then reaches for tables and
// cells. The list controllers below serve as their own data source and delegate, so a tap travels
// from the driver through the control back into the same object the test inspects. Each test ends
// its set-up in save(), which also compares the picture with a reference, so text, colours and
// geometry here are part of what is checked.
const QColor kAccent(0xf8, 0x6d, 0x3e);

// Fixture that adds reference checks to the common UI fixture. save() covers the pixels and
// checkTree() the view hierarchy; both look up their reference by the screen's bare name.
class FirstScreens : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // save() expects a count of zero, so the counter has to start afresh here or misuse from an
    // earlier test would fail this one.
    resetMisuseCount();
    // The second folder is the one save() writes its PNGs to; change the two together.
    driver->setReferenceFolders(zq::test::referenceDir(), zq::test::outputDir() + "/screens");
  }
  void TearDown() override {
    // Takes the test's controllers out of the window first and settles, so that pending work runs
    // while the window and the driver still exist; the base TearDown comes last for that reason.
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    UiTest::TearDown();
  }
  // Takes a file name with its suffix. The ASSERT leaves only this function, so after a failed
  // write the calling test carries on with its next line.
  void save(const QString& name) {
    driver->settle();
    const QString path = driver->savePng(zq::test::outputDir() + "/screens", name);
    ASSERT_FALSE(path.isEmpty());
    const QImage img(path);
    // 375 by 667 points at two pixels per point. A PNG that can't be read gives a null QImage of
    // size 0 by 0, which fails here as well.
    EXPECT_EQ(img.size(), QSize(750, 1334));
    EXPECT_EQ(misuseCount(), 0);
    // The reference name has no suffix: "02-player.png" is looked up as "02-player".
    const auto screen = driver->checkPng(QFileInfo(name).completeBaseName());
    EXPECT_TRUE(screen) << screen.message.toStdString();
  }
  // Takes the name without a suffix, unlike save(). A mismatch is reported with the driver's
  // message and the test goes on.
  void checkTree(const QString& name, View* root) {
    const auto tree = driver->checkTree(name, root);
    EXPECT_TRUE(tree) << tree.message.toStdString();
  }
};

// A list of 60 chapters with an edit button in the navigation bar. table stays null until
// viewDidLoad has run, so a test must install the controller and settle before using it.
class Chapters : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  TableView* table = nullptr;
  void viewDidLoad() override {
    setTitle(QStringLiteral("章节列表"));
    table = new TableView;
    table->setFrame(view()->bounds());
    // The identifier has to match the one passed to dequeueReusableCell below.
    table->registerCellClass("chapter", [](const QString& id) {
      return new TableViewCell(TableViewCell::Style::Subtitle, id);
    });
    table->setDataSource(this, this);
    table->setDelegate(this, this);
    // The edit-mode test taps two rows after pressing 编辑 and expects both to be selected, which
    // rests on this setting and the next.
    table->setAllowsSelectionDuringEditing(true);
    table->setAllowsMultipleSelectionDuringEditing(true);
    view()->addSubview(table);
    navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("编辑"), [this](BarButtonItem*) {
      // One button serves both ways: the first press starts editing, the next one ends it.
      table->setEditing(!table->isEditing(), true);
    }));
  }
  int numberOfRowsInSection(TableView*, int) override { return 60; }
  // Rows count from 0 and chapters from 1, so row 30 reads 第31章. Text, detail and tag are set on
  // every call because a reused cell still holds those of its former row.
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    TableViewCell* c = tv->dequeueReusableCell("chapter", p);
    c->textLabel()->setText(QStringLiteral("第%1章 风起云涌").arg(p.row + 1));
    // Every third row shows the longer detail text, and heightForRowAtIndexPath uses the same test
    // to make those rows taller. Keep the two conditions in step.
    c->detailTextLabel()->setText(p.row % 3 == 0 ? QStringLiteral("12:30 · 已下载 100%") : QStringLiteral("08:15"));
    c->setTag(p.row);
    return c;
  }
  // Rows 0, 3, 6 and so on are 64 points high and the others 54.5, so three rows in a run take
  // 173. The mix makes the table work out offsets from differing heights.
  double heightForRowAtIndexPath(TableView*, const IndexPath& p) override { return p.row % 3 == 0 ? 64 : 54.5; }
};

TEST_F(FirstScreens, MainTabsWithCustomBarAndChapterListInEditMode) {
  auto* tabs = new TabBarController;
  auto* chapters = new Chapters;
  // The chapter list goes in first, so it is the tab on show; the loop adds three more stacks,
  // giving one for each of the four items in the custom bar.
  QList<ViewController*> stacks{new NavigationController(chapters)};
  for (const char* t : {"发现", "听单", "我的"}) {
    auto* vc = new ViewController;
    vc->setTitle(QString::fromUtf8(t));
    stacks << new NavigationController(vc);
  }
  tabs->setViewControllers(stacks);
  ViewController::setRootViewController(window.get(), tabs);
  // The custom bar takes the bottom 49 points, so the built-in one has to be hidden or both would
  // be drawn there.
  tabs->tabBar()->setHidden(true);
  // The app's own bar: four items and a round play item raised in the middle.
  auto* bar = new View(QRectF(0, 667 - 49, 375, 49));
  bar->setBackgroundColor(QColor(250, 250, 250));
  const QStringList titles{QStringLiteral("书架"), QStringLiteral("发现"), QStringLiteral("听单"), QStringLiteral("我的")};
  for (int i = 0; i < 4; ++i) {
    auto* item = new Button;
    item->setTitle(titles[i]);
    item->setTitleColor(i == 0 ? kAccent : QColor(0x88, 0x88, 0x88));
    // The bar is five slots of 75 points. Items 0 and 1 sit at x 0 and 75, items 2 and 3 skip a
    // slot to 225 and 300, and the gap from 150 to 225 is left for the play button.
    item->setFrame(QRectF(i < 2 ? i * 75.0 : (i + 1) * 75.0, 0, 75, 49));
    bar->addSubview(item);
  }
  auto* play = new Button;
  // Centred at x 160 to 215. The negative y lifts it 12 points above the bar, which shows only as
  // long as the bar doesn't clip its subviews. The radius of 27.5 is half the side and makes a
  // circle.
  play->setFrame(QRectF(375 / 2.0 - 27.5, -12, 55, 55));
  play->setBackgroundColor(kAccent);
  play->layer().setCornerRadius(27.5);
  bar->addSubview(play);
  auto* badge = new Label(QStringLiteral("3"));
  badge->setFrame(QRectF(375 - 40, 4, 16, 16));
  badge->setBackgroundColor(Qt::red);
  badge->setTextColor(Qt::white);
  badge->setTextAlignment(TextAlignment::Center);
  badge->layer().setCornerRadius(8);
  bar->addSubview(badge);
  // Added to the tab controller's own view rather than to one tab's, and last, so it lies over the
  // content.
  tabs->view()->addSubview(bar);
  driver->settle();
  // Rows 31 and 33 must be on screen before they are tapped, as the test fetches their cells.
  // Without animation the new offset holds at once.
  chapters->table->scrollToRowAtIndexPath({0, 30}, TableViewScrollPosition::Middle, false);
  ASSERT_TRUE(driver->tapText(QStringLiteral("编辑")));
  driver->tap(chapters->table->cellForRowAtIndexPath({0, 31}));
  driver->tap(chapters->table->cellForRowAtIndexPath({0, 33}));
  // Both taps have to add to the selection; if the second replaced the first, only row 33 would be
  // left.
  EXPECT_EQ(chapters->table->indexPathsForSelectedRows(), (QList<IndexPath>{{0, 31}, {0, 33}}));
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("章节列表"))));
  save("01-tabs-chapter-list.png");
  // Covers the table alone; the custom bar is checked through the picture.
  checkTree("01-tabs-chapter-list", chapters->table);
}

// The player is a dark screen: light status bar text.
class Player : public ViewController {
 public:
  StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::Light; }
};

TEST_F(FirstScreens, FullScreenPlayerPresentedNavigationWrapped) {
  auto* home = new ViewController;
  auto* nav = new NavigationController(home);
  ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  auto* player = new Player;
  player->setTitle(QStringLiteral("正在播放"));
  // The player gets a navigation controller of its own, which gives it a bar and title separate
  // from those of the screen beneath.
  auto* wrapper = new NavigationController(player);
  nav->presentViewController(wrapper, true);
  // Lets the animated presentation finish before the player's view is filled.
  driver->settle();
  View* pv = player->view();
  pv->setBackgroundColor(QColor(0x2b, 0x2b, 0x33));
  wrapper->navigationBar()->setBarTintColor(QColor(0x2b, 0x2b, 0x33));
  wrapper->navigationBar()->setTitleTextAttributes(TextMetrics::shared().font(17, true), Qt::white);
  auto* pager = new ScrollView;
  // Starts at 64, below the 20 points of status bar and 44 of navigation bar, and ends at 444,
  // clear of the slider at 480.
  pager->setFrame(QRectF(0, 64, 375, 380));
  pager->setPagingEnabled(true);
  // Two pages of 375 points; only the first has content, the cover.
  pager->setContentSize(QSizeF(750, 380));
  pv->addSubview(pager);
  auto* cover = new ImageView;
  // Centred at x 67.5. A radius of 120 on a 240 point square gives a round cover, and clipping
  // keeps a picture inside it.
  cover->setFrame(QRectF(375 / 2.0 - 120, 50, 240, 240));
  cover->setBackgroundColor(kAccent);
  cover->layer().setCornerRadius(120);
  cover->setClipsToBounds(true);
  pager->addSubview(cover);
  auto* slider = new Slider;
  slider->setFrame(QRectF(20, 480, 335, 30));
  slider->setValue(0.35);
  pv->addSubview(slider);
  auto* playButton = new Button;
  playButton->setTitle(QStringLiteral("暂停"));
  playButton->setTitleColor(Qt::white);
  playButton->setFrame(QRectF(375 / 2.0 - 32, 540, 64, 64));
  playButton->layer().setBorderWidth(1.5);
  playButton->layer().setBorderColor(Qt::white);
  playButton->layer().setCornerRadius(32);
  pv->addSubview(playButton);
  // What nav presents is the wrapper, not the player inside it; the player still has to count as
  // visible.
  EXPECT_EQ(nav->presentedViewController(), wrapper);
  EXPECT_TRUE(player->isVisible());
  save("02-player.png");
}

// A conversation with a message table above an input bar. Both are laid out by hand and are moved
// together when the keyboard appears.
class Letters : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  // Row 1 is long enough to wrap and row 2 fits one line; the test compares the heights of those
  // two, so keep that contrast when editing the texts.
  QStringList messages{QStringLiteral("你好，请问这本书什么时候更新？"),
                       QStringLiteral("作者说下周会连续更新三章，敬请期待。这是一条比较长的消息，用来看看多行文字的高度是否按测量结果计算。"),
                       QStringLiteral("好的，谢谢！"), QStringLiteral("不客气 😊")};
  TableView* table = nullptr;
  View* toolBar = nullptr;
  TextField* input = nullptr;
  // Measures a message in at most 220 points of width, with a height limit so large that it never
  // matters. Row height and bubble frame both come from here, and the font must match the label's
  // in cellForRowAtIndexPath or text would be cut off.
  QSizeF bubble(int row) const {
    TextAttributes a;
    a.font = TextMetrics::shared().font(15);
    AttributedString s(messages[row], a);
    return TextMetrics::shared().boundingRect(s, QSizeF(220, 1e6)).size();
  }
  void viewDidLoad() override {
    setTitle(QStringLiteral("私信"));
    view()->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    table = new TableView;
    table->setFrame(QRectF(0, 64, 375, 667 - 64 - 49));
    table->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->registerCellClass("msg", [](const QString& id) { return new TableViewCell(TableViewCell::Style::Default, id); });
    table->setDataSource(this, this);
    table->setDelegate(this, this);
    view()->addSubview(table);
    toolBar = new View(QRectF(0, 667 - 49, 375, 49));
    toolBar->setBackgroundColor(QColor(0xfa, 0xfa, 0xfa));
    input = new TextField;
    input->setFrame(QRectF(10, 7, 290, 35));
    input->setBorderStyle(TextField::BorderStyle::RoundedRect);
    input->setPlaceholder(QStringLiteral("写私信…"));
    input->setReturnKeyType(TextField::ReturnKey::Send);
    toolBar->addSubview(input);
    view()->addSubview(toolBar);
    // Works from the keyboard's final top edge. With that at 409, the input bar goes to 360 and
    // ends at 409, and the table runs from 64 to 360, a height of 296.
    NotificationCenter::defaultCenter().addObserver(this, kKeyboardWillShowNotification, nullptr, [this](const Notification& n) {
      const QRectF end = n.userInfo->value(kKeyboardFrameEndUserInfoKey).toRectF();
      toolBar->setFrame(QRectF(0, end.y() - 49, 375, 49));
      table->setFrame(QRectF(0, 64, 375, end.y() - 49 - 64));
      // Has to follow the resize, since the bottom position depends on the table's new height. The
      // row index assumes at least one message.
      table->scrollToRowAtIndexPath({0, int(messages.size()) - 1}, TableViewScrollPosition::Bottom, false);
    });
  }
  int numberOfRowsInSection(TableView*, int) override { return int(messages.size()); }
  // The 36 points are 10 above the bubble, 16 of extra bubble height and 10 below; the frame set
  // in cellForRowAtIndexPath uses the first two.
  double heightForRowAtIndexPath(TableView*, const IndexPath& p) override { return bubble(p.row).height() + 36; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    TableViewCell* c = tv->dequeueReusableCell("msg", p);
    c->setBackgroundColor(Qt::transparent);
    c->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // A reused cell already has its bubble, found by object name. Creating one on each call would
    // stack labels on top of each other.
    Label* l = c->contentView()->findChild<Label*>("bubble");
    if (!l) {
      l = new Label;
      l->setObjectName("bubble");
      // Zero lifts the limit on lines, so that long messages can wrap.
      l->setNumberOfLines(0);
      l->setFont(TextMetrics::shared().font(15));
      l->layer().setCornerRadius(8);
      c->contentView()->addSubview(l);
    }
    const QSizeF s = bubble(p.row);
    const bool mine = p.row % 2 == 0;
    l->setText(messages[p.row]);
    l->setBackgroundColor(mine ? QColor(0xa0, 0xe7, 0x5a) : Qt::white);
    // Even rows are green and end 15 points from the right edge, odd ones are white and start at
    // 15. A bubble 100 points wide is placed at x 260 in an even row.
    l->setFrame(QRectF(mine ? 375 - 15 - s.width() : 15, 10, s.width(), s.height() + 16));
    return c;
  }
};

TEST_F(FirstScreens, LetterConversationWithTheKeyboardUp) {
  // The result is not used; the call makes sure the shared keyboard has been asked for before the
  // field takes focus.
  Keyboard::shared();
  auto* letters = new Letters;
  ViewController::setRootViewController(window.get(), new NavigationController(letters));
  driver->settle();
  const double oneLine = letters->table->rectForRowAtIndexPath({0, 2}).height();
  EXPECT_GT(letters->table->rectForRowAtIndexPath({0, 1}).height(), oneLine) << "heights follow the measured text";
  // The tap gives the field focus, which typing needs, and brings up the keyboard notification
  // that Letters listens for.
  ASSERT_TRUE(driver->tap(letters->input));
  ASSERT_TRUE(driver->type(QStringLiteral("收到")));
  // The keyboard is 258 points high, so its top is at 409, where the input bar must end. QRectF's
  // bottom is y plus height, without the one-off of QRect.
  EXPECT_EQ(letters->toolBar->frame().bottom(), 667 - 258);
  save("03-letters.png");
  checkTree("03-letters", letters->view());
}

class Pages : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  int numberOfItemsInSection(CollectionView*, int) override { return 4; }
  CollectionViewCell* cellForItemAtIndexPath(CollectionView* cv, const IndexPath& p) override {
    CollectionViewCell* c = cv->dequeueReusableCell("page", p);
    // Searched by type alone, which works while the cell's content holds a single label.
    Label* l = c->contentView()->findChild<Label*>();
    if (!l) {
      l = new Label;
      l->setTextAlignment(TextAlignment::Center);
      c->contentView()->addSubview(l);
    }
    l->setFrame(QRectF(0, 0, 375, 200));
    l->setText(QStringLiteral("第 %1 页").arg(p.item() + 1));
    // Hues 0, 60, 120 and 180 give each page a pale colour of its own, so the picture shows which
    // page is in view.
    c->contentView()->setBackgroundColor(QColor::fromHsv(p.item() * 60, 40, 250));
    return c;
  }
};

TEST_F(FirstScreens, SegmentBarOverAHorizontalPagedCollection) {
  auto* vc = new ViewController;
  vc->setTitle(QStringLiteral("排行榜"));
  ViewController::setRootViewController(window.get(), new NavigationController(vc));
  auto* segments = new SegmentedControl({QStringLiteral("畅销"), QStringLiteral("新书"), QStringLiteral("完结"), QStringLiteral("免费")});
  segments->setFrame(QRectF(10, 72, 355, 30));
  vc->view()->addSubview(segments);
  CollectionViewFlowLayout l;
  l.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
  // Each item is as large as the collection view and both spacings are zero, so page n starts at
  // exactly n times 375. Any spacing would shift later pages off the paging steps.
  l.itemSize = QSizeF(375, 667 - 110);
  l.minimumLineSpacing = 0;
  l.minimumInteritemSpacing = 0;
  auto* cv = new CollectionView(l);
  cv->setFrame(QRectF(0, 110, 375, 667 - 110));
  cv->setPagingEnabled(true);
  cv->registerCellClass("page", [](const QString& id) { return new CollectionViewCell(id); });
  Pages pages;
  cv->setDataSource(&pages);
  cv->setDelegate(&pages);
  vc->view()->addSubview(cv);
  driver->settle();
  driver->drag(cv, QPointF(-150, 0), QPointF(-800, 0));
  // The test links the two controls itself. The cast cuts off the fraction: 375 gives segment 1,
  // but 374 would give 0, so the collection must have come to rest on the page.
  segments->setSelectedSegmentIndex(int(cv->contentOffset().x() / 375));
  EXPECT_EQ(cv->contentOffset().x(), 375);
  EXPECT_EQ(segments->selectedSegmentIndex(), 1);
  save("04-segment-pages.png");
}

// A list of listeners grouped by initial, with the index down the right edge and the
// row menu of a long press.
class Listeners : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  TableView* table = nullptr;
  // Serves as section titles and as index entries, so that index entry n stands for section n;
  // entry 3 is D.
  QStringList letters{"A", "B", "C", "D", "E", "F", "G", "H", "J", "L", "M", "S", "W", "Z"};
  // Log of the menu actions carried out, one entry each, as action, section and row.
  QStringList performed;
  void viewDidLoad() override {
    setTitle(QStringLiteral("听友"));
    table = new TableView;
    table->setFrame(view()->bounds());
    table->setSectionIndexColor(kAccent);
    table->registerCellClass("name", [](const QString& id) { return new TableViewCell(TableViewCell::Style::Subtitle, id); });
    table->setDataSource(this, this);
    table->setDelegate(this, this);
    view()->addSubview(table);
  }
  int numberOfSectionsInTableView(TableView*) override { return int(letters.size()); }
  int numberOfRowsInSection(TableView*, int) override { return 4; }
  QString titleForHeaderInSection(TableView*, int s) override { return letters[s]; }
  QStringList sectionIndexTitlesForTableView(TableView*) override { return letters; }
  double heightForRowAtIndexPath(TableView*, const IndexPath&) override { return 56; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    TableViewCell* c = tv->dequeueReusableCell("name", p);
    c->textLabel()->setText(QStringLiteral("%1 听友 %2").arg(letters[p.section]).arg(p.row + 1));
    // Yields a different number for each row, such as 17 for section 3, row 2, so a cell with
    // stale text stands out.
    c->detailTextLabel()->setText(QStringLiteral("收听 %1 小时").arg(p.section * 4 + p.row + 3));
    return c;
  }
  // Fills the shared menu just before it opens. The items and arrow are set each time because
  // other users of the same controller may have changed them.
  bool shouldShowMenuForRowAtIndexPath(TableView*, const IndexPath&) override {
    MenuController::shared().setMenuItems({{QStringLiteral("删除"), "deleteListener:"}});
    MenuController::shared().setArrowDirection(MenuArrowDirection::Default);
    return true;
  }
  // Lets through two actions: the row's own one and "copy:", which is not among the items set
  // above. The test therefore expects two visible items.
  bool canPerformAction(TableView*, const QString& action, const IndexPath&, QObject*) override {
    return action == "copy:" || action == "deleteListener:";
  }
  // Only records the call and leaves the data alone, so row counts stay valid. Deleting row 2 of
  // section 3 logs "deleteListener: 3.2".
  void performAction(TableView*, const QString& action, const IndexPath& p, QObject*) override {
    performed << QStringLiteral("%1 %2.%3").arg(action).arg(p.section).arg(p.row);
  }
};

TEST_F(FirstScreens, IndexedListWithTheRowMenuOpen) {
  auto* list = new Listeners;
  ViewController::setRootViewController(window.get(), new NavigationController(list));
  driver->settle();
  TableViewIndex* index = list->table->sectionIndexView();
  ASSERT_TRUE(index);
  // The entry's rectangle is in the index view's coordinates, so its centre is converted before
  // the driver taps at that point.
  ASSERT_TRUE(driver->tapAt(index->convertPointTo(index->rectForEntry(3).center(), nullptr)));
  driver->settle();
  // The table starts beneath the 64 points of bars, so the offset stops 64 short of the section's
  // top to leave the header in plain view.
  EXPECT_EQ(list->table->contentOffset().y(), list->table->rectForSection(3).top() - 64) << "D under the bar";
  // Relies on the jump above: row 2 of section 3 has a cell only once it is on screen.
  TableViewCell* cell = list->table->cellForRowAtIndexPath({3, 2});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->longPress(cell));
  ASSERT_TRUE(MenuController::shared().isMenuVisible());
  EXPECT_EQ(MenuController::shared().visibleItems().size(), 2);
  // Taken while the menu is still open, before the tap below picks an item.
  save("05-indexed-list-menu.png");
  ASSERT_TRUE(driver->tapText(QStringLiteral("删除")));
  // Comparing the whole list shows that the action ran once, and for the row that was pressed.
  EXPECT_EQ(list->performed, QStringList{"deleteListener: 3.2"});
}

}  // namespace
}  // namespace zq::ui::test
