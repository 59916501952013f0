// Rendering: hairlines, group opacity, clipping with radius, drawing order, masks and
// shadows, at scale 2 with antialiased edges.
#include "platform/foundation/Device.h"
#include "UiTestFixture.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/HalfScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewController.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPainterPath>
#include <atomic>
#include <barrier>
#include <cmath>
#include <functional>
#include <cstring>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace zq::ui::test {
namespace {

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// How many pixels two pictures of one size differ in.
int differingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

// An image whose target lands on whole device pixels at its own pixel size is drawn as its
// pixels at that spot; any other target (half pixels, other sizes, a turned view) is drawn
// as the smoothing painter draws it.
TEST(Render, ImagesOnWholePixelsAtTheirSizeShowTheirPixelsElseTheyAreSmoothed) {
  // 13 distinct colours in a pattern, so a shifted or resampled copy does not match.
  auto pattern = [](int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor::fromHsv((x * 7 + y * 11) % 13 * 27, 200, 220));
    return img;
  };
  struct Case {
    const char* name;
    QSize pixels;
    QRectF frame;  // points, drawn at scale 2
    double rotation;
    bool ownPixels;  // drawn as its pixels at device (6, 8)
  };
  const Case cases[] = {
      {"whole pixels, own size", {20, 14}, {3, 4, 10, 7}, 0, true},
      {"half-point origin", {20, 14}, {3.5, 4.5, 10, 7}, 0, false},
      {"quarter-point origin", {20, 14}, {3.25, 4, 10, 7}, 0, false},
      {"stretched", {20, 14}, {3, 4, 12, 7}, 0, false},
      {"shrunk", {40, 28}, {3, 4, 10, 7}, 0, false},
      {"turned", {20, 14}, {3, 4, 10, 7}, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage pixels = pattern(c.pixels.width(), c.pixels.height());
    View canvas(QRectF(0, 0, 20, 20));
    auto* iv = new ImageView(Image(pixels, 2));
    iv->setFrame(c.frame);
    iv->setContentMode(ContentMode::ScaleToFill);
    if (c.rotation != 0) iv->setTransform(QTransform().rotate(c.rotation));
    canvas.addSubview(iv);
    const QImage img = renderView(&canvas, 2);

    QImage expected(img.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
      QPainter p(&expected);
      p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
      p.scale(2, 2);
      const QPointF centre = c.frame.center();
      p.translate(centre);
      p.rotate(c.rotation);
      p.drawImage(QRectF(-c.frame.width() / 2, -c.frame.height() / 2, c.frame.width(), c.frame.height()), pixels);
    }
    EXPECT_EQ(differingPixels(img, expected), 0);
    if (c.ownPixels) {
      EXPECT_EQ(img.copy(6, 8, 20, 14), pixels);
    }
  }
}

// A deferred image is painted once, when something first needs its pixels: a render that
// shows it, or a read of its pixels. Until then it has its size and counts as an image,
// and telling it from another image paints nothing. A hidden view does not paint it.
TEST(Render, DeferredImagesArePaintedOnceWhenFirstShown) {
  int painted = 0;
  const auto paint = [&painted] {
    ++painted;
    QImage img(20, 14, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(10, 120, 200));
    return img;
  };
  const Image art = Image::deferred(QSize(20, 14), 2, paint);
  const Image copy = art;
  EXPECT_FALSE(art.isNull());
  EXPECT_EQ(art.size(), QSizeF(10, 7));
  EXPECT_TRUE(copy == art);
  EXPECT_FALSE(art == Image());
  EXPECT_FALSE(art == Image::deferred(QSize(20, 14), 2, paint));
  EXPECT_TRUE(Image::deferred(QSize(), 2, paint).isNull());

  View canvas(QRectF(0, 0, 20, 20));
  auto* iv = new ImageView(art);
  iv->setFrame(QRectF(3, 4, 10, 7));
  iv->setHidden(true);
  canvas.addSubview(iv);
  iv->setImage(copy);  // the same image: nothing to paint to tell
  renderView(&canvas, 2);
  EXPECT_EQ(painted, 0);

  iv->setHidden(false);
  const QImage shown = renderView(&canvas, 2);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(shown.pixelColor(6, 8), QColor(10, 120, 200));
  EXPECT_EQ(copy.pixels().size(), QSize(20, 14));  // the copy shares the painted pixels
  renderView(&canvas, 2);
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(Image(copy.pixels(), 2) == art);
}

// Threads that first read one deferred image together: one paints, every copy reads
// the same pixels.
TEST(Render, DeferredImageReadByThreadsAtOnceIsPaintedOnce) {
  std::atomic<int> painted{0};
  const Image art = Image::deferred(QSize(8, 8), 2, [&painted] {
    ++painted;
    QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(10, 120, 200));
    return img;
  });
  constexpr int kThreads = 8;
  std::barrier start(kThreads);
  std::vector<qint64> keys(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i, copy = art] {
      start.arrive_and_wait();
      keys[i] = copy.pixels().cacheKey();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(painted.load(), 1);
  for (const qint64 key : keys) EXPECT_EQ(key, art.pixels().cacheKey());
  EXPECT_EQ(art.pixels().pixelColor(3, 3), QColor(10, 120, 200));
}

// Drawn art shown at sizes other than its own is painted once a size, for the last few
// sizes: rows of two kinds showing one picture at two sizes do not paint it at each row.
TEST(Render, DrawnArtShownAtTwoSizesInTurnIsPaintedOnceForEach) {
  int painted = 0;
  const Image art = Image::vector(QSizeF(10, 10), 2, [&painted](QPainter& p, const QRectF& r) {
    ++painted;
    p.fillRect(r, QColor(10, 120, 200));
  });
  View canvas(QRectF(0, 0, 40, 40));
  auto* small = new ImageView(art);
  small->setFrame(QRectF(0, 0, 16, 16));
  auto* large = new ImageView(art);
  large->setFrame(QRectF(0, 20, 20, 20));
  canvas.addSubview(small);
  canvas.addSubview(large);
  for (int frame = 0; frame < 3; ++frame) renderView(&canvas, 2);
  EXPECT_EQ(painted, 2);
}

namespace {
// Image views of `art` filling `frames` in `canvas` (clipping to their bounds or not),
// drawn at scale 2 with `hints` onto `image`.
void drawArtViews(View& canvas, const Image& art, std::span<const QRectF> frames, bool clips,
                  QPainter::RenderHints hints, QImage& image) {
  for (const QRectF& frame : frames) {
    auto* iv = new ImageView(art);
    iv->setFrame(frame);
    iv->setContentMode(ContentMode::ScaleToFill);
    iv->setClipsToBounds(clips);
    canvas.addSubview(iv);
  }
  QPainter p(&image);
  p.setRenderHints(hints);
  p.scale(2, 2);
  drawViewTree(p, &canvas);
}
}  // namespace

// Drawn art scaled to a frame that lies between device pixels looks as its pixels at that
// size drawn there straight with QPainter, smoothed or not, clipped or not (inside a rounded
// clip too), for the first view at a place, a later one at the same fraction of a pixel
// elsewhere and one at another fraction.
TEST(Render, DrawnArtScaledBetweenDevicePixelsLooksAsItsPixelsDrawnThere) {
  // Cells of many colours and a translucent band, so a shifted or resampled copy differs.
  const Image::Painter paint = [](QPainter& p, const QRectF& r) {
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 10; ++x)
        p.fillRect(QRectF(r.x() + r.width() * x / 10, r.y() + r.height() * y / 7, r.width() / 10, r.height() / 7),
                   QColor::fromHsv((x * 7 + y * 11) % 13 * 27, 200, 220));
    p.fillRect(QRectF(r.x(), r.y() + r.height() / 3, r.width(), r.height() / 4), QColor(0, 0, 0, 90));
  };
  struct Case {
    const char* name;
    QRectF frame;  // points, drawn at scale 2
    bool clips;
    bool smooth;
    bool roundedCanvas = false;  // the views lie in a canvas that clips to its rounded corners
  };
  const Case cases[] = {
      {"half-point origin and size, clipped", {3.5, 4.5, 16.25, 11.3}, true, true},
      {"quarter points, not clipped", {3.25, 4.75, 12.5, 9.1}, false, true},
      {"whole points, fractional size", {3, 4, 12.25, 8.6}, true, true},
      {"a painter that does not smooth", {3.5, 4.25, 16.25, 11.3}, true, false},
      {"partly left of the picture", {-2.75, 4.5, 16.25, 11.3}, true, true},
      {"inside a rounded clip", {-1.5, -1.25, 16.25, 11.3}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image art = Image::vector(QSizeF(10, 7), 2, paint);
    View canvas(QRectF(0, 0, 50, 40));
    if (c.roundedCanvas) {
      canvas.layer().setCornerRadius(6);
      canvas.setClipsToBounds(true);
    }
    const QRectF frames[] = {c.frame, c.frame.translated(20.5, 0), c.frame.translated(10.25, 20.25)};
    const QPainter::RenderHints hints =
        QPainter::Antialiasing | (c.smooth ? QPainter::SmoothPixmapTransform : QPainter::RenderHints());
    QImage img(100, 80, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    drawArtViews(canvas, art, frames, c.clips, hints, img);

    // The art's pixels at the frame's device size (whole pixels, rounded up), drawn there.
    const QSize pixels(int(std::ceil(c.frame.width() * 2)), int(std::ceil(c.frame.height() * 2)));
    QImage kept(pixels, QImage::Format_ARGB32_Premultiplied);
    kept.fill(Qt::transparent);
    {
      QPainter kp(&kept);
      kp.setRenderHint(QPainter::Antialiasing);
      kp.scale(pixels.width() / c.frame.width(), pixels.height() / c.frame.height());
      paint(kp, QRectF(QPointF(), c.frame.size()));
    }
    QImage expected(img.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
      QPainter p(&expected);
      p.setRenderHints(hints);
      p.scale(2, 2);
      if (c.roundedCanvas) {
        QPainterPath outline;
        outline.addRoundedRect(canvas.bounds(), 6, 6);
        p.setClipPath(outline);
      }
      for (const QRectF& frame : frames) {
        p.save();
        p.translate(frame.topLeft());
        const QRectF bounds(QPointF(), frame.size());
        if (c.clips) p.setClipRect(bounds, Qt::IntersectClip);
        p.drawImage(bounds, kept);
        p.restore();
      }
    }
    EXPECT_EQ(differingPixels(img, expected), 0);
    for (const QRectF& frame : frames) {
      const QPoint middle = (frame.center() * 2).toPoint();
      EXPECT_NE(qAlpha(img.pixel(middle)), 0);
    }
  }
}

// A row of drawn art at a fractional pitch lands on places half a pixel apart. Where the
// blends of two places agree on every pixel either covers (a painter that does not smooth
// picks the same pixels there) they share one picture, and every place still looks as the
// art's pixels drawn there straight; where they differ (a smoothing painter blends anew at
// each fraction) each place keeps its own.
TEST(Render, DrawnArtAtPlacesWhoseBlendsAgreeSharesOnePicture) {
  const Image::Painter paint = [](QPainter& p, const QRectF& r) {
    for (int x = 0; x < 9; ++x)
      p.fillRect(QRectF(r.x() + r.width() * x / 9, r.y(), r.width() / 9, r.height()),
                 QColor::fromHsv(x * 37 % 360, 180, 230));
    p.fillRect(QRectF(r.x(), r.y() + r.height() / 2, r.width(), r.height() / 5), QColor(0, 0, 0, 90));
  };
  struct Case {
    const char* name;
    bool smooth;
    int pictures;
  };
  const Case cases[] = {{"a painter that does not smooth", false, 1}, {"a smoothing painter", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image art = Image::vector(QSizeF(10, 14), 2, paint);
    // 20.25 points wide, 30 apart: device lefts at whole pixels and at half pixels.
    const QRectF frames[] = {{4, 3, 20.25, 28.6}, {34.25, 3, 20.25, 28.6}, {64, 3, 20.25, 28.6}, {94.25, 3, 20.25, 28.6}};
    View canvas(QRectF(0, 0, 120, 36));
    const QPainter::RenderHints hints =
        QPainter::Antialiasing | (c.smooth ? QPainter::SmoothPixmapTransform : QPainter::RenderHints());
    QImage img(240, 72, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    drawArtViews(canvas, art, frames, false, hints, img);
    EXPECT_EQ(art.placedPicturesKept(), c.pictures);

    const QSize pixels(41, 58);  // the frame's device size, rounded up
    QImage kept(pixels, QImage::Format_ARGB32_Premultiplied);
    kept.fill(Qt::transparent);
    {
      QPainter kp(&kept);
      kp.setRenderHint(QPainter::Antialiasing);
      kp.scale(pixels.width() / 20.25, pixels.height() / 28.6);
      paint(kp, QRectF(0, 0, 20.25, 28.6));
    }
    QImage expected(img.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.setRenderHints(hints);
      p.scale(2, 2);
      for (const QRectF& frame : frames) p.drawImage(frame, kept);
    }
    EXPECT_EQ(differingPixels(img, expected), 0);
  }
}

// Drawn art marked to keep no pixels (a bar's back across the screen) is painted at each
// draw, and looks as its pixels at that size drawn there would, at its own size and at a
// larger one.
TEST(Render, DrawnArtPaintedEachDrawKeepsNoPixelsAndLooksAsItsPixelsDrawnThere) {
  int painted = 0;
  // An opaque gradient under a translucent antialiased mark.
  const Image::Painter paint = [&painted](QPainter& p, const QRectF& r) {
    ++painted;
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(236, 246, 243));
    g.setColorAt(1, QColor(214, 236, 230));
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(37, 191, 160, 70));
    p.drawEllipse(r.center(), r.height() * 0.23, r.height() * 0.21);
  };
  const Image art = Image::vector(QSizeF(360, 166.5), 2, paint).paintedEachDraw();
  for (const QRectF frame : {QRectF(0, 0, 360, 166.5), QRectF(0, 10, 375, 174)}) {
    SCOPED_TRACE(frame.width());
    View canvas(QRectF(0, 0, 375, 190));
    auto* iv = new ImageView(art);
    iv->setFrame(frame);
    iv->setContentMode(ContentMode::ScaleToFill);
    canvas.addSubview(iv);
    painted = 0;
    QImage img;
    for (int frameDrawn = 0; frameDrawn < 2; ++frameDrawn) img = renderView(&canvas, 2);
    EXPECT_EQ(painted, 2);

    const QSize pixels(int(std::ceil(frame.width() * 2)), int(std::ceil(frame.height() * 2)));
    QImage kept(pixels, QImage::Format_ARGB32_Premultiplied);
    kept.fill(Qt::transparent);
    {
      QPainter kp(&kept);
      kp.setRenderHint(QPainter::Antialiasing);
      kp.scale(pixels.width() / frame.width(), pixels.height() / frame.height());
      paint(kp, QRectF(QPointF(), frame.size()));
    }
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y)
      for (int x = 0; x < kept.width(); ++x)
        differing += img.pixel(int(frame.x() * 2) + x, int(frame.y() * 2) + y) != kept.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

// What the view leaves undrawn is white in an opaque render and clear otherwise; what it
// draws with alpha is blended over that.
TEST(Render, OpaqueRendersStartWhiteOthersClear) {
  View canvas(QRectF(0, 0, 10, 10));
  auto* tint = new View(QRectF(0, 0, 5, 10));
  tint->setBackgroundColor(QColor(0, 0, 255, 128));
  canvas.addSubview(tint);
  for (const bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque" : "clear");
    for (const QImage& img : {renderView(&canvas, 2, opaque), snapshot(&canvas, QSizeF(10, 10), 2, opaque)}) {
      EXPECT_EQ(at(img, 15, 5), opaque ? QColor(Qt::white) : QColor(Qt::transparent));
      const QColor blended = at(img, 3, 5);
      EXPECT_EQ(blended.alpha(), opaque ? 255 : 128);
      EXPECT_NEAR(blended.red(), opaque ? 127 : 0, 2);
    }
  }
}

// A view drawn alone looks as it does on a white page of its size, whether or not its
// background can fill the whole picture (opaque, square, on whole pixels).
TEST(Render, AViewDrawnAloneLooksAsItDoesOnAWhitePage) {
  struct Case {
    const char* name;
    QSizeF size;
    std::function<void(View&)> setUp;
  };
  const Case cases[] = {
      {"opaque, on whole pixels", QSizeF(10, 10), [](View&) {}},
      {"opaque, its last column part of a pixel", QSizeF(10.2, 10), [](View&) {}},
      {"translucent", QSizeF(10, 10), [](View& v) { v.setBackgroundColor(QColor(90, 90, 90, 128)); }},
      {"rounded", QSizeF(10, 10), [](View& v) { v.layer().setCornerRadius(4); }},
      {"drawn apart", QSizeF(10, 10), [](View& v) { v.setAlpha(0.5); }},
      // A picture made of a view that fills it is left as allocated: the covering fill sets
      // every pixel, whichever view makes it.
      {"under a covering subview", QSizeF(10, 10),
       [](View& v) {
         auto* cover = new View(v.bounds());
         cover->setBackgroundColor(QColor(20, 140, 60));
         v.insertSubview(cover, 0);
       }},
      {"under a covering subview off the grid", QSizeF(10, 10),
       [](View& v) {
         auto* cover = new View(QRectF(-0.3, -0.45, 10.6, 10.7));
         cover->setBackgroundColor(QColor(20, 140, 60));
         auto* inner = new View(cover->bounds());
         inner->setBackgroundColor(QColor(200, 40, 60));
         cover->addSubview(inner);
         v.insertSubview(cover, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scene = [&c](View* page) {
      auto* v = new View(QRectF(QPointF(), c.size));
      v->setBackgroundColor(QColor(90, 90, 90));
      auto* mark = new View(QRectF(2, 2, 5, 5));
      mark->setBackgroundColor(QColor(0, 0, 255, 128));
      v->addSubview(mark);
      c.setUp(*v);
      page->addSubview(v);
      return v;
    };
    View page(QRectF(QPointF(), c.size)), holder(QRectF(QPointF(), c.size));
    View* alone = scene(&holder);
    scene(&page);
    EXPECT_EQ(renderView(alone, 2, true), renderView(&page, 2, true));
  }
}

// A red view under a green subview over a white page, at scale 2: where the subview hides
// the red fill wholly it may be left out, but not where any of it shows (a subview that is
// translucent, rounded, turned, hidden, smaller or drawn apart), and not on a view off the
// pixel grid, whose edge pixels blend both fills.
TEST(Render, ABackgroundShowsWhereverItsCoveringSubviewLetsItThrough) {
  struct Case {
    const char* name;
    std::function<void(View&)> change;
    QPoint probe;   // device pixel
    QColor expected;
  };
  const QColor green(0, 200, 0), red(Qt::red);
  const Case cases[] = {
      {"opaque cover", [](View&) {}, {20, 10}, green},
      {"translucent colour", [](View& c) { c.setBackgroundColor(QColor(0, 200, 0, 128)); }, {20, 10},
       QColor(127, 100, 0)},
      {"group alpha", [](View& c) { c.setAlpha(0.5); }, {20, 10}, QColor(127, 100, 0)},
      {"rounded corners", [](View& c) { c.layer().setCornerRadius(5); }, {0, 0}, red},
      {"turned", [](View& c) { c.setTransform(QTransform().rotate(30)); }, {0, 0}, red},
      {"hidden", [](View& c) { c.setHidden(true); }, {20, 10}, red},
      {"smaller", [](View& c) { c.setFrame(QRectF(0, 0, 20, 5)); }, {20, 15}, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View canvas(QRectF(0, 0, 30, 20));
    canvas.setBackgroundColor(Qt::white);
    auto* parent = new View(QRectF(0, 0, 20, 10));
    parent->setBackgroundColor(red);
    auto* cover = new View(QRectF(0, 0, 20, 10));
    cover->setBackgroundColor(green);
    parent->addSubview(cover);
    canvas.addSubview(parent);
    c.change(*cover);
    const QColor seen = at(renderView(&canvas, 2), c.probe.x(), c.probe.y());
    EXPECT_NEAR(seen.red(), c.expected.red(), 2);
    EXPECT_NEAR(seen.green(), c.expected.green(), 2);
    EXPECT_NEAR(seen.blue(), c.expected.blue(), 2);
  }
  // Off the pixel grid: the pixels the edges cross blend the red and then the green fill
  // over the white page, as if both were drawn whole; every pixel is as the two fills drawn
  // straight would make it, whatever edges are off the grid, wherever the cover reaches and
  // whatever part of the parent it covers.
  struct OffGrid {
    const char* name;
    QRectF parent, cover;  // the cover's frame in the parent
    double scale;
  };
  const OffGrid offGrid[] = {
      {"top edge", QRectF(0, 0.25, 20, 10), QRectF(0, 0, 20, 10), 2},
      {"every edge", QRectF(1.3, 0.7, 17.1, 9.45), QRectF(0, 0, 17.1, 9.45), 2},
      {"a larger cover", QRectF(2.25, 1.25, 20, 10.5), QRectF(-1, -0.5, 23, 12), 2},
      {"scale three", QRectF(0.5, 0.4, 19.1, 9.8), QRectF(0, 0, 19.1, 9.8), 3},
      {"thinner than a pixel", QRectF(3, 2.1, 20, 0.3), QRectF(0, 0, 20, 0.3), 2},
      // A cover over part of the parent: the parent shows around it.
      {"a band below a bar", QRectF(0, 0.25, 20, 10), QRectF(0, 3.3, 20, 6.95), 2},
      {"a band across the middle", QRectF(1.3, 0.7, 17.1, 9.45), QRectF(0, 2.2, 17.1, 4.35), 3},
      {"a box inside", QRectF(0.5, 0.5, 20, 10), QRectF(3.3, 2.6, 12.1, 5.2), 2},
      {"a cover reaching out on two sides", QRectF(2, 1, 20, 10), QRectF(-1, 4.5, 10.3, 8), 2},
      {"a column on whole pixels", QRectF(0, 0, 20, 10), QRectF(5, 0, 10, 10), 2},
  };
  for (const OffGrid& c : offGrid) {
    SCOPED_TRACE(c.name);
    View canvas(QRectF(0, 0, 30, 20));
    canvas.setBackgroundColor(Qt::white);
    auto* parent = new View(c.parent);
    parent->setBackgroundColor(red);
    auto* cover = new View(c.cover);
    cover->setBackgroundColor(green);
    parent->addSubview(cover);
    canvas.addSubview(parent);
    QImage both(int(30 * c.scale), int(20 * c.scale), QImage::Format_ARGB32_Premultiplied);
    both.fill(Qt::white);
    {
      QPainter p(&both);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(c.scale, c.scale);
      p.fillRect(c.parent, red);
      p.fillRect(c.cover.translated(c.parent.topLeft()), green);
    }
    const QImage drawn = renderView(&canvas, c.scale);
    ASSERT_EQ(drawn.size(), both.size());
    EXPECT_EQ(differingPixels(drawn, both), 0);
  }
}

// A red view under several subviews that each fill a part of it opaquely, or under clear
// holders (a scroll view, a header's holder) that hold such subviews: every pixel is as the
// red fill drawn whole and then each subview's fill drawn straight (cut by the holders that
// clip) would make it, however the covers are placed: rows of a list across the whole width
// (touching, apart, off the grid, overlapping), covers side by side (meeting on a pixel's
// edge or inside a pixel), rows that leave a margin, covers inside
// clear holders that clip, scroll or hold them deeper than the renderer looks.
TEST(Render, ABackgroundUnderManyCoversOrClearHoldersShowsWhereverTheyLetItThrough) {
  struct Piece {
    QRectF frame;      // in its holder's coordinates
    int holder;        // an earlier piece, or -1 for the red view
    bool opaque;       // filled, else a clear holder
    bool clips;
    QPointF scrolled;  // its bounds' origin (a scroll view's offset)
  };
  const auto fill = [](const QRectF& frame, int holder = -1) { return Piece{frame, holder, true, false, QPointF()}; };
  const auto clear = [](const QRectF& frame, int holder = -1, bool clips = false, QPointF scrolled = QPointF()) {
    return Piece{frame, holder, false, clips, scrolled};
  };
  struct Case {
    const char* name;
    QRectF parent;
    std::vector<Piece> pieces;
    double scale;
  };
  const Case cases[] = {
      {"rows touching on whole pixels", QRectF(0, 0, 20, 12),
       {fill(QRectF(0, 0, 20, 4)), fill(QRectF(0, 4, 20, 4)), fill(QRectF(0, 8, 20, 3))}, 2},
      {"rows off the grid, with gaps", QRectF(1.3, 0.7, 17.1, 12.45),
       {fill(QRectF(0, 0.2, 17.1, 2.9)), fill(QRectF(0, 3.35, 17.1, 3.1)), fill(QRectF(0, 7.7, 17.1, 4.75))}, 3},
      {"rows overlapping, in any order", QRectF(0, 0.25, 20, 12),
       {fill(QRectF(0, 6, 20, 5.5)), fill(QRectF(0, 1, 20, 4)), fill(QRectF(-2, 3.5, 24, 3))}, 2},
      {"rows with a margin", QRectF(0, 0, 20, 12),
       {fill(QRectF(0.5, 0, 19.5, 4)), fill(QRectF(0, 4, 19.75, 4)), fill(QRectF(0, 8, 20, 4))}, 2},
      {"a page in a clear scroll view below a bar", QRectF(0, 0, 20, 12),
       {clear(QRectF(0, 3, 20, 9), -1, true, QPointF(0, 4.5)), fill(QRectF(0, 0, 20, 10), 0),
        fill(QRectF(0, 0, 20, 3))}, 2},
      {"a clear holder that clips off the grid", QRectF(0.5, 0.5, 20, 12),
       {clear(QRectF(1.3, 2.2, 15.1, 7.35), -1, true), fill(QRectF(-2, -1, 30, 20), 0)}, 2},
      {"a clear holder that does not clip", QRectF(0, 0, 20, 12),
       {clear(QRectF(4, 4, 2, 2)), fill(QRectF(-4, -4, 20, 8), 0)}, 2},
      {"header rows in clear holders among rows", QRectF(0, 0, 20, 12),
       {clear(QRectF(0, 0, 20, 3)), fill(QRectF(0, 0, 20, 3), 0), fill(QRectF(0, 3, 20, 4)),
        clear(QRectF(0, 7, 20, 2.5)), fill(QRectF(0, 0.5, 20, 2), 3), fill(QRectF(0, 9.5, 20, 2.5))}, 2},
      {"three clear holders deep", QRectF(0, 0, 20, 12),
       {clear(QRectF(0, 0, 20, 12)), clear(QRectF(0, 0, 20, 12), 0), clear(QRectF(0, 0, 20, 12), 1),
        fill(QRectF(0, 1, 20, 10), 2)}, 2},
      {"four clear holders deep", QRectF(0, 0, 20, 12),
       {clear(QRectF(0, 0, 20, 12)), clear(QRectF(0, 0, 20, 12), 0), clear(QRectF(0, 0, 20, 12), 1),
        clear(QRectF(0, 0, 20, 12), 2), fill(QRectF(0, 1, 20, 10), 3)}, 2},
      // A carousel's two pages while it slides: side by side in a scrolled clear holder.
      {"covers side by side, meeting on a whole pixel", QRectF(0, 0, 20, 12),
       {clear(QRectF(0, 1, 20, 10), -1, true, QPointF(7.5, 0)), fill(QRectF(0, 0, 20, 10), 0),
        fill(QRectF(20, 0, 20, 10), 0)}, 2},
      {"covers side by side, meeting between pixels", QRectF(0, 0, 20, 12),
       {fill(QRectF(0, 1, 10.25, 10)), fill(QRectF(10.25, 1, 9.75, 10))}, 2},
      {"covers side by side in other rows", QRectF(0, 0, 20, 12),
       {fill(QRectF(0, 1, 10, 10)), fill(QRectF(10, 2, 10, 9.5)), fill(QRectF(0, 11, 20, 1))}, 2},
  };
  const QColor red(Qt::red);
  const auto colourOf = [](size_t i) { return QColor::fromHsv(int(60 + 47 * i) % 360, 220, 200); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View canvas(QRectF(0, 0, 30, 20));
    canvas.setBackgroundColor(Qt::white);
    auto* parent = new View(c.parent);
    parent->setBackgroundColor(red);
    canvas.addSubview(parent);
    std::vector<View*> views;
    // Each piece's place in the red view's coordinates.
    std::vector<QPointF> origins;
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const Piece& piece = c.pieces[i];
      auto* v = new View(piece.frame);
      v->setBounds(QRectF(piece.scrolled, piece.frame.size()));
      v->setBackgroundColor(piece.opaque ? colourOf(i) : QColor(Qt::transparent));
      v->setClipsToBounds(piece.clips);
      (piece.holder < 0 ? parent : views[size_t(piece.holder)])->addSubview(v);
      views.push_back(v);
      const QPointF holderOrigin =
          piece.holder < 0 ? QPointF() : origins[size_t(piece.holder)] - c.pieces[size_t(piece.holder)].scrolled;
      origins.push_back(holderOrigin + piece.frame.topLeft());
    }
    QImage straight(int(30 * c.scale), int(20 * c.scale), QImage::Format_ARGB32_Premultiplied);
    straight.fill(Qt::white);
    {
      QPainter p(&straight);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(c.scale, c.scale);
      p.translate(c.parent.topLeft());
      p.fillRect(QRectF(QPointF(), c.parent.size()), red);
      for (size_t i = 0; i < c.pieces.size(); ++i) {
        if (!c.pieces[i].opaque) continue;
        p.save();
        // Only what a clipping holder cuts is clipped, as the renderer clips it.
        for (int h = c.pieces[i].holder; h >= 0; h = c.pieces[size_t(h)].holder) {
          if (c.pieces[size_t(h)].clips)
            p.setClipRect(QRectF(origins[size_t(h)], c.pieces[size_t(h)].frame.size()), Qt::IntersectClip);
        }
        p.fillRect(QRectF(origins[i], c.pieces[i].frame.size()), colourOf(i));
        p.restore();
      }
    }
    const QImage drawn = renderView(&canvas, c.scale);
    ASSERT_EQ(drawn.size(), straight.size());
    EXPECT_EQ(differingPixels(drawn, straight), 0);
  }
}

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
  box->layer().setCornerRadius(20);
  box->layer().setBorderWidth(2);
  box->layer().setBorderColor(Qt::red);
  auto* fill = new View(QRectF(-10, -10, 60, 60));
  fill->setBackgroundColor(Qt::green);
  box->addSubview(fill);
  canvas.addSubview(box);
  const QImage img = renderView(&canvas, 2);
  EXPECT_EQ(at(img, 1, 1).alpha(), 0) << "the corner is cut";
  EXPECT_EQ(at(img, 40, 40), QColor(Qt::green));
  EXPECT_EQ(at(img, 40, 1), QColor(Qt::red)) << "the border covers the subview";
}

// A view that draws on its own: the renderer cannot know what reaches its corners.
class OwnDrawnView : public View {
 public:
  using View::View;
  void drawRect(QPainter&, const QRectF&) override {}
};
class OwnDrawnButton : public Button {
 public:
  void drawRect(QPainter& p, const QRectF& rect) override { Button::drawRect(p, rect); }
};
// Notes whether it was drawn inside a clip by a path.
class ClipProbe : public View {
 public:
  using View::View;
  void drawRect(QPainter&, const QRectF&) override { insidePathClip = drawingInsidePathClip(); }
  bool insidePathClip = false;
};

// A rounded view that clips looks the same, pixel for pixel, as one that draws on its own
// (which always clips to its rounded outline), whether what it holds keeps clear of its
// corners (a button's title, a label and a picture in the middle, on and off the grid) or
// not (a label in a corner, a subview filling it, a bar across it, a background picture):
// where nothing reaches the corners the square clip cuts nothing the rounded one would, and
// where something does the corners are cut. Only the former is drawn without the rounded
// clip.
TEST(Render, ARoundedClipLooksTheSameWhetherOrNotItsContentsKeepClearOfTheCorners) {
  QImage pattern(7, 5, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) pattern.setPixelColor(x, y, QColor::fromHsv((x * 5 + y * 3) % 11 * 32, 200, 220));
  const Image picture(pattern, 2);
  const auto label = [](View& v, const QRectF& frame) {
    auto* text = new Label(QStringLiteral("兑换"));
    text->setFont(TextMetrics::shared().font(13));
    text->setTextColor(Qt::white);
    text->setTextAlignment(TextAlignment::Center);
    text->setFrame(frame);
    v.addSubview(text);
  };
  // A button with a white title in the font of the points lists' buttons.
  const auto titled = [](const QString& title) {
    return [title](View& v) {
      auto& b = static_cast<Button&>(v);
      b.titleLabel()->setFont(TextMetrics::shared().font(13));
      b.setTitle(title);
      b.setTitleColor(Qt::white);
    };
  };
  struct Case {
    const char* name;
    bool button;
    QRectF frame;
    double scale;
    std::function<void(View&)> fill;
    bool clearOfCorners;
  };
  const Case cases[] = {
      {"a button's title", true, QRectF(6, 4, 64, 28), 2, titled(QStringLiteral("兑换")), true},
      {"a button's title off the grid", true, QRectF(6.3, 4.45, 63.5, 27.9), 3, titled(QStringLiteral("去完善")), true},
      {"a label and a picture in the middle", false, QRectF(5.5, 3.25, 60, 30), 2,
       [&](View& v) {
         label(v, QRectF(18.4, 6.3, 28, 18));
         auto* image = new ImageView(picture);
         image->setFrame(QRectF(7.3, 11.6, 10.5, 7.5));
         v.addSubview(image);
       },
       true},
      {"a label in a corner", false, QRectF(6, 4, 60, 30), 2, [&](View& v) { label(v, QRectF(-4, -5, 30, 18)); },
       false},
      {"a subview filling it", false, QRectF(6, 4, 60, 30), 2,
       [](View& v) {
         auto* inside = new View(v.bounds());
         inside->setBackgroundColor(Qt::blue);
         v.addSubview(inside);
       },
       false},
      {"a bar across it", false, QRectF(6, 4, 60, 30), 2,
       [](View& v) {
         auto* bar = new View(QRectF(-2, 1, 64, 28));
         bar->setBackgroundColor(Qt::blue);
         v.addSubview(bar);
       },
       false},
      {"a button's background picture", true, QRectF(6, 4, 64, 28), 2,
       [&](View& v) {
         auto& b = static_cast<Button&>(v);
         b.setBackgroundImage(picture);
         b.titleLabel()->setFont(TextMetrics::shared().font(13));
         b.setTitle(QStringLiteral("兑换"));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto draw = [&c](bool ownDrawn) {
      View canvas(QRectF(0, 0, 80, 40));
      canvas.setBackgroundColor(Qt::white);
      View* rounded = c.button ? (ownDrawn ? new OwnDrawnButton : new Button)
                               : (ownDrawn ? new OwnDrawnView(c.frame) : new View(c.frame));
      rounded->setFrame(c.frame);
      rounded->setBackgroundColor(QColor(243, 156, 17));
      rounded->layer().setCornerRadius(6);
      rounded->setClipsToBounds(true);
      canvas.addSubview(rounded);
      c.fill(*rounded);
      auto* probe = new ClipProbe(QRectF(c.frame.width() / 2, c.frame.height() / 2, 1, 1));
      rounded->addSubview(probe);
      const QImage img = renderView(&canvas, c.scale);
      EXPECT_EQ(probe->insidePathClip, ownDrawn || !c.clearOfCorners);
      return img;
    };
    const QImage drawn = draw(false), clipped = draw(true);
    ASSERT_EQ(drawn.size(), clipped.size());
    EXPECT_EQ(differingPixels(drawn, clipped), 0);
    // Both cut the corners.
    const QPoint corner((c.frame.topLeft() * c.scale).toPoint() + QPoint(1, 1));
    EXPECT_EQ(at(clipped, corner.x(), corner.y()), QColor(Qt::white));
  }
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
  card->layer().setShadowOpacity(1);
  card->layer().setShadowOffset(QSizeF(0, 3));
  card->layer().setShadowRadius(2);
  canvas.addSubview(card);
  const QImage img = renderView(&canvas, 2);
  EXPECT_EQ(at(img, 21, 21).alpha(), 0) << "outside the circle";
  EXPECT_EQ(at(img, 40, 40), QColor(Qt::blue));
  EXPECT_GT(at(img, 90, 63).alpha(), 100) << "the shadow shows below the card";
  EXPECT_EQ(at(img, 90, 40), QColor(Qt::white));
}

// Shadows are blurred once per look and kept: a shadow of the same look elsewhere shows
// the same pixels in its own place, and a shadow of another colour, blur or size never
// shows a kept one.
TEST(Render, KeptShadowsAreReusedOnlyForTheSameLook) {
  const auto shadowed = [](View& canvas, const QRectF& frame, const QColor& color, double radius) {
    auto* card = new View(frame);
    card->setBackgroundColor(Qt::white);
    card->layer().setShadowColor(color);
    card->layer().setShadowOpacity(1);
    card->layer().setShadowOffset(QSizeF(0, 3));
    card->layer().setShadowRadius(radius);
    canvas.addSubview(card);
  };
  View twice(QRectF(0, 0, 100, 40));
  shadowed(twice, QRectF(10, 5, 20, 20), Qt::red, 2);
  shadowed(twice, QRectF(60, 5, 20, 20), Qt::red, 2);
  const QImage both = renderView(&twice, 2);
  EXPECT_EQ(both.copy(0, 0, 100, 80), both.copy(100, 0, 100, 80)) << "the same look in two places";
  EXPECT_GT(at(both, 40, 57).red(), 100);

  struct Case {
    const char* name;
    QRectF frame;
    QColor color;
    double radius;
  };
  const Case cases[] = {
      {"another colour", QRectF(10, 5, 20, 20), Qt::blue, 2},
      {"a wider blur", QRectF(10, 5, 20, 20), Qt::red, 6},
      {"another size", QRectF(10, 5, 26, 20), Qt::red, 2},
      {"half a point over", QRectF(10.25, 5, 20, 20), Qt::red, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View kept(QRectF(0, 0, 50, 40));
    shadowed(kept, QRectF(10, 5, 20, 20), Qt::red, 2);
    View other(QRectF(0, 0, 50, 40));
    shadowed(other, c.frame, c.color, c.radius);
    const QImage a = renderView(&kept, 2), b = renderView(&other, 2);
    EXPECT_NE(a, b);
  }
  View blue(QRectF(0, 0, 50, 40));
  shadowed(blue, QRectF(10, 5, 20, 20), Qt::blue, 2);
  const QColor below = at(renderView(&blue, 2), 40, 57);
  EXPECT_GT(below.blue(), 100);
  EXPECT_EQ(below.red(), 0);
  View wide(QRectF(0, 0, 50, 40));
  shadowed(wide, QRectF(10, 5, 20, 20), Qt::red, 6);
  EXPECT_GT(at(renderView(&wide, 2), 40, 70).alpha(), at(both, 40, 70).alpha()) << "the wider blur reaches further";
}

// A picture that covers its view opaquely hides the middle of the view's shadow: the
// shadow is not drawn there, and every picture shows exactly what the whole shadow under
// it shows (a view that claims nothing draws the whole shadow).
class RenderUnclaimedImageView : public ImageView {
 public:
  using ImageView::ImageView;
  QRectF opaqueContentRect(const QPainter&, const QRectF&) const override { return {}; }
};

TEST(Render, APictureCoveringItsViewOpaquelyLooksTheSameOverItsShadow) {
  const auto art = [](bool withHole) {
    return Image::vector(QSizeF(21, 28), 2, [withHole](QPainter& p, const QRectF& r) {
      p.fillRect(r, QColor(40, 120, 200));
      p.fillRect(QRectF(r.x() + 3, r.y() + 4, r.width() / 2, r.height() / 3), QColor(230, 200, 60));
      if (withHole) {
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(QRectF(r.center(), QSizeF(3, 3)), Qt::transparent);
      }
    });
  };
  QImage rgb(30, 30, QImage::Format_RGB32);
  rgb.fill(QColor(200, 60, 60));
  struct Case {
    const char* name;
    Image image;
    ContentMode mode;
    double alpha;
    bool claims;  // the view says its middle is covered (after a first frame)
  };
  const Case cases[] = {
      {"drawn art filling the view", art(false), ContentMode::ScaleToFill, 1, true},
      {"drawn art fitted inside", art(false), ContentMode::ScaleAspectFit, 1, true},
      {"drawn art filled beyond", art(false), ContentMode::ScaleAspectFill, 1, true},
      {"drawn art with a clear spot", art(true), ContentMode::ScaleToFill, 1, false},
      {"pixels without alpha", Image(rgb, 2), ContentMode::ScaleToFill, 1, true},
      {"a translucent view", art(false), ContentMode::ScaleToFill, 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scene = [&c](ImageView* cover) {
      auto canvas = std::make_unique<View>(QRectF(0, 0, 60, 70));
      canvas->setBackgroundColor(QColor(250, 250, 240));
      cover->setFrame(QRectF(10.3, 6.6, 30.5, 40.25));
      cover->setImage(c.image);
      cover->setContentMode(c.mode);
      cover->setAlpha(c.alpha);
      cover->layer().setShadowOpacity(0.6);
      cover->layer().setShadowOffset(QSizeF(0, 3));
      cover->layer().setShadowRadius(1.2);
      QPainterPath path;
      path.addRect(cover->bounds());
      cover->layer().setShadowPath(path);
      canvas->addSubview(cover);
      return canvas;
    };
    auto* cover = new ImageView;
    const auto ours = scene(cover);
    const auto whole = scene(new RenderUnclaimedImageView);
    const QImage first = renderView(ours.get(), 2);
    const QImage second = renderView(ours.get(), 2);
    QImage probe(120, 140, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    painter.scale(2, 2);
    EXPECT_EQ(!cover->opaqueContentRect(painter, cover->bounds()).isEmpty(), c.claims);
    const QImage reference = renderView(whole.get(), 2);
    EXPECT_EQ(first, reference);
    EXPECT_EQ(second, reference);
  }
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

// The blur written plainly, pixel by pixel: three passes, each down the columns then
// across the rows, of a box of half-width radius / 2 with zeros beyond the edges.
QImage referenceBlur(QImage img, int radius) {
  const int w = img.width(), h = img.height(), r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    for (int across = 0; across < 2; ++across) {
      const QImage src = img.copy();
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          int sum[4] = {0, 0, 0, 0};
          for (int d = -r; d <= r; ++d) {
            const int sx = across ? x + d : x, sy = across ? y : y + d;
            if (sx < 0 || sx >= w || sy < 0 || sy >= h) continue;
            const quint32 v = reinterpret_cast<const quint32*>(src.constScanLine(sy))[sx];
            for (int c = 0; c < 4; ++c) sum[c] += int((v >> (8 * c)) & 0xff);
          }
          quint32 out = 0;
          for (int c = 0; c < 4; ++c) out |= quint32(sum[c] / (2 * r + 1)) << (8 * c);
          reinterpret_cast<quint32*>(img.scanLine(y))[x] = out;
        }
      }
    }
  }
  return img;
}

TEST(Render, BlurMatchesThePlainBoxPassesOnEverySizeAndRowPitch) {
  // Premultiplied noise (alpha at least each colour), so a pixel mixed up with another,
  // a channel shifted or an edge handled differently shows.
  auto noise = [](int w, int h, quint32 seed) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const int a = int(seed >> 24), c = a ? int((seed >> 8) & 0xffff) % (a + 1) : 0;
        img.setPixel(x, y, qRgba(c, c / 2, a - c / 3, a));
      }
    }
    return img;
  };
  struct Case {
    int w, h, radius;
  };
  for (const Case& c : {Case{1, 1, 6}, Case{2, 30, 9}, Case{37, 23, 5}, Case{64, 3, 1}, Case{19, 41, 20}, Case{3, 4, 8200}}) {
    SCOPED_TRACE(QStringLiteral("%1x%2 r%3").arg(c.w).arg(c.h).arg(c.radius).toStdString());
    QImage img = noise(c.w, c.h, quint32(c.w * 31 + c.h));
    const QImage expected = referenceBlur(img, c.radius);
    blurImage(img, c.radius);
    EXPECT_EQ(img, expected);
  }
  // Rows further apart than their pixels (an image over a wider buffer).
  const QImage source = noise(13, 11, 7);
  std::vector<uchar> buffer(size_t(20 * 4 * 11), 0xab);
  QImage padded(buffer.data(), 13, 11, 20 * 4, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 11; ++y) std::memcpy(padded.scanLine(y), source.constScanLine(y), 13 * 4);
  blurImage(padded, 4);
  EXPECT_EQ(padded, referenceBlur(source, 4));
  QImage untouched = source;
  blurImage(untouched, 0);
  EXPECT_EQ(untouched, source) << "no radius, no blur";
}

// A picture halved for a window of half its pixels (the phone's screen on a desktop of ratio
// 1) is, in any part, what the painter's smoothed draw of the whole picture gives there, and
// nothing beside the part changes: parts of the whole width, of one pixel, at an odd column
// and one short of two runs of the pixels halved at once, along the last row and column, and
// one that reaches past the picture.
TEST(Render, AHalvedPictureIsThePaintersSmoothedDrawInEveryPart) {
#if defined(__x86_64__) || defined(__i386__)
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "the painter's own draw halves pictures on this processor";
#else
  GTEST_SKIP() << "the painter's own draw halves pictures on this processor";
#endif
  ASSERT_TRUE(HalfScale::available()) << "it gave other pixels than the painter on its sample";
  QImage in(2 * 101, 2 * 37, QImage::Format_ARGB32_Premultiplied);
  quint32 seed = 11;
  for (int y = 0; y < in.height(); ++y) {
    for (int x = 0; x < in.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int a = (seed >> 30) == 0 ? 255 : int(seed >> 24), c = a ? int((seed >> 8) & 0xffff) % (a + 1) : 0;
      in.setPixel(x, y, qRgba(c, a - c, c / 2, a));
    }
  }
  QImage painted(in.size() / 2, QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::transparent);
  {
    QPainter p(&painted);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(painted.rect()), in);
  }
  const QRgb untouched = qRgba(1, 2, 3, 4);
  for (const QRect& part : {painted.rect(), QRect(0, 0, 1, 1), QRect(3, 5, 15, 2), QRect(100, 0, 1, 37),
                            QRect(1, 36, 99, 1), QRect(90, 10, 30, 40)}) {
    SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height()).toStdString());
    QImage out(painted.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(untouched);
    HalfScale::draw(in, out, part);
    int wrong = 0, changedBeside = 0;
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        const QRgb got = out.pixel(x, y);
        if (part.contains(x, y)) wrong += got != painted.pixel(x, y);
        else changedBeside += got != untouched;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(changedBeside, 0);
  }
}

TEST(Render, BlurViewInsideAClipShowsTheSamePixelsAndNothingOutside) {
  // Stripes behind a blur that reaches far above a clipping parent's top: inside the clip
  // the pixels are those of the unclipped blur, above it the stripes stay untouched.
  auto build = [](bool clip) {
    auto* canvas = new View(QRectF(0, 0, 60, 80));
    canvas->setBackgroundColor(Qt::white);
    for (int i = 0; i < 8; ++i) {
      auto* stripe = new View(QRectF(0, i * 10, 60, 5));
      stripe->setBackgroundColor(QColor(i * 30, 0, 255 - i * 30));
      canvas->addSubview(stripe);
    }
    auto* parent = new View(QRectF(0, 30, 60, 50));
    parent->setClipsToBounds(clip);
    canvas->addSubview(parent);
    auto* blur = new BlurView(BlurView::Style::Dark);
    blur->setFrame(QRectF(0, -30, 60, 60));
    blur->setBlurRadius(6);
    parent->addSubview(blur);
    return canvas;
  };
  std::unique_ptr<View> clipped(build(true)), whole(build(false)), sharp(build(false));
  sharp->subviews().last()->setHidden(true);
  const QImage a = renderView(clipped.get(), 2), b = renderView(whole.get(), 2), c = renderView(sharp.get(), 2);
  EXPECT_EQ(a.copy(0, 60, 120, 100), b.copy(0, 60, 120, 100));
  EXPECT_EQ(a.copy(0, 0, 120, 60), c.copy(0, 0, 120, 60));
  EXPECT_NE(b.copy(0, 0, 120, 60), c.copy(0, 0, 120, 60)) << "unclipped, the blur covers the top too";
}

TEST(Render, RoundedClipsInsideGroupsAndMasksAwayFromTheOrigin) {
  // Off-screen passes cover only the view's own area: what it draws must land where it
  // would without one, overflowing subviews included.
  View canvas(QRectF(0, 0, 100, 60));
  canvas.setBackgroundColor(Qt::white);
  auto* group = new View(QRectF(10, 10, 20, 20));
  group->setAlpha(0.5);
  auto* inside = new View(QRectF(0, 0, 20, 20));
  inside->setBackgroundColor(Qt::red);
  auto* overflow = new View(QRectF(25, 0, 10, 10));  // outside the group's bounds
  overflow->setBackgroundColor(Qt::red);
  group->addSubview(inside);
  group->addSubview(overflow);
  canvas.addSubview(group);
  auto* rounded = new View(QRectF(60, 10, 30, 30));
  rounded->setAlpha(0.5);
  rounded->setClipsToBounds(true);
  rounded->layer().setCornerRadius(15);
  auto* fill = new View(QRectF(0, 0, 30, 30));
  fill->setBackgroundColor(Qt::blue);
  rounded->addSubview(fill);
  canvas.addSubview(rounded);
  auto* masked = new View(QRectF(10, 40, 20, 20));
  masked->setBackgroundColor(Qt::green);
  auto mask = std::make_shared<ShapeLayer>();
  mask->frame = QRectF(0, 0, 20, 20);
  mask->path.addEllipse(QRectF(0, 0, 20, 20));
  masked->layer().maskLayer = mask;
  canvas.addSubview(masked);
  const QImage img = renderView(&canvas, 2);
  EXPECT_NEAR(at(img, 40, 40).green(), 127, 2) << "group at half alpha";
  EXPECT_NEAR(at(img, 75, 30).green(), 127, 2) << "its overflowing subview is drawn too";
  EXPECT_EQ(at(img, 121, 21), QColor(Qt::white)) << "rounded corner cut inside a group";
  EXPECT_NEAR(at(img, 150, 50).red(), 127, 2);
  EXPECT_EQ(at(img, 21, 81), QColor(Qt::white)) << "the mask layer cuts the corner";
  EXPECT_EQ(at(img, 40, 100), QColor(Qt::green));
  // The rounded edge is antialiased: partly covered pixels blend.
  int blended = 0;
  for (int x = 120; x < 180; ++x) blended += at(img, x, 22).red() > 140 && at(img, x, 22).red() < 250;
  EXPECT_GT(blended, 0);
}

TEST(Render, AnOpaqueShapeMaskCutsAsItsOutlineWouldAndAnyOtherKeepsItsAlpha) {
  // Turned, as the player's cover turns under its round mask.
  auto masked = [](const std::function<void(View*)>& mask) {
    View canvas(QRectF(0, 0, 40, 40));
    canvas.setBackgroundColor(Qt::white);
    auto* cover = new View(QRectF(5, 5, 30, 30));
    cover->setBackgroundColor(Qt::blue);
    cover->setTransform(QTransform().rotate(30));
    auto* stripe = new View(QRectF(0, 10, 30, 10));
    stripe->setBackgroundColor(Qt::red);
    cover->addSubview(stripe);
    mask(cover);
    canvas.addSubview(cover);
    return renderView(&canvas, 2);
  };
  QPainterPath oval;
  oval.addEllipse(QRectF(0, 0, 30, 30));
  const QImage byLayer = masked([&](View* v) {
    auto shape = std::make_shared<ShapeLayer>();
    shape->frame = QRectF(0, 0, 30, 30);
    shape->path = oval;
    v->layer().maskLayer = shape;
  });
  const QImage byPath = masked([&](View* v) { v->layer().maskPath = oval; });
  EXPECT_LE(UiDriver::compareImages(byPath, byLayer, 8).differing, 0);
  EXPECT_EQ(at(byLayer, 12, 12), QColor(Qt::white)) << "the corner is cut";
  // A half-transparent fill masks at half strength.
  const QImage half = masked([&](View* v) {
    auto shape = std::make_shared<ShapeLayer>();
    shape->frame = QRectF(0, 0, 30, 30);
    shape->path = oval;
    shape->fillColor = QColor(0, 0, 0, 128);
    v->layer().maskLayer = shape;
  });
  EXPECT_NEAR(at(half, 40, 25).blue(), 255, 2);
  EXPECT_NEAR(at(half, 40, 25).red(), 127, 3) << "white behind shows through the half mask";
}

TEST(Render, AClippingViewDrawsNoSubviewWhollyOutsideItsBounds) {
  struct Counting : View {
    using View::View;
    int draws = 0;
    void drawRect(QPainter&, const QRectF&) override { ++draws; }
  };
  View canvas(QRectF(0, 0, 100, 100));
  canvas.setClipsToBounds(true);
  auto* inside = new Counting(QRectF(10, 10, 30, 30));
  auto* outside = new Counting(QRectF(150, 0, 30, 30));     // a page scrolled away
  auto* overhanging = new Counting(QRectF(90, 0, 30, 30));  // partly in
  auto* shadowed = new Counting(QRectF(105, 0, 20, 20));    // out, its shadow in
  shadowed->layer().setShadowOpacity(1);
  shadowed->layer().setShadowOffset(QSizeF(-20, 0));
  for (View* v : {static_cast<View*>(inside), static_cast<View*>(outside), static_cast<View*>(overhanging),
                  static_cast<View*>(shadowed)})
    canvas.addSubview(v);
  renderView(&canvas, 1);
  EXPECT_EQ(inside->draws, 1);
  EXPECT_EQ(outside->draws, 0);
  EXPECT_EQ(overhanging->draws, 1);
  EXPECT_EQ(shadowed->draws, 1);
}

TEST(Render, AViewInsideAClippingViewDrawsNoSubviewThatTheClipHidesWholly) {
  struct Counting : View {
    using View::View;
    int draws = 0;
    void drawRect(QPainter&, const QRectF&) override { ++draws; }
  };
  // A strip that clips, holding a wide content view that does not, scrolled by 200: the
  // content view's titles left of the strip or right of it show nothing.
  View strip(QRectF(0, 0, 100, 40));
  strip.setClipsToBounds(true);
  strip.setBounds(QRectF(200, 0, 100, 40));
  auto* content = new View(QRectF(0, 0, 1000, 40));
  strip.addSubview(content);
  auto* before = new Counting(QRectF(20, 0, 50, 40));
  auto* shown = new Counting(QRectF(220, 0, 50, 40));
  auto* overhanging = new Counting(QRectF(280, 0, 50, 40));
  auto* after = new Counting(QRectF(400, 0, 50, 40));
  auto* turned = new Counting(QRectF(320, 0, 50, 40));  // out, but turned back into the strip
  turned->setTransform(QTransform().translate(-60, 0));
  for (View* v : {static_cast<View*>(before), static_cast<View*>(shown), static_cast<View*>(overhanging),
                  static_cast<View*>(after), static_cast<View*>(turned)})
    content->addSubview(v);
  // Deeper still: a view inside a title that lies out of the strip is not drawn either.
  auto* deep = new Counting(QRectF(0, 0, 10, 10));
  after->addSubview(deep);
  renderView(&strip, 1);
  EXPECT_EQ(before->draws, 0);
  EXPECT_EQ(shown->draws, 1);
  EXPECT_EQ(overhanging->draws, 1);
  EXPECT_EQ(after->draws, 0);
  EXPECT_EQ(deep->draws, 0);
  EXPECT_EQ(turned->draws, 1);
}

TEST(Render, AClippingLayerClipsItsShadow) {
  View canvas(QRectF(0, 0, 40, 40));
  canvas.setBackgroundColor(Qt::white);
  auto* card = new View(QRectF(10, 5, 20, 20));
  card->setBackgroundColor(Qt::white);
  card->layer().setShadowOpacity(1);
  card->layer().setShadowOffset(QSizeF(0, 4));
  canvas.addSubview(card);
  EXPECT_LT(at(renderView(&canvas, 2), 40, 55).red(), 200) << "shadow below the card";
  card->setClipsToBounds(true);
  EXPECT_EQ(at(renderView(&canvas, 2), 40, 55), QColor(Qt::white));
}

TEST(Render, LayerLookChangesAskForARedraw) {
  int requests = 0;
  Window::setDisplayRequestHandler([&] { ++requests; });
  View view(QRectF(0, 0, 10, 10));
  Layer& layer = view.layer();
  renderView(&view, 1);
  EXPECT_FALSE(layer.needsDisplay()) << "drawing clears the mark";
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"corner radius", [&] { layer.setCornerRadius(4); }},
      {"border width", [&] { layer.setBorderWidth(1); }},
      {"border colour", [&] { layer.setBorderColor(Qt::red); }},
      {"shadow colour", [&] { layer.setShadowColor(Qt::blue); }},
      {"shadow offset", [&] { layer.setShadowOffset(QSizeF(1, 1)); }},
      {"shadow opacity", [&] { layer.setShadowOpacity(0.5); }},
      {"shadow radius", [&] { layer.setShadowRadius(6); }},
      {"shadow path", [&] { layer.setShadowPath(QPainterPath(QPointF(1, 1))); }},
      {"opacity", [&] { layer.setOpacity(0.5); }},
  };
  for (const auto& [name, change] : changes) {
    const int before = requests;
    change();
    EXPECT_EQ(requests, before + 1) << name;
    EXPECT_TRUE(layer.needsDisplay()) << name;
    renderView(&view, 1);
    change();  // the same value again: nothing to redraw
    EXPECT_EQ(requests, before + 1) << name;
    EXPECT_FALSE(layer.needsDisplay()) << name;
  }
  Window::setDisplayRequestHandler({});
}

// ---- the screen's chrome: status bar and keyboard

// A screen of one colour (a mid green by default, on which either ink reads).
class DarkScreen : public ViewController {
 public:
  explicit DarkScreen(StatusBarStyle style, QColor ground = QColor(37, 191, 160)) : m_style(style), m_ground(ground) {}
  void loadView() override {
    ViewController::loadView();
    view()->setBackgroundColor(m_ground);
  }
  StatusBarStyle preferredStatusBarStyle() const override { return m_style; }
  StatusBarStyle m_style;
  QColor m_ground;
};

// The ink of the status bar's time and battery over a ground of one colour: +1 white,
// -1 black, 0 none (no pixel of the band stands far from the ground).
int statusBarInk(const QImage& screen, const QColor& ground = QColor(37, 191, 160)) {
  int light = 0, dark = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < screen.width(); ++x) {
      const int g = qGray(screen.pixel(x, y));
      if (std::abs(g - qGray(ground.rgb())) < 90) continue;
      light += g > 200;
      dark += g < 50;
    }
  return light > 20 && light > dark ? 1 : dark > 20 ? -1 : 0;
}

