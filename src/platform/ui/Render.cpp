#include "platform/ui/Render.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QVarLengthArray>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace zq::ui {

namespace {

constexpr int kDotsPerMeter72 = 2835;  // 72 dpi: one point of font size per unit

// A picture filled once with `background` (a frame-sized fill is a large share of a frame),
// or left as allocated without one: for a picture whose every pixel the drawing fills
// opaquely before anything shows.
QImage newImage(int w, int h, const std::optional<QColor>& background = QColor(Qt::transparent)) {
  QImage img(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
  img.setDotsPerMeterX(kDotsPerMeter72);
  img.setDotsPerMeterY(kDotsPerMeter72);
  if (background) img.fill(*background);
  return img;
}

void setupPainter(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
}

QPainterPath roundedRect(const QRectF& r, double radius) {
  QPainterPath path;
  if (radius > 0) {
    const double rr = std::min({radius, r.width() / 2, r.height() / 2});
    path.addRoundedRect(r, rr, rr);
  } else {
    path.addRect(r);
  }
  return path;
}

// Box passes of half-width `r`: each channel becomes the sum over [i - r, i + r] divided
// by 2r + 1, values beyond either end counting as zero (so the edges fade out). A pixel's
// channels are summed two at a time in 32-bit lanes of a 64-bit word (blue with red, green
// with alpha), and a lane is divided by multiplying with a rounded-up reciprocal, which is
// exact while 255 * span² stays below 2³²; wider boxes divide plainly.
#define ZQ_BOX_LANES02(v) (quint64((v) & 0xffu) | (quint64((v) & 0xff0000u) << 16))
#define ZQ_BOX_LANES13(v) (quint64(((v) >> 8) & 0xffu) | (quint64((v) >> 24) << 32))
#define ZQ_BOX_DIV(x) (Exact ? quint32((quint64(x) * reciprocal) >> 32) : quint32(quint64(x) / span))
#define ZQ_BOX_PIXEL(s02, s13)                                                                                  \
  (ZQ_BOX_DIV((s02) & 0xffffffffu) | (ZQ_BOX_DIV((s13) & 0xffffffffu) << 8) | (ZQ_BOX_DIV((s02) >> 32) << 16) | \
   (ZQ_BOX_DIV((s13) >> 32) << 24))

// Along one row of `n` pixels, from `src` to `dst`.
template <bool Exact>
void boxRow(const quint32* src, quint32* dst, int n, int r, quint64 span, quint64 reciprocal) {
  quint64 s02 = 0, s13 = 0;
  const int firstEnd = std::min(r, n - 1);
  for (int i = 0; i <= firstEnd; ++i) {
    s02 += ZQ_BOX_LANES02(src[i]);
    s13 += ZQ_BOX_LANES13(src[i]);
  }
  for (int i = 0; i < n; ++i) {
    dst[i] = ZQ_BOX_PIXEL(s02, s13);
    if (i >= r) {
      s02 -= ZQ_BOX_LANES02(src[i - r]);
      s13 -= ZQ_BOX_LANES13(src[i - r]);
    }
    if (i + r + 1 < n) {
      s02 += ZQ_BOX_LANES02(src[i + r + 1]);
      s13 += ZQ_BOX_LANES13(src[i + r + 1]);
    }
  }
}

// Down the columns of `h` rows of `w` pixels (`src` packed, `dst` rows `stride` pixels
// apart), keeping every column's running sums (`s02`, `s13`: `w` each) and walking the
// rows in memory order.
template <bool Exact>
void boxColumns(const quint32* src, quint32* dst, qsizetype stride, int w, int h, int r, quint64 span,
                quint64 reciprocal, quint64* s02, quint64* s13) {
  std::fill_n(s02, w, 0);
  std::fill_n(s13, w, 0);
  const int firstEnd = std::min(r, h - 1);
  for (int y = 0; y <= firstEnd; ++y) {
    const quint32* row = src + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      s02[x] += ZQ_BOX_LANES02(row[x]);
      s13[x] += ZQ_BOX_LANES13(row[x]);
    }
  }
  for (int y = 0; y < h; ++y) {
    quint32* out = dst + y * stride;
    for (int x = 0; x < w; ++x) out[x] = ZQ_BOX_PIXEL(s02[x], s13[x]);
    if (y >= r) {
      const quint32* leaving = src + size_t(y - r) * size_t(w);
      for (int x = 0; x < w; ++x) {
        s02[x] -= ZQ_BOX_LANES02(leaving[x]);
        s13[x] -= ZQ_BOX_LANES13(leaving[x]);
      }
    }
    if (y + r + 1 < h) {
      const quint32* entering = src + size_t(y + r + 1) * size_t(w);
      for (int x = 0; x < w; ++x) {
        s02[x] += ZQ_BOX_LANES02(entering[x]);
        s13[x] += ZQ_BOX_LANES13(entering[x]);
      }
    }
  }
}

#undef ZQ_BOX_PIXEL
#undef ZQ_BOX_DIV
#undef ZQ_BOX_LANES13
#undef ZQ_BOX_LANES02

template <bool Exact>
void boxPasses(quint32* bits, qsizetype stride, int w, int h, int r) {
  const quint64 span = quint64(2 * r + 1), reciprocal = (quint64(1) << 32) / span + 1;
  // Every element is written before it is read: no zero fill.
  const std::unique_ptr<quint32[]> copy(new quint32[size_t(w) * size_t(h)]);
  const std::unique_ptr<quint64[]> sums(new quint64[size_t(w) * 2]);
  auto snapshot = [&] {
    for (int y = 0; y < h; ++y) std::copy_n(bits + y * stride, w, copy.get() + size_t(y) * size_t(w));
  };
  for (int pass = 0; pass < 3; ++pass) {
    snapshot();
    boxColumns<Exact>(copy.get(), bits, stride, w, h, r, span, reciprocal, sums.get(), sums.get() + w);
    snapshot();
    for (int y = 0; y < h; ++y)
      boxRow<Exact>(copy.get() + size_t(y) * size_t(w), bits + y * stride, w, r, span, reciprocal);
  }
}

// Three box passes (each down, then across) approximate a Gaussian of `radius` pixels on
// the premultiplied channels. Each pass reads a packed copy and writes the picture's raw
// rows, so the picture is detached once and read in memory order.
void blur(QImage& img, int radius) {
  if (radius < 1 || img.isNull()) return;
  const int w = img.width(), h = img.height();
  const int r = std::max(1, radius / 2);
  const qsizetype stride = img.bytesPerLine() / qsizetype(sizeof(quint32));
  quint32* bits = reinterpret_cast<quint32*>(img.bits());
  if (2 * r + 1 < 4096) boxPasses<true>(bits, stride, w, h, r);
  else boxPasses<false>(bits, stride, w, h, r);
}

// Blurred shadows drawn before, by what they look like: the shape as it falls on the
// device pixels of its picture, the colour and the blur. Rows that are drawn again and
// again (every cover of a list has the same shadow) blur each look once. Bounded; the
// oldest look goes first.
class ShadowCache {
 public:
  static constexpr qsizetype kBudgetBytes = 16 << 20;
  static constexpr int kMaxEntries = 256;

  static QByteArray keyOf(const QPainterPath& devicePath, const QSize& size, const QColor& color, int blurPx) {
    QByteArray key;
    key.reserve(32 + devicePath.elementCount() * int(sizeof(double) * 2 + 1));
    const auto put = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    put(size.width());
    put(size.height());
    put(color.rgba64());
    put(blurPx);
    put(int(devicePath.fillRule()));
    for (int i = 0; i < devicePath.elementCount(); ++i) {
      const QPainterPath::Element e = devicePath.elementAt(i);
      key.append(char(e.type));
      put(e.x);
      put(e.y);
    }
    return key;
  }
  const QImage* find(const QByteArray& key) const {
    const auto it = m_images.constFind(key);
    return it == m_images.constEnd() ? nullptr : &it.value();
  }
  void insert(const QByteArray& key, const QImage& image) {
    const qsizetype bytes = image.sizeInBytes();
    if (bytes > kBudgetBytes / 4) return;
    while (!m_order.isEmpty() && (m_bytes + bytes > kBudgetBytes || m_order.size() >= kMaxEntries)) {
      m_bytes -= m_images.value(m_order.first()).sizeInBytes();
      m_images.remove(m_order.takeFirst());
    }
    m_images.insert(key, image);
    m_order.append(key);
    m_bytes += bytes;
  }

