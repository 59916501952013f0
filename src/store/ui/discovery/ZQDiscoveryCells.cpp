/*
 * Builds, fills and lays out two kinds of table row for the discovery screen. Each constructor
 * makes its subviews once with fonts and colours but no positions; a setter then puts in the
 * content, and layoutSubviews computes the frames. Horizontal positions come from the device's
 * screen width and vertical centring from the content view's height. The bottom-line switches just
 * record a flag and ask for a new layout, so the line moves on the next layout pass.
 */
#include "store/ui/discovery/ZQDiscoveryCells.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQBadge.h"

namespace zq {

namespace {
constexpr double kBadgeFont = style::kCaptionFontSize;
constexpr double kIconSide = 40;
// Left edge of the texts in both rows and of the inset bottom line, so the line starts under the
// text. Covers start at 15, so a 40 pt icon ends at 55 and a 44 pt group cover at 59, both clear
// of 70.
constexpr double kTextLeft = 70;
constexpr double kGroupCover = 44;

// Read again on each call instead of being cached, so a layout uses the width the profile holds at
// that moment.
double screenWidth() { return Device::profile().width; }

ui::Label* makeLabel(double size, const QColor& colour) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(colour);
  return label;
}

// Puts the line flush with the row's bottom edge by starting it one line thickness above it: in a
// 71 pt row a 0.5 pt line would start at 70.5. The inset form gives up 70 pt of width along with
// the 70 pt shift, so both forms end at the screen's right edge.
void placeLine(ui::View* line, const QRectF& bounds, bool whole) {
  const double h = ZQTools::lineWidthBaseDevice();
  if (whole) line->setFrame(QRectF(0, bounds.height() - h, screenWidth(), h));
  else line->setFrame(QRectF(kTextLeft, bounds.height() - h, screenWidth() - kTextLeft, h));
}
}  // namespace

// The badge starts hidden with its text already set, so a caller reveals it through badgeNew()
// without having to fill it.
ZQDiscorveryCell::ZQDiscorveryCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  registerStoreArt();
  setSelectionStyle(SelectionStyle::Gray);
  contentView()->setBackgroundColor(style::kWhite);
  m_coverImageView = new ui::ImageView;
  m_titlLabel = makeLabel(style::kCalloutFontSize, style::kText);
  m_subTitleLabel = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_infoLabel = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_infoLabel->setTextAlignment(ui::TextAlignment::Right);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  // The casts give the braced list a single element type; with mixed pointer types the loop could
  // not deduce one.
  for (ui::View* v : {static_cast<ui::View*>(m_coverImageView), static_cast<ui::View*>(m_titlLabel),
                      static_cast<ui::View*>(m_subTitleLabel), static_cast<ui::View*>(m_infoLabel), m_bottomLine})
    contentView()->addSubview(v);
  m_badgeNew = new ZQBadge(QPointF(0, 0), kBadgeFont, style::kBadgeRed);
  m_badgeNew->setBadgeStr(QStringLiteral("new"));
  m_badgeNew->setHidden(true);
  contentView()->addSubview(m_badgeNew);
}

// Leaves the badge and the bottom line as they were, so a row used again for another entry keeps
// both until the caller sets them. The new layout is needed because the title's frame is measured
// from its text, and on narrow screens the badge's position follows from that frame.
void ZQDiscorveryCell::setEntry(const QString& icon, const QString& title, const QString& subtitle, const QString& info) {
  m_coverImageView->setImage(ui::ImageStore::named(icon));
  m_titlLabel->setText(title);
  m_subTitleLabel->setText(subtitle);
  m_infoLabel->setText(info);
  setAccessibilityLabel(title);
  setNeedsLayout();
}

void ZQDiscorveryCell::showTheWholeBottomLine() {
  m_wholeLine = true;
  setNeedsLayout();
}

void ZQDiscorveryCell::showInsetBottomLine() {
  m_wholeLine = false;
  setNeedsLayout();
}

