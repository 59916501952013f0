/*
 * Keeps a content view filling the bounds from construction on, and adds the label to it only at
 * the first call of textLabel, so even a mere read creates one.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq::ui {

TableViewHeaderFooterView::TableViewHeaderFooterView(const QString& reuseIdentifier, QObject* parent)
    : View(parent), m_reuseId(reuseIdentifier) {
  m_content = new View;
  addSubview(m_content);
}

Label* TableViewHeaderFooterView::textLabel() {
  if (!m_label) {
    m_label = new Label;
    m_label->setFont(TextMetrics::shared().font(14));
    m_label->setTextColor(QColor(0x6d, 0x6d, 0x72));
    m_content->addSubview(m_label);
    setNeedsLayout();
  }
  return m_label;
}

void TableViewHeaderFooterView::layoutSubviews() {
  m_content->setFrame(bounds());
  // The label keeps 15 free on each side: 290 of a width of 320, and 0 below 30.
  if (m_label) m_label->setFrame(QRectF(15, 0, std::max(0.0, bounds().width() - 30), bounds().height()));
}

QString TableViewHeaderFooterView::visibleText() const { return textOfSubviews(); }

}  // namespace zq::ui