 private:
  QHash<QByteArray, QImage> m_images;
  QList<QByteArray> m_order;
  qsizetype m_bytes = 0;
};

thread_local ShadowCache t_shadowCache;

// Draws `img` with its top left at the device point `at`, leaving out `hole` (device
// pixels the caller will cover with opaque pixels right after): the bands above and below
// it and the parts left and right of it.
void drawImageAround(QPainter& p, const QPoint& at, const QImage& img, const QRect& hole) {
  const QRect inImage = hole.translated(-at) & img.rect();
  if (inImage.isEmpty()) {
    p.drawImage(at, img);
    return;
  }
  const int w = img.width(), h = img.height();
  const QRect parts[] = {QRect(0, 0, w, inImage.top()), QRect(0, inImage.bottom() + 1, w, h - inImage.bottom() - 1),
                         QRect(0, inImage.top(), inImage.left(), inImage.height()),
                         QRect(inImage.right() + 1, inImage.top(), w - inImage.right() - 1, inImage.height())};
  for (const QRect& part : parts)
    if (!part.isEmpty()) p.drawImage(at + part.topLeft(), img, part);
}

// The part of a blurred shadow that holds any colour, with its place in the whole picture
// as the image's offset: the rest is clear and would blend to nothing at every draw.
QImage trimmedShadow(const QImage& img) {
  int top = img.height(), bottom = -1, left = img.width(), right = -1;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    int x0 = 0;
    while (x0 < img.width() && qAlpha(row[x0]) == 0) ++x0;
    if (x0 == img.width()) continue;
    int x1 = img.width() - 1;
    while (qAlpha(row[x1]) == 0) --x1;
    top = std::min(top, y), bottom = y;
    left = std::min(left, x0), right = std::max(right, x1);
  }
  if (bottom < 0) return QImage();
  QImage out = img.copy(left, top, right - left + 1, bottom - top + 1);
  out.setOffset(QPoint(left, top));
  return out;
}

// `covered` (the shadowed view's coordinates, may be empty): what the view draws opaque
// over its shadow right after it; the shadow's pixels there are not drawn.
void drawShadow(QPainter& p, const Layer& L, const QPainterPath& shape, const QRectF& covered = QRectF()) {
  QColor color = L.shadowColor();
  color.setAlphaF(float(color.alphaF() * std::clamp(L.shadowOpacity(), 0.0, 1.0)));
  if (color.alpha() == 0) return;
  const QTransform t = p.transform();
  const double scale = std::sqrt(std::abs(t.determinant()));
  const QPainterPath moved = shape.translated(L.shadowOffset().width(), L.shadowOffset().height());
  const int blurPx = int(std::ceil(L.shadowRadius() * scale));
  const QRect deviceRect = t.map(moved).boundingRect().toAlignedRect().adjusted(-2 * blurPx - 2, -2 * blurPx - 2,
                                                                               2 * blurPx + 2, 2 * blurPx + 2);
  if (deviceRect.isEmpty() || deviceRect.width() > 8000 || deviceRect.height() > 8000) return;
  const QTransform toPicture = t * QTransform::fromTranslate(-deviceRect.x(), -deviceRect.y());
  const QByteArray key = ShadowCache::keyOf(toPicture.map(moved), deviceRect.size(), color, blurPx);
  const QImage* img = t_shadowCache.find(key);
  if (!img) {
    QImage fresh = newImage(deviceRect.width(), deviceRect.height());
    {
      QPainter sp(&fresh);
      setupPainter(sp);
      sp.setTransform(toPicture);
      sp.fillPath(moved, color);
    }
    blur(fresh, blurPx);
    fresh = trimmedShadow(fresh);
    t_shadowCache.insert(key, fresh);
    img = t_shadowCache.find(key);
    if (!img) {
      // Too large to keep: drawn once from the fresh picture.
      p.save();
      p.resetTransform();
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
      p.drawImage(deviceRect.topLeft() + fresh.offset(), fresh);
      p.restore();
      return;
    }
  }
  if (img->isNull()) return;
  // The device pixels wholly inside the covered rect, less one at each edge (an edge
  // pixel of a scaled picture may be blended).
  QRect hole;
  if (!covered.isEmpty() && t.type() <= QTransform::TxScale && p.opacity() >= 1 &&
      p.compositionMode() == QPainter::CompositionMode_SourceOver) {
    const QRectF d = t.mapRect(covered);
    hole = QRect(QPoint(int(std::ceil(d.left())) + 1, int(std::ceil(d.top())) + 1),
                 QPoint(int(std::floor(d.right())) - 2, int(std::floor(d.bottom())) - 2));
  }
  p.save();
  p.resetTransform();
  // Put down 1:1: with the smoothing hint the painter blends even an unscaled picture
  // through its filtering path, handing the rows to its worker threads.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QPoint at = deviceRect.topLeft() + img->offset();
  if (hole.isValid()) drawImageAround(p, at, *img, hole);
  else p.drawImage(at, *img);
  p.restore();
}

// What moves on its own (a running view or layer animation) in what is being drawn, and in
// the last whole screen drawn: whether anything does, and the device pixels it can reach
// (the clips of the views it lies in; the whole screen when no view clips it, or when it is
// drawn apart into a picture of its own).
struct Motion {
  bool any = false;
  bool whole = false;
  QRect area;
  bool backdrop = false;  // a view that reads what lies under it was drawn
  // The one view whose clip holds all the motion (the innermost view clipping where it was
  // noted); null when none does or the motion lies in more than one.
  const View* holder = nullptr;
  bool holders = false;  // motion was noted under more than one holder
  // Seconds until the motion next moves anything by a device pixel: 0 when it may at every
  // frame (any motion but a steady turn or slide), HUGE_VAL while none is noted.
  double step = HUGE_VAL;
};
thread_local Motion t_motion;
thread_local Motion t_screenMotion;
thread_local int t_viewClips = 0;   // clips set by the views being drawn
thread_local const View* t_clipView = nullptr;  // the innermost view clipping what is drawn
thread_local int t_drawnApart = 0;  // drawing into a picture other than the screen
thread_local int t_screenDepth = 0;  // screens being drawn (one inside another for a backdrop)
// A frame drawn over a kept underlay (KeptUnderlay): the holder whose underlay is put back
// when it is reached, nothing before it being drawn; or the one whose underlay is kept.
thread_local KeptUnderlay* t_underlay = nullptr;
thread_local bool t_skippingToHolder = false;
thread_local bool t_underlayFailed = false;  // the kept underlay could not stand in for what it covers

// A device coordinate within rounding of a whole pixel, and that pixel's edge for it.
bool onWholePixel(double v) { return std::abs(v - std::round(v)) < 1e-6; }
double snapToPixel(double v) { return onWholePixel(v) ? std::round(v) : v; }
bool onWholePixels(const QRectF& d) {
  return onWholePixel(d.left()) && onWholePixel(d.top()) && onWholePixel(d.right()) && onWholePixel(d.bottom());
}

// The device pixels a device rect can reach: those it covers when its edges lie on whole
// pixels, one more on each side when they lie between (a partly covered edge pixel).
QRect reachedPixels(const QRectF& d) {
  if (!onWholePixels(d)) return d.toAlignedRect().adjusted(-1, -1, 1, 1);
  return QRect(QPoint(int(std::round(d.left())), int(std::round(d.top()))),
               QPoint(int(std::round(d.right())) - 1, int(std::round(d.bottom())) - 1));
}
QRectF drawnExtent(View* view, const QRectF& b);
std::optional<QPainterPath> maskOutline(const Layer& mask);

bool showsMotion(const View* view) { return view->runsViewAnimations() || view->layer().hasAdvancingAnimations(); }