// The order matters: the title is framed before the badge, which on narrow screens is placed from
// the title's frame.
void ZQDiscorveryCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = screenWidth();
  m_coverImageView->setFrame(QRectF(15, (b.height() - kIconSide) / 2, kIconSide, kIconSide));
  // Sized to its text, whatever width an earlier layout gave it.
  const QSizeF titleSize = m_titlLabel->sizeThatFits(QSizeF(w, b.height()));
  m_titlLabel->setFrame(QRectF(kTextLeft, 14, titleSize.width(), titleSize.height()));
  m_subTitleLabel->setFrame(QRectF(kTextLeft, 40, w - kTextLeft - 15, 18));
  // A 90 pt column ending 25 pt from the right edge; at a width of 375 it covers 260 to 350, with
  // its text aligned to the right end.
  m_infoLabel->setFrame(QRectF(w - 115, (b.height() - 18) / 2, 90, 18));
  placeLine(m_bottomLine, b, m_wholeLine);
  // Only the badge's position is set here; its size is read back from its frame and kept.
  const QSizeF badge = m_badgeNew->frame().size();
  // Wider than 320 pt, the badge ends 35 pt from the right edge and is centred in the row: at 375
  // a 30 pt wide badge covers 310 to 340. At 320 or less it follows the title after a 10 pt gap,
  // centred on the title's height and not the row's.
  if (w > 320) {
    m_badgeNew->setFrame(QRectF(w - 35 - badge.width(), (b.height() - badge.height()) / 2, badge.width(), badge.height()));
  } else {
    const QRectF title = m_titlLabel->frame();
    m_badgeNew->setFrame(QRectF(title.right() + 10, title.center().y() - badge.height() / 2, badge.width(), badge.height()));
  }
}

// The default cover is shown from the start, and the member count label stays hidden, since
// setGroupDetail neither fills nor reveals it.
ZQDiscoveryGroupCell::ZQDiscoveryGroupCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  registerStoreArt();
  setSelectionStyle(SelectionStyle::Gray);
  contentView()->setBackgroundColor(style::kWhite);
  m_coverImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("square_default")));
  m_coverImage->setClipsToBounds(true);
  m_titleLabel = makeLabel(style::kBodyFontSize, style::kText);
  m_topicCountLabel = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_memberCountLabel = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_memberCountLabel->setHidden(true);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  for (ui::View* v : {static_cast<ui::View*>(m_coverImage), static_cast<ui::View*>(m_titleLabel),
                      static_cast<ui::View*>(m_topicCountLabel), static_cast<ui::View*>(m_memberCountLabel),
                      m_bottomLine})
    contentView()->addSubview(v);
}

// Accepts null, which clears both texts and asks for the default cover with no address. The
// argument is moved from on the first line, so everything after it must read m_groupDetail. No
// layout is requested, because the frames in this row do not depend on the text.
void ZQDiscoveryGroupCell::setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> group) {
  m_groupDetail = std::move(group);
  m_titleLabel->setText(m_groupDetail ? m_groupDetail->groupName : QString());
  // Despite its name, this label carries the group's description.
  m_topicCountLabel->setText(m_groupDetail ? m_groupDetail->groupDesc : QString());
  zq_setImageWithURL(m_coverImage, m_groupDetail ? m_groupDetail->cover : QString(),
                     ui::ImageStore::named(QStringLiteral("square_default")));
  setAccessibilityLabel(m_titleLabel->text());
}

void ZQDiscoveryGroupCell::showTheWholeBottomLine() {
  m_wholeLine = true;
  setNeedsLayout();
}

void ZQDiscoveryGroupCell::showInsetBottomLine() {
  m_wholeLine = false;
  setNeedsLayout();
}

// The cover is centred in the row's height: in a 60 pt row it starts at 8 and ends at 52. The
// title and description both run from 70 to 20 pt before the right edge, which is 230 pt of text
// on a 320 pt screen.
void ZQDiscoveryGroupCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = screenWidth();
  m_coverImage->setFrame(QRectF(15, (b.height() - kGroupCover) / 2, kGroupCover, kGroupCover));
  m_titleLabel->setFrame(QRectF(kTextLeft, 10, w - kTextLeft - 20, 20));
  // The description runs to 20 pt from the right edge.
  m_topicCountLabel->setFrame(QRectF(kTextLeft, 32, w - kTextLeft - 20, 18));
  m_memberCountLabel->setFrame(QRectF(w - 100, 10, 80, 18));
  placeLine(m_bottomLine, b, m_wholeLine);
}

}  // namespace zq
