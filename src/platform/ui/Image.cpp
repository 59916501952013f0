#include "platform/ui/Image.h"

#include "platform/ui/Render.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace zq::ui {

struct Image::Deferred {
  QSize size;
  std::function<QImage()> paint;
  // Taken only to paint: a reader that finds `painted` set reads the pixels without it.
  // (A once flag would end every first paint with a system call that wakes its waiters,
  // whether there are any or not: one for each drawn picture of a first frame.)
  std::mutex lock;
  std::atomic<bool> painted{false};
  QImage pixels;
};

struct Image::Vector {
  Painter paint;
  std::mutex lock;
  // The pixels of the last few draws at sizes of their own, the latest first: a list's
  // rows of two kinds show one picture at two sizes, one after the other.
  static constexpr size_t kSizesKept = 4;
  struct Kept {
    QImage pixels;
    bool opaque = false;  // every pixel fully opaque
  };
  std::vector<Kept> kept;
  // Kept pixels as drawn scaled to a size and a place between device pixels: a row of
  // covers at a fractional pitch lands them on a few such places, the same ones row after
  // row. Keyed by the kept pixels, the size on the device, the place's fraction of a pixel
  // and whether the draw smoothed; the latest first. Places whose blends come out the same
  // where they cover (a draw that does not smooth picks the same pixels half a pixel on)
  // share one picture, each drawing its own part of it.
  static constexpr size_t kPlacesKept = 4;
  struct Placed {
    qint64 source = 0;
    QSizeF device;
    QPointF phase;
    bool smooth = false;
    QImage pixels;
    QRect part;  // of `pixels`: what this place covers
  };
  std::vector<Placed> placed;
};

bool allPixelsOpaque(const QImage& img) {
  if (!img.hasAlphaChannel()) return true;
  if (img.format() != QImage::Format_ARGB32_Premultiplied) return false;
  const int width = img.width(), height = img.height();
  for (int y = 0; y < height; ++y) {
    // The alphas of a row together, a row at a time (a loop the compiler runs many pixels
    // at once): the whole copy of a carousel's page is looked at as it is made.
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    QRgb all = 0xff000000u;
    for (int x = 0; x < width; ++x) all &= row[x];
    if (qAlpha(all) != 255) return false;
  }
  return true;
}

