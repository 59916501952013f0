/*
 * Draws a title behind a short coloured bar, with a grey line along the row's bottom. The bar and
 * the title sit in the content view and are centred on its height, while the line belongs to the
 * cell itself and is raised again on each layout pass.
 */
#include "social/ui/ZQSeparateTitleHeadCell.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ZQSeparateTitleHeadCell::ZQSeparateTitleHeadCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  contentView()->setBackgroundColor(Qt::white);
  m_separateLine = new ui::View;
  m_separateLine->setBackgroundColor(QColor(238, 238, 238));
  addSubview(m_separateLine);
  m_rectView = new ui::View;
  m_rectView->setBackgroundColor(QColor(243, 156, 17));
  contentView()->addSubview(m_rectView);
  m_titleHeadLabel = new ui::Label;
  m_titleHeadLabel->setFont(ui::TextMetrics::shared().font(15));
  m_titleHeadLabel->setTextColor(QColor(31, 31, 31));
  contentView()->addSubview(m_titleHeadLabel);
}

void ZQSeparateTitleHeadCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The grey line runs along the bottom over the row's own separator.
  m_separateLine->setFrame(QRectF(0, bounds().height() - 1, bounds().width(), 1));
  bringSubviewToFront(m_separateLine);
  const QRectF b = contentView()->bounds();
  const double mid = b.height() / 2;
  // Bar and title share one centre: at a height of 44 the bar spans 15 to 29 and the title 12 to
  // 32.
  m_rectView->setFrame(QRectF(12, mid - 7, 3, 14));
  m_titleHeadLabel->setFrame(QRectF(22, mid - 10, std::max(0.0, b.width() - 34), 20));
}

}  // namespace zq
