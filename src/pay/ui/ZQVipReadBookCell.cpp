#include "pay/ui/ZQVipReadBookCell.h"

#include "base/ColorHEX.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQRRecommendBook.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/RowDescription.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
const QString kCategorySeparator = QStringLiteral(" | ");
// The title's room less the tag's place beside it, or less 2 without a tag.
constexpr double kVipReadBookCellTitleLess = 2, kVipReadBookCellTaggedTitleLess = 4 + 2 + 32;
}  // namespace

ZQVipReadBookCell::ZQVipReadBookCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerVipZoneArt();
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  // The row's own layout: a larger cover, one details line and the reader count at the
  // cover's bottom edge.
  ZQBookRow::Options options;
  options.cover = QRectF(12, 16, 75, 100);
  options.textGap = 12;
  options.titleLess = kVipReadBookCellTitleLess;
  options.tagType = ZQRTagView::TagTypeRounded;
  options.rightInset = 12;
  options.detailGap = 8;
  options.secondDetailX = 0;
  options.descGap = 8;
  options.descRightInset = 12;
  options.lineColor = style::kHairline;
  m_row = ZQBookRow(options);
  m_row.setTitleWidth(ZQBookRow::TitleWidth::Fit);
  m_row.build(contentView());
  m_readersLabel = new ui::Label;
  m_readersLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_readersLabel->setTextColor(style::kOrange);
  m_readersLabel->setBackgroundColor(style::kClear);
  contentView()->addSubview(m_readersLabel);
}

void ZQVipReadBookCell::setDataSource(std::shared_ptr<ZQBaseModel> dataSource) {
  m_dataSource = std::move(dataSource);
  const auto* book = dynamic_cast<const ZQRRecommendBook*>(m_dataSource.get());
  if (!book) return;
  zq_setImageWithURL(bookCover(), book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  title()->setText(book->name);

  // Category names are split at ",", author names at the full-width "，".
  const QStringList categories = book->type.isEmpty() ? QStringList() : book->type.split(QLatin1Char(','));
  const QStringList authors = book->author.split(QStringLiteral("，"));
  const QString authorText = authors.size() >= 2 ? authors.first() + QStringLiteral("等") : book->author;
  QString line;
  if (!categories.isEmpty())
    line = book->author.isEmpty() ? categories.first() : QStringLiteral("%1 | %2 著").arg(categories.first(), authorText);
  else if (!book->author.isEmpty())
    line = QStringLiteral("%1 著").arg(authorText);
  category()->setText(line);

  setStateImageViewWithState(book->contentState);
  setCompactDescription(desc(), book->desc, m_row.options().descColor);

  if (book->adTags.isEmpty()) {
    title()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    m_row.setTitleLess(kVipReadBookCellTitleLess);
    tagView()->setHidden(true);
  } else {
    title()->setLineBreakMode(ui::LineBreakMode::WordWrap);
    m_row.setTitleLess(kVipReadBookCellTaggedTitleLess);
    const QString first = book->adTags.section(QLatin1Char(','), 0, 0);
    tagView()->setTitle(first);
    const auto color = ZQRTagColorManager::shareInstance().bookTagColorForString(first);
    tagView()->setBackgroundColor(color.value_or(style::kClear));
    tagView()->setHidden(false);
  }
  m_readersLabel->setText(book->readers < 1 ? QString()
                                            : QStringLiteral("%1人读").arg(formatStringWithNumber(book->readers, false)));
  setNeedsLayout();
}

void ZQVipReadBookCell::setStateImageViewWithState(qint64 state) {
  // 3 is serial too in the reader's books.
  m_row.setState(state == 3 ? 1 : state);
}

void ZQVipReadBookCell::categoryLabelShowOrNot(bool show) {
  if (show) return;
  const QStringList parts = category()->text().split(kCategorySeparator);
  if (parts.size() == 2) category()->setText(parts.at(1));
}

void ZQVipReadBookCell::showWholeBottomLine(bool whole) {
  m_row.setWholeBottomLine(whole);
  setNeedsLayout();
}

void ZQVipReadBookCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const QSizeF size = contentView()->bounds().size();
  m_row.layout(size);
  const QRectF cover = m_row.options().cover;
  const double textX = m_row.textX();
  const double textW = qMax(0.0, size.width() - textX - m_row.options().rightInset);
  const double readersH = m_readersLabel->sizeThatFits(QSizeF(textW, 100)).height();
  m_readersLabel->setFrame(QRectF(textX, cover.bottom() - readersH, textW, readersH));
}

}  // namespace zq
