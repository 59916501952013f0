// Controls: event sequences, target removal, button state fallback and layout rule,
// labels, switches, sliders, page and segmented controls, text fields.
#include "UiTestFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

namespace zq::ui::test {
namespace {

// Drives real controls and checks what they report, draw and measure. A test builds a view, sends
// it touches, typed text or clock steps through Window and the fixture's driver, then compares the
// control's state, its event log or its rendered pixels with worked-out values. The expected sizes
// rest on the fixed text metrics that the fixture installs around the base set-up, so a change to
// those metrics moves the numbers in many tests. Order matters in most event checks, since a log
// records handlers in the order they ran.
class Controls : public UiTest {
 protected:
  void SetUp() override {
    TextMetrics::install(std::make_shared<FixedMetrics>());
    UiTest::SetUp();
  }
  void TearDown() override {
    // The reverse order of SetUp: the base tears down while the fixed metrics are still installed,
    // and the process-wide setting is cleared last.
    UiTest::TearDown();
    TextMetrics::install(nullptr);
  }
  // Adds one handler per event, so an action that raises two events leaves two words, in firing
  // order. The handlers hold the bare pointer, so the list must live as long as the control can
  // still fire.
  void logEvents(Control* c, QStringList* log) {
    const std::pair<ControlEvent, const char*> names[] = {
        {TouchDown, "down"},           {TouchDownRepeat, "repeat"},     {TouchDragInside, "dragInside"},
        {TouchDragOutside, "dragOutside"}, {TouchDragEnter, "enter"},   {TouchDragExit, "exit"},
        {TouchUpInside, "upInside"},   {TouchUpOutside, "upOutside"},   {TouchCancel, "cancel"},
        {ValueChanged, "valueChanged"}, {EditingChanged, "editingChanged"}};
    for (const auto& [event, text] : names) {
      // The name is copied into a variable of its own because a structured binding cannot be
      // captured by a lambda before C++20; the handler then owns its text.
      const QString t = QString::fromLatin1(text);
      c->addTarget(nullptr, event, [log, t](Control*) { *log << t; });
    }
  }
};

TEST_F(Controls, TouchEventsAndUpInsideMeansWithinTheBounds) {
  auto* b = new Button;
  b->setFrame(QRectF(100, 100, 100, 44));
  root->addSubview(b);
  QStringList log;
  logEvents(b, &log);
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(150, 120));
  EXPECT_TRUE(b->isHighlighted());
  // The frame spans x from 100 up to but not including 200, so 199.5 is still a drag inside and
  // the next move, by half a point, crosses the edge.
  Window::dispatchTouch(1, TouchPhase::Moved, QPointF(199.5, 120));
  Window::dispatchTouch(1, TouchPhase::Moved, QPointF(200, 120));  // maxX is outside
  EXPECT_FALSE(b->isHighlighted());
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(201, 120));
  // The crossing move logs twice, dragOutside and then exit, while the release logs upOutside
  // alone. No upInside may appear, since that is the event an app takes as a press.
  EXPECT_EQ(log, (QStringList{"down", "dragInside", "dragOutside", "exit", "upOutside"}));

  log.clear();
  // The long gap keeps the first tap from counting as a repeat of the touch before it. The second
  // tap follows closely, and its repeat comes in addition to its down, not in place of it.
  driver->advance(1000);
  driver->tap(b);
  driver->advance(100);
  driver->tap(b);
  EXPECT_EQ(log, (QStringList{"down", "upInside", "down", "repeat", "upInside"}));
}

TEST_F(Controls, TargetsCanBeRemovedAndDieWithTheirOwner) {
  auto* b = new Button;
  b->setFrame(QRectF(0, 100, 100, 44));
  root->addSubview(b);
  int a = 0, c = 0, d = 0;
  auto owner = std::make_unique<QObject>();
  // A handler without an owner is removed by the id returned here; the other two are tied to
  // objects and go by way of those objects.
  const int id = b->addTarget(nullptr, TouchUpInside, [&](Control*) { ++a; });
  b->addTarget(owner.get(), TouchUpInside, [&](Control*) { ++c; });
  QObject keeper;
  // One registration for two events: a single tap runs it on the down and again on the up, so d
  // grows by two.
  b->addTarget(&keeper, TouchUpInside | TouchDown, [&](Control*) { ++d; });
  driver->tap(b);
  EXPECT_EQ(a + c, 2);
  EXPECT_EQ(d, 2);
  b->removeTarget(id);
  owner.reset();
  // Takes just TouchDown out of the combined registration. The second tap then runs this handler
  // once, for the up, and d goes from 2 to 3, while a and c stay at 1.
  b->removeTargets(&keeper, TouchDown);
  driver->tap(b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 3);
  // The mask is the union of what is still registered, so it shrinks as handlers go: TouchDown had
  // no other listener and must be gone.
  EXPECT_EQ(b->allControlEvents(), unsigned(TouchUpInside));
}

