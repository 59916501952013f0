// The driver: finding views, visibility, taps that respect the hit test, drags through
// the scroll pipeline, clock control, dumps and PNGs.
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zq::ui {
namespace {

// Checks the driver against a small live screen: a white root, a bar with three buttons, and a
// label that the bar clips away. SetUp builds and settles that screen for each test, and the
// buttons record their index in tapped, so a test can tell a tap that arrived from one that was
// refused. Tests add their own views to root and settle, or let a driver call do so, before
// judging the result. Time moves only through the driver's clock, while queued work runs when the
// driver settles.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver is made before the window and, in TearDown, released after it.
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    root->setBackgroundColor(Qt::white);
    window->setRootView(root);
    window->makeKeyAndVisible();
    bar = new View(QRectF(0, 20, 375, 44));
    bar->setClipsToBounds(true);
    root->addSubview(bar);
    for (int i = 0; i < 3; ++i) {
      auto* b = new Button(Button::Type::System);
      b->setTitle(QString("Tab %1").arg(i));
      b->setFrame(QRectF(i * 125, 0, 125, 44));
      // Tags run from 100 to 102 while tapped gets 0 to 2, so the button tagged 101 records 1.
      b->setTag(100 + i);
      b->addTarget(nullptr, TouchUpInside, [this, i](Control*) { tapped << i; });
      bar->addSubview(b);
    }
    auto* clipped = new Label("Hidden by clipping");
    clipped->setFrame(QRectF(0, 50, 100, 20));  // below the bar's bounds
    bar->addSubview(clipped);
    driver->settle();
  }
  void TearDown() override {
    window.reset();
    driver.reset();
  }
  // A button on screen whose deletion is already queued on the main thread.
  Button* doomedButton() {
    auto* doomed = new Button;
    doomed->setTitle("Doomed");
    doomed->setFrame(QRectF(0, 400, 100, 40));
    root->addSubview(doomed);
    // The deletion is only queued: the pointer stays valid until the main queue next runs. Hand it
    // straight to the driver call under test, with no settle in between.
    dispatchMain([doomed] { delete doomed; });
    return doomed;
  }
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
  View* bar = nullptr;
  QList<int> tapped;
};

TEST_F(Driver, FindsByTextLabelTagClassAndPath) {
  View* tab1 = driver->findByText("Tab 1");
  ASSERT_NE(tab1, nullptr);
  // The button's inner title label shows the same text; the tag proves that the button is the one
  // returned.
  EXPECT_EQ(tab1->tag(), 101);
  EXPECT_EQ(driver->findByAccessibilityLabel("Tab 2"), driver->findByTag(102));
  EXPECT_EQ(driver->findAllByClass("zq::ui::Button").size(), 3);
  // The index counts from zero, so [2] is the third button, tagged 102. The path names one View
  // although both the bar and the root lie above the button.
  EXPECT_EQ(driver->findByPath("zq::ui::View/zq::ui::Button[2]"), driver->findByTag(102));
  EXPECT_EQ(driver->findByPath("zq::ui::Button[7]"), nullptr);
  // A malformed path gives null, just as a well-formed one without a match does.
  EXPECT_EQ(driver->findByPath("not a path!"), nullptr);
  EXPECT_EQ(driver->findByText("nothing like this"), nullptr);
}

TEST_F(Driver, VisibilityFollowsHiddenAlphaClippingAndWindows) {
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByTag(100)));
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByText("Hidden by clipping")));
  // The button's own alpha stays 1; an almost transparent ancestor is enough to make it count as
  // invisible.
  bar->setAlpha(0.01);
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByTag(100)));
  bar->setAlpha(1);
  window->setWindowHidden(true);
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByTag(100)));
}

TEST_F(Driver, TapsGoThroughTheHitTestAndRefuseCoveredViews) {
  EXPECT_TRUE(driver->tapText("Tab 2"));
  EXPECT_EQ(tapped, QList<int>{2});
  // A plain view with no targets still wins the hit test, because it lies above the bar and covers
  // the same area.
  auto* cover = new View(QRectF(0, 20, 375, 44));
  root->addSubview(cover);
  EXPECT_FALSE(driver->tap(driver->findByTag(100))) << "something else lies on top";
  EXPECT_EQ(tapped, QList<int>{2});
  EXPECT_FALSE(driver->tapText("Hidden by clipping"));
}

