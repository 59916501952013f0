/*
 * Gives the announcer rows their shared geometry, follow button looks and texts. The follow button
 * keeps no state of its own: setting a state writes a title, and a tap's request is worked out
 * from that title. The text functions take the record by non-const reference because some defaults
 * are stored in it, so a later read finds the same text.
 */
#include "social/ui/announcers/ZQAnnouncerRowParts.h"

#include "app/ZQTools.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/ZQSocialStyle.h"

#include <algorithm>

namespace zq {

namespace {
// Also serves as the mark of state 0, since announcerFollowStateAskedBy compares the button's
// title with it.
const QString kAnnouncerFollowTitle = QStringLiteral("加关注");
const QString kAnnouncerFollowedTitle = QStringLiteral("已关注");
// The card's name, and its follow title over a picture.
const QColor kAnnouncerCardName(style::kBlack);
const QColor kAnnouncerCardClearFollow(style::kWhite);
}  // namespace

void ZQAnnouncerRowLayout::placeAvatar(ui::ImageView* avatar, ui::ImageView* verify) const {
  avatar->setFrame(this->avatar);
  // With the default avatar, right and bottom are both 50, so the 14-point mark starts at 36, 36
  // and ends flush with the avatar's corner.
  verify->setFrame(
      QRectF(this->avatar.right() - markSide, this->avatar.bottom() - markSide, markSide, markSide));
}

QRectF ZQAnnouncerRowLayout::placeName(ui::Label* label, ui::ImageView* member, double width, double room) const {
  // A negative room is raised to 0 first, so the width cannot go below zero through it. A text 100
  // wide with room 80 gives a name 80 wide, and the member mark then starts at 60 + 80 + 4 = 144.
  const QRectF frame(name, QSizeF(std::min(width, std::max(0.0, room)), nameHeight));
  label->setFrame(frame);
  member->setFrame(QRectF(frame.right() + memberGap, memberTop, 25, 14));
  return frame;
}

void showAnnouncerMarks(const ZQAnnouncer& announcer, ui::ImageView* member, ui::ImageView* verify,
                        ui::ImageView* memberNew) {
  member->setHidden(!announcer.isMemberAnnouncer());
  verify->setHidden(!announcer.isVerifyAnnouncer());
  // Rows without a "new" mark pass null here; the other two marks are required.
  if (memberNew) memberNew->setHidden(!announcer.isMemberNew());
}

void styleAnnouncerCardFollowButton(ui::Button* button) {
  button->setTitle(kAnnouncerFollowedTitle, ui::StateSelected);
  button->setTitleColor(style::kTextLightGrey, ui::StateSelected);
  button->setImage(ui::ImageStore::named(QStringLiteral("attention_gray")), ui::StateSelected);
}

void setAnnouncerCardClearStyle(bool clear, ui::Label* author, ui::Label* desc, ui::Button* follow) {
  author->setTextColor(clear ? style::kOrange : kAnnouncerCardName);
  desc->setTextColor(clear ? style::social::kClearText : style::kPlatformLightGrey);
  follow->setTitleColor(clear ? kAnnouncerCardClearFollow : style::social::kCardFollow);
  // Title colour and image are set without a state, apart from the selected look given by
  // styleAnnouncerCardFollowButton.
  follow->setImage(ui::ImageStore::named(clear ? QStringLiteral("player_attention_icon") : QStringLiteral("focus_on")));
}

ui::Button* makeAnnouncerFollowButton() {
  registerListenCollectionArt();
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  button->setImage(ui::ImageStore::named(QStringLiteral("focus_on_hover")), ui::StateHighlighted);
  // Starting in state 0 gives the button its first title, so a tap before any record is shown asks
  // for 1.
  setAnnouncerFollowState(button, 0);
  adjustAnnouncerFollowButton(button);
  return button;
}

void adjustAnnouncerFollowButton(ui::Button* button) {
  const float version = ZQTools::getSystemVersion();
  // The tests run from the newest version down, so the second branch means 7 up to but not
  // including 9. Version 8 gets image left 10 and, below, title left -20.
  if (version >= 9) {
    button->setImageEdgeInsets(ui::EdgeInsets{-10, 11.5, 0, 0});
  } else if (version >= 7) {
    button->setImageEdgeInsets(ui::EdgeInsets{-10, 10, 0, 0});
  } else {
    button->setImageEdgeInsets(ui::EdgeInsets{-10, 19, 0, -1});
  }
  button->setTitleEdgeInsets(ui::EdgeInsets{22, version >= 9 ? -18.0 : -20.0, 0, 0});
}

// A value other than 0 or 1 leaves the previous title, image and colour in place, which matters
// when a row is reused.
void setAnnouncerFollowState(ui::Button* button, qint64 state) {
  if (state == 0) {
    button->setTitle(kAnnouncerFollowTitle);
    button->setImage(ui::ImageStore::named(QStringLiteral("focus_on")));
    button->setTitleColor(style::kThemeGreen);
  } else if (state == 1) {
    button->setTitle(kAnnouncerFollowedTitle);
    button->setImage(ui::ImageStore::named(QStringLiteral("attention_gray")));
    button->setTitleColor(style::kTextLightGrey);
  }
}

qint64 announcerFollowStateAskedBy(const ui::Button* button) {
  // Any title other than the follow title, an empty one included, asks for 0.
  return button->titleForState(ui::StateNormal) == kAnnouncerFollowTitle ? 1 : 0;
}

QString announcerNameText(ZQAnnouncer& announcer) {
  // Tests for a null string: a name that is empty but not null is returned as it is.
  if (announcer.nickName.isNull()) announcer.nickName = QStringLiteral("佚名");
  return announcer.nickName;
}

QString announcerRecentProgrammeText(ZQAnnouncer& announcer, bool nullTextIsMissing) {
  // The literal text "<null>" is replaced only when the caller asks for it; otherwise it is
  // returned unchanged.
  if (announcer.recentProgramme.isNull() || (nullTextIsMissing && announcer.recentProgramme == QLatin1String("<null>")))
    announcer.recentProgramme = QStringLiteral("--");
  return announcer.recentProgramme;
}

QString announcerSecondLineText(ZQAnnouncer& announcer, qint64 type) {
  if (type == 0) return QStringLiteral("最近更新：") + announcerRecentProgrammeText(announcer, true);
  // Unlike the other defaults, this one is not written into the record, and it covers an empty
  // biography as well as a null one.
  if (type == 1 || type == 3)
    return announcer.desc.isEmpty() ? QStringLiteral("嗯，这是个墨鲸，个人简介都没有") : announcer.desc;
  // Reached by every type other than 0, 1 and 3. An empty, non-null text leaves the prefix
  // standing alone.
  if (announcer.recentListen.isNull()) announcer.recentListen = QStringLiteral("尚未开始收听");
  return QStringLiteral("最近常听：") + announcer.recentListen;
}

}  // namespace zq
