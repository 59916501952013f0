/*
 * Colours the whole name, then lays orange over the match: "bc" in "abcabc" marks positions 1 and
 * 2. Without a match, or with either text empty, it stays plain.
 */
#include "search/ui/ZQSearchHighlight.h"

namespace zq {

ui::AttributedString searchHighlightedName(const QString& name, const QString& keyWords, const QColor& textColor) {
  ui::TextAttributes plain;
  plain.color = textColor;
  ui::AttributedString text(name, plain);
  if (name.isEmpty() || keyWords.isEmpty()) return text;
  const qsizetype at = name.indexOf(keyWords, 0, Qt::CaseSensitive);
  if (at >= 0) {
    ui::TextAttributes marked;
    marked.color = style::kOrange;
    text.addAttributes(int(at), int(keyWords.size()), marked);
  }
  return text;
}

}  // namespace zq
