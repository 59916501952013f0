/*
 * Draws a small announcer card and reports taps on its follow button to a delegate. The
 * constructor creates the subviews once; binding a record fills them and asks for a new layout,
 * which places them by fixed offsets and the measured name. Style and button wording are set
 * independently of the record. The card shares the record with its owner, so flipping the button
 * also changes what other holders of that record see.
 */
#include "social/ui/announcers/ZQSingleAnnouncerView.h"

#include "account/ZQUserManager.h"
#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/announcers/ZQAnnouncerRowParts.h"
#include "social/ui/announcers/ZQAnnouncerScreensArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kSingleAnnouncerAvatarSide = 40, kSingleAnnouncerMarkSide = 14;
// The name's line runs from 10 to 31, with its middle at 20.5. The 14 high member mark therefore
// starts at 10 + 10.5 - 7 = 13.5 and ends at 27.5.
constexpr double kSingleAnnouncerNameLeft = 58, kSingleAnnouncerNameHeight = 21;
const QString kSingleAnnouncerNoDesc = QStringLiteral("懒到个人简介都没有");
// The member mark sits centred on the name's line.
const ZQAnnouncerRowLayout kSingleAnnouncerLayout{
    QRectF(12, 11, kSingleAnnouncerAvatarSide, kSingleAnnouncerAvatarSide), kSingleAnnouncerMarkSide,
    QPointF(kSingleAnnouncerNameLeft, 10), kSingleAnnouncerNameHeight, 5, 10 + kSingleAnnouncerNameHeight / 2 - 7};
}  // namespace

ZQSingleAnnouncerView::ZQSingleAnnouncerView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerAnnouncerScreensArt();
  setBackgroundColor(style::kWhite);
  // Has to run before setClearStyle, which passes the labels and the button on to be styled.
  setupSubviews();
  setupLayout();
  setClearStyle(false);
}

void ZQSingleAnnouncerView::setupSubviews() {
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  m_avatar = new ui::ImageView;
  // Half the side, 20, turns the square into a circle; clipping makes the picture follow it.
  m_avatar->layer().setCornerRadius(kSingleAnnouncerAvatarSide / 2);
  m_avatar->setClipsToBounds(true);
  addSubview(m_avatar);
  m_verifyImage = new ui::ImageView;
  m_verifyImage->setImage(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  addSubview(m_verifyImage);
  m_author = new ui::Label;
  m_author->setFont(metrics.font(style::kBodyFontSize));
  m_author->setBackgroundColor(style::kClear);
  addSubview(m_author);
  m_memberImage = new ui::ImageView;
  m_memberImage->setImage(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  addSubview(m_memberImage);
  m_desc = new ui::Label;
  m_desc->setFont(metrics.font(style::kCaptionFontSize));
  m_desc->setBackgroundColor(style::kClear);
  addSubview(m_desc);
  m_followBtn = new ui::Button(ui::Button::Type::Custom);
  m_followBtn->titleLabel()->setFont(metrics.font(style::kMiniFontSize));
  styleAnnouncerCardFollowButton(m_followBtn);
  // A double click follows once: its second click would ask to unfollow at once.
  m_followBtn->setIgnoresRepeatedTaps(true);
  QPointer<ZQSingleAnnouncerView> self(this);
  m_followBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onFollowBtnTouchUpInside();
  });
  addSubview(m_followBtn);
  // Gives the button its first title and insets, so it has to come after the button is created.
  setAnnouncerType(0);
}

void ZQSingleAnnouncerView::setupLayout() { setNeedsLayout(); }

void ZQSingleAnnouncerView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = bounds();
  kSingleAnnouncerLayout.placeAvatar(m_avatar, m_verifyImage);
  m_followBtn->setFrame(QRectF(b.width() - kFollowWidth, 10, kFollowWidth, kFollowHeight));
  // The name is as wide as its text, short of the member mark and the button.
  const double room = std::max(0.0, b.width() - kFollowWidth - kSingleAnnouncerNameLeft - 30);
  kSingleAnnouncerLayout.placeName(m_author, m_memberImage,
                                   m_author->sizeThatFits(QSizeF(room, kSingleAnnouncerNameHeight)).width(), room);
  // The 65 taken off equals the follow button's width, so the text stops where the button begins:
  // on a card 320 wide it gets 197.
  m_desc->setFrame(QRectF(kSingleAnnouncerNameLeft, 35, std::max(0.0, b.width() - 65 - kSingleAnnouncerNameLeft),
                          m_desc->font().pointSizeF() + 6));
}

// Without a record an empty one stands in, so the texts of the former announcer don't stay on the
// card.
void ZQSingleAnnouncerView::bindAnnouncerData(const std::shared_ptr<ZQAnnouncer>& announcer) {
  m_announcer = announcer;
  const ZQAnnouncer empty;
  const ZQAnnouncer& a = announcer ? *announcer : empty;
  m_author->setText(a.nickName);
  showAnnouncerMarks(a, m_memberImage, m_verifyImage);
  // The fallback text goes to the label only; the record's desc stays empty.
  m_desc->setText(a.desc.isEmpty() ? kSingleAnnouncerNoDesc : a.desc);
  m_followBtn->setSelected(a.isFollow == 1);
  // Users can't follow themselves, so the button disappears on their own card. It is set on each
  // binding, which brings it back when the card is given another announcer.
  m_followBtn->setHidden(announcer && a.aId == ZQUserManager::shareUserManager().activeUserId());
  if (announcer)
    zq_setAvatorWithURL(m_avatar, a.cover, ui::ImageStore::named(QStringLiteral("default_head")));
  // The name's width and the member mark beside it depend on the text just set.
  setNeedsLayout();
}

void ZQSingleAnnouncerView::setClearStyle(bool clear) {
  m_clearStyle = clear;
  setBackgroundColor(clear ? style::kClear : style::kWhite);
  setAnnouncerCardClearStyle(clear, m_author, m_desc, m_followBtn);
}

// Title and insets change together because the two titles differ in length: type 0 uses 5 and 18,
// type 1 uses 3 and 20. Any other type returns before anything is stored.
void ZQSingleAnnouncerView::setAnnouncerType(qint64 type) {
  if (type != 0 && type != 1) return;
  m_announcerType = type;
  m_followBtn->setTitle(type == 0 ? QStringLiteral("关注主播") : QStringLiteral("关注"));
  m_followBtn->setTitleEdgeInsets({23, -14, 0, type == 0 ? 5.0 : 3.0});
  m_followBtn->setImageEdgeInsets({0, type == 0 ? 18.0 : 20.0, 10, 5});
}

// Leaves the button's state alone; that changes when toggleFollowButtonState is called. The record
// passed on is null if none was bound, and a delegate has to allow for that.
void ZQSingleAnnouncerView::onFollowBtnTouchUpInside() {
  if (ZQSingleAnnouncerViewDelegate* d = delegate()) d->followButtonDidTouchInAnnouncerView(this, m_announcer);
}

// Starts from the button's state, not the record's: a selected button becomes unselected and
// isFollow becomes 0. Without a record only the button flips.
void ZQSingleAnnouncerView::toggleFollowButtonState() {
  const bool selected = !m_followBtn->isSelected();
  m_followBtn->setSelected(selected);
  if (m_announcer) m_announcer->isFollow = selected ? 1 : 0;
}

}  // namespace zq
