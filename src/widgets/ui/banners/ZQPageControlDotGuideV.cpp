/*
 * Prepares two endlessly repeating animation groups, one for scale and one for background colour,
 * and plays copies of them on the view's layer. The groups made in the constructor serve as
 * templates, so starting and stopping leave them in place for the next start.
 */
#include "widgets/ui/banners/ZQPageControlDotGuideV.h"

#include "platform/ui/Layer.h"
#include "widgets/ui/ZQWidgetStyle.h"

#include <cmath>

namespace zq {

namespace {
using ui::LayerAnimation;

std::shared_ptr<LayerAnimation> member(const QString& keyPath, const QVariant& from, const QVariant& to,
                                       double duration) {
  auto a = LayerAnimation::basic(keyPath);
  // An invalid `from` leaves the start value unset; the scale members use this and name only their
  // target.
  if (from.isValid()) a->fromValue = from;
  a->toValue = to;
  a->duration = duration;
  a->autoreverses = true;
  a->repeatCount = HUGE_VAL;
  a->removedOnCompletion = false;
  return a;
}

std::shared_ptr<LayerAnimation> group(std::vector<std::shared_ptr<LayerAnimation>> members) {
  auto g = LayerAnimation::group(std::move(members));
  g->duration = 1.5;
  g->timing = LayerAnimation::Timing::EaseInEaseOut;
  g->repeatCount = HUGE_VAL;
  g->fillMode = LayerAnimation::FillMode::Forwards;
  g->removedOnCompletion = false;
  return g;
}
}  // namespace

ZQPageControlDotGuideV::ZQPageControlDotGuideV(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  m_scaleGroup = group({member(QStringLiteral("transform.scale"), {}, 3.0, 1.5),
                        member(QStringLiteral("transform.scale"), {}, 1.0, 1.5)});
  // One 0.75 s fade and its automatic reverse take 1.5 s, which matches the group's duration.
  m_bgChangeGroup =
      group({member(QStringLiteral("backgroundColor"), style::kWhite, style::widgets::kGuideDotGrey, 0.75),
             member(QStringLiteral("backgroundColor"), style::widgets::kGuideDotGrey, style::kWhite, 0.75)});
}

void ZQPageControlDotGuideV::beginGuideAnimation() {
  // Added without keys: each call adds its own running copy of the two groups.
  layer().addAnimation(std::make_shared<LayerAnimation>(*m_scaleGroup), QString());
  layer().addAnimation(std::make_shared<LayerAnimation>(*m_bgChangeGroup), QString());
}

// The groups were added without keys, so there is no name by which to remove just one of them.
void ZQPageControlDotGuideV::stopGuideAnimation() { layer().removeAllAnimations(); }

}  // namespace zq
