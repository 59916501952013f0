/*
 * Lays out one announcer row and fills it from a record. The constructor builds the views and the
 * fixed constraints once; each fill then remakes only the two sets that depend on the data, the
 * name's width and the place of the new icon. The labels and member marks hang from the name
 * label, directly or through each other, so a change to its constraints moves them too. The fill
 * reads m_type, which therefore needs its value by then. Taps are passed to the cell delegate, and
 * a follow tap by a logged-in user first writes the asked state into the shared record.
 */
#include "social/ui/announcers/ZQNewAnnouncerListCell.h"

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/announcers/ZQAnnouncerRowParts.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kNewAnnouncerAvatar = 65;

// Measures the name for its narrowed width, so it has to stay the font the name label is made
// with; otherwise the width would not fit the text.
QFont newAnnouncerNameFont() { return ui::TextMetrics::shared().font(style::kBodyFontSize); }

// The label comes back without a parent or constraints; the constructor adds it to the content
// view before tying its anchors.
ui::Label* newAnnouncerLabel(double size, const QColor& color) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  return label;
}

// For constraints that stay as they are, since no handle is kept here. Those that change later are
// held in members: the two remade sets and m_bottomLineLeftCn.
void newAnnouncerOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }
}  // namespace

ZQNewAnnouncerListCell::ZQNewAnnouncerListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  setBackgroundColor(style::kWhite);
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);

  m_announcerAvatar = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  // Placed before the first layout pass as well: the avatar loader rounds it by its width.
  m_announcerAvatar->setFrame(QRectF(10, 10, kNewAnnouncerAvatar, kNewAnnouncerAvatar));
  // Half of 65 is 32.5, which together with the clipping makes the square a circle.
  m_announcerAvatar->layer().setCornerRadius(kNewAnnouncerAvatar / 2);
  m_announcerAvatar->setClipsToBounds(true);
  m_announcerAvatar->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([this](ui::GestureRecognizer*) { tapAnnouncerAvatar(); });
  m_announcerAvatar->addGestureRecognizer(tap);
  m_announcerAvatar->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_announcerAvatar);
  newAnnouncerOn(m_announcerAvatar->leftAnchor().constraintEqualTo(content->leftAnchor(), 10));
  newAnnouncerOn(m_announcerAvatar->topAnchor().constraintEqualTo(content->topAnchor(), 10));
  newAnnouncerOn(m_announcerAvatar->widthAnchor().constraintEqualToConstant(kNewAnnouncerAvatar));
  newAnnouncerOn(m_announcerAvatar->heightAnchor().constraintEqualToConstant(kNewAnnouncerAvatar));

  m_verifyIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  m_verifyIcon->setHidden(true);
  m_verifyIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Added to the content view and not to the avatar, whose round clipping would cut off an icon in
  // its corner. Coming after the avatar, it is drawn on top.
  content->addSubview(m_verifyIcon);
  newAnnouncerOn(m_verifyIcon->rightAnchor().constraintEqualTo(m_announcerAvatar->rightAnchor()));
  newAnnouncerOn(m_verifyIcon->bottomAnchor().constraintEqualTo(m_announcerAvatar->bottomAnchor()));
  newAnnouncerOn(m_verifyIcon->widthAnchor().constraintEqualToConstant(14));
  newAnnouncerOn(m_verifyIcon->heightAnchor().constraintEqualToConstant(14));

  m_announcerNameLabel = newAnnouncerLabel(style::kBodyFontSize, style::kTextBlack);
  content->addSubview(m_announcerNameLabel);
  // The name starts out running to the right margin; the width of 0 is not read in this form. The
  // member image below is tied to the name's right edge.
  remakeNameConstraints(false, 0);

  m_memberImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  m_memberImage->setHidden(true);
  m_memberImage->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_memberImage);
  newAnnouncerOn(m_memberImage->leftAnchor().constraintEqualTo(m_announcerNameLabel->rightAnchor(), 4));
  newAnnouncerOn(m_memberImage->centerYAnchor().constraintEqualTo(m_announcerNameLabel->centerYAnchor()));
  newAnnouncerOn(m_memberImage->widthAnchor().constraintEqualToConstant(25));
  newAnnouncerOn(m_memberImage->heightAnchor().constraintEqualToConstant(14));

  m_memberNewIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_prompt")));
  m_memberNewIcon->setHidden(true);
  m_memberNewIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_memberNewIcon);
  // The member image is still hidden here, so the icon starts out tied to the name.
  remakeMemberNewConstraints();

  m_programmeCountLabel = newAnnouncerLabel(style::kCaptionFontSize, style::kTextGrey);
  // A space instead of empty text gives the label a line's height before the first fill, and the
  // description hangs from its bottom edge.
  m_programmeCountLabel->setText(QStringLiteral(" "));
  content->addSubview(m_programmeCountLabel);
  newAnnouncerOn(m_programmeCountLabel->leftAnchor().constraintEqualTo(m_announcerNameLabel->leftAnchor()));
  newAnnouncerOn(m_programmeCountLabel->topAnchor().constraintEqualTo(m_announcerNameLabel->bottomAnchor(), 9));

  m_fansCountLabel = newAnnouncerLabel(style::kCaptionFontSize, style::kTextGrey);
  m_fansCountLabel->setText(QStringLiteral(" "));
  content->addSubview(m_fansCountLabel);
  // A fixed offset from the name and not from the programme count, so the fans counts line up from
  // row to row however long the first count is.
  newAnnouncerOn(m_fansCountLabel->leftAnchor().constraintEqualTo(m_announcerNameLabel->leftAnchor(), 100));
  newAnnouncerOn(m_fansCountLabel->centerYAnchor().constraintEqualTo(m_programmeCountLabel->centerYAnchor()));

  // The description runs to the content's right margin in every row, also where the name
  // is narrowed to its text.
  m_announcerDescription = newAnnouncerLabel(style::kCaptionFontSize, style::kTextGrey);
  content->addSubview(m_announcerDescription);
  newAnnouncerOn(m_announcerDescription->leftAnchor().constraintEqualTo(m_announcerNameLabel->leftAnchor()));
  newAnnouncerOn(m_announcerDescription->topAnchor().constraintEqualTo(m_programmeCountLabel->bottomAnchor(), 8));
  newAnnouncerOn(m_announcerDescription->heightAnchor().constraintEqualToConstant(13));
  newAnnouncerOn(m_announcerDescription->rightAnchor().constraintEqualTo(content->rightAnchor(), -10));

  m_followButton = makeAnnouncerFollowButton();
  m_followButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickFollowButton(); });
  m_followButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_followButton);
  newAnnouncerOn(m_followButton->topAnchor().constraintEqualTo(content->topAnchor(), 10));
  // The button reaches 2 past the content's right edge: in a row 375 wide it spans 317 to 377.
  newAnnouncerOn(m_followButton->rightAnchor().constraintEqualTo(content->rightAnchor(), 2));
  newAnnouncerOn(m_followButton->widthAnchor().constraintEqualToConstant(60));
  newAnnouncerOn(m_followButton->heightAnchor().constraintEqualToConstant(40));

  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_bottomLine);
  // Kept in a member because setFullLongBottomLine changes its constant later.
  m_bottomLineLeftCn = m_bottomLine->leftAnchor().constraintEqualTo(content->leftAnchor(), kBottomLineLeft);
  newAnnouncerOn(m_bottomLineLeftCn);
  newAnnouncerOn(m_bottomLine->rightAnchor().constraintEqualTo(content->rightAnchor()));
  newAnnouncerOn(m_bottomLine->bottomAnchor().constraintEqualTo(content->bottomAnchor()));
  newAnnouncerOn(m_bottomLine->heightAnchor().constraintEqualToConstant(0.5));
}

