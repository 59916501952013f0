#pragma once
// The app's progress control: a thin track drawn in three layers (background, buffered
// part, played part) under a draggable thumb picture. Changes made by touch are reported
// as value-changed; touch-down and touch-up arrive as for any tracking control.
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

// Paints its picture at the picture's own size, centred on whole points.
class THThumbView : public ui::View {
 public:
  explicit THThumbView(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  ui::Image drawImage() const { return m_drawImage; }
  void setDrawImage(const ui::Image& image);
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  ui::Image m_drawImage;
};

class ZQSlider : public ui::Control {
 public:
  // The height of `frame` fixes the thumb's size (a square of that side).
  explicit ZQSlider(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  // Whether a touch-down moves the thumb to the finger (a drag always does).
  bool touchChangeValueEnable() const { return m_touchChangeValueEnable; }
  void setTouchChangeValueEnable(bool on) { m_touchChangeValueEnable = on; }
  double sliderTrackHeight() const { return m_sliderTrackHeight; }
  void setSliderTrackHeight(double height) { m_sliderTrackHeight = height; }
  double trackCornerRadius() const { return m_trackCornerRadius; }
  void setTrackCornerRadius(double radius) { m_trackCornerRadius = radius; }
  QColor trackBackgroundColor() const { return m_trackBackgroundColor; }
  void setTrackBackgroundColor(const QColor& color) { m_trackBackgroundColor = color; }
  QColor trackProgressColor() const { return m_trackProgressColor; }
  void setTrackProgressColor(const QColor& color) { m_trackProgressColor = color; }
  // No colour (the default) leaves the buffered part undrawn.
  QColor trackBufferedColor() const { return m_trackBufferedColor; }
  void setTrackBufferedColor(const QColor& color) { m_trackBufferedColor = color; }
  double thumbStartOffset() const { return m_thumbStartOffset; }
  void setThumbStartOffset(double offset) { m_thumbStartOffset = offset; }
  double progressCorrectedValue() const { return m_progressCorrectedValue; }
  void setProgressCorrectedValue(double value) { m_progressCorrectedValue = value; }

  double progressValue() const { return m_progressValue; }
  // +∞ is ignored; anything else is held to 0…1 (NaN counts as 0). Moves the thumb, whose
  // left edge lies at the value's share of the travel rounded to whole device pixels: a
  // value that does not move it by one draws nothing again.
  void setProgressValue(double value);
  double bufferValue() const { return m_bufferValue; }
  // Held to 0…1 like the progress; the thumb stays where it is. The buffered part too ends
  // on a whole device pixel.
  void setBufferValue(double value);

  THThumbView* thumbImageView() const { return m_thumbImageView; }
  ui::Image thumbImage() const;
  void setThumbImage(const ui::Image& image);

  // The track, and the range 0…W of the thumb's left edge (W may be ≤ 0 before layout).
  QRectF trackRect() const;
  double thumbTravel() const;

  void drawRect(QPainter& painter, const QRectF& rect) override;
  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;
  // The thumb follows the finger, and so does the whole track when a touch moves the thumb.
  bool tracksDragsAt(const QPointF& point) const override;
  bool beginTracking(ui::Touch* touch, ui::TouchEvent* event) override;
  bool continueTracking(ui::Touch* touch, ui::TouchEvent* event) override;

 private:
  // Sets the progress to x / W and reports value-changed.
  void moveThumbTo(double x);
  void placeThumb();
  double bufferedWidth() const;

  bool m_touchChangeValueEnable = false;
  double m_sliderTrackHeight = 3;
  double m_trackCornerRadius = 0;
  QColor m_trackBackgroundColor = style::kBlack;
  QColor m_trackProgressColor = style::kProgressOrange;
  QColor m_trackBufferedColor;
  double m_progressValue = 0;
  double m_bufferValue = 0;
  double m_thumbStartOffset = 14;
  double m_progressCorrectedValue = 6;
  THThumbView* m_thumbImageView = nullptr;
};

}  // namespace zq
