#pragma once
// Chained builders: each returns a function that takes one value and gives a copy of the
// text with that attribute over its whole length, so a caller writes
//   addLineBreakAttribute(addLineSpaceAttribute(text)(4))(ui::LineBreakMode::TruncateTail)
#include "platform/ui/AttributedString.h"

#include <functional>

namespace zq {

// Strikethrough styles as numbers: none, or a single line.
inline constexpr int kStrikethroughNone = 0;
inline constexpr int kStrikethroughSingle = 1;

std::function<ui::AttributedString(const QFont&)> addFontAttribute(const ui::AttributedString& text);
std::function<ui::AttributedString(const QColor&)> addForeColorAttribute(const ui::AttributedString& text);
std::function<ui::AttributedString(int)> addStrikeStyleAttribute(const ui::AttributedString& text);
// The paragraph style of the first character (or a default one) with the new line
// spacing or line-break mode, set over the whole text.
std::function<ui::AttributedString(qreal)> addLineSpaceAttribute(const ui::AttributedString& text);
std::function<ui::AttributedString(ui::LineBreakMode)> addLineBreakAttribute(const ui::AttributedString& text);

}  // namespace zq
