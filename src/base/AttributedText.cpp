/*
 * Keeps a text and its ordered attribute runs in step. Range changes go through editRange, which
 * cuts runs at the range's edges and edits the inner parts; it and append finish with normalize,
 * which joins equal neighbours again.
 */
#include "base/AttributedText.h"

#include <algorithm>

namespace zq {

// An absent field leaves the old value, so merging cannot clear an attribute; setAttributes can.
void TextAttributes::merge(const TextAttributes& other) {
  if (other.font) font = other.font;
  if (other.foregroundColor) foregroundColor = other.foregroundColor;
  if (other.paragraphStyle) paragraphStyle = other.paragraphStyle;
  if (other.strikethroughStyle) strikethroughStyle = other.strikethroughStyle;
  if (other.attachment) attachment = other.attachment;
}

AttributedText::AttributedText(const QString& text, const TextAttributes& attributes) : m_text(text) {
  // An empty text has no runs, so the attributes given with it are not kept.
  if (!m_text.isEmpty()) m_runs.push_back(Run{0, m_text.size(), attributes});
}

AttributedText AttributedText::fromImage(const QImage& image, const QSizeF& size, const TextAttributes& attributes) {
  TextAttributes withImage = attributes;
  // Replaces an attachment already present in the given attributes.
  withImage.attachment = TextAttachment{image, size};
  return AttributedText(QString(QChar(0xFFFC)), withImage);
}

TextAttributes AttributedText::attributesAt(qsizetype index) const {
  // Finds the first run starting after the index; the one before it holds the character. With runs
  // at 0 and 5, index 5 gives the second.
  const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                   [](qsizetype i, const Run& run) { return i < run.start; });
  if (it == m_runs.begin() || index < 0 || index >= length()) return {};
  return std::prev(it)->attributes;
}

template <typename Edit>
void AttributedText::editRange(qsizetype start, qsizetype length, Edit edit) {
  // Clamp to the text; an empty or outside range changes nothing.
  const qsizetype from = std::clamp<qsizetype>(start, 0, m_text.size());
  // The end is counted from the unclamped start: start -2 with length 5 covers characters 0 to 2.
  const qsizetype to = std::clamp<qsizetype>(start + std::max<qsizetype>(0, length), from, m_text.size());
  if (from == to) return;
  std::vector<Run> out;
  // The two edges can add at most two runs.
  out.reserve(m_runs.size() + 2);
  for (const Run& run : m_runs) {
    const qsizetype runEnd = run.start + run.length;
    if (runEnd <= from || run.start >= to) {
      out.push_back(run);
      continue;
    }
    // Editing 2 characters at 3 in a run of 10 yields lengths 3, 2 and 5.
    if (run.start < from) out.push_back(Run{run.start, from - run.start, run.attributes});
    const qsizetype innerStart = std::max(run.start, from);
    const qsizetype innerEnd = std::min(runEnd, to);
    Run inner{innerStart, innerEnd - innerStart, run.attributes};
    edit(inner.attributes);
    out.push_back(std::move(inner));
    if (runEnd > to) out.push_back(Run{to, runEnd - to, run.attributes});
  }
  m_runs = std::move(out);
  normalize();
}

void AttributedText::addAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length) {
  editRange(start, length, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedText::setAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length) {
  editRange(start, length, [&](TextAttributes& a) { a = attributes; });
}

void AttributedText::append(const AttributedText& other) {
  // Taken before the text grows, so appended runs shift by the old length.
  const qsizetype offset = m_text.size();
  m_text += other.m_text;
  for (const Run& run : other.m_runs) m_runs.push_back(Run{run.start + offset, run.length, run.attributes});
  normalize();
}

void AttributedText::normalize() {
  std::vector<Run> merged;
  merged.reserve(m_runs.size());
  for (Run& run : m_runs) {
    if (run.length == 0) continue;
    // Equality compares run lists, so equally styled texts must not differ in how they are split.
    if (!merged.empty() && merged.back().attributes == run.attributes) {
      merged.back().length += run.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  m_runs = std::move(merged);
}

}  // namespace zq
