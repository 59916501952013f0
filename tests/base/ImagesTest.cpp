// Image operations: colour images and sampling, the average colour of translucent
// pictures, the three-pass blur against a direct box filter, tint, mask and partial
// blur, named-image drawings, fitting rules, and saving through files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include "base/ImageAddition.h"
#include "base/ImageBlur.h"
#include "base/ImageColor.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/ImageStore.h"
#include "support/TestSupport.h"

using namespace zq;

namespace images_test {
namespace {

// The format holds straight, not premultiplied, colour, so a translucent colour such as (0, 255,
// 0, 128) keeps its components as given.
QImage solid(int w, int h, const QColor& c) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(c);
  return image;
}

// The fixed seed makes the picture repeatable, so a failing comparison fails the same way on the
// next run.
QImage noise(int w, int h, quint32 seed) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  QRandomGenerator rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Alpha is drawn first because a premultiplied component may not exceed it. With alpha 0,
      // bounded(1) can only return 0, so the pixel is fully clear.
      const int a = rng.bounded(256);
      image.setPixel(x, y, qRgba(rng.bounded(a + 1), rng.bounded(a + 1), rng.bounded(a + 1), a));
    }
  return image;
}

// One box pass done the obvious way: each output the rounded mean of its window, edges
// extended.
QImage naiveBox(const QImage& in, int box, bool horizontal) {
  // Reads come from the input and writes go to this copy. Filtering in place would feed already
  // averaged pixels into the next windows.
  QImage out = in;
  // The box must be odd: 5 gives a half of 2 and a window of exactly five samples, from -2 to 2.
  // An even box would sum one sample more than it divides by.
  const int half = box / 2;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int k = -half; k <= half; ++k) {
        // Clamping repeats the edge pixel. With a box of 5, column 0 averages columns 0, 0, 0, 1
        // and 2.
        const int xx = horizontal ? std::clamp(x + k, 0, in.width() - 1) : x;
        const int yy = horizontal ? y : std::clamp(y + k, 0, in.height() - 1);
        const QRgb p = in.pixel(xx, yy);
        sum[0] += qAlpha(p), sum[1] += qRed(p), sum[2] += qGreen(p), sum[3] += qBlue(p);
      }
      auto mean = [&](int s) { return int(std::lround(double(s) / box)); };
      out.setPixel(x, y, qRgba(mean(sum[1]), mean(sum[2]), mean(sum[3]), mean(sum[0])));
    }
  return out;
}

// Returns the largest gap in a single component, alpha included. The loops follow the first
// image's size, so the second must be at least as large, and both should hold the same kind of
// pixels, premultiplied or straight.
int maxDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

// A cover-like picture: a diagonal gradient, bright discs and bars with hard edges, a
// transparent corner and grain.
QImage coverFixture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient ground(0, 0, w, h);
  ground.setColorAt(0, QColor(20, 40, 120));
  ground.setColorAt(1, QColor(230, 140, 30));
  p.fillRect(image.rect(), ground);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 250, 240));
  p.drawEllipse(QPointF(w * 0.3, h * 0.35), w * 0.12, h * 0.12);
  p.setBrush(QColor(200, 20, 40));
  p.drawEllipse(QPointF(w * 0.7, h * 0.6), w * 0.18, h * 0.1);
  for (int i = 0; i < 8; ++i) p.fillRect(QRectF(w * 0.1, h * (0.75 + i * 0.025), w * 0.5, h * 0.012), Qt::black);
  // Clear mode sets the covered pixels to alpha 0. In the default mode, painting a transparent
  // colour would leave the gradient as it was.
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillRect(QRectF(w * 0.85, 0, w * 0.15, h * 0.15), Qt::transparent);
  // Painting must be finished before the loop below writes to the scan lines directly.
  p.end();
  QRandomGenerator rng(7);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // One offset from -8 to 8 is shared by the three colours, so the grain changes brightness
      // rather than hue. It is drawn even for clear pixels, which keeps the random sequence
      // independent of the alpha.
      const int a = qAlpha(line[x]), d = int(rng.bounded(17)) - 8;
      if (a == 0) continue;
      // The upper limit is the pixel's alpha, not 255, so the grain cannot break the premultiplied
      // format.
      line[x] = qRgba(std::clamp(qRed(line[x]) + d, 0, a), std::clamp(qGreen(line[x]) + d, 0, a),
                      std::clamp(qBlue(line[x]) + d, 0, a), a);
    }
  }
  return image;
}

