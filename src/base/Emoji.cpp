#include "base/Emoji.h"

#include <QTextBoundaryFinder>

namespace zq {

namespace {

bool isEmojiSequence(QStringView seq) {
  const char16_t first = seq[0].unicode();
  if (QChar::isHighSurrogate(first)) {
    if (seq.size() < 2) return false;
    const char32_t cp = 0x10000 + (char32_t(first) - 0xD800) * 0x400 + (char32_t(seq[1].unicode()) - 0xDC00);
    return cp >= 0x1D000 && cp <= 0x1F77F;
  }
  if (seq.size() >= 2) return seq[1].unicode() == 0x20E3;
  return (first >= 0x2100 && first <= 0x27FF) || (first >= 0x2B05 && first <= 0x2B07) ||
         (first >= 0x2934 && first <= 0x2935) || (first >= 0x3297 && first <= 0x3299) || first == 0x00A9 ||
         first == 0x00AE || first == 0x303D || first == 0x3030 || first == 0x2B55 || first == 0x2B1C ||
         first == 0x2B1B || first == 0x2B50;
}

}  // namespace

bool stringContainsEmoji(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
    if (isEmojiSequence(QStringView(text).mid(start, end - start))) return true;
    start = end;
  }
  return false;
}

}  // namespace zq
