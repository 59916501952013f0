// The view-based action sheet and the action-sheet controller: geometry, colours, the
// reported index and the order of block, closing and removal.
#include "DialogTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQNewActionSheet.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq::test {
namespace {

// Title colours the tests expect: blue for the normal type and for a row given no type, red for
// another type string.
const QColor kBlue(0, 128, 246);
const QColor kRed(241, 53, 61);

class ActionSheetTest : public DialogTest {
 protected:
  // Shows the sheet in an overlay that fills the 375 × 667 screen, and settles so that frames read
  // and taps sent afterwards meet the sheet at rest. Tests that close the sheet keep the result in
  // a QPointer, because closing destroys the overlay.
  ZQTranslucenceView* host(ZQActionSheet* sheet) {
    auto* overlay = new ZQTranslucenceView(QRectF(0, 0, 375, 667));
    overlay->showView(sheet, 1);
    driver->settle();
    return overlay;
  }
};

// Height is 44 for a non-empty title, 44 per row and a gap of 6 above the last row. Three untitled
// rows give 3 × 44 + 6 = 138, with the rows at 0, 44 and 88 + 6 = 94. The gap is counted even
// without rows: a title alone is 44 + 6 = 50.
TEST_F(ActionSheetTest, GeometryByTitleAndRowCount) {
  struct Case {
    const char* name;
    QString title;
    QStringList items;
    double height;
    QList<double> rowYs;
    bool titleLabel;
  };
  // A null QString builds no title label, while "" is empty but not null and builds one. That is
  // why the third case expects a label although its height is just 2 × 44 + 6 = 94.
  const Case cases[] = {
      {"titled, two rows", "确定清除缓存吗？", {"清除缓存", "取消"}, 44 + 88 + 6, {44, 94}, true},
      {"one row is also the last", QString(), {"取消"}, 50, {6}, false},
      {"\"\" title: a label but no height", "", {"分享", "取消"}, 94, {0, 50}, true},
      {"three rows", QString(), {"拍照", "从手机相册选择", "取消"}, 138, {0, 44, 94}, false},
      {"no rows", "标题", {}, 50, {}, true},
  };
  show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same three types go to every case, so a types list longer than the rows, or given with
    // no rows, has to be accepted.
    auto* sheet = new ZQActionSheet(c.title, c.items, {"ZQActionSheetItemNormal", "ZQActionSheetItemNormal",
                                                       "ZQActionSheetItemNormal"}, nullptr);
    // The sheet keeps 8 free on both sides (375 - 16 = 359) and 15 below. At a height of 138 its
    // top is at 667 - 138 - 15 = 514.
    EXPECT_EQ(sheet->frame(), QRectF(8, 667 - c.height - 15, 359, c.height));
    EXPECT_EQ(sheet->titleLabel() != nullptr, c.titleLabel);
    const auto rows = sheet->buttons();
    // Has to stop the test on a mismatch, since the loop below indexes rowYs by row.
    ASSERT_EQ(rows.size(), c.rowYs.size());
    for (int i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->frame(), QRectF(0, c.rowYs[i], 359, 44)) << i;
      // Tags count up from 609 in row order, so the third row carries 611.
      EXPECT_EQ(rows[i]->tag(), 609 + i);
    }
    // Hairlines at the top of every row's slot; the first lies on the sheet's top edge
    // when there is no title row.
    QList<double> lines;
    for (ui::View* v : sheet->subviews())
      if (v->frame().height() == 0.5) lines << v->frame().y();
    ASSERT_EQ(lines.size(), c.items.size());
    // The lines ignore the gap of 6. With a title and two rows they lie at 44 and 88, while the
    // last row itself starts at 94.
    for (int i = 0; i < lines.size(); ++i) EXPECT_DOUBLE_EQ(lines[i], sheet->heightForTitle() + 44 * i);
    // This sheet was never put into a view, so the test deletes it.
    delete sheet;
  }
}

TEST_F(ActionSheetTest, ColoursByTypeAndMissingTypesAreNormal) {
  show();
  // Two types for three rows: the third row has to fall back to normal instead of reading past the
  // list.
  auto* sheet = new ZQActionSheet(QStringLiteral("确定清除缓存吗？"), {"清除缓存", "举报", "取消"},
                                  {ZQActionSheetItemDestructive, ZQActionSheetItemNormal}, nullptr);
  const auto rows = sheet->buttons();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0]->titleColorForState(ui::StateNormal), kRed);
  EXPECT_EQ(rows[1]->titleColorForState(ui::StateNormal), kBlue);
  EXPECT_EQ(rows[2]->titleColorForState(ui::StateNormal), kBlue);  // no type given
  EXPECT_EQ(sheet->titleLabel()->textColor(), QColor(135, 135, 135));
  // Any value other than the normal one is destructive.
  auto* odd = new ZQActionSheet(QString(), {"A"}, {"normal"}, nullptr);
  EXPECT_EQ(odd->buttons()[0]->titleColorForState(ui::StateNormal), kRed);
  // Shown just for the picture; the colours above are set by the constructor and need no overlay.
  host(sheet);
  save(QStringLiteral("action_sheet_settings.png"));
  delete odd;
}

