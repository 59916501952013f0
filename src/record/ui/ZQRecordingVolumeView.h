#pragma once
// The microphone-shaped level meter shown while recording: a coloured fill between a
// bottom picture and a mask picture, as tall as the level.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQRecordingVolumeView : public ui::View {
 public:
  ZQRecordingVolumeView(const QRectF& frame, const QString& bottomImage, const QString& maskImage,
                        QObject* parent = nullptr);
  // `volume` from 0 to 1: the fill covers the lowest (height − 59 + 59 × volume) points.
  void resetShowImageWithVolume(float volume);
  ui::View* volumeControlView() const { return m_volumeControlView; }

 private:
  ui::ImageView* m_bottom = nullptr;
  ui::View* m_volumeControlView = nullptr;
  ui::ImageView* m_mask = nullptr;
};

}  // namespace zq