// A view that only turns about its anchor at a steady rate (a record's disc): whatever
// angle it reaches, what it draws stays inside the circle about the anchor through the
// farthest point of its outline (its mask's, its rounded clip's, else its drawn extent's
// corners), and its rim moves a device pixel in `step` seconds. `p` maps the view's
// superview to the device.
struct Turn {
  QRect reach;  // device pixels
  double step;  // seconds
};
std::optional<Turn> steadyTurn(const QPainter& p, View* view) {
  if (view->runsViewAnimations()) return std::nullopt;
  const std::optional<double> rate = view->layer().advancingTurnRate();
  if (!rate) return std::nullopt;
  const QRectF b = view->bounds();
  const QPointF anchor(b.x() + view->anchorPoint().x() * b.width(), b.y() + view->anchorPoint().y() * b.height());
  const Layer& L = view->layer();
  std::optional<QPainterPath> outline = L.maskLayer ? maskOutline(*L.maskLayer) : std::nullopt;
  if (!outline && !L.maskLayer && view->clipsToBounds() && L.cornerRadius() > 0) outline = roundedRect(b, L.cornerRadius());
  double radius = 0;
  // The farthest point of a polygon from the anchor is one of its corners.
  const auto farthest = [&](const QPolygonF& corners) {
    for (const QPointF& corner : corners) radius = std::max(radius, QLineF(anchor, corner).length());
  };
  if (outline) {
    for (const QPolygonF& polygon : outline->toFillPolygons()) farthest(polygon);
  } else {
    const QRectF e = drawnExtent(view, b);
    farthest(QPolygonF({e.topLeft(), e.topRight(), e.bottomLeft(), e.bottomRight()}));
  }
  // The anchor stays where the view's turn places it in its superview.
  const QPointF centre = view->transformToSuperview(true).map(anchor);
  const QTransform& t = p.transform();
  const double scale = std::sqrt(std::max(t.m11() * t.m11() + t.m12() * t.m12(), t.m21() * t.m21() + t.m22() * t.m22()));
  const double pixelsPerSecond = *rate * radius * scale;
  return Turn{reachedPixels(t.mapRect(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)))),
              pixelsPerSecond > 0 ? 1 / pixelsPerSecond : HUGE_VAL};
}
// A view that only slides along one axis at a steady rate (a marquee's text): the seconds
// it takes to move a device pixel. `p` maps the view's superview to the device.
std::optional<double> steadySlideStep(const QPainter& p, View* view) {
  if (view->runsViewAnimations()) return std::nullopt;
  const std::optional<Qt::Orientation> axis = view->layer().advancingAxis();
  const std::optional<double> rate = view->layer().advancingSlideRate();
  const QTransform& t = p.transform();
  if (!axis || !rate || t.type() > QTransform::TxScale) return std::nullopt;
  const double pixelsPerSecond = *rate * std::abs(*axis == Qt::Horizontal ? t.m11() : t.m22());
  return pixelsPerSecond > 0 ? 1 / pixelsPerSecond : HUGE_VAL;
}
// Notes motion drawn under the painter's clip: it can show anywhere the clip lets through.
// A view that only slides along one axis (a marquee's text) shows it only in the band it
// slides in, across the clip.
void noteMotion(const QPainter& p, View* moving = nullptr) {
  // A steady turn shows only inside the circle it turns in (none at all when the clips let
  // none of that through), and needs a frame only once its rim has moved a device pixel;
  // the view is the holder of its motion, as a clip would be.
  const std::optional<Turn> turn = moving ? steadyTurn(p, moving) : std::nullopt;
  const bool clipped = t_viewClips > 0 && p.hasClipping();
  const QRect clip = clipped ? reachedPixels(p.transform().mapRect(p.clipBoundingRect())) : QRect();
  if (turn && clipped && t_drawnApart == 0 && !clip.intersects(turn->reach)) return;
  const std::optional<double> slide = moving && !turn ? steadySlideStep(p, moving) : std::nullopt;
  t_motion.any = true;
  t_motion.step = turn ? std::min(t_motion.step, turn->step) : slide ? std::min(t_motion.step, *slide) : 0;
  if (t_motion.whole) return;
  if (t_drawnApart > 0 || (!clipped && !turn)) {
    t_motion.whole = true;
    return;
  }
  QRect area = clipped ? clip : turn->reach;
  if (turn) area &= turn->reach;
  if (moving && !turn && !moving->runsViewAnimations()) {
    const std::optional<Qt::Orientation> axis = moving->layer().advancingAxis();
    const QTransform place = moving->transformToSuperview(true) * p.transform();
    if (axis && place.type() <= QTransform::TxScale) {
      // A moving label's text changes only the rows it inks (its box has room above and below).
      const auto* label = qobject_cast<const Label*>(moving);
      const std::optional<QRectF> ink = label ? label->movingTextInk() : std::nullopt;
      const QRect band = reachedPixels(place.mapRect(ink ? *ink : drawnExtent(moving, moving->bounds())));
      if (*axis == Qt::Horizontal) {
        area.setTop(std::max(area.top(), band.top()));
        area.setBottom(std::min(area.bottom(), band.bottom()));
      } else {
        area.setLeft(std::max(area.left(), band.left()));
        area.setRight(std::min(area.right(), band.right()));
      }
    }
  }
  t_motion.area |= area;
  const View* holder = turn ? moving : t_clipView;
  if (!t_motion.holders && t_motion.holder != holder) {
    t_motion.holders = t_motion.holder != nullptr;
    t_motion.holder = t_motion.holders ? nullptr : holder;
  }
}
// Counts the view clips set while it lives, and makes `view` the innermost clipping one.
struct ViewClip {
  ViewClip(bool on, const View* view) : on(on), outer(t_clipView) {
    t_viewClips += on;
    if (on) t_clipView = view;
  }
  ~ViewClip() {
    t_viewClips -= on;
    t_clipView = outer;
  }
  bool on;
  const View* outer;
};
struct DrawnApart {
  DrawnApart() { ++t_drawnApart; }
  ~DrawnApart() { --t_drawnApart; }
};

bool holdsUnderlayHolder(const View* view) {
  for (const QObject* v = t_underlay->holder.data(); v; v = static_cast<const View*>(v)->superview())
    if (v == view) return true;
  return false;
}

// At `view` while a frame goes to the holder of its kept underlay: true when `view` is the
// holder (its underlay is put back and the frame goes on as usual) or holds it (walked,
// its own drawing left out); false for a view drawn before the holder, whose pixels lie in
// the underlay. In a frame that keeps the underlay, keeps it when `view` is the holder.
bool reachUnderlay(QPainter& p, View* view) {
  if (!t_underlay || t_screenDepth != 1 || t_underlay->holder.data() != static_cast<QObject*>(view)) {
    return !t_skippingToHolder || holdsUnderlayHolder(view);
  }
  auto* image = dynamic_cast<QImage*>(p.device());
  if (!t_skippingToHolder) {
    // The pixels under the holder, for the next frame.
    if (image && t_drawnApart == 0 && !t_underlay->part.isNull()) t_underlay->pixels = image->copy(t_underlay->part);
    return true;
  }
  t_skippingToHolder = false;
  if (!image || t_drawnApart > 0) {
    t_underlayFailed = true;
    return false;
  }
  p.save();
  p.resetTransform();
  p.setClipRect(t_underlay->part, Qt::ReplaceClip);
  p.setOpacity(1);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(t_underlay->part.topLeft(), t_underlay->pixels);
  p.restore();
  return true;
}

void drawLayer(QPainter& p, const Layer& layer) {
  if (layer.hidden) return;
  if (layer.hasAdvancingAnimations()) noteMotion(p);
  layer.markDisplayed();
  const double opacity = layer.presentationValue(QStringLiteral("opacity"), layer.opacity()).toDouble();
  if (opacity <= 0) return;
  p.save();
  const QRectF f = layer.frame;
  const QPointF pos = layer.presentationValue(QStringLiteral("position"), f.center()).toPointF();
  const QTransform lt = layer.presentationValue(QStringLiteral("transform"), QVariant::fromValue(layer.transform))
                            .value<QTransform>();
  const QTransform place = QTransform::fromTranslate(-f.width() / 2, -f.height() / 2) * lt *
                           QTransform::fromTranslate(pos.x(), pos.y());
  p.setTransform(place * p.transform());
  p.setOpacity(p.opacity() * opacity);
  const QRectF r(0, 0, f.width(), f.height());
  const QPainterPath shape = roundedRect(r, layer.cornerRadius());
  // A clipping or masked layer clips its own shadow away.
  if (layer.shadowOpacity() > 0 && !layer.masksToBounds && !layer.maskPath)
    drawShadow(p, layer, layer.shadowPath() ? *layer.shadowPath() : shape);
  if (layer.maskPath) p.setClipPath(*layer.maskPath, Qt::IntersectClip);
  const QColor bg = layer.presentationValue(QStringLiteral("backgroundColor"), layer.backgroundColor).value<QColor>();
  if (bg.alpha() > 0) p.fillPath(shape, bg);
  p.save();
  if (layer.masksToBounds) p.setClipPath(shape, Qt::IntersectClip);
  layer.drawContent(p, r);
  for (const auto& sub : layer.sublayers()) drawLayer(p, *sub);
  p.restore();
  if (layer.borderWidth() > 0) {
    const double bw = layer.borderWidth();
    p.strokePath(roundedRect(r.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), std::max(0.0, layer.cornerRadius() - bw / 2)),
                 QPen(layer.borderColor(), bw));
  }
  p.restore();
}