TEST_F(Driver, ElementsInReadingOrderAndATreeDump) {
  ImageStore::registerPlaceholder("driver_icon", QSizeF(10, 10));
  // Asked for with scale suffix and extension, registered without them; the dump below shows the
  // bare name.
  auto* icon = new ImageView(ImageStore::named("driver_icon@2x.png"));
  icon->setFrame(QRectF(0, 100, 10, 10));
  root->addSubview(icon);
  const auto elements = driver->accessibilityElements(root);
  QStringList labels;
  for (View* v : elements) labels << v->accessibilityLabel();
  // The icon has no label and is left out, and the buttons' inner labels are not listed apart from
  // their buttons. The clipped label is listed, so this list does not depend on being visible on
  // screen.
  EXPECT_EQ(labels, (QStringList{"Tab 0", "Tab 1", "Tab 2", "Hidden by clipping"}));
  const QString dump = driver->dumpTree(root);
  // Frames are dumped in the superview's coordinates: y is 0 within the bar, although the button
  // stands at y 20 on screen.
  EXPECT_TRUE(dump.contains("zq::ui::Button (125, 0, 125, 44) text=\"Tab 1\" tag=101")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("image=driver_icon")) << dump.toStdString();
}

TEST_F(Driver, DragsAdvancesTimeAndSavesPngs) {
  auto* sv = new ScrollView;
  sv->setFrame(QRectF(0, 100, 375, 300));
  sv->setContentSize(QSizeF(375, 3000));
  root->addSubview(sv);
  // The content can scroll as far as 3000 - 300 = 2700, so 176.5 is reached without overshoot, and
  // the half point must survive the drag.
  driver->dragTo(sv, QPointF(0, 176.5));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 176.5));
  driver->pullToRefresh(sv, 40);
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0)) << "sprang back after the pull";

  const qint64 before = Clock::current()->mediaTimeMs();
  driver->advance(1234);
  EXPECT_EQ(Clock::current()->mediaTimeMs() - before, 1234);

  const QString path = driver->savePng(zq::test::outputDir() + "/driver", "screen");
  ASSERT_FALSE(path.isEmpty());
  // The 375 by 667 point screen at two pixels a point.
  EXPECT_EQ(QImage(path).size(), QSize(750, 1334));
  const QImage part = driver->render(bar, 3);
  // The bar's 375 by 44 points times the scale of 3 given to render.
  EXPECT_EQ(part.size(), QSize(1125, 132));
}

TEST_F(Driver, SavedPicturesLieOnAnOpaqueGroundAndShowOneTimeWhateverTheClockSays) {
  const QString folder = zq::test::outputDir() + "/driver";
  // A cell alone, with no background of its own: white around its content.
  View cell(QRectF(0, 0, 100, 40));
  auto* mark = new View(QRectF(10, 10, 20, 20));
  mark->setBackgroundColor(Qt::red);
  cell.addSubview(mark);
  const QImage alone(driver->savePng(folder, "picture-cell-alone", &cell));
  ASSERT_FALSE(alone.isNull());
  EXPECT_EQ(alone.pixelColor(3, 3), QColor(Qt::white));
  // Pixel (40, 40) is point (20, 20), the middle of the red mark; pixel (3, 3) above lies outside
  // it.
  EXPECT_EQ(alone.pixelColor(40, 40), QColor(Qt::red));
  EXPECT_EQ(driver->render(&cell).pixelColor(3, 3).alpha(), 0) << "the render itself keeps its transparency";
  // A view in a screen: the screen's background around it.
  root->setBackgroundColor(QColor(240, 240, 240));
  // It has no background of its own, so the grey found in its picture can only come from the root
  // behind it.
  auto* panel = new View(QRectF(0, 300, 200, 100));
  root->addSubview(panel);
  const QImage inScreen(driver->savePng(folder, "picture-in-screen", panel));
  ASSERT_FALSE(inScreen.isNull());
  EXPECT_EQ(inScreen.pixelColor(30, 30), QColor(240, 240, 240));

  // The screen at two times of day: the same picture; a render still shows the clock.
  driver->clock().setNow(QDateTime(QDate(2026, 3, 1), QTime(4, 0), Qt::UTC));
  const QImage morning = driver->picture();
  const QImage renderedMorning = driver->render();
  driver->clock().setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 38), Qt::UTC));
  // Pictures can be compared between runs because the time shown in them is fixed; render draws
  // the clock's time and so differs.
  EXPECT_TRUE(driver->picture() == morning);
  EXPECT_FALSE(driver->render() == renderedMorning);
  for (const QImage& image : {morning, driver->picture(), QImage(driver->savePng(folder, "picture-screen"))})
    EXPECT_EQ(image.pixelColor(5, 100).alpha(), 255);
  // Where no window draws, the picture is white (the screen's render black).
  root->setBackgroundColor(Qt::transparent);
  // Pixel row 1000 is point 500, below both the bar and the panel, so nothing is painted there
  // once the root is transparent.
  EXPECT_EQ(driver->picture().pixelColor(5, 1000), QColor(Qt::white));
  EXPECT_EQ(driver->render().pixelColor(5, 1000), QColor(Qt::black));
}

