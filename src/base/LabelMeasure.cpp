#include "base/LabelMeasure.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

QList<std::pair<int, int>> getSeparatedLinesRange(const ui::Label& label) {
  const QString text = label.text();
  if (text.isEmpty()) return {};
  return ui::TextMetrics::shared().lineRanges(text, label.font(), label.bounds().width());
}

double referHeightInFont(const std::optional<QFont>& font) {
  // What a one-line label of the text sized to fit measures (a label's default font,
  // colour, alignment and line breaks), laid out as such a label lays it out: rows ask for
  // it at every layout, so it goes through the metrics' cache rather than a label made
  // each time.
  auto& metrics = ui::TextMetrics::shared();
  ui::TextAttributes attributes;
  attributes.font = font ? *font : metrics.font(17);
  attributes.color = QColor(Qt::black);
  ui::ParagraphStyle paragraph;
  paragraph.alignment = ui::TextAlignment::Natural;
  paragraph.lineBreakMode = ui::LineBreakMode::TruncateTail;
  attributes.paragraph = paragraph;
  ui::TextLayoutOptions options;
  options.lineBreak = ui::LineBreakMode::TruncateTail;
  options.maxLines = 1;
  return metrics.layout(ui::AttributedString(QStringLiteral("reference"), attributes), options).size.height();
}

double referHeightInSystemFontSize(double size) { return referHeightInFont(ui::TextMetrics::shared().font(size)); }

}  // namespace zq
