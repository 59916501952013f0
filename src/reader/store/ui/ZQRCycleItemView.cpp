/*
 * Lays out a banner page from its bottom right corner: the backdrop is fixed there, the cover sits
 * on it, and the text takes the width left over. Binding copies the book's texts into the labels
 * and asks for a new layout, because the text block's height depends on them. layoutSubviews then
 * measures title and author and stacks the four text parts inside their container.
 */
#include "reader/store/ui/ZQRCycleItemView.h"

#include <algorithm>

#include "app/ZQTools.h"
#include "models/ZQRRecommendBook.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "reader/store/ZQRRecommendBookListApi.h"
#include "reader/store/ui/ZQRStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kCycleItemTextAlpha = 0.85;
constexpr double kCycleItemDescHeight = 18;
constexpr double kCycleItemTitleToDesc = 8, kCycleItemDescToLine = 12, kCycleItemLineToAuthor = 5;

ui::Label* cycleItemLabel(double size, int lines) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(style::kWhite);
  label->setBackgroundColor(style::kClear);
  label->setNumberOfLines(lines);
  // Two lines marks the title, which ends in an ellipsis when it is too long; the other labels
  // wrap.
  label->setLineBreakMode(lines == 2 ? ui::LineBreakMode::TruncateTail : ui::LineBreakMode::WordWrap);
  return label;
}
}  // namespace

ZQRCycleItemView::ZQRCycleItemView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  // The art is registered before the images below are looked up by name.
  registerReaderStoreArt();
  m_coverBackImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("defaultbook")));
  addSubview(m_coverBackImage);
  // Added after the backdrop so that it is drawn on top of it.
  m_coverImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_coverImage->setContentMode(ui::ContentMode::ScaleToFill);
  addSubview(m_coverImage);
  m_containerView = new ui::View;
  m_containerView->setBackgroundColor(style::kClear);
  addSubview(m_containerView);

  m_authorLabel = cycleItemLabel(style::kCaptionFontSize, 0);
  m_authorLabel->setAlpha(kCycleItemTextAlpha);
  m_middleLine = new ui::View;
  m_middleLine->setBackgroundColor(style::kSeparator);
  m_middleLine->setAlpha(kCycleItemTextAlpha);
  // No line limit, but the description is one line high.
  m_descLabel = cycleItemLabel(style::kSubheadFontSize, 0);
  m_descLabel->setAlpha(kCycleItemTextAlpha);
  m_titleLabel = cycleItemLabel(style::kLargeTitleFontSize, 2);
  for (ui::View* v : {static_cast<ui::View*>(m_authorLabel), m_middleLine.data(), static_cast<ui::View*>(m_descLabel),
                      static_cast<ui::View*>(m_titleLabel)})
    m_containerView->addSubview(v);
  setNeedsLayout();
}

// The page comes back with no parent and an empty frame; its parts are placed from the size it is
// given later.
ZQRCycleItemView* ZQRCycleItemView::cycleItemViewFormNib() { return new ZQRCycleItemView; }

QString ZQRCycleItemView::authorLine(const QString& author) {
  // "A，B" gives "A/著". A text that begins with the comma has an empty first part and gives an
  // empty line, not a bare "/著".
  const QString first = author.section(QStringLiteral("，"), 0, 0);
  return first.isEmpty() ? QString() : QStringLiteral("%1/著").arg(first);
}

void ZQRCycleItemView::bindWithDataSource(const QVariant& dataSource) {
  const auto book = dataSource.value<std::shared_ptr<ZQRRecommendBook>>();
  if (!book) return;
  m_titleLabel->setText(book->name);
  m_descLabel->setText(book->desc);
  zqr_setBookCoverWithImageUrl(m_coverImage, book->cover);
  m_authorLabel->setText(authorLine(book->author));
  setNeedsLayout();
}

void ZQRCycleItemView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = bounds();
  // In a 320 by 180 page the backdrop starts at (215, 32) and the cover on it measures 84.5 by
  // 116.5.
  const QRectF back(b.width() - kBackdropRight - kBackdropWidth, b.height() - kBackdropBottom - kBackdropHeight,
                    kBackdropWidth, kBackdropHeight);
  m_coverBackImage->setFrame(back);
  const QRectF cover(back.x(), back.y(), back.width() - kCoverRimRight, back.height() - kCoverRimBottom);
  m_coverImage->setFrame(cover);

  // The text block, bottom up: author, hairline, description, title.
  const double width = std::max(0.0, cover.x() - kTextToCover - kTextLeft);
  // An empty label counts as 0 high, without being measured. The large height lets the text take
  // all the lines it needs.
  const double authorHeight = m_authorLabel->text().isEmpty() ? 0 : m_authorLabel->sizeThatFits(QSizeF(width, 1e6)).height();
  const double titleHeight = m_titleLabel->text().isEmpty() ? 0 : m_titleLabel->sizeThatFits(QSizeF(width, 1e6)).height();
  const double line = ZQTools::lineWidthBaseDevice();
  // A title of 50, a hairline of 0.5 and an author of 15 give 50 + 8 + 18 + 12 + 0.5 + 5 + 15 =
  // 108.5.
  const double height = titleHeight + kCycleItemTitleToDesc + kCycleItemDescHeight + kCycleItemDescToLine + line +
                        kCycleItemLineToAuthor + authorHeight;
  m_containerView->setFrame(QRectF(kTextLeft, cover.center().y() - height / 2, width, height));
  // From here y is relative to the container. With the heights above the author starts at 93.5,
  // the hairline at 88 and the description at 58, which leaves the 8-point gap under the title.
  double y = height - authorHeight;
  m_authorLabel->setFrame(QRectF(0, y, width, authorHeight));
  y -= kCycleItemLineToAuthor + line;
  m_middleLine->setFrame(QRectF(0, y, width, line));
  y -= kCycleItemDescToLine + kCycleItemDescHeight;
  m_descLabel->setFrame(QRectF(0, y, width, kCycleItemDescHeight));
  m_titleLabel->setFrame(QRectF(0, 0, width, titleHeight));
}

}  // namespace zq
