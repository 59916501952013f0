/*
 * Builds a small avatar-and-name badge and turns a tap on the avatar into a call of the owner's
 * block. Construction places the subviews from the frame, setDatasource fills them from a shared
 * announcer record and stores the block, and coverImageTouch hands that same record back. With
 * touch scene 1 the tap also writes the record's isFollow, so other holders of the record see the
 * change.
 */
#include "social/ui/announcers/ZQAnnouncerView.h"

#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {
}  // namespace

// Only a frame that is zero in origin and size becomes the default 65 by 90. The other constructor
// delegates here first, because its subviews are placed from the bounds set by this one.
ZQAnnouncerView::ZQAnnouncerView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerListenCollectionArt();
  setFrame(frame == QRectF() ? QRectF(0, 0, kDefaultWidth, kDefaultHeight) : frame);
  setBackgroundColor(style::kClear);
}

ZQAnnouncerView::ZQAnnouncerView(const QRectF& frame, bool attentionStatus, QObject* parent)
    : ZQAnnouncerView(frame, parent) {
  createCoverImageView(attentionStatus);
  createNickLabel();
}

void ZQAnnouncerView::createCoverImageView(bool attentionStatus) {
  const double w = bounds().width();
  m_coverImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  m_coverImageView->setFrame(QRectF(0, 0, w, w));
  m_coverImageView->layer().setBorderWidth(2);
  m_coverImageView->layer().setBorderColor(style::kWhite);
  m_coverImageView->setUserInteractionEnabled(true);
  addSingleTapEventForCoverImageView();
  addSubview(m_coverImageView);
  if (!attentionStatus) return;
  const QRectF cover = m_coverImageView->bounds();
  m_attentionTxt = new ui::TextField;
  // On a 65-point avatar the mark lies at y 43 to 63, clear of the 2-point border. It takes no
  // touches, so a tap on it still reaches the avatar's recognizer.
  m_attentionTxt->setFrame(QRectF(0, cover.height() - 22, cover.width(), 20));
  m_attentionTxt->setUserInteractionEnabled(false);
  m_attentionTxt->setBackgroundColor(style::social::kAttentionVeil);
  m_attentionTxt->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_attentionTxt->setTextAlignment(ui::TextAlignment::Center);
  showAttention(true);
  m_coverImageView->addSubview(m_attentionTxt);
}

void ZQAnnouncerView::addSingleTapEventForCoverImageView() {
  QPointer<ZQAnnouncerView> self(this);
  auto* tap = new ui::TapGestureRecognizer(m_coverImageView);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->coverImageTouch();
  });
  m_coverImageView->addGestureRecognizer(tap);
}

void ZQAnnouncerView::createNickLabel() {
  const QRectF b = bounds();
  m_nickLabel = new ui::Label;
  m_nickLabel->setFrame(QRectF(0, b.height() - 15, b.width(), 15));
  m_nickLabel->setTextAlignment(ui::TextAlignment::Center);
  m_nickLabel->setTextColor(style::kTextBlack);
  m_nickLabel->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_nickLabel->setBackgroundColor(style::kClear);
  m_nickLabel->setText(ZQAnnouncer::kDefaultNickName);
  addSubview(m_nickLabel);
}

void ZQAnnouncerView::showAttention(bool followed) {
  if (!m_attentionTxt) return;
  m_attentionTxt->setText(followed ? QStringLiteral("已关注") : QStringLiteral("+关注"));
  m_attentionTxt->setTextColor(followed ? style::kThemeGreen : style::kWhite);
}

void ZQAnnouncerView::setDatasource(const std::shared_ptr<ZQAnnouncer>& announcer, BackBlock block) {
  m_coverTapBlock = std::move(block);
  m_announcer = announcer;
  // A null announcer is stored along with the block, but the picture, mark and name of the last
  // fill stay.
  if (!announcer) return;
  zq_setAvatorWithURL(m_coverImageView, announcer->cover, ui::ImageStore::named(QStringLiteral("default_head")));
  showAttention(announcer->isFollow == 1);
  if (m_nickLabel) m_nickLabel->setText(announcer->nickName);
}

void ZQAnnouncerView::coverImageTouch() {
  // Without a block the tap ends here, before the flip, so isFollow does not change unheard by the
  // owner.
  if (!m_coverTapBlock) return;
  if (m_touchScene == 1 && m_announcer) {
    // The flip comes before the block runs, so the block reads the new state: a record with
    // isFollow 1 arrives there as 0, with the mark already at "+关注".
    const bool followed = m_announcer->isFollow == 1;
    m_announcer->isFollow = followed ? 0 : 1;
    showAttention(!followed);
  }
  // The block may replace itself (a refill): call a copy.
  const BackBlock block = m_coverTapBlock;
  block(m_announcer);
}

}  // namespace zq