TEST_F(Driver, NoPictureIsSavedWhileTheFixedTestMetricsAreInstalled) {
  const QString folder = zq::test::outputDir() + "/driver";
  // A file left by an earlier run would make the check that nothing was saved fail.
  QFile::remove(folder + "/fixed-metrics.png");
  // Their subclasses too (a test's own arithmetic metrics).
  struct Halved : FixedMetrics {};
  for (std::shared_ptr<TextMetrics> fixed : {std::shared_ptr<TextMetrics>(std::make_shared<FixedMetrics>()),
                                             std::shared_ptr<TextMetrics>(std::make_shared<Halved>())}) {
    TextMetrics::install(fixed);
    // A start value that savePng would not return, so the empty path below proves that the call
    // ran and gave it back.
    QString path = "not asked";
    // savePng reports a test failure of its own. This macro catches it, and fails the test unless
    // exactly one non-fatal failure containing this text occurs.
    EXPECT_NONFATAL_FAILURE(path = driver->savePng(folder, "fixed-metrics"), "fixed text metrics");
    EXPECT_EQ(path, QString());
    EXPECT_FALSE(QFile::exists(folder + "/fixed-metrics.png"));
  }
  // Takes the fixed metrics out again, which lets the next save succeed and keeps them from later
  // tests.
  TextMetrics::install(nullptr);
  EXPECT_EQ(driver->savePng(folder, "fixed-metrics"), folder + "/fixed-metrics.png");
  EXPECT_TRUE(QFile::exists(folder + "/fixed-metrics.png"));
}

TEST_F(Driver, FindsByShortClassNamesTypesAndTextPatterns) {
  EXPECT_EQ(driver->findAllByClass("Button"), driver->findAllByClass("zq::ui::Button"));
  EXPECT_EQ(driver->findAllByClass("Button").size(), 3);
  // The three buttons are the only controls on the screen, so the base class finds just them.
  EXPECT_EQ(driver->findAllByClass("Control").size(), 3) << "a class it inherits";
  EXPECT_TRUE(driver->findAllByClass("ton").isEmpty()) << "a short name is a whole name";
  EXPECT_TRUE(driver->findAllByClass("ui::Button").isEmpty()) << "a qualified name is the full name";
  EXPECT_EQ(driver->findByPath("View/Button[2]"), driver->findByTag(102));
  const QList<Button*> buttons = driver->findAll<Button>();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_EQ(buttons[1]->tag(), 101);
  EXPECT_EQ(driver->findAll<Label>(bar).size(), 4) << "three title labels and the clipped label";
  EXPECT_EQ(driver->findAllByText("Tab 1").first(), driver->findByTag(101));
  EXPECT_EQ(driver->findAllByText(QRegularExpression("^Tab [02]$")).size(), 4) << "two buttons and their labels";
  // A pattern matches anywhere in the text unless it is anchored: this finds "Hidden by clipping",
  // while "^Tab$" below finds nothing because each title goes on after "Tab".
  EXPECT_EQ(driver->findAllByText(QRegularExpression("clipping")).size(), 1);
  EXPECT_TRUE(driver->findAllByText(QRegularExpression("^Tab$")).isEmpty());
}

