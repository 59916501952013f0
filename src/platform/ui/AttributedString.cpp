/*
 * Stores a text together with runs, each giving one set of attributes to a stretch of it. The
 * methods keep the runs in text order with offsets counted in UTF-16 units. Edits to a range first
 * cut the runs at both ends with splitAt, change the runs inside, and then let coalesce join equal
 * neighbours. Keeping the list this compact matters because equality and hashing compare the runs
 * themselves, not just the look of each character.
 */
#include "platform/ui/AttributedString.h"

#include <QHash>
#include <algorithm>

namespace zq::ui {

// Overlays the attributes set in o and leaves the others alone. A kern or baseline offset of 0
// still counts as set, as both are optionals. An underline of None or an empty link counts as
// unset, so merging cannot clear them; setAttributes can.
void TextAttributes::merge(const TextAttributes& o) {
  if (o.font) font = o.font;
  if (o.color) color = o.color;
  if (o.backgroundColor) backgroundColor = o.backgroundColor;
  if (o.kern) kern = o.kern;
  if (o.paragraph) paragraph = o.paragraph;
  if (o.underline != UnderlineStyle::None) underline = o.underline;
  if (o.underlineColor) underlineColor = o.underlineColor;
  if (o.strikethrough != UnderlineStyle::None) strikethrough = o.strikethrough;
  if (o.strikethroughColor) strikethroughColor = o.strikethroughColor;
  if (o.baselineOffset) baselineOffset = o.baselineOffset;
  if (!o.link.isEmpty()) link = o.link;
  if (o.attachment) attachment = o.attachment;
}

namespace {
bool sameColor(const std::optional<QColor>& a, const std::optional<QColor>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Compares the 8-bit rgba values, so the same colour given in two colour models matches, which a
  // plain QColor comparison would not allow.
  return !a || a->rgba() == b->rgba();
}

// Mixes the hash of `value` into `seed`.
template <typename T>
size_t attributedMix(size_t seed, const T& value) {
  return seed ^ (qHash(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
}  // namespace

bool TextAttributes::operator==(const TextAttributes& o) const {
  return font == o.font && sameColor(color, o.color) && sameColor(backgroundColor, o.backgroundColor) && kern == o.kern &&
         paragraph == o.paragraph && underline == o.underline && sameColor(underlineColor, o.underlineColor) &&
         strikethrough == o.strikethrough && sameColor(strikethroughColor, o.strikethroughColor) &&
         baselineOffset == o.baselineOffset && link == o.link && attachment == o.attachment;
}

// Equal attributes must hash alike, so colours go in as rgba(), the form sameColor compares, and
// the attachment goes in as a pointer, since equality compares its identity and not its content.
size_t TextAttributes::hash(size_t seed) const {
  const auto combine = [](size_t h, const auto& value) { return attributedMix(h, value); };
  if (font) seed = combine(seed, qHash(*font));
  if (color) seed = combine(seed, color->rgba());
  if (backgroundColor) seed = combine(seed, backgroundColor->rgba());
  if (kern) seed = combine(seed, *kern);
  if (paragraph) seed = combine(seed, qHashMulti(0, paragraph->lineSpacing, paragraph->minimumLineHeight,
                                                  paragraph->maximumLineHeight, int(paragraph->alignment),
                                                  int(paragraph->lineBreakMode)));
  seed = combine(seed, int(underline) * 4 + int(strikethrough));
  if (baselineOffset) seed = combine(seed, *baselineOffset);
  if (!link.isEmpty()) seed = combine(seed, link);
  if (attachment) seed = combine(seed, quintptr(attachment.get()));
  return seed;
}

AttributedString::AttributedString(const QString& text, const TextAttributes& attributes) : m_text(text) {
  // An empty text gets no run, so its attributes are not kept.
  if (!text.isEmpty()) m_runs.push_back({0, int(text.size()), attributes});
}

AttributedString AttributedString::attachment(std::shared_ptr<TextAttachment> a) {
  TextAttributes attrs;
  attrs.attachment = std::move(a);
  // U+FFFC, the object replacement character, gives the attachment one unit of text to which its
  // run can apply.
  return AttributedString(QString(QChar(0xFFFC)), attrs);
}

void AttributedString::append(const QString& text, const TextAttributes& attributes) {
  if (text.isEmpty()) return;
  QList<Run>& runs = m_runs;
  const int start = int(m_text.size());
  m_text += text;
  // Text in the attributes of the run before it lengthens that run.
  if (!runs.empty() && runs.back().start + runs.back().length == start && runs.back().attributes == attributes)
    runs.back().length += int(text.size());
  else
    runs.push_back({start, int(text.size()), attributes});
}

void AttributedString::append(const AttributedString& other) {
  if (other.m_text.isEmpty() && other.m_runs.isEmpty()) return;
  if (m_text.isEmpty() && m_runs.isEmpty()) {
    *this = other;
    return;
  }
  const int base = int(m_text.size());
  m_text += other.m_text;
  // Shifts the copied runs past the existing text: with 5 units already here, a run at 0 of length
  // 3 moves to 5. Only the seam can bring equal neighbours together if both lists were compact,
  // and coalesce joins them.
  for (Run r : other.m_runs) {
    r.start += base;
    m_runs.push_back(std::move(r));
  }
  coalesce();
}

// Ensures that a run boundary falls at index. A run at 0 of length 10 split at 4 becomes 0 to 4
// and 4 to 10 with the same attributes; an index on an existing boundary or at either end of the
// text changes nothing.
void AttributedString::splitAt(int index) {
  if (index <= 0 || index >= m_text.size()) return;
  for (qsizetype i = 0; i < m_runs.size(); ++i) {
    // Reading through as_const avoids detaching the shared list before a cut is really needed.
    const int start = std::as_const(m_runs)[i].start, end = start + std::as_const(m_runs)[i].length;
    if (index > start && index < end) {
      Run tail = std::as_const(m_runs)[i];
      tail.start = index;
      tail.length = end - index;
      m_runs[i].length = index - start;
      m_runs.insert(i + 1, std::move(tail));
      return;
    }
  }
}

void AttributedString::coalesce() {
  if (m_runs.isEmpty()) return;
  // In place: runs are moved down over the empty ones and those merged into the run
  // before them.
  Run* runs = m_runs.data();
  // Runs below kept are final. kept never passes i, so a move down cannot overwrite a run not yet
  // read.
  qsizetype kept = 0;
  for (qsizetype i = 0; i < m_runs.size(); ++i) {
    Run& r = runs[i];
    if (r.length <= 0) continue;
    if (kept > 0) {
      Run& last = runs[kept - 1];
      if (last.start + last.length == r.start && last.attributes == r.attributes) {
        last.length += r.length;
        continue;
      }
    }
    if (kept != i) runs[kept] = std::move(r);
    ++kept;
  }
  m_runs.resize(kept);
}

// Clamps the range to the text: with 10 units, start 8 and length 5 cover 8 to 10. A negative
// start becomes 0 with the length unchanged, so -2 and 5 cover 0 to 5.
void AttributedString::addAttributes(int start, int length, const TextAttributes& attributes) {
  start = std::clamp(start, 0, int(m_text.size()));
  const int end = std::clamp(start + std::max(0, length), 0, int(m_text.size()));
  if (start >= end) return;
  splitAt(start);
  // After both cuts no run straddles the range, so the containment test in the loop picks exactly
  // the text asked for.
  splitAt(end);
  for (Run& r : m_runs)
    if (r.start >= start && r.start + r.length <= end) r.attributes.merge(attributes);
  coalesce();
}

// Replaces the attributes outright, so anything not set in the argument is lost from the range.
void AttributedString::setAttributes(int start, int length, const TextAttributes& attributes) {
  start = std::clamp(start, 0, int(m_text.size()));
  const int end = std::clamp(start + std::max(0, length), 0, int(m_text.size()));
  if (start >= end) return;
  splitAt(start);
  splitAt(end);
  for (Run& r : m_runs)
    if (r.start >= start && r.start + r.length <= end) r.attributes = attributes;
  coalesce();
}

int AttributedString::runIndexAt(int index) const {
  const std::span<const Run> rs = runs();
  for (size_t i = 0; i < rs.size(); ++i)
    if (index >= rs[i].start && index < rs[i].start + rs[i].length) return int(i);
  // An index outside the text falls back to the last run, so attributesAt at the end of the text
  // gives the attributes of its last character; -1 means there are no runs.
  return rs.empty() ? -1 : int(rs.size()) - 1;
}

TextAttributes AttributedString::attributesAt(int index) const {
  const int i = runIndexAt(index);
  return i < 0 ? TextAttributes() : runs()[size_t(i)].attributes;
}

namespace {
bool attributedStringUndrawableControl(QChar c) {
  const char16_t u = c.unicode();
  // Covers the control codes below 0x20 except newline, carriage return and tab, along with 0x7F
  // to 0x9F.
  return (u < 0x20 && u != u'\n' && u != u'\r' && u != u'\t') || (u >= 0x7F && u <= 0x9F);
}
}  // namespace

bool AttributedString::hasUndrawableControls() const {
  return std::any_of(m_text.cbegin(), m_text.cend(), attributedStringUndrawableControl);
}

AttributedString AttributedString::withUndrawableControlsHidden() const {
  AttributedString out = *this;
  for (QChar& c : out.m_text)
    if (attributedStringUndrawableControl(c)) c = QChar(0x200B);
  return out;
}

AttributedString AttributedString::mid(int start, int length) const {
  AttributedString out;
  start = std::clamp(start, 0, int(m_text.size()));
  const int end = std::clamp(start + std::max(0, length), 0, int(m_text.size()));
  // The whole range returns a copy that shares its storage, with no runs rebuilt.
  if (start == 0 && end == int(m_text.size())) return *this;
  out.m_text = m_text.mid(start, end - start);
  for (const Run& r : runs()) {
    // Intersects the run with the range and rebases it. For runs 0 to 4 and 4 to 10, mid(2, 5)
    // gives a run at 0 of length 2 and one at 2 of length 3.
    const int s = std::max(r.start, start), e = std::min(r.start + r.length, end);
    if (s < e) out.m_runs.push_back({s - start, e - s, r.attributes});
  }
  return out;
}

bool AttributedString::operator==(const AttributedString& o) const {
  const std::span<const Run> mine = runs(), theirs = o.runs();
  if (m_text != o.m_text || mine.size() != theirs.size()) return false;
  // Copies that still share one run list need no run-by-run comparison, as the texts and counts
  // already match.
  if (mine.data() == theirs.data()) return true;  // shared
  for (size_t i = 0; i < mine.size(); ++i) {
    const Run &a = mine[i], &b = theirs[i];
    if (a.start != b.start || a.length != b.length || !(a.attributes == b.attributes)) return false;
  }
  return true;
}

size_t AttributedString::hash(size_t seed) const {
  const auto combine = [](size_t h, const auto& value) { return attributedMix(h, value); };
  seed = combine(seed, m_text);
  // Run starts and lengths are mixed in because equality compares them too; the same text cut into
  // different runs counts as different.
  for (const Run& r : runs()) seed = combine(combine(combine(seed, r.start), r.length), r.attributes.hash());
  return seed;
}

}  // namespace zq::ui