TEST_F(Controls, ButtonStatesFallBack) {
  Button b;
  b.setTitle("normal");
  b.setTitle("selected", StateSelected);
  struct Case {
    ControlStates state;
    const char* expected;
  };
  // A state without a title of its own falls back: highlighted and disabled to normal, and
  // selected with highlighted to selected before normal.
  const Case cases[] = {
      {StateNormal, "normal"},
      {StateHighlighted, "normal"},
      {StateDisabled, "normal"},
      {StateSelected, "selected"},
      {StateSelected | StateHighlighted, "selected"},
  };
  for (const Case& c : cases) EXPECT_EQ(b.titleForState(c.state), QString(c.expected)) << c.state;
  // A title set for the exact combination wins over the fallback that gave "selected" for the same
  // state just above.
  b.setTitle("both", StateSelected | StateHighlighted);
  EXPECT_EQ(b.titleForState(StateSelected | StateHighlighted), "both");
  b.setSelected(true);
  b.setHighlighted(true);
  // The two setters add up to the combined state. The title label and the spoken label must follow
  // it here although the test never asks for a layout.
  EXPECT_EQ(b.currentTitle(), "both");
  EXPECT_EQ(b.titleLabel()->text(), "both");
  EXPECT_TRUE(b.accessibilityTraits() & TraitButton);
  EXPECT_TRUE(b.accessibilityTraits() & TraitSelected);
  EXPECT_EQ(b.accessibilityLabel(), "both");
}

