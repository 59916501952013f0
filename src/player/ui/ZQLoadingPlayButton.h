#pragma once
// Stands in for the play button while a track loads: a still centre picture over a ring
// that spins once a second.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQLoadingPlayButton : public ui::View {
 public:
  static constexpr const char* kRotateKey = "cycleRotateAniamtion";

  explicit ZQLoadingPlayButton(const QRectF& frame, QObject* parent = nullptr);

  ui::ImageView* cover() const { return m_cover; }
  ui::ImageView* cycle() const { return m_cycle; }

  void startAnimation() { addCycleRotateAnimation(); }
  void stopAnimation() { removeCycleRotateAnimation(); }
  // Restarts the spin from angle 0.
  void addCycleRotateAnimation();
  // The ring shows unrotated again; harmless when it does not spin.
  void removeCycleRotateAnimation();
  bool isSpinning() const;

  void layoutSubviews() override;

 private:
  ui::ImageView* m_cover = nullptr;
  ui::ImageView* m_cycle = nullptr;
};

}  // namespace zq