// The extents measured, by view. Nothing a view draws changes while it is drawn, and the
// extent of a subtree was measured again at every level on the way down into it (a tab
// bar's items for the bar, then each for itself); nor does it change from one drawing of
// the screen to the next while no redraw is asked for (Window::displayRequests), unless
// something in the subtree moves on its own: at every frame of the home's notice, the bar's
// whole subtree was measured again for the band the text slides in. A small table that
// keeps no memory beyond its slots; past a few taken slots a view is measured without it.
class ExtentMemo {
 public:
  // While one lives (the outermost on the thread), drawnExtent keeps what it measures, for
  // that drawing; in a drawing of the screen's windows (`screen`), for the later ones too.
  struct Drawing {
    const bool outer = !t_active;
    explicit Drawing(bool screen) {
      if (!outer) return;
      if (!t_entries) t_entries = std::make_unique<Entry[]>(kSlots);
      t_active = true;
      t_screen = screen;
      ++t_stamp;
    }
    ~Drawing() {
      if (outer) t_active = false;
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
  };
  struct Measured {
    QRectF extent;
    bool moves = false;  // something in the subtree moves on its own
  };
  static std::optional<Measured> find(const View* view, const QRectF& b) {
    if (!t_active) return std::nullopt;
    for (int i = 0, at = slotOf(view); i < kProbes; ++i, at = (at + 1) % kSlots) {
      const Entry& e = t_entries[at];
      if (e.view == view && holds(e)) {
        if (e.bounds != b) return std::nullopt;
        return Measured{e.extent, e.moves};
      }
    }
    return std::nullopt;
  }
  static void keep(const View* view, const QRectF& b, const Measured& m) {
    if (!t_active) return;
    const int first = slotOf(view);
    int free = -1;
    for (int i = 0, at = first; i < kProbes; ++i, at = (at + 1) % kSlots) {
      const Entry& e = t_entries[at];
      if (e.view == view || !holds(e)) {
        free = at;
        if (e.view == view) break;
      }
    }
    t_entries[free >= 0 ? free : first] =
        Entry{view, t_stamp, t_screen && !m.moves, Window::displayRequests(), b, m.extent, m.moves};
  }

 private:
  static constexpr int kSlots = 512, kProbes = 8;
  struct Entry {
    const View* view = nullptr;
    quint64 stamp = 0;
    bool lasting = false;  // measured on the screen, of a subtree where nothing moves
    quint64 requests = 0;  // the redraws asked for when it was measured
    QRectF bounds, extent;
    bool moves = false;
  };
  static bool holds(const Entry& e) {
    return e.view && (e.stamp == t_stamp ||
                      (t_screen && e.lasting && e.requests == Window::displayRequests()));
  }
  static int slotOf(const View* view) { return int((quintptr(view) >> 4) * 2654435761u % kSlots); }
  static thread_local bool t_active, t_screen;
  static thread_local quint64 t_stamp;
  static thread_local std::unique_ptr<Entry[]> t_entries;  // made by the thread's first drawing
};
thread_local bool ExtentMemo::t_active = false;
thread_local bool ExtentMemo::t_screen = false;
thread_local quint64 ExtentMemo::t_stamp = 0;
thread_local std::unique_ptr<ExtentMemo::Entry[]> ExtentMemo::t_entries;

ExtentMemo::Measured measureExtent(View* view, const QRectF& b);

ExtentMemo::Measured measuredExtent(View* view, const QRectF& b) {
  if (const std::optional<ExtentMemo::Measured> kept = ExtentMemo::find(view, b)) return *kept;
  const ExtentMemo::Measured measured = measureExtent(view, b);
  ExtentMemo::keep(view, b, measured);
  return measured;
}

// The bounds (in `view`'s own coordinates) of everything `view` draws: its bounds, its
// shadow, and the sublayers and subviews that a clip does not cut.
QRectF drawnExtent(View* view, const QRectF& b) { return measuredExtent(view, b).extent; }

ExtentMemo::Measured measureExtent(View* view, const QRectF& b) {
  const Layer& L = view->layer();
  const bool clips = view->clipsToBounds();
  QRectF extent = b;
  bool moves = view->hasViewAnimations() || L.hasAnimations();
  // A label's line overflows a box lower than the line, evenly above and below.
  if (const auto* label = dynamic_cast<const Label*>(view); label && !clips && !label->text().isEmpty()) {
    const QRectF r = label->textRectForBounds(b, label->numberOfLines());
    const double over = std::max(0.0, (label->sizeThatFits(QSizeF(r.width(), 0)).height() - r.height()) / 2);
    const QSizeF shadow = label->shadowOffset();
    const double pad = 2 + std::max(std::abs(shadow.width()), std::abs(shadow.height()));
    extent |= r.adjusted(-pad, -over - pad, pad, over + pad);
  }
  if (L.shadowOpacity() > 0 && !clips && !L.maskPath) {
    const double pad = 2 * L.shadowRadius() + 2;
    extent |= (L.shadowPath() ? L.shadowPath()->boundingRect() : b)
                  .translated(L.shadowOffset().width(), L.shadowOffset().height())
                  .adjusted(-pad, -pad, pad, pad);
  }
  if (!clips) {
    for (const auto& sub : L.sublayers()) {
      const QRectF f = sub->frame;
      const QTransform place = QTransform::fromTranslate(-f.width() / 2, -f.height() / 2) * sub->transform *
                               QTransform::fromTranslate(f.center().x(), f.center().y());
      extent |= place.mapRect(QRectF(0, 0, f.width(), f.height()));
    }
    for (View* sub : view->subviews()) {
      if (sub->isHidden()) continue;
      const QRectF sb = sub->hasViewAnimations() ? sub->presentationValue(QStringLiteral("bounds")).toRectF() : sub->bounds();
      const ExtentMemo::Measured inner = measuredExtent(sub, sb);
      extent |= sub->transformToSuperview(true).mapRect(inner.extent);
      moves = moves || inner.moves;
    }
  }
  if (L.maskPath) extent &= L.maskPath->boundingRect();
  return {extent, moves};
}

// Puts back what a view's own drawing may leave changed, without the full save and
// restore (a save copies the painter's and the engine's whole state; four a view were a
// large share of a frame). Drawing code that clips saves and restores around its clip.
class DrawingGuard {
 public:
  explicit DrawingGuard(QPainter& p)
      : m_p(p),
        m_pen(p.pen()),
        m_brush(p.brush()),
        m_font(p.font()),
        m_transform(p.transform()),
        m_opacity(p.opacity()),
        m_mode(p.compositionMode()),
        m_hints(p.renderHints()),
        m_brushOrigin(p.brushOrigin()),
        m_background(p.background()),
        m_backgroundMode(p.backgroundMode()),
        m_direction(p.layoutDirection()) {}
  ~DrawingGuard() {
    if (m_p.pen() != m_pen) m_p.setPen(m_pen);
    if (m_p.brush() != m_brush) m_p.setBrush(m_brush);
    if (!(m_p.font() == m_font)) m_p.setFont(m_font);
    if (m_p.transform() != m_transform) m_p.setTransform(m_transform);
    if (m_p.opacity() != m_opacity) m_p.setOpacity(m_opacity);
    if (m_p.compositionMode() != m_mode) m_p.setCompositionMode(m_mode);
    if (m_p.renderHints() != m_hints) {
      m_p.setRenderHints(~m_hints, false);
      m_p.setRenderHints(m_hints, true);
    }
    if (m_p.brushOrigin() != m_brushOrigin) m_p.setBrushOrigin(m_brushOrigin);
    if (m_p.background() != m_background) m_p.setBackground(m_background);
    if (m_p.backgroundMode() != m_backgroundMode) m_p.setBackgroundMode(m_backgroundMode);
    if (m_p.layoutDirection() != m_direction) m_p.setLayoutDirection(m_direction);
  }
  DrawingGuard(const DrawingGuard&) = delete;
  DrawingGuard& operator=(const DrawingGuard&) = delete;

 private:
  QPainter& m_p;
  const QPen m_pen;
  const QBrush m_brush;
  const QFont m_font;
  const QTransform m_transform;
  const double m_opacity;
  const QPainter::CompositionMode m_mode;
  const QPainter::RenderHints m_hints;
  const QPointF m_brushOrigin;
  const QBrush m_background;
  const Qt::BGMode m_backgroundMode;
  const Qt::LayoutDirection m_direction;
};

// The outline a mask layer keeps when it is an opaque filled shape and nothing more (a
// cover cut round): masking with it is clipping to that outline, placed as the mask layer
// is, with no need to draw the view apart and keep the mask's alpha. None for any other
// mask layer.
std::optional<QPainterPath> maskOutline(const Layer& mask) {
  const auto* shape = dynamic_cast<const ShapeLayer*>(&mask);
  if (!shape || shape->hidden || !shape->sublayers().empty() || !shape->contents.isNull() || shape->maskLayer ||
      shape->maskPath || shape->masksToBounds || shape->shadowOpacity() > 0 || shape->borderWidth() > 0 ||
      shape->fillColor.alpha() != 255 || (shape->strokeColor.alpha() > 0 && shape->lineWidth > 0))
    return std::nullopt;
  if (shape->presentationValue(QStringLiteral("opacity"), shape->opacity()).toDouble() < 1) return std::nullopt;
  if (shape->presentationValue(QStringLiteral("backgroundColor"), shape->backgroundColor).value<QColor>().alpha() > 0)
    return std::nullopt;
  const QRectF f = shape->frame;
  const QPointF pos = shape->presentationValue(QStringLiteral("position"), f.center()).toPointF();
  const QTransform lt =
      shape->presentationValue(QStringLiteral("transform"), QVariant::fromValue(shape->transform)).value<QTransform>();
  const QTransform place = QTransform::fromTranslate(-f.width() / 2, -f.height() / 2) * lt *
                           QTransform::fromTranslate(pos.x(), pos.y());
  shape->markDisplayed();
  return place.map(shape->path);
}

void drawTree(QPainter& p, View* view, const QRectF* visible);

// How many clips by a path (a rounded view, a mask) the views being drawn lie in.
thread_local int t_renderPathClips = 0;

// A square background whose edges land on whole device pixels covers those pixels fully,
// so it is filled without antialiasing: the painter then fills its spans directly instead
// of rasterizing the rect's outline (a screen's white rows, grey pages and hairlines; the
// outline pass cost twice the fill of the same pixels). Inside a path clip the fill keeps
// antialiasing, which the clip's own soft edge needs.
void fillBackground(QPainter& p, const QRectF& rect, const QColor& color) {
  if (t_renderPathClips == 0 && p.testRenderHint(QPainter::Antialiasing)) {
    const QTransform t = p.combinedTransform();
    if (t.type() <= QTransform::TxScale) {
      if (onWholePixels(t.mapRect(rect))) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(rect, color);
        p.setRenderHint(QPainter::Antialiasing, true);
        return;
      }
    }
  }
  p.fillRect(rect, color);
}

