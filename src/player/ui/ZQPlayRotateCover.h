#pragma once
// The turning cover of the main player page: the cover picture cut to the circle (an
// ellipse in a non-square area) inside its bounds, inset in a background picture. It
// turns once every 72 s by a layer animation and, when paused, stands still at the angle
// it reached; resuming continues from there.
#include "platform/ui/View.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Layer;
class ShapeLayer;
}  // namespace zq::ui

namespace zq {

class ZQPlayRotateCover : public ui::View {
 public:
  static constexpr const char* kRotateAnimationKey = "rotateAnimationAnimation";
  static constexpr double kSecondsPerTurn = 72;

  explicit ZQPlayRotateCover(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  // Starts the turn afresh from the unrotated angle; a paused cover stays paused.
  void resetRotateAniamtion();
  void startRotate();
  void pauseRotate();
  bool isRotating() const;

  // Stop keeping the reached moment in the time offset; resume continues from it.
  static void pauseLayer(ui::Layer& layer);
  static void resumeLayer(ui::Layer& layer);

  ui::ImageView* cover() const { return m_cover; }
  ui::ImageView* backgroundImageView() const { return m_backgroundImageView; }
  ui::ShapeLayer* coverMaskLayer() const { return m_coverMaskLayer.get(); }
  ui::ShapeLayer* cycleLayer() const { return m_cycleLayer.lock().get(); }

  void layoutSubviews() override;

 private:
  ui::ImageView* m_cover = nullptr;
  ui::ImageView* m_backgroundImageView = nullptr;
  std::shared_ptr<ui::ShapeLayer> m_coverMaskLayer;
  std::weak_ptr<ui::ShapeLayer> m_cycleLayer;  // held by the cover's layer
};

}  // namespace zq