// The backdrop as it was first made: three box passes each way at full resolution, then
// the saturation in double precision, then the tint painted over.
QImage fullResolutionBackdrop(const QImage& source, double radiusPixels, double saturation, const QColor& tint) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The radius here is in pixels. Callers holding points multiply by the scale first.
  boxBlurThreePasses(image, blurBoxSize(radiusPixels));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const quint32 px = line[x];
      const int a = int(px >> 24);
      const double r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      // The weights add up to 1, so a grey pixel has a luma equal to its components and the
      // saturation step leaves it alone.
      const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      // Each component is pushed away from the luma by the saturation factor and kept within 0 and
      // alpha. At 1.4 an opaque (200, 100, 100) has a luma of 121.26, so red becomes 231 and green
      // and blue become 91.
      auto c = [&](double v) { return quint32(std::clamp(int(std::lround(luma + saturation * (v - luma))), 0, a)); };
      line[x] = quint32(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
    }
  }
  if (tint.alpha() > 0) {
    QPainter p(&image);
    p.fillRect(image.rect(), tint);
  }
  return image;
}

// Pairs an average with two measures of the extremes, so a test can accept small rounding
// everywhere and still catch a few pixels that are far off.
struct Difference {
  double mean = 0;  // over every component of every pixel
  int worst = 0;
  double worstShare = 0;  // of components off by more than 6
};
Difference difference(const QImage& a, const QImage& b) {
  Difference d;
  qint64 total = 0, far = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // The four components count separately, so one pixel can add up to four to the far total.
      for (int delta : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)}) {
        total += std::abs(delta);
        far += std::abs(delta) > 6;
        d.worst = std::max(d.worst, std::abs(delta));
      }
    }
  // Four components per pixel: a 600 × 600 picture gives 1,440,000 values to divide by.
  const double count = 4.0 * a.width() * a.height();
  d.mean = double(total) / count;
  d.worstShare = double(far) / count;
  return d;
}

// Tests here change the device profile and the image store's paths and cache, which are shared by
// the whole process. The destructor puts them back, and it runs even when a failed ASSERT leaves
// the test body early.
class Images : public testing::Test {
 protected:
  ~Images() override {
    Device::setProfile(saved);
    ui::ImageStore::clearSearchPaths();
    ui::ImageStore::clearCache();
  }
  // Read while the fixture is constructed, before a test body can call setProfile, so it holds the
  // profile to go back to.
  DeviceProfile saved = Device::profile();
};

TEST_F(Images, AverageColorDividesByAlpha) {
  // Half red at alpha 128, half fully transparent: the colour is pure red, the alpha a
  // quarter.
  QImage half(2, 1, QImage::Format_ARGB32);
  half.setPixel(0, 0, qRgba(255, 0, 0, 128));
  half.setPixel(1, 0, qRgba(0, 0, 0, 0));
  // Averaged premultiplied, red is 128 / 2 = 64 and alpha is 64, and 64 / 64 gives full red.
  // Averaging straight colours would let the clear pixel pull red down to a half.
  const QColor c = averageColor(ui::Image(half));
  EXPECT_NEAR(c.redF(), 1.0, 0.01);
  EXPECT_NEAR(c.greenF(), 0.0, 0.01);
  EXPECT_NEAR(c.alphaF(), 64 / 255.0, 0.01);

  const QColor blue = averageColor(ui::Image(solid(4, 4, QColor(0, 0, 255, 128))));
  EXPECT_NEAR(blue.blueF(), 1.0, 0.01);
  EXPECT_NEAR(blue.alphaF(), 128 / 255.0, 0.01);

  // The two empty cases differ: a fully transparent picture yields a valid colour with alpha 0,
  // where there is no alpha to divide by, and a null image yields an invalid colour.
  const QColor clear = averageColor(ui::Image(solid(3, 3, Qt::transparent)));
  EXPECT_EQ(clear.alpha(), 0);
  EXPECT_FALSE(averageColor(ui::Image()).isValid());
}

