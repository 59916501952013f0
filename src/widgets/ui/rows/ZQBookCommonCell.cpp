/*
 * Builds the fixed parts of a book row, then lets setupCellDataWithBook fill the title. Cover and
 * title keep their constructor frames; only the bottom line is placed again in layoutSubviews. The
 * horizontal sizes come from the screen width, the line's vertical place from the cell's bounds.
 */
#include "widgets/ui/rows/ZQBookCommonCell.h"

#include "app/ZQTools.h"
#include "models/ZQBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRowArt.h"

namespace zq {

namespace {
const QRectF kCoverFrame(10, 10, 42, 56);
const QRectF kStateFrame(0, 0, 32, 28);
constexpr double kTitleLeft = 62;
constexpr double kTitleTop = 15;
constexpr double kTitleHeight = 18;
constexpr double kTitleFontSize = style::kHeadlineFontSize;
}  // namespace

QColor ZQBookCommonCell::lineColor() { return style::kSeparator; }

ZQBookCommonCell::ZQBookCommonCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  registerRowArt();
  const double screenWidth = Device::profile().width;
  const double pixel = ZQTools::lineWidthBaseDevice();

  m_bookCover = new ui::ImageView;
  m_bookCover->setFrame(kCoverFrame);
  contentView()->addSubview(m_bookCover);

  m_stateImageView = new ui::ImageView;
  m_stateImageView->setFrame(kStateFrame);
  // The mark is a child of the cover, so its frame counts from the cover's corner and it moves
  // with the cover.
  m_bookCover->addSubview(m_stateImageView);

  m_cellTitle = new ui::RichLabel;
  m_cellTitle->setFont(ui::TextMetrics::shared().font(kTitleFontSize));
  m_cellTitle->setTextColor(blackTextColor());
  m_cellTitle->setBackgroundColor(style::kClear);
  contentView()->addSubview(m_cellTitle);
  // On a 320-point screen the title is 208 wide, from 62 to 270, leaving 50 points free at the
  // right. The preferred width below comes to the same 208, so changing one means changing both.
  m_cellTitle->setFrame(QRectF(kTitleLeft, kCoverFrame.top() + 5, screenWidth - 112, kTitleHeight));
  m_cellTitle->setPreferredMaxLayoutWidth(screenWidth - kTitleLeft - 50);
  m_cellTitle->layoutIfNeeded();

  // The inset is still the default here, since a caller can set another only after construction.
  m_topLine = new ui::View(QRectF(m_topLineLeftMargin, 0, screenWidth, pixel));
  m_topLine->setBackgroundColor(lineColor());

  // The height may still change after construction; layoutSubviews moves the line to the final
  // bottom edge.
  m_buttomLine = new ui::View(QRectF(m_buttomLineLeftMargin, bounds().height() - pixel, screenWidth, pixel));
  m_buttomLine->setBackgroundColor(lineColor());
  contentView()->addSubview(m_buttomLine);
}

ZQBookCommonCell::~ZQBookCommonCell() {
  // The top line belongs to the cell until an owner puts it on a view.
  if (m_topLine && !m_topLine->superview()) delete m_topLine;
}

void ZQBookCommonCell::setupCellDataWithBook(const std::shared_ptr<ZQBook>& book) {
  m_book = book;
  // A missing book or name sets an empty text, so a reused row does not keep the previous title.
  m_cellTitle->setText(book && !book->name.isNull() ? book->name : QString());
}

void ZQBookCommonCell::setButtomLineLeftMargin(double margin) {
  m_buttomLineLeftMargin = margin;
  setNeedsLayout();
}

void ZQBookCommonCell::resetBottomLineLeftMargin(double margin) {
  m_buttomLineLeftMargin = margin;
  const QRectF old = m_buttomLine->frame();
  // Only x and width change, so the line ends at the screen's right edge. The next layout pass
  // keeps the inset but restores the full screen width: for an inset of 10 on 320 points, 310
  // becomes 320.
  m_buttomLine->setFrame(QRectF(margin, old.y(), Device::profile().width - margin, old.height()));
}

void ZQBookCommonCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_buttomLine->setFrame(
      QRectF(m_buttomLineLeftMargin, bounds().height() - pixel, Device::profile().width, pixel));
}

}  // namespace zq
