#include "pay/ui/ZQBuyBookCell.h"

#include <algorithm>

#include "app/ZQThemeColor.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQBuyBook.h"
#include "models/vipAndBoutique.h"
#include "pay/ui/ZQMoneyArt.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
const QColor kGrey(135, 135, 135);
const QColor kDesc(171, 171, 171);
const QColor kLine(228, 228, 234);
constexpr double kCoverX = 10, kCoverY = 12, kCoverW = 65, kCoverH = 92;
constexpr double kTitleX = kCoverX + kCoverW + 10;
constexpr double kTitleY = kCoverY + 4;
constexpr double kTitleH = 17;
constexpr double kTitleFont = 17;
// Room right of the cover given up to the tag: 10 + 4 + 28 + 2.
constexpr double kTagReserve = 44;
constexpr double kTagGap = 3;
constexpr double kAnnouncerX = 185;
}  // namespace

ZQBuyBookCell::ZQBuyBookCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  registerMoneyArt();
  auto& metrics = ui::TextMetrics::shared();
  setSelectionStyle(SelectionStyle::Gray);
  contentView()->setBackgroundColor(Qt::white);
  m_coverImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_coverImage->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_coverImage->setClipsToBounds(true);
  contentView()->addSubview(m_coverImage);
  m_stateImage = new ui::ImageView;
  m_stateImage->setHidden(true);
  contentView()->addSubview(m_stateImage);
  m_titleLabel = new ui::RichLabel;
  m_titleLabel->setFont(metrics.font(kTitleFont));
  m_titleLabel->setTextColor(blackTextColor());
  m_titleLabel->setNumberOfLines(1);
  contentView()->addSubview(m_titleLabel);
  m_boutiqueTagView = new ZQRTagView(ZQRTagView::TagTypeBoutique);
  m_boutiqueTagView->setHidden(true);
  contentView()->addSubview(m_boutiqueTagView);
  m_popularLabel = new ui::Label;
  m_announcerLabel = new ui::Label;
  for (ui::Label* l : {m_popularLabel, m_announcerLabel}) {
    l->setFont(metrics.font(12));
    l->setTextColor(kGrey);
    contentView()->addSubview(l);
  }
  m_descLabel = new ui::Label;
  m_descLabel->setFont(metrics.font(12));
  m_descLabel->setTextColor(kDesc);
  m_descLabel->setNumberOfLines(2);
  m_descLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  contentView()->addSubview(m_descLabel);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(kLine);
  contentView()->addSubview(m_bottomLine);
}

QString ZQBuyBookCell::strippedDescription(const QString& desc) {
  QString text = desc;
  text.remove(QLatin1Char(' '));
  text.remove(QChar(0x3000));
  return text;
}

void ZQBuyBookCell::setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource) {
  m_dataSource = dataSource;
  const auto book = std::dynamic_pointer_cast<ZQBuyBook>(dataSource);
  if (!book) return;
  zq_setImageWithURL(m_coverImage, book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_titleLabel->setText(book->name);
  m_announcerLabel->setText(QStringLiteral("主播：%1").arg(book->announcer));
  m_popularLabel->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(book->playCount)));

  const QString desc = strippedDescription(book->desc);
  if (desc.isEmpty()) {
    m_descLabel->setText(QString());
  } else {
    ui::TextAttributes attributes;
    attributes.font = m_descLabel->font();
    attributes.color = kDesc;
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 3;
    paragraph.lineBreakMode = ui::LineBreakMode::TruncateTail;
    attributes.paragraph = paragraph;
    m_descLabel->setAttributedText(ui::AttributedString(desc, attributes));
  }

  if (book->state == 1 || book->state == 2) {
    m_stateImage->setImage(ui::ImageStore::named(book->state == 1 ? QStringLiteral("serialize") : QStringLiteral("finish")));
    m_stateImage->setHidden(false);
  } else {
    m_stateImage->setHidden(true);
  }

  if (isVIP(book.get())) {
    m_boutiqueTagView->setTagType(ZQRTagView::TagTypeVip);
    m_boutiqueTagView->setHidden(false);
  } else if (isBoutique(book.get())) {
    m_boutiqueTagView->setTagType(ZQRTagView::TagTypeBoutique);
    m_boutiqueTagView->setHidden(false);
  } else {
    m_boutiqueTagView->setHidden(true);
  }
  setNeedsLayout();
}

void ZQBuyBookCell::setShowWholeBottomLine(bool whole) {
  m_showWholeBottomLine = whole;
  setNeedsLayout();
}

void ZQBuyBookCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = b.width();
  m_coverImage->setFrame(QRectF(kCoverX, kCoverY, kCoverW, kCoverH));
  m_stateImage->setFrame(QRectF(kCoverX, kCoverY, 32, 15));

  const bool tagged = !m_boutiqueTagView->isHidden();
  if (tagged) {
    // Cut at a character, no ellipsis, so the tag sits right after the visible text.
    const double room = std::max(0.0, w - (kCoverX + kCoverW) - kTagReserve);
    const double measured = ui::TextMetrics::shared().advance(m_titleLabel->text(), m_titleLabel->font(), 0);
    m_titleLabel->setLineBreakMode(ui::LineBreakMode::CharWrap);
    // A cut title is as wide as the whole characters it keeps: the tag follows the last.
    double titleW = measured;
    if (measured > room) {
      // The widest run of whole characters that fits.
      titleW = 0;
      for (const double w : ui::TextMetrics::shared().prefixAdvances(m_titleLabel->text(), m_titleLabel->font(), 0))
        if (w <= room) titleW = std::max(titleW, w);
    }
    m_titleLabel->setFrame(QRectF(kTitleX, kTitleY, titleW, kTitleH));
    m_boutiqueTagView->setFrame(QRectF(kTitleX + titleW + kTagGap, kTitleY, kTagWidth, kTitleH));
  } else {
    m_titleLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    m_titleLabel->setFrame(QRectF(kTitleX, kTitleY, std::max(0.0, w - kTitleX - 10), kTitleH));
  }
  const double lineY = kTitleY + kTitleH + 10;
  m_popularLabel->setFrame(QRectF(kTitleX, lineY, std::max(0.0, kAnnouncerX - kTitleX - 5), 14));
  m_announcerLabel->setFrame(QRectF(kAnnouncerX, lineY, std::max(0.0, w - kAnnouncerX - 10), 14));
  const double descY = lineY + 14 + 8;
  m_descLabel->setFrame(QRectF(kTitleX, descY, std::max(0.0, w - kTitleX - 5), 36));
  const double pixel = 1.0 / std::max(1.0, Device::profile().scale);
  const double lineX = m_showWholeBottomLine ? 0 : kTitleX;
  m_bottomLine->setFrame(QRectF(lineX, b.height() - pixel, w - lineX, pixel));
}

}  // namespace zq
