#pragma once
// Label measurements: where each displayed line of a label starts and ends, and the
// height of one line of a font. Both go through the view layer's text metrics service.
#include <QFont>
#include <QList>
#include <optional>
#include <utility>

namespace zq::ui {
class Label;
}

namespace zq {

// (start, length) of each line of the label's text laid out at the label's width with
// its font; the label's own break mode and alignment do not count. Empty without text.
QList<std::pair<int, int>> getSeparatedLinesRange(const ui::Label& label);
// The natural height of a label showing "reference" in `font` (the label default
// without one).
double referHeightInFont(const std::optional<QFont>& font);
double referHeightInSystemFontSize(double size);

}  // namespace zq
