#include "platform/ui/ImageView.h"

#include "platform/ui/Layer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zq::ui {

namespace {
const QString kFramesKey = QStringLiteral("contents");
}

ImageView::ImageView(QObject* parent) : View(parent) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

ImageView::ImageView(const Image& image, QObject* parent) : ImageView(parent) {
  m_image = image;
  setFrame(QRectF(QPointF(0, 0), image.size()));
}

void ImageView::setImage(const Image& image) {
  if (image == m_image) return;
  m_image = image;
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
  return shown.coversOpaquely(p, target) ? target : QRectF();
}

void ImageView::drawRect(QPainter& p, const QRectF& rect) {
  const Image shown = imageViewShown(m_image, m_highlightedImage, m_highlighted, m_frames, currentFrame());
  if (shown.isNull()) return;
  const QRectF target = shown.capInsets() == EdgeInsets() ? contentModeRect(contentMode(), shown.size(), rect) : rect;
  // A view that clips to its bounds is drawn inside that clip already (its rounded outline
  // for a round avatar): clipping again here cut the same pixels at the cost of a second
  // clip, an expensive one inside a rounded clip.
  if (!m_dimmed || target.isEmpty()) {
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