TEST_F(Images, ColourImagesAndSampling) {
  // The colour fills an oval inside the size, not the whole rectangle: the centre is red while the
  // corners stay transparent.
  const ui::Image oval = imageWithColor(Qt::red, QSizeF(10, 20));
  EXPECT_EQ(oval.size(), QSizeF(10, 20));
  EXPECT_EQ(*colorAtPoint(oval, QPointF(5, 10)), QColor(Qt::red));
  EXPECT_EQ(colorAtPoint(oval, QPointF(0, 0))->alpha(), 0);
  EXPECT_EQ(colorAtPoint(oval, QPointF(9, 19))->alpha(), 0);
  const ui::Image clear = imageWithColor(Qt::transparent, QSizeF(6, 6));
  EXPECT_EQ(averageColor(clear).alpha(), 0);

  // Pixels and points at scale 2; straight colours for translucent pixels.
  QImage pixels = solid(4, 2, QColor(0, 255, 0, 128));
  pixels.setPixel(0, 0, qRgba(10, 20, 30, 255));
  // Four by two pixels at scale 2 make an image of two by one points. The checks below rely on
  // those two sizes being different.
  const ui::Image image(pixels, 2);
  EXPECT_EQ(*colorAtPoint(image, QPointF(0, 0)), QColor(10, 20, 30));
  // colorAtPoint counts in pixels, whatever its name suggests: x = 3 is still inside and x = 4 is
  // the first column outside.
  EXPECT_FALSE(colorAtPoint(image, QPointF(4, 0)).has_value());
  EXPECT_FALSE(colorAtPoint(image, QPointF(-1, 0)).has_value());
  EXPECT_EQ(*colorAtPoint(image, QPointF(3, 1)), QColor(0, 255, 0, 128));
  EXPECT_EQ(*colorAtPixel(image, QPointF(0, 0)), QColor(10, 20, 30));
  EXPECT_FALSE(colorAtPixel(image, QPointF(2, 1)).has_value());  // (width, height) in points
  // colorAtPixel counts in points, so (1.5, 0.5) at scale 2 is pixel (3, 1).
  EXPECT_EQ(*colorAtPixel(image, QPointF(1.5, 0.5)), QColor(0, 255, 0, 128));
  EXPECT_TRUE(hasAlphaChannel(image));
  EXPECT_FALSE(hasAlphaChannel(ui::Image(QImage(2, 2, QImage::Format_RGB32))));

  const ui::Image grey = covertToGrayImageFromImage(ui::Image(solid(4, 2, Qt::white), 2));
  EXPECT_EQ(grey.pixels().format(), QImage::Format_Grayscale8);
  // The scale survives the conversion: 4 × 2 pixels are still 2 × 1 points.
  EXPECT_EQ(grey.size(), QSizeF(2, 1));
  EXPECT_EQ(qGray(grey.pixels().pixel(0, 0)), 255);
}

TEST_F(Images, ThreePassBlurMatchesADirectBoxFilter) {
  EXPECT_EQ(blurBoxSize(40), 75);  // 40 × 1.88 + 0.5 → 75
  EXPECT_EQ(blurBoxSize(2), 5);    // 4.26 → 4, made odd
  EXPECT_EQ(blurBoxSize(0), 0);
  for (int box : {3, 5, 9, 31}) {  // 31 is wider than the image: edges dominate
    // The box doubles as the seed, so each width is tried on a different picture.
    const QImage source = noise(23, 17, quint32(box));
    // The blur works in place, so it gets its own copy and the source stays intact for the direct
    // filter.
    QImage ours = source;
    boxBlurThreePasses(ours, box);
    QImage expected = source;
    // The reference runs the three horizontal passes before the vertical ones. Each pass rounds to
    // whole numbers, so another order could give slightly different values.
    for (int pass = 0; pass < 3; ++pass) expected = naiveBox(expected, box, true);
    for (int pass = 0; pass < 3; ++pass) expected = naiveBox(expected, box, false);
    // Rounding at every pass can differ by one step per pass.
    EXPECT_LE(maxDifference(ours, expected), 3) << "box " << box;
  }
}