// A disabled button darkens its picture, and only the picture: its clear parts show the
// colour beneath as it is.
TEST_F(Controls, ADisabledButtonDarkensOnlyItsPicturesOwnPixels) {
  // A clear picture with a white square of 4 by 4 at its middle, pixels 8 to 11. The button sits
  // at (10, 10) with the picture at its natural size, so the square lands on pixels 18 to 21 of
  // the shot: (20, 20) is white picture, (12, 12) is a clear part.
  QImage dot(20, 20, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  for (int y = 8; y < 12; ++y)
    for (int x = 8; x < 12; ++x) dot.setPixelColor(x, y, Qt::white);
  auto* under = new View(QRectF(0, 0, 40, 40));
  under->setBackgroundColor(QColor(200, 40, 40));
  root->addSubview(under);
  auto* button = new Button(Button::Type::Custom);
  button->setFrame(QRectF(10, 10, 20, 20));
  button->setImage(Image(dot, 1));
  under->addSubview(button);
  button->setEnabled(false);
  driver->settle();
  const QImage shot = renderView(under, 1);
  EXPECT_EQ(shot.pixelColor(12, 12), QColor(200, 40, 40)) << "the clear corner of the picture";
  const QColor centre = shot.pixelColor(20, 20);
  EXPECT_LT(centre.red(), 230);
  EXPECT_GT(centre.red(), 120) << "the picture's own pixels, darkened";
  // Enabling must bring back pure white, which shows that the darkening is applied at drawing time
  // and does not alter the picture itself.
  button->setEnabled(true);
  driver->settle();
  EXPECT_EQ(renderView(under, 1).pixelColor(20, 20), QColor(Qt::white));
}

TEST_F(Controls, ButtonLayoutRuleWithTheImageAboveTheTitle) {
  ImageStore::registerPlaceholder("icon", QSizeF(30, 30));
  Button b;
  b.setFrame(QRectF(0, 0, 80, 80));
  // The placeholder was registered as "icon": the lookup has to drop both the scale suffix and the
  // extension to find it.
  b.setImage(ImageStore::named("icon@2x.png"));
  b.setTitle("abcd");  // 4 × 0.55 × 15 = 33 wide, 18 high
  b.layoutIfNeeded();
  // Side by side, centred as a group: 63 wide.
  EXPECT_EQ(b.imageView()->frame(), QRectF(8.5, 25, 30, 30));
  // The group starts at (80 - 63) / 2 = 8.5, so the title starts at 8.5 + 30 = 38.5. Each part is
  // centred in height by itself: (80 - 18) / 2 = 31 for the title, (80 - 30) / 2 = 25 for the
  // image.
  EXPECT_EQ(b.titleLabel()->frame(), QRectF(38.5, 31, 33, 18));
  EXPECT_EQ(b.intrinsicContentSize(), QSizeF(63, 30));

  // The usual trick: the title moves left by the image width and down by its height,
  // the image up by the title height and right by the title width.
  b.setTitleEdgeInsets(EdgeInsets{30, -30, 0, 0});
  // Insets run top, left, bottom, right, and as the content is centred in what they leave, an
  // inset on one side moves it by half. The image centre goes from 23.5 by 33 / 2 to 40, the title
  // centre from 55 by -30 / 2 to 40; upward and downward the moves are 9 and 15.
  b.setImageEdgeInsets(EdgeInsets{-18, 0, 0, -33});
  b.layoutIfNeeded();
  EXPECT_EQ(b.imageView()->frame().center().x(), 40);
  EXPECT_EQ(b.titleLabel()->frame().center().x(), 40);
  EXPECT_EQ(b.imageView()->frame().y(), 25 - 9);
  EXPECT_EQ(b.titleLabel()->frame().y(), 31 + 15);

  // Ten points on the left alone move the centre of the content rect by five, and the edge insets
  // set before still apply on top of that.
  b.setContentEdgeInsets(EdgeInsets{0, 10, 0, 0});
  b.layoutIfNeeded();
  EXPECT_EQ(b.imageView()->frame().center().x(), 45) << "content insets shift the content rect";
}

TEST_F(Controls, AButtonAsksItsSuperviewForLayoutOnlyWhenItsSizeChanges) {
  View row(QRectF(0, 0, 200, 40));
  auto* b = new Button;
  b->setTitle("abcd");
  b->setTitleColor(Qt::gray);
  b->setTitleColor(Qt::green, StateSelected);
  row.addSubview(b);
  // Clears the flag that adding the button raised. Each later check needs a clean row first, or a
  // flag left over from an earlier step would make it pass for the wrong reason.
  row.layoutIfNeeded();
  // A new colour, the same title: the row stays laid out.
  b->setSelected(true);
  // No title is set for the selected state yet, so it falls back to "abcd": the colour differs,
  // the size does not.
  EXPECT_FALSE(row.needsLayout()) << "selected";
  b->setTitleColor(Qt::red, StateSelected);
  EXPECT_FALSE(row.needsLayout()) << "recoloured";
  // A longer title is a new size.
  b->setTitle("abcdef", StateSelected);
  // The button is selected at this point, so the title just set is the one on show: six letters,
  // 49.5 wide at size 15, against 33 before.
  EXPECT_TRUE(row.needsLayout()) << "retitled";
  row.layoutIfNeeded();
  b->setSelected(false);
  EXPECT_TRUE(row.needsLayout()) << "back to the shorter title";
  // A picture, or a larger one, is a new size too.
  row.layoutIfNeeded();
  ImageStore::registerPlaceholder("mark", QSizeF(10, 10));
  ImageStore::registerPlaceholder("wide mark", QSizeF(30, 10));
  b->setImage(ImageStore::named("mark"));
  EXPECT_TRUE(row.needsLayout()) << "a picture";
  row.layoutIfNeeded();
  b->setImage(ImageStore::named("wide mark"));
  EXPECT_TRUE(row.needsLayout()) << "a wider picture";
  row.layoutIfNeeded();
  b->setBackgroundImage(ImageStore::named("wide mark"));
  EXPECT_TRUE(row.needsLayout()) << "a background";
}

TEST_F(Controls, LabelSizesFromTheMetricsAndCentresVertically) {
  Label l(QStringLiteral("一二三四五"));
  l.setFont(TextMetrics::shared().font(10));
  // Five characters at size 10 make 50 by 12. The single line is the label's default, and the next
  // call lifts the limit with 0.
  EXPECT_EQ(l.intrinsicContentSize(), QSizeF(50, 12));
  l.setNumberOfLines(0);
  // A width of 30 takes three characters, so five need two lines: 24 high. The offered height of 0
  // does not limit the result.
  EXPECT_EQ(l.sizeThatFits(QSizeF(30, 0)), QSizeF(30, 24));
  l.setFrame(QRectF(0, 0, 30, 100));
  // The text is centred in the tall frame: (100 - 24) / 2 = 38 above it.
  EXPECT_EQ(l.textRectForBounds(l.bounds(), 0), QRectF(0, 38, 30, 24));
  l.setNumberOfLines(1);
  // One line fits its whole text whatever the width offered: sizeToFit widens the label.
  EXPECT_EQ(l.sizeThatFits(QSizeF(30, 0)), QSizeF(50, 12));
  l.sizeToFit();
  EXPECT_EQ(l.frame().size(), QSizeF(50, 12));
  EXPECT_TRUE(l.isAccessibilityElement());
  EXPECT_EQ(l.accessibilityLabel(), QStringLiteral("一二三四五"));
  EXPECT_TRUE(l.accessibilityTraits() & TraitStaticText);

  // A text change lays the superview out again.
  View parent;
  auto* child = new Label;
  parent.addSubview(child);
  parent.layoutIfNeeded();
  child->setText("x");
  EXPECT_TRUE(parent.needsLayout());
}

// A label measured first (as rows do before they set its frame) draws in its frame what a
// label never measured draws: a measured layout serves the frame only where it is the
// frame's layout too.
TEST_F(Controls, AMeasuredLabelDrawsWhatAFreshOneDraws) {
  const QString text = QStringLiteral("一二三 四五");
  struct Case {
    const char* name;
    int lines;
    QRectF frame;
    std::function<void(Label&)> setUp;
    QRectF drawnFirst = QRectF();  // a frame the measured label is drawn in before
  };
  // Centres through the paragraph style of the text instead of the label's own alignment. It reads
  // the label's font, so it has to run after the font is set, as the scene below does.
  const auto centredParagraph = [&text](Label& l) {
    ParagraphStyle ps;
    ps.alignment = TextAlignment::Center;
    TextAttributes a;
    a.font = l.font();
    a.paragraph = ps;
    l.setAttributedText(AttributedString(text, a));
  };
  const Case cases[] = {
      {"one line, room to spare", 1, QRectF(2, 2, 90, 14), [](Label&) {}},
      {"one line in a frame lower than the line", 1, QRectF(2, 2, 90, 8), [](Label&) {}},
      {"centred", 1, QRectF(2, 2, 90, 14), [](Label& l) { l.setTextAlignment(TextAlignment::Center); }},
      {"right-aligned", 1, QRectF(2, 2, 90, 14), [](Label& l) { l.setTextAlignment(TextAlignment::Right); }},
      {"a centred paragraph", 1, QRectF(2, 2, 90, 14), centredParagraph},
      {"wider than its frame", 1, QRectF(2, 2, 40, 14),
       [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateTail); }},
      {"two lines, frame lower than the text", 2, QRectF(2, 2, 35, 14),
       [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateTail); }},
      {"two lines at their width", 2, QRectF(2, 2, 35, 30), [](Label&) {}},
      {"two lines drawn in a tall frame, then in one lower than the text", 2, QRectF(2, 2, 35, 14),
       [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateTail); }, QRectF(2, 2, 35, 38)},
      {"drawn in a tall frame, then in one as high as the text", 0, QRectF(2, 2, 35, 24), [](Label&) {},
       QRectF(2, 2, 35, 38)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds the same label from scratch on a new canvas, with or without measuring first, so the
    // two pictures can differ only through what the measuring or an earlier drawing left behind.
    const auto scene = [&](bool measure) {
      auto canvas = std::make_unique<View>(QRectF(0, 0, 100, 40));
      auto* l = new Label(text);
      l->setFont(TextMetrics::shared().font(10));
      l->setNumberOfLines(c.lines);
      c.setUp(*l);
      canvas->addSubview(l);
      if (measure) {
        // The results are dropped on purpose; the calls matter for the layouts they may leave in
        // the label. They ask for the natural size first, then for the height at the frame's
        // width.
        l->intrinsicContentSize();
        l->sizeThatFits(QSizeF(c.frame.width(), 0));
        if (!c.drawnFirst.isEmpty()) {
          // Drawing in the taller frame first gives the label a chance to keep a layout that is
          // wrong for the final one, as when 38 points of height shrink to 14.
          l->setFrame(c.drawnFirst);
          renderView(canvas.get(), 2);
        }
      }
      l->setFrame(c.frame);
      return renderView(canvas.get(), 2);
    };
    // A pixel comparison at scale 2, so a shift of half a point or another truncation shows up
    // too.
    EXPECT_EQ(scene(true), scene(false));
  }
}

