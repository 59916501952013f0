/*
 * Fills and lays out a table row for either a programme or a book. The constructor builds the
 * views once; setUpCellWithData() then turns the item into texts, a cover and a tag choice, keeps
 * that choice in m_tagged and runs a layout. placeName() is part of every layout and reads
 * m_tagged and the name's text and font, so these must be set before it.
 */
#include "social/ui/personal/ZQRecentListenCell.h"

#include "base/ImageWebCache.h"
#include "models/ZQBook.h"
#include "models/ZQPayType.h"
#include "models/ZQProgramme.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
constexpr double kRecentCoverSide = 50;
// Comes to 70: the left margin, the cover and the gap behind it.
constexpr double kRecentNameX = 10 + kRecentCoverSide + 10;
constexpr double kRecentNameY = 10 + 4;
constexpr double kRecentTagGap = 3;
constexpr double kRecentTagWidth = 28;
}  // namespace

ZQRecentListenCell::ZQRecentListenCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent) {
  registerPersonalCentreArt();
  m_cellCover = new ui::ImageView;
  m_cellCover->setFrame(QRectF(10, 10, kRecentCoverSide, kRecentCoverSide));
  m_cellCover->setUserInteractionEnabled(true);
  m_cellCover->setClipsToBounds(true);
  m_cellCover->setContentMode(ui::ContentMode::ScaleAspectFill);
  contentView()->addSubview(m_cellCover);
  m_nameLabel = new ui::Label;
  m_nameLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_nameLabel->setTextColor(style::kTextBlack);
  m_nameLabel->setBackgroundColor(style::kClear);
  m_nameLabel->setNumberOfLines(1);
  contentView()->addSubview(m_nameLabel);
  m_authorLabel = new ui::Label;
  m_authorLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_authorLabel->setTextColor(style::kTextGrey);
  m_authorLabel->setBackgroundColor(style::kClear);
  contentView()->addSubview(m_authorLabel);
  m_boutiqueTagView = new ZQRTagView(ZQRTagView::TagTypeBoutique);
  m_boutiqueTagView->setHidden(true);
  contentView()->addSubview(m_boutiqueTagView);
  setSelectionStyle(SelectionStyle::None);
}

void ZQRecentListenCell::setUpCellWithData(const std::shared_ptr<ZQBaseModel>& item) {
  m_cellData = item;
  QString name, second, cover;
  qint64 tagType = -1;
  // A null item fails both casts, since dynamic_cast of a null pointer gives null, and leaves the
  // texts empty and the row untagged.
  if (auto* programme = dynamic_cast<ZQProgramme*>(item.get())) {
    name = programme->name;
    second = QStringLiteral("上传：") + programme->nickName;
    cover = programme->cover;
  } else if (auto* book = dynamic_cast<ZQBook*>(item.get())) {
    name = book->name;
    second = QStringLiteral("主播：") + book->announcer;
    cover = book->cover();
    // VIP is tested first and wins: strategy 0x5 contains bit 0x4, so it gives VIP although bit
    // 0x1 is set too. Without bits 0x2 and 0x4, a pay type other than free is enough for the other
    // tag.
    if (book->strategy & 0x6) tagType = ZQRTagView::TagTypeVip;
    else if (book->payType != ZQPayTypeFree || (book->strategy & 0x1)) tagType = ZQRTagView::TagTypeBoutique;
  }
  m_nameLabel->setText(name);
  m_authorLabel->setText(second);
  zq_setImageWithURL(m_cellCover, cover, ui::ImageStore::named(QStringLiteral("square_default")));
  // The rule is applied again on every fill, so a reused row loses an earlier item's tag.
  m_tagged = tagType >= 0;
  m_boutiqueTagView->setHidden(!m_tagged);
  if (m_tagged) m_boutiqueTagView->setTagType(tagType);
  m_nameLabel->setLineBreakMode(m_tagged ? ui::LineBreakMode::CharWrap : ui::LineBreakMode::TruncateTail);
  layoutSubviews();
}

void ZQRecentListenCell::placeName() {
  const double w = contentView()->frame().width();
  // The 33 holds back the gap of 3, the tag's 28 and 2 to spare. At a width of 375 a tagged name
  // gets at most 272, so the tag starts at 345 at the latest and ends at 373. The clamp keeps a
  // very narrow row from giving a negative width.
  m_nameMaxWidth = std::max(0.0, m_tagged ? w - kRecentNameX - 33 : w - kRecentNameX);
  const double textWidth =
      ui::TextMetrics::shared().singleLineSize(m_nameLabel->text(), m_nameLabel->font()).width();
  // Rounded up so that a lost fraction of a point does not cut a name that fits.
  const double nameWidth = std::min(std::ceil(textWidth), m_nameMaxWidth);
  m_nameLabel->setFrame(QRectF(kRecentNameX, kRecentNameY, nameWidth, 18));
  m_authorLabel->setFrame(QRectF(kRecentNameX, kRecentNameY + 18 + 10, 180, 13));
  m_boutiqueTagView->setFrame(QRectF(kRecentNameX + nameWidth + kRecentTagGap, kRecentNameY, kRecentTagWidth, 18));
}

void ZQRecentListenCell::layoutSubviews() {
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  placeName();
  ZQBaseLineCell::layoutSubviews();
}

void ZQRecentListenCell::tapPlayImage() {
  // m_delegate is a plain pointer, while m_delegateOwner is a QPointer that turns null when the
  // owner is destroyed; testing it stops calls to a delegate that went with its owner.
  if (m_delegate && m_delegateOwner) m_delegate->didTapCoverPlayIconWithRecentListenCell(this);
}

}  // namespace zq
