// Class-wide navigation bar defaults: bars made afterwards copy them (title, item
// buttons, back button, style, no hairline), bars made before keep their own.
#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

#include <QLinearGradient>
#include <QPainter>

namespace zq::ui::test {
namespace {

// The defaults tested here are one object shared by the whole process. The fixture takes a copy
// when it is constructed and writes it back in TearDown, so a test may change them freely without
// affecting the next one.
class NavigationBarAppearance : public UiTest {
 protected:
  void TearDown() override {
    // GoogleTest runs TearDown after a failed ASSERT too, so the defaults are put back even when a
    // test stops early.
    NavigationBar::appearance() = saved;
    UiTest::TearDown();
  }
  // A bar copies the defaults when it is made, so it matters whether a test calls this before or
  // after changing them.
  NavigationBar* makeBar() {
    auto* bar = new NavigationBar;
    bar->setFrame(QRectF(0, 100, 375, NavigationBar::kHeight));
    root->addSubview(bar);
    return bar;
  }
  // The bar's bottom row of pixels, where the hairline goes.
  QColor bottomRow(NavigationBar* bar) {
    // At scale 1 a pixel row is one point high. The sample is taken at mid-width, away from the
    // bar's sides.
    const QImage image = driver->render(bar, 1);
    return image.pixelColor(image.width() / 2, image.height() - 1);
  }
  NavigationBar::Appearance saved = NavigationBar::appearance();
};

TEST_F(NavigationBarAppearance, NewBarsCopyTheDefaultsAndOlderBarsKeepTheirs) {
  NavigationBar* before = makeBar();
  // White is set by hand so that this bar and the later one have the same background, and the
  // hairline alone can make their bottom rows differ.
  before->setBarTintColor(Qt::white);

  // It must be a reference: changing a copy would leave the shared defaults, and so the new bar,
  // as they were.
  NavigationBar::Appearance& a = NavigationBar::appearance();
  const QFont titleFont = TextMetrics::shared().font(19, true);
  const QFont buttonFont = TextMetrics::shared().font(15);
  a.barTintColor = Qt::white;
  a.titleColor = Qt::red;
  a.titleShadowColor = QColor(0, 0, 0, 0);
  a.titleFont = titleFont;
  a.buttonTitleColor = Qt::green;
  a.buttonTitleFont = buttonFont;
  a.shadowImage = Image();
  // Goes with the empty image on the line above; together they ask for a bar without a hairline,
  // which the pixel check at the end confirms.
  a.hasShadowImage = true;
  a.barStyle = NavigationBar::BarStyle::Black;

  NavigationBar* bar = makeBar();
  EXPECT_EQ(bar->titleColor(), QColor(Qt::red));
  EXPECT_EQ(bar->titleShadowColor(), QColor(0, 0, 0, 0));
  EXPECT_EQ(bar->titleFont(), titleFont);
  EXPECT_EQ(bar->barStyle(), NavigationBar::BarStyle::Black);
  EXPECT_EQ(bar->buttonTitleColor(), QColor(Qt::green));
  EXPECT_EQ(bar->buttonTitleFont(), buttonFont);

  // Item buttons and the back button take the item title attributes.
  auto* first = new NavigationItem("One");
  auto* second = new NavigationItem("Two");
  // The item goes on the second navigation item because that one is on top after both pushes. The
  // first is there to give the bar a back button.
  second->setRightBarButtonItem(new BarButtonItem("Edit", [](BarButtonItem*) {}, second));
  bar->pushNavigationItem(first);
  bar->pushNavigationItem(second);
  driver->settle();
  // value(0) gives a null pointer when the list is empty, and the cast passes null on, so a
  // missing button stops at the assertion and is not dereferenced.
  auto* edit = qobject_cast<Button*>(bar->rightItemViews().value(0));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->titleColorForState(StateNormal), QColor(Qt::green));
  EXPECT_EQ(edit->titleLabel()->font(), buttonFont);
  auto* back = qobject_cast<Button*>(bar->backButton());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->titleColorForState(StateNormal), QColor(Qt::green));
  EXPECT_EQ(back->titleLabel()->font(), buttonFont);