TEST_F(Driver, TapSaysWhyItFailed) {
  auto* disabled = new Button;
  disabled->setTitle("Off");
  disabled->setFrame(QRectF(0, 200, 100, 40));
  disabled->setEnabled(false);
  int disabledTaps = 0;
  disabled->addTarget(nullptr, TouchUpInside, [&](Control*) { ++disabledTaps; });
  root->addSubview(disabled);
  auto* offScreen = new Button;
  offScreen->setTitle("Far");
  offScreen->setFrame(QRectF(400, 200, 100, 40));
  root->addSubview(offScreen);
  auto* inert = new View(QRectF(0, 300, 100, 40));
  // The button inside keeps its own interaction on, so a refusal has to come from looking at its
  // ancestors.
  inert->setUserInteractionEnabled(false);
  auto* inside = new Button;
  inside->setTitle("Inside");
  inside->setFrame(inert->bounds());
  inert->addSubview(inside);
  root->addSubview(inert);
  driver->settle();
  View* tab0 = driver->findByTag(100);
  // One way for a tap to fail: tap sets up the condition and tries, reason is the expected start
  // of lastFailure(), and undo restores the screen so that the next case fails for its own reason
  // only.
  struct Case {
    const char* name;
    std::function<bool()> tap;
    QString reason;
    std::function<void()> undo;
  };
  // Shared by the covered case's tap and undo, which capture it by reference; it must therefore
  // outlive the loop over the cases.
  View* cover = nullptr;
  const std::vector<Case> cases = {
      {"missing view", [&] { return driver->tap(nullptr); }, "not found", {}},
      {"missing text", [&] { return driver->tapText("No such text"); }, "not found: no view shows the text \"No such text\"", {}},
      {"hidden", [&] { bar->setHidden(true); return driver->tap(tab0); }, "hidden: its ancestor zq::ui::View", [&] { bar->setHidden(false); }},
      {"transparent", [&] { tab0->setAlpha(0); return driver->tap(tab0); }, "hidden: the view has alpha 0", [&] { tab0->setAlpha(1); }},
      {"clipped", [&] { return driver->tapText("Hidden by clipping"); }, "outside the window: zq::ui::Label \"Hidden by clipping\"", {}},
      {"off screen", [&] { return driver->tap(offScreen); }, "outside the window: zq::ui::Button \"Far\" at (400, 200, 100, 40)", {}},
      {"disabled", [&] { return driver->tap(disabled); }, "disabled: zq::ui::Button \"Off\"", {}},
      {"no interaction", [&] { return driver->tap(inside); }, "disabled: user interaction is off on its ancestor zq::ui::View", {}},
      {"covered", [&] {
         cover = new View(QRectF(0, 20, 375, 44));
         root->addSubview(cover);
         return driver->tap(tab0);
       }, "covered by zq::ui::View at (0, 20, 375, 44)", [&] { delete cover; }},
      // Work queued before the tap (a reply closing the screen) runs while the driver
      // settles and deletes the view: the tap says so instead of touching freed memory.
      {"deleted while settling", [&] { return driver->tap(doomedButton()); }, "gone: the view was deleted", {}},
      {"deleted before a long press", [&] { return driver->longPress(doomedButton(), 600); }, "gone: the view was deleted", {}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.tap()) << c.name;
    EXPECT_TRUE(driver->lastFailure().startsWith(c.reason)) << c.name << ": " << driver->lastFailure().toStdString();
    if (c.undo) c.undo();
  }
  EXPECT_EQ(disabledTaps, 0);
  EXPECT_TRUE(tapped.isEmpty());
  // Tapping works again once each undo has run, and a successful tap clears the message of the
  // last failure.
  EXPECT_TRUE(driver->tap(tab0)) << driver->lastFailure().toStdString();
  EXPECT_TRUE(driver->lastFailure().isEmpty());
  EXPECT_EQ(tapped, QList<int>{0});
}

