/*
 * Puts blurred covers into image views and cuts views to circles with mask paths. The blurImage
 * forms narrow down to one that blurs through blurredCover before it returns. The two transition
 * forms share blurInBackground, which blurs on a queue and hops to the main thread to show the
 * result. What ties overlapping background calls together is a number kept in the view's
 * associated values, raised when a call starts and compared when its result arrives.
 */
#include "base/BlurCover.h"

#include <QPainterPath>
#include <QPointer>
#include <atomic>

#include "base/DeviceAddition.h"
#include "base/ImageBlur.h"
#include "base/ImageWebCache.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

namespace zq {

namespace {

QColor darkTint() { return QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.5f); }

// Each view counts its background blurs; a finished blur is applied only when no later
// one was asked for on the same view.
constexpr const char* kBlurGeneration = "zq.blurGeneration";

void blurInBackground(ui::ImageView* view, const ui::Image& image, double radius, const QColor& tint,
                      float duration, bool readClass, std::function<bool()> stillWanted) {
  if (!view) return;
  // Raised before the work is queued, so the order of the calls decides and not the order of
  // finishing. If calls 4 and 5 overlap and 5 finishes first, 4 later finds 5 stored and drops its
  // picture.
  const quint64 generation = view->associated().value<quint64>(kBlurGeneration) + 1;
  view->associated().set<quint64>(kBlurGeneration, generation);
  // A QPointer turns null when the view is destroyed, so the queued work neither keeps the view
  // alive nor touches a dead one.
  QPointer<ui::ImageView> guard(view);
  const bool largeClass = readClass && currentResolution() >= ZQDeviceResolutionLarger;
  // The lambda is mutable so that stillWanted can really be moved into the inner one; a const
  // capture would be copied instead.
  dispatchBackground(QueuePriority::High, [guard, image, radius, tint, duration, largeClass, generation,
                                           stillWanted = std::move(stillWanted)]() mutable {
    const double r = largeClass ? 45 : radius;
    // A null image skips the blur but still travels the whole way, so clearing a view also
    // overrides blurs asked for earlier.
    const ui::Image blurred = image.isNull() ? ui::Image() : blurImageWithRadius(image, r, tint);
    dispatchMain([guard, blurred, duration, generation, stillWanted = std::move(stillWanted)] {
      // This test comes first because the next line dereferences the guard. The caller's check
      // comes last, so it runs only for a living view and its latest request, and an empty
      // function is never called.
      if (!guard) return;
      if (guard->associated().value<quint64>(kBlurGeneration) != generation) return;
      if (stillWanted && !stillWanted()) return;
      exchangeImagexWithCorssfadeAnimation(guard, blurred, duration);
    });
  });
}

QPainterPath circle(const QPointF& centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

}  // namespace

double coverBlurRadius() { return currentResolution() >= ZQDeviceResolutionLarger ? 45 : 52; }

namespace {
// Only blurredCover adds to this; the background blurs call blurImageWithRadius directly and are
// not counted. Relaxed order is enough because the number guards no other data.
std::atomic<quint64> g_coverBlurs{0};
}  // namespace

ui::Image blurredCover(const ui::Image& image, double blurRadius) {
  // Returns before the count, so null images do not show up in coverBlursMade.
  if (image.isNull()) return {};
  g_coverBlurs.fetch_add(1, std::memory_order_relaxed);
  return blurImageWithRadius(image, blurRadius, darkTint());
}

quint64 coverBlursMade() { return g_coverBlurs.load(std::memory_order_relaxed); }

void blurImage(ui::ImageView* view, const ui::Image& image, bool animated, double duration, double blurRadius) {
  if (!view || image.isNull()) return;
  const ui::Image blurred = blurredCover(image, blurRadius);
  if (animated) exchangeImagexWithCorssfadeAnimation(view, blurred, float(duration));
  else view->setImage(blurred);
}

void blurImage(ui::ImageView* view, const ui::Image& image, bool animated, double duration) {
  blurImage(view, image, animated, duration, coverBlurRadius());
}

void blurImage(ui::ImageView* view, const ui::Image& image, bool animated) { blurImage(view, image, animated, 2.0); }

void boutique_setBlurImageWithTransition(ui::ImageView* view, const ui::Image& image,
                                        std::function<bool()> stillWanted) {
  blurInBackground(view, image, 54, QColor::fromRgbF(0, 0, 0, 0.5f), 0.5f, true, std::move(stillWanted));
}

void player_setBlurImageWithTransition(ui::ImageView* view, const ui::Image& image,
                                      std::function<bool()> stillWanted) {
  blurInBackground(view, image, 30, darkTint(), 2.0f, false, std::move(stillWanted));
}

void imageTransferToCycleWith(ui::ImageView* view, const ui::Image& image) {
  if (!view) return;
  // Only the width is used: 80 gives centre (40, 40) and radius 40. The view needs its final size
  // before the call, since the path is not recomputed here later.
  const double w = view->bounds().width();
  view->layer().maskPath = circle(QPointF(w / 2, w / 2), w / 2);
  view->setImage(image);
}

void cleans(ui::ImageView* view) {
  if (!view) return;
  for (ui::View* sub : view->subviews()) {
    if (qobject_cast<ui::ImageView*>(sub)) {
      sub->removeFromSuperview();
      sub->deleteLater();
      // Leaves the loop at once, as the removal may change the list being walked.
      return;
    }
  }
}

void imageTransferToCycleWith(ui::ImageView* view, const ui::Image& image, double borderWidth,
                              const QColor& borderColor) {
  if (!view) return;
  // Takes away the inner view of an earlier call, so that repeated calls do not stack image views.
  cleans(view);
  const double w = view->bounds().width();
  const double r = w / 2;
  const double b = borderWidth;
  auto* inner = new ui::ImageView;
  // With w = 100 and b = 4 the inner frame is (4, 4, 92, 92), and its mask has centre (46, 46) and
  // radius 46 in its own coordinates. The outer mask has radius 50, which leaves a ring of 4. The
  // border must stay below half the width.
  inner->setFrame(QRectF(b, b, w - 2 * b, w - 2 * b));
  inner->setBackgroundColor(Qt::transparent);
  inner->layer().maskPath = circle(QPointF(r - b, r - b), r - b);
  view->addSubview(inner);
  inner->setImage(image);
  view->layer().maskPath = circle(QPointF(r, r), r);
  view->setBackgroundColor(borderColor);
}

}  // namespace zq
