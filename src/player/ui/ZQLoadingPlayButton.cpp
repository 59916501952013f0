/*
 * Lays a still picture over a ring and turns only the ring, with a layer animation. That
 * animation's key is the sole record of the spin: starting, stopping and asking all go through it,
 * so no separate flag can disagree with the layer.
 */
#include "player/ui/ZQLoadingPlayButton.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "player/ui/ZQPlayerArt.h"

#include <cmath>

namespace zq {

namespace {
ui::ImageView* unscaledImage(const QString& name) {
  auto* view = new ui::ImageView;
  view->setImage(ui::ImageStore::named(name));
  view->setContentMode(ui::ContentMode::Center);
  view->setUserInteractionEnabled(false);
  return view;
}
}  // namespace

ZQLoadingPlayButton::ZQLoadingPlayButton(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerPlayerArt();
  m_cycle = unscaledImage(QStringLiteral("player_play_loading_cycle"));
  m_cover = unscaledImage(QStringLiteral("player_play_loading_stop"));
  // Later subviews draw on top, so the ring goes in before the still centre.
  addSubview(m_cycle);
  addSubview(m_cover);
  layoutSubviews();
}

void ZQLoadingPlayButton::layoutSubviews() {
  ui::View::layoutSubviews();
  m_cycle->setFrame(bounds());
  m_cover->setFrame(bounds());
}

void ZQLoadingPlayButton::addCycleRotateAnimation() {
  // Clears a running spin first, so that a second start begins again from angle 0.
  removeCycleRotateAnimation();
  auto spin = ui::LayerAnimation::basic(QStringLiteral("transform.rotation.z"));
  spin->fromValue = 0.0;
  // A full turn in radians: the end angle looks the same as the start, so the endless repeat shows
  // no jump.
  spin->toValue = double(6.2831855f);
  spin->duration = 1.0;
  spin->repeatCount = HUGE_VAL;
  spin->fillMode = ui::LayerAnimation::FillMode::Forwards;
  spin->removedOnCompletion = false;
  m_cycle->layer().addAnimation(spin, QString::fromLatin1(kRotateKey));
}

void ZQLoadingPlayButton::removeCycleRotateAnimation() {
  m_cycle->layer().removeAnimation(QString::fromLatin1(kRotateKey));
}

bool ZQLoadingPlayButton::isSpinning() const {
  return m_cycle->layer().animationForKey(QString::fromLatin1(kRotateKey)) != nullptr;
}

}  // namespace zq
