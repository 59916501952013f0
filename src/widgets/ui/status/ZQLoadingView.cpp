#include "widgets/ui/status/ZQLoadingView.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/ImageView.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQStatusArt.h"

namespace zq {

namespace {
constexpr qint64 kStopDelayMs = 2000;
}

ZQLoadingView::ZQLoadingView(const QRectF& frame, QObject* parent) : View(frame, parent) {
  setBackgroundColor(style::kClear);
  auto* image = new ui::ImageView;
  addSubview(image);
  m_image = image;
  m_image->setContentMode(ui::ContentMode::Center);
  m_image->setAnimationImages(animationImages());
  m_image->setAnimationDuration(1.0);
}

QList<ui::Image> ZQLoadingView::animationImages() {
  return statusFrames(QStringLiteral("lgloading_%1"), 1, 12, 2);
}

void ZQLoadingView::layoutSubviews() {
  View::layoutSubviews();
  if (m_image) m_image->setFrame(bounds());
}

void ZQLoadingView::startAnimating() {
  if (m_image && !m_image->isAnimating()) m_image->startAnimating();
}

void ZQLoadingView::stopAnimating() {
  if (!isAnimating()) return;
  QPointer<ZQLoadingView> self(this);
  Clock::current()->schedule(kStopDelayMs, [self] {
    if (self) self->stopAnim();
  });
}

void ZQLoadingView::stopAnim() {
  if (!isAnimating()) return;
  m_image->stopAnimating();
  setHidden(true);
}

bool ZQLoadingView::isAnimating() const { return m_image && m_image->isAnimating(); }

}  // namespace zq