  // The bar made before keeps the old defaults, hairline included.
  EXPECT_EQ(before->titleColor(), QColor(Qt::black));
  // An invalid colour stands for no shadow setting. The new bar's QColor(0, 0, 0, 0) is something
  // else: a valid colour that is fully transparent.
  EXPECT_FALSE(before->titleShadowColor().isValid());
  EXPECT_EQ(before->barStyle(), NavigationBar::BarStyle::Default);
  driver->settle();
  EXPECT_NE(bottomRow(before), QColor(Qt::white)) << "the default bar draws a hairline";
  EXPECT_EQ(bottomRow(bar), QColor(Qt::white)) << "an empty shadow image removes it";
}

TEST_F(NavigationBarAppearance, UnsetItemTitleColourFollowsTheTint) {
  // Only the tint is changed. The item title colour has no value of its own here and takes the
  // tint, while the font stays at its default size of 16.
  NavigationBar::appearance().tintColor = QColor(10, 20, 30);
  NavigationBar* bar = makeBar();
  EXPECT_EQ(bar->buttonTitleColor(), QColor(10, 20, 30));
  EXPECT_EQ(bar->buttonTitleFont(), TextMetrics::shared().font(16));
}

TEST_F(NavigationBarAppearance, TallStandaloneBarKeepsItsContentInTheLowerRow) {
  for (double height : {44.0, 64.0}) {
    auto* bar = new NavigationBar;
    bar->setFrame(QRectF(0, 0, 375, height));
    root->addSubview(bar);
    auto* item = new NavigationItem(QStringLiteral("标题"));
    auto* left = new View(QRectF(0, 0, 40, 40));
    auto* right = new View(QRectF(0, 0, 50, 30));
    item->setLeftBarButtonItem(new BarButtonItem(left));
    item->setRightBarButtonItem(new BarButtonItem(right));
    bar->pushNavigationItem(item);
    driver->settle();
    // Extra height goes above the content: top moves down with it. The row's middle lies 22 below
    // top, so the 40-pt view starts at 22 − 20 = 2 and the 30-pt one at 22 − 15 = 7.
    const double top = height - NavigationBar::kHeight;
    EXPECT_EQ(left->frame().y(), top + 2) << height;
    EXPECT_EQ(right->frame().y(), top + 7) << height;
    EXPECT_EQ(bar->titleFrame().center().y(), top + 22) << height;
    // Each round uses the same place in root, so the old bar goes before the next height is tried.
    bar->removeFromSuperview();
    delete bar;
  }
}

// A drawn background (the bar's face) keeps no pixels: it is painted at each draw, and the
// bar looks as it does with the same art's pixels.
TEST_F(NavigationBarAppearance, ADrawnBackgroundIsPaintedAtEachDrawAndLooksAsItsPixels) {
  int painted = 0;
  const Image::Painter paint = [&painted](QPainter& p, const QRectF& r) {
    ++painted;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(27, 188, 155));
    g.setColorAt(1, QColor(12, 90, 200));
    p.fillRect(r, g);
  };
  const QSizeF size(375, NavigationBar::kHeight + StatusBar::height());
  const Image art = Image::vector(size, 2, paint);
  NavigationBar* drawn = makeBar();
  drawn->setBackgroundImage(art);
  // Counting starts here, so any painting done while the image was being set does not matter.
  painted = 0;
  QImage image;
  // Two renders must give exactly two paintings. A bar that kept the pixels would stop short of
  // that.
  for (int frame = 0; frame < 2; ++frame) image = driver->render(drawn, 2);
  EXPECT_EQ(painted, 2);

  NavigationBar* kept = makeBar();
  // The same art is turned into pixels at scale 2, the scale used for rendering, so neither
  // picture needs resampling and they can be compared pixel by pixel.
  kept->setBackgroundImage(Image(art.uprightPixels(), 2));
  const QImage expected = driver->render(kept, 2);
  // The loop below uses the first image's size to read both images, so the sizes must agree before
  // it starts.
  ASSERT_EQ(image.size(), expected.size());
  int differing = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) differing += image.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0);
  // Two blank images would also be equal; different colours near the top and the bottom show that
  // the gradient was really drawn.
  EXPECT_NE(image.pixelColor(10, 2), image.pixelColor(10, image.height() - 3));  // the gradient shows
}

}  // namespace
}  // namespace zq::ui::test
