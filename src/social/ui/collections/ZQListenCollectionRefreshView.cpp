/*
 * Draws a translucent square whose centred image turns by a layer animation. The animation itself
 * is the only record of whether it turns, so starting, stopping and asking all go through the same
 * key.
 */
#include "social/ui/collections/ZQListenCollectionRefreshView.h"

#include <cmath>

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQStatusArt.h"

namespace zq {

namespace {
constexpr double kImageSide = 30;
// In radians this is 45 degrees, so eight steps make a full circle.
constexpr double kQuarterTurn = 0.7853982;
}  // namespace

ZQListenCollectionRefreshView::ZQListenCollectionRefreshView(const QRectF& frame, QObject* parent)
    : ui::View(frame, parent) {
  registerListenCollectionArt();
  // The ring is the status views' loading frame.
  registerStatusArt();
  setBackgroundColor(style::kBlack);
  setAlpha(0.7);
  layer().setCornerRadius(4);
  m_rotateImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("lgloading_01")));
  m_rotateImage->setContentMode(ui::ContentMode::Center);
  // Centred from the frame given at construction: a width of 60 puts the image at 15.
  m_rotateImage->setFrame(QRectF((frame.width() - kImageSide) / 2, (frame.height() - kImageSide) / 2, kImageSide,
                                 kImageSide));
  addSubview(m_rotateImage);
}

void ZQListenCollectionRefreshView::rotateStart() {
  const QString key = QString::fromLatin1(kRotateKey);
  ui::Layer& layer = m_rotateImage->layer();
  // Removing the old animation first makes a second start begin afresh.
  layer.removeAnimation(key);
  auto turn = ui::LayerAnimation::basic(QStringLiteral("transform.rotation.z"));
  turn->toValue = kQuarterTurn;
  turn->duration = 0.2;
  // Each repeat goes on from where the last one ended; without this the image would jump back
  // after every 45 degrees.
  turn->cumulative = true;
  turn->repeatCount = HUGE_VAL;
  turn->timing = ui::LayerAnimation::Timing::Linear;
  turn->fillMode = ui::LayerAnimation::FillMode::Forwards;
  layer.addAnimation(turn, key);
  // At speed 3 a step of 0.2 s takes about 0.067 s, a full circle about 0.53 s.
  layer.setSpeed(3);
}

void ZQListenCollectionRefreshView::rotateStop() {
  m_rotateImage->layer().removeAnimation(QString::fromLatin1(kRotateKey));
}

bool ZQListenCollectionRefreshView::isRotating() const {
  return m_rotateImage->layer().animationForKey(QString::fromLatin1(kRotateKey)) != nullptr;
}

}  // namespace zq