TEST_F(Controls, SwitchSendsValueChangedOnlyForTheUser) {
  auto* s = new Switch;
  s->setFrame(QRectF(10, 100, 51, 31));
  root->addSubview(s);
  QStringList log;
  logEvents(s, &log);
  // Neither way of setting the value from code may fire, and the pair ends at off, so the tap
  // below has to turn the switch on.
  s->setOn(true);
  s->setOn(false, true);
  EXPECT_TRUE(log.isEmpty());
  driver->tap(s);
  EXPECT_TRUE(s->isOn());
  // The value changes before upInside is sent, so a handler of upInside already reads the new
  // state.
  EXPECT_EQ(log, (QStringList{"down", "valueChanged", "upInside"}));
}

TEST_F(Controls, SliderFollowsTheThumb) {
  auto* s = new Slider;
  s->setFrame(QRectF(0, 100, 228, 31));  // 200 pt of travel for a 28-pt thumb
  root->addSubview(s);
  QStringList log;
  s->addTarget(nullptr, ValueChanged, [&](Control*) { log << "v"; });
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(14, 115));
  Window::dispatchTouch(1, TouchPhase::Moved, QPointF(64, 115));
  // At value 0 the thumb's centre is at x 14, half of its 28 points. The drag covers 50 of the 200
  // points of travel: 50 / 200 = 0.25.
  EXPECT_DOUBLE_EQ(s->value(), 0.25);
  Window::dispatchTouch(1, TouchPhase::Moved, QPointF(500, 115));
  // The finger is far past the right end, and the value stops at 1.
  EXPECT_EQ(s->value(), 1);
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(500, 115));
  // One event for each of the two moves. Neither the touch down nor the release at the place of
  // the last move adds another.
  EXPECT_EQ(log.size(), 2);
  // A touch beside the thumb does not move it.
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(20, 115));
  // The thumb is now at the right end, from x 200 to 228, so a touch that began at 20 missed it
  // and dragging has no effect.
  Window::dispatchTouch(1, TouchPhase::Moved, QPointF(40, 115));
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(40, 115));
  EXPECT_EQ(s->value(), 1);
}

TEST_F(Controls, PageControlTapsAndDefersItsDisplay) {
  auto* pc = new PageControl;
  pc->setNumberOfPages(3);
  pc->setFrame(QRectF(0, 100, 375, 37));
  root->addSubview(pc);
  QList<int> seen;
  // The observer stands for an app following the page: it records the new value at each change,
  // whether or not the dots have caught up.
  pc->currentPageObservable().observe(nullptr, [&](const int& now, const int&) { seen << now; });
  // The control is 375 wide, so x 300 lies right of its middle and asks for the next page; the
  // distance from the middle does not count.
  driver->tapAt(QPointF(300, 118));
  EXPECT_EQ(pc->currentPage(), 1);
  pc->setDefersCurrentPageDisplay(true);
  driver->tapAt(QPointF(300, 118));
  // With the display deferred, the page and its observers move at once and the dots wait for
  // updateCurrentPageDisplay. Both values are checked because they differ in between.
  EXPECT_EQ(pc->currentPage(), 2);
  EXPECT_EQ(pc->displayedPage(), 1);
  pc->updateCurrentPageDisplay();
  EXPECT_EQ(pc->displayedPage(), 2);
  driver->tapAt(QPointF(300, 118));  // already last
  // The third tap had no page to go to, so the observer was not called again.
  EXPECT_EQ(seen, (QList<int>{1, 2}));
  EXPECT_EQ(PageControl::sizeForNumberOfPages(3), QSizeF(39, 37));
}

