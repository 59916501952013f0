/*
 * Formats times for the labels and passes progress and buffer values to the slider. The views are
 * made by the concrete bar, so each setter checks its pointer and does nothing while the view does
 * not exist.
 */
#include "player/ui/ZQPlayControlBaseBar.h"

#include "base/Date.h"
#include "platform/ui/Label.h"
#include "player/ui/ZQSlider.h"

namespace zq {

ZQPlayControlBaseBar::ZQPlayControlBaseBar(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {}

QString ZQPlayControlBaseBar::timeText(double seconds) {
  // Negated because every comparison with NaN is false, which sends NaN to 0 as well.
  if (!(seconds > 0)) seconds = 0;
  // Infinity is caught here too, before the formatting.
  if (seconds > kMaxShownSeconds) seconds = kMaxShownSeconds;
  return formatSecondsToString(seconds);
}

void ZQPlayControlBaseBar::changeElapsedDurationTextWithTime(double seconds) {
  if (m_elapsedTimeLabel) m_elapsedTimeLabel->setText(timeText(seconds));
}

void ZQPlayControlBaseBar::changeRemainDurationTextWithTime(double seconds) {
  if (m_remainTimeLabel) m_remainTimeLabel->setText(QStringLiteral("-%1").arg(timeText(seconds)));
}

void ZQPlayControlBaseBar::changeProgressValue(double value) {
  if (m_slider) m_slider->setProgressValue(value);
}

void ZQPlayControlBaseBar::changeBufferValue(double value) {
  if (m_slider) m_slider->setBufferValue(value);
}

}  // namespace zq
