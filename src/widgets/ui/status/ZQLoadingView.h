#pragma once
// A bare frame-animation spinner (12 frames a second, until stopped). Told to stop, it
// stops 2 s later and hides itself then; it never un-hides itself.
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace zq {

class ZQLoadingView : public ui::View {
 public:
  explicit ZQLoadingView(const QRectF& frame, QObject* parent = nullptr);

  ui::ImageView* loadingImage() const { return m_image; }
  // The 12 frames "lgloading_01.png" … "lgloading_12.png".
  static QList<ui::Image> animationImages();

  // Starts the frames unless they already run.
  void startAnimating();
  // When running: stops and hides the view 2 s from now (if still running then).
  void stopAnimating();
  void stopAnim();
  // Whether the frames run (the stored flag is not consulted).
  bool isAnimating() const;
  void setAnimating(bool on) { m_animating = on; }

  void layoutSubviews() override;

 private:
  QPointer<ui::ImageView> m_image;
  bool m_animating = false;
};

}  // namespace zq
