#pragma once
// What the two announcer rows (the list row and the search announcer row) share: the follow
// button with its icon above its title and its two states, and the texts the rows show
// for a record, with the defaults they write back into the record.
#include <QString>
#include <QtGlobal>

namespace zq {

namespace ui {
class Button;
}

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

}  // namespace zq
