/*
 * Shows an announcer in a list whose type decides the right side: an arrow for type 3, a follow
 * button otherwise. The constructor creates every view once, and setupCellAnnouncerWithData
 * refills them, measuring the name first because the marks are placed after it. Taps on the avatar
 * and the button go to the delegate. The type and the search words are read during binding, so
 * they must be set before it to take effect.
 */
#include "social/ui/announcers/ZQAnnouncerListCell.h"

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQSearchHighlight.h"
#include "social/ui/announcers/ZQAnnouncerRowParts.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kAnnouncerListCellNameTop = 12, kAnnouncerListCellNameHeight = 16;
const ZQAnnouncerRowLayout kAnnouncerListCellLayout{};

QFont announcerListCellNameFont() { return ui::TextMetrics::shared().font(style::kBodyFontSize); }
}  // namespace

ZQAnnouncerListCell::ZQAnnouncerListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  const double screenWidth = Device::profile().width;
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);

  m_announcerAvatar = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  m_announcerAvatar->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  // The avatar takes its own taps, separately from the follow button, and reports them with the
  // cell alone.
  tap->addTarget([this](ui::GestureRecognizer*) { tapAnnouncerAvatar(); });
  m_announcerAvatar->addGestureRecognizer(tap);

  m_verifyIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  m_verifyIcon->setHidden(true);
  kAnnouncerListCellLayout.placeAvatar(m_announcerAvatar, m_verifyIcon);

  m_announcerNameLabel = new ui::Label;
  m_announcerNameLabel->setFont(announcerListCellNameFont());
  m_announcerNameLabel->setTextColor(style::kTextBlack);

  m_memberImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  m_memberImage->setHidden(true);
  // The width is zero until a record arrives, since the name's width depends on its text.
  kAnnouncerListCellLayout.placeName(m_announcerNameLabel, m_memberImage, 0, 0);
  m_memberNewIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_prompt")));
  m_memberNewIcon->setHidden(true);

  m_announcerDescription = new ui::Label;
  m_announcerDescription->setFrame(QRectF(kNameLeft, 36, screenWidth - 120, 13));
  m_announcerDescription->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_announcerDescription->setTextColor(style::kTextGrey);

  m_followButton = makeAnnouncerFollowButton();
  m_followButton->setFrame(QRectF(screenWidth - 58, 10, 60, 40));
  m_followButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickFollowButton(); });

  m_intoImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  m_intoImage->setHidden(true);

  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  m_bottomLine->setHidden(true);

  // The element type is spelled out because the pointers are of different classes. The order is
  // also the stacking order, so the verified mark, added after the avatar, lies over it.
  for (ui::View* v : std::initializer_list<ui::View*>{m_announcerAvatar, m_verifyIcon, m_announcerNameLabel,
                                                      m_memberImage, m_memberNewIcon, m_announcerDescription,
                                                      m_followButton, m_intoImage, m_bottomLine}) {
    contentView()->addSubview(v);
  }
  setLineLeftMargin(kNameLeft);
}

// A null record returns at once and leaves the row as it was, with its earlier record.
void ZQAnnouncerListCell::setupCellAnnouncerWithData(const std::shared_ptr<ZQAnnouncer>& announcer) {
  if (!announcer) return;
  m_cellData = announcer;
  ZQAnnouncer& a = *announcer;
  const QString name = announcerNameText(a);

  // The name takes its measured width, cut where the second line ends, and the marks
  // follow it.
  const double screenWidth = Device::profile().width;
  // The limit equals the width of the description: on a screen 320 wide a name gets at most 200.
  const QRectF nameFrame = kAnnouncerListCellLayout.placeName(
      m_announcerNameLabel, m_memberImage,
      ZQTools::getMinWidthWithFont(announcerListCellNameFont(), kAnnouncerListCellNameHeight, name), screenWidth - 120);
  showAnnouncerMarks(a, m_memberImage, m_verifyIcon, m_memberNewIcon);
  // Reads whether the member mark is hidden, so it has to follow the call that shows the marks.
  // With the name ending at 140 and no member mark the icon starts at 149; with a mark ending at
  // 170 it starts at 174.
  const double newLeft = m_memberImage->isHidden() ? nameFrame.right() + 9 : m_memberImage->frame().right() + 4;
  // Centred on the name's line: 12 plus 8 minus 10 puts the 20 high icon at 10.
  m_memberNewIcon->setFrame(
      QRectF(newLeft, kAnnouncerListCellNameTop + kAnnouncerListCellNameHeight / 2 - 10, 20, 20));

  // Highlighting needs both a name and search words; otherwise plain text is set.
  if (!name.isEmpty() && !m_keyWords.isEmpty()) {
    m_announcerNameLabel->setAttributedText(searchHighlightedName(name, m_keyWords));
  } else {
    m_announcerNameLabel->setText(name);
  }
  m_announcerDescription->setText(announcerSecondLineText(a, m_type));
  showBottomPartLine();
  zq_setAvatorWithURL(m_announcerAvatar, a.cover, ui::ImageStore::named(QStringLiteral("default_head")));

  // Both branches set the arrow and the button explicitly, since a reused row may come from a list
  // of the other type.
  if (m_type == 3) {
    m_intoImage->setHidden(false);
    m_followButton->setHidden(true);
  } else {
    auto& session = ZQUserManager::shareUserManager();
    m_intoImage->setHidden(true);
    // Without a login the button shows state 0 whatever the record says, and the record keeps its
    // value.
    setFollowState(session.clientIsLogin() ? a.isFollow : 0);
    // The active user's own row has no follow button.
    m_followButton->setHidden(a.aId == session.activeUserId());
  }
  setNeedsLayout();
}

void ZQAnnouncerListCell::setFollowState(qint64 state) { setAnnouncerFollowState(m_followButton, state); }

void ZQAnnouncerListCell::adjustFollowButton() { adjustAnnouncerFollowButton(m_followButton); }

// A full line starts at the row's left edge, the usual one under the name.
void ZQAnnouncerListCell::setFullLongBottomLine(bool full) { showBottomLineWithLeftMargin(full ? 0 : kNameLeft); }

// With a login, the state the button asks for is written into the record before the delegate is
// called, so the delegate already reads the new value. Without one the record is untouched, yet
// the delegate still hears of the tap and can react to it.
void ZQAnnouncerListCell::didClickFollowButton() {
  if (m_cellData && ZQUserManager::shareUserManager().clientIsLogin()) {
    m_cellData->isFollow = announcerFollowStateAskedBy(m_followButton);
  }
  if (auto* delegate = m_delegate.get()) delegate->didTapFollowImageWithCell(m_cellData, this);
}

void ZQAnnouncerListCell::tapAnnouncerAvatar() {
  if (auto* delegate = m_delegate.get()) delegate->didTapAnnouncerAvatarWithCell(this);
}

void ZQAnnouncerListCell::layoutSubviews() {
  ZQBaseLineCell::layoutSubviews();
  const QRectF b = bounds();
  // The arrow is 8 wide and keeps 15 to the right edge; in a row 60 high its top is at 23.5.
  m_intoImage->setFrame(QRectF(b.width() - 23, (b.height() - 13) / 2, 8, 13));
  const double line = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(kNameLeft, b.height() - line, Device::profile().width - kNameLeft, line));
  // White is applied again on every layout pass, so another background set from outside lasts only
  // until the next one.
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
}

}  // namespace zq