TEST_F(UiTest, TheStatusBarFollowsTheShownControllersPreferredStyle) {
  auto* nav = new NavigationController(new DarkScreen(StatusBarStyle::Default));
  nav->setNavigationBarHidden(true, false);
  ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  EXPECT_EQ(statusBarInk(driver->render()), -1) << "dark text by default";
  nav->pushViewController(new DarkScreen(StatusBarStyle::Light), false);
  driver->settle();
  EXPECT_EQ(statusBarInk(driver->render()), 1) << "the navigation controller's top screen decides";
  auto* player = new DarkScreen(StatusBarStyle::Default);
  nav->presentViewController(player, false);
  driver->settle();
  EXPECT_EQ(statusBarInk(driver->render()), -1) << "a presented screen decides over its presenter";
  player->m_style = StatusBarStyle::Light;
  player->setNeedsStatusBarAppearanceUpdate();
  EXPECT_EQ(statusBarInk(driver->render()), 1);
  // A controller that prefers no style of its own shows the app-wide one.
  player->dismissViewController(false);
  nav->pushViewController(new ViewController, false);
  nav->topViewController()->view()->setBackgroundColor(QColor(37, 191, 160));
  driver->settle();
  EXPECT_EQ(statusBarInk(driver->render()), -1);
  StatusBar::setStyle(StatusBarStyle::Light);
  EXPECT_EQ(statusBarInk(driver->render()), 1);
  StatusBar::setStyle(StatusBarStyle::Default);
  ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
}

