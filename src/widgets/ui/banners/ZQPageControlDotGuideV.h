#pragma once
// A small view that pulses (grows to three times its size and back while its background
// fades between white and translucent grey) to draw the eye to a page dot. The owner
// gives it size, rounding and colour; the two animation groups are made once and can be
// started again after a stop.
#include "platform/ui/View.h"

#include <memory>

namespace zq::ui {
class LayerAnimation;
}

namespace zq {

class ZQPageControlDotGuideV : public ui::View {
 public:
  explicit ZQPageControlDotGuideV(const QRectF& frame, QObject* parent = nullptr);

  const std::shared_ptr<ui::LayerAnimation>& scaleGroup() const { return m_scaleGroup; }
  const std::shared_ptr<ui::LayerAnimation>& bgChangeGroup() const { return m_bgChangeGroup; }

  // Adds both groups to the layer (again on a second call).
  void beginGuideAnimation();
  // Removes every animation of the layer.
  void stopGuideAnimation();

 private:
  std::shared_ptr<ui::LayerAnimation> m_scaleGroup;
  std::shared_ptr<ui::LayerAnimation> m_bgChangeGroup;
};

}  // namespace zq
