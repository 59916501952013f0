/*
 * Builds the follow button and supplies the row texts. The button's title doubles as its state:
 * setAnnouncerFollowState writes it and announcerFollowStateAskedBy reads it back, so no separate
 * flag is kept. The text functions take the record by non-const reference because some defaults
 * are stored in it, and whoever reads that field later sees the default too.
 */
#include "social/ui/ZQAnnouncerRowParts.h"

#include "app/ZQTools.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// Used both to write the title and to compare against it; the two uses must stay the same text, or
// the asked-for state comes out wrong.
const QString kAnnouncerFollowTitle = QStringLiteral("加关注");
const QString kAnnouncerFollowedTitle = QStringLiteral("已关注");
}  // namespace

ui::Button* makeAnnouncerFollowButton() {
  registerListenCollectionArt();
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  button->setImage(ui::ImageStore::named(QStringLiteral("focus_on_hover")), ui::StateHighlighted);
  setAnnouncerFollowState(button, 0);
  adjustAnnouncerFollowButton(button);
  return button;
}

void adjustAnnouncerFollowButton(ui::Button* button) {
  const float version = ZQTools::getSystemVersion();
  if (version >= 9) {
    button->setImageEdgeInsets(ui::EdgeInsets{-10, 11.5, 0, 0});
  } else if (version >= 7) {
    button->setImageEdgeInsets(ui::EdgeInsets{-10, 10, 0, 0});
  } else {
    button->setImageEdgeInsets(ui::EdgeInsets{-10, 19, 0, -1});
  }
  button->setTitleEdgeInsets(ui::EdgeInsets{22, version >= 9 ? -18.0 : -20.0, 0, 0});
}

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

// Compares the normal-state title, so a button pressed at that moment still gives the right
// answer.
qint64 announcerFollowStateAskedBy(const ui::Button* button) {
  return button->titleForState(ui::StateNormal) == kAnnouncerFollowTitle ? 1 : 0;
}

QString announcerNameText(ZQAnnouncer& announcer) {
  // Tests for null, not for empty: a name that is present but empty is returned as it is.
  if (announcer.nickName.isNull()) announcer.nickName = QStringLiteral("佚名");
  return announcer.nickName;
}

QString announcerRecentProgrammeText(ZQAnnouncer& announcer, bool nullTextIsMissing) {
  // With nullTextIsMissing false, the literal text "<null>" counts as a programme and is returned
  // unchanged.
  if (announcer.recentProgramme.isNull() || (nullTextIsMissing && announcer.recentProgramme == QLatin1String("<null>")))
    announcer.recentProgramme = QStringLiteral("--");
  return announcer.recentProgramme;
}

QString announcerSecondLineText(ZQAnnouncer& announcer, qint64 type) {
  if (type == 0) return QStringLiteral("最近更新：") + announcerRecentProgrammeText(announcer, true);
  // The biography default is only returned, never stored, so desc stays empty in the record;
  // isEmpty() also covers a null text.
  if (type == 1 || type == 3)
    return announcer.desc.isEmpty() ? QStringLiteral("嗯，这是个墨鲸，个人简介都没有") : announcer.desc;
  if (announcer.recentListen.isNull()) announcer.recentListen = QStringLiteral("尚未开始收听");
  return QStringLiteral("最近常听：") + announcer.recentListen;
}

}  // namespace zq