TEST_F(ActionSheetTest, ARowReportsItsIndexThenTheSheetSlidesAwayWithItsOverlay) {
  show();
  std::vector<std::string> events;
  QPointer<ZQTranslucenceView> overlay;
  // The block captures the very pointer being initialised. That works because it runs at a tap,
  // long after the assignment.
  QPointer<ZQActionSheet> sheet = new ZQActionSheet(QString(), {"拍照", "从手机相册选择", "取消"}, {}, [&](qint64 i) {
    events.push_back("index " + std::to_string(i));
    EXPECT_EQ(sheet->frame().y(), 667 - 138 - 15);  // closing has not begun
  });
  overlay = host(sheet);
  save(QStringLiteral("action_sheet_photo.png"));
  // Touch down greys a row, dragging out whitens it again.
  ui::Button* first = sheet->buttons()[0];
  const QPointF c = onScreen(first).center();
  ui::Window::dispatchTouch(1, ui::TouchPhase::Began, c);
  EXPECT_EQ(first->backgroundColor(), QColor(208, 208, 208));
  // The row's centre is at y 514 + 22 = 536, so 300 higher is 236, well above the sheet.
  ui::Window::dispatchTouch(1, ui::TouchPhase::Moved, c - QPointF(0, 300));
  EXPECT_EQ(first->backgroundColor(), QColor(Qt::white));
  // Lifting the finger outside the row is not a tap: no index is reported and the sheet stays up
  // for the tap below.
  ui::Window::dispatchTouch(1, ui::TouchPhase::Ended, c - QPointF(0, 300));
  EXPECT_TRUE(events.empty());

  // The cancel row has no special path; it reports its own index, 2, like the other rows.
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消"))) << driver->lastFailure().toStdString();
  EXPECT_EQ(events, std::vector<std::string>{"index 2"});
  // The index was checked before time moved, so the report comes with the tap itself, while the
  // overlay goes after the slide has run.
  driver->advance(300);
  driver->settle();
  EXPECT_TRUE(overlay.isNull());
}

TEST_F(ActionSheetTest, AnOutsideTapReachesTheDelegateWhichClosesIt) {
  show();
  // The overlay does not close by itself here; it hands its custom view to the delegate, which
  // calls dismiss. The cast holds because this overlay is given a ZQActionSheet.
  struct Closer : ZQTranslucenceViewDelegate {
    void translucenceViewDidEndTouch(ZQTranslucenceView*, ui::View* custom) override {
      qobject_cast<ZQActionSheet*>(custom)->dismiss();
    }
  } closer;
  int calls = 0;
  auto* sheet = new ZQActionSheet(QStringLiteral("确定清除缓存吗？"), {"清除缓存", "取消"},
                                  {ZQActionSheetItemDestructive, ZQActionSheetItemNormal}, [&](qint64) { ++calls; });
  QPointer<ZQTranslucenceView> overlay = host(sheet);
  overlay->setDelegate(&closer);
  // The sheet is 138 high and starts at y 514, so a tap at y 100 lands on the overlay beside it.
  ASSERT_TRUE(driver->tapAt(QPointF(187, 100)));
  driver->advance(300);
  driver->settle();
  EXPECT_TRUE(overlay.isNull());
  // Closing through dismiss never runs the index block; that belongs to row taps.
  EXPECT_EQ(calls, 0);
}

TEST_F(ActionSheetTest, HundredsOfRowsGrowUpwardAndOutsideAnOverlayItOnlyReports) {
  show();
  QStringList items;
  for (int i = 0; i < 300; ++i) items << QStringLiteral("第%1项").arg(i);
  std::vector<qint64> reported;
  auto* sheet = new ZQActionSheet(QString(), items, {ZQActionSheetItemNormal}, [&](qint64 i) { reported.push_back(i); });
  // Height has no upper limit: 300 × 44 + 6 = 13206. With the bottom held at 652 the top lies at
  // -12554, far above the screen.
  EXPECT_DOUBLE_EQ(sheet->frame().height(), 300 * 44 + 6);
  EXPECT_DOUBLE_EQ(sheet->frame().bottom(), 667 - 15);
  // In a plain container the row reports and the sheet stays, the row still pressed.
  auto* loose = new ZQActionSheet(QString(), {"分享", "取消"}, {}, [&](qint64 i) { reported.push_back(i); });
  screen->view()->addSubview(loose);
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("分享"))) << driver->lastFailure().toStdString();
  // Much longer than the 300 allowed for closing elsewhere, so a late removal would show up in the
  // checks below.
  driver->advance(1000);
  EXPECT_EQ(reported, std::vector<qint64>{0});
  EXPECT_TRUE(inWindow(loose));
  EXPECT_EQ(loose->buttons()[0]->backgroundColor(), QColor(208, 208, 208));
  // The loose sheet was given to the screen's view and is left there; this one was never shown and
  // has to be deleted here.
  delete sheet;
}

