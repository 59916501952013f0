#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace zq::ui {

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

QString TextAttributes::key() const {
  QString k;
  if (font) k += QStringLiteral("f") + font->family() + QString::number(font->pointSizeF()) + QString::number(font->weight());
  if (color) k += QStringLiteral("c") + QString::number(color->rgba(), 16);
  if (backgroundColor) k += QStringLiteral("b") + QString::number(backgroundColor->rgba(), 16);
  if (kern) k += QStringLiteral("k") + QString::number(*kern);
  if (paragraph) {
    const auto& p = *paragraph;
    k += QStringLiteral("p%1,%2,%3,%4,%5,%6,%7,%8,%9")
             .arg(p.lineSpacing)
             .arg(p.paragraphSpacing)
             .arg(p.firstLineHeadIndent)
             .arg(p.headIndent)
             .arg(p.tailIndent)
             .arg(p.minimumLineHeight)
             .arg(p.maximumLineHeight)
             .arg(int(p.alignment))
             .arg(int(p.lineBreakMode));
  }
  if (underline != UnderlineStyle::None) k += QStringLiteral("u") + QString::number(int(underline));
  if (strikethrough != UnderlineStyle::None) k += QStringLiteral("s") + QString::number(int(strikethrough));
  if (baselineOffset) k += QStringLiteral("o") + QString::number(*baselineOffset);
  if (!link.isEmpty()) k += QStringLiteral("l") + link;
  if (attachment)
    k += QStringLiteral("a%1,%2,%3,%4")
             .arg(attachment->bounds.x())
             .arg(attachment->bounds.y())
             .arg(attachment->bounds.width())
             .arg(attachment->bounds.height());
  return k;
}

AttributedString::AttributedString(const QString& text, const TextAttributes& attributes) : m_text(text) {
  if (!text.isEmpty()) m_runs.push_back({0, int(text.size()), attributes});
}

AttributedString AttributedString::attachment(std::shared_ptr<TextAttachment> a) {
  TextAttributes attrs;
  attrs.attachment = std::move(a);
  return AttributedString(QString(QChar(0xFFFC)), attrs);
}

void AttributedString::append(const QString& text, const TextAttributes& attributes) {
  if (text.isEmpty()) return;
  m_runs.push_back({int(m_text.size()), int(text.size()), attributes});
  m_text += text;
  coalesce();
}

void AttributedString::append(const AttributedString& other) {
  const int base = int(m_text.size());
  m_text += other.m_text;
  for (Run r : other.m_runs) {
    r.start += base;
    m_runs.push_back(r);
  }
  coalesce();
}

void AttributedString::splitAt(int index) {
  if (index <= 0 || index >= m_text.size()) return;
  for (size_t i = 0; i < m_runs.size(); ++i) {
    Run& r = m_runs[i];
    if (index > r.start && index < r.start + r.length) {
      Run tail = r;
      tail.start = index;
      tail.length = r.start + r.length - index;
      r.length = index - r.start;
      m_runs.insert(m_runs.begin() + long(i) + 1, tail);
      return;
    }
  }
}

void AttributedString::coalesce() {
  std::vector<Run> out;
  for (const Run& r : m_runs) {
    if (r.length <= 0) continue;
    if (!out.empty() && out.back().attributes == r.attributes && out.back().start + out.back().length == r.start)
      out.back().length += r.length;
    else
      out.push_back(r);
  }
  m_runs = std::move(out);
}

void AttributedString::addAttributes(int start, int length, const TextAttributes& attributes) {
  start = std::clamp(start, 0, int(m_text.size()));
  const int end = std::clamp(start + std::max(0, length), 0, int(m_text.size()));
  if (start >= end) return;
  splitAt(start);
  splitAt(end);
  for (Run& r : m_runs)
    if (r.start >= start && r.start + r.length <= end) r.attributes.merge(attributes);
  coalesce();
}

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
  for (size_t i = 0; i < m_runs.size(); ++i)
    if (index >= m_runs[i].start && index < m_runs[i].start + m_runs[i].length) return int(i);
  return m_runs.empty() ? -1 : int(m_runs.size()) - 1;
}

TextAttributes AttributedString::attributesAt(int index) const {
  const int i = runIndexAt(index);
  return i < 0 ? TextAttributes() : m_runs[size_t(i)].attributes;
}

AttributedString AttributedString::mid(int start, int length) const {
  AttributedString out;
  start = std::clamp(start, 0, int(m_text.size()));
  const int end = std::clamp(start + std::max(0, length), 0, int(m_text.size()));
  out.m_text = m_text.mid(start, end - start);
  for (const Run& r : m_runs) {
    const int s = std::max(r.start, start), e = std::min(r.start + r.length, end);
    if (s < e) out.m_runs.push_back({s - start, e - s, r.attributes});
  }
  return out;
}

QString AttributedString::cacheKey() const {
  QString k = m_text;
  k += QChar(0);
  for (const Run& r : m_runs) k += QString::number(r.start) + QChar(':') + r.attributes.key() + QChar(1);
  return k;
}

}  // namespace zq::ui
