// The progress slider: the value rules of its setters, where its thumb stands, what a tap
// and a drag do with and without touch-down moves, touches on a thumb that sticks out,
// and the three drawn parts of the track.
#include "ChromeTestSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zq::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Points rounded to whole device pixels, where the thumb's left edge lies.
double onPixels(double points) {
  const double scale = Device::profile().scale;
  return std::round(points * scale) / scale;
}

class SliderTest : public ChromeTest {
 protected:
  // A 200 × 30 slider at (20, 200): a 30-pt thumb, W = 170.
  ZQSlider* makeSlider(bool touchMoves) {
    ui::View* root = screen ? screen->view() : host();
    delete current.data();  // one slider at a time on the host
    auto* slider = new ZQSlider(QRectF(20, 200, 200, 30));
    slider->setTouchChangeValueEnable(touchMoves);
    root->addSubview(slider);
    slider->addTarget(nullptr, ui::ValueChanged, [this](ui::Control* c) {
      values.push_back(static_cast<ZQSlider*>(c)->progressValue());
    });
    slider->addTarget(nullptr, ui::TouchDown, [this](ui::Control*) { ++downs; });
    slider->addTarget(nullptr, ui::TouchUpInside | ui::TouchUpOutside, [this](ui::Control*) { ++ups; });
    driver->settle();
    current = slider;
    return slider;
  }
  // A point `x` points from the slider's left edge, on its middle line, in screen points.
  static QPointF at(double x) { return QPointF(20 + x, 215); }

  std::vector<double> values;
  int downs = 0, ups = 0;
  QPointer<ZQSlider> current;
};

TEST_F(SliderTest, SettersHoldValuesToTheUnitRangeAndRefusePlusInfinity) {
  ZQSlider* slider = makeSlider(false);
  const struct {
    double given;
    double expected;
  } cases[] = {{1.5, 1}, {-0.2, 0}, {std::nan(""), 0}, {kInf, 0.25}, {-kInf, 0}, {0.1, double(0.1f)}};
  for (const auto& c : cases) {
    slider->setProgressValue(0.25);
    slider->setBufferValue(0.25);
    slider->setProgressValue(c.given);
    slider->setBufferValue(c.given);
    EXPECT_EQ(slider->progressValue(), c.expected) << c.given;
    EXPECT_EQ(slider->bufferValue(), c.expected) << c.given;
    EXPECT_EQ(slider->thumbImageView()->frame().x(), onPixels(c.expected * 170)) << c.given;
  }
  // The thumb keeps its size and its 1-pt drop whatever the value.
  EXPECT_EQ(slider->thumbImageView()->frame(), QRectF(onPixels(double(0.1f) * 170), 1, 30, 30));
  slider->setBufferValue(0.9);
  EXPECT_EQ(slider->thumbImageView()->frame().x(), onPixels(double(0.1f) * 170)) << "the buffer never moves the thumb";
  EXPECT_TRUE(values.empty()) << "setting from code reports nothing";
}

// The thumb and the buffered part end on whole device pixels: values that move neither by one
// ask for nothing to be drawn again (a track playing on moves the thumb a pixel at a time).
TEST_F(SliderTest, OnlyAValueThatMovesAPartByADevicePixelAsksForADrawing) {
  ZQSlider* slider = makeSlider(false);
  slider->setProgressValue(0.5);
  slider->setBufferValue(0.5);
  driver->settle();
  const double scale = Device::profile().scale;
  const double thumbPixel = 1 / (170 * scale), trackPixel = 1 / (slider->trackRect().width() * scale);
  const auto asked = [] { return ui::Window::takeChangedArea() != std::optional<QRectF>(QRectF()); };
  asked();
  slider->setProgressValue(0.5 + 0.4 * thumbPixel);
  slider->setBufferValue(0.5 + 0.4 * trackPixel);
  EXPECT_FALSE(asked()) << "less than a pixel";
  EXPECT_EQ(slider->thumbImageView()->frame().x(), 85);
  EXPECT_NEAR(slider->progressValue(), 0.5 + 0.4 * thumbPixel, 1e-7) << "the value is kept as given";
  slider->setProgressValue(0.5 + thumbPixel);
  EXPECT_TRUE(asked()) << "a pixel further";
  EXPECT_EQ(slider->thumbImageView()->frame().x(), 85 + 1 / scale);
  slider->setBufferValue(0.5 + 1.6 * trackPixel);
  EXPECT_TRUE(asked()) << "the buffered part a pixel further";
}

TEST_F(SliderTest, BeforeLayoutAZeroOrNegativeTravelKeepsTheValueSane) {
  // W = 0: a touch-down at the thumb's offset divides 0 by 0; W < 0 flips the sign.
  for (const double width : {30.0, 20.0}) {
    ZQSlider slider(QRectF(0, 0, width, 30));
    for (double v : {0.0, 0.5, 1.0}) {
      slider.setProgressValue(v);
      EXPECT_TRUE(std::isfinite(slider.thumbImageView()->frame().x()));
      EXPECT_GE(slider.progressValue(), 0);
      EXPECT_LE(slider.progressValue(), 1);
    }
  }
}

