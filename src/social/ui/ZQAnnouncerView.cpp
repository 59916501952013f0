/*
 * Shows one announcer as a round picture with a centred name below, and passes taps on the picture
 * to a block. The constructor builds the views once; setDatasource then fills them and keeps the
 * announcer and the block, which avatarTapped needs both of before it calls anything.
 */
#include "social/ui/ZQAnnouncerView.h"

#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQListenCollectionArt.h"

namespace zq {

ZQAnnouncerView::ZQAnnouncerView(const QRectF& frame, bool attentionStatus, QObject* parent)
    : ui::View(parent), m_attentionStatus(attentionStatus) {
  registerListenCollectionArt();
  setFrame(frame);
  const double w = frame.width();
  m_avatar = new ui::ImageView(ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_avatar->setFrame(QRectF(0, 0, w, w));
  // Half the width makes the square a circle (width 54 gives radius 27); clipping to bounds is
  // what cuts the image to it.
  m_avatar->layer().setCornerRadius(w / 2);
  m_avatar->setClipsToBounds(true);
  m_avatar->setBackgroundColor(QColor(225, 225, 225));
  m_avatar->setUserInteractionEnabled(true);
  QPointer<ZQAnnouncerView> self(this);
  auto* tap = new ui::TapGestureRecognizer(m_avatar);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->avatarTapped();
  });
  m_avatar->addGestureRecognizer(tap);
  addSubview(m_avatar);
  m_name = new ui::Label;
  // The label reaches 8 beyond the picture on both sides: at width 54 it starts at -8 and is 70
  // wide.
  m_name->setFrame(QRectF(-8, w + 6, w + 16, 14));
  m_name->setFont(ui::TextMetrics::shared().font(12));
  m_name->setTextColor(QColor(51, 51, 51));
  m_name->setTextAlignment(ui::TextAlignment::Center);
  addSubview(m_name);
}

void ZQAnnouncerView::setDatasource(const std::shared_ptr<ZQAnnouncer>& announcer, BackBlock block) {
  m_announcer = announcer;
  m_block = std::move(block);
  // A null announcer leaves the picture and name as they are, but a tap then does nothing, because
  // m_announcer is already null.
  if (!announcer) return;
  zq_setAvatorWithURL(m_avatar, announcer->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_name->setText(announcer->nickName);
}

void ZQAnnouncerView::avatarTapped() {
  if (m_announcer && m_block) m_block(m_announcer);
}

}  // namespace zq
