/*
 * Draws one suggestion as a kind tag, a name and an arrow on a single line, with a separator
 * below. setDataSource() finds the tag and the name from the record's class, and layoutSubviews()
 * then places everything from the measured size of the tag. The setters that change texts or the
 * separator's length only ask for a new layout. Keywords have to be set before the record, because
 * the title is built from them at that moment.
 */
#include "search/ui/ZQInstantSearchListCell.h"

#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "models/ZQReadBook.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQSearchArt.h"
#include "search/ui/ZQSearchHighlight.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kMargin = 15, kArrowWidth = 8, kLineInset = 60, kLine = 0.5;
}

ZQInstantSearchListCell::ZQInstantSearchListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerSearchArt();
  contentView()->setBackgroundColor(style::kWhite);
  m_typeLabel = new ui::Label;
  m_typeLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_typeLabel->setTextColor(style::kTextLightGrey);
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_titleLabel->setTextColor(style::kTextBlack);
  m_arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  m_line = new ui::View;
  m_line->setBackgroundColor(style::kSeparator);
  // The casts give the braced list one element type, without which the loop would not compile.
  for (ui::View* v : {static_cast<ui::View*>(m_typeLabel), static_cast<ui::View*>(m_titleLabel),
                      static_cast<ui::View*>(m_arrow), m_line}) {
    contentView()->addSubview(v);
  }
}

void ZQInstantSearchListCell::setDataSource(std::shared_ptr<ZQBaseModel> record) {
  m_dataSource = std::move(record);
  QString tag, name;
  if (auto book = std::dynamic_pointer_cast<ZQBookDetail>(m_dataSource)) {
    tag = QStringLiteral("书籍");
    name = book->name;
  } else if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(m_dataSource)) {
    tag = QStringLiteral("节目");
    name = programme->name;
  } else if (auto collection = std::dynamic_pointer_cast<ZQListenCollection>(m_dataSource)) {
    tag = QStringLiteral("听单");
    name = collection->collectionName;
  } else if (auto readBook = std::dynamic_pointer_cast<ZQReadBook>(m_dataSource)) {
    tag = QStringLiteral("阅读");
    // An announcer is not among the classes tested, so it ends in the branch below like a null
    // record.
    name = readBook->name;
  } else {
    // Both texts are cleared so that a reused cell does not go on showing the record before.
    m_typeLabel->setText(QString());
    m_titleLabel->setText(QString());
    setNeedsLayout();
    return;
  }
  m_typeLabel->setText(tag);
  // Highlighting needs both a name and keywords; if either is empty the name is set as plain text.
  if (!name.isEmpty() && !m_keyWords.isEmpty()) m_titleLabel->setAttributedText(searchHighlightedName(name, m_keyWords));
  else m_titleLabel->setText(name);
  setNeedsLayout();
}

void ZQInstantSearchListCell::setFullLongSeparateLine(bool full) {
  m_fullLong = full;
  setNeedsLayout();
}

void ZQInstantSearchListCell::setSeparateLineHidden(bool hidden) {
  m_lineHidden = hidden;
  // Hiding moves nothing, so no layout is asked for here.
  m_line->setHidden(hidden);
}

void ZQInstantSearchListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const QSizeF tag = m_typeLabel->sizeThatFits(QSizeF());
  m_typeLabel->setFrame(QRectF(kMargin, (b.height() - tag.height()) / 2, tag.width(), tag.height()));
  const QSizeF arrow = m_arrow->image().size();
  const double arrowX = b.width() - kMargin - kArrowWidth;
  m_arrow->setFrame(QRectF(arrowX, (b.height() - arrow.height()) / 2, kArrowWidth, arrow.height()));
  const double titleX = m_typeLabel->frame().right() + kMargin;
  const QSizeF title = m_titleLabel->sizeThatFits(QSizeF());
  // The title takes what is left between tag and arrow. In a cell 375 wide with a tag of 30, the
  // tag ends at 45, the title starts at 60, the arrow at 352, and the title gets 352 - 15 - 60 =
  // 277. The lower bound of 0 keeps a narrow cell from giving a negative width.
  m_titleLabel->setFrame(QRectF(titleX, (b.height() - title.height()) / 2, std::max(0.0, arrowX - kMargin - titleX),
                                title.height()));
  // In a cell 375 wide the line runs from 60 for 315, or from 0 for the full 375.
  const double x = m_fullLong ? 0 : kLineInset;
  m_line->setFrame(QRectF(x, b.height() - kLine, b.width() - x, kLine));
}

}  // namespace zq
