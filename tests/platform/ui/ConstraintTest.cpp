// Constraints: pinning, centring, multipliers, priorities, intrinsic sizes with hugging
// and compression, inequalities, constant changes, remaking, and fitting heights.
#include "UiTestFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"

namespace zq::ui::test {
namespace {

using A = LayoutAttribute;
using R = LayoutRelation;

// Drives small view trees through the solver and compares the resulting frames with numbers worked
// out by hand. Tests hang views under a 320 × 480 box (or under a cell of their own), tie them
// with this helper, let the driver settle and only then read frames. The priority is set before
// activation, so a constraint never takes part at a priority it was not meant to have. Most
// callers drop the returned pointer and count on the active constraint staying in force; those
// that change it later keep the pointer.
std::shared_ptr<LayoutConstraint> make(View* a, A aa, R r, View* b, A ba, double m = 1, double c = 0,
                                       float priority = LayoutPriority::Required) {
  auto k = LayoutConstraint::create(a, aa, r, b, ba, m, c);
  k->setPriority(priority);
  k->setActive(true);
  return k;
}

class Constraints : public UiTest {
 protected:
  void SetUp() override {
    TextMetrics::install(std::make_shared<FixedMetrics>());
    UiTest::SetUp();
    box = new View(QRectF(0, 0, 320, 480));
    root->addSubview(box);
  }
  void TearDown() override {
    UiTest::TearDown();
    // Last, so the base teardown still runs with the fixed metrics.
    TextMetrics::install(nullptr);
  }
  // A view placed by constraints alone: with the translation left on, its initial empty frame
  // would compete with the ties a test makes. It joins the box first, so both ends of a tie to the
  // box share one tree.
  View* managed() {
    auto* v = new View;
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    box->addSubview(v);
    return v;
  }
  // Sized by its frame, not by constraints; the expected values below are computed from its 320 ×
  // 480.
  View* box = nullptr;
};

TEST_F(Constraints, EdgesCentresSizesAndMultipliersPropagate) {
  auto* header = managed();
  make(header, A::Left, R::Equal, box, A::Left);
  make(header, A::Right, R::Equal, box, A::Right);
  make(header, A::Top, R::Equal, box, A::Top, 1, 20);
  make(header, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 44);
  auto* quarter = managed();
  // The top chains through the header: 20 + 44 + 0.5 = 64.5.
  make(quarter, A::Top, R::Equal, header, A::Bottom, 1, 0.5);
  make(quarter, A::Width, R::Equal, box, A::Width, 0.25, -0.75);  // (320 − 3) / 4
  // The height refers to the same view's width, so the square follows whatever width the solver
  // finds.
  make(quarter, A::Height, R::Equal, quarter, A::Width);
  make(quarter, A::CenterX, R::Equal, box, A::CenterX);
  driver->settle();
  EXPECT_EQ(header->frame(), QRectF(0, 20, 320, 44));
  EXPECT_EQ(quarter->frame(), QRectF(160 - 79.25 / 2, 64.5, 79.25, 79.25));
  // A size change of the superview re-solves.
  box->setFrame(QRectF(0, 0, 375, 667));
  driver->settle();
  EXPECT_EQ(header->frame(), QRectF(0, 20, 375, 44));
  // Multiplier and constant are applied afresh to the new width: 375 × 0.25 − 0.75 = 93.
  EXPECT_EQ(quarter->frame().width(), (375.0 - 3) / 4);
}

TEST_F(Constraints, ConstantChangesDeactivationAndRemaking) {
  auto* v = managed();
  auto top = make(v, A::Top, R::Equal, box, A::Top, 1, 10);
  make(v, A::Left, R::Equal, box, A::Left, 1, 10);
  make(v, A::Width, R::Equal, nullptr, A::NotAnAttribute, 1, 100);
  make(v, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 50);
  driver->settle();
  EXPECT_EQ(v->frame(), QRectF(10, 10, 100, 50));
  // The constant of a live constraint is edited in place; the half point must survive without
  // rounding.
  top->setConstant(176.5);
  driver->settle();
  EXPECT_EQ(v->frame().y(), 176.5);
  // Still the four made above: a new constant adds no constraint.
  EXPECT_EQ(v->constraints().size(), 4);
  v->removeAllConstraints();
  EXPECT_TRUE(v->constraints().isEmpty());
  make(v, A::Bottom, R::Equal, box, A::Bottom);
  make(v, A::Right, R::Equal, box, A::Right);
  driver->settle();
  // Right and bottom edges alone fix the position, with the size taken from the last frame: 320 −
  // 100 = 220 and 480 − 50 = 430.
  EXPECT_EQ(v->frame(), QRectF(220, 430, 100, 50)) << "undetermined sizes keep the current frame";
}

TEST_F(Constraints, PrioritiesDecideBetweenConflictingEqualities) {
  auto* v = managed();
  make(v, A::Left, R::Equal, box, A::Left);
  make(v, A::Top, R::Equal, box, A::Top);
  make(v, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 10);
  auto wide = make(v, A::Width, R::Equal, nullptr, A::NotAnAttribute, 1, 200, 750);
  // Both widths cannot hold, so 999 beats 750 and the view is 100 wide.
  auto narrow = make(v, A::Width, R::Equal, nullptr, A::NotAnAttribute, 1, 100, 999);
  driver->settle();
  EXPECT_EQ(v->frame().width(), 100);
  // Below the other's 750 now, so the same pair resolves to 200 without either being remade.
  narrow->setPriority(500);
  driver->settle();
  EXPECT_EQ(v->frame().width(), 200);
}

TEST_F(Constraints, IntrinsicSizesHugAndInequalitiesCompressThem) {
  auto* title = new Label(QStringLiteral("一二三四五六七八九十"));  // 100 × 12 at 10 pt
  title->setFont(TextMetrics::shared().font(10));
  title->setTranslatesAutoresizingMaskIntoConstraints(false);
  box->addSubview(title);
  make(title, A::Left, R::Equal, box, A::Left, 1, 15);
  make(title, A::CenterY, R::Equal, box, A::CenterY);
  driver->settle();
  // Neither width nor height is constrained, so both come from the text; centring gives y = (480 −
  // 12) / 2 = 234.
  EXPECT_EQ(title->frame(), QRectF(15, 234, 100, 12));
  // A required ≤ beats the compression resistance (750).
  make(title, A::Right, R::LessThanOrEqual, box, A::Left, 1, 75);
  driver->settle();
  // The box's left edge serves as a plain reference line: the right edge may reach 75 at most, and
  // 75 − 15 leaves 60 of the 100 the text wants.
  EXPECT_EQ(title->frame().width(), 60);
}

TEST_F(Constraints, TheViewThatHugsLessTakesTheSlack) {
  // Pins only the top; the horizontal ties are left to the test, since they are what it is about.
  auto label = [&](const QString& text) {
    auto* l = new Label(text);
    l->setFont(TextMetrics::shared().font(10));
    l->setTranslatesAutoresizingMaskIntoConstraints(false);
    box->addSubview(l);
    make(l, A::Top, R::Equal, box, A::Top);
    return l;
  };
  auto* name = label(QStringLiteral("主播名"));  // 30 wide
  auto* time = label(QStringLiteral("12:30"));   // 27.5 wide
  make(name, A::Left, R::Equal, box, A::Left, 1, 15);
  make(time, A::Left, R::Equal, name, A::Right, 1, 8);
  make(time, A::Right, R::Equal, box, A::Right, 1, -15);
  // The two labels want 57.5 but must fill 320 − 15 − 8 − 15 = 282, so one has to stretch. The
  // name keeps its default hugging, which must lie between 249 and 251 for the two halves of this
  // test to differ.
  time->setContentHuggingPriority(251, LayoutAxis::Horizontal);
  driver->settle();
  EXPECT_EQ(time->frame(), QRectF(320 - 15 - 27.5, 0, 27.5, 12));
  EXPECT_EQ(name->frame(), QRectF(15, 0, 320 - 15 - 27.5 - 8 - 15, 12));
  time->setContentHuggingPriority(249, LayoutAxis::Horizontal);
  driver->settle();
  EXPECT_EQ(name->frame(), QRectF(15, 0, 30, 12));
  // Now the time stretches, from 53 to the right margin at 305.
  EXPECT_EQ(time->frame().x(), 15 + 30 + 8);
}

TEST_F(Constraints, FittingHeightOfATemplateCell) {
  // Never put in the window, so the driver does not lay it out; the test asks for layout itself.
  View cell(QRectF(0, 0, 320, 44));
  auto* text = new Label(QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五"));
  text->setFont(TextMetrics::shared().font(10));
  text->setNumberOfLines(0);
  text->setTranslatesAutoresizingMaskIntoConstraints(false);
  cell.addSubview(text);
  make(text, A::Left, R::Equal, &cell, A::Left, 1, 10);
  make(text, A::Right, R::Equal, &cell, A::Right, 1, -10);
  make(text, A::Top, R::Equal, &cell, A::Top, 1, 8);
  make(text, A::Bottom, R::Equal, &cell, A::Bottom, 1, -8);
  // 25 ideographs of 10 pt in 100 pt: 3 lines of 12.
  EXPECT_EQ(cell.systemLayoutSizeFittingSize(QSizeF(120, -1)), QSizeF(120, 8 + 36 + 8));
  // The boundary case: 270 − 20 leaves exactly the 250 that 25 ideographs need, so they stay on
  // one line.
  EXPECT_EQ(cell.systemLayoutSizeFittingSize(QSizeF(270, -1)), QSizeF(270, 8 + 12 + 8));
  cell.layoutIfNeeded();
  // The two fitting queries leave no trace: the text gets 320 − 20 by 44 − 16 from the cell's real
  // size.
  EXPECT_EQ(text->frame(), QRectF(10, 8, 300, 28)) << "laid out in the cell's own bounds";
}

// A view that pins its own subview to its edges is still placed by its superview's
// constraints: the subview's ties belong to the view's own pass, whatever the order in
// which they were made (a custom view pins its parts in its constructor, before its owner
// places it).
TEST_F(Constraints, ASubviewPinnedToItsViewDoesNotPinTheView) {
  auto* card = new View;
  card->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto* fill = new View;
  fill->setTranslatesAutoresizingMaskIntoConstraints(false);
  card->addSubview(fill);
  // Made while the card has no superview yet, which is the order a constructor would produce.
  for (const A edge : {A::Left, A::Right, A::Top, A::Bottom}) make(fill, edge, R::Equal, card, edge);
  box->addSubview(card);
  make(card, A::Left, R::Equal, box, A::Left, 1, 10);
  make(card, A::Top, R::Equal, box, A::Top, 1, 20);
  auto width = make(card, A::Width, R::Equal, nullptr, A::NotAnAttribute, 1, 100);
  make(card, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 50);
  driver->settle();
  EXPECT_EQ(card->frame(), QRectF(10, 20, 100, 50));
  EXPECT_EQ(fill->frame(), QRectF(0, 0, 100, 50));
  // Resized by its superview's constraints, the view's own pass moves the subview along.
  width->setConstant(200);
  driver->settle();
  EXPECT_EQ(card->frame(), QRectF(10, 20, 200, 50));
  // The subview's frame is in the card's coordinates, so its origin stays at zero while the width
  // follows.
  EXPECT_EQ(fill->frame(), QRectF(0, 0, 200, 50));
}

// The height a content view needs comes from its inside; its ties to its superview (which
// it fills, made before its parts were pinned) take no part in the fitting size.
TEST_F(Constraints, AFittingSizeIgnoresTheViewsTiesToItsSuperview) {
  auto* content = managed();
  for (const A edge : {A::Left, A::Right, A::Top, A::Bottom}) make(content, edge, R::Equal, box, edge);
  auto* text = new Label(QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五"));
  text->setFont(TextMetrics::shared().font(10));
  text->setNumberOfLines(0);
  text->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(text);
  make(text, A::Left, R::Equal, content, A::Left, 1, 10);
  make(text, A::Right, R::Equal, content, A::Right, 1, -10);
  make(text, A::Top, R::Equal, content, A::Top, 1, 8);
  make(text, A::Bottom, R::Equal, content, A::Bottom, 1, -8);
  driver->settle();
  // The premise of the test: if the ties to the box counted, the fitting height would come out as
  // 480 instead of 52.
  ASSERT_EQ(content->frame(), QRectF(0, 0, 320, 480)) << "it fills its superview";
  EXPECT_EQ(content->systemLayoutSizeFittingSize(QSizeF(120, -1)), QSizeF(120, 8 + 36 + 8));
  // With the width left open too, nothing forces a wrap and the text needs a single line of 12.
  EXPECT_EQ(content->systemLayoutSizeFittingSize(QSizeF(-1, -1)).height(), 8 + 12 + 8);
}

}  // namespace
}  // namespace zq::ui::test