class NewActionSheetTest : public DialogTest {};

// Buttons are 55 high and the stack ends at the bottom edge, so its top depends on their number.
// With three, the first added is the highest, at 667 - 3 × 55 = 502.
TEST_F(NewActionSheetTest, ButtonsHangFromTheBottomEdgeInTheOrderAdded) {
  show();
  auto* sheet = new ZQNewActionSheet;
  for (const char* t : {"回复", "查看对话", "举报"}) sheet->addTitle(QString::fromUtf8(t), nullptr);
  sheet->show();
  // show() takes no parent: the sheet becomes a child of the screen's controller, and its view
  // covers the whole window.
  EXPECT_EQ(sheet->parentViewController(), screen);
  driver->settle();
  const auto& buttons = sheet->buttons();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_EQ(buttons[0]->frame(), QRectF(0, 667 - 165, 375, 55));
  EXPECT_EQ(buttons[1]->frame(), QRectF(0, 667 - 110, 375, 55));
  EXPECT_EQ(buttons[2]->frame(), QRectF(0, 667 - 55, 375, 55));
  EXPECT_EQ(sheet->view()->frame(), window->bounds());
  EXPECT_EQ(sheet->view()->backgroundColor(), QColor(0, 0, 0, 128));
  // A separator under each button but the last.
  EXPECT_EQ(buttons[0]->subviews().size() - buttons[2]->subviews().size(), 1);
  save(QStringLiteral("new_action_sheet.png"));
}

TEST_F(NewActionSheetTest, OneButtonTheActionThenWillDismissThenRemoval) {
  show();
  std::vector<std::string> events;
  QPointer<ZQNewActionSheet> sheet = new ZQNewActionSheet;
  sheet->addTitle(QStringLiteral("删除"), [&](const QString& t) { events.push_back("action " + t.toStdString()); });
  sheet->setWillDismissBlock([&] { events.push_back("will dismiss"); });
  sheet->show();
  driver->settle();
  ASSERT_EQ(sheet->buttons().size(), 1);
  EXPECT_EQ(sheet->buttons()[0]->frame(), QRectF(0, 612, 375, 55));
  EXPECT_TRUE(sheet->buttons()[0]->subviews().size() <= 2);  // title and image only: no separator
  ASSERT_TRUE(driver->tapText(QStringLiteral("删除"))) << driver->lastFailure().toStdString();
  // Checked before the clock advances, so both blocks run during the tap, with the action ahead of
  // the closing notice.
  EXPECT_EQ(events, (std::vector<std::string>{"action 删除", "will dismiss"}));
  driver->advance(250);
  driver->settle();
  // Either outcome counts as removed: the controller destroyed, or still alive with its view out
  // of the window.
  EXPECT_TRUE(sheet.isNull() || !inWindow(sheet->view()));
  // The end of the animation must not report the closing a second time.
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(NewActionSheetTest, TheDarkAreaClosesWithoutAnActionAndNullsAreHarmless) {
  show();
  std::vector<std::string> events;
  QPointer<ZQNewActionSheet> sheet = new ZQNewActionSheet;
  sheet->addTitle(QString(), [&](const QString& t) { events.push_back("action [" + t.toStdString() + "]"); });
  sheet->addTitle(QStringLiteral("拉黑"), nullptr);
  sheet->setWillDismissBlock([&] { events.push_back("will dismiss"); });
  EXPECT_EQ(sheet->actionTitles(), (QStringList{"", "拉黑"}));
  sheet->show();
  driver->settle();
  // Two buttons start at 667 - 110 = 557, so y 100 is in the dark area.
  ASSERT_TRUE(driver->tapAt(QPointF(187, 100)));
  EXPECT_EQ(events, std::vector<std::string>{"will dismiss"});
  driver->advance(250);
  driver->settle();
  EXPECT_TRUE(sheet.isNull() || !inWindow(sheet->view()));

  // An empty title reaches its block as ""; a nil block only closes.
  events.clear();
  QPointer<ZQNewActionSheet> again = new ZQNewActionSheet;
  again->addTitle(QString(), [&](const QString& t) { events.push_back("action [" + t.toStdString() + "]"); });
  again->addTitle(QStringLiteral("拉黑"), nullptr);
  again->show();
  driver->settle();
  // Tapped through the button itself, since an empty title gives tapText nothing to look for.
  ASSERT_TRUE(driver->tap(again->buttons()[0])) << driver->lastFailure().toStdString();
  // No closing notice is expected, because this sheet was given no will-dismiss block.
  EXPECT_EQ(events, std::vector<std::string>{"action []"});
  driver->advance(250);
  driver->settle();
  QPointer<ZQNewActionSheet> third = new ZQNewActionSheet;
  third->addTitle(QStringLiteral("拉黑"), nullptr);
  third->show();
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("拉黑"))) << driver->lastFailure().toStdString();
  driver->advance(250);
  driver->settle();
  EXPECT_TRUE(third.isNull() || !inWindow(third->view()));
}

}  // namespace
}  // namespace zq::test