TEST_F(Images, CoverBackdropLooksLikeTheFullResolutionBlur) {
  // The cover screens' blur (20 points at scale 2, saturation 1.4, dark tint) and a
  // narrower one, on a square cover and on sizes that do not divide evenly.
  struct Case {
    int w, h;
    double radius, scale;
    QColor tint;
  };
  // A tint with alpha 0 means no tint. In the last case the 60-pixel radius asks for a box of 113,
  // wider than the 90-pixel picture, so the edges take part in each average.
  const Case cases[] = {{600, 600, 20, 2, QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.5f)},
                        {601, 437, 20, 2, QColor(0, 0, 0, 0)},
                        {300, 301, 10, 2, QColor(255, 255, 255, 60)},
                        {90, 200, 20, 3, QColor(0, 0, 0, 0)}};
  for (const Case& c : cases) {
    DeviceProfile p;
    p.scale = c.scale;
    // The device scale is set to match the scale given to the image, so both agree on how many
    // pixels a point has.
    Device::setProfile(p);
    const QImage source = coverFixture(c.w, c.h);
    const QImage ours = blurImageWithRadius(ui::Image(source, c.scale), c.radius, c.tint).pixels();
    const QImage expected = fullResolutionBackdrop(source, c.radius * c.scale, kDefaultSaturationDeltaFactor, c.tint);
    // This has to stop the test, because difference() reads the second image at the first one's
    // coordinates.
    ASSERT_EQ(ours.size(), expected.size());
    const Difference d = difference(ours, expected);
    const QString name = QStringLiteral("blur-%1x%2-r%3").arg(c.w).arg(c.h).arg(c.radius * c.scale);
    // Only the first case writes its pictures, named for instance blur-600x600-r40-ours.png, for
    // comparing by eye. No check depends on them.
    if (c.w == 600) {
      source.save(test::outputDir() + "/" + name + "-source.png");
      ours.save(test::outputDir() + "/" + name + "-ours.png");
      expected.save(test::outputDir() + "/" + name + "-full.png");
    }
    // On 0…255 components: off by under 1.5 on average, by at most 10 anywhere, and by more
    // than 6 almost nowhere.
    EXPECT_LT(d.mean, 1.5) << name.toStdString();
    EXPECT_LE(d.worst, 10) << name.toStdString();
    EXPECT_LT(d.worstShare, 0.001) << name.toStdString();
  }
}

TEST_F(Images, BlurTintMaskAndFrame) {
  DeviceProfile p;
  // At scale 1 points and pixels coincide, so the coordinates below serve for both.
  p.scale = 1;
  Device::setProfile(p);
  EXPECT_TRUE(blurImage(ui::Image()).isNull());
  EXPECT_TRUE(blurImage(ui::Image(solid(1, 1, Qt::red), 2)).isNull());  // half a point

  // A uniform grey stays itself (saturation leaves grey alone); a black tint at half
  // alpha halves it.
  const ui::Image grey(solid(30, 30, QColor(200, 200, 200)));
  EXPECT_EQ(blurImage(grey).pixels().pixelColor(15, 15), QColor(200, 200, 200));
  // Black at alpha 128 leaves 200 × (1 − 128/255), about 99.6, and the tolerance covers the
  // rounding.
  const QColor tinted = blurImageWithRadius(grey, 5, QColor(0, 0, 0, 128)).pixels().pixelColor(15, 15);
  EXPECT_NEAR(tinted.red(), 100, 2);

  // A vertical white line on black spreads sideways.
  QImage line = solid(41, 11, Qt::black);
  for (int y = 0; y < 11; ++y) line.setPixel(20, y, qRgb(255, 255, 255));
  // At full resolution a radius of 3 gives a box of 7, and three passes carry the line at column
  // 20 up to 9 columns each way. Column 23 must therefore pick up some white while column 0 stays
  // black.
  const QImage blurred = blurImageWithRadius(ui::Image(line), 3).pixels();
  EXPECT_LT(qRed(blurred.pixel(20, 5)), 255);
  EXPECT_GT(qRed(blurred.pixel(23, 5)), 0);
  EXPECT_EQ(qRed(blurred.pixel(0, 5)), 0);

  // A transparent mask keeps the original everywhere.
  const ui::Image masked = blurImageWithMask(ui::Image(line), ui::Image(solid(41, 11, Qt::transparent)));
  // The source is converted first because the comparison needs both images in the same
  // premultiplied format.
  EXPECT_EQ(maxDifference(masked.pixels(), line.convertToFormat(QImage::Format_ARGB32_Premultiplied)), 0);

  // Only the frame is blurred.
  const ui::Image partial = blurImageAtFrame(ui::Image(line), QRectF(10, 0, 21, 11));
  EXPECT_LT(qRed(partial.pixels().pixel(20, 5)), 255);
  // The frame covers columns 10 to 30, so 9 and 31 are its nearest neighbours outside and 0 and 40
  // are the ends of the row.
  for (int x : {0, 5, 9, 31, 40}) EXPECT_EQ(partial.pixels().pixel(x, 5), line.pixel(x, 5)) << x;
}