// A navigation controller showing its bar in the black style gives the status bar the light
// ink, whatever its top screen prefers; hidden, or in the default style, the top screen decides.
TEST_F(UiTest, ABlackNavigationBarWearsTheLightStatusBar) {
  auto* nav = new NavigationController(new DarkScreen(StatusBarStyle::Default));
  ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  const auto shownStyle = [&] { return ViewController::statusBarStyleFor(window.get()); };
  EXPECT_EQ(shownStyle(), StatusBarStyle::Default) << "a default bar: the top screen's style";
  nav->navigationBar()->setBarStyle(NavigationBar::BarStyle::Black);
  driver->settle();
  EXPECT_EQ(shownStyle(), StatusBarStyle::Light) << "a black bar: light ink";
  EXPECT_EQ(statusBarInk(driver->render(), QColor(Qt::black)), 1);
  nav->setNavigationBarHidden(true, false);
  driver->settle();
  EXPECT_EQ(shownStyle(), StatusBarStyle::Default) << "the bar hidden: the top screen decides again";
  ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
}

// A style whose ink would vanish into the ground under the bar gives way to the other ink:
// white over a white sheet or a pale banner turns dark, dark over a page at night turns
// white; on a ground where both read the style holds.
TEST_F(UiTest, TheStatusBarInkStandsOutFromTheGroundUnderIt) {
  struct Case {
    StatusBarStyle style;
    QColor ground;
    int ink;
  };
  const Case cases[] = {
      {StatusBarStyle::Light, Qt::white, -1},
      {StatusBarStyle::Light, QColor(0xE6, 0xF2, 0xEE), -1},
      {StatusBarStyle::Light, QColor(37, 191, 160), 1},
      {StatusBarStyle::Default, QColor(0x1E, 0x1E, 0x1E), 1},
      // Dark ink at 2.3:1 on a dim ground (a dark photo, a dimmed sheet) gives way to white.
      {StatusBarStyle::Default, QColor(0x4A, 0x4A, 0x4A), 1},
      // Black on the theme green reads well (9:1) and stays.
      {StatusBarStyle::Default, QColor(37, 191, 160), -1},
      {StatusBarStyle::Default, Qt::black, 1},
      {StatusBarStyle::Default, Qt::white, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground.name().toStdString());
    auto* screen = new DarkScreen(c.style, c.ground);
    ViewController::setRootViewController(window.get(), screen);
    driver->settle();
    const QImage shown = driver->render();
    EXPECT_EQ(statusBarInk(shown, c.ground), c.ink);
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

// ---- text that does not fit

// The columns of `image` (at scale 2) that hold ink: any pixel darker than light grey.
QList<int> inkedColumns(const QImage& image) {
  QList<int> columns;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qAlpha(image.pixel(x, y)) > 60 && qGray(image.pixel(x, y)) < 200) {
        columns.append(x);
        break;
      }
  return columns;
}

// Text wider than its box is cut at a character boundary, and ends with "…" unless its
// label asks to be clipped: a label in either mode never draws past its box, a button's
// title and a text field that is not being edited are cut as a label is (the field shows
// the start of its text even when it is right-aligned).
TEST_F(UiTest, TextThatDoesNotFitIsCutAtACharacterBoundary) {
  const QString text = QStringLiteral("一二三四五六七八九十");
  const QFont font = TextMetrics::shared().font(17);
  // Five and a half characters wide: a character cut at the edge would leave ink in the
  // last half character.
  const QRectF box(20, 40, 17 * 5.5, 30);
  const auto label = [&](LineBreakMode mode, TextAlignment alignment) {
    auto* l = new Label(text);
    l->setFont(font);
    l->setLineBreakMode(mode);
    l->setTextAlignment(alignment);
    l->setFrame(QRectF(QPointF(), box.size()));
    root->addSubview(l);
    return l;
  };
  for (const LineBreakMode mode : {LineBreakMode::TruncateTail, LineBreakMode::Clip, LineBreakMode::CharWrap}) {
    Label* l = label(mode, TextAlignment::Left);
    const QList<int> ink = inkedColumns(renderView(l, 2));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.last(), int(box.width() * 2)) << int(mode);
    if (mode != LineBreakMode::TruncateTail) {
      EXPECT_LE(ink.last(), 17 * 5 * 2) << "whole characters only, nothing of the sixth: " << int(mode);
    }
  }

  auto* button = new Button(Button::Type::Custom);
  button->setTitle(text);
  button->setTitleColor(Qt::black);
  button->titleLabel()->setFont(font);
  button->setFrame(QRectF(QPointF(), box.size()));
  root->addSubview(button);
  driver->settle();
  Label* cutLabel = label(LineBreakMode::TruncateTail, TextAlignment::Center);
  cutLabel->setFrame(button->titleLabel()->frame());
  EXPECT_TRUE(renderView(button->titleLabel(), 2) == renderView(cutLabel, 2)) << "the title ends with \"…\" at its tail";

  auto* field = new TextField;
  field->setText(text);
  field->setFont(font);
  field->setTextAlignment(TextAlignment::Right);
  field->setFrame(QRectF(QPointF(), box.size()));
  root->addSubview(field);
  Label* right = label(LineBreakMode::TruncateTail, TextAlignment::Right);
  right->setFrame(QRectF(2, 0, box.width() - 2, box.height()));
  driver->settle();
  const QImage fieldImage = renderView(field, 2);
  const QImage labelImage = renderView(right, 2);
  EXPECT_TRUE(fieldImage.copy(4, 0, labelImage.width(), labelImage.height()) == labelImage)
      << "the field shows its start, cut at the tail";
}

