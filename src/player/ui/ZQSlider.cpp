#include "player/ui/ZQSlider.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Touch.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <algorithm>
#include <limits>
#include <optional>

namespace zq {

namespace {

// The fraction rule shared by progress and buffer: +∞ is refused (nullopt), a value
// below 0 or NaN becomes 0, and the result is a single-precision value of at most 1.
std::optional<double> heldFraction(double value) {
  if (value == std::numeric_limits<double>::infinity()) return std::nullopt;
  if (!(value >= 0)) value = 0;
  const float f = std::min(float(value), 1.0f);
  return double(f);
}

// A rectangle with rounded corners traced corner by corner, every arc turning the same way.
QPainterPath roundedTrack(double x, double y, double wd, double ht, double r) {
  QPainterPath path;
  // Qt's arcs run counter-clockwise for positive sweeps in a y-down system; the trace goes
  // down the left side, along the bottom, up the right side and back along the top.
  path.moveTo(x, y + r);
  path.lineTo(x, y + ht - r);
  path.arcTo(QRectF(x, y + ht - 2 * r, 2 * r, 2 * r), 180, 90);
  path.lineTo(x + wd - r, y + ht);
  path.arcTo(QRectF(x + wd - 2 * r, y + ht - 2 * r, 2 * r, 2 * r), 270, 90);
  path.lineTo(x + wd, y + r);
  path.arcTo(QRectF(x + wd - 2 * r, y, 2 * r, 2 * r), 0, 90);
  path.lineTo(x + r, y);
  path.arcTo(QRectF(x, y, 2 * r, 2 * r), 90, 90);
  path.closeSubpath();
  return path;
}

// Points rounded to whole device pixels: the thumb and the track's parts move a pixel at a
// time, so that a change smaller than one draws nothing again.
double onDevicePixels(double points) {
  const double scale = Device::profile().scale;
  return std::round(points * scale) / scale;
}

}  // namespace

THThumbView::THThumbView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setOpaque(false);
}

void THThumbView::setDrawImage(const ui::Image& image) {
  m_drawImage = image;
  setNeedsDisplay();
}

void THThumbView::drawRect(QPainter& painter, const QRectF&) {
  if (m_drawImage.isNull()) return;
  const QSizeF size = m_drawImage.size();
  const QRectF b = bounds();
  m_drawImage.draw(painter, QRectF(std::floor((b.width() - size.width()) / 2),
                                   std::floor((b.height() - size.height()) / 2), size.width(), size.height()));
}

ZQSlider::ZQSlider(const QRectF& frame, QObject* parent) : ui::Control(parent) {
  setFrame(frame);
  setOpaque(false);
  setClipsToBounds(false);
  const double side = frame.height();
  m_thumbImageView = new THThumbView(QRectF(0, 1, side, side));
  m_thumbImageView->setContentMode(ui::ContentMode::Center);
  m_thumbImageView->setUserInteractionEnabled(true);
  addSubview(m_thumbImageView);
}

ui::Image ZQSlider::thumbImage() const { return m_thumbImageView->drawImage(); }

void ZQSlider::setThumbImage(const ui::Image& image) { m_thumbImageView->setDrawImage(image); }

QRectF ZQSlider::trackRect() const {
  const QRectF b = bounds();
  return QRectF(m_thumbStartOffset, std::floor((b.height() - m_sliderTrackHeight) / 2),
                b.width() - 2 * m_thumbStartOffset, m_sliderTrackHeight);
}

double ZQSlider::thumbTravel() const { return bounds().width() - m_thumbImageView->frame().width(); }

void ZQSlider::setProgressValue(double value) {
  const auto held = heldFraction(value);
  if (!held) return;
  m_progressValue = *held;
  placeThumb();
}

void ZQSlider::setBufferValue(double value) {
  const auto held = heldFraction(value);
  if (!held) return;
  const double drawn = bufferedWidth();
  m_bufferValue = *held;
  if (bufferedWidth() != drawn) setNeedsDisplay();
}

double ZQSlider::bufferedWidth() const { return onDevicePixels(trackRect().width() * m_bufferValue); }

void ZQSlider::placeThumb() {
  QRectF f = m_thumbImageView->frame();
  f.moveLeft(onDevicePixels(m_progressValue * thumbTravel()));
  if (f == m_thumbImageView->frame()) return;
  m_thumbImageView->setFrame(f);
  // The played part ends at the thumb.
  setNeedsDisplay();
}

void ZQSlider::drawRect(QPainter& painter, const QRectF&) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF track = trackRect();
  const double r = m_trackCornerRadius;
  const auto fill = [&](double width, const QColor& color) {
    if (width <= 0 || !color.isValid()) return;
    painter.setBrush(color);
    painter.drawPath(roundedTrack(track.x(), track.y(), width, track.height(), r));
  };
  fill(track.width(), m_trackBackgroundColor);
  fill(bufferedWidth(), m_trackBufferedColor);
  fill(m_thumbImageView->frame().x() + m_thumbStartOffset - m_progressCorrectedValue, m_trackProgressColor);
}

ui::View* ZQSlider::hitTest(const QPointF& point, ui::TouchEvent* event) {
  // The thumb may stick out of the slider (it does not clip); a touch on it is the slider's.
  const bool takesTouches = isEnabled() && !isHidden() && isUserInteractionEnabled() && alpha() > 0.01;
  if (takesTouches && (m_thumbImageView->frame().contains(point) || pointInside(point, event))) return this;
  return ui::Control::hitTest(point, event);
}

bool ZQSlider::tracksDragsAt(const QPointF& point) const {
  if (!isEnabled()) return false;
  return m_thumbImageView->frame().contains(point) || (m_touchChangeValueEnable && bounds().contains(point));
}

bool ZQSlider::beginTracking(ui::Touch* touch, ui::TouchEvent*) {
  // On touch-down the finger stands for the thumb's offset point, not its left edge.
  const double x = touch->locationInView(this).x() - m_thumbStartOffset;
  if (m_touchChangeValueEnable) moveThumbTo(x);
  return true;
}

bool ZQSlider::continueTracking(ui::Touch* touch, ui::TouchEvent*) {
  double x = touch->locationInView(this).x();
  const double travel = thumbTravel();
  if (x < 0) x = 0;
  if (x > travel) x = travel;
  moveThumbTo(x);
  return true;
}

void ZQSlider::moveThumbTo(double x) {
  setProgressValue(x / thumbTravel());
  sendActionsForControlEvents(ui::ValueChanged);
}

}  // namespace zq