TEST_F(Images, ScalingCroppingAndComposing) {
  const ui::Image wide(solid(100, 50, Qt::blue));
  // The height follows the width: 40 / 100 of 50 is 20. scaleToSize below keeps no such ratio and
  // takes 7 × 9 as given.
  const ui::Image narrow = scaleWithFixedWidth(wide, 40);
  EXPECT_EQ(narrow.size(), QSizeF(40, 20));
  EXPECT_EQ(scaleWithFixedHeight(wide, 10).size(), QSizeF(20, 10));
  EXPECT_EQ(scaleToSize(wide, QSizeF(7, 9)).size(), QSizeF(7, 9));

  QImage quarters = solid(20, 20, Qt::red);
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) quarters.setPixel(x, y, qRgb(0, 0, 255));
  // The frame is in points: (5, 5, 5, 5) at scale 2 is the 10-pixel square from (10, 10), exactly
  // the blue quarter. Read as pixels, it would start on red.
  const ui::Image crop = croppedImageAtFrame(ui::Image(quarters, 2), QRectF(5, 5, 5, 5));
  EXPECT_EQ(crop.size(), QSizeF(5, 5));
  EXPECT_EQ(crop.pixels().pixelColor(0, 0), QColor(Qt::blue));

  const ui::Image composed = addImageToImage(ui::Image(solid(10, 10, Qt::white)), ui::Image(solid(2, 2, Qt::black)),
                                             QRectF(3, 4, 100, 100));
  // Only the origin of the rectangle matters. The 2 × 2 square covers columns 3 and 4, so column 5
  // is already white.
  EXPECT_EQ(composed.pixels().pixelColor(3, 4), QColor(Qt::black));
  EXPECT_EQ(composed.pixels().pixelColor(5, 4), QColor(Qt::white));  // drawn at its own size
}

TEST_F(Images, NamedImageDrawings) {
  DeviceProfile p;
  p.scale = 1;
  Device::setProfile(p);
  const QString folder = Paths::temporary() + "/art";
  // The folder must exist before the pictures are saved, since saving an image does not create it.
  QDir().mkpath(folder);
  solid(100, 100, Qt::white).save(folder + "/bg.png");
  solid(50, 50, Qt::red).save(folder + "/logo.png");
  solid(40, 40, Qt::green).save(folder + "/avatar.png");
  ui::ImageStore::addSearchPath(folder);

  const ui::Image marked = waterImageWithBg("bg", "logo");
  ASSERT_EQ(marked.size(), QSizeF(100, 100));
  EXPECT_EQ(marked.pixels().pixelColor(90, 90), QColor(Qt::red));  // 10 × 10 at (85, 85)
  // The logo covers pixels 85 to 94 on both axes, so 84 and 95 are the first ones outside it.
  EXPECT_EQ(marked.pixels().pixelColor(84, 90), QColor(Qt::white));
  EXPECT_EQ(marked.pixels().pixelColor(95, 95), QColor(Qt::white));

  const ui::Image ring = circleImageWithName("avatar", 2, Qt::black);
  // A border of 2 on each side widens the 40-point picture to 44. Row 1 lies inside the border,
  // and the corner lies outside the circle.
  EXPECT_EQ(ring.size(), QSizeF(44, 44));
  EXPECT_EQ(ring.pixels().pixelColor(22, 22), QColor(Qt::green));
  EXPECT_EQ(ring.pixels().pixelColor(22, 1), QColor(Qt::black));
  EXPECT_EQ(ring.pixels().pixelColor(0, 0).alpha(), 0);
  EXPECT_TRUE(waterImageWithBg("missing", "logo").isNull());
}