// The caret of an empty field being edited lies before the placeholder's first character,
// not on it; typed text wider than the field moves so that the caret stays in view.
TEST_F(UiTest, TheCaretStaysOffTheTextAndInView) {
  auto* field = new TextField;
  field->setFont(TextMetrics::shared().font(14));
  field->setPlaceholder(QStringLiteral("听单名称"));
  field->setPlaceholderColor(Qt::black);
  field->setTintColor(QColor(0, 0, 255));
  field->setFrame(QRectF(10, 100, 120, 50));
  root->addSubview(field);
  driver->settle();
  const auto columns = [](const QImage& image, auto test) {
    QList<int> out;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (test(image.pixelColor(x, y))) {
          out.append(x);
          break;
        }
    return out;
  };
  const auto caret = [](const QColor& c) { return c.alpha() > 200 && c.blue() > 200 && c.red() < 60; };
  const auto glyph = [](const QColor& c) { return c.alpha() > 60 && c.blue() < 120; };
  const QList<int> glyphColumns = columns(renderView(field, 2), glyph);
  ASSERT_TRUE(field->becomeFirstResponder());
  driver->settle();
  QImage shot = renderView(field, 2);
  QList<int> caretColumns = columns(shot, caret);
  ASSERT_FALSE(caretColumns.isEmpty());
  ASSERT_FALSE(glyphColumns.isEmpty());
  EXPECT_LT(caretColumns.last(), glyphColumns.first());
  EXPECT_GE(caretColumns.first(), 0) << "inside the field";

  field->insertText(QStringLiteral("一二三四五六七八九十一二三"));
  driver->settle();
  shot = renderView(field, 2);
  caretColumns = columns(shot, caret);
  ASSERT_FALSE(caretColumns.isEmpty()) << "the caret at the end of a long text is in view";
  EXPECT_LE(caretColumns.last(), 120 * 2);
}