// Whether `sub` and what it holds are drawn as laid out, square and at full strength, and
// not apart: its opaque fill then sets the pixels wholly inside its frame alone.
bool drawnPlainly(const View* sub) {
  if (sub->isHidden() || sub->alpha() < 1 || sub->hasViewAnimations() || !sub->transform().isIdentity() ||
      sub->wantsBackdrop())
    return false;
  const Layer& S = sub->layer();
  return S.cornerRadius() <= 0 && !S.maskLayer && !S.maskPath;
}

// How many clear holders deep a cover is looked for (a page in a scroll view, a header's
// content view in its clear header, a carousel's picture in its scroll view in the carousel
// in a table's header).
constexpr int kCoverDepth = 3;

// Whether `sub`, drawn plainly with `p`'s scale, covers its bounds opaquely before its
// subviews: with an opaque background, or with what it draws itself (a picture filling it).
bool coversItsBounds(const QPainter& p, const View* sub) {
  if (sub->backgroundColor().alpha() == 255) return true;
  const QRectF b = sub->bounds();
  return sub->opaqueContentRect(p, b).contains(b);
}

// Adds to `covers` the frames (`toView` maps `holder`'s coordinates to the view's, `clip`
// cuts them) of `holder`'s subviews that are drawn plainly and cover them opaquely and,
// through a clear one, those of its own subviews, cut to it where it clips. `p` draws the
// view: the subviews lie at its scale.
void gatherCovers(const QPainter& p, const View* holder, const QTransform& toView, const QRectF& clip, int depth,
                  QVarLengthArray<QRectF, 32>& covers) {
  for (const View* sub : holder->subviews()) {
    if (!drawnPlainly(sub)) continue;
    const QRectF frame = toView.mapRect(sub->frame()) & clip;
    if (frame.isEmpty()) continue;
    if (coversItsBounds(p, sub)) covers.append(frame);
    else if (depth > 0 && !sub->subviews().isEmpty())
      gatherCovers(p, sub, sub->transformToSuperview(true) * toView, sub->clipsToBounds() ? frame : clip, depth - 1,
                   covers);
  }
}

// Fills `view`'s background `rect` (its bounds) but for the device pixels that subviews drawn
// after it hide: a square, untransformed subview (or one inside a clear holder) with an
// opaque background, or drawing an opaque picture over all of itself, fills every device
// pixel wholly inside its frame fully and alone, so this view's fill of those pixels is left
// out (the rows of a list and their content views, a page and the table filling it below its
// bar, a scroll view's page under its clear scroll view, a carousel's pictures, each filled
// the same pixels again). Either the covers that span the whole width are left out
// together (the rows of a list) or the one cover hiding most, whichever hides more; nothing
// when that is less than a quarter of the fill, which a single fill serves as well. What is
// filled are bands between the rows, or above, below and beside the one cover, each pixel
// once, as a fill of all of `rect` would fill it; the pixels a cover's edges cross are
// filled, so the cover blends over them as over the whole fill. Not inside a path clip,
// whose soft edge blends each fill once more. Returns false (nothing filled) when no cover
// hides enough.
bool fillAroundCovers(QPainter& p, View* view, const QRectF& rect, const QColor& color) {
  if (t_renderPathClips > 0 || p.opacity() < 1 || view->subviews().isEmpty()) return false;
  // The bands are filled in device pixels: mapped back to the view, a band's edge on a
  // whole pixel could land a hair off it and leave that row short of opaque.
  if (p.viewTransformEnabled() && p.window() != p.viewport()) return false;
  const QTransform t = p.combinedTransform();
  if (t.type() > QTransform::TxScale) return false;
  QVarLengthArray<QRectF, 32> covers;
  gatherCovers(p, view, QTransform(), rect, kCoverDepth, covers);
  if (covers.isEmpty()) return false;
  const QRectF d = t.mapRect(rect);
  const double left = snapToPixel(d.left()), top = snapToPixel(d.top()), right = snapToPixel(d.right()),
               bottom = snapToPixel(d.bottom());
  // Each cover's inner pixels.
  QVarLengthArray<QRectF, 32> inner;
  for (const QRectF& cover : covers) {
    const QRectF c = t.mapRect(cover);
    const double inLeft = std::ceil(snapToPixel(c.left())), inTop = std::ceil(snapToPixel(c.top())),
                 inRight = std::floor(snapToPixel(c.right())), inBottom = std::floor(snapToPixel(c.bottom()));
    if (inLeft < inRight && inTop < inBottom) inner.append(QRectF(QPointF(inLeft, inTop), QPointF(inRight, inBottom)));
  }
  // Those of the same rows that meet side by side are one (a carousel's two pages while it
  // slides): each hides its whole pixels alone, so together they hide every pixel from the
  // one's outer edge to the other's. Covers that meet inside a pixel stay apart: it is filled.
  std::sort(inner.begin(), inner.end(), [](const QRectF& a, const QRectF& b) {
    return std::make_tuple(a.top(), a.bottom(), a.left()) < std::make_tuple(b.top(), b.bottom(), b.left());
  });
  qsizetype joined = 0;
  for (const QRectF& r : inner) {
    QRectF& last = inner[std::max<qsizetype>(joined - 1, 0)];
    if (joined > 0 && r.top() == last.top() && r.bottom() == last.bottom() && r.left() <= last.right())
      last.setRight(std::max(last.right(), r.right()));
    else
      inner[joined++] = r;
  }
  inner.resize(joined);
  // The rows of those across the whole width, and the largest.
  QVarLengthArray<std::pair<double, double>, 32> rows;
  QRectF box;
  double boxArea = 0;
  for (const QRectF& r : inner) {
    if (r.left() <= left && r.right() >= right) rows.append({r.top(), r.bottom()});
    if (const double area = r.width() * r.height(); area > boxArea) {
      box = r;
      boxArea = area;
    }
  }
  std::sort(rows.begin(), rows.end());
  qsizetype merged = 0;
  double rowsArea = 0;
  for (const auto& row : rows) {
    if (merged > 0 && row.first <= rows[merged - 1].second)
      rows[merged - 1].second = std::max(rows[merged - 1].second, row.second);
    else
      rows[merged++] = row;
  }
  rows.resize(merged);
  for (const auto& row : rows) rowsArea += (row.second - row.first) * (right - left);
  const double least = (right - left) * (bottom - top) / 4;
  if (std::max(rowsArea, boxArea) < least || std::max(rowsArea, boxArea) <= 0) return false;
  QVarLengthArray<QRectF, 32> bands;
  if (rowsArea >= boxArea) {
    // The rows between the covers' rows, and above and below them.
    double from = top;
    for (const auto& row : rows) {
      if (from < row.first) bands.append(QRectF(QPointF(left, from), QPointF(right, row.first)));
      from = std::max(from, row.second);
    }
    if (from < bottom) bands.append(QRectF(QPointF(left, from), QPointF(right, bottom)));
  } else {
    // The rows above and below the cover's inner pixels, then the columns beside them
    // between those rows.
    if (top < box.top()) bands.append(QRectF(QPointF(left, top), QPointF(right, box.top())));
    if (bottom > box.bottom()) bands.append(QRectF(QPointF(left, box.bottom()), QPointF(right, bottom)));
    if (left < box.left()) bands.append(QRectF(QPointF(left, box.top()), QPointF(box.left(), box.bottom())));
    if (right > box.right()) bands.append(QRectF(QPointF(box.right(), box.top()), QPointF(right, box.bottom())));
  }
  if (bands.isEmpty()) return true;
  const bool antialiased = p.testRenderHint(QPainter::Antialiasing);
  p.setWorldMatrixEnabled(false);
  for (const QRectF& band : bands) {
    // A band on whole pixels is filled span by span, as fillBackground does.
    const bool onPixels = antialiased && onWholePixels(band);
    if (onPixels) p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(band, color);
    if (onPixels) p.setRenderHint(QPainter::Antialiasing, true);
  }
  p.setWorldMatrixEnabled(true);
  return true;
}

