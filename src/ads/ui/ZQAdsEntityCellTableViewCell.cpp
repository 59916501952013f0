/*
 * Lays out and fills an ad row from one table of measurements per cell type. The constructor fixes
 * the type and creates the subviews with their fonts, colours and placeholder; layoutSubviews then
 * places them from the same table, later frames leaning on earlier ones. New content and a new
 * line setting ask for another layout pass instead of moving views themselves. The description is
 * kept as plain text and rebuilt as attributed text when its content or colour changes, because
 * the attributed form carries its own font and colour.
 */
#include "ads/ui/ZQAdsEntityCellTableViewCell.h"

#include "ads/ui/ZQAdsStyle.h"
#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQCommonArt.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kMargin = 10;
}  // namespace

// Values follow the order of the Metrics fields, so in type 0 the 10, 10, 5 after the picture's
// size mean top 10, gap 10 and a title 5 below the picture's top.
ZQAdsEntityCellTableViewCell::Metrics ZQAdsEntityCellTableViewCell::metricsFor(quint64 cellType) {
  switch (cellType) {
    case 0: return {{65, 92}, 10, 10, 5, 17, blackTextColor(), 3, 12, style::kTextLightGrey, "loading_cover"};
    case 1: return {{50, 50}, 10, 7, 5, 17, blackTextColor(), 1, 12, style::kTextGrey168, "square_default"};
    case 2: return {{41, 41}, 5, 5, 0, 14, style::kThemeGreen, 1, 14, blackTextColor(), "default_head"};
    case 3: return {{65, 65}, 10, 7, 2, 17, blackTextColor(), 2, 12, style::kTextGrey, "square_default"};
    // An unknown type has no picture: its width of 0 puts the title at 10 + 0 + 10 = 20.
    default: return {{0, 0}, 10, 0, 5, 17, blackTextColor(), 3, 12, style::kTextGrey168, "square_default"};
  }
}

ZQAdsEntityCellTableViewCell::ZQAdsEntityCellTableViewCell(Style style, const QString& reuseIdentifier,
                                                           quint64 cellType, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent), m_cellType(cellType) {
  registerCommonArt();
  const Metrics m = metricsFor(cellType);
  contentView()->setBackgroundColor(style::kWhite);
  setSelectionStyle(SelectionStyle::None);

  m_adsIV = new ui::ImageView;
  // A provisional frame; layoutSubviews replaces it with the type's own size.
  m_adsIV->setFrame(QRectF(0, 0, 41, 41));
  m_adsIV->setClipsToBounds(true);
  m_adsIV->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_adsIV->setImage(ui::ImageStore::named(QString::fromLatin1(m.placeholder)));
  contentView()->addSubview(m_adsIV);

  m_adsTitleL = new ui::Label;
  m_adsTitleL->setBackgroundColor(style::kClear);
  m_adsTitleL->setFont(ui::TextMetrics::shared().font(m.titleFont));
  m_adsTitleL->setTextColor(m.titleColor);
  contentView()->addSubview(m_adsTitleL);

  m_adsDesL = new ui::Label;
  m_adsDesL->setBackgroundColor(style::kClear);
  m_adsDesL->setFont(ui::TextMetrics::shared().font(m.descriptionFont));
  m_adsDesL->setTextColor(m.descriptionColor);
  m_adsDesL->setNumberOfLines(m.descriptionLines);
  contentView()->addSubview(m_adsDesL);

  m_markL = new ui::Label(QStringLiteral("广告"));
  m_markL->setBackgroundColor(style::kClear);
  m_markL->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_markL->setTextColor(style::kBorderGrey);
  contentView()->addSubview(m_markL);

  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(m_bottomLine);

  configurateLayout();
}

void ZQAdsEntityCellTableViewCell::configurateLayout() { setNeedsLayout(); }

