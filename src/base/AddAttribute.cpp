/*
 * Builds closures that hold their own copy of the text, so each call styles a new copy and the
 * source stays unchanged. Font and colour go straight through withWhole; spacing and line break
 * first read the existing paragraph style in withParagraphStyle, which lets chained calls keep
 * each other's settings.
 */
#include "base/AddAttribute.h"

namespace zq {

using ui::AttributedString;
using ui::ParagraphStyle;
using ui::TextAttributes;

namespace {

AttributedString withWhole(AttributedString text, const TextAttributes& attributes) {
  text.addAttributes(0, text.length(), attributes);
  return text;
}

// The first character's paragraph style (or a default one), changed by `edit`, over all.
template <typename Edit>
AttributedString withParagraphStyle(AttributedString text, Edit edit) {
  ParagraphStyle style;
  if (!text.isEmpty()) {
    // With spacing 4 already set, adding a line-break mode keeps the 4. Later characters with
    // other paragraph styles take on the first one's.
    if (const auto first = text.attributesAt(0).paragraph) style = *first;
  }
  edit(style);
  TextAttributes attributes;
  attributes.paragraph = style;
  return withWhole(std::move(text), attributes);
}

}  // namespace

std::function<AttributedString(const QFont&)> addFontAttribute(const AttributedString& text) {
  return [text](const QFont& font) {
    TextAttributes a;
    a.font = font;
    return withWhole(text, a);
  };
}

std::function<AttributedString(const QColor&)> addForeColorAttribute(const AttributedString& text) {
  return [text](const QColor& color) {
    TextAttributes a;
    a.color = color;
    return withWhole(text, a);
  };
}

std::function<AttributedString(int)> addStrikeStyleAttribute(const AttributedString& text) {
  return [text](int style) {
    // Replaces what was there, so "none" is set over the range rather than merged in.
    AttributedString out = text;
    // Walks the runs of the captured text while changing the copy, so the edits cannot disturb the
    // loop.
    for (const AttributedString::Run& run : text.runs()) {
      TextAttributes a = run.attributes;
      // Any number other than 0 gives a single line, 2 as well as 1.
      a.strikethrough = style == kStrikethroughNone ? ui::UnderlineStyle::None : ui::UnderlineStyle::Single;
      out.setAttributes(run.start, run.length, a);
    }
    return out;
  };
}

std::function<AttributedString(qreal)> addLineSpaceAttribute(const AttributedString& text) {
  return [text](qreal spacing) {
    return withParagraphStyle(text, [spacing](ParagraphStyle& s) { s.lineSpacing = spacing; });
  };
}

std::function<AttributedString(ui::LineBreakMode)> addLineBreakAttribute(const AttributedString& text) {
  return [text](ui::LineBreakMode mode) {
    return withParagraphStyle(text, [mode](ParagraphStyle& s) { s.lineBreakMode = mode; });
  };
}

}  // namespace zq