TEST_F(Driver, SettleRunsQueuedAndDueWorkUntilIdleWithoutMovingTheClock) {
  QStringList ran;
  // Each step is queued by the one before it, so a single pass over the queue would miss the later
  // ones; settle has to repeat until nothing is left. The layout requested in the last step must
  // be done as well.
  dispatchMain([&] {
    ran << "main";
    dispatchAfter(0, [&] {
      ran << "due now";
      dispatchMain([&] {
        ran << "main again";
        root->setNeedsLayout();
      });
    });
  });
  // Due 10 ms ahead of a clock that settle does not move, so it stays waiting until the advance at
  // the end.
  dispatchAfter(10, [&] { ran << "later"; });
  const qint64 now = Clock::current()->mediaTimeMs();
  EXPECT_TRUE(driver->settle());
  EXPECT_EQ(ran, (QStringList{"main", "due now", "main again"}));
  EXPECT_EQ(Clock::current()->mediaTimeMs(), now);
  EXPECT_FALSE(root->needsLayout()) << "the layout pass asked for ran";
  // Work that keeps re-posting itself: settle gives up after its bound.
  bool stop = false;
  // The function queues a reference to itself, so it must outlive its last queued call. Setting
  // stop and settling once more empties the queue before it goes out of scope.
  std::function<void()> again = [&] {
    if (!stop) dispatchMain(again);
  };
  dispatchMain(again);
  EXPECT_FALSE(driver->settle());
  stop = true;
  EXPECT_TRUE(driver->settle());
  driver->advance(10);
  EXPECT_EQ(ran.last(), "later");
}

// Title and duration share the top line (y 10, at x 15 and x 300) and the note stands below at y
// 30, so the cell reads title, duration, note whatever order they were added in.
class TwoLabelCell : public TableViewCell {
 public:
  explicit TwoLabelCell(const QString& id) : TableViewCell(Style::Default, id) {
    // Added right to left and bottom to top: the text reads in screen order anyway.
    duration = new Label;
    duration->setFrame(QRectF(300, 10, 60, 20));
    contentView()->addSubview(duration);
    note = new Label;
    note->setFrame(QRectF(15, 30, 200, 14));
    contentView()->addSubview(note);
    title = new Label;
    title->setFrame(QRectF(15, 10, 200, 20));
    contentView()->addSubview(title);
  }
  Label *title, *duration, *note;
};

class TwoHundredRows : public TableViewDataSource {
 public:
  int numberOfRowsInSection(TableView*, int) override { return 200; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    // The cast holds only because the test registers a factory for "two" that makes this cell
    // class.
    auto* c = static_cast<TwoLabelCell*>(tv->dequeueReusableCell("two", p));
    c->title->setText(QString("第%1章").arg(p.row + 1));
    c->duration->setText("12:30");
    c->note->setText("已下载");
    // Set both ways on each call, since a reused cell may come from a row where the note was
    // hidden. Rows with an odd index hide it: row 150 shows the note, row 151 does not.
    c->note->setHidden(p.row % 2 == 1);
    return c;
  }
};

