/*
 * Stacks a touch button, a round cover, an overlay and a play symbol on one centre, and binds them
 * to a single playing flag. The constructor attaches one endless rotation to the cover's layer;
 * from then on setPlayState only changes that layer's speed and swaps the pictures above it.
 * Touches take a separate path: the button highlights the overlay on touch-down, then clears it
 * and runs the owner's block on release. A touch does not change the play state here, so the owner
 * has to call setPlayState itself.
 */
#include "player/ui/ZQTabbarPlayItem.h"

#include "base/BlurCover.h"
#include "base/ImageAddition.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "player/ui/ZQPlayerArt.h"
#include "widgets/ui/status/AccessibilityTexts.h"

#include <cmath>

namespace zq {

namespace {

const char* const kPlaying = "tab_bar_play_transparent";
const char* const kStill = "tab_bar_play_white";
const char* const kTouched = "tab_bar_play_gray";
const char* const kPlaySymbol = "tab_bar_play_button";

ui::Image tabbarPlayItemNamed(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

}  // namespace

ZQTabbarPlayItem::ZQTabbarPlayItem(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerPlayerArt();
  setFrame(frame);
  const double w = frame.width(), h = frame.height();
  setAccessibilityLabel(accessibility::tabPlayItemLabel());
  setAccessibilityHint(accessibility::tabPlayItemHint());
  setAccessibilityValue(accessibility::tabPlayItemValue());

  m_hotArea = new ui::Button(ui::Button::Type::Custom);
  m_hotArea->setFrame(QRectF(0, 0, w, h));
  m_hotArea->addTarget(this, ui::TouchDown, [this](ui::Control*) { onTouchDown(); });
  m_hotArea->addTarget(this, ui::TouchUpInside | ui::TouchUpOutside, [this](ui::Control*) { onTouchUp(); });
  addSubview(m_hotArea);

  // All three pictures share this centre, one point above the middle. For a 60 × 49 frame it is
  // (30, 23.5), and the 40-point cover placed at (10, 3.5) has the same centre.
  const QPointF c(w / 2, h / 2 - 1);
  m_bottomLayer = new ui::ImageView;
  m_bottomLayer->setFrame(QRectF((w - 40) / 2, (h - 40) / 2 - 1, 40, 40));
  m_bottomLayer->layer().setCornerRadius(20);
  m_bottomLayer->setClipsToBounds(true);
  // The pictures lie above the button, so each gives up its touches to let them reach m_hotArea.
  m_bottomLayer->setUserInteractionEnabled(false);
  addSubview(m_bottomLayer);

  m_midLayer = new ui::ImageView(tabbarPlayItemNamed(kPlaying));
  m_midLayer->setFrame(QRectF(0, 0, 52, 52));
  m_midLayer->setCenter(c);
  m_midLayer->setHighlightedImage(tabbarPlayItemNamed(kTouched));
  m_midLayer->setUserInteractionEnabled(false);
  addSubview(m_midLayer);

  m_topLayer = new ui::ImageView(tabbarPlayItemNamed(kPlaySymbol));
  m_topLayer->setFrame(QRectF(0, 0, 52, 52));
  m_topLayer->setCenter(c);
  m_topLayer->setUserInteractionEnabled(false);
  addSubview(m_topLayer);

  auto turn = ui::LayerAnimation::basic(QStringLiteral("transform.rotation.z"));
  turn->toValue = double(float(M_PI / 2));
  turn->duration = 4;
  turn->repeatCount = HUGE_VAL;
  // Each 4 s pass starts from the angle where the last one ended, so four passes make a full turn
  // in 16 s. Without this the cover would jump back after every quarter.
  turn->cumulative = true;
  turn->timing = ui::LayerAnimation::Timing::Linear;
  turn->removedOnCompletion = false;
  turn->fillMode = ui::LayerAnimation::FillMode::Forwards;
  m_bottomLayer->layer().addAnimation(turn, QString::fromLatin1(kRotateAnimationKey));
}

void ZQTabbarPlayItem::setPlayState(bool playing) {
  m_playState = playing;
  runRotateAnimation(playing);
  // Only the normal picture changes; the highlighted one set in the constructor serves both
  // states.
  m_midLayer->setImage(tabbarPlayItemNamed(playing ? kPlaying : kStill));
  m_topLayer->setHidden(playing);
}

void ZQTabbarPlayItem::runRotateAnimation(bool run) {
  if (run)
    resumeLayer(m_bottomLayer->layer());
  else
    pauseLayer(m_bottomLayer->layer());
}

// The animation stays attached at speed 0, so resumeLayer needs only to restore the speed and
// never adds it again.
void ZQTabbarPlayItem::pauseLayer(ui::Layer& layer) { layer.setSpeed(0); }

void ZQTabbarPlayItem::resumeLayer(ui::Layer& layer) { layer.setSpeed(1); }

void ZQTabbarPlayItem::setRotateCover(const ui::Image& image) {
  imageTransferToCycleWith(m_bottomLayer, scaleToSize(image, QSizeF(80, 80)));
}

void ZQTabbarPlayItem::onTouchDown() { m_midLayer->setHighlighted(true); }

void ZQTabbarPlayItem::onTouchUp() {
  m_midLayer->setHighlighted(false);
  if (m_itemBlock) m_itemBlock();
}

}  // namespace zq
