#include "base/AddAttribute.h"

namespace zq {

namespace {

AttributedText withWhole(AttributedText text, const TextAttributes& attributes) {
  text.addAttributes(attributes, 0, text.length());
  return text;
}

// The first character's paragraph style (or a default one), changed by `edit`, over all.
template <typename Edit>
AttributedText withParagraphStyle(AttributedText text, Edit edit) {
  ParagraphStyle style;
  if (!text.isEmpty()) {
    if (const auto first = text.attributesAt(0).paragraphStyle) style = *first;
  }
  edit(style);
  TextAttributes attributes;
  attributes.paragraphStyle = style;
  return withWhole(std::move(text), attributes);
}

}  // namespace

std::function<AttributedText(const QFont&)> addFontAttribute(const AttributedText& text) {
  return [text](const QFont& font) {
    TextAttributes a;
    a.font = font;
    return withWhole(text, a);
  };
}

std::function<AttributedText(const QColor&)> addForeColorAttribute(const AttributedText& text) {
  return [text](const QColor& color) {
    TextAttributes a;
    a.foregroundColor = color;
    return withWhole(text, a);
  };
}

std::function<AttributedText(int)> addStrikeStyleAttribute(const AttributedText& text) {
  return [text](int style) {
    TextAttributes a;
    a.strikethroughStyle = style;
    return withWhole(text, a);
  };
}

std::function<AttributedText(qreal)> addLineSpaceAttribute(const AttributedText& text) {
  return [text](qreal spacing) {
    return withParagraphStyle(text, [spacing](ParagraphStyle& s) { s.lineSpacing = spacing; });
  };
}

std::function<AttributedText(LineBreakMode)> addLineBreakAttribute(const AttributedText& text) {
  return [text](LineBreakMode mode) {
    return withParagraphStyle(text, [mode](ParagraphStyle& s) { s.lineBreakMode = mode; });
  };
}

}  // namespace zq