// Whether all that `view` (square bounds `b`, rounded by `radius`) draws inside its clip
// keeps clear of its rounded corners, a device pixel in from every edge: clipping to its
// square bounds then cuts nothing the rounded clip would (a button's title, a badge's
// text), and spares rasterizing the outline as a clip and drawing through it (a list of
// rounded buttons spent a fifth of its frame there). Only a plain view or a button without
// a background picture is known to draw nothing of its own; each subview is taken at what
// it draws.
bool keepsClearOfCorners(const QPainter& p, View* view, const QRectF& b, double radius) {
  const Layer& L = view->layer();
  if (!L.contents.isNull() || !L.sublayers().empty() || view->hasViewAnimations()) return false;
  const std::type_info& type = typeid(*view);
  if (type == typeid(Button)) {
    const auto* button = static_cast<const Button*>(view);
    if (!button->backgroundImageForState(button->state()).isNull()) return false;
  } else if (type != typeid(View)) {
    return false;
  }
  const QTransform t = p.combinedTransform();
  if (t.type() > QTransform::TxScale) return false;
  const double scale = std::min(std::abs(t.m11()), std::abs(t.m22()));
  if (scale <= 0) return false;
  const double r = std::min({radius, b.width() / 2, b.height() / 2}), e = 1 / scale;
  const QRectF across = b.adjusted(e, r + e, -e, -r - e), down = b.adjusted(r + e, e, -r - e, -e);
  for (View* sub : view->subviews()) {
    if (sub->isHidden()) continue;
    if (sub->hasViewAnimations()) return false;
    const QRectF drawn = sub->transformToSuperview(true).mapRect(drawnExtent(sub, sub->bounds()));
    if (!across.contains(drawn) && !down.contains(drawn)) return false;
  }
  return true;
}

// `visible`, when given, is the part of `view`'s coordinates that the clips of the views
// above it let through: a subview drawn wholly outside it shows nothing and is skipped.
void drawContents(QPainter& p, View* view, const QRectF& b, const QPainterPath* maskClip, const QRectF* visible) {
  Layer& L = view->layer();
  L.markDisplayed();
  // A view holding the holder of a kept underlay, before the holder: what it draws under
  // its subviews lies in the underlay.
  const bool under = t_skippingToHolder;
  const bool clips = view->clipsToBounds();
  // The outline is a path only where a rounded fill, clip or shadow uses it; a square
  // view fills and clips with its rect.
  const bool rounded = L.cornerRadius() > 0;
  if (!maskClip && L.maskPath) maskClip = &*L.maskPath;
  const bool shadowed = !maskClip && L.shadowOpacity() > 0 && !clips;
  const QPainterPath shape = rounded || shadowed ? roundedRect(b, L.cornerRadius()) : QPainterPath();
  // A mask cuts everything the view draws, its border included; a clip to the bounds
  // cuts the shadow and what is drawn inside, not the border.
  const bool masked = maskClip != nullptr;
  const ViewClip maskedClip(masked, view);
  if (masked) {
    p.save();
    p.setClipPath(*maskClip, Qt::IntersectClip);
    ++t_renderPathClips;
  } else if (L.shadowOpacity() > 0 && !clips && !under) {
    drawShadow(p, L, L.shadowPath() ? *L.shadowPath() : shape, view->opaqueContentRect(p, b));
  }
  const QColor bg = view->hasViewAnimations() ? view->presentationValue(QStringLiteral("backgroundColor")).value<QColor>()
                                               : view->backgroundColor();
  if (bg.alpha() > 0 && !under) {
    if (L.cornerRadius() > 0) p.fillPath(shape, bg);
    else if (!fillAroundCovers(p, view, b, bg))
      fillBackground(p, b, bg);
  }
  // Clipping with the rounded outline itself: no off-screen pass for a rounded clip.
  const bool roundedClip = clips && rounded && !keepsClearOfCorners(p, view, b, L.cornerRadius());
  std::optional<ViewClip> ownClip;
  if (clips) ownClip.emplace(true, view);
  if (clips) {
    p.save();
    if (roundedClip) {
      p.setClipPath(shape, Qt::IntersectClip);
      ++t_renderPathClips;
    } else {
      p.setClipRect(b, Qt::IntersectClip);
    }
  }
  if (!under) {
    DrawingGuard guard(p);
    view->drawRect(p, b);
    L.drawContent(p, b);
  }
  if (!under)
    for (const auto& sub : L.sublayers()) drawLayer(p, *sub);
  // A view that clips shows nothing of what lies outside its bounds, nor do the views
  // inside it (the pages and rows a scroll view has scrolled away, the titles of a strip
  // held by a content view in the scroll view): a subview drawn wholly outside what the
  // clips let through is not drawn.
  QRectF inside;
  if (clips) {
    inside = visible ? *visible & b : b;
    visible = &inside;
  }
  // In a window, a screen that fills it opaquely (one presented full screen, once it is in
  // place) hides the screens under it: they are neither drawn nor is their motion noted.
  const QList<View*>& subviews = view->subviews();
  qsizetype firstShown = 0;
  if (qobject_cast<Window*>(view))
    for (qsizetype i = subviews.size() - 1; i > 0 && firstShown == 0; --i)
      if (drawnPlainly(subviews.at(i)) && subviews.at(i)->backgroundColor().alpha() == 255 &&
          subviews.at(i)->frame().contains(b))
        firstShown = i;
  for (qsizetype i = firstShown; i < subviews.size(); ++i) {
    View* sub = subviews.at(i);
    // On the way to the holder of a kept underlay, a subview that does not hold it draws
    // nothing (its pixels lie in the underlay): only one whose motion the measure below
    // would note is looked at.
    if (t_skippingToHolder && !holdsUnderlayHolder(sub) &&
        (sub->isHidden() || !(sub->runsViewAnimations() || sub->layer().hasAdvancingMotion())))
      continue;
    if (!visible || sub->isHidden()) {
      drawTree(p, sub, visible);
      continue;
    }
    const QRectF sb = sub->hasViewAnimations() ? sub->presentationValue(QStringLiteral("bounds")).toRectF() : sub->bounds();
    const QTransform place = sub->transformToSuperview(true);
    // Measuring what a subview draws costs more than its frame: only one whose frame lies
    // outside is measured.
    if (!place.mapRect(sb).intersects(*visible) && !place.mapRect(drawnExtent(sub, sb)).intersects(*visible)) {
      // Left out, but an animation of where it lies may bring it in (a cross-dissolve of
      // its look alone, a carousel's page coming in beside the shown one, does not).
      if ((sub->runsViewAnimations() && !sub->animationState().running.empty()) || sub->layer().hasAdvancingMotion())
        noteMotion(p);
      else if (sub->layer().advancingTurnRate())
        noteMotion(p, sub);  // a turn may bring its corners in, inside the circle it turns in
      continue;
    }
    bool invertible = false;
    const QTransform back = place.inverted(&invertible);
    const QRectF subVisible = invertible ? back.mapRect(*visible) : QRectF();
    drawTree(p, sub, &subVisible);
  }
  {
    DrawingGuard guard(p);
    view->drawOverlay(p, b);
  }
  if (view->hasViewAnimations()) {
    auto& st = view->animationState();
    if (st.transition && !st.transition->before.isNull()) {
      const double f = st.transition->timing.progressAt(Clock::current()->mediaTimeMs());
      p.save();
      p.setOpacity(p.opacity() * (1 - f));
      if (!drawImageUnscaled(p, b, st.transition->before)) p.drawImage(b, st.transition->before);
      p.restore();
    }
  }
  if (clips) {
    p.restore();
    if (roundedClip) --t_renderPathClips;
    ownClip.reset();
  }
  if (L.borderWidth() > 0) {
    const double bw = L.borderWidth();
    p.strokePath(roundedRect(b.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), std::max(0.0, L.cornerRadius() - bw / 2)),
                 QPen(L.borderColor(), bw));
  }
  if (masked) {
    p.restore();
    --t_renderPathClips;
  }
}

