/*
 * Draws a title row over a bordered, rounded box with a prompt inside. The constructor builds the
 * views with their fixed texts and colours but no frames; layoutSubviews then derives the frames
 * from the content view's bounds on each pass. The box is placed before its prompt, because the
 * prompt is sized from the box's own bounds.
 */
#include "social/ui/comments/ZQHeadWriteCommentCell.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

ZQHeadWriteCommentCell::ZQHeadWriteCommentCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  m_rectView = new ui::View;
  m_rectView->setBackgroundColor(style::kOrange);
  contentView()->addSubview(m_rectView);
  m_topTitleLabel = new ui::Label;
  m_topTitleLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_topTitleLabel->setTextColor(style::kTextBlack);
  m_topTitleLabel->setText(QStringLiteral("评论"));
  contentView()->addSubview(m_topTitleLabel);
  m_bgView = new ui::View;
  m_bgView->layer().setBorderWidth(1);
  m_bgView->layer().setBorderColor(style::kSeparator);
  m_bgView->layer().setCornerRadius(4);
  contentView()->addSubview(m_bgView);
  m_writeCommentLabel = new ui::Label;
  m_writeCommentLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_writeCommentLabel->setTextColor(style::social::kCommentCount);
  m_writeCommentLabel->setText(QStringLiteral("我来说几句"));
  m_bgView->addSubview(m_writeCommentLabel);
}

void ZQHeadWriteCommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The mark spans 14 to 28 and the title 11 to 31, so both are centred on 21.
  m_rectView->setFrame(QRectF(12, 14, 3, 14));
  m_topTitleLabel->setFrame(QRectF(22, 11, std::max(0.0, b.width() - 34), 20));
  // The 54 is 42 above the box plus 12 below: a 100-point row gives a box of 46, and a row under
  // 54 gives 0 instead of a negative height.
  m_bgView->setFrame(QRectF(12, 42, std::max(0.0, b.width() - 24), std::max(0.0, b.height() - 54)));
  m_writeCommentLabel->setFrame(QRectF(10, 0, std::max(0.0, m_bgView->bounds().width() - 20), m_bgView->bounds().height()));
}

}  // namespace zq
