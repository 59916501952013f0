/*
 * Shows a cover picture over a background picture and turns it through the cover layer's own
 * clock. Layout keeps a round mask and an unfilled shape layer at the cover's size. Resetting
 * replaces the turn animation on the layer, while pausing and resuming leave it in place and only
 * stop or restart the layer's time. The two clock helpers treat a speed of 0 as the mark of a
 * paused layer and keep the stopped moment in the time offset.
 */
#include "player/ui/ZQPlayRotateCover.h"

#include "base/DeviceAddition.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "player/ui/ZQPlayerArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <cmath>

namespace zq {

namespace {

// Smaller screens leave a narrower margin of the background around the cover.
double coverInset() {
  switch (currentResolution()) {
    case ZQDeviceResolution960:
      return 10;
    case ZQDeviceResolution1136:
      return 13;
    default:
      return 16;
  }
}

// Bottom and right take the negated inset because offsets count downwards and rightwards: with
// inset 16 in a 300 wide parent, the view spans 16 to 284.
void pinEdges(ui::View* view, ui::View* to, double inset) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  ui::LayoutConstraint::activate({
      view->topAnchor().constraintEqualTo(to->topAnchor(), inset),
      view->leftAnchor().constraintEqualTo(to->leftAnchor(), inset),
      view->bottomAnchor().constraintEqualTo(to->bottomAnchor(), -inset),
      view->rightAnchor().constraintEqualTo(to->rightAnchor(), -inset),
  });
}

}  // namespace

ZQPlayRotateCover::ZQPlayRotateCover(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerPlayerArt();
  m_backgroundImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("player_loading_photo")));
  m_backgroundImageView->setContentMode(ui::ContentMode::ScaleToFill);
  addSubview(m_backgroundImageView);
  pinEdges(m_backgroundImageView, this, 0);

  m_cover = new ui::ImageView;
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  addSubview(m_cover);
  pinEdges(m_cover, this, coverInset());

  m_coverMaskLayer = std::make_shared<ui::ShapeLayer>();
  m_cover->layer().maskLayer = m_coverMaskLayer;
  auto cycle = std::make_shared<ui::ShapeLayer>();
  cycle->fillColor = style::kClear;
  m_cover->layer().addSublayer(cycle);
  m_cycleLayer = cycle;
}

void ZQPlayRotateCover::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = m_cover->bounds();
  QPainterPath oval;
  oval.addEllipse(QRectF(0, 0, b.width(), b.height()));
  if (auto cycle = m_cycleLayer.lock()) {
    cycle->frame = QRectF(0, 0, b.width(), b.height());
    cycle->path = oval;
  }
  m_coverMaskLayer->frame = QRectF(0, 0, b.width(), b.height());
  m_coverMaskLayer->path = oval;
  m_cover->layer().setNeedsDisplay();
}

void ZQPlayRotateCover::resetRotateAniamtion() {
  ui::Layer& layer = m_cover->layer();
  // Removing the earlier turn first makes a repeated call restart the rotation instead of adding
  // to one already running.
  layer.removeAllAnimations();
  auto turn = ui::LayerAnimation::basic(QStringLiteral("transform.rotation.z"));
  turn->toValue = double(float(2 * M_PI));
  turn->duration = kSecondsPerTurn;
  turn->repeatCount = HUGE_VAL;
  // Each repeat builds on the last one; as a repeat adds a full circle, its end and the next start
  // show the same angle and no jump is seen.
  turn->cumulative = true;
  turn->timing = ui::LayerAnimation::Timing::Linear;
  turn->removedOnCompletion = false;
  turn->fillMode = ui::LayerAnimation::FillMode::Forwards;
  layer.addAnimation(turn, QString::fromLatin1(kRotateAnimationKey));
}

void ZQPlayRotateCover::startRotate() { resumeLayer(m_cover->layer()); }

void ZQPlayRotateCover::pauseRotate() { pauseLayer(m_cover->layer()); }

// Reads the clock's speed, not whether a turn animation has been added.
bool ZQPlayRotateCover::isRotating() const { return m_cover->layer().speed() > 0; }

void ZQPlayRotateCover::pauseLayer(ui::Layer& layer) {
  if (layer.speed() == 0) return;
  const double pausedTime = layer.convertTime(ui::Layer::mediaTime(), nullptr);
  layer.setSpeed(0);
  layer.setTimeOffset(pausedTime);
}

void ZQPlayRotateCover::resumeLayer(ui::Layer& layer) {
  if (layer.speed() > 0) return;
  // The offset must be read before it is cleared below, as it is the only record of the stopped
  // moment.
  const double pausedTime = layer.timeOffset();
  layer.setSpeed(1);
  layer.setTimeOffset(0);
  layer.setBeginTime(0);
  // Shifts the start by the length of the pause. Paused at 100 and resumed at 130, the begin time
  // becomes 130 - 100 = 30, so the layer's time goes on from 100.
  layer.setBeginTime(layer.convertTime(ui::Layer::mediaTime(), nullptr) - pausedTime);
}

}  // namespace zq
