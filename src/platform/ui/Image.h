#pragma once
// An image: pixels, a scale (pixels per point), a size in points, cap insets that
// stretch or tile the middle when drawn larger, and an orientation. Cheap to copy.
#include "platform/ui/Geometry.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

namespace zq::ui {

class Image {
 public:
  enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };
  enum class ResizingMode { Tile, Stretch };

  Image() = default;
  explicit Image(const QImage& pixels, double scale = 1, Orientation orientation = Orientation::Up);
  // The orientation an EXIF orientation value (1…8) stands for; Up for any other value.
  static Orientation orientationFromExif(int value);
  // Reads an image file; the scale comes from an "@2x"/"@3x" suffix of the name.
  static Image fromFile(const QString& path);
  // An image of `pixelSize` whose pixels `paint` makes the first time they are read (to
  // draw them, or by pixels()), once for the image and all its copies, on the thread that
  // reads them. Art that is made rather than decoded costs nothing while it is not shown:
  // a screen built under a cover, a page not scrolled to. `paint` must give that size.
  static Image deferred(const QSize& pixelSize, double scale, std::function<QImage()> paint);
  // Art drawn rather than decoded: `paint` fills the rect it is given. Its pixels at
  // `points` are painted when first read; drawn into a rect of another size (a
  // resizable button face, a picture shown larger), `paint` draws it at that size
  // instead of stretching the pixels, so edges stay crisp and nothing is smeared. The
  // last few such sizes are kept, shared by the image and its copies.
  using Painter = std::function<void(QPainter&, const QRectF&)>;
  static Image vector(const QSizeF& points, double scale, Painter paint);
  bool isVector() const { return bool(m_vector); }
  // This drawn art keeping no pixels: painted at each draw, as art too large to keep is. For
  // art across the screen that is cheap to paint (a bar's fill, 300 KB or more kept at scale
  // 2 for a fill). Other images are returned as they are.
  Image paintedEachDraw() const;

  bool isNull() const { return !m_deferred && m_pixels.isNull(); }
  const QImage& pixels() const;
  // The cache key of pixels() when they are at hand (decoded, or painted by now); 0 while
  // they are yet to be painted, which asking this does not do.
  qint64 pixelsKeyIfPainted() const;
  double scale() const { return m_scale; }
  Orientation orientation() const { return m_orientation; }
  // Size in points, with the orientation applied (Left/Right swap the sides).
  QSizeF size() const;
  // The pixels turned upright (what a drawn image shows).
  QImage uprightPixels() const;

  EdgeInsets capInsets() const { return m_caps; }
  ResizingMode resizingMode() const { return m_mode; }
  Image resizable(const EdgeInsets& capInsets, ResizingMode mode = ResizingMode::Tile) const;
  // The named-image key this came from ("" for others).
  QString name() const { return m_name; }
  void setName(const QString& name) { m_name = name; }

  // Draws into `rect` (points): whole when there are no cap insets, else in nine parts
  // with the middle stretched or tiled.
  void draw(QPainter& painter, const QRectF& rect) const;
  // Whether draw(painter, rect) is known to paint every device pixel that lies wholly
  // inside `rect` fully opaque: pixels without an alpha channel, or drawn art at a size
  // it keeps whose pixels all came out opaque. False when not known.
  bool coversOpaquely(const QPainter& painter, const QRectF& rect) const;

  // How many pictures of their own the places between device pixels that this drawn art
  // was last drawn at keep (places that share one count it once); 0 for other images.
  int placedPicturesKept() const;

  // Same pixels (one deferred image and its copies are equal before they are painted),
  // scale, cap insets and orientation.
  bool operator==(const Image& o) const;

 private:
  struct Deferred;
  struct Vector;
  QSize pixelSize() const;
  bool drawVector(QPainter& painter, const QRectF& rect) const;
  // Draws kept pixels of drawn art scaled into `rect` through a picture kept for the
  // rect's size and place between device pixels; false when that does not apply.
  bool drawPlaced(QPainter& painter, const QRectF& rect, const QImage& frame) const;
  // Whether draw() of `rect` takes the drawn-art path (painted at that size).
  bool drawsAsVector(const QRectF& rect) const;
  void paintStraight(QPainter& painter, const QRectF& rect) const;

  QImage m_pixels;
  std::shared_ptr<Deferred> m_deferred;
  std::shared_ptr<Vector> m_vector;
  double m_scale = 1;
  Orientation m_orientation = Orientation::Up;
  EdgeInsets m_caps;
  ResizingMode m_mode = ResizingMode::Tile;
  bool m_paintedEachDraw = false;
  QString m_name;
};

// When `rect` lands on whole device pixels at exactly `src`'s pixel size, drawing it scaled
// with smoothing gives the pixels themselves; the painter's smoothed path still filters every
// pixel (and splits larger images across worker threads), so such an image is blended 1:1 at
// its device position, unsmoothed, instead. False (nothing drawn) when it does not apply.
bool drawImageUnscaled(QPainter& painter, const QRectF& rect, const QImage& src);

// Whether every pixel of `img` is fully opaque: it has no alpha channel, or it is
// premultiplied and each pixel's alpha is full. False for other formats with alpha.
bool allPixelsOpaque(const QImage& img);

}  // namespace zq::ui