// Thousands of pages put nearly all their dots outside the control: only those in view
// are drawn, the current one among them when it is in view.
TEST_F(Controls, APageControlOfThousandsOfPagesDrawsTheDotsInView) {
  class CountingPageControl : public PageControl {
   public:
    QList<int> drawn;

   protected:
    // Records the index before the base draws, so the list holds what the control asked to draw in
    // the latest rendering.
    void drawDot(QPainter& painter, const QRectF& rect, int index, bool current) override {
      drawn << index;
      PageControl::drawDot(painter, rect, index, current);
    }
  };
  CountingPageControl pc;
  pc.setFrame(QRectF(0, 0, 100, 37));
  // Three pages fit the control whole. Two billion are close to the limit of a 32-bit int: walking
  // over all of them would take far too long, and a position such as index times 16 would overflow
  // if computed in int.
  for (const int pages : {3, 10'000, 2'000'000'000}) {
    SCOPED_TRACE(pages);
    pc.setNumberOfPages(pages);
    pc.setCurrentPage(pages / 2);
    // Leaves the list to the one rendering below, so that its length can be held against the
    // limit.
    pc.drawn.clear();
    renderView(&pc, 1);
    ASSERT_FALSE(pc.drawn.isEmpty());
    // Room for 100 / 16 = 6 dots and 4 to spare, so at most 10, or 3 when there are just three
    // pages.
    EXPECT_LE(pc.drawn.size(), std::min(pages, 100 / 16 + 4));
    EXPECT_TRUE(pc.drawn.contains(pages / 2));
    for (const int index : std::as_const(pc.drawn)) {
      const QRectF dot = pc.dotRect(index);
      // The rectangle is widened by 16 on both sides, which lets a dot just beyond the edge be
      // drawn but not one further off.
      EXPECT_TRUE(dot.adjusted(-16, 0, 16, 0).intersects(pc.bounds())) << index;
    }
  }
}

