/*
 * Draws the entry row for a comment as a bordered box with a pen and a count label, plus a line
 * along the bottom edge. The constructor creates the parts without frames; layoutSubviews() places
 * them from the current bounds on each layout pass. setClearStyle() only recolours the parts,
 * swaps the pen image and hides or shows the line, so it needs no new layout.
 */
#include "social/ui/comments/ZQBookWriteCommentCell.h"

#include <algorithm>

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {
constexpr double kWriteRowSide = 12;
constexpr double kWriteRowBoxTop = 12;
constexpr double kWriteRowPen = 16;
}  // namespace

ZQBookWriteCommentCell::ZQBookWriteCommentCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  m_bg = new ui::View;
  m_bg->setBackgroundColor(style::kWhite);
  m_bg->layer().setBorderWidth(1);
  m_bg->layer().setBorderColor(style::kSeparator);
  m_bg->layer().setCornerRadius(4);
  contentView()->addSubview(m_bg);
  m_pen = new ui::ImageView(ui::ImageStore::named(QStringLiteral("icon_write_comment")));
  m_pen->setContentMode(ui::ContentMode::Center);
  m_bg->addSubview(m_pen);
  m_commentCountLabel = new ui::Label;
  m_commentCountLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_commentCountLabel->setTextColor(style::social::kCommentCount);
  m_commentCountLabel->setBackgroundColor(style::kClear);
  m_bg->addSubview(m_commentCountLabel);
  m_separateLineCover = new ui::View;
  m_separateLineCover->setBackgroundColor(style::kPageBackground);
  // Added to the cell itself, not to the content view, so it is placed in the cell's own bounds
  // and can cover what lies outside the content view.
  addSubview(m_separateLineCover);
}

// Sets each value for both styles, so a reused row can be switched in either direction.
void ZQBookWriteCommentCell::setClearStyle(bool clear) {
  m_clearStyle = clear;
  const QColor background = clear ? style::kClear : style::kWhite;
  setBackgroundColor(background);
  contentView()->setBackgroundColor(background);
  m_bg->setBackgroundColor(background);
  m_bg->layer().setBorderColor(clear ? style::kClearModeWhite : style::kLightBorder);
  m_commentCountLabel->setTextColor(clear ? style::social::kClearText : style::social::kCommentCount);
  m_pen->setImage(ui::ImageStore::named(clear ? QStringLiteral("icon_write_comment_clear")
                                              : QStringLiteral("icon_write_comment")));
  m_separateLineCover->setHidden(clear);
}

void ZQBookWriteCommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = bounds();
  // Over the row's own separator, which it hides.
  m_separateLineCover->setFrame(QRectF(0, b.height() - 1, b.width(), 1));
  bringSubviewToFront(m_separateLineCover);
  const QRectF c = contentView()->bounds();
  // The 1 leaves room for the bottom line, and the margin counts above and below: a content view
  // 66 high gives 66 - 1 - 24 = 41. Rows too low for that, such as before their first sizing, get
  // 0 and not a negative height.
  const double boxHeight = std::max(0.0, c.height() - 1 - 2 * kWriteRowBoxTop);
  m_bg->setFrame(QRectF(kWriteRowSide, kWriteRowBoxTop, std::max(0.0, c.width() - 2 * kWriteRowSide), boxHeight));
  // Centred by height: in a box 41 high the pen's top is at 12.5.
  m_pen->setFrame(QRectF(10, (boxHeight - kWriteRowPen) / 2, kWriteRowPen, kWriteRowPen));
  // Reads the box's width, so the box must have its frame by now. In a box 351 wide the label
  // starts at 34 and is 351 - 10 - 16 - 18 = 307 wide, which leaves 10 free at the right.
  m_commentCountLabel->setFrame(
      QRectF(10 + kWriteRowPen + 8, 0, std::max(0.0, m_bg->bounds().width() - 10 - kWriteRowPen - 18), boxHeight));
}

}  // namespace zq
