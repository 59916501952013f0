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
  ui::Label label;
  label.setText(QStringLiteral("reference"));
  if (font) label.setFont(*font);
  label.sizeToFit();
  return label.intrinsicContentSize().height();
}

double referHeightInSystemFontSize(double size) { return referHeightInFont(ui::TextMetrics::shared().font(size)); }

}  // namespace zq
