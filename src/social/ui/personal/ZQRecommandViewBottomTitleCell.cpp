/*
 * Builds the strip's title and two lines once, then on each layout sets the page background again
 * and widens all three to the cell, leaving their x, y and height as the constructor set them.
 */
#include "social/ui/personal/ZQRecommandViewBottomTitleCell.h"

#include "app/ZQTools.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQRecommandViewBottomTitleCell::ZQRecommandViewBottomTitleCell(Style style, const QString& reuseIdentifier,
                                                               QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  const double w = frame().width();
  const double pixel = ZQTools::lineWidthBaseDevice();
  m_titleLabel = new ui::Label;
  m_titleLabel->setFrame(QRectF(0, 0, w, kHeight));
  m_titleLabel->setBackgroundColor(style::kWhite);
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_titleLabel->setTextColor(style::kTextGrey102);
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  contentView()->addSubview(m_titleLabel);
  // The lines are added after the title because its white background fills the whole height of 36
  // and would otherwise cover them.
  m_topLine = new ui::View(QRectF(0, 0, w, pixel));
  m_topLine->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(m_topLine);
  // A line half a point thick ends exactly at 36 here; whatever a thicker one has below that is
  // clipped.
  m_bottomLine = new ui::View(QRectF(0, 35.5, w, pixel));
  m_bottomLine->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(m_bottomLine);
  setClipsToBounds(true);
  contentView()->setClipsToBounds(true);
}

void ZQRecommandViewBottomTitleCell::setItemTitle(const QString& title) { m_titleLabel->setText(title); }

void ZQRecommandViewBottomTitleCell::layoutSubviews() {
  setBackgroundColor(style::kPageBackground);
  if (backgroundView()) backgroundView()->setBackgroundColor(style::kPageBackground);
  const double w = frame().width();
  // The cast gives the braced list a single element type, View*, without which the loop could not
  // deduce it.
  for (ui::View* v : {static_cast<ui::View*>(m_titleLabel), m_bottomLine, m_topLine}) {
    QRectF f = v->frame();
    f.setWidth(w);
    v->setFrame(f);
  }
  ui::TableViewCell::layoutSubviews();
}

}  // namespace zq
