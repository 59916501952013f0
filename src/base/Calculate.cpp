/*
 * Measures a text by passing it as an attributed string to the shared metrics and keeping only the
 * size.
 */
#include "base/Calculate.h"

#include "platform/ui/TextMetrics.h"

namespace zq {

QSizeF sizeWithAttributes(const QString& text, const ui::TextAttributes& attributes, const QSizeF& limit) {
  return ui::TextMetrics::shared().boundingRect(ui::AttributedString(text, attributes), limit).size();
}

}  // namespace zq