void drawTree(QPainter& p, View* view, const QRectF* visible) {
  if (!view || view->isHidden()) return;
  if ((t_skippingToHolder || t_underlay) && !reachUnderlay(p, view)) return;
  const bool maskMoves = view->layer().maskLayer && view->layer().maskLayer->hasAdvancingAnimations();
  const bool moves = showsMotion(view) || maskMoves;
  // A moving label's motion is noted once it is drawn: where its text inks is known then.
  View* movingLabel = moves && !maskMoves && qobject_cast<Label*>(view) ? view : nullptr;
  if (moves && !movingLabel) noteMotion(p, maskMoves ? nullptr : view);
  if (view->wantsBackdrop()) t_motion.backdrop = true;
  const bool animating = view->hasViewAnimations();
  const double alpha = animating ? view->presentationAlpha() : view->alpha();
  if (alpha <= 0) {
    if (movingLabel) noteMotion(p, movingLabel);
    return;
  }
  const QRectF b = animating ? view->presentationValue(QStringLiteral("bounds")).toRectF() : view->bounds();
  Layer& L = view->layer();
  // Only group opacity over subviews and a mask layer's alpha need the subtree drawn
  // apart; rounded clips, mask paths and masks that are plain opaque shapes clip the
  // painter directly.
  const std::optional<QPainterPath> outline = L.maskLayer ? maskOutline(*L.maskLayer) : std::nullopt;
  const bool group = (alpha < 1 && !view->subviews().isEmpty()) || (L.maskLayer && !outline);
  if (movingLabel && group) noteMotion(p, std::exchange(movingLabel, nullptr));
  if (group && t_skippingToHolder) {
    // Drawn apart, the holder's underlay would not lie on the screen's pixels.
    t_underlayFailed = true;
    t_skippingToHolder = false;
    return;
  }
  if (!group) {
    // The contents put back all they change but the place and the opacity.
    const QTransform outer = p.transform();
    const double outerOpacity = p.opacity();
    p.setTransform(view->transformToSuperview(true) * outer);
    p.setOpacity(outerOpacity * alpha);
    drawContents(p, view, b, outline ? &*outline : nullptr, visible);
    p.setTransform(outer);
    p.setOpacity(outerOpacity);
    if (movingLabel) noteMotion(p, movingLabel);
    return;
  }
  p.save();
  p.setTransform(view->transformToSuperview(true) * p.transform());
  // The off-screen image covers what the view draws, on the device and inside the clip.
  QPaintDevice* device = p.device();
  const QRectF extent = L.maskLayer ? b : drawnExtent(view, b);
  QRect area = p.transform().mapRect(extent).toAlignedRect().adjusted(-1, -1, 1, 1);
  area &= QRect(0, 0, device->width(), device->height());
  if (p.hasClipping()) area &= p.transform().mapRect(p.clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
  if (area.isEmpty()) {
    p.restore();
    return;
  }
  const QTransform shifted = p.transform() * QTransform::fromTranslate(-area.x(), -area.y());
  const DrawnApart apart;
  QImage off = newImage(area.width(), area.height());
  // A view that reads its backdrop starts from a copy of it; blending the copy back
  // at the group's alpha leaves the backdrop as it was wherever the view drew nothing.
  if (auto* backdrop = dynamic_cast<QImage*>(device); backdrop && view->wantsBackdrop()) {
    off = backdrop->copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    off.setDotsPerMeterX(kDotsPerMeter72);
    off.setDotsPerMeterY(kDotsPerMeter72);
  }
  {
    QPainter op(&off);
    setupPainter(op);
    op.setTransform(shifted);
    drawContents(op, view, b, nullptr, visible);
    if (L.maskLayer) {
      QImage keep = newImage(off.width(), off.height());
      {
        QPainter kp(&keep);
        setupPainter(kp);
        kp.setTransform(shifted);
        drawLayer(kp, *L.maskLayer);
      }
      op.resetTransform();
      op.setOpacity(1);
      op.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      op.drawImage(0, 0, keep);
    }
  }
  p.resetTransform();
  p.setOpacity(p.opacity() * alpha);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(area.topLeft(), off);
  p.restore();
}

}  // namespace

namespace {
// The drawings under way on this thread: at the end of the outermost one, the scaled copies
// of gone views that no view took over are let go of.
thread_local int t_drawings = 0;
struct Drawing {
  Drawing() { ++t_drawings; }
  ~Drawing() {
    if (--t_drawings == 0) ImageView::dropParkedCopies();
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
};
}  // namespace

void drawViewTree(QPainter& p, View* view) {
  const Drawing drawing;
  const ExtentMemo::Drawing measuring(false);
  drawTree(p, view, nullptr);
}

bool drawingInsidePathClip() { return t_renderPathClips > 0; }

namespace {
// Whether `view`, drawn alone into a picture of `pixels` at `scale`, fills every pixel of it
// with its opaque background before anything else shows: the picture is then left as
// allocated, since that fill (or, where a subview covering it hides it, the covering one's)
// sets every pixel (filling the whole picture twice, or three times under a page's table,
// was a large share of a frame). Square, unshadowed, untransformed, not drawn apart, its
// bounds on whole pixels.
bool fillsPicture(View* view, const QSize& pixels, double scale) {
  const Layer& L = view->layer();
  if (view->isHidden() || view->alpha() < 1 || view->hasViewAnimations() || view->backgroundColor().alpha() != 255 ||
      !view->transform().isIdentity() || L.cornerRadius() > 0 || L.maskLayer || L.maskPath || L.shadowOpacity() > 0 ||
      L.borderWidth() > 0)
    return false;
  const QSizeF d = view->bounds().size() * scale;
  return d.width() == pixels.width() && d.height() == pixels.height();
}
}  // namespace

QImage renderView(View* view, double scale, bool opaque) {
  if (!view) return {};
  const DrawnApart apart;
  view->layoutIfNeeded();
  const QRectF b = view->bounds();
  const QSize pixels(int(std::ceil(b.width() * scale)), int(std::ceil(b.height() * scale)));
  const bool filled = opaque && fillsPicture(view, pixels, scale);
  QImage img = newImage(pixels.width(), pixels.height(),
                        filled ? std::nullopt : std::optional<QColor>(opaque ? Qt::white : Qt::transparent));
  QPainter p(&img);
  setupPainter(p);
  const QTransform place = QTransform::fromTranslate(-b.x(), -b.y()) * QTransform::fromScale(scale, scale);
  p.setTransform(view->transformToSuperview(true).inverted() * place);
  drawViewTree(p, view);
  return img;
}

QImage snapshot(View* view, const QSizeF& size, double scale, bool opaque) {
  if (!view) return {};
  const DrawnApart apart;
  view->layoutIfNeeded();
  QImage img = newImage(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)),
                        opaque ? Qt::white : Qt::transparent);
  QPainter p(&img);
  setupPainter(p);
  const QRectF b = view->bounds();
  const QTransform place = QTransform::fromTranslate(-b.x(), -b.y()) * QTransform::fromScale(scale, scale);
  p.setTransform(view->transformToSuperview(true).inverted() * place);
  drawViewTree(p, view);
  return img;
}

namespace {
// The topmost window below the status bar that has a root controller decides the style;
// without one the app-wide style shows.
StatusBarStyle shownStatusBarStyle(const QList<Window*>& stacked) {
  for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
    if ((*it)->windowLevel() >= kWindowLevelStatusBar) continue;
    if (const auto style = ViewController::statusBarStyleFor(*it)) return *style;
  }
  return StatusBar::style();
}

// Below this the time cannot be read against its ground. White ink holds down to 2:1 (the
// theme's green bars wear it at 2.3:1); dark ink needs 3:1, as dark text on a dark ground
// of 2:1 (a dim photo, a dark sheet) is lost where white would stand out.
constexpr double kStatusBarReadable = 2.0;
constexpr double kStatusBarDarkInkReadable = 3.0;

// The ink of the status bar: the style's, unless what lies under the bar (drawn into the
// painter's image by now) leaves it unreadable while the other ink would stand out more
// (the light style over a white sheet, the dark one over a page at night).
QColor statusBarInk(StatusBarStyle style, QPainter& p, const QRectF& bar) {
  const QColor preferred = style == StatusBarStyle::Light ? Qt::white : Qt::black;
  const QColor other = style == StatusBarStyle::Light ? Qt::black : Qt::white;
  const auto* image = dynamic_cast<const QImage*>(p.device());
  if (!image) return preferred;
  const double ground = meanLuminance(*image, p.transform().mapRect(bar).toAlignedRect());
  const double readable = style == StatusBarStyle::Light ? kStatusBarReadable : kStatusBarDarkInkReadable;
  if (ground < 0 || contrastRatio(ground, preferred) >= readable) return preferred;
  return contrastRatio(ground, other) > contrastRatio(ground, preferred) ? other : preferred;
}

// A window that paints its whole frame with an opaque background over the whole screen
// hides every window below it: nothing of those can show, so they are neither laid out
// nor drawn (the launch cover over the root screen on the first frame, for instance).
bool coversScreen(const Window* w, const QRectF& screen) {
  return w->alpha() >= 1 && w->backgroundColor().alpha() == 255 && !w->hasViewAnimations() &&
         w->transform().isIdentity() && w->layer().cornerRadius() <= 0 && !w->layer().maskLayer &&
         w->frame().contains(screen);
}
}  // namespace

