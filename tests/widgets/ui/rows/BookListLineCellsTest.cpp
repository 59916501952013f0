// Rows with their own separators, the two-button row, the activity row and the
// one-detail book row.
#include "BookListRowSupport.h"
#include "UiTestFixture.h"
#include "support/TestSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/ZQActivityCell.h"
#include "widgets/ui/rows/ZQBaseLineCell.h"
#include "support/UnderStatusBar.h"
#include "widgets/ui/rows/ZQBaseTableViewCell.h"
#include "widgets/ui/rows/ZQBooklistOneDetailCell.h"

namespace zq::ui::test {
namespace {

// Runs row tests on the UiTest window and puts the device profile back afterwards, because some
// tests switch to another screen size. Rows normally go through place(), so their frames are read
// after a layout pass.
class BookListLineCells : public UiTest {
 protected:
  void SetUp() override {
    // Taken before the base set-up and before a test can change it, so that TearDown restores the
    // profile that was in force when the test began.
    saved = Device::profile();
    UiTest::SetUp();
    zq::test::rows::registerRowPictures();
  }
  void TearDown() override {
    // The base tears its views down while the test's own profile still holds; the saved one
    // returns after that.
    UiTest::TearDown();
    Device::setProfile(saved);
  }
  template <typename Cell>
  Cell* place(Cell* cell, const QRectF& frame) {
    // The frame is set before the row joins the tree, and settle() then runs the layout, so a
    // caller can compare subview frames straight away. The concrete cell type is returned to spare
    // the tests a cast.
    cell->setFrame(frame);
    root->addSubview(cell);
    driver->settle();
    return cell;
  }
  DeviceProfile saved;
};

// Encodes the four lines in a fixed order: top whole, top part, bottom whole, bottom part. "--x-"
// therefore means that just the bottom whole line is visible. Expected strings in the tests depend
// on this order.
QString shownLines(const ZQBaseLineCell* cell) {
  QString s;
  for (View* line : {cell->topWholeLine(), cell->topPartLine(), cell->bottomWholeLine(), cell->bottomPartLine()})
    s += line->isHidden() ? '-' : 'x';
  return s;
}

TEST_F(BookListLineCells, LineOperationsShowTheirLinesAndTheInsetWaitsForLayout) {
  auto* cell = place(new ZQBaseLineCell, QRectF(0, 0, 375, 50));
  EXPECT_EQ(shownLines(cell), "xxxx") << "all four until the list chooses";
  EXPECT_EQ(cell->lineLeftMargin(), 14);
  // The inset moves the line without narrowing it: it starts at 14, keeps the row's width of 375
  // and so ends at 389.
  EXPECT_EQ(cell->topPartLine()->frame(), QRectF(14, 0, 375, 0.5)) << "runs past the right edge";
  // The line sits inside the row, its top at 50 - 0.5 = 49.5.
  EXPECT_EQ(cell->bottomWholeLine()->frame(), QRectF(0, 49.5, 375, 0.5));

  struct Op {
    const char* name;
    void (ZQBaseLineCell::*call)();
    const char* shown;
  };
  // The operations run one after another on the same cell, so each expected string also proves
  // that the line shown by the previous operation was hidden again.
  for (const Op& op : {Op{"top whole", &ZQBaseLineCell::showTopWholeLine, "x---"},
                       Op{"top part", &ZQBaseLineCell::showTopPartLine, "-x--"},
                       Op{"bottom whole", &ZQBaseLineCell::showBottomWholeLine, "--x-"},
                       Op{"bottom part", &ZQBaseLineCell::showBottomPartLine, "---x"},
                       Op{"none", &ZQBaseLineCell::hideAllLines, "----"}}) {
    (cell->*op.call)();
    EXPECT_EQ(shownLines(cell), op.shown) << op.name;
  }
  // The table above ended with hideAllLines, so the whole line has to be shown again first. The
  // margin call then adds the part line without hiding it, unlike the five operations above.
  cell->showBottomWholeLine();
  cell->showBottomLineWithLeftMargin(60);
  EXPECT_EQ(shownLines(cell), "--xx") << "the whole line stays";
  // The call stores the margin and leaves the frame alone. Reading the frame before settle() still
  // gives the default inset of 14, and after it 60.
  EXPECT_EQ(cell->bottomPartLine()->frame().x(), 14) << "until the next layout";
  driver->settle();
  EXPECT_EQ(cell->bottomPartLine()->frame(), QRectF(60, 49.5, 375, 0.5));

  // One call colours the lines together; a top and a bottom one are sampled, one whole and one
  // part.
  cell->setLinesColorWithColor(Qt::red);
  EXPECT_EQ(cell->topWholeLine()->backgroundColor(), QColor(Qt::red));
  EXPECT_EQ(cell->bottomPartLine()->backgroundColor(), QColor(Qt::red));

  // The constructor taking FromLayoutResource starts with no inset, so its part line covers the
  // same span as a whole line would.
  auto* loaded = place(new ZQBaseLineCell(ZQBaseLineCell::FromLayoutResource{}), QRectF(0, 60, 320, 40));
  EXPECT_EQ(loaded->lineLeftMargin(), 0);
  EXPECT_EQ(loaded->topPartLine()->frame(), QRectF(0, 0, 320, 0.5));
}

TEST_F(BookListLineCells, LinesAreOneDevicePixel) {
  for (const DeviceProfile& p : {DeviceProfile::phone320x568(), DeviceProfile::phone414x736()}) {
    // The profile changes before the cell is made, so that both its construction and its first
    // layout see the new scale.
    Device::setProfile(p);
    auto* cell = place(new ZQBaseLineCell, QRectF(0, 0, p.width, 44));
    // A line is 1/scale points high: 0.5 at scale 2, a third of a point at scale 3. The bottom
    // line starts that much above the row's 44-point edge. A third has no exact binary form, hence
    // the floating-point comparison.
    const double px = 1.0 / p.scale;
    EXPECT_DOUBLE_EQ(cell->topWholeLine()->frame().height(), px) << p.scale;
    EXPECT_DOUBLE_EQ(cell->bottomPartLine()->frame().y(), 44 - px) << p.scale;
  }
}

// Records the calls in order. The data map is copied into the list, so later changes to the cell's
// data would not alter what was recorded.
class ButtonDelegate : public ZQBaseTableViewCellDelegate {
 public:
  void onButtonInCellClicked(Button* button, const QVariantMap& data) override { taps.append({button, data}); }
  QList<std::pair<Button*, QVariantMap>> taps;
};

TEST_F(BookListLineCells, TwoButtonRowHandsTheTappedHalfsDataToAnAnsweringDelegate) {
  auto* cell = place(new ZQBaseTableViewCell, QRectF(0, 0, 375, 62.5));
  EXPECT_EQ(cell->leftButton()->tag(), 300);
  EXPECT_EQ(cell->rightButton()->tag(), 301);
  // The row is split in two equal halves, 375 / 2 = 187.5, and the middle line starts exactly
  // where the right button does.
  EXPECT_EQ(cell->leftButton()->frame(), QRectF(0, 0, 187.5, 62.5));
  EXPECT_EQ(cell->rightButton()->frame(), QRectF(187.5, 0, 187.5, 62.5));
  EXPECT_EQ(cell->separatorMidLine()->frame(), QRectF(187.5, 0, 0.5, 62.5));
  // The bottom line starts one point above the row's end, 62.5 - 1 = 61.5, and is half a point
  // thick, so half a point stays free beneath it.
  EXPECT_EQ(cell->separatorBottomLine()->frame(), QRectF(0, 61.5, 375, 0.5));
  for (View* line : {cell->separatorMidLine(), cell->separatorBottomLine(), cell->separatorTopLine()})
    EXPECT_EQ(line->superview(), cell) << "on the cell, not in its content view";
  EXPECT_TRUE(cell->clipsToBounds());

  // Different ids let the recorded taps show which half's data was handed over.
  cell->setLeftButtonData({{"id", 1}});
  cell->setRightButtonData({{"id", 2}});
  // The return value speaks for the touch alone. What matters here is that the cell gets through
  // the tap with no delegate set.
  ASSERT_TRUE(driver->tap(cell->leftButton())) << "no delegate: ignored";

  // The base class can be used as it is, so a delegate that leaves the method alone must also be
  // accepted by the cell.
  ZQBaseTableViewCellDelegate silent;  // answers nothing
  cell->setDelegate(&silent);
  ASSERT_TRUE(driver->tap(cell->rightButton()));

  ButtonDelegate delegate;
  cell->setDelegate(&delegate);
  ASSERT_TRUE(driver->tap(cell->leftButton()));
  ASSERT_TRUE(driver->tap(cell->rightButton()));
  // Calling the handler directly with a changed tag shows that it picks the data by tag and not by
  // comparing button pointers: the left button with tag 7 yields id 2.
  cell->leftButton()->setTag(7);
  cell->onButtonClicked(cell->leftButton());
  // Left tap, right tap and the direct call make three.
  ASSERT_EQ(delegate.taps.size(), 3);
  EXPECT_EQ(delegate.taps[0].first, cell->leftButton());
  EXPECT_EQ(delegate.taps[0].second.value("id").toInt(), 1);
  EXPECT_EQ(delegate.taps[1].second.value("id").toInt(), 2);
  EXPECT_EQ(delegate.taps[2].second.value("id").toInt(), 2) << "any tag but 300 reads the right data";

  // Hiding takes the line out of the view tree instead of setting its hidden flag, and showing
  // adds the same view back. Code that walks the subviews will see the difference.
  cell->showTopSeparatorLine(false);
  EXPECT_EQ(cell->separatorTopLine()->superview(), nullptr);
  cell->showTopSeparatorLine(true);
  EXPECT_EQ(cell->separatorTopLine()->superview(), cell);
}

TEST_F(BookListLineCells, ATitledButtonStaysGreyUntilATouchEndsOutsideOrIsCancelled) {
  auto* cell = place(new ZQBaseTableViewCell, QRectF(0, 0, 375, 62.5));
  Button* titled = cell->rightButton();
  titled->setTitle("月榜");
  Button* bare = cell->leftButton();
  // Grey means that the normal state has a background image. The pressed colour is put there, not
  // just in the highlighted state, which is why it can outlast the touch.
  const auto grey = [](Button* b) { return !b->backgroundImageForState(StateNormal).isNull(); };

  ASSERT_TRUE(driver->tap(bare));
  EXPECT_FALSE(grey(bare));
  EXPECT_TRUE(bare->backgroundImageForState(StateHighlighted).isNull()) << "a titleless button shows no pressed colour";

  // Setting a title is what gives the button its highlighted image; the bare one above has none.
  EXPECT_FALSE(titled->backgroundImageForState(StateHighlighted).isNull());
  ASSERT_TRUE(driver->tap(titled));
  EXPECT_TRUE(grey(titled)) << "still grey after the tap";
  EXPECT_EQ(titled->backgroundImageForState(StateNormal).pixels().pixelColor(0, 0), QColor(214, 214, 214));

  // A touch that leaves the button and ends outside clears it.
  const QPointF centre = titled->convertPointTo(titled->bounds().center(), nullptr);
  // The touch starts in the middle of the button and ends far below its 62.5-point height, so it
  // counts as an end outside.
  driver->pan(centre, QPointF(0, 200));
  EXPECT_FALSE(grey(titled));

  // The pan has cleared the colour, so it must be brought back first; otherwise the check after
  // the cancel would pass without proving anything.
  titled->sendActionsForControlEvents(TouchDown);
  EXPECT_TRUE(grey(titled));
  titled->sendActionsForControlEvents(TouchCancel);
  EXPECT_FALSE(grey(titled));
}

TEST_F(BookListLineCells, ActivityButtonsAreSizedFromTheScreenWidth) {
  // No frame is given, unlike in place(): the buttons must get their size from the device width
  // and not from the row's own.
  auto* cell = new ZQActivityCell;
  root->addSubview(cell);
  driver->settle();
  const QRectF left = cell->leftButton()->frame(), right = cell->rightButton()->frame();
  // Each button takes half of what is left after 23 points, (375 - 23) / 2 = 176, and is half as
  // high as wide.
  EXPECT_EQ(left.size(), QSizeF(176, 88));
  EXPECT_EQ(right.size(), QSizeF(176, 88));
  EXPECT_EQ(right.x(), left.right() + 5);
  EXPECT_EQ(right.y(), left.y());
  EXPECT_LE(right.right(), 375);
  EXPECT_EQ(cell->contentView()->backgroundColor(), QColor(238, 238, 238));
  EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
}

TEST_F(BookListLineCells, OneDetailRowFormatsThePlayCountAndIgnoresTheSameObject) {
  // Text measurement is shared by the whole program, so the fixed metrics must be taken out at the
  // end. The checks here are EXPECTs, which do not leave the test early, so that last line is
  // reached.
  TextMetrics::install(std::make_shared<FixedMetrics>());
  auto* cell = place(new ZQBooklistOneDetailCell, QRectF(0, 0, 375, 60));
  struct Case {
    QVariant hot;
    const char* shows;
  };
  // Counts below ten thousand appear in full. 12345 / 10000 gives 1.2万 and 2.5e8 / 1e8 gives 2.5亿,
  // with one decimal. Numeric text is converted like a number, while a missing or unreadable value
  // counts as 0.
  for (const Case& c : {Case{9999, "播放：9999"}, Case{12345, "播放：1.2万"}, Case{2.5e8, "播放：2.5亿"},
                        Case{QVariant(), "播放：0"}, Case{"12345", "播放：1.2万"}, Case{"abc", "播放：0"}}) {
    // A new map per case is required, since the row ignores an object it already holds.
    auto info = std::make_shared<QVariantMap>(QVariantMap{{"name", "星海拾遗"}, {"announcer", "老周"}});
    // An invalid variant stands for a record without the key, so nothing is inserted.
    if (c.hot.isValid()) info->insert("hot", c.hot);
    cell->setBookdetailUrlInfo(info);
    EXPECT_EQ(cell->popularityLabel()->text(), c.shows);
  }
  EXPECT_EQ(cell->bookTitleLabel()->text(), "星海拾遗");
  EXPECT_EQ(cell->broadcasterLabel()->text(), "主播：老周");

  auto same = std::make_shared<QVariantMap>(QVariantMap{{"name", "甲"}, {"announcer", "乙"}, {"hot", 1}});
  // The row compares pointers, not contents. A caller that edits a record in place must therefore
  // pass a new object to have the row refreshed.
  cell->setBookdetailUrlInfo(same);
  (*same)["name"] = "改过";
  cell->setBookdetailUrlInfo(same);
  EXPECT_EQ(cell->bookTitleLabel()->text(), "甲") << "the very same object is ignored";
  cell->setBookdetailUrlInfo(std::make_shared<QVariantMap>(*same));
  EXPECT_EQ(cell->bookTitleLabel()->text(), "改过") << "an equal new object refreshes";
  // Null is accepted and empties the title, but the broadcaster label keeps its fixed prefix.
  cell->setBookdetailUrlInfo(nullptr);
  EXPECT_EQ(cell->bookTitleLabel()->text(), "");
  EXPECT_EQ(cell->broadcasterLabel()->text(), "主播：");

  // Layout: the detail line halves between 15 and 15 from the right, with a 10-pt gap.
  driver->settle();
  EXPECT_EQ(cell->bookTitleLabel()->frame().x(), 15);
  EXPECT_EQ(cell->bookTitleLabel()->frame().y(), 14);
  EXPECT_EQ(cell->bookTitleLabel()->frame().right(), 355);
  // Worked through at 375 points: 375 - 30 - 10 = 335, so each half is 167.5 wide. The broadcaster
  // runs from 15 to 182.5 and the play count from 192.5 to 360.
  const QRectF a = cell->broadcasterLabel()->frame(), p = cell->popularityLabel()->frame();
  EXPECT_EQ(a.x(), 15);
  EXPECT_EQ(a.y(), cell->bookTitleLabel()->frame().bottom() + 8);
  EXPECT_EQ(p.x(), a.right() + 10);
  EXPECT_EQ(p.right(), 360);
  EXPECT_EQ(a.width(), p.width());
  EXPECT_EQ(cell->moreImageView()->frame(), QRectF(375 - 15 - 9, 0, 9, 60));
  EXPECT_EQ(cell->moreImageView()->contentMode(), ContentMode::Center);

  // The top line exists from the start but joins the row only when asked for.
  EXPECT_EQ(cell->topLine()->superview(), nullptr);
  EXPECT_EQ(cell->bottomLine()->frame(), QRectF(12, 0, 375, 0.5)) << "along the top edge, despite its name";
  cell->showTopSeparatorLine(true);
  EXPECT_EQ(cell->topLine()->superview(), cell);
  EXPECT_EQ(cell->topLine()->frame(), QRectF(0, 0, 375, 0.5));
  cell->showTopSeparatorLine(false);
  EXPECT_EQ(cell->topLine()->superview(), nullptr);

  // A display type of 1 leaves the labels null. The setters below are called to prove that they
  // cope with a row that has no views.
  auto* other = new ZQBooklistOneDetailCell(TableViewCell::Style::Default, "x", 1);
  root->addSubview(other);
  EXPECT_EQ(other->bookTitleLabel(), nullptr) << "only display type 0 builds views";
  other->setBookdetailUrlInfo(same);
  other->showTopSeparatorLine(true);
  EXPECT_TRUE(other->clipsToBounds());
  // Removes the fixed metrics so that later tests do not measure with them.
  TextMetrics::install(nullptr);
}

TEST_F(BookListLineCells, OneDetailRowReadsAsOneButton) {
  auto* cell = place(new ZQBooklistOneDetailCell, QRectF(0, 0, 375, 60));
  cell->setBookdetailUrlInfo(
      std::make_shared<QVariantMap>(QVariantMap{{"name", "星海拾遗"}, {"announcer", "老周"}, {"hot", 1302}}));
  driver->settle();
  // Searching from the root shows that the labels inside the row are not offered as elements of
  // their own; a screen reader meets one button.
  const QList<View*> elements = driver->accessibilityElements(root);
  ASSERT_EQ(elements.size(), 1);
  EXPECT_EQ(elements[0], cell);
  EXPECT_TRUE(cell->accessibilityTraits() & TraitButton);
  EXPECT_TRUE(cell->accessibilityLabel().contains("星海拾遗"));
}

TEST_F(BookListLineCells, RendersTheSeparatorTwoButtonActivityAndOneDetailRows) {
  for (const DeviceProfile& p : {DeviceProfile::phone375x667(), DeviceProfile::phone320x568()}) {
    // The profile is set first so that the rebuilt window takes its size. UiTest's methods are
    // called by name because the fixture's own TearDown would put the saved profile back. root is
    // a new view afterwards.
    Device::setProfile(p);
    UiTest::TearDown();
    UiTest::SetUp();
    root->setBackgroundColor(QColor(238, 238, 238));
    const double W = p.width;
    double y = StatusBar::height() + 10;  // below the status bar, as on a screen
    // std::function is used instead of a method pointer because one entry does nothing and another
    // passes an argument.
    struct Op {
      const char* text;
      std::function<void(ZQBaseLineCell*)> apply;
    };
    const QList<Op> ops = {
        {"未设置：四条线都在", [](ZQBaseLineCell*) {}},
        {"showTopWholeLine", [](ZQBaseLineCell* c) { c->showTopWholeLine(); }},
        {"showTopPartLine", [](ZQBaseLineCell* c) { c->showTopPartLine(); }},
        {"showBottomWholeLine", [](ZQBaseLineCell* c) { c->showBottomWholeLine(); }},
        {"showBottomPartLine", [](ZQBaseLineCell* c) { c->showBottomPartLine(); }},
        {"hideAllLines", [](ZQBaseLineCell* c) { c->hideAllLines(); }},
        {"showBottomLineWithLeftMargin: 60", [](ZQBaseLineCell* c) { c->showBottomLineWithLeftMargin(60); }},
    };
    for (const Op& op : ops) {
      auto* cell = place(new ZQBaseLineCell, QRectF(0, y, W, 40));
      cell->textLabel()->setText(QString::fromUtf8(op.text));
      cell->setLinesColorWithColor(QColor(200, 60, 60));  // easier to see at this size
      op.apply(cell);
      // 40 points of row and a gap of 6.
      y += 46;
    }
    auto* buttons = place(new ZQBaseTableViewCell, QRectF(0, y, W, 62.5));
    buttons->leftButton()->setTitle("周榜");
    buttons->rightButton()->setTitle("月榜");
    // No matching touch end is sent, so the colour stays for the picture. The title has to be set
    // first, as a button without one shows no pressed colour.
    buttons->rightButton()->sendActionsForControlEvents(TouchDown);  // grey after a touch
    y += 70;
    auto* activity = new ZQActivityCell;
    activity->setFrame(QRectF(0, y, W, ZQActivityCell::rowHeight()));
    activity->leftButton()->setBackgroundColor(QColor(37, 191, 160));
    activity->rightButton()->setBackgroundColor(QColor(250, 170, 40));
    root->addSubview(activity);
    y += ZQActivityCell::rowHeight() + 6;
    auto* oneDetail = place(new ZQBooklistOneDetailCell, QRectF(0, y, W, 70));
    oneDetail->setBookdetailUrlInfo(std::make_shared<QVariantMap>(
        QVariantMap{{"name", "星海拾遗：一部很长很长的书名会被截断吗"}, {"announcer", "老周和他的朋友们"}, {"hot", 123456}}));
    oneDetail->showTopSeparatorLine(true);
    // Lays out what was changed after place(), such as the 60-point inset, before the picture is
    // taken.
    driver->settle();
    EXPECT_EQ(zq::test::shownUnderStatusBar(*driver), QStringList());
    // The width in the name keeps the two pictures apart; an empty path means that saving failed.
    const QString path = driver->savePng(zq::test::outputDir() + "/rows", QStringLiteral("BookList_lineCells_%1").arg(W));
    ASSERT_FALSE(path.isEmpty());
    // 176 at a width of 375, 148.5 at 320.
    EXPECT_EQ(activity->leftButton()->frame().width(), (W - 23) / 2);
  }
}

}  // namespace
}  // namespace zq::ui::test
