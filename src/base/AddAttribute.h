#pragma once
// Chained builders: each returns a function that takes one value and gives a copy of the
// text with that attribute over its whole length, so a caller writes
//   addLineBreakAttribute(addLineSpaceAttribute(text)(4))(LineBreakMode::TruncatingTail)
#include "base/AttributedText.h"

#include <functional>

namespace zq {

std::function<AttributedText(const QFont&)> addFontAttribute(const AttributedText& text);
std::function<AttributedText(const QColor&)> addForeColorAttribute(const AttributedText& text);
std::function<AttributedText(int)> addStrikeStyleAttribute(const AttributedText& text);
// The paragraph style of the first character (or a default one) with the new line
// spacing or line-break mode, set over the whole text.
std::function<AttributedText(qreal)> addLineSpaceAttribute(const AttributedText& text);
std::function<AttributedText(LineBreakMode)> addLineBreakAttribute(const AttributedText& text);

}  // namespace zq
