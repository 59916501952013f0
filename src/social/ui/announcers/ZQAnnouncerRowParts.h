#pragma once
// What the announcer rows share. Every row lays out one way: the round avatar with the
// verified mark in its bottom-right corner, right of it the name as wide as its text (cut
// where the row's texts end) with the member mark (and the "new" mark) after it, the
// second line under the name and the follow button at the right (ZQAnnouncerRowLayout).
// The list rows share the follow button with its icon above its title and its two states
// and the texts they show for a record, with the defaults they write back into the record;
// the two card rows (the announcer cell and the single announcer view) share their
// follow button and their plain and clear looks.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// Where a row puts the avatar, the name and the member mark.
struct ZQAnnouncerRowLayout {
  QRectF avatar{10, 10, 40, 40};
  double markSide = 14;
  QPointF name{60, 12};
  double nameHeight = 16;
  // The member mark: `memberGap` right of the name, its top at `memberTop`.
  double memberGap = 4;
  double memberTop = 12;

  // The avatar and the verified mark in its bottom-right corner.
  void placeAvatar(ui::ImageView* avatar, ui::ImageView* verify) const;
  // The name `width` wide (never wider than `room`, never below 0) and the member mark after
  // it; gives back the name's frame.
  QRectF placeName(ui::Label* name, ui::ImageView* member, double width, double room) const;
};

class ZQAnnouncer;

// A custom button with an 11-pt title, highlighted image "focus_on_hover", in state 0,
// its icon put above its title (adjustAnnouncerFollowButton).
ui::Button* makeAnnouncerFollowButton();
// Image insets: top −10 and left +11.5 on system 9 or later, left +10 on 7 and 8, left +19
// and right −1 before 7; title insets: top +22 and left −18 on 9 or later, −20 before.
void adjustAnnouncerFollowButton(ui::Button* button);
// 0: "加关注", "focus_on", RGB 37, 191, 160; 1: "已关注", "attention_gray", RGB 171, 171,
// 171; any other value changes nothing.
void setAnnouncerFollowState(ui::Button* button, qint64 state);
// The state a tap on the button asks for: 1 while it shows "加关注", else 0.
qint64 announcerFollowStateAskedBy(const ui::Button* button);

// The name; a record without one gets "佚名".
QString announcerNameText(ZQAnnouncer& announcer);
// The second line of a row type: 0 "最近更新：" and the latest programme (a record without
// one, or with the text "<null>", gets "--"); 1 and 3 the biography, or
// "嗯，这是个墨鲸，个人简介都没有" when it is empty; any other "最近常听：" and what the user
// listened to lately (a record without it gets "尚未开始收听").
QString announcerSecondLineText(ZQAnnouncer& announcer, qint64 type);
// The latest programme for the gap row of the announcer list: "--" written into a record
// without one.
QString announcerRecentProgrammeText(ZQAnnouncer& announcer, bool nullTextIsMissing);

// The member, verified and (where the row has one) "new" marks of a record.
void showAnnouncerMarks(const ZQAnnouncer& announcer, ui::ImageView* member, ui::ImageView* verify,
                        ui::ImageView* memberNew = nullptr);

// The card rows' follow button in its selected state: "已关注" in grey with "attention_gray".
void styleAnnouncerCardFollowButton(ui::Button* button);
// The card rows' plain look (black name, grey biography, green follow title, "focus_on") or
// their clear look over a picture (orange name, light grey biography, white follow title,
// "player_attention_icon").
void setAnnouncerCardClearStyle(bool clear, ui::Label* author, ui::Label* desc, ui::Button* follow);

}  // namespace zq