TEST_F(SliderTest, ATapMovesTheThumbOnlyWhenTouchDownMovesAreOn) {
  {
    ZQSlider* slider = makeSlider(false);
    slider->setProgressValue(0.3);
    ASSERT_TRUE(driver->tapAt(at(100)));
    EXPECT_EQ(slider->progressValue(), double(0.3f));
    EXPECT_TRUE(values.empty()) << "a tap with touch-down moves off is silent";
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
  }
  values.clear();
  ZQSlider* slider = makeSlider(true);
  ASSERT_TRUE(driver->tapAt(at(100)));
  // On touch-down the finger is the thumb's offset point, 14 pt in from its left edge.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(slider->progressValue(), double(float((100 - 14) / 170.0)));
  EXPECT_EQ(slider->thumbImageView()->frame().x(), onPixels(slider->progressValue() * 170));
}

TEST_F(SliderTest, ADragPutsTheThumbsLeftEdgeUnderTheFingerAndStopsAtBothEnds) {
  for (const bool touchMoves : {false, true}) {
    values.clear();
    ZQSlider* slider = makeSlider(touchMoves);
    slider->setProgressValue(0.5);
    driver->pan(at(85), QPointF(25, 0), 200, 5);
    driver->settle();
    // During a drag the finger's x is the thumb's left edge (no offset), whatever the flag.
    ASSERT_GE(values.size(), 5u) << touchMoves;
    EXPECT_EQ(values.back(), double(float(110 / 170.0))) << touchMoves;
    EXPECT_EQ(slider->progressValue(), values.back());

    values.clear();
    driver->pan(at(100), QPointF(-160, 0), 200, 8);  // past the left end
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 0.0);
    EXPECT_EQ(slider->thumbImageView()->frame().x(), 0.0);
    values.clear();
    driver->pan(at(100), QPointF(160, 0), 200, 8);  // past the right end, the finger off the slider
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0);
    EXPECT_EQ(slider->thumbImageView()->frame().x(), 170.0);
    // Every move beyond the end still reports, pinned at the end.
    EXPECT_GE(std::count(values.begin(), values.end(), 1.0), 2);
  }
}

TEST_F(SliderTest, ATouchOnTheOverhangingThumbBelongsToTheSlider) {
  ZQSlider* slider = makeSlider(true);
  // Made 30 high (a 30-pt thumb), then placed in a 10-pt row: the thumb hangs 21 pt below.
  slider->setFrame(QRectF(20, 200, 200, 10));
  slider->setProgressValue(0.5);  // thumb from x 85 to 115
  const QPointF belowOnThumb(20 + 100, 200 + 25);
  ASSERT_TRUE(driver->tapAt(belowOnThumb));
  EXPECT_EQ(downs, 1);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values.back(), double(float((100 - 14) / 170.0)));
  // Beside the thumb and below the slider the touch is not the slider's.
  driver->tapAt(QPointF(20 + 20, 200 + 25));
  EXPECT_EQ(downs, 1);
}

TEST_F(SliderTest, TrackDrawsBackgroundBufferedAndPlayedPartsInOrder) {
  ui::View* root = host();
  root->setBackgroundColor(Qt::white);
  const QColor back(40, 40, 40), buffered(120, 120, 240), played(254, 125, 24);
  const auto make = [&](double y, double progress, double buffer) {
    auto* s = new ZQSlider(QRectF(20, y, 300, 20));
    s->setSliderTrackHeight(6);
    s->setTrackBackgroundColor(back);
    s->setTrackBufferedColor(buffered);
    s->setProgressValue(progress);
    s->setBufferValue(buffer);
    root->addSubview(s);
    return s;
  };
  ZQSlider* zero = make(100, 0, 0);
  ZQSlider* ahead = make(140, 0.3, 0.8);   // buffered beyond played
  ZQSlider* behind = make(180, 0.6, 0.2);  // buffered hidden under played
  driver->settle();
  const QImage screen = driver->render(root, 1);
  const auto pixel = [&](ZQSlider* s, double x) {
    const QPointF p = s->convertPointTo(QPointF(x, 10), root);
    return screen.pixelColor(int(p.x()), int(p.y()));
  };
  // W = 280. Progress 0 still paints 14 − 6 = 8 pt of played colour from the track's start.
  EXPECT_EQ(pixel(zero, 18), played);
  EXPECT_EQ(pixel(zero, 24), back);
  // 0.3: played to 0.3 × 280 + 8 = 92; buffered to 14 + 272 × 0.8 = 231.6.
  EXPECT_EQ(pixel(ahead, 80), played);
  EXPECT_EQ(pixel(ahead, 150), buffered);
  EXPECT_EQ(pixel(ahead, 260), back);
  EXPECT_EQ(pixel(ahead, 10), QColor(Qt::white)) << "the track is inset 14 pt";
  // 0.6: played to 176, buffered only to 68.4, under it.
  EXPECT_EQ(pixel(behind, 60), played);
  EXPECT_EQ(pixel(behind, 200), back);
  shot(QStringLiteral("slider-buffer-above-and-below.png"));
}

}  // namespace
}  // namespace zq::test