namespace {

// The entry of `kept` (the latest first, at most `most`) that `match` finds, moved to the
// front; else the one `make` gives, put there.
template <class Entry, class Match, class Make>
const Entry& keepLatest(std::vector<Entry>& kept, size_t most, const Match& match, const Make& make) {
  const auto found = std::find_if(kept.begin(), kept.end(), match);
  if (found != kept.end()) {
    std::rotate(kept.begin(), found, found + 1);
  } else {
    Entry made = make();
    if (kept.size() == most) kept.pop_back();
    kept.insert(kept.begin(), std::move(made));
  }
  return kept.front();
}

// The smallest rect of `img` outside which every pixel is clear (premultiplied zero).
QRect coveredPart(const QImage& img) {
  int left = img.width(), right = -1, top = img.height(), bottom = -1;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if (!row[x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether `a` and `b` hold the same pixels in `part` (which lies inside both).
bool samePixels(const QImage& a, const QImage& b, const QRect& part) {
  if (!a.rect().contains(part) || !b.rect().contains(part)) return false;
  const size_t bytes = size_t(part.width()) * sizeof(QRgb);
  for (int y = part.top(); y <= part.bottom(); ++y)
    if (std::memcmp(reinterpret_cast<const QRgb*>(a.constScanLine(y)) + part.left(),
                    reinterpret_cast<const QRgb*>(b.constScanLine(y)) + part.left(), bytes) != 0)
      return false;
  return true;
}

// The device pixels of drawn art at `rect` under the painter's transform, or an empty
// size where it is painted straight through the transform.
QSize vectorPixelSize(const QPainter& p, const QRectF& rect) {
  const QTransform t = p.worldTransform();
  if (p.viewTransformEnabled() || t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) return {};
  const QRectF device = t.mapRect(rect);
  return QSize(std::max(1, int(std::ceil(device.width() - 1e-6))), std::max(1, int(std::ceil(device.height() - 1e-6))));
}
}  // namespace

Image::Image(const QImage& pixels, double scale, Orientation orientation)
    : m_pixels(pixels), m_scale(scale > 0 ? scale : 1), m_orientation(orientation) {}

Image Image::deferred(const QSize& pixelSize, double scale, std::function<QImage()> paint) {
  if (pixelSize.isEmpty() || !paint) return {};
  Image image(QImage(), scale);
  image.m_deferred = std::make_shared<Deferred>();
  image.m_deferred->size = pixelSize;
  image.m_deferred->paint = std::move(paint);
  return image;
}

Image Image::vector(const QSizeF& points, double scale, Painter paint) {
  if (points.isEmpty() || !paint || scale <= 0) return {};
  const QSize px(std::max(1, int(std::ceil(points.width() * scale))), std::max(1, int(std::ceil(points.height() * scale))));
  auto shared = std::make_shared<Vector>();
  shared->paint = std::move(paint);
  Image image = deferred(px, scale, [shared, px, scale] {
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    shared->paint(p, QRectF(0, 0, px.width() / scale, px.height() / scale));
    p.end();
    return img;
  });
  image.m_vector = std::move(shared);
  return image;
}

const QImage& Image::pixels() const {
  if (!m_deferred) return m_pixels;
  Deferred& d = *m_deferred;
  if (d.painted.load(std::memory_order_acquire)) return d.pixels;
  std::lock_guard<std::mutex> guard(d.lock);
  if (!d.painted.load(std::memory_order_relaxed)) {
    d.pixels = d.paint();
    d.paint = nullptr;
    d.painted.store(true, std::memory_order_release);
  }
  return d.pixels;
}

qint64 Image::pixelsKeyIfPainted() const {
  if (!m_deferred) return m_pixels.cacheKey();
  return m_deferred->painted.load(std::memory_order_acquire) ? m_deferred->pixels.cacheKey() : 0;
}

QSize Image::pixelSize() const { return m_deferred ? m_deferred->size : m_pixels.size(); }

bool Image::operator==(const Image& o) const {
  if (m_scale != o.m_scale || !(m_caps == o.m_caps) || m_orientation != o.m_orientation ||
      m_paintedEachDraw != o.m_paintedEachDraw)
    return false;
  if (m_deferred && m_deferred == o.m_deferred) return true;
  // Pixels not painted yet are in no other image: no need to paint them to tell.
  if ((m_deferred && !m_deferred->painted) || (o.m_deferred && !o.m_deferred->painted)) return false;
  return pixels().cacheKey() == o.pixels().cacheKey();
}

Image::Orientation Image::orientationFromExif(int value) {
  switch (value) {
    case 2: return Orientation::UpMirrored;
    case 3: return Orientation::Down;
    case 4: return Orientation::DownMirrored;
    case 5: return Orientation::LeftMirrored;
    case 6: return Orientation::Right;
    case 7: return Orientation::RightMirrored;
    case 8: return Orientation::Left;
    default: return Orientation::Up;
  }
}

Image Image::fromFile(const QString& path) {
  QImage pixels(path);
  if (pixels.isNull()) return {};
  static const QRegularExpression suffix(QStringLiteral("@(\\d)x$"));
  const auto m = suffix.match(QFileInfo(path).completeBaseName());
  return Image(pixels, m.hasMatch() ? m.captured(1).toDouble() : 1);
}

QSizeF Image::size() const {
  if (isNull()) return {0, 0};
  const QSize px = pixelSize();
  const double w = px.width() / m_scale, h = px.height() / m_scale;
  switch (m_orientation) {
    case Orientation::Left:
    case Orientation::Right:
    case Orientation::LeftMirrored:
    case Orientation::RightMirrored:
      return {h, w};
    default:
      return {w, h};
  }
}

QImage Image::uprightPixels() const {
  if (isNull() || m_orientation == Orientation::Up) return pixels();
  QTransform t;
  bool mirror = false;
  switch (m_orientation) {
    case Orientation::Up: break;
    case Orientation::Down: t.rotate(180); break;
    case Orientation::Left: t.rotate(-90); break;
    case Orientation::Right: t.rotate(90); break;
    case Orientation::UpMirrored: mirror = true; break;
    case Orientation::DownMirrored: t.rotate(180); mirror = true; break;
    case Orientation::LeftMirrored: t.rotate(-90); mirror = true; break;
    case Orientation::RightMirrored: t.rotate(90); mirror = true; break;
  }
  QImage img = mirror ? pixels().mirrored(true, false) : pixels();
  return t.isIdentity() ? img : img.transformed(t);
}

Image Image::paintedEachDraw() const {
  Image copy = *this;
  copy.m_paintedEachDraw = bool(m_vector);
  return copy;
}

Image Image::resizable(const EdgeInsets& caps, ResizingMode mode) const {
  Image copy = *this;
  copy.m_caps = caps;
  copy.m_mode = mode;
  return copy;
}

bool drawImageUnscaled(QPainter& p, const QRectF& rect, const QImage& src) {
  if (p.viewTransformEnabled()) return false;
  const QTransform t = p.worldTransform();
  if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) return false;
  const QRectF device = t.mapRect(rect);
  constexpr double kEps = 1e-6;
  const double x = std::round(device.x()), y = std::round(device.y());
  if (std::abs(device.x() - x) > kEps || std::abs(device.y() - y) > kEps ||
      std::abs(device.width() - src.width()) > kEps || std::abs(device.height() - src.height()) > kEps)
    return false;
  p.save();
  p.setWorldTransform(QTransform());
  // Nothing to smooth at 1:1; with the hint on the painter blends through its slow path.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QPoint(int(x), int(y)), src);
  p.restore();
  return true;
}

namespace {
// Drawn art larger than this on the device (a whole-screen backdrop) is painted straight at
// each draw rather than kept as pixels: a phone screen at scale 2 is 4 MB a picture, and
// such pictures are drawn seldom (the launch cover) or are cheap to paint (a gradient).
constexpr qint64 kLargestKeptPixels = 512 * 512;
}  // namespace

void Image::paintStraight(QPainter& p, const QRectF& rect) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  m_vector->paint(p, QRectF(QPointF(0, 0), rect.size()));
  p.restore();
}

bool Image::drawVector(QPainter& p, const QRectF& rect) const {
  const QTransform t = p.worldTransform();
  if (p.viewTransformEnabled() || t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) {
    // Rotated or mirrored: paint straight through the transform.
    paintStraight(p, rect);
    return true;
  }
  const QSize px = vectorPixelSize(p, rect);
  if (px.width() > 4096 || px.height() > 4096) return false;
  if (m_paintedEachDraw || qint64(px.width()) * px.height() > kLargestKeptPixels) {
    paintStraight(p, rect);
    return true;
  }
  QImage frame;
  {
    std::lock_guard<std::mutex> guard(m_vector->lock);
    const auto sameSize = [&](const Vector::Kept& k) { return k.pixels.size() == px; };
    frame = keepLatest(m_vector->kept, Vector::kSizesKept, sameSize, [&] {
              QImage img(px, QImage::Format_ARGB32_Premultiplied);
              img.fill(Qt::transparent);
              QPainter ip(&img);
              ip.setRenderHint(QPainter::Antialiasing);
              ip.scale(px.width() / rect.width(), px.height() / rect.height());
              m_vector->paint(ip, QRectF(QPointF(0, 0), rect.size()));
              ip.end();
              return Vector::Kept{img, allPixelsOpaque(img)};
            }).pixels;
  }
  if (!drawImageUnscaled(p, rect, frame) && !drawPlaced(p, rect, frame)) p.drawImage(rect, frame);
  return true;
}

bool Image::drawPlaced(QPainter& p, const QRectF& rect, const QImage& frame) const {
  // A scaled draw of `frame` into `rect` is the same blend wherever its device rect lies (a
  // whole number of pixels off gives the same samples and the same edge coverage): drawn
  // once onto a clear picture at the place's fraction of a pixel, it is blended 1:1 at every
  // other place with that fraction. Only a plain source-over draw blends alike that way, only
  // where the device's pixels round alike (not left of or above its origin), and only outside
  // a path clip: the painter blends a soft clip edge with the picture's own edge at once.
  if (p.opacity() != 1 || p.compositionMode() != QPainter::CompositionMode_SourceOver || drawingInsidePathClip())
    return false;
  const QTransform t = p.worldTransform();
  const QRectF device = t.mapRect(rect);
  if (device.left() < 0 || device.top() < 0) return false;
  const double left = std::floor(device.left()), top = std::floor(device.top());
  const QSize pixels(int(std::ceil(device.right() - left)), int(std::ceil(device.bottom() - top)));
  if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kLargestKeptPixels) return false;
  const QPointF phase(device.left() - left, device.top() - top);
  constexpr double kEps = 1e-9;
  const auto near = [](double a, double b) { return std::abs(a - b) <= kEps; };
  const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
  QImage placed;
  QRect part;
  {
    std::lock_guard<std::mutex> guard(m_vector->lock);
    const auto sameDraw = [&](const Vector::Placed& k) {
      return k.source == frame.cacheKey() && k.smooth == smooth && near(k.device.width(), device.width()) &&
             near(k.device.height(), device.height());
    };
    const auto samePlace = [&](const Vector::Placed& k) {
      return sameDraw(k) && near(k.phase.x(), phase.x()) && near(k.phase.y(), phase.y());
    };
    const Vector::Placed& kept = keepLatest(m_vector->placed, Vector::kPlacesKept, samePlace, [&] {
      QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
      img.fill(Qt::transparent);
      QPainter ip(&img);
      ip.setRenderHints(p.renderHints());
      ip.setWorldTransform(QTransform(t.m11(), 0, 0, t.m22(), t.dx() - left, t.dy() - top));
      ip.drawImage(rect, frame);
      ip.end();
      // Clear pixels blend to nothing: a picture of another place that holds the same
      // pixels where this one covers draws the same, and is read instead of a copy of its own.
      const QRect covered = coveredPart(img);
      for (const Vector::Placed& other : m_vector->placed)
        if (sameDraw(other) && samePixels(img, other.pixels, covered))
          return Vector::Placed{frame.cacheKey(), device.size(), phase, smooth, other.pixels, covered};
      return Vector::Placed{frame.cacheKey(), device.size(), phase, smooth, img, img.rect()};
    });
    placed = kept.pixels;
    part = kept.part;
  }
  if (part.isEmpty()) return true;
  p.save();
  p.setWorldTransform(QTransform());
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QPoint(int(left) + part.left(), int(top) + part.top()), placed, part);
  p.restore();
  return true;
}

