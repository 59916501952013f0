/*
 * Builds the title-and-tag pair of a book row, then refits it when the row is bound or its width
 * changes. The parts struct carries the state between the calls: zqrStoreMakeTitle fills it,
 * zqrStoreShowTitle picks the inset for the case with or without a tag and hands over to
 * zqrStoreFitTitle, which turns the inset into the one width constraint that places both views.
 * The description and readers helpers do not use the struct.
 */
#include "reader/store/ui/ZQRStoreRowParts.h"

#include <QColor>

#include "base/FormatNumber.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
constexpr double kStoreRowTitleGap = 12, kStoreRowTitleHeight = 17, kStoreRowTagGap = 3, kStoreRowTagWidth = 28;
// With a tag the row keeps 38 points free; the gap and the tag use 3 + 28 = 31 of them, so a title
// at its full width leaves 7 points to the content's right edge.
constexpr double kStoreRowTitleInset = 2, kStoreRowTagRoom = 4 + 2 + 32;
}  // namespace

ZQRStoreTitleParts zqrStoreMakeTitle(ui::View* content, ui::View* cover, double top) {
  ZQRStoreTitleParts parts;
  parts.cover = cover;
  parts.tagView = new ZQRTagView(ZQRTagView::TagTypeRounded);
  parts.tagView->setTranslatesAutoresizingMaskIntoConstraints(false);
  parts.tagView->setHidden(true);
  content->addSubview(parts.tagView);

  parts.title = new ui::RichLabel;
  parts.title->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  parts.title->setTextColor(style::kTextBlack);
  parts.title->setBackgroundColor(style::kClear);
  parts.title->setNumberOfLines(1);
  parts.title->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(parts.title);

  ui::View* title = parts.title;
  ui::View* tag = parts.tagView;
  // Zero until zqrStoreFitTitle sets it; the tag is pinned to the title's right edge, so this
  // constant also moves the tag.
  parts.titleWidth = title->widthAnchor().constraintEqualToConstant(0);
  ui::LayoutConstraint::activate({
      title->topAnchor().constraintEqualTo(content->topAnchor(), top),
      title->leftAnchor().constraintEqualTo(cover->rightAnchor(), kStoreRowTitleGap),
      title->heightAnchor().constraintEqualToConstant(kStoreRowTitleHeight),
      parts.titleWidth,
      tag->bottomAnchor().constraintEqualTo(title->bottomAnchor()),
      tag->leftAnchor().constraintEqualTo(title->rightAnchor(), kStoreRowTagGap),
      tag->widthAnchor().constraintEqualToConstant(kStoreRowTagWidth),
      tag->heightAnchor().constraintEqualTo(title->heightAnchor()),
  });
  return parts;
}

void zqrStoreShowTitle(ZQRStoreTitleParts& parts, ui::View* cell, ui::View* content, const QString& title,
                       const QString& tags) {
  // The row laid out before its new title is set: a row bound again at the width it has
  // has nothing to lay out here, and the title's change is laid out once, with the rest.
  cell->layoutIfNeeded();
  parts.title->setText(title);
  if (tags.isEmpty()) {
    parts.title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    parts.titleInset = kStoreRowTitleInset;
    parts.tagView->setHidden(true);
  } else {
    parts.title->setLineBreakMode(ui::LineBreakMode::WordWrap);
    parts.titleInset = kStoreRowTagRoom;
    const QString first = tags.section(QLatin1Char(','), 0, 0);
    parts.tagView->setTitle(first);
    parts.tagView->setBackgroundColor(
        ZQRTagColorManager::shareInstance().bookTagColorForString(first).value_or(ZQRTagColorManager::defaultColor()));
    parts.tagView->setHidden(false);
  }
  // Runs after the branches above, because it reads the inset they set.
  zqrStoreFitTitle(parts, content);
  cell->setNeedsLayout();
}

void zqrStoreFitTitle(const ZQRStoreTitleParts& parts, ui::View* content) {
  // The cover's frame must be laid out by now. With a cover ending at 90 in a 375-point content, x
  // is 102 and a tagged title gets at most 375 − 102 − 38 = 235 points: a 300-point text is held
  // to 235, a 120-point text keeps 120.
  const double x = parts.cover->frame().right() + kStoreRowTitleGap;
  const double width = qMax(0.0, content->bounds().width() - x - parts.titleInset);
  if (parts.title->preferredMaxLayoutWidth() != width) parts.title->setPreferredMaxLayoutWidth(width);
  // As wide as the text, up to the preferred maximum.
  const double fitted = qMin(width, parts.title->intrinsicContentSize().width());
  if (parts.titleWidth->constant() != fitted) parts.titleWidth->setConstant(fitted);
}

void zqrStoreSetDescription(ui::Label* label, QString text) {
  text.remove(QLatin1Char(' ')).remove(QChar(0x3000));
  // One run in the label's font and colour with the row's paragraph style, set once.
  ui::TextAttributes attributes;
  // Font and colour come from the label, so it must be styled before this call.
  attributes.font = label->font();
  attributes.color = label->textColor();
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 5;
  paragraph.lineBreakMode = ui::LineBreakMode::TruncateTail;
  attributes.paragraph = paragraph;
  label->setAttributedText(ui::AttributedString(text, attributes));
}

QString zqrStoreReadersText(qint64 readers) {
  if (readers < 1) return QString();
  return QStringLiteral("%1人读").arg(formatStringWithNumber(readers, false));
}

}  // namespace zq