void ZQNewAnnouncerListCell::remakeNameConstraints(bool narrowed, double naturalWidth) {
  // The old set goes first: a reused row could otherwise hold both the fixed width and the tie to
  // the right margin, which contradict each other.
  ui::LayoutConstraint::deactivate(m_nameConstraints);
  ui::View* content = contentView();
  // The name begins at 85, after the margin of 10, the avatar's 65 and a gap of 10. On a device
  // 375 wide the narrowed width is capped at 240: a text of 80 keeps 80, one of 300 is cut to 240
  // and ends at 325, and the member image then takes 329 to 354. The lower bound of 0 covers
  // devices narrower than 135.
  m_nameConstraints = {
      m_announcerNameLabel->leftAnchor().constraintEqualTo(m_announcerAvatar->rightAnchor(), 10),
      m_announcerNameLabel->topAnchor().constraintEqualTo(content->topAnchor(), 12),
      narrowed ? m_announcerNameLabel->widthAnchor().constraintEqualToConstant(
                     std::max(0.0, std::min(naturalWidth, Device::profile().width - 135)))
               : m_announcerNameLabel->rightAnchor().constraintEqualTo(content->rightAnchor(), -10)};
  ui::LayoutConstraint::activate(m_nameConstraints);
}

void ZQNewAnnouncerListCell::remakeMemberNewConstraints() {
  ui::LayoutConstraint::deactivate(m_memberNewConstraints);
  // A hidden member image still keeps its constraints and its width of 25. Tied to it, the icon
  // would stand 33 behind the name instead of 9.
  const bool afterMember = !m_memberImage->isHidden();
  m_memberNewConstraints = {
      afterMember ? m_memberNewIcon->leftAnchor().constraintEqualTo(m_memberImage->rightAnchor(), 4)
                  : m_memberNewIcon->leftAnchor().constraintEqualTo(m_announcerNameLabel->rightAnchor(), 9),
      m_memberNewIcon->centerYAnchor().constraintEqualTo(m_announcerNameLabel->centerYAnchor())};
  ui::LayoutConstraint::activate(m_memberNewConstraints);
}