int Image::placedPicturesKept() const {
  if (!m_vector) return 0;
  std::lock_guard<std::mutex> guard(m_vector->lock);
  std::vector<qint64> pictures;
  for (const Vector::Placed& k : m_vector->placed)
    if (std::find(pictures.begin(), pictures.end(), k.pixels.cacheKey()) == pictures.end())
      pictures.push_back(k.pixels.cacheKey());
  return int(pictures.size());
}

bool Image::drawsAsVector(const QRectF& rect) const {
  // Drawn art at a size other than its own is drawn again at that size.
  if (!m_vector || m_orientation != Orientation::Up) return false;
  if (m_paintedEachDraw) return true;
  const QSizeF own = size();
  const bool painted = m_deferred && m_deferred->painted;
  const bool large = qint64(pixelSize().width()) * pixelSize().height() > kLargestKeptPixels;
  return std::abs(own.width() - rect.width()) > 1e-6 || std::abs(own.height() - rect.height()) > 1e-6 ||
         (large && !painted);
}

bool Image::coversOpaquely(const QPainter& p, const QRectF& rect) const {
  if (isNull() || rect.isEmpty() || m_caps != EdgeInsets()) return false;
  if (drawsAsVector(rect)) {
    // Known once the art has been drawn at this size.
    const QSize px = vectorPixelSize(p, rect);
    if (px.isEmpty()) return false;
    std::lock_guard<std::mutex> guard(m_vector->lock);
    for (const Vector::Kept& k : m_vector->kept)
      if (k.pixels.size() == px) return k.opaque;
    return false;
  }
  // Pixels not painted yet are not looked at for this.
  if (m_deferred && !m_deferred->painted) return false;
  return !pixels().hasAlphaChannel();
}

