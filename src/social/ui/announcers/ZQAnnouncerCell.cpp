/*
 * Builds an announcer row in code and binds records to it. The factory creates the views at their
 * starting frames and then wakes the row, which sets its colours and adjusts the frames to the
 * row's width. Binding fills the views and keeps the shared record. A tap on the follow button is
 * passed to the delegate with that record, and neither the button nor the record changes until
 * toggleFollowButtonState is called.
 */
#include "social/ui/announcers/ZQAnnouncerCell.h"

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/announcers/ZQAnnouncerRowParts.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>

namespace zq {

namespace {
// The interface file's row: 60 high, the background view filling it.
constexpr double kAnnouncerCellHeight = 60;
constexpr double kAnnouncerCellAuthorX = 60, kAnnouncerCellAuthorY = 10, kAnnouncerCellAuthorHeight = 21;
// One layout serves both the building of the row and each later binding, so the name and its
// member mark keep the same origin.
const ZQAnnouncerRowLayout kAnnouncerCellLayout{QRectF(10, 10, 40, 40), 14,
                                                QPointF(kAnnouncerCellAuthorX, kAnnouncerCellAuthorY),
                                                kAnnouncerCellAuthorHeight, 4, 14};

QFont announcerCellAuthorFont() { return ui::TextMetrics::shared().font(style::kBodyFontSize); }

ui::Label* announcerCellLabel(const QRectF& frame, double size) {
  auto* label = new ui::Label;
  label->setFrame(frame);
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setBackgroundColor(style::kClear);
  return label;
}
}  // namespace

// Leaves the view pointers null. Later methods use most of them without a test, so a usable row
// has to come from cellFromLayoutResource.
ZQAnnouncerCell::ZQAnnouncerCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {}

ZQAnnouncerCell* ZQAnnouncerCell::cellFromLayoutResource(const QString& reuseIdentifier, QObject* parent) {
  registerListenCollectionArt();
  auto* cell = new ZQAnnouncerCell(reuseIdentifier, parent);
  const double width = Device::profile().width;
  cell->setFrame(QRectF(0, 0, width, kAnnouncerCellHeight));
  ui::View* content = cell->contentView();
  content->setFrame(cell->bounds());

  auto* bg = new ui::View;
  bg->setFrame(QRectF(0, 0, width, kAnnouncerCellHeight));
  content->addSubview(bg);
  cell->m_bgView = bg;

  cell->m_avatar = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  bg->addSubview(cell->m_avatar);
  cell->m_verifyImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  cell->m_verifyImage->setHidden(true);
  bg->addSubview(cell->m_verifyImage);
  kAnnouncerCellLayout.placeAvatar(cell->m_avatar, cell->m_verifyImage);

  cell->m_author = announcerCellLabel(QRectF(), style::kBodyFontSize);
  bg->addSubview(cell->m_author);
  cell->m_memberImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  cell->m_memberImage->setHidden(true);
  bg->addSubview(cell->m_memberImage);
  // A provisional width of 150, as there is no name yet; binding places the name again with its
  // measured width.
  kAnnouncerCellLayout.placeName(cell->m_author, cell->m_memberImage, 150, 150);
  cell->m_desc = announcerCellLabel(QRectF(kAnnouncerCellAuthorX, 33, 150, 17), style::kCaptionFontSize);
  bg->addSubview(cell->m_desc);

  auto* follow = new ui::Button(ui::Button::Type::Custom);
  follow->setFrame(QRectF(width - 60, 15, 56, 30));
  follow->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  follow->setTitle(QStringLiteral("加关注"));
  styleAnnouncerCardFollowButton(follow);
  follow->setImageEdgeInsets(ui::EdgeInsets{0, 0, 0, 2});
  follow->addTarget(cell, ui::TouchUpInside, [cell](ui::Control*) { cell->onFollowBtnTouchUpInside(); });
  bg->addSubview(follow);
  cell->m_followBtn = follow;

  // Has to come last, because waking the row styles and resizes the views created above.
  cell->awakeFromNib();
  return cell;
}

// Ends in the opaque style, so a host that wants the clear one sets it after the row has been
// made.
void ZQAnnouncerCell::awakeFromNib() {
  if (m_bgView) m_bgView->setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  setClearStyle(false);
  setupLayout();
}

// Fits the starting frames to the real width. On a row 320 wide the button moves from 260 to 255
// and grows from 56 to 58, ending at 313. Each call adds another 2 to the button, so this belongs
// to the one waking of the row.
void ZQAnnouncerCell::setupLayout() {
  const double w = m_bgView ? m_bgView->bounds().width() : bounds().width();
  QRectF follow = m_followBtn->frame();
  follow.moveLeft(w - 65);
  follow.setWidth(follow.width() + 2);
  m_followBtn->setFrame(follow);
  QRectF author = m_author->frame();
  author.setWidth(w - 120);
  m_author->setFrame(author);
  QRectF desc = m_desc->frame();
  // The biography takes its left edge from the name, so the two lines stay aligned if the name's
  // origin changes.
  desc.moveLeft(author.x());
  desc.setWidth(w - 120);
  m_desc->setFrame(desc);
}

// Can be called again with another record, or with null, which empties the name and shows the
// default biography. The clear style is left as it was.
void ZQAnnouncerCell::bindAnnouncerData(const std::shared_ptr<ZQAnnouncer>& announcer) {
  m_announcer = announcer;
  const QString name = announcer ? announcer->nickName : QString();
  m_author->setText(name);
  // The measured width, cut where the biography line ends.
  const double w = m_bgView ? m_bgView->bounds().width() : bounds().width();
  kAnnouncerCellLayout.placeName(
      m_author, m_memberImage,
      ZQTools::getMinWidthWithFont(announcerCellAuthorFont(), kAnnouncerCellAuthorHeight, name), w - 120);
  // A default record stands in for null, so the marks are still updated and do not linger from the
  // previous announcer.
  const ZQAnnouncer none;
  showAnnouncerMarks(announcer ? *announcer : none, m_memberImage, m_verifyImage);
  const QString desc = announcer ? announcer->desc : QString();
  m_desc->setText(desc.isEmpty() ? ZQAnnouncer::kDefaultDesc : desc);
  // Exactly 1 counts as followed; other values leave the button unselected.
  m_followBtn->setSelected(announcer && announcer->isFollow == 1);
  // Users cannot follow themselves, so the button is hidden on the row of the active user. It is
  // set on every binding, which brings the button back when the row is reused for someone else.
  m_followBtn->setHidden(announcer && announcer->aId == ZQUserManager::shareUserManager().activeUserId());
  if (announcer) zq_setAvatorWithURL(m_avatar, announcer->cover, ui::ImageStore::named(QStringLiteral("default_head")));
}

void ZQAnnouncerCell::onFollowBtnTouchUpInside() {
  if (auto* delegate = m_delegate.get()) delegate->followButtonDidTouchInCell(this, m_announcer);
}

// Starts from the button's state, not the record's, and then makes the record agree. The record is
// shared, so other holders of it see the new value as well.
void ZQAnnouncerCell::toggleFollowButtonState() {
  m_followBtn->setSelected(!m_followBtn->isSelected());
  if (m_announcer) m_announcer->isFollow = m_followBtn->isSelected() ? 1 : 0;
}

// The cell, its content view and the background view lie over one another, so all three change
// together: one left white would hide the page behind.
void ZQAnnouncerCell::setClearStyle(bool clear) {
  m_clearStyle = clear;
  const QColor background = clear ? style::kClear : style::kWhite;
  setBackgroundColor(background);
  contentView()->setBackgroundColor(background);
  if (m_bgView) m_bgView->setBackgroundColor(background);
  setAnnouncerCardClearStyle(clear, m_author, m_desc, m_followBtn);
}

}  // namespace zq
