// The marquee title on the virtual clock: a text that fits stands still; a wider one
// waits 3 s, passes, and waits again; a new text restarts the cycle; stopping ends it.
#include "UiTestFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/segments/ZQScrollTitle.h"

namespace zq::ui::test {
namespace {

class MarqueeTest : public UiTest {
 protected:
  void SetUp() override {
    TextMetrics::install(std::make_shared<FixedMetrics>());
    UiTest::SetUp();
  }
  void TearDown() override {
    UiTest::TearDown();
    TextMetrics::install(nullptr);
  }
  // The player's subtitle line: 14-point text, a 40-point gap, 30 points per second.
  ZQScrollTitle* make(double width) {
    auto* title = new ZQScrollTitle(QRectF(20, 100, width, 20));
    title->setFont(TextMetrics::shared().font(14));
    title->setTextColor(QColor(255, 255, 255, 178));
    title->setLabelSpace(40);
    title->setScrollSpeed(30);
    root->addSubview(title);
    return title;
  }
  // How far the first copy is drawn left of its place now.
  static double shift(Label* label) {
    return label->layer().presentationValue(QStringLiteral("transform.translation.x"), 0.0).toDouble();
  }
};

TEST_F(MarqueeTest, ATextExactlyAsWideAsTheViewStaysStill) {
  ZQScrollTitle* title = make(140);
  title->setText(QString(10, QChar(0x58F0)));  // 10 × 14 = 140
  driver->settle();
  EXPECT_EQ(title->firstLabel()->frame().width(), 140);
  EXPECT_FALSE(title->couldScrollable());
  EXPECT_TRUE(title->secondLabel()->isHidden());
  EXPECT_FALSE(title->firstLabel()->layer().hasAnimations());
  driver->advance(10000);
  EXPECT_EQ(shift(title->firstLabel()), 0);
}

TEST_F(MarqueeTest, AWiderTextWaitsPassesAndWaitsAgain) {
  ZQScrollTitle* title = make(100);
  title->setText(QString(10, QChar(0x58F0)));  // 140 wide in a 100-point view
  driver->settle();
  Label* first = title->firstLabel();
  Label* second = title->secondLabel();
  EXPECT_FALSE(second->isHidden());
  EXPECT_EQ(second->frame(), QRectF(180, 0, 140, 20));  // 140 + the 40-point gap
  EXPECT_FLOAT_EQ(title->animationDuration(), 140.0f / 30.0f);
  EXPECT_TRUE(first->layer().animationKeys().contains("firstAnim"));
  EXPECT_TRUE(second->layer().animationKeys().contains("secondAnim"));

  const qint64 pass = qint64(std::ceil(140.0 / 30.0 * 1000));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    driver->advance(2900);  // still waiting
    EXPECT_EQ(shift(first), 0);
    driver->advance(100 + pass / 2);  // halfway through the pass: half of 140 + 40
    EXPECT_NEAR(shift(first), -90, 1);
    EXPECT_NEAR(shift(second), -90, 1);
    EXPECT_EQ(first->frame().x(), 0);  // the model never moves
    driver->advance(pass - pass / 2 + 1);  // the pass ended and the next wait began
    driver->settle();
    EXPECT_EQ(shift(first), 0);
    EXPECT_TRUE(first->layer().animationKeys().contains("firstAnim"));
  }
}

TEST_F(MarqueeTest, ANewTextRestartsAndStoppingEndsTheLoop) {
  ZQScrollTitle* title = make(100);
  title->setText(QString(10, QChar(0x58F0)));
  driver->settle();
  driver->advance(4000);
  EXPECT_LT(shift(title->firstLabel()), -10);

  title->setText(QString(20, QChar(0x97F3)));  // 280 wide: back in place, a new 3-s wait
  driver->settle();
  EXPECT_EQ(shift(title->firstLabel()), 0);
  EXPECT_EQ(title->secondLabel()->frame().x(), 320);
  driver->advance(2900);
  EXPECT_EQ(shift(title->firstLabel()), 0);
  driver->advance(1100);
  EXPECT_LT(shift(title->firstLabel()), -10);

  title->stopAnimation();
  EXPECT_EQ(shift(title->firstLabel()), 0);
  EXPECT_FALSE(title->firstLabel()->layer().hasAnimations());
  EXPECT_FALSE(title->secondLabel()->layer().hasAnimations());
  driver->advance(30000);
  EXPECT_FALSE(title->firstLabel()->layer().hasAnimations());

  // A short text after a long one: the second copy hides and nothing moves.
  title->setText("短");
  title->startAnimation();
  driver->settle();
  EXPECT_TRUE(title->secondLabel()->isHidden());
  EXPECT_FALSE(title->firstLabel()->layer().hasAnimations());

  title->setScrollSpeed(0);  // refused: the speed divides the width
  EXPECT_EQ(title->scrollSpeed(), 30);
}

}  // namespace
}  // namespace zq::ui::test
