/*
 * Draws a level meter as three stacked layers: bottom picture, green fill, mask picture. The
 * constructor adds them in that order and then sets level 0; later level changes only move the
 * fill's top edge.
 */
#include "record/ui/ZQRecordingVolumeView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kVolumeSpan = 59;
}

ZQRecordingVolumeView::ZQRecordingVolumeView(const QRectF& frame, const QString& bottomImage,
                                             const QString& maskImage, QObject* parent)
    : ui::View(frame, parent) {
  setBackgroundColor(style::kClear);
  const QRectF all(QPointF(0, 0), frame.size());
  m_bottom = new ui::ImageView(ui::ImageStore::named(bottomImage));
  m_bottom->setFrame(all);
  addSubview(m_bottom);
  m_volumeControlView = new ui::View;
  m_volumeControlView->setBackgroundColor(style::kThemeGreen);
  addSubview(m_volumeControlView);
  m_mask = new ui::ImageView(ui::ImageStore::named(maskImage));
  m_mask->setFrame(all);
  addSubview(m_mask);
  resetShowImageWithVolume(0);
}

void ZQRecordingVolumeView::resetShowImageWithVolume(float volume) {
  // NaN and both infinities count as silence; finite values outside 0 to 1 are clamped.
  const double level = std::isfinite(volume) ? std::clamp(double(volume), 0.0, 1.0) : 0.0;
  const QRectF all = bounds();
  // For a height of 80, volume 0.5 gives top 29.5 and a fill 50.5 high.
  const double top = kVolumeSpan * (1 - level);
  m_volumeControlView->setFrame(QRectF(all.x(), all.y() + top, all.width(), std::max(0.0, all.height() - top)));
}

}  // namespace zq
