/*
 * Runs a two-stage effect: an icon follows a curve to the end point, then a ring grows and fades
 * there. Each stage is started by the completion callback of the one before, and the finish block
 * is called only after a ring that ran to its end. The container and both moving views are held
 * through QPointer, so views destroyed elsewhere read as null here.
 */
#include "detail/ui/ZQSectionPlayAnimator.h"

#include "detail/ui/ZQDetailArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPainterPath>
#include <cmath>

namespace zq {

namespace {
constexpr double kMinFlight = 0.65;
constexpr double kWaveSeconds = 0.4;

float distance(const QPointF& a, const QPointF& b) {
  const float dx = float(a.x()) - float(b.x());
  const float dy = float(a.y()) - float(b.y());
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

ZQSectionPlayAnimator::ZQSectionPlayAnimator(QObject* parent) : QObject(parent) {
  registerDetailArt();
  // Over the now-playing item at the right of the bar, by the width of the screen.
  const double width = Device::profile().width;
  // The point lies 23 from the right edge on the two narrower widths (320 gives 297, 375 gives
  // 352) and 27 on wider screens (414 gives 387).
  QPointF end = width <= 320 ? QPointF(297, 42) : width <= 375 ? QPointF(352, 42) : QPointF(width - 27, 42);
  if (!Device::systemVersionAtLeast(QStringLiteral("7.0"))) end += QPointF(2, -20);
  m_endPoint = end;
}

double ZQSectionPlayAnimator::durationWithStartPoint(const QPointF& start, const QPointF& control,
                                                     const QPointF& end) {
  // Uses the two straight legs through the control point, which are at least as long as the curve,
  // at 500 points per second. From (100, 400) via (150, 92) to (352, 42) that is about 312 + 208
  // points, or 1.04 seconds.
  const float seconds = (distance(start, control) + distance(control, end)) / 500.0f;
  return seconds <= float(kMinFlight) ? kMinFlight : double(seconds);
}

void ZQSectionPlayAnimator::animateFromCGPoint(const QPointF& start) {
  // Comes before the container test, so a call without a container still ends the old flight.
  if (m_playIcon) {
    // Stopping reports the old flight as interrupted, which does nothing more.
    m_playIcon->layer().removeAllAnimations();
    m_playIcon->removeFromSuperview();
    m_playIcon->deleteLater();
    m_playIcon = nullptr;
  }
  if (!m_container) return;

  auto* icon = new ui::ImageView;
  const ui::Image image = ui::ImageStore::named(QStringLiteral("chapter_list_popup"));
  icon->setImage(image);
  icon->setFrame(QRectF(QPointF(), image.size()));
  icon->setCenter(start);
  m_container->addSubview(icon);
  m_playIcon = icon;

  // The control point is 50 to the right of the start and 50 below the end, so a start far down
  // the screen first rises steeply and then sweeps right.
  const QPointF control(start.x() + 50, m_endPoint.y() + 50);
  QPainterPath curve(start);
  curve.quadTo(control, m_endPoint);
  auto flight = ui::LayerAnimation::keyframe(QStringLiteral("position"));
  flight->path = curve;
  flight->timing = ui::LayerAnimation::Timing::EaseIn;
  // Holds the icon at the end of the curve until flightDidStop removes it; its own position is
  // still the starting point.
  flight->fillMode = ui::LayerAnimation::FillMode::Forwards;
  flight->removedOnCompletion = false;
  flight->duration = durationWithStartPoint(start, control, m_endPoint);
  QPointer<ZQSectionPlayAnimator> self(this);
  flight->didStop = [self](bool finished) {
    if (self) self->flightDidStop(finished);
  };
  icon->layer().addAnimation(flight, QString::fromLatin1(kFlightKey));
}

// An interrupted flight is ignored because animateFromCGPoint has already dealt with the icon.
void ZQSectionPlayAnimator::flightDidStop(bool finished) {
  if (!finished) return;
  if (m_playIcon) {
    m_playIcon->removeFromSuperview();
    m_playIcon->deleteLater();
    m_playIcon = nullptr;
  }
  animateWave();
}

void ZQSectionPlayAnimator::animateWave() {
  // Without a container there is no ring, and so no call of the finish block either.
  if (!m_container) return;
  if (m_circle) {
    m_circle->layer().removeAllAnimations();
    m_circle->removeFromSuperview();
    m_circle->deleteLater();
  }
  auto* ring = new ui::View(QRectF(0, 0, 30, 30));
  ring->setCenter(m_endPoint);
  ring->setBackgroundColor(style::kClear);
  ring->setUserInteractionEnabled(false);
  // Half of the 30-point side, which turns the square view into a circle.
  ring->layer().setCornerRadius(15);
  ring->layer().setBorderWidth(3);
  ring->layer().setBorderColor(style::kWhite);
  m_container->addSubview(ring);
  m_circle = ring;

  auto scale = ui::LayerAnimation::basic(QStringLiteral("transform.scale"));
  // The ring grows from 3 to 30 points across.
  scale->fromValue = 0.1;
  scale->toValue = 1.0;
  auto fade = ui::LayerAnimation::basic(QStringLiteral("opacity"));
  fade->fromValue = 1.0;
  fade->toValue = 0.0;
  auto group = ui::LayerAnimation::group({scale, fade});
  group->duration = kWaveSeconds;
  // Keeps the ring invisible after the fade until it is removed, rather than letting it return to
  // full opacity.
  group->fillMode = ui::LayerAnimation::FillMode::Forwards;
  group->removedOnCompletion = false;
  QPointer<ZQSectionPlayAnimator> self(this);
  group->didStop = [self](bool finished) {
    if (self) self->waveDidStop(finished);
  };
  ring->layer().addAnimation(group, QString::fromLatin1(kWaveKey));
}

void ZQSectionPlayAnimator::waveDidStop(bool finished) {
  if (!finished) return;
  if (m_circle) {
    m_circle->removeFromSuperview();
    m_circle->deleteLater();
    m_circle = nullptr;
  }
  // Comes last, when the ring is already cleared, so the block may start a new flight.
  if (m_finish) m_finish();
}

}  // namespace zq