// Hidden text shows small dots, not the text font's bullet, which is as wide as an
// ideograph; the caret keeps the font's height beside them.
TEST_F(UiTest, HiddenTextShowsSmallDots) {
  auto* field = new TextField;
  field->setFont(TextMetrics::shared().font(16));
  field->setSecureTextEntry(true);
  field->setText(QStringLiteral("secret"));
  field->setFrame(QRectF(10, 100, 200, 40));
  root->addSubview(field);
  driver->settle();
  const QList<int> ink = inkedColumns(renderView(field, 2));
  ASSERT_FALSE(ink.isEmpty());
  const double wide = (ink.last() - ink.first() + 1) / 2.0;
  EXPECT_LT(wide, 6 * 16 * 0.6) << "six dots, each well narrower than an ideograph";
  EXPECT_GT(wide, 6 * 16 * 0.25);
  int rows = 0;  // rows holding a dot's ink
  const QImage shot = renderView(field, 2);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (qAlpha(shot.pixel(x, y)) > 60 && qGray(shot.pixel(x, y)) < 200) {
        ++rows;
        break;
      }
  EXPECT_LT(rows / 2.0, 16 * 0.4) << "and are no taller";
}

// A window at or above the status bar's level lies over it (the in-app notification bar,
// an alert); the status bar lies over the windows below that level.
TEST_F(UiTest, TheStatusBarLiesBetweenTheWindowsBelowItsLevelAndThoseAbove) {
  root->setBackgroundColor(Qt::white);
  driver->settle();
  const auto statusBarInk = [&] {
    const QImage shot = driver->render(nullptr, 1);
    int dark = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (qGray(shot.pixel(x, y)) < 128) ++dark;
    return dark;
  };
  ASSERT_GT(statusBarInk(), 20) << "the clock and battery in black over the white screen";
  Window over;
  over.setFrame(QRectF(0, 0, 375, 667));
  over.setBackgroundColor(Qt::transparent);
  auto* bar = new View(QRectF(0, 0, 375, 64));
  bar->setBackgroundColor(Qt::white);
  over.addSubview(bar);
  over.setWindowHidden(false);
  driver->settle();
  EXPECT_GT(statusBarInk(), 20) << "a normal window lies under the status bar";
  over.setWindowLevel(kWindowLevelAlert);
  driver->settle();
  EXPECT_EQ(statusBarInk(), 0) << "at the alert level the window's bar covers it";
}

