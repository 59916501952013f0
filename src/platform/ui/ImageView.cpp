#include "platform/ui/ImageView.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zq::ui {

namespace {
const QString kFramesKey = QStringLiteral("contents");

// The scaled copies of views that left the screen since the last drawing ended, for the
// views that take their place (a carousel builds its pages anew at each page change,
// showing the same pictures at the same size): a copy is taken over instead of scaled
// again. Few, on the main thread, and let go of at the end of the next drawing there.
constexpr size_t kParkedCopies = 4;
std::vector<ImageView::ScaledCopy>& parkedCopies() {
  static std::vector<ImageView::ScaledCopy> parked;
  return parked;
}
}  // namespace

ImageView::ImageView(QObject* parent) : View(parent) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

ImageView::ImageView(const Image& image, QObject* parent) : ImageView(parent) {
  m_image = image;
  setFrame(QRectF(QPointF(0, 0), image.size()));
}

ImageView::~ImageView() { parkCopy(); }

void ImageView::willMoveToWindow(Window* newWindow) {
  View::willMoveToWindow(newWindow);
  // Off the screen it draws nothing: the page that takes its place may show the picture.
  if (!newWindow) parkCopy();
}

void ImageView::parkCopy() {
  if (m_copy.pixels.isNull() || !isMainThread()) return;
  auto& parked = parkedCopies();
  if (parked.size() == kParkedCopies) parked.erase(parked.begin());
  parked.push_back(std::exchange(m_copy, ScaledCopy()));
}

void ImageView::dropParkedCopies() {
  if (isMainThread()) parkedCopies().clear();
}

