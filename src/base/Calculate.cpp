#include "base/Calculate.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <limits>

namespace zq {

QSizeF sizeWithAttributes(const QString& text, const TextAttributes& attributes, const QSizeF& limit) {
  if (text.isEmpty()) return QSizeF(0, 0);
  const ParagraphStyle style = attributes.paragraphStyle.value_or(ParagraphStyle{});
  const qreal maxWidth = limit.width() > 0 ? limit.width() : std::numeric_limits<qreal>::max() / 4;
  const qreal maxHeight = limit.height() > 0 ? limit.height() : std::numeric_limits<qreal>::max() / 4;

  // Lines break only at "\n" (as U+2028 for the layout), else by the break mode.
  QString laid = text;
  laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(laid, attributes.font.value_or(QFont()));
  QTextOption option;
  option.setWrapMode(style.lineBreakMode == LineBreakMode::CharWrapping ? QTextOption::WrapAnywhere
                                                                         : QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);

  qreal width = 0;
  qreal height = 0;
  qreal y = 0;
  bool firstLine = true;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    const qreal indent = firstLine ? style.firstLineHeadIndent : 0;
    line.setLineWidth(std::max<qreal>(0, maxWidth - indent));
    const qreal top = firstLine ? 0 : y + style.lineSpacing;
    if (top + line.height() > maxHeight && !firstLine) break;
    line.setPosition(QPointF(indent, top));
    y = top + line.height();
    height = y;
    width = std::max(width, indent + line.naturalTextWidth());
    firstLine = false;
  }
  layout.endLayout();
  return QSizeF(std::min(width, maxWidth), std::min(height, maxHeight));
}

}  // namespace zq