TEST_F(Driver, CellsByIndexPathAndTheirLabelsText) {
  auto* table = new TableView;
  table->setFrame(QRectF(0, 64, 375, 603));
  table->registerCellClass("two", [](const QString& id) { return new TwoLabelCell(id); });
  TwoHundredRows rows;
  table->setDataSource(&rows);
  root->addSubview(table);
  driver->settle();
  TableViewCell* first = driver->cellAt(table, {0, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->visibleText(), "第1章 12:30 已下载");
  // Row 150 is far below the first screenful; cellAt scrolls to it. Rows count from zero, hence
  // 第151章.
  TableViewCell* far = driver->cellAt(table, {0, 150});
  ASSERT_NE(far, nullptr) << "scrolled into view";
  EXPECT_TRUE(driver->isVisibleOnScreen(far));
  EXPECT_EQ(far->visibleText(), "第151章 12:30 已下载");
  EXPECT_EQ(driver->cellAt(table, {0, 151})->visibleText(), "第152章 12:30") << "a hidden label is not read";
  EXPECT_EQ(driver->findByText("第151章 12:30 已下载"), far);
  // Rows run from 0 to 199 in a single section, so this row and the section below do not exist and
  // give null.
  EXPECT_EQ(driver->cellAt(table, {0, 200}), nullptr);
  EXPECT_EQ(driver->cellAt(table, {1, 0}), nullptr);
}

TEST(DriverImages, ComparisonToleratesSmallDifferencesAndMarksTheRest) {
  QImage a(4, 2, QImage::Format_ARGB32);
  a.fill(QColor(100, 100, 100));
  QImage b = a;
  // The difference is judged by channel: 10 in red here stays within the tolerance of 16, while 60
  // in blue on the next line exceeds it.
  b.setPixelColor(1, 0, QColor(110, 100, 100));  // within 16
  b.setPixelColor(2, 1, QColor(100, 100, 160));  // beyond
  const auto d = UiDriver::compareImages(a, b, 16);
  ASSERT_TRUE(d.sameSize);
  EXPECT_EQ(d.differing, 1);
  EXPECT_EQ(d.maxDelta, 60);
  EXPECT_EQ(d.diff.pixelColor(2, 1), QColor(Qt::red));
  EXPECT_NE(d.diff.pixelColor(1, 0), QColor(Qt::red));
  // The tolerance is inclusive: a difference of exactly 60 does not count at 60.
  EXPECT_EQ(UiDriver::compareImages(a, b, 60).differing, 0);
  EXPECT_FALSE(UiDriver::compareImages(a, a.copy(0, 0, 4, 1), 16).sameSize);
}

TEST_F(Driver, ReferenceChecksRecordOnRequestAndExplainMismatches) {
  const QString refs = zq::test::testRoot() + "/reference", out = zq::test::testRoot() + "/out";
  driver->setReferenceFolders(refs, out);
  auto missing = driver->checkPng("bar", bar);
  // A missing reference is a failure, never recorded silently; the message names the variable that
  // turns recording on.
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.message.contains("ZQ_UPDATE_REFERENCES=1")) << missing.message.toStdString();
  EXPECT_FALSE(driver->checkTree("bar", bar));

  // Read at the time of the check, not when the driver is made: the same driver that just failed
  // now records.
  qputenv("ZQ_UPDATE_REFERENCES", "1");
  EXPECT_TRUE(driver->checkPng("bar", bar));
  EXPECT_TRUE(driver->checkTree("bar", bar));
  // From here on the checks compare again, and later tests in this process do not overwrite their
  // references.
  qunsetenv("ZQ_UPDATE_REFERENCES");
  EXPECT_TRUE(QFileInfo::exists(refs + "/bar.png"));
  EXPECT_TRUE(driver->checkPng("bar", bar));
  EXPECT_TRUE(driver->checkTree("bar", bar));

  bar->setBackgroundColor(Qt::blue);
  const auto changed = driver->checkPng("bar", bar);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(changed.message.contains("pixels differ")) << changed.message.toStdString();
  const QImage diff(out + "/bar.diff.png");
  ASSERT_FALSE(diff.isNull());
  EXPECT_EQ(diff.pixelColor(2, 2), QColor(Qt::red)) << "the bar's background changed";
  EXPECT_TRUE(QFileInfo::exists(out + "/bar.actual.png"));

  // Changes the tree dump alone, so the line reported can be tied to this one view.
  driver->findByTag(101)->setTag(7);
  const auto tree = driver->checkTree("bar", bar);
  EXPECT_FALSE(tree);
  QFile reference(refs + "/bar.tree.txt");
  ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(reference.readAll()).split('\n');
  // Reported lines count from one, so the zero-based position of the old tag gets one added.
  const int line = int(std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("tag=101"); }) -
                       lines.begin()) + 1;
  EXPECT_TRUE(tree.message.contains(QString("at line %1:").arg(line))) << tree.message.toStdString();
  EXPECT_TRUE(tree.message.contains("tag=7")) << tree.message.toStdString();
}

}  // namespace
}  // namespace zq::ui
