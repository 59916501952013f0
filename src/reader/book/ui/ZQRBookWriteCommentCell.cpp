/*
 * Sets up a white table row that shows no selection and holds a single label filling it between
 * side margins; the constructor gives the label its look and place but no text.
 */
#include "reader/book/ui/ZQRBookWriteCommentCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRBookWriteCommentCellMargin = 15;
}  // namespace

ZQRBookWriteCommentCell::ZQRBookWriteCommentCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  m_commentCountLabel = new ui::Label;
  m_commentCountLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_commentCountLabel->setTextColor(zqrColor666666());
  const QRectF bounds = contentView()->bounds();
  // Insets only the sides: a 320-point row gives x = 15 and a width of 290. The flexible width and
  // height then let the label follow the content view's later size changes with the margins kept.
  m_commentCountLabel->setFrame(bounds.adjusted(kZQRBookWriteCommentCellMargin, 0, -kZQRBookWriteCommentCellMargin, 0));
  m_commentCountLabel->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  contentView()->addSubview(m_commentCountLabel);
}

}  // namespace zq