// A label given a megabyte lays out what its frame can show, not the megabyte; the
// beginning it shows is the text's own.
TEST_F(Controls, ALabelOfAMegabyteLaysOutWhatItsFrameShows) {
  // The using-declaration makes layoutFor public here, so the test can inspect the layout itself
  // and not just the size or the pixels.
  class OpenLabel : public Label {
   public:
    using Label::Label;
    using Label::layoutFor;
  };
  // Twelve characters repeated 90,000 times: 1,080,000 in all.
  const QString huge = QString(QStringLiteral("灯下的纸页被夜风轻轻掀起")).repeated(90'000);
  OpenLabel label(huge);
  label.setFont(TextMetrics::shared().font(14));
  for (const int lines : {1, 2, 0}) {
    SCOPED_TRACE(lines);
    label.setNumberOfLines(lines);
    label.setLineBreakMode(LineBreakMode::TruncateTail);
    // With a line limit the height is passed as 0, which sets no bound; without one the height of
    // 300 is what ends the layout.
    const TextLayout layout = label.layoutFor(200, lines ? 0 : 300, lines);
    // At size 14 a width of 200 takes 14 characters, and 300 points hold about 17 lines, so a few
    // hundred characters suffice. The limit is generous but still about a hundredth of the text.
    EXPECT_LE(layout.source.length(), 10'000);
    // The layout has to report the cut although it was given just the start of the text; otherwise
    // nothing would tell the reader that more follows.
    EXPECT_TRUE(layout.truncated);
    ASSERT_FALSE(layout.lines.isEmpty());
    EXPECT_EQ(layout.lines.first().start, 0);
    // The source is an unchanged prefix, so a character index in the layout is the same index in
    // the label's text.
    EXPECT_TRUE(huge.startsWith(layout.source.text()));
  }
  // Unbounded, the whole text is measured (a size to fit asks for it).
  EXPECT_EQ(label.layoutFor(0, 0, 0).source.length(), huge.size());
}

TEST_F(Controls, SegmentedControlSelectsByTapWithCustomWidths) {
  auto* seg = new SegmentedControl({"A", "B", "C"});
  seg->setFrame(QRectF(0, 100, 300, 29));
  seg->setWidth(50, 0);
  root->addSubview(seg);
  // Segment 0 takes its 50, and the other two share the remaining 250 equally: 125 each, the first
  // of them starting at 50.
  EXPECT_EQ(seg->segmentRect(1), QRectF(50, 0, 125, 29));
  QStringList log;
  logEvents(seg, &log);
  driver->tapAt(QPointF(100, 110));
  EXPECT_EQ(seg->selectedSegmentIndex(), 1);
  driver->tapAt(QPointF(100, 110));
  EXPECT_EQ(log.count("valueChanged"), 1) << "tapping the selected one changes nothing";
  // There are three segments, and an index beyond them clears the selection instead of being
  // clamped to the last one.
  seg->setSelectedSegmentIndex(7);
  EXPECT_EQ(seg->selectedSegmentIndex(), SegmentedControl::kNoSegment);
}

class Refusing : public TextFieldDelegate {
 public:
  // Judges the replacement text alone and ignores the range, so a deletion or a commit without an
  // x in it passes.
  bool textFieldShouldChangeCharacters(TextField*, int, int, const QString& r) override { return !r.contains('x'); }
  // Counts the question and answers no; the count shows later that one press of Return asks once.
  bool textFieldShouldReturn(TextField*) override {
    ++returns;
    return false;
  }
  int returns = 0;
};

TEST_F(Controls, TextFieldEditPipelineAsksFirstThenFiresAndPosts) {
  auto* f = new TextField;
  f->setFrame(QRectF(10, 100, 200, 30));
  root->addSubview(f);
  Refusing delegate;
  f->setDelegate(&delegate);
  QStringList log;
  logEvents(f, &log);
  int notices = 0;
  NotificationCenter::defaultCenter().addObserver(f, kTextFieldTextDidChangeNotification, f,
                                                  [&](const Notification&) { ++notices; });
  f->setText("code");
  EXPECT_EQ(notices, 0) << "setText fires nothing";
  ASSERT_TRUE(driver->tap(f));
  EXPECT_TRUE(f->isEditing());
  EXPECT_TRUE(driver->type("ab"));
  // A refused character reports failure and must leave no trace: the text, the events and the
  // notices below count "ab" alone.
  EXPECT_FALSE(driver->type("x"));
  EXPECT_EQ(f->text(), "codeab");
  // Two characters, two events: typed text goes through the pipeline one character at a time, and
  // the notices keep step.
  EXPECT_EQ(log.count("editingChanged"), 2);
  EXPECT_EQ(notices, 2);
  // Composition shows as marked text and its updates pass the same pipeline.
  EXPECT_TRUE(driver->compose("n"));
  EXPECT_TRUE(driver->compose("ni"));
  // Start and length: the composition begins after the six characters of "codeab". The second
  // update replaced "n" by "ni"; had it been appended, the length would be 3.
  EXPECT_EQ(f->markedTextRange(), (std::pair<int, int>{6, 2}));
  EXPECT_TRUE(driver->commit(QStringLiteral("你")));
  EXPECT_EQ(f->text(), QStringLiteral("codeab你"));
  // A start of -1 means no marked text: the commit replaced the composition and closed it.
  EXPECT_EQ(f->markedTextRange().first, -1);
  EXPECT_TRUE(f->deleteBackward());
  EXPECT_EQ(f->text(), "codeab");
  driver->pressReturn();
  EXPECT_EQ(delegate.returns, 1);
  EXPECT_TRUE(window->endEditing(false));
  EXPECT_FALSE(f->isEditing());
}

// A one-line field draws each line break of its text as one space (so the caret keeps its
// place) and never a second line over its border, while its text keeps the break.
TEST_F(Controls, TextFieldDrawsLineBreaksAsSpaces) {
  const auto field = [&](const QString& text) {
    auto* f = new TextField;
    f->setFrame(QRectF(10, 100, 200, 30));
    f->setBorderStyle(TextField::BorderStyle::RoundedRect);
    f->setText(text);
    root->addSubview(f);
    return f;
  };
  const QString spaced = QStringLiteral("第一行 第二行");
  TextField* reference = field(spaced);
  // Two reference pictures are needed, one at rest and one while editing, because the second also
  // holds the caret.
  const QImage flat = renderView(reference, 2);
  // Index 3 is the space and 4 the place right after it, where a caret would jump to another line
  // if the break were laid out as one.
  reference->setSelectedRange(4, 0);
  ASSERT_TRUE(reference->becomeFirstResponder());
  const QImage flatEditing = renderView(reference, 2);
  ASSERT_TRUE(reference->resignFirstResponder());
  // Line feed, carriage return, and Unicode's line and paragraph separators. Each replaces the
  // space at index 3, so the length and the later indexes stay the same.
  for (const char16_t brk : {u'\n', u'\r', u'\u2028', u'\u2029'}) {
    const QString text = QString(spaced).replace(3, 1, QChar(brk));
    TextField* f = field(text);
    EXPECT_EQ(renderView(f, 2), flat) << "break U+" << std::hex << int(brk);
    f->setSelectedRange(4, 0);
    ASSERT_TRUE(f->becomeFirstResponder());
    EXPECT_EQ(renderView(f, 2), flatEditing) << "caret after break U+" << std::hex << int(brk);
    ASSERT_TRUE(f->resignFirstResponder());
    EXPECT_EQ(f->text(), text);
    // Measuring has to follow the same rule as drawing, or a field with a break in its text would
    // ask for another size.
    EXPECT_EQ(f->intrinsicContentSize(), reference->intrinsicContentSize());
  }
}

TEST_F(Controls, ImageViewFramesRunOnLayerTime) {
  auto* iv = new ImageView;
  QList<Image> frames;
  for (int i = 0; i < 4; ++i) {
    ImageStore::registerPlaceholder(QString("frame%1").arg(i), QSizeF(10, 10));
    frames << ImageStore::named(QString("frame%1").arg(i));
  }
  iv->setAnimationImages(frames);
  // One pass, so the animation stops by itself, which the last check on it relies on.
  iv->setAnimationRepeatCount(1);
  root->addSubview(iv);
  EXPECT_EQ(iv->animationDuration(), 0) << "0 means count / 30 s";
  iv->startAnimating();
  EXPECT_TRUE(iv->isAnimating());
  EXPECT_EQ(iv->currentFrame(), 0);
  driver->advance(50);  // 4 frames in 133 ms
  EXPECT_EQ(iv->currentFrame(), 1);
  Layer& L = iv->layer();
  // The layer's own time at the pause. It is read before the speed changes, since the conversion
  // depends on the speed.
  const double pausedAt = L.convertTime(Layer::mediaTime(), nullptr);
  // At speed 0 the layer's time no longer follows the clock and equals the offset, so setting the
  // offset to the paused time holds the animation where it was.
  L.setSpeed(0);
  L.setTimeOffset(pausedAt);
  driver->advance(500);
  EXPECT_EQ(iv->currentFrame(), 1) << "speed 0 freezes";
  EXPECT_TRUE(iv->isAnimating());
  L.setTimeOffset(0);
  L.setSpeed(5);  // five times as fast from here: the remaining 83 ms take under 17
  // Layer time is (now - begin) × speed + offset. With begin at now - pausedAt / 5 and speed 5
  // that gives pausedAt again, so the animation goes on from frame 1 without a jump.
  L.setBeginTime(Layer::mediaTime() - pausedAt / 5);
  EXPECT_EQ(iv->currentFrame(), 1);
  driver->advance(5);  // 25 ms of animation time
  // From 50 ms on to 75 ms, and a frame lasts 33.3 ms, so frame 2 runs from 66.7 to 100.
  EXPECT_EQ(iv->currentFrame(), 2);
  driver->advance(12);
  // Another 12 ms at five times the speed is 60: 75 + 60 = 135 ms, just past the end at 133.3.
  EXPECT_FALSE(iv->isAnimating());
  // A missing image leaves an empty view that keeps its place.
  ImageView missing(ImageStore::named("no-such-art"));
  missing.setFrame(QRectF(0, 0, 40, 40));
  missing.sizeToFit();
  EXPECT_EQ(missing.frame(), QRectF(0, 0, 40, 40));
}

TEST_F(Controls, RichLabelLinksGoToTheDelegateAndOtherTouchesPassOn) {
  class Catcher : public View {
   public:
    int began = 0;
    // Counts the touches that reach the view beneath and does not pass them on, so the count tells
    // whether the label let a touch through.
    void touchesBegan(const TouchSet&, TouchEvent*) override { ++began; }
  };
  auto* under = new Catcher;
  under->setFrame(QRectF(0, 100, 375, 100));
  root->addSubview(under);
  auto* label = new RichLabel;
  label->setFont(TextMetrics::shared().font(10));
  label->setText(QStringLiteral("回复 小明：好的"));  // 回复 = 0-1, 小明 = 3-4
  // Start 3 and length 2 cover the name; the space at index 2 and the colon after it stay plain
  // text.
  label->addLink(3, 2, "user:42");
  label->setFrame(QRectF(0, 0, 200, 12));
  under->addSubview(label);
  QStringList opened;
  label->didSelectLink = [&](RichLabel*, const QString& address) { opened << address; };
  ASSERT_TRUE(label->linkAt(QPointF(40, 6)));
  EXPECT_FALSE(label->linkAt(QPointF(10, 6)));
  EXPECT_FALSE(label->linkAt(QPointF(150, 6))) << "past the text is no link";
  // The label sits at the top left of a view at y 100, so window point (40, 106) is point (40, 6)
  // of the label, on the link checked above.
  driver->tapAt(QPointF(40, 106));
  EXPECT_EQ(opened, QStringList{"user:42"});
  EXPECT_EQ(under->began, 0);
  driver->tapAt(QPointF(10, 106));
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(under->began, 1) << "a touch off the links goes up the chain";
  // Pressed: active attributes; released: plain link attributes again.
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(40, 106));
  EXPECT_EQ(label->activeLinkIndex(), 0);
  Window::dispatchTouch(1, TouchPhase::Cancelled, QPointF(40, 106));
  // A cancelled touch has to clear the pressed link just as a release does, or the link would stay
  // drawn as active.
  EXPECT_EQ(label->activeLinkIndex(), -1);
  EXPECT_TRUE(label->accessibilityTraits() & TraitLink);
}

TEST_F(Controls, DatePickerStaysBetweenItsBoundsAndReportsUserChanges) {
  auto* picker = new DatePicker;
  picker->setFrame(QRectF(0, 200, 375, 216));
  root->addSubview(picker);
  const QDateTime min(QDate(2026, 1, 10), QTime(0, 0), Qt::UTC);
  const QDateTime max(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
  picker->setMinimumDate(min);
  picker->setMaximumDate(max);
  picker->setDate(QDateTime(QDate(2025, 5, 5), QTime(0, 0), Qt::UTC));
  EXPECT_EQ(picker->date(), min) << "clamped from code too";
  int changes = 0;
  // Added after the clamping above, so the count holds just what the taps cause.
  picker->addTarget(nullptr, ValueChanged, [&](Control*) { ++changes; });
  // Wheel 0 is the year, 1 the month and 2 the day. The rectangle is converted to window
  // coordinates because the driver taps there.
  const QRectF day = picker->convertRectTo(picker->wheelRect(2), nullptr);
  driver->tapAt(QPointF(day.center().x(), day.center().y() + 36));  // the row below: +1 day
  EXPECT_EQ(picker->date().date(), QDate(2026, 1, 11));
  driver->tapAt(QPointF(day.center().x(), day.center().y() - 36));
  driver->tapAt(QPointF(day.center().x(), day.center().y() - 36));  // at the minimum: no change
  EXPECT_EQ(picker->date(), min);
  // One step forward and one back; the tap at the minimum moved nothing and so reported nothing.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(picker->stepWheel(1, 1));
  EXPECT_EQ(picker->date().date(), QDate(2026, 2, 10));
  // The step asks for 10 February 2027 and gets 1 March 2026. It still returns true, because the
  // date did change.
  EXPECT_TRUE(picker->stepWheel(0, 1)) << "a year on is past the maximum: it settles there";
  EXPECT_EQ(picker->date(), max);
}

// Each wheel turns round within the unit above it and knows the months' lengths.
TEST_F(Controls, DatePickerWheelsTurnWithinTheirMonthYearAndDay) {
  DatePicker picker;
  struct Case {
    QDate from;
    int wheel, delta;
    QDate to;
  };
  const Case cases[] = {
      {{2026, 5, 1}, 2, -1, {2026, 5, 31}},   // above the 1st of May: the 31st, not April's 30th
      {{2026, 4, 30}, 2, 1, {2026, 4, 1}},    // April has 30 days
      {{2024, 2, 29}, 2, 1, {2024, 2, 1}},    // a leap February
      {{2026, 2, 28}, 2, 1, {2026, 2, 1}},
      {{2026, 1, 31}, 1, 1, {2026, 2, 28}},   // into a shorter month: its last day
      {{2026, 12, 15}, 1, 1, {2026, 1, 15}},  // the months turn within the year
      {{2026, 1, 15}, 1, -1, {2026, 12, 15}},
      {{2024, 2, 29}, 0, 1, {2025, 2, 28}},
  };
  for (const Case& c : cases) {
    // The time of 9:30 goes in with each date and is compared afterwards, so a step that disturbed
    // the time would fail as well.
    picker.setDate(QDateTime(c.from, QTime(9, 30), Qt::UTC));
    EXPECT_TRUE(picker.stepWheel(c.wheel, c.delta));
    EXPECT_EQ(picker.date(), QDateTime(c.to, QTime(9, 30), Qt::UTC)) << c.from.toString(Qt::ISODate).toStdString()
                                                                      << " wheel " << c.wheel << " by " << c.delta;
  }
  // In this mode the wheels are renumbered: 0 is the hour and 1 the minute.
  picker.setMode(DatePicker::Mode::Time);
  picker.setDate(QDateTime(QDate(2026, 3, 15), QTime(23, 59), Qt::UTC));
  EXPECT_TRUE(picker.stepWheel(0, 1));
  // The hour went from 23 to 0 without moving the day, and now the minute goes from 59 to 0
  // without moving the hour: 0:00 on the 15th.
  EXPECT_TRUE(picker.stepWheel(1, 1));
  EXPECT_EQ(picker.date(), QDateTime(QDate(2026, 3, 15), QTime(0, 0), Qt::UTC)) << "the same day, hour and minute wrapped";
}

// The wheels' rows are cut at the picker's frame: nothing of them reaches the view above.
TEST_F(Controls, DatePickerDrawsOnlyInsideItsFrame) {
  root->setBackgroundColor(Qt::white);
  auto* picker = new DatePicker;
  // At 140 high the picker is much lower than the 216 used above, so rows laid out past its edges
  // would show if they were not cut.
  picker->setFrame(QRectF(0, 300, 375, 140));
  picker->setBackgroundColor(Qt::white);
  root->addSubview(picker);
  driver->settle();
  const QImage shot = driver->render(nullptr, 1);
  int inkOutside = 0, inkInside = 0;
  for (int y = 240; y < 500; ++y)
    for (int x = 0; x < 375; ++x) {
      // The root and the picker are both white, so a pixel clearly darker than white comes from
      // something drawn on them.
      const bool ink = qGray(shot.pixel(x, y)) < 235;
      // The scan takes 60 rows above the picker and 60 below it along with its own 300 to 439; the
      // bool adds 0 or 1.
      if (y < 300 || y >= 440) inkOutside += ink;
      else inkInside += ink;
    }
  EXPECT_EQ(inkOutside, 0);
  // Guards the check before it: an empty rendering would have no ink outside either.
  EXPECT_GT(inkInside, 100);
}

}  // namespace
}  // namespace zq::ui::test
