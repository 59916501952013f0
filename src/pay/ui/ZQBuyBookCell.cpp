/*
 * Builds a bought-book row once and refills it for each book. The constructor gives the sizes and
 * the starting tag to buildRow; setDataSource then writes the cover, texts, state and tag through
 * the inherited m_row. Since a row may be filled many times, the description and the tag are also
 * reset when the new book has none.
 */
#include "pay/ui/ZQBuyBookCell.h"

#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQBuyBook.h"
#include "models/vipAndBoutique.h"
#include "pay/ui/ZQMoneyArt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

ZQBuyBookCell::ZQBuyBookCell(const QString& reuseIdentifier, QObject* parent)
    : ZQBookRowCell(Style::Default, reuseIdentifier, parent) {
  registerMoneyArt();
  setSelectionStyle(SelectionStyle::Gray);
  contentView()->setBackgroundColor(style::kWhite);
  ZQBookRow::Options options;
  options.stateMark = QSizeF(32, 15);
  // Only the starting kind: setDataSource switches the tag to VIP or boutique for each book that
  // shows one.
  options.tagType = ZQRTagView::TagTypeBoutique;
  options.tagWidth = kTagWidth;
  // Room right of the texts given up to the tag: 4 + 28 + 2.
  options.tagReserve = 34;
  options.detailHeight = 14;
  options.descGap = 8;
  options.descHeight = 36;
  options.descRightInset = 5;
  buildRow(options);
  coverImage()->setImage(ui::ImageStore::named(QStringLiteral("loading_cover")));
  coverImage()->setContentMode(ui::ContentMode::ScaleAspectFill);
  coverImage()->setClipsToBounds(true);
  descLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
}

// Line breaks and tabs stay. A text made only of the two removed characters comes back empty and
// counts as no description.
QString ZQBuyBookCell::strippedDescription(const QString& desc) {
  QString text = desc;
  text.remove(QLatin1Char(' '));
  text.remove(QChar(0x3000));
  return text;
}

void ZQBuyBookCell::setDataSource(const std::shared_ptr<ZQBaseModel>& dataSource) {
  m_dataSource = dataSource;
  const auto book = std::dynamic_pointer_cast<ZQBuyBook>(dataSource);
  // m_dataSource already holds the new object here, even a null one, while the views still show
  // the previous book.
  if (!book) return;
  zq_setImageWithURL(coverImage(), book->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  titleLabel()->setText(book->name);
  announcerLabel()->setText(QStringLiteral("主播：%1").arg(book->announcer));
  popularLabel()->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(book->playCount)));

  const QString desc = strippedDescription(book->desc);
  if (desc.isEmpty()) {
    descLabel()->setText(QString());
  } else {
    ui::TextAttributes attributes;
    attributes.font = descLabel()->font();
    // The attributed text carries its own font, colour and truncation, taken from or matching the
    // label's set-up, to gain the line spacing of 3.
    attributes.color = m_row.options().descColor;
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 3;
    paragraph.lineBreakMode = ui::LineBreakMode::TruncateTail;
    attributes.paragraph = paragraph;
    descLabel()->setAttributedText(ui::AttributedString(desc, attributes));
  }
  m_row.setState(book->state);
  // VIP wins when a book is both.
  const bool vip = isVIP(book.get());
  if (vip || isBoutique(book.get()))
    boutiqueTagView()->setTagType(vip ? ZQRTagView::TagTypeVip : ZQRTagView::TagTypeBoutique);
  m_row.setTagShown(vip || isBoutique(book.get()));
  setNeedsLayout();
}

}  // namespace zq