// A view that counts how often it is drawn.
class CountingView : public View {
 public:
  void drawRect(QPainter& painter, const QRectF& rect) override {
    ++draws;
    View::drawRect(painter, rect);
  }
  int draws = 0;
};

// The screen's ground shows wherever no window fills the screen, and the screen is as if
// the ground had been painted first, whether or not a window covers all of it.
TEST_F(UiTest, TheScreenIsAsItsGroundPaintedFirstAndTheWindowsOverIt) {
  auto* mark = new View(QRectF(10, 30, 40, 20));
  mark->setBackgroundColor(QColor(0, 0, 255, 128));
  root->addSubview(mark);
  const double scale = Device::profile().scale;
  const QSize pixels(int(std::ceil(Device::profile().width * scale)), int(std::ceil(Device::profile().height * scale)));
  // The screen as drawn equals the windows drawn over a red ground painted first.
  const auto expectAsOverItsGround = [&] {
    QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::red);
    {
      QPainter p(&expected);
      p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
      p.scale(scale, scale);
      drawScreen(p, false);
    }
    const QImage drawn = renderScreen(scale, false, Qt::red).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(differingPixels(drawn, expected), 0);
  };
  struct Case {
    const char* name;
    QColor background;
    QRectF frame;
  } cases[] = {
      {"opaque over the screen", Qt::white, QRectF(0, 0, 375, 667)},
      {"opaque off the pixel grid, beyond the screen", Qt::white, QRectF(-0.3, -0.2, 375.7, 667.5)},
      {"translucent", QColor(255, 255, 255, 100), QRectF(0, 0, 375, 667)},
      {"leaving a band", Qt::white, QRectF(0, 20.25, 375, 646.75)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->setBackgroundColor(c.background);
    window->setFrame(c.frame);
    driver->settle();
    expectAsOverItsGround();
  }
  // A clear window over the screen, its root view covering it or not.
  window->setBackgroundColor(Qt::transparent);
  window->setFrame(QRectF(0, 0, 375, 667));
  struct RootCase {
    const char* name;
    QColor background;
    double alpha;
    QRectF frame;
    double cornerRadius;
  } rootCases[] = {
      {"opaque root over the screen", Qt::white, 1, QRectF(0, 0, 375, 667), 0},
      {"opaque root off the pixel grid, beyond the screen", Qt::white, 1, QRectF(-0.3, -0.2, 375.7, 667.5), 0},
      {"translucent root", QColor(255, 255, 255, 100), 1, QRectF(0, 0, 375, 667), 0},
      {"see-through root", Qt::white, 0.5, QRectF(0, 0, 375, 667), 0},
      {"root leaving a band", Qt::white, 1, QRectF(0, 20.25, 375, 646.75), 0},
      {"rounded root", Qt::white, 1, QRectF(0, 0, 375, 667), 12},
  };
  for (const RootCase& c : rootCases) {
    SCOPED_TRACE(c.name);
    root->setBackgroundColor(c.background);
    root->setAlpha(c.alpha);
    root->setFrame(c.frame);
    root->layer().setCornerRadius(c.cornerRadius);
    driver->settle();
    expectAsOverItsGround();
  }
}