TEST(ImageFitting, Rules) {
  struct Case {
    // The three rules share one signature, so a plain function pointer lets a single table cover
    // them.
    QSizeF (*fit)(const QSizeF&, const QSizeF&);
    QSizeF image, max, expected;
  };
  // The rules differ in the side that meets the limit. By the short side, 3000 × 4000 becomes 300
  // × 400; by the long side, 4000 × 3000 becomes 1000 × 750. By width, 2000 × 8000 would be 1000 ×
  // 4000 and its height is then cut to 1000, yet 800 × 5000 passes unchanged because its width is
  // already within the limit. None of them enlarges a smaller picture.
  const Case cases[] = {
      {resizeBaseShortWithImage, {3000, 4000}, {300, 300}, {300, 400}},
      {resizeBaseShortWithImage, {4000, 3000}, {300, 300}, {400, 300}},
      {resizeBaseShortWithImage, {200, 200}, {300, 300}, {200, 200}},
      {resizeBaseLongWithImage, {4000, 3000}, {1000, 1000}, {1000, 750}},
      {resizeBaseLongWithImage, {3000, 3000}, {1000, 1000}, {1000, 1000}},
      {resizeBaseLongWithImage, {300, 400}, {1000, 1000}, {300, 400}},
      {resizeBaseWidthWithImage, {2000, 8000}, {1000, 1000}, {1000, 1000}},
      {resizeBaseWidthWithImage, {2000, 1000}, {1000, 1000}, {1000, 500}},
      {resizeBaseWidthWithImage, {800, 5000}, {1000, 1000}, {800, 5000}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fit(c.image, c.max), c.expected) << c.image.width() << "x" << c.image.height();
}

TEST_F(Images, ContentModeBySize) {
  const QSizeF screen = Device::profile().screenSize();
  EXPECT_EQ(contentModeByImage(ui::Image(solid(int(screen.width()), int(screen.height()), Qt::red))),
            ui::ContentMode::Center);
  // A picture exactly as large as the screen is still centred; one point more in width is enough
  // to switch to fitting.
  EXPECT_EQ(contentModeByImage(ui::Image(solid(int(screen.width()) + 1, 10, Qt::red))), ui::ContentMode::ScaleAspectFit);
}

TEST_F(Images, SavingRoundTripsAndReplaces) {
  // The conversion to straight alpha comes before saving, so its rounding is already in the
  // picture and the decoded PNG can be compared for exact equality.
  QImage picture = noise(16, 8, 7).convertToFormat(QImage::Format_ARGB32);
  ASSERT_TRUE(saveImage(ui::Image(picture), "covers", "first"));
  const QString png = Paths::documents() + "/covers/first.png";
  EXPECT_EQ(decodeImage(*files::readAll(png)).image.convertToFormat(QImage::Format_ARGB32), picture);
  // Saving again under the name replaces the file.
  const QImage second = solid(3, 3, Qt::blue);
  ASSERT_TRUE(saveImage(ui::Image(second), "covers", "first"));
  EXPECT_EQ(decodeImage(*files::readAll(png)).image.size(), QSize(3, 3));
  // An empty folder name means the documents folder itself, and the JPEG format brings the
  // extension .jpg.
  ASSERT_TRUE(saveImage(ui::Image(second), "", "top", ZQImageFormatJPEG));
  EXPECT_TRUE(QFile::exists(Paths::documents() + "/top.jpg"));
  // Names cannot leave the folder.
  EXPECT_FALSE(saveImage(ui::Image(second), "covers", "../escape"));
  EXPECT_FALSE(saveImage(ui::Image(second), "..", "x"));
  // This is where covers/../escape.png would have landed, so the check shows that the refused call
  // wrote nothing there.
  EXPECT_FALSE(QFile::exists(Paths::documents() + "/escape.png"));
  EXPECT_EQ(getImageSaveDirectory("albums"), Paths::documents() + "/albums");
  // Asking for the directory also creates it.
  EXPECT_TRUE(QDir(Paths::documents() + "/albums").exists());
}

TEST_F(Images, TemporaryJpegDropsQualityAboveTheLimit) {
  const QImage small = solid(20, 20, Qt::red);
  const auto smallPath = saveImage(ui::Image(small), QStringLiteral("avatar"));
  ASSERT_TRUE(smallPath.has_value());
  // Below the limit the file holds exactly the bytes of an encoding at full quality.
  EXPECT_EQ(*files::readAll(*smallPath), encodeJpeg(small, 1.0));

  // Noise compresses badly, which is what pushes this picture over the limit. The alpha is dropped
  // because JPEG cannot store it.
  const QImage big = noise(300, 300, 3).convertToFormat(QImage::Format_RGB32);
  // Guards the test itself: if the picture fitted the limit, the reduced-quality path would not be
  // exercised.
  ASSERT_GT(encodeJpeg(big, 1.0).size(), kTempImageMaxBytes);
  const auto bigPath = saveImage(ui::Image(big), QStringLiteral("avatar"));
  ASSERT_TRUE(bigPath.has_value());
  EXPECT_EQ(*bigPath, *smallPath);  // the same name replaces the file
  EXPECT_EQ(*files::readAll(*bigPath), encodeJpeg(big, 0.2));
  EXPECT_FALSE(saveImage(ui::Image(big), QStringLiteral("a/b")).has_value());
}

}  // namespace

}  // namespace images_test
