/*
 * Empties are tested after the spaces are stripped, so a text of nothing but spaces also clears
 * the label; any other text takes the label's current font, which must be set before the call.
 */
#include "widgets/ui/rows/RowDescription.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"

#include <QColor>

namespace zq {

void setCompactDescription(ui::Label* label, QString description, const QColor& color) {
  description.remove(QLatin1Char(' ')).remove(QChar(0x3000));
  if (description.isEmpty()) {
    label->setText(QStringLiteral(""));
    return;
  }
  ui::TextAttributes attributes;
  attributes.font = label->font();
  attributes.color = color;
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 3;
  paragraph.lineBreakMode = ui::LineBreakMode::TruncateTail;
  attributes.paragraph = paragraph;
  label->setAttributedText(ui::AttributedString(description, attributes));
}

}  // namespace zq