void ZQAdsEntityCellTableViewCell::layoutSubviews() {
  // The base runs first, so that the bounds read below are those it leaves.
  ui::TableViewCell::layoutSubviews();
  const Metrics m = metricsFor(m_cellType);
  const QRectF c = contentView()->bounds();
  m_adsIV->setFrame(QRectF(QPointF(kMargin, m.pictureTop), m.picture));
  // Example for type 0 in a row 320 wide: the title starts at 10 + 65 + 10 = 85 and the mark at
  // 320 - 10 - 30 = 280, so the title gets 280 - 10 - 85 = 185 and the description 320 - 10 - 85 =
  // 225.
  const double titleX = m_adsIV->frame().right() + kMargin;
  const double titleY = m.pictureTop + m.titleTop;
  m_markL->setFrame(QRectF(c.width() - kMargin - 30, titleY, 30, 20));
  const double titleHeight = std::ceil(ui::TextMetrics::shared().lineHeight(m_adsTitleL->font()));
  // The title stops 10 short of the mark; in a row too narrow for both, its width is held at 0
  // rather than going negative.
  m_adsTitleL->setFrame(QRectF(titleX, titleY, std::max(0.0, m_markL->frame().left() - kMargin - titleX), titleHeight));
  const double descWidth = std::max(0.0, c.width() - kMargin - titleX);
  // The height of 10000 is no real limit, so the width decides the wrapping and the result gives
  // the height used below.
  const QSizeF desc = m_adsDesL->sizeThatFits(QSizeF(descWidth, 10000));
  m_adsDesL->setFrame(QRectF(titleX, m_adsTitleL->frame().bottom() + m.gap, descWidth, desc.height()));
  const double line = ZQTools::lineWidthBaseDevice();
  // Three possible starts: 0 for a whole line, the description's left edge after
  // setShowWholeBottomLine(false), the picture's left edge before any call. For type 0 these are
  // 0, 85 and 10, read from the frames set above.
  const double lineX = m_showWholeBottomLine ? 0 : m_lineFromDescription ? m_adsDesL->frame().left() : m_adsIV->frame().left();
  m_bottomLine->setFrame(QRectF(lineX, c.height() - line, c.width() - lineX, line));
}

void ZQAdsEntityCellTableViewCell::setCellDataSource(const QVariant& content) {
  // Anything but a map is ignored and the row keeps what it showed before.
  if (content.typeId() != QMetaType::QVariantMap) return;
  const QVariantMap dic = content.toMap();
  const Metrics m = metricsFor(m_cellType);
  // A missing icon or url ends as an empty string, since an invalid QVariant converts to an empty
  // map or string.
  const QString url = dic.value(QStringLiteral("icon")).toMap().value(QStringLiteral("url")).toString();
  const ui::Image placeholder = ui::ImageStore::named(QString::fromLatin1(m.placeholder));
  if (m_cellType == 2)
    zq_setAvatorWithURL(m_adsIV, url, placeholder);
  else
    zq_setImageWithURL(m_adsIV, url, placeholder);
  m_adsTitleL->setText(dic.value(QStringLiteral("title")).toString());
  m_description = dic.value(QStringLiteral("description")).toString();
  applyDescription();
  m_markL->setText(QStringLiteral("广告"));
  setNeedsLayout();
}

void ZQAdsEntityCellTableViewCell::setShowWholeBottomLine(bool whole) {
  m_showWholeBottomLine = whole;
  m_lineFromDescription = !whole;
  setNeedsLayout();
}

void ZQAdsEntityCellTableViewCell::setClearStyle(bool clear) {
  m_clearStyle = clear;
  const QColor background = clear ? style::kClear : style::kWhite;
  setBackgroundColor(background);
  contentView()->setBackgroundColor(background);
  m_adsDesL->setTextColor(clear ? style::kWhite : style::kBlack);
  m_bottomLine->setBackgroundColor(clear ? style::ads::kClearRowLine : style::kSeparator);
  // The attributed text holds the old colour until it is rebuilt, so this must follow
  // setTextColor.
  applyDescription();
}

// Works from m_description and the label's present font and colour, so callers set those first.
void ZQAdsEntityCellTableViewCell::applyDescription() {
  // Line spacing 3, cut at the tail of the last line, in the label's font and colour.
  ui::TextAttributes attributes;
  attributes.font = m_adsDesL->font();
  attributes.color = m_adsDesL->textColor();
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 3;
  paragraph.lineBreakMode = ui::LineBreakMode::TruncateTail;
  attributes.paragraph = paragraph;
  m_adsDesL->setAttributedText(ui::AttributedString(m_description, attributes));
}

}  // namespace zq