TEST_F(UiTest, WindowsUnderAnOpaqueWindowOverTheScreenAreNotDrawn) {
  auto* below = new CountingView;
  below->setFrame(QRectF(0, 0, 100, 100));
  below->setBackgroundColor(Qt::red);
  root->addSubview(below);
  Window cover;
  cover.setWindowLevel(kWindowLevelAlert);
  cover.setBackgroundColor(QColor(0, 0, 255, 128));
  cover.makeKeyAndVisible();
  driver->settle();

  struct Case {
    QColor background;
    double alpha;
    QRectF frame;
    bool drawnBelow;
  } cases[] = {
      {QColor(0, 0, 255, 128), 1, QRectF(0, 0, 375, 667), true},  // see-through colour
      {QColor(0, 0, 255), 0.5, QRectF(0, 0, 375, 667), true},      // see-through window
      {QColor(0, 0, 255), 1, QRectF(0, 20, 375, 647), true},       // leaves a band uncovered
      {QColor(0, 0, 255), 1, QRectF(0, 0, 375, 667), false},
  };
  for (const Case& c : cases) {
    cover.setBackgroundColor(c.background);
    cover.setAlpha(c.alpha);
    cover.setFrame(c.frame);
    below->draws = 0;
    const QImage screen = driver->render();
    EXPECT_EQ(below->draws > 0, c.drawnBelow) << c.frame.y() << " " << c.alpha;
    // What shows is the same either way: red shows through only when the cover lets it.
    const QColor corner = screen.pixelColor(30, 10 * Device::profile().scale);
    EXPECT_EQ(corner.red() > 60, c.drawnBelow) << corner.name().toStdString();
  }
  cover.setWindowHidden(true);
}

TEST_F(UiTest, TheKeyboardShowsAsAPanelWithKeysForTheFocusedField) {
  root->setBackgroundColor(Qt::white);
  auto* field = new TextField;
  field->setFrame(QRectF(20, 100, 300, 30));
  root->addSubview(field);
  driver->settle();
  const QImage before = driver->render(nullptr, 1);
  EXPECT_EQ(before.pixelColor(5, 600), QColor(Qt::white));
  field->becomeFirstResponder();
  driver->settle();
  ASSERT_TRUE(Keyboard::shared().isVisible());
  const QRectF kb = Keyboard::shared().frame();
  const QImage letters = driver->render(nullptr, 1);
  EXPECT_EQ(letters.pixelColor(1, int(kb.top()) + 2), QColor(0xd1, 0xd4, 0xd9)) << "the keyboard's grey panel";
  // Ten white letter keys across the first row, each with a dark letter on it.
  const int rowY = int(kb.top() + 42 + 8 + 8);
  int keys = 0;
  for (int x = 1; x < letters.width(); ++x)
    keys += letters.pixelColor(x, rowY) == QColor(Qt::white) && letters.pixelColor(x - 1, rowY) != QColor(Qt::white);
  EXPECT_EQ(keys, 10);
  int ink = 0;
  for (int y = int(kb.top()) + 50; y < int(kb.top()) + 92; ++y)
    for (int x = 0; x < 40; ++x) ink += qGray(letters.pixel(x, y)) < 100;
  EXPECT_GT(ink, 10) << "the q key has its letter";
  EXPECT_FALSE(driver->savePng(zq::test::outputDir(), QStringLiteral("keyboard-letters")).isEmpty());

  field->resignFirstResponder();
  field->setKeyboardType(TextField::KeyboardType::NumberPad);
  field->becomeFirstResponder();
  driver->settle();
  const QImage pad = driver->render(nullptr, 1);
  const QRectF padFrame = Keyboard::shared().frame();
  EXPECT_EQ(padFrame.height(), 216);
  EXPECT_EQ(pad.pixelColor(60, int(padFrame.top()) + 10), QColor(Qt::white)) << "the 1 key";
  EXPECT_EQ(pad.pixelColor(60, int(padFrame.bottom()) - 10), QColor(0xd1, 0xd4, 0xd9)) << "no key left of 0";
  EXPECT_FALSE(driver->savePng(zq::test::outputDir(), QStringLiteral("keyboard-numbers")).isEmpty());
  field->resignFirstResponder();
  driver->settle();
  EXPECT_EQ(driver->render(nullptr, 1).pixelColor(5, 600), QColor(Qt::white)) << "gone with the focus";
}

TEST(Render, MediumAndSemiboldWeightsDrawBetweenRegularAndBold) {
  auto& metrics = TextMetrics::shared();
  auto ink = [&](FontWeight weight) {
    QImage img(400, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    QPainter p(&img);
    metrics.drawText(p, QStringLiteral("墨鲸听书 Medium 中等"), metrics.font(24, weight), Qt::black, QPointF(2, 2));
    p.end();
    long sum = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) sum += 255 - qGray(img.pixel(x, y));
    return sum;
  };
  EXPECT_EQ(metrics.font(15, FontWeight::Medium).weight(), QFont::Medium);
  EXPECT_EQ(metrics.font(15, FontWeight::Semibold).weight(), QFont::DemiBold);
  EXPECT_EQ(metrics.font(15, true), metrics.font(15, FontWeight::Bold));
  const long regular = ink(FontWeight::Regular), medium = ink(FontWeight::Medium), semibold = ink(FontWeight::Semibold),
             bold = ink(FontWeight::Bold);
  EXPECT_LE(regular, medium);
  EXPECT_LT(medium, semibold);
  EXPECT_LE(semibold, bold);
  EXPECT_GT(semibold, regular * 11 / 10) << "semibold is visibly heavier than regular";
}

// A label's line is centred on its box and drawn whole when the box is lower than the
// line (a 16-point font in 15 points); clipsToBounds still cuts it to the box.
TEST(Render, ALabelLineOverflowsALowBoxEvenlyUnlessItClips) {
  struct Case {
    const char* name;
    bool inGroup;  // under a half-transparent parent, which is drawn apart
  };
  auto render = [](double boxHeight, bool inGroup, bool clips) {
    View canvas(QRectF(0, 0, 240, 60));
    canvas.setBackgroundColor(Qt::white);
    // The parent is the label's box: drawn apart, its area must still take the overflow.
    auto* parent = new View(QRectF(10, 30 - boxHeight / 2, 200, boxHeight));
    if (inGroup) {
      parent->setAlpha(0.5);
      parent->addSubview(new View(QRectF(0, 0, 1, 1)));
    }
    canvas.addSubview(parent);
    auto* label = new Label(QStringLiteral("国语 gjy"));
    label->setFont(TextMetrics::shared().font(16));
    label->setFrame(parent->bounds());  // centred on y = 30
    label->setClipsToBounds(clips);
    parent->addSubview(label);
    return renderView(&canvas, 2);
  };
  auto inkRows = [](const QImage& img) {
    int top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 200) {
          top = std::min(top, y);
          bottom = y;
        }
    return std::pair(top, bottom);
  };
  for (const Case& c : {Case{"plain", false}, Case{"group", true}}) {
    SCOPED_TRACE(c.name);
    const QImage low = render(15, c.inGroup, false), tall = render(40, c.inGroup, false);
    int maxDiff = 0;
    for (int y = 0; y < low.height(); ++y)
      for (int x = 0; x < low.width(); ++x) {
        const QRgb a = low.pixel(x, y), b = tall.pixel(x, y);
        maxDiff = std::max({maxDiff, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(maxDiff, 8) << "the line in a low box is drawn as in a box that holds it";
    const auto [top, bottom] = inkRows(low);
    EXPECT_TRUE(top < 45 || bottom >= 75) << "some ink lies outside the box: rows " << top << "-" << bottom;
  }
  const QImage clipped = render(15, false, true);
  const auto [top, bottom] = inkRows(clipped);
  EXPECT_GE(top, 45);
  EXPECT_LT(bottom, 75);
  EXPECT_GT(bottom, top) << "the clipped label still draws inside its box";
  savePng(render(15, false, false), zq::test::outputDir() + "/label-low-box.png");
}

TEST(Render, ALabelUnderAnOpacityLooksAsItsTextInThatMuchFainterColour) {
  struct Case {
    const char* name;
    double alpha;
    QColor color;
    QColor shadow;  // none when invalid
  };
  auto render = [](double viewAlpha, const QColor& color, const QColor& shadow) {
    View canvas(QRectF(0, 0, 200, 40));
    canvas.setBackgroundColor(QColor(40, 90, 120));
    auto* label = new Label(QStringLiteral("一艘打捞船在星海 gjy"));
    label->setFont(TextMetrics::shared().font(17));
    label->setFrame(QRectF(5.25, 4.5, 190, 30));
    label->setTextColor(color);
    if (shadow.isValid()) {
      label->setShadowColor(shadow);
      label->setShadowOffset(QSizeF(0.5, 1));
    }
    label->setAlpha(viewAlpha);
    canvas.addSubview(label);
    return renderView(&canvas, 2);
  };
  auto fainter = [](QColor c, double alpha) {
    if (c.isValid()) c.setAlphaF(c.alphaF() * float(alpha));
    return c;
  };
  for (const Case& c : {Case{"white", 0.8, Qt::white, QColor()}, Case{"black", 0.45, Qt::black, QColor()},
                        Case{"translucent", 0.6, QColor(200, 30, 90, 180), QColor()},
                        Case{"nearly opaque", 0.99, Qt::white, QColor()},
                        Case{"shadowed", 0.7, Qt::white, QColor(0, 0, 0, 120)}}) {
    SCOPED_TRACE(c.name);
    const QImage underOpacity = render(c.alpha, c.color, c.shadow);
    const QImage faint = render(1, fainter(c.color, c.alpha), fainter(c.shadow, c.alpha));
    EXPECT_GT(differingPixels(faint, render(0, c.color, c.shadow)), 500) << "the text shows";
    EXPECT_EQ(differingPixels(underOpacity, faint), 0) << "text under an opacity blends as text of that alpha";
  }
}

TEST(Render, APartialStrokeCoversOnlyItsFractionAndKeepsSubpathsApart) {
  View canvas(QRectF(0, 0, 100, 40));
  canvas.setBackgroundColor(Qt::white);
  auto shape = std::make_shared<ShapeLayer>();
  shape->frame = QRectF(0, 0, 100, 40);
  shape->fillColor = Qt::transparent;
  shape->strokeColor = Qt::red;
  shape->lineWidth = 4;
  shape->path.moveTo(0, 10);
  shape->path.lineTo(100, 10);
  shape->path.moveTo(0, 30);
  shape->path.lineTo(100, 30);
  // 200 points of path: from 20% (x 40 of the first line) to 75% (x 50 of the second).
  shape->strokeStart = 0.2;
  shape->strokeEnd = 0.75;
  canvas.layer().addSublayer(shape);
  const QImage img = renderView(&canvas, 1);
  struct Probe {
    int x, y;
    bool red;
  } probes[] = {{20, 10, false}, {60, 10, true}, {98, 10, true}, {10, 30, true},
                {45, 30, true},  {60, 30, false}, {50, 20, false}, {2, 20, false}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    const QColor c = at(img, p.x, p.y);
    if (p.red) {
      EXPECT_EQ(c, QColor(Qt::red));
    } else {
      EXPECT_EQ(c, QColor(Qt::white));
    }
  }
}

// A ring stroked in part follows its circle and ends where an arc of the same sweep
// ends, as far into the circle's later quarters as the fraction reaches.
TEST(Render, APartialStrokeOfACircleIsTheArcOfItsFraction) {
  constexpr double kRadius = 20, kLine = 3;
  const QRectF ring(10, 10, 2 * kRadius, 2 * kRadius);
  View canvas(QRectF(0, 0, 60, 60));
  canvas.setBackgroundColor(Qt::white);
  const QImage blank = renderView(&canvas, 2);
  auto shape = std::make_shared<ShapeLayer>();
  shape->frame = ring;
  shape->fillColor = Qt::transparent;
  shape->strokeColor = QColor(54, 204, 178);
  shape->lineWidth = kLine;
  // From the top, clockwise.
  shape->path.moveTo(kRadius, 0);
  shape->path.arcTo(QRectF(0, 0, 2 * kRadius, 2 * kRadius), 90, -360);
  canvas.layer().addSublayer(shape);
  for (const double fraction : {0.1, 0.375, 0.62, 0.9}) {
    SCOPED_TRACE(fraction);
    shape->strokeEnd = fraction;
    const QImage drawn = renderView(&canvas, 2);
    QImage arc = blank.copy();
    {
      QPainter painter(&arc);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(2, 2);
      QPen pen(shape->strokeColor, kLine);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawArc(ring, 90 * 16, -int(std::lround(fraction * 360 * 16)));
    }
    const auto difference = UiDriver::compareImages(arc, drawn, 24);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LE(difference.differing, 2) << "largest difference " << difference.maxDelta;
  }
}

// A picture shown at another size than its pixels, while its view moves by whole device
// pixels (a carousel's page, a scrolled row), is scaled once and put down from that copy:
// each frame is what a fresh view drawn there for the first time shows. A new picture, or a
// new size, is scaled again.
TEST(Render, AMovingPictureAtAFixedSizeIsScaledOnceAndLooksAsDrawnDirectly) {
  const double scale = Device::profile().scale;
  QImage pixels(90, 40, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      pixels.setPixelColor(x, y, QColor::fromHsv((x * 7 + y * 3) % 360, 200, 230, 120 + (x + y) % 136));
  const Image picture(pixels);
  View page(QRectF(0, 0, 200, 100));
  page.setBackgroundColor(Qt::white);
  auto* moving = new ImageView(picture);
  page.addSubview(moving);
  // Drawn into an opaque picture, or into a clear one, where a fill left out shows.
  const auto drawnAt = [&](ImageView* view, double x, const QSizeF& size, bool opaque = true) {
    view->setFrame(QRectF(QPointF(x, 10), size));
    return renderView(&page, scale, opaque);
  };
  const auto fresh = [&](const Image& shown, double x, const QSizeF& size, bool opaque = true) {
    View alone(QRectF(0, 0, 200, 100));
    alone.setBackgroundColor(Qt::white);
    auto* view = new ImageView(shown);
    alone.addSubview(view);
    view->setFrame(QRectF(QPointF(x, 10), size));
    return renderView(&alone, scale, opaque);
  };
  const QSizeF shown(63, 28);  // not the picture's pixel size at any scale
  for (int i = 0; i < 8; ++i) {
    const double x = 5 + i * 3 / scale;
    EXPECT_EQ(drawnAt(moving, x, shown), fresh(picture, x, shown)) << "step " << i;
  }
  EXPECT_EQ(moving->scaledCopiesMade(), 1) << "scaled once while it moves";
  drawnAt(moving, 5.5, shown);
  EXPECT_EQ(moving->scaledCopiesMade(), 1) << "between pixels it is drawn as asked";

  const QSizeF larger(70, 31);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drawnAt(moving, 5 + i, larger), fresh(picture, 5 + i, larger));
  EXPECT_EQ(moving->scaledCopiesMade(), 2) << "a new size is scaled again";
  QImage other = pixels.mirrored(true, false);
  moving->setImage(Image(other));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drawnAt(moving, 8 + i, larger), fresh(Image(other), 8 + i, larger));
  EXPECT_EQ(moving->scaledCopiesMade(), 3) << "a new picture is scaled again";
  // An opaque picture's copy (kept without its alpha channel) puts down the same pixels.
  QImage opaque = pixels;
  for (int y = 0; y < opaque.height(); ++y)
    for (int x = 0; x < opaque.width(); ++x) opaque.setPixelColor(x, y, QColor(opaque.pixelColor(x, y).rgb()));
  moving->setImage(Image(opaque));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drawnAt(moving, 4 + i, shown), fresh(Image(opaque), 4 + i, shown)) << "opaque " << i;
  EXPECT_EQ(moving->scaledCopiesMade(), 4);
  // That opaque copy covers the view's place, so the page's fill under it may be left out
  // (the view covers enough of the page for that); once the view shows a translucent picture
  // (its highlighted one), the page is filled there again: drawn into a clear picture, what
  // is left out would show through.
  const QSizeF most(126, 56);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(drawnAt(moving, 7 + i, most, false), fresh(Image(opaque), 7 + i, most, false)) << "clear " << i;
  moving->setHighlightedImage(picture);
  moving->setHighlighted(true);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(drawnAt(moving, 4 + i, most, false), fresh(picture, 4 + i, most, false)) << "translucent " << i;
}

