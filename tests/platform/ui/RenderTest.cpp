// Rendering: hairlines, group opacity, clipping with radius, drawing order, masks and
// shadows, at scale 2 with antialiased edges.
#include "UiTestFixture.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"

namespace zq::ui::test {
namespace {

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(Render, AHalfPointHairlineIsOnePixelAtScaleTwo) {
  View canvas(QRectF(0, 0, 20, 20));
  canvas.setBackgroundColor(Qt::white);
  auto* line = new View(QRectF(0, 10, 20, 0.5));
  line->setBackgroundColor(Qt::black);
  canvas.addSubview(line);
  const QImage img = renderView(&canvas, 2);
  ASSERT_EQ(img.size(), QSize(40, 40));
  EXPECT_EQ(at(img, 5, 20), QColor(Qt::black));
  EXPECT_EQ(at(img, 5, 19), QColor(Qt::white));
  EXPECT_EQ(at(img, 5, 21), QColor(Qt::white));
}

TEST(Render, AlphaIsGroupOpacityOverTheSubtree) {
  View canvas(QRectF(0, 0, 30, 10));
  canvas.setBackgroundColor(Qt::white);
  auto* group = new View(QRectF(0, 0, 30, 10));
  group->setAlpha(0.5);
  auto* a = new View(QRectF(0, 0, 20, 10));
  auto* b = new View(QRectF(10, 0, 20, 10));
  a->setBackgroundColor(Qt::red);
  b->setBackgroundColor(Qt::red);
  group->addSubview(a);
  group->addSubview(b);
  canvas.addSubview(group);
  const QImage img = renderView(&canvas, 2);
  EXPECT_EQ(at(img, 30, 10), at(img, 5, 10)) << "the overlap is not darker";
  EXPECT_NEAR(at(img, 5, 10).green(), 127, 2);
}

TEST(Render, ClippingFollowsTheCornerRadiusAndTheBorderIsOnTop) {
  View canvas(QRectF(0, 0, 40, 40));
  auto* box = new View(QRectF(0, 0, 40, 40));
  box->setClipsToBounds(true);
  box->layer().cornerRadius = 20;
  box->layer().borderWidth = 2;
  box->layer().borderColor = Qt::red;
  auto* fill = new View(QRectF(-10, -10, 60, 60));
  fill->setBackgroundColor(Qt::green);
  box->addSubview(fill);
  canvas.addSubview(box);
  const QImage img = renderView(&canvas, 2);
  EXPECT_EQ(at(img, 1, 1).alpha(), 0) << "the corner is cut";
  EXPECT_EQ(at(img, 40, 40), QColor(Qt::green));
  EXPECT_EQ(at(img, 40, 1), QColor(Qt::red)) << "the border covers the subview";
}

TEST(Render, MaskPathAndShadow) {
  View canvas(QRectF(0, 0, 60, 60));
  auto* dot = new View(QRectF(10, 10, 20, 20));
  dot->setBackgroundColor(Qt::blue);
  QPainterPath circle;
  circle.addEllipse(QRectF(0, 0, 20, 20));
  dot->layer().maskPath = circle;
  canvas.addSubview(dot);
  auto* card = new View(QRectF(35, 10, 20, 20));
  card->setBackgroundColor(Qt::white);
  card->layer().shadowOpacity = 1;
  card->layer().shadowOffset = QSizeF(0, 3);
  card->layer().shadowRadius = 2;
  canvas.addSubview(card);
  const QImage img = renderView(&canvas, 2);
  EXPECT_EQ(at(img, 21, 21).alpha(), 0) << "outside the circle";
  EXPECT_EQ(at(img, 40, 40), QColor(Qt::blue));
  EXPECT_GT(at(img, 90, 63).alpha(), 100) << "the shadow shows below the card";
  EXPECT_EQ(at(img, 90, 40), QColor(Qt::white));
}

TEST(Render, HiddenViewsAndSublayersInOrder) {
  View canvas(QRectF(0, 0, 10, 10));
  canvas.setBackgroundColor(Qt::white);
  auto grad = std::make_shared<GradientLayer>();
  grad->frame = QRectF(0, 0, 10, 10);
  grad->colors = {Qt::black, Qt::black};
  canvas.layer().addSublayer(grad);
  auto* hidden = new View(QRectF(0, 0, 10, 10));
  hidden->setBackgroundColor(Qt::red);
  hidden->setHidden(true);
  canvas.addSubview(hidden);
  auto* over = new View(QRectF(5, 0, 5, 10));
  over->setBackgroundColor(Qt::green);
  canvas.addSubview(over);
  const QImage img = renderView(&canvas, 2);
  EXPECT_EQ(at(img, 2, 10), QColor(Qt::black)) << "sublayers over the background";
  EXPECT_EQ(at(img, 15, 10), QColor(Qt::green)) << "subviews over sublayers";
}

TEST(Render, ScrollIndicatorShowsWhileDragging) {
  ScrollView sv;
  sv.setFrame(QRectF(0, 0, 100, 200));
  sv.setBackgroundColor(Qt::white);
  sv.setContentSize(QSizeF(100, 800));
  auto column = [](const QImage& img) {
    int dark = 0;
    for (int y = 0; y < img.height(); ++y) dark += img.pixelColor(192, y).red() < 220;
    return dark;
  };
  EXPECT_EQ(column(renderView(&sv, 2)), 0);
  sv.beginDragging();
  sv.dragTo(QPointF(0, -300));
  const QImage dragging = renderView(&sv, 2);
  // A quarter of the content is visible: the bar is about a quarter of the track.
  EXPECT_NEAR(column(dragging), (400 - 12) / 4, 6);
  // Half-way through the range, it sits half-way down its track: 3 + (194 − 48.5) / 2 pt.
  int first = 0;
  while (first < dragging.height() && dragging.pixelColor(192, first).red() >= 220) ++first;
  EXPECT_NEAR(first, 2 * (3 + (194 - 48.5) / 2), 3);
  sv.endDragging(QPointF());
  EXPECT_EQ(column(renderView(&sv, 2)), 0);
}

TEST(Render, BlurViewSoftensWhatLiesBehindAndTints) {
  View canvas(QRectF(0, 0, 40, 20));
  canvas.setBackgroundColor(Qt::white);
  auto* black = new View(QRectF(0, 0, 20, 20));
  black->setBackgroundColor(Qt::black);
  canvas.addSubview(black);
  const QImage sharp = renderView(&canvas, 2);
  auto* blur = new BlurView(BlurView::Style::ExtraLight);
  blur->setFrame(canvas.bounds());
  blur->setBlurRadius(8);
  canvas.addSubview(blur);
  const QImage soft = renderView(&canvas, 2);
  EXPECT_EQ(at(sharp, 36, 20), QColor(Qt::black));
  EXPECT_EQ(at(sharp, 44, 20), QColor(Qt::white));
  // Across the edge the blurred picture changes gradually and is lightened by the tint.
  EXPECT_GT(at(soft, 36, 20).red(), at(sharp, 36, 20).red() + 100);
  EXPECT_LT(at(soft, 44, 20).red(), 255);
  EXPECT_GT(at(soft, 5, 20).red(), 150) << "the extra-light tint";
  // Drawn apart for group opacity, it still blurs its backdrop.
  blur->setAlpha(0.5);
  blur->addSubview(new View(QRectF(0, 0, 1, 1)));
  const QImage half = renderView(&canvas, 2);
  EXPECT_GT(at(half, 36, 20).red(), 60);
  EXPECT_LT(at(half, 5, 20).red(), at(soft, 5, 20).red()) << "half the tint over the black";
}

}  // namespace
}  // namespace zq::ui::test