namespace {
// True when drawing `w` fills every pixel of `screen` opaquely before anything blends over
// it: the window is drawn whole and its own fill covers the screen, or a subview drawn
// plainly does with an opaque fill (a window left clear under its root view).
bool coveredOpaquely(const Window* w, const QRectF& screen) {
  if (!drawnPlainly(w)) return false;
  if (coversScreen(w, screen)) return true;
  const QPointF origin = w->frame().topLeft() - w->bounds().topLeft();
  for (const View* sub : w->subviews())
    if (drawnPlainly(sub) && sub->backgroundColor().alpha() == 255 && sub->frame().translated(origin).contains(screen))
      return true;
  return false;
}

// The windows the screen shows, bottom first: from the topmost one that covers it.
QList<Window*> shownWindows() {
  QList<Window*> stacked = Window::stackedWindows();
  const auto& profile = Device::profile();
  const QRectF screen(0, 0, profile.width, profile.height);
  for (qsizetype i = stacked.size() - 1; i > 0; --i)
    if (coversScreen(stacked.at(i), screen)) return stacked.mid(i);
  return stacked;
}
}  // namespace

void layoutScreen() {
  for (Window* w : shownWindows()) w->layoutIfNeeded();
}

bool screenMoves() { return t_screenMotion.any; }

bool screenReadsBackdrop() { return t_screenMotion.backdrop; }

double screenMotionStep() { return t_screenMotion.any ? t_screenMotion.step : HUGE_VAL; }

std::optional<QRect> screenMotionArea() {
  if (!t_screenMotion.any) return QRect();
  if (t_screenMotion.whole) return std::nullopt;
  return t_screenMotion.area;
}

void drawScreen(QPainter& p, bool withStatusBar, const QRectF* visible) {
  const Drawing drawing;
  // A screen drawn while another is (a backdrop read from it) adds its motion to the outer
  // as reaching anywhere.
  struct Done {
    bool nested = t_screenDepth++ > 0;
    Motion outer = std::exchange(t_motion, Motion());
    int outerClips = std::exchange(t_viewClips, 0);
    const View* outerClipView = std::exchange(t_clipView, nullptr);
    ~Done() {
      --t_screenDepth;
      t_viewClips = outerClips;
      t_clipView = outerClipView;
      const Motion inner = std::exchange(t_motion, Motion());
      if (!nested) {
        t_screenMotion = inner;
        return;
      }
      t_motion = outer;
      if (inner.any) {
        t_motion.any = t_motion.whole = true;
        t_motion.step = 0;
      }
      t_motion.backdrop = t_motion.backdrop || inner.backdrop;
    }
  } done;
  const QList<Window*> stacked = Window::stackedWindows();
  const QList<Window*> shown = shownWindows();
  // The status bar lies over the windows below its level and under those at or above it
  // (an alert, the in-app notification bar's window while it shows).
  qsizetype aboveBar = 0;
  while (aboveBar < shown.size() && shown.at(aboveBar)->windowLevel() < kWindowLevelStatusBar) ++aboveBar;
  auto drawWindows = [&](qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
      Window* w = shown.at(i);
      w->layoutIfNeeded();
      const ExtentMemo::Drawing measuring(true);
      if (!visible) {
        drawViewTree(p, w);
        continue;
      }
      // Only what reaches the visible part is drawn (in the window's own coordinates).
      bool invertible = false;
      const QTransform back = w->transformToSuperview(true).inverted(&invertible);
      const QRectF inWindow = invertible ? back.mapRect(*visible) : QRectF();
      drawTree(p, w, invertible ? &inWindow : nullptr);
    }
  };
  drawWindows(0, aboveBar);
  // A part of the screen apart from the bar (a marquee's strip below) leaves it as it was:
  // the bar's ink, read from the pixels under it, would be read for nothing.
  if (withStatusBar && !StatusBar::isHidden() && !t_skippingToHolder &&
      (!visible || visible->intersects(StatusBar::frame()))) {
    const QRectF bar = StatusBar::frame();
    if (StatusBar::inCall()) p.fillRect(bar, QColor(76, 217, 100));
    const QColor ink = statusBarInk(shownStatusBarStyle(stacked), p, bar);
    auto& metrics = TextMetrics::shared();
    const QFont font = metrics.font(12, true);
    const QString time = StatusBar::timeText();
    const QSizeF size = metrics.singleLineSize(time, font);
    metrics.drawText(p, time, font, ink,
                     QPointF((bar.width() - size.width()) / 2, bar.bottom() - 20 + (20 - size.height()) / 2));
    // Battery at the right edge.
    const QRectF battery(bar.width() - 32, bar.bottom() - 20 + 6.5, 22, 9);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(battery, 2, 2);
    p.fillRect(battery.adjusted(2, 2, -6, -2), ink);
  }
  drawWindows(aboveBar, shown.size());
  if (const Keyboard* keyboard = Keyboard::existing()) keyboard->draw(p);
}

void renderScreenInto(QImage& img, double scale, bool withStatusBar, const QColor& ground, const QRect* only,
                      KeptUnderlay* keep) {
  const auto& profile = Device::profile();
  const int w = int(std::ceil(profile.width * scale)), h = int(std::ceil(profile.height * scale));
  // The ground shows only where no window fills the screen: under one that covers it
  // opaquely on whole pixels (the root window, nearly always), that window's fill (or the
  // fill of a view covering it) sets every pixel first.
  layoutScreen();
  const QList<Window*> shown = shownWindows();
  const Window* bottom = shown.isEmpty() ? nullptr : shown.front();
  const bool covered = bottom && !bottom->isHidden() && w == profile.width * scale && h == profile.height * scale &&
                       coveredOpaquely(bottom, QRectF(0, 0, profile.width, profile.height));
  const std::optional<QColor> fill = covered ? std::nullopt : std::optional<QColor>(ground);
  const bool reused = img.size() == QSize(std::max(1, w), std::max(1, h)) &&
                      img.format() == QImage::Format_ARGB32_Premultiplied && img.devicePixelRatio() == 1;
  const QRect part = only && reused ? *only & img.rect() : QRect();
  if (!reused) img = newImage(w, h, fill);
  QPainter p(&img);
  if (!part.isNull()) {
    // The rest of the picture stays as it is; the part is drawn again, as the whole would be.
    p.setClipRect(part);
    if (fill) {
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.fillRect(part, *fill);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
  } else if (reused && fill) {
    img.fill(*fill);
  }
  setupPainter(p);
  p.scale(scale, scale);
  // The views that reach the part: a device pixel around it for a change (whose area was
  // rounded out from a view's frame), the part itself for motion, whose area holds every
  // pixel the clips around it let through (the views that only touch it, a tab bar under a
  // strip, draw nothing there).
  const int around = keep ? 0 : 1;
  const QRectF visible = QTransform::fromScale(1 / scale, 1 / scale)
                             .mapRect(QRectF(part.adjusted(-around, -around, around, around)).intersected(QRectF(img.rect())));
  if (!keep || part.isNull()) {
    drawScreen(p, withStatusBar, part.isNull() ? nullptr : &visible);
    // The holder of the motion shown, whose underlay the next frame keeps.
    if (keep) *keep = KeptUnderlay{const_cast<View*>(t_screenMotion.holder), QRect(), QImage()};
    return;
  }
  // Over the underlay kept for this part, or keeping it.
  if (keep->part != part || keep->pixels.size() != part.size()) keep->pixels = QImage();
  keep->part = part;
  const bool over = keep->holder && !keep->pixels.isNull();
  t_underlay = keep;
  t_skippingToHolder = over;
  t_underlayFailed = false;
  drawScreen(p, withStatusBar, &visible);
  const bool failed = over && (t_skippingToHolder || t_underlayFailed);
  t_underlay = nullptr;
  t_skippingToHolder = false;
  if (failed) {
    // The holder was not reached as it lay: the part is drawn as a whole.
    p.end();
    *keep = KeptUnderlay();
    renderScreenInto(img, scale, withStatusBar, ground, only);
    return;
  }
  View* holder = const_cast<View*>(t_screenMotion.holder);
  if (keep->holder.data() != static_cast<QObject*>(holder)) {
    keep->holder = holder;
    keep->pixels = QImage();
  }
}

QImage renderScreen(double scale, bool withStatusBar, const QColor& ground) {
  QImage img;
  renderScreenInto(img, scale, withStatusBar, ground);
  return img;
}

void blurImage(QImage& image, int radius) {
  if (image.format() != QImage::Format_ARGB32_Premultiplied) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  blur(image, radius);
}

bool savePng(const QImage& image, const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  return image.save(path, "PNG");
}

}  // namespace zq::ui
