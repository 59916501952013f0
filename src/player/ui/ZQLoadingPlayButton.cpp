#include "player/ui/ZQLoadingPlayButton.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

#include <cmath>

namespace zq {

namespace {
void registerArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholder(QStringLiteral("player_play_loading_stop"), QSizeF(30, 30),
                                        QColor(37, 191, 160));
    ui::ImageStore::registerPlaceholder(QStringLiteral("player_play_loading_cycle"), QSizeF(56, 56),
                                        QColor(210, 240, 234));
    return true;
  }();
  Q_UNUSED(done);
}

ui::ImageView* unscaledImage(const QString& name) {
  auto* view = new ui::ImageView;
  view->setImage(ui::ImageStore::named(name));
  view->setContentMode(ui::ContentMode::Center);
  view->setUserInteractionEnabled(false);
  return view;
}
}  // namespace

ZQLoadingPlayButton::ZQLoadingPlayButton(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerArt();
  m_cycle = unscaledImage(QStringLiteral("player_play_loading_cycle"));
  m_cover = unscaledImage(QStringLiteral("player_play_loading_stop"));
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
  removeCycleRotateAnimation();
  auto spin = ui::LayerAnimation::basic(QStringLiteral("transform.rotation.z"));
  spin->fromValue = 0.0;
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