void ImageView::setImage(const Image& image) {
  if (image == m_image) return;
  m_image = image;
  m_copy = ScaledCopy();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(const Image& image) {
  m_highlightedImage = image;
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool on) {
  m_highlighted = on;
  setNeedsDisplay();
}

void ImageView::setDimmed(bool on) {
  m_dimmed = on;
  setNeedsDisplay();
}

void ImageView::setAnimationImages(const QList<Image>& frames) {
  m_frames = frames;
  if (frames.isEmpty()) stopAnimating();
}

void ImageView::startAnimating() {
  if (m_frames.isEmpty()) return;
  // The frame index runs 0 → count over a cycle, as a layer animation, so layer
  // speed and time offsets act on it like on any other.
  auto a = LayerAnimation::keyframe(kFramesKey);
  const int n = int(m_frames.size());
  a->values = {0.0, double(n)};
  a->duration = m_duration > 0 ? m_duration : n / 30.0;
  a->repeatCount = m_repeatCount > 0 ? m_repeatCount : HUGE_VAL;
  a->timing = LayerAnimation::Timing::Linear;
  layer().addAnimation(a, kFramesKey);
}

void ImageView::stopAnimating() { layer().removeAnimation(kFramesKey); }

bool ImageView::isAnimating() const { return layer().animationForKey(kFramesKey) != nullptr; }

int ImageView::currentFrame() const {
  if (!isAnimating() || m_frames.isEmpty()) return -1;
  const double v = layer().presentationValue(kFramesKey, 0.0).toDouble();
  return std::clamp(int(std::floor(v)), 0, int(m_frames.size()) - 1);
}

QSizeF ImageView::intrinsicContentSize() const {
  if (m_image.isNull()) return {-1, -1};
  return m_image.size();
}

QSizeF ImageView::sizeThatFits(const QSizeF&) const { return m_image.isNull() ? bounds().size() : m_image.size(); }

namespace {
const Image& imageViewShown(const Image& image, const Image& highlighted, bool isHighlighted, const QList<Image>& frames,
                            int frame) {
  if (frame >= 0) return frames[frame];
  if (isHighlighted && !highlighted.isNull()) return highlighted;
  return image;
}
}  // namespace

QRectF ImageView::opaqueContentRect(const QPainter& p, const QRectF& rect) const {
  const Image& shown = imageViewShown(m_image, m_highlightedImage, m_highlighted, m_frames, currentFrame());
  if (shown.isNull() || shown.capInsets() != EdgeInsets()) return {};
  const QRectF target = contentModeRect(contentMode(), shown.size(), rect);
  // Dimming darkens what the picture drew and keeps it opaque.
  if (shown.coversOpaquely(p, target)) return target;
  // A picture with an alpha channel whose copy at the size it is drawn at came out opaque
  // (a carousel's page): that copy is what the view draws there.
  const QTransform t = p.worldTransform();
  if (m_copy.pixels.format() != QImage::Format_RGB32 || t.type() > QTransform::TxScale ||
      m_copy.smooth != p.testRenderHint(QPainter::SmoothPixmapTransform) || m_copy.source != shown.pixelsKeyIfPainted())
    return {};
  const QSizeF device(target.width() * std::abs(t.m11()), target.height() * std::abs(t.m22()));
  constexpr double kEps = 1e-6;
  const bool sameSize = std::abs(device.width() - m_copy.size.width()) <= kEps &&
                        std::abs(device.height() - m_copy.size.height()) <= kEps;
  return sameSize ? target : QRectF();
}

bool ImageView::insideMovingScrollView() const {
  for (const View* v = superview(); v; v = v->superview())
    if (const auto* scroll = qobject_cast<const ScrollView*>(v); scroll && scroll->isMoving()) return true;
  return false;
}

bool ImageView::drawScaledCopy(QPainter& p, const Image& shown, const QRectF& target) {
  if (p.opacity() != 1 || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.viewTransformEnabled())
    return false;
  const QTransform t = p.worldTransform();
  if (t.type() == QTransform::TxRotate) return drawTurnedCopy(p, shown, target);
  // Only a plain blend comes out the same from a copy; a path clip's soft edge blends with
  // the picture's own at once.
  if (drawingInsidePathClip() || t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) return false;
  const QRectF device = t.mapRect(target);
  constexpr double kEps = 1e-6;
  const auto whole = [](double v) { return std::abs(v - std::round(v)) <= kEps; };
  if (!whole(device.left()) || !whole(device.top()) || !whole(device.right()) || !whole(device.bottom())) return false;
  const QRect at(QPoint(int(std::round(device.left())), int(std::round(device.top()))),
                 QSize(int(std::round(device.width())), int(std::round(device.height()))));
  // A picture at its own pixel size is put down as it is already; one too large to keep a
  // copy of is drawn as asked. (Its pixels are read only now: drawn art is made when shown.)
  if (at.isEmpty() || qint64(at.width()) * at.height() > 1024 * 1024) return false;
  const QImage& src = shown.pixels();
  if (at.size() == src.size()) return false;
  const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
  const auto same = [&](const ScaledCopy& c) {
    return c.source == src.cacheKey() && c.size == at.size() && c.smooth == smooth && !c.pixels.isNull();
  };
  bool kept = same(m_copy);
  if (!kept && isMainThread()) {
    // The copy of a view gone meanwhile that showed the same picture at the same size.
    auto& parked = parkedCopies();
    if (const auto found = std::find_if(parked.begin(), parked.end(), same); found != parked.end()) {
      m_copy = std::move(*found);
      parked.erase(found);
      kept = true;
    }
  }
  // A view drawn again where it lay (a frame of something else) draws the picture as asked,
  // without a copy to keep.
  const QRect last = std::exchange(m_lastDrawn, at);
  if (!kept) m_copy = ScaledCopy();
  // A view drawn for the first time while a scroll view holding it moves (a carousel's next
  // page coming in, a row scrolled into sight) lies elsewhere at the next frame: the copy it
  // would make then is made now and serves this drawing too.
  const bool arriving = last.isNull() && insideMovingScrollView();
  if (!kept && !arriving && (last.isNull() || last == at || last.size() != at.size())) return false;
  if (!kept) {
    // Scaled as the painter would scale it into the same place: the copy is what the
    // picture draws there, pixel for pixel.
    QImage copy(at.size(), QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    QPainter cp(&copy);
    cp.setRenderHints(p.renderHints());
    cp.drawImage(QRectF(QPointF(0, 0), QSizeF(at.size())), src);
    cp.end();
    // An opaque copy is the same bits without an alpha channel: put down at each frame, it
    // is copied row by row instead of blended pixel by pixel.
    if (allPixelsOpaque(copy)) copy.reinterpretAsFormat(QImage::Format_RGB32);
    m_copy = ScaledCopy{src.cacheKey(), at.size(), smooth, copy};
    ++m_scaledCopies;
  }
  p.save();
  p.setWorldTransform(QTransform());
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(at.topLeft(), m_copy.pixels);
  p.restore();
  return true;
}

bool ImageView::drawTurnedCopy(QPainter& p, const Image& shown, const QRectF& target) {
  // Turned and scaled alike on both axes (not mirrored, not sheared): the device scale.
  const QTransform t = p.worldTransform();
  constexpr double kEps = 1e-9;
  if (std::abs(t.m11() - t.m22()) > kEps || std::abs(t.m12() + t.m21()) > kEps) return false;
  const double scale = std::hypot(t.m11(), t.m12());
  const QSize size = (target.size() * scale).toSize();
  if (size.isEmpty() || qint64(size.width()) * size.height() > 1024 * 1024) return false;
  const QImage& src = shown.pixels();
  // At its own pixel size a picture turns from its own pixels already.
  if (size == src.size()) return false;
  const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
  const bool kept = m_copy.source == src.cacheKey() && m_copy.size == size && m_copy.smooth == smooth &&
                    !m_copy.pixels.isNull();
  // Drawn at the same size at another angle than the last time, the view turns (a record's
  // disc): its picture is scaled once, and each angle turns that copy. A view drawn turned
  // once (a tilted badge) keeps none.
  const QTransform last = std::exchange(m_lastTurn, t);
  if (!kept) {
    if (last == t || std::abs(std::hypot(last.m11(), last.m12()) - scale) > kEps) return false;
    QImage copy(size, QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    QPainter cp(&copy);
    cp.setRenderHints(p.renderHints());
    cp.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), src);
    cp.end();
    m_copy = ScaledCopy{src.cacheKey(), size, smooth, copy};
    ++m_scaledCopies;
  }
  // The copy's pixels lie on the device's, only turned.
  p.drawImage(target, m_copy.pixels);
  return true;
}

void ImageView::drawRect(QPainter& p, const QRectF& rect) {
  const Image shown = imageViewShown(m_image, m_highlightedImage, m_highlighted, m_frames, currentFrame());
  if (shown.isNull()) return;
  const QRectF target = shown.capInsets() == EdgeInsets() ? contentModeRect(contentMode(), shown.size(), rect) : rect;
  // A view that clips to its bounds is drawn inside that clip already (its rounded outline
  // for a round avatar): clipping again here cut the same pixels at the cost of a second
  // clip, an expensive one inside a rounded clip.
  if (!m_dimmed || target.isEmpty()) {
    if (shown.capInsets() == EdgeInsets() && !shown.isVector() && shown.orientation() == Image::Orientation::Up &&
        !target.isEmpty() && drawScaledCopy(p, shown, target))
      return;
    shown.draw(p, target);
  } else {
    // Darkens the picture's own pixels only: drawn on a layer of its own, so that what lies
    // under its clear parts keeps its colour.
    const QTransform t = p.worldTransform();
    const double scale = std::max(std::hypot(t.m11(), t.m12()), 0.01);
    const QSize pixels(std::max(1, int(std::ceil(target.width() * scale))),
                       std::max(1, int(std::ceil(target.height() * scale))));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
      QPainter lp(&layer);
      lp.setRenderHints(p.renderHints());
      lp.scale(pixels.width() / target.width(), pixels.height() / target.height());
      lp.translate(-target.topLeft());
      shown.draw(lp, target);
      lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
      lp.fillRect(target, QColor(0, 0, 0, 90));
    }
    p.drawImage(target, layer);
  }
}

bool ImageView::isAccessibilityElement() const { return View::isAccessibilityElement(); }

AccessibilityTraits ImageView::accessibilityTraits() const { return View::accessibilityTraits() | TraitImage; }

}  // namespace zq::ui