void Image::draw(QPainter& p, const QRectF& rect) const {
  if (isNull() || rect.isEmpty()) return;
  if (drawsAsVector(rect) && drawVector(p, rect)) return;
  const QImage src = uprightPixels();
  const EdgeInsets c = m_caps;
  if (c == EdgeInsets()) {
    if (!drawImageUnscaled(p, rect, src)) p.drawImage(rect, src);
    return;
  }
  // Nine parts: corners at their size, edges and middle stretched or tiled.
  const double s = m_scale;
  const double sw = src.width() / s, sh = src.height() / s;
  const double xs[4] = {0, c.left, sw - c.right, sw};
  const double ys[4] = {0, c.top, sh - c.bottom, sh};
  const double xd[4] = {rect.left(), rect.left() + c.left, rect.right() - c.right, rect.right()};
  const double yd[4] = {rect.top(), rect.top() + c.top, rect.bottom() - c.bottom, rect.bottom()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const QRectF from(xs[i] * s, ys[j] * s, (xs[i + 1] - xs[i]) * s, (ys[j + 1] - ys[j]) * s);
      const QRectF to(xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]);
      if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0) continue;
      const bool middle = i == 1 || j == 1;
      if (!middle || m_mode == ResizingMode::Stretch) {
        p.drawImage(to, src, from);
        continue;
      }
      // Tile the part at its own point size, clipped to the destination.
      p.save();
      p.setClipRect(to, Qt::IntersectClip);
      const double tw = i == 1 ? from.width() / s : to.width();
      const double th = j == 1 ? from.height() / s : to.height();
      for (double y = to.top(); y < to.bottom(); y += th)
        for (double x = to.left(); x < to.right(); x += tw) p.drawImage(QRectF(x, y, tw, th), src, from);
      p.restore();
    }
}

}  // namespace zq::ui