// A picture shown turned at another size than its pixels, while its view turns (a record's
// disc), is scaled once and each angle turns that copy: every frame looks as the picture
// drawn turned directly, within the blend of a second resampling. A view drawn turned at one
// angle again and again keeps no copy; a new picture is scaled again.
TEST(Render, ATurningPictureIsScaledOnceAndEachAngleTurnsThatCopy) {
  const double scale = Device::profile().scale;
  QImage pixels(150, 150, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      pixels.setPixelColor(x, y, (x / 15 + y / 15) % 2 ? QColor(200, 80, 60) : QColor(40, 90, 160));
  const auto page = [](const Image& picture, double degrees, ImageView** made = nullptr) {
    auto* canvas = new View(QRectF(0, 0, 160, 160));
    canvas->setBackgroundColor(Qt::white);
    auto* disc = new ImageView(picture);
    disc->setFrame(QRectF(30, 30, 100, 100));  // 200 device pixels, not the picture's 150
    disc->setTransform(QTransform().rotate(degrees));
    canvas->addSubview(disc);
    if (made) *made = disc;
    return std::unique_ptr<View>(canvas);
  };
  ImageView* turning = nullptr;
  const auto shown = page(Image(pixels), 0, &turning);
  for (const double degrees : {10.0, 37.5, 90.0, 200.0}) {
    turning->setTransform(QTransform().rotate(degrees));
    const QImage frame = renderView(shown.get(), scale, true);
    const auto direct = UiDriver::compareImages(renderView(page(Image(pixels), degrees).get(), scale, true), frame, 48);
    EXPECT_LE(direct.differing, 0.01 * frame.width() * frame.height()) << degrees << "°, largest " << direct.maxDelta;
  }
  EXPECT_EQ(turning->scaledCopiesMade(), 1) << "scaled once while it turns";
  for (int i = 0; i < 3; ++i) renderView(shown.get(), scale, true);
  EXPECT_EQ(turning->scaledCopiesMade(), 1);
  ImageView* tilted = nullptr;
  const auto still = page(Image(pixels), 15, &tilted);
  for (int i = 0; i < 3; ++i) renderView(still.get(), scale, true);
  EXPECT_EQ(tilted->scaledCopiesMade(), 0) << "drawn at one angle, it keeps no copy";
  turning->setImage(Image(pixels.mirrored(true, false)));
  for (const double degrees : {20.0, 30.0}) {
    turning->setTransform(QTransform().rotate(degrees));
    renderView(shown.get(), scale, true);
  }
  EXPECT_EQ(turning->scaledCopiesMade(), 2) << "a new picture is scaled again";
}

// A picture first drawn while the scroll view holding it moves (a carousel's next page coming
// in) is scaled once, into the copy that serves that drawing and the frames after; one first
// drawn while nothing moves keeps no copy.
// A page built in place of one that showed the same picture at the same size (a carousel
// builds its pages anew at each page change: the old ones are taken off the screen at once
// and deleted at the next turn) takes over the scaled copy of the gone one instead of
// scaling the picture again, and looks as the picture drawn directly; a copy that no view
// took over by the end of the next drawing is let go of.
TEST_F(UiTest, APageBuiltInPlaceOfAGoneOneTakesOverItsScaledCopy) {
  const double scale = Device::profile().scale;
  QImage pixels(90, 40, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      pixels.setPixelColor(x, y, QColor::fromHsv((x * 3 + y * 7) % 360, 190, 210, 160 + (x + 2 * y) % 96));
  const QSizeF shown(63, 28);  // not the picture's pixel size at any scale
  auto* page = new View(QRectF(0, 0, 200, 100));
  page->setBackgroundColor(Qt::white);
  root->addSubview(page);
  const auto drawnAt = [&](ImageView* view, double x) {
    view->setFrame(QRectF(QPointF(x, 10), shown));
    return renderView(page, scale, true);
  };
  const auto fresh = [&](double x) {
    View alone(QRectF(0, 0, 200, 100));
    alone.setBackgroundColor(Qt::white);
    auto* view = new ImageView(Image(pixels));
    alone.addSubview(view);
    view->setFrame(QRectF(QPointF(x, 10), shown));
    return renderView(&alone, scale, true);
  };
  const auto moved = [&] {
    auto* view = new ImageView(Image(pixels));
    page->addSubview(view);
    drawnAt(view, 5);
    drawnAt(view, 5 + 1 / scale);
    return view;
  };
  for (const bool deletedAtOnce : {false, true}) {
    SCOPED_TRACE(deletedAtOnce ? "deleted at once" : "taken off, deleted later");
    std::unique_ptr<ImageView> gone(moved());
    ASSERT_EQ(gone->scaledCopiesMade(), 1);
    if (deletedAtOnce) gone.reset();
    else gone->removeFromSuperview();
    auto* built = new ImageView(Image(pixels));
    page->addSubview(built);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(drawnAt(built, 7 + i / scale), fresh(7 + i / scale)) << "step " << i;
    EXPECT_EQ(built->scaledCopiesMade(), 0) << "it took over the gone page's copy";
    delete built;
    renderView(page, scale, true);
    EXPECT_EQ(moved()->scaledCopiesMade(), 1) << "a drawing came between: the copy was let go of";
    qDeleteAll(page->subviews());
    renderView(page, scale, true);
  }
}

TEST(Render, APictureFirstDrawnInAMovingScrollViewIsScaledOnceForThatDrawingToo) {
  const double scale = Device::profile().scale;
  QImage pixels(90, 40, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      pixels.setPixelColor(x, y, QColor::fromHsv((x * 5 + y * 11) % 360, 210, 220, 140 + (x * y) % 116));
  const Image picture(pixels);
  const QSizeF shown(63, 28);  // not the picture's pixel size at any scale
  // The page with a scroll view whose content holds pictures, and the same drawn directly.
  const auto pageWith = [&](View& page, const QList<QPointF>& places) {
    page.setFrame(QRectF(0, 0, 200, 100));
    page.setBackgroundColor(Qt::white);
    auto* scroller = new ScrollView;
    scroller->setFrame(page.bounds());
    scroller->setContentSize(QSizeF(600, 100));
    scroller->setShowsHorizontalScrollIndicator(false);
    page.addSubview(scroller);
    QList<ImageView*> views;
    for (const QPointF& at : places) {
      views << new ImageView(picture);
      views.last()->setFrame(QRectF(at, shown));
      scroller->addSubview(views.last());
    }
    return std::make_pair(scroller, views);
  };
  View page;
  auto [scroller, views] = pageWith(page, {QPointF(5, 10), QPointF(150, 50)});
  ImageView* still = views[0];
  ImageView* arriving = views[1];
  arriving->setHidden(true);  // not drawn until the scroll view moves
  renderView(&page, scale, true);
  EXPECT_EQ(still->scaledCopiesMade(), 0) << "a picture first drawn while nothing moves keeps no copy";
  scroller->setContentOffset(QPointF(300, 0), true);
  ASSERT_TRUE(scroller->isMoving());
  arriving->setHidden(false);
  for (int i = 0; i < 4; ++i) {
    const double x = i * 3 / scale;  // on whole device pixels
    if (i > 0) scroller->setContentOffset(QPointF(x, 0));
    View direct;
    pageWith(direct, {QPointF(5, 10), QPointF(150, 50)}).first->setContentOffset(QPointF(x, 0));
    const auto difference = UiDriver::compareImages(renderView(&page, scale, true), renderView(&direct, scale, true), 0);
    EXPECT_EQ(difference.differing, 0) << "frame " << i << ", largest difference " << difference.maxDelta;
    EXPECT_EQ(arriving->scaledCopiesMade(), 1) << "frame " << i << ": its first drawing made the copy it keeps";
  }
  EXPECT_EQ(still->scaledCopiesMade(), 1) << "the still one, once it moved";
}

}  // namespace
}  // namespace zq::ui::test