void ZQNewAnnouncerListCell::setupCellAnnouncerWithData(const std::shared_ptr<ZQAnnouncer>& announcer) {
  // A null announcer leaves the row and m_cellData as the last fill set them.
  if (!announcer) return;
  // The record is shared with the caller, not copied, so the isFollow written by
  // didClickFollowButton is seen there too.
  m_cellData = announcer;
  ZQAnnouncer& a = *announcer;
  const QString name = announcerNameText(a);
  m_announcerNameLabel->setText(name);
  // Comes before remakeMemberNewConstraints, which reads whether the member image is hidden.
  showAnnouncerMarks(a, m_memberImage, m_verifyIcon, m_memberNewIcon);
  // Only a row with a member mark cuts the name to its text, so that the mark stands right behind
  // it.
  const bool narrowed = a.isMemberNew() || a.isMemberAnnouncer();
  remakeNameConstraints(narrowed, narrowed ? ZQTools::getMinWidthWithFont(newAnnouncerNameFont(), 16, name) : 0);
  remakeMemberNewConstraints();
  m_announcerDescription->setText(announcerSecondLineText(a, m_type));
  zq_setAvatorWithURL(m_announcerAvatar, a.cover, ui::ImageStore::named(QStringLiteral("default_head")));

  if (m_type == 3) {
    if (m_intoImage) m_intoImage->setHidden(false);
    m_followButton->setHidden(true);
  } else {
    auto& session = ZQUserManager::shareUserManager();
    // Without a login the record's own isFollow is not used and the button gets state 0.
    setFollowState(session.clientIsLogin() ? a.isFollow : 0);
    // The user's own row has no follow button. Setting the flag both ways brings the button back
    // when a reused row had hidden it.
    m_followButton->setHidden(a.aId == session.activeUserId());
  }

  // Programmes are shown only when there are some and the flag is not 8. With 12 programmes and 3
  // books, flag 0 shows 12 programmes and flag 8 shows 3 books; with no programmes the book count
  // appears even when it is 0.
  if (a.flag != 8 && a.programmeCount != 0) {
    m_programmeCountLabel->setText(QStringLiteral("节目数: %1").arg(a.programmeCount));
  } else {
    m_programmeCountLabel->setText(QStringLiteral("书籍数: %1").arg(a.bookCount));
  }
  m_fansCountLabel->setText(QStringLiteral("粉丝数: %1").arg(formatStringWithNumber(a.fansCount)));
  setNeedsLayout();
}

void ZQNewAnnouncerListCell::setFollowState(qint64 state) { setAnnouncerFollowState(m_followButton, state); }

void ZQNewAnnouncerListCell::adjustFollowButton() { adjustAnnouncerFollowButton(m_followButton); }

void ZQNewAnnouncerListCell::setBottomLineHidden(bool hidden) {
  m_bottomLineHidden = hidden;
  m_bottomLine->setHidden(hidden);
}

void ZQNewAnnouncerListCell::setFullLongBottomLine(bool full) {
  m_fullLongBottomLine = full;
  // Only the constant changes, so the constraint stays active and needs no remake; the line's
  // right end does not move.
  m_bottomLineLeftCn->setConstant(full ? 0 : kBottomLineLeft);
}

void ZQNewAnnouncerListCell::didClickFollowButton() {
  if (m_cellData && ZQUserManager::shareUserManager().clientIsLogin()) {
    // Written before the delegate is told, so the delegate finds the asked state in the record,
    // ahead of any answer to a request. Without a login the record stays untouched.
    m_cellData->isFollow = announcerFollowStateAskedBy(m_followButton);
  }
  // The delegate is told in either case, and the announcer it gets is null if the row was never
  // filled.
  if (auto* delegate = m_cellDelegate.get()) delegate->didTapFollowImageWithCell(m_cellData, this);
}

void ZQNewAnnouncerListCell::tapAnnouncerAvatar() {
  // Without a delegate the tap does nothing. The delegate gets the row, not the record.
  if (auto* delegate = m_cellDelegate.get()) delegate->didTapAnnouncerAvatarWithCell(this);
}

}  // namespace zq
