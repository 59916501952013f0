#include "platform/ui/TextMetrics.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/LruCache.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextBoundaryFinder>
#include <QRawFont>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace zq::ui {

namespace {

constexpr double kEpsilon = 1e-6;
// The widest gap a justified line opens at each of its openings, in ems of its font.
constexpr double kJustifiedGapMax = 0.5;
const QString kEllipsis = QString(QChar(0x2026));
// Drawn as nothing and measured so (see AttributedString::withUndrawableControlsHidden).
constexpr char32_t kZeroWidthSpace = 0x200B;

std::shared_ptr<TextMetrics>& installed() {
  static std::shared_ptr<TextMetrics> metrics;
  return metrics;
}

QList<int> boundaries(const QString& text, QTextBoundaryFinder::BoundaryType type) {
  // At most one boundary per position and the end: filled in place, then cut to size.
  QList<int> out(text.size() + 1);
  int* o = out.data();
  int n = 0;
  QTextBoundaryFinder finder(type, text);
  finder.toStart();
  for (qsizetype p = finder.toNextBoundary(); p != -1; p = finder.toNextBoundary())
    if (p > 0) o[n++] = int(p);
  if (n == 0 || o[n - 1] != text.size()) o[n++] = int(text.size());
  out.resize(n);
  return out;
}

// The values made last from their keys, the oldest given up for a new one (a screen uses a
// handful of fonts and colours); one per thread.
template <typename Key, typename Value, size_t kKept = 8>
class RecentlyMade {
 public:
  // The value kept for the key that `same(key)` accepts, or null.
  template <typename Same>
  const Value* find(Same&& same) {
    if (m_entries[m_last] && same(m_entries[m_last]->key)) return &m_entries[m_last]->value;
    for (size_t i = 0; i < kKept; ++i)
      if (m_entries[i] && same(m_entries[i]->key)) {
        m_last = i;
        return &m_entries[i]->value;
      }
    return nullptr;
  }
  const Value& keep(Key key, Value value) {
    m_last = m_next;
    m_next = (m_next + 1) % kKept;
    m_entries[m_last] = Entry{std::move(key), std::move(value)};
    return m_entries[m_last]->value;
  }

 private:
  struct Entry {
    Key key;
    Value value;
  };
  std::array<std::optional<Entry>, kKept> m_entries;
  size_t m_last = 0, m_next = 0;
};

}  // namespace

bool isWideCharacter(char32_t c) {
  return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x2014 || c == 0x2026 ||
         (c >= 0x2018 && c <= 0x201D);
}

bool justificationOpensBetween(char32_t before, char32_t after) {
  // The ideographic space is a wide character, not a space between words.
  const auto isWordSpace = [](char32_t c) { return c != 0x3000 && QChar::isSpace(c); };
  return isWordSpace(before) || (!isWordSpace(after) && (isWideCharacter(before) || isWideCharacter(after)));
}

// ---------------------------------------------------------------- cache

struct TextMetrics::Cache {
  // What a layout is computed from, with its hash taken once.
  struct Key {
    AttributedString text;
    TextLayoutOptions options;
    size_t hash = 0;
    Key(const AttributedString& t, const TextLayoutOptions& o) : text(t), options(o) {
      hash = qHashMulti(text.hash(), o.maxSize.width(), o.maxSize.height(), int(o.lineBreak), o.maxLines,
                        o.overrideParagraphBreak);
    }
    bool operator==(const Key& k) const {
      // Sizes compare exactly (an unbounded side is infinite).
      return hash == k.hash && options.maxSize.width() == k.options.maxSize.width() &&
             options.maxSize.height() == k.options.maxSize.height() && options.lineBreak == k.options.lineBreak &&
             options.maxLines == k.options.maxLines && options.overrideParagraphBreak == k.options.overrideParagraphBreak &&
             text == k.text;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return k.hash; }
  };
  std::mutex mutex;
  LruCache<Key, TextLayout, KeyHash> layouts{512};
};

TextMetrics::TextMetrics() : m_cache(std::make_unique<Cache>()) {}
TextMetrics::~TextMetrics() = default;

TextMetrics& TextMetrics::shared() {
  auto& m = installed();
  if (!m) m = std::make_shared<FontTextMetrics>();
  return *m;
}

void TextMetrics::install(std::shared_ptr<TextMetrics> metrics) { installed() = std::move(metrics); }

namespace {
QFont::Weight qtWeight(FontWeight weight) {
  switch (weight) {
    case FontWeight::Regular: return QFont::Normal;
    case FontWeight::Medium: return QFont::Medium;
    case FontWeight::Semibold: return QFont::DemiBold;
    case FontWeight::Bold: return QFont::Bold;
  }
  return QFont::Normal;
}
}  // namespace

QFont TextMetrics::font(double size, FontWeight weight) const {
  // One family for the whole app, whichever metrics measure it: a font of the default
  // family would draw Latin letters and digits in the system's fallback face.
  const QString family = FontTextMetrics::family();
  QFont f(family.isEmpty() ? QStringLiteral("Sans") : family);
  f.setPointSizeF(size);
  f.setWeight(qtWeight(weight));
  return f;
}

void TextMetrics::clearCache() {
  std::lock_guard lock(m_cache->mutex);
  m_cache->layouts.clear();
}

int TextMetrics::cacheSize() const {
  std::lock_guard lock(m_cache->mutex);
  return int(m_cache->layouts.size());
}

QList<double> TextMetrics::prefixAdvances(const QString& text, const QFont& font, double kern) const {
  QList<double> out(text.size() + 1, 0.0);
  int prev = 0;
  double x = 0;
  for (int b : boundaries(text, QTextBoundaryFinder::Grapheme)) {
    x += advance(text.mid(prev, b - prev), font, kern);
    for (int i = prev + 1; i <= b; ++i) out[i] = i == b ? x : out[prev];
    prev = b;
  }
  return out;
}

QSizeF TextMetrics::singleLineSize(const QString& text, const QFont& font, double kern) const {
  if (text.isEmpty()) return {0, 0};
  return {advance(text, font, kern), lineHeight(font)};
}

TextLayout TextMetrics::layout(const AttributedString& text, const TextLayoutOptions& options) const {
  const Cache::Key key(text, options);
  {
    std::lock_guard lock(m_cache->mutex);
    if (const TextLayout* cached = m_cache->layouts.find(key)) return *cached;
  }
  TextLayout result = computeLayout(text, options);
  std::lock_guard lock(m_cache->mutex);
  m_cache->layouts.insert(key, result);
  return result;
}

QRectF TextMetrics::boundingRect(const AttributedString& text, const QSizeF& maxSize, LineBreakMode lineBreak,
                                 int maxLines) const {
  TextLayoutOptions o;
  o.maxSize = maxSize;
  o.lineBreak = lineBreak;
  o.maxLines = maxLines;
  const TextLayout l = layout(text, o);
  return QRectF(QPointF(0, 0), l.size);
}

QList<std::pair<int, int>> TextMetrics::lineRanges(const QString& text, const QFont& font, double width) const {
  TextAttributes a;
  a.font = font;
  TextLayoutOptions o;
  o.maxSize = QSizeF(width, std::numeric_limits<double>::infinity());
  const TextLayout l = layout(AttributedString(text, a), o);
  QList<std::pair<int, int>> out;
  for (const TextLine& line : l.lines) out.append({line.start, line.length});
  return out;
}

// ---------------------------------------------------------------- layout

namespace {

struct Ctx {
  const TextMetrics& m;
  const AttributedString& text;
  QFont defaultFont;

  const QFont& fontOf(int run) const {
    if (run < 0) return defaultFont;
    const auto& a = text.runs()[size_t(run)].attributes;
    return a.font ? *a.font : defaultFont;
  }
  double kernOf(int run) const {
    if (run < 0) return 0;
    const auto& a = text.runs()[size_t(run)].attributes;
    return a.kern ? *a.kern : 0;
  }
  const TextAttachment* attachmentOf(int run) const {
    if (run < 0) return nullptr;
    return text.runs()[size_t(run)].attributes.attachment.get();
  }
  // Cumulative advances of each run, computed once per layout (one shaping pass per run).
  mutable std::vector<QList<double>> prefix;
  const double* runPrefix(int run) const {
    if (prefix.empty()) prefix.resize(text.runs().size());
    QList<double>& p = prefix[size_t(run)];
    if (p.isEmpty()) {
      const auto& r = text.runs()[size_t(run)];
      p = m.prefixAdvances(text.text().mid(r.start, r.length), fontOf(run), kernOf(run));
    }
    return p.constData();
  }
  // The run holding `index` (as AttributedString::runIndexAt); layouts walk the text in
  // order, so the run found last is tried first.
  mutable int lastRun = -1;
  int runAt(int index) const {
    const auto& runs = text.runs();
    if (lastRun >= 0) {
      const auto& r = runs[size_t(lastRun)];
      if (index >= r.start && index < r.start + r.length) return lastRun;
    }
    const int run = text.runIndexAt(index);
    if (run >= 0) {
      const auto& r = runs[size_t(run)];
      if (index >= r.start && index < r.start + r.length) lastRun = run;
    }
    return run;
  }
  // The run the last width began in, with its bounds and advances, so that measuring
  // within one run (nearly every call) takes no lookup.
  mutable int curStart = 0, curEnd = 0;
  mutable const double* curPrefix = nullptr;
  // Width of source [a, b), split at run boundaries.
  double width(int a, int b) const {
    if (curPrefix && a >= curStart && b <= curEnd) return curPrefix[b - curStart] - curPrefix[a - curStart];
    const auto& runs = text.runs();
    double w = 0;
    int i = a;
    while (i < b) {
      const int run = runAt(i);
      const int runStart = run < 0 ? 0 : runs[size_t(run)].start;
      const int runEnd = run < 0 ? b : std::min(b, runStart + runs[size_t(run)].length);
      if (const TextAttachment* att = attachmentOf(run)) w += att->bounds.width() * (runEnd - i);
      else if (run >= 0) {
        const double* p = runPrefix(run);
        w += p[runEnd - runStart] - p[i - runStart];
        if (i >= runStart && i < runStart + runs[size_t(run)].length) {
          curStart = runStart;
          curEnd = runStart + runs[size_t(run)].length;
          curPrefix = p;
        }
      }
      i = runEnd;
    }
    return w;
  }
};

bool isSpace(QChar c) { return c.isSpace(); }
// False for code units above U+3000, none of which is white space.
bool mayBeSpace(char16_t u) { return u <= 0x3000; }

char32_t codePointAt(const QString& s, int at) {
  const QChar c = s.at(at);
  if (c.isHighSurrogate() && at + 1 < s.size() && s.at(at + 1).isLowSurrogate())
    return QChar::surrogateToUcs4(c, s.at(at + 1));
  return c.unicode();
}

// The grapheme starts of source [a, b) before which a justified line opens up, in order;
// trailing spaces hang and open nothing.
QList<int> justificationOpenings(const QString& s, int a, int b) {
  while (b > a && s.at(b - 1) != QChar(0x3000) && isSpace(s.at(b - 1))) --b;
  QList<int> opens;
  if (b - a < 2) return opens;
  int before = a;
  for (const int g : boundaries(s.mid(a, b - a), QTextBoundaryFinder::Grapheme)) {
    const int at = a + g;
    if (at >= b) break;
    if (justificationOpensBetween(codePointAt(s, before), codePointAt(s, at))) opens.append(at);
    before = at;
  }
  return opens;
}

// Builds a line from source [a, b) (trailing spaces hang), with `display` replacing
// the text when truncated.
TextLine makeLine(const Ctx& c, int a, int b, double x0, double y) {
  TextLine line;
  line.start = a;
  line.length = b - a;
  double x = 0;
  double asc = 0, desc = 0, height = 0;
  int i = a;
  while (i < b) {
    const int run = c.runAt(i);
    const int runEnd = run < 0 ? b : std::min(b, c.text.runs()[size_t(run)].start + c.text.runs()[size_t(run)].length);
    TextFragment f;
    f.start = i;
    f.length = runEnd - i;
    f.display = c.text.text().mid(i, runEnd - i);
    f.run = run;
    f.x = x;
    f.width = c.width(i, runEnd);
    x += f.width;
    const QFont& font = c.fontOf(run);
    const TextAttachment* att = c.attachmentOf(run);
    // An attachment counts by its bounds (and by a font only when it was given one).
    if (!att || c.text.runs()[size_t(run)].attributes.font) {
      asc = std::max(asc, c.m.ascent(font));
      desc = std::max(desc, c.m.descent(font));
      height = std::max(height, c.m.lineHeight(font));
    }
    if (att) {
      asc = std::max(asc, att->bounds.height() + att->bounds.y());
      desc = std::max(desc, -att->bounds.y());
    }
    line.fragments.append(std::move(f));
    i = runEnd;
  }
  if (line.fragments.isEmpty()) {
    const int run = c.text.runIndexAt(std::max(0, a - 1));
    const QFont& font = c.fontOf(run);
    asc = c.m.ascent(font);
    desc = c.m.descent(font);
    height = c.m.lineHeight(font);
  }
  // Hanging trailing spaces do not count toward the used width.
  int end = b;
  while (end > a && isSpace(c.text.text().at(end - 1))) --end;
  line.usedWidth = c.width(a, end);
  height = std::max(height, asc + desc);
  line.rect = QRectF(x0, y, line.usedWidth, height);
  line.baseline = y + asc + (height - asc - desc) / 2;
  return line;
}

// Replaces `line`'s content with the truncated text of source [a, b) that fits `avail`.
void truncateLine(const Ctx& c, TextLine& line, int a, int b, double avail, LineBreakMode mode) {
  const QString& s = c.text.text();
  QList<int> g = boundaries(s.mid(a, b - a), QTextBoundaryFinder::Grapheme);
  for (int& v : g) v += a;
  const int run = c.text.runIndexAt(a);
  const QFont& font = c.fontOf(run);
  const double ell = c.m.advance(kEllipsis, font, c.kernOf(run));
  line.truncated = true;
  TextFragment f;
  f.run = run;
  f.start = a;
  f.length = b - a;
  if (mode == LineBreakMode::TruncateHead) {
    int start = b;
    for (int k = int(g.size()) - 2; k >= -1; --k) {
      const int cand = k < 0 ? a : g[k];
      if (c.width(cand, b) + ell > avail + kEpsilon) break;
      start = cand;
    }
    f.display = kEllipsis + s.mid(start, b - start);
    f.width = ell + c.width(start, b);
  } else if (mode == LineBreakMode::TruncateMiddle) {
    int head = a, tail = b;
    bool takeHead = true;
    for (;;) {
      int nh = head, nt = tail;
      if (takeHead) {
        auto it = std::upper_bound(g.begin(), g.end(), head);
        if (it == g.end() || *it > tail) break;
        nh = *it;
      } else {
        auto it = std::lower_bound(g.begin(), g.end(), tail);
        if (it == g.begin()) break;
        nt = *(it - 1) < head ? head : *(it - 1);
        if (it - 1 == g.begin()) nt = a;
      }
      if (c.width(a, nh) + ell + c.width(nt, b) > avail + kEpsilon) break;
      head = nh;
      tail = nt;
      takeHead = !takeHead;
      if (head >= tail) break;
    }
    f.display = s.mid(a, head - a) + kEllipsis + s.mid(tail, b - tail);
    f.width = c.width(a, head) + ell + c.width(tail, b);
  } else {
    int end = a;
    for (int p : g) {
      if (c.width(a, p) + ell > avail + kEpsilon) break;
      end = p;
    }
    // No dangling space before the ellipsis.
    while (end > a && isSpace(s.at(end - 1))) --end;
    f.display = s.mid(a, end - a) + kEllipsis;
    f.width = c.width(a, end) + ell;
  }
  line.fragments = {f};
  line.length = b - a;
  line.usedWidth = f.width;
  line.rect.setWidth(f.width);
}

}  // namespace

TextLayout TextMetrics::computeLayout(const AttributedString& text, const TextLayoutOptions& opt) const {
  // A control character from outside (a name with a bell in it) would be drawn as a missing
  // glyph's box: it is laid out as a zero-width space, at the same place in the text.
  if (text.hasUndrawableControls()) return computeLayout(text.withUndrawableControlsHidden(), opt);
  TextLayout out;
  out.source = text;
  const QString& s = text.text();
  if (s.isEmpty()) return out;
  out.drawCache = std::make_shared<TextDrawCache>();
  Ctx c{*this, text, font(12), {}};
  const QChar* chars = s.constData();
  const char16_t* units = reinterpret_cast<const char16_t*>(chars);  // QChar is one UTF-16 unit
  const double maxW = opt.maxSize.width() > 0 ? opt.maxSize.width() : std::numeric_limits<double>::infinity();
  const double maxH = opt.maxSize.height() > 0 ? opt.maxSize.height() : std::numeric_limits<double>::infinity();
  const bool kernsGrow = std::none_of(text.runs().begin(), text.runs().end(),
                                      [](const AttributedString::Run& r) { return r.attributes.kern.value_or(0) < 0; });
  double y = 0;
  bool stopped = false;
  int pstart = 0;
  while (!stopped && pstart <= s.size()) {
    int pend = pstart;
    // The paragraph's end: the next new line, carriage return or paragraph separator.
    for (const int size = int(s.size()); pend < size; ++pend) {
      const char16_t u = units[pend];
      if (u == u'\n' || u == u'\r' || u == 0x2029) break;
    }
    if (pstart == s.size() && pstart > 0) break;  // a final separator adds no line
    const TextAttributes pa = text.attributesAt(pstart);
    const ParagraphStyle ps = pa.paragraph.value_or(ParagraphStyle());
    const LineBreakMode mode = (pa.paragraph && !opt.overrideParagraphBreak) ? ps.lineBreakMode : opt.lineBreak;
    const bool charWrap = mode == LineBreakMode::CharWrap;

    // A paragraph as wide as its first line allows, or less, is that line whatever its
    // break opportunities: its end is the one break it needs (the widths of a text's starts
    // only grow when no kern is negative).
    const bool fitsOneLine = [&] {
      if (pend == pstart || !kernsGrow) return false;
      int visibleEnd = pend;
      while (visibleEnd > pstart && mayBeSpace(units[visibleEnd - 1]) && isSpace(chars[visibleEnd - 1])) --visibleEnd;
      const double tail = ps.tailIndent > 0 ? (std::isfinite(maxW) ? maxW - ps.tailIndent : 0) : -ps.tailIndent;
      return c.width(pstart, visibleEnd) <= maxW - ps.firstLineHeadIndent - tail + kEpsilon;
    }();
    QList<int> breaks;
    if (fitsOneLine) {
      breaks = {pend};
    } else {
      breaks = boundaries(s.mid(pstart, pend - pstart),
                          charWrap ? QTextBoundaryFinder::Grapheme : QTextBoundaryFinder::Line);
      for (int& b : breaks) b += pstart;
      if (pend == pstart) breaks = {pstart};
    }

    int lineStart = pstart;
    size_t bi = 0;
    bool firstLine = true;
    while (true) {
      const double indent = firstLine ? ps.firstLineHeadIndent : ps.headIndent;
      const double tail = ps.tailIndent > 0 ? (std::isfinite(maxW) ? maxW - ps.tailIndent : 0) : -ps.tailIndent;
      const double avail = maxW - indent - tail;
      const int linesSoFar = int(out.lines.size());
      const bool lastAllowed = opt.maxLines > 0 && linesSoFar + 1 >= opt.maxLines;

      // Greedy: take break units while they fit (trailing spaces hang). Each unit is
      // measured once on its own and the line's width accumulates.
      int lineEnd = lineStart;
      double acc = 0;  // width of [lineStart, lineEnd)
      size_t k = bi;
      while (k < size_t(breaks.size())) {
        const int cand = std::as_const(breaks)[int(k)];
        int visibleEnd = cand;
        // Every white space lies at or below U+3000, so ideographs and full-width
        // punctuation skip the full test.
        while (visibleEnd > lineEnd && mayBeSpace(units[visibleEnd - 1]) && isSpace(chars[visibleEnd - 1])) --visibleEnd;
        const double visible = visibleEnd > lineEnd ? acc + c.width(lineEnd, visibleEnd) : acc;
        if (visible <= avail + kEpsilon) {
          acc += c.width(lineEnd, cand);
          lineEnd = cand;
          ++k;
          continue;
        }
        if (lineEnd == lineStart) {
          // One unit wider than the line: break it between graphemes.
          QList<int> g = boundaries(s.mid(lineStart, cand - lineStart), QTextBoundaryFinder::Grapheme);
          int fit = lineStart;
          double w = 0;
          for (int gp : g) {
            const double next = w + c.width(fit, lineStart + gp);
            if (next > avail + kEpsilon) break;
            w = next;
            fit = lineStart + gp;
          }
          if (fit == lineStart) fit = lineStart + (g.isEmpty() ? cand - lineStart : g.first());
          lineEnd = fit;
          if (fit == cand) ++k;
        }
        break;
      }
      if (lineEnd == lineStart && pend > pstart) lineEnd = pend;

      TextLine line = makeLine(c, lineStart, lineEnd, indent, y);
      double h = line.rect.height();
      if (ps.minimumLineHeight > 0) h = std::max(h, ps.minimumLineHeight);
      if (ps.maximumLineHeight > 0) h = std::min(h, ps.maximumLineHeight);
      if (h != line.rect.height()) {
        line.baseline += h - line.rect.height();
        line.rect.setHeight(h);
      }
      // Height limit: a line that does not fit is dropped (at least one line stays).
      if (!out.lines.isEmpty() && y + h > maxH + kEpsilon) {
        stopped = true;
        out.truncated = true;
        TextLine& prev = out.lines.last();
        const bool truncating = mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateHead ||
                                mode == LineBreakMode::TruncateMiddle;
        if (truncating) truncateLine(c, prev, prev.start, pend, avail, mode);
        break;
      }
      const bool moreText = lineEnd < pend || pend < s.size();
      if (lastAllowed && moreText && (lineEnd < pend || pend + 1 < s.size())) {
        // The last line allowed: the rest of the paragraph goes on it, cut to fit.
        const bool truncating = mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateHead ||
                                mode == LineBreakMode::TruncateMiddle;
        if (truncating) {
          line = makeLine(c, lineStart, pend, indent, y);
          if (c.width(lineStart, pend) > avail + kEpsilon || pend < s.size()) truncateLine(c, line, lineStart, pend, avail, mode);
        } else if (mode == LineBreakMode::Clip && opt.maxLines == 1) {
          // Clipped: the paragraph's characters that fit whole, with no ellipsis and no
          // part of a character beyond the edge.
          int cut = lineStart;
          for (int g : boundaries(s.mid(lineStart, pend - lineStart), QTextBoundaryFinder::Grapheme)) {
            if (c.width(lineStart, lineStart + g) > avail + kEpsilon) break;
            cut = lineStart + g;
          }
          line = makeLine(c, lineStart, cut, indent, y);
          line.truncated = cut < pend;
        }
        out.truncated = true;
        stopped = true;
      }
      if (std::isfinite(maxW)) {
        double shift = 0;
        const double room = avail - line.usedWidth;
        if (ps.alignment == TextAlignment::Center) shift = room / 2;
        else if (ps.alignment == TextAlignment::Right) shift = room;
        if (shift > 0) line.rect.translate(shift, 0);
        // Justified: every line but a paragraph's last is spread to the full width, the
        // room shared out between the places where the line may open up (beside a wide
        // character, after a space); a Latin word or a number stays whole. A line with
        // fewer than two such places stays ragged rather than tear one gap open, and so does
        // one whose gaps would grow wider than half its characters (a long word sent to the
        // next line at a large size): it keeps its normal spacing.
        if (ps.alignment == TextAlignment::Justified && !stopped && lineEnd < pend && room > kEpsilon &&
            line.length > 1 && !line.truncated) {
          const QList<int> opens = justificationOpenings(s, line.start, line.start + line.length);
          const double em = line.fragments.isEmpty() ? 0 : c.fontOf(line.fragments.first().run).pointSizeF();
          if (opens.size() >= 2 && !(em > 0 && room / double(opens.size()) > em * kJustifiedGapMax)) {
            const double spacing = room / double(opens.size());
            QList<TextFragment> spread;
            spread.reserve(line.fragments.size() + opens.size());
            qsizetype opened = 0;  // the openings at or before the piece's start
            for (const TextFragment& f : std::as_const(line.fragments)) {
              // A fragment lies within one run: a text run's advances are read directly.
              const bool plainRun = f.run >= 0 && !c.attachmentOf(f.run);
              const double* advances = plainRun ? c.runPrefix(f.run) : nullptr;
              const int runStart = plainRun ? text.runs()[size_t(f.run)].start : 0;
              const auto offset = [&](int at) {
                return advances ? advances[at - runStart] - advances[f.start - runStart] : c.width(f.start, at);
              };
              const int fragmentEnd = f.start + f.length;
              for (int at = f.start; at < fragmentEnd;) {
                while (opened < opens.size() && opens.at(opened) <= at) ++opened;
                const int pieceEnd = opened < opens.size() ? std::min(fragmentEnd, opens.at(opened)) : fragmentEnd;
                TextFragment piece;
                piece.start = at;
                piece.length = pieceEnd - at;
                piece.display = QString(chars + at, piece.length);
                piece.run = f.run;
                piece.x = f.x + offset(at) + spacing * double(opened);
                piece.width = offset(pieceEnd) - offset(at);
                spread.append(std::move(piece));
                at = pieceEnd;
              }
            }
            line.fragments = std::move(spread);
            line.usedWidth = avail;
            line.rect.setWidth(avail);
          }
        }
      }
      out.lines.append(std::move(line));
      y += h;
      if (stopped) break;
      lineStart = lineEnd;
      bi = k;
      firstLine = false;
      if (lineStart >= pend) break;
      y += ps.lineSpacing;
    }
    if (stopped) break;
    if (pend >= s.size()) break;
    pstart = pend + 1;
    if (pstart < s.size() || pend + 1 < s.size()) y += ps.paragraphSpacing + ps.lineSpacing;
  }
  double w = 0;
  for (const TextLine& l : out.lines) w = std::max(w, l.rect.x() + l.usedWidth);
  const double h = out.lines.isEmpty() ? 0 : out.lines.last().rect.bottom();
  out.size = QSizeF(w, h);
  return out;
}

int TextLayout::indexAt(const QPointF& p) const {
  for (const TextLine& line : lines) {
    if (p.y() < line.rect.top() || p.y() >= line.rect.bottom()) continue;
    if (p.x() < line.rect.left() || p.x() >= line.rect.left() + line.usedWidth) return -1;
    for (const TextFragment& f : line.fragments) {
      const double fx = line.rect.left() + f.x;
      if (p.x() < fx || p.x() >= fx + f.width) continue;
      if (f.display != source.text().mid(f.start, f.length)) return f.start;  // truncated: its start
      // Walk the graphemes of the fragment.
      auto& m = TextMetrics::shared();
      const auto& runs = source.runs();
      const QFont font = f.run >= 0 && runs[size_t(f.run)].attributes.font ? *runs[size_t(f.run)].attributes.font : m.font(12);
      const double kern = f.run >= 0 && runs[size_t(f.run)].attributes.kern ? *runs[size_t(f.run)].attributes.kern : 0;
      QList<int> g = boundaries(f.display, QTextBoundaryFinder::Grapheme);
      int prev = 0;
      for (int b : g) {
        const double right = fx + m.advance(f.display.left(b), font, kern);
        if (p.x() < right) return f.start + prev;
        prev = b;
      }
      return f.start + f.length - 1;
    }
  }
  return -1;
}

QRectF TextLayout::rectForIndex(int index) const {
  for (const TextLine& line : lines)
    for (const TextFragment& f : line.fragments) {
      if (index < f.start || index >= f.start + f.length) continue;
      auto& m = TextMetrics::shared();
      const auto& runs = source.runs();
      const QFont font = f.run >= 0 && runs[size_t(f.run)].attributes.font ? *runs[size_t(f.run)].attributes.font : m.font(12);
      const double kern = f.run >= 0 && runs[size_t(f.run)].attributes.kern ? *runs[size_t(f.run)].attributes.kern : 0;
      const bool attachment = f.run >= 0 && runs[size_t(f.run)].attributes.attachment;
      const double unit = attachment ? runs[size_t(f.run)].attributes.attachment->bounds.width() : 0;
      const double x0 = attachment ? unit * (index - f.start) : m.advance(f.display.left(index - f.start), font, kern);
      const double x1 = attachment ? x0 + unit : m.advance(f.display.left(index - f.start + 1), font, kern);
      return QRectF(line.rect.left() + f.x + x0, line.rect.top(), x1 - x0, line.rect.height());
    }
  return {};
}

// ---------------------------------------------------------------- drawing

namespace {
// `f` as drawn on the painter's device. The fonts made last are kept (a screen draws a
// handful): a font made anew has its font engine looked up again where it is drawn.
const QFont& fontForDevice(const QFont& f, const QPainter& p, double kern) {
  struct Asked {
    QFont font;
    int dpi = 0;
    double kern = 0;
  };
  thread_local RecentlyMade<Asked, QFont> made;
  const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
  if (const QFont* kept = made.find([&](const Asked& a) { return a.dpi == dpi && a.kern == kern && a.font == f; }))
    return *kept;
  QFont d = f;
  d.setPointSizeF(f.pointSizeF() * 72.0 / (dpi > 0 ? dpi : 72));
  d.setHintingPreference(QFont::PreferNoHinting);
  if (kern != 0) d.setLetterSpacing(QFont::AbsoluteSpacing, kern * 72.0 / (dpi > 0 ? dpi : 72));
  // Made for the device itself: a text laid out for it takes this font as it is, with the
  // font engine it has found, where a font of another resolution is copied for it anew.
  return made.keep(Asked{f, dpi, kern}, p.device() ? QFont(d, p.device()) : d);
}

// A pen of `color` as the painter makes one for a colour, kept for the last colours used:
// each pen made for a colour allocates its data.
const QPen& penFor(const QColor& color) {
  thread_local RecentlyMade<QColor, QPen> made;
  if (const QPen* kept = made.find([&](const QColor& c) { return c == color; })) return *kept;
  return made.keep(color, QPen(color.isValid() ? color : QColor(Qt::black)));
}

void strokeDecoration(QPainter& p, UnderlineStyle style, const QColor& color, double x, double w, double y, double size) {
  if (style == UnderlineStyle::None) return;
  const double thick = std::max(0.5, size / 14.0) * (style == UnderlineStyle::Thick ? 2 : 1);
  if (style == UnderlineStyle::Dotted) {
    for (double dx = 0; dx < w; dx += thick * 2) p.fillRect(QRectF(x + dx, y, std::min(thick, w - dx), thick), color);
    return;
  }
  p.fillRect(QRectF(x, y, w, thick), color);
  if (style == UnderlineStyle::Double) p.fillRect(QRectF(x, y + thick * 2, w, thick), color);
}
}  // namespace

// A fragment's glyphs as the painter would shape them for its text in the device font: the
// shaped line itself, drawn again as it is (turning it into glyph runs to keep cost about
// as much as shaping it).
struct FragmentGlyphs {
  QFont font;  // the fragment's font and kern they were shaped for
  double kern = 0;
  double ascent = 0;  // of the shaped line: its glyphs stand this far below its top
  std::unique_ptr<QTextLayout> shaped;  // one line; null when nothing was shaped
};

struct TextDrawCache {
  std::mutex mutex;
  int dpi = 0;  // of the device the glyphs were shaped for
  bool drawn = false;  // on that device: its later drawings keep the glyphs
  std::vector<std::optional<FragmentGlyphs>> fragments;  // line by line
};

namespace {
// Shaping a fragment anew at every frame was most of drawing a text: the glyphs are kept
// with the layout from its second drawing on. Its first is drawn as the painter draws text,
// shaped for that drawing only: the kept line (a layout of its own, broken into its line)
// costs more to make than that drawing, and a list filling its rows with new texts draws
// most of them once, so keeping their glyphs made every text cost more and kept memory
// that nothing read again. A fragment with tabs is always drawn as the painter draws text
// (its tab stops).
bool keepsGlyphs(const TextFragment& f) { return !f.display.contains(QLatin1Char('\t')); }

FragmentGlyphs shape(const QString& text, const QFont& font, double kern, const QFont& device, QPainter& p) {
  FragmentGlyphs g;
  g.font = font;
  g.kern = kern;
  auto layout = std::make_unique<QTextLayout>(text, device, p.device());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setTextDirection(p.layoutDirection());
  layout->setTextOption(option);
  // Its glyphs stay with it when the line is made (else the line is shaped again to draw).
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) line.setLineWidth(std::numeric_limits<int>::max() / 256.0);
  layout->endLayout();
  if (!line.isValid()) return g;
  g.ascent = line.ascent();
  g.shaped = std::move(layout);
  return g;
}
}  // namespace

void TextMetrics::draw(QPainter& p, const TextLayout& layout, const QPointF& origin, const QColor& defaultColor) const {
  const auto& runs = layout.source.runs();
  const TextAttributes none;
  std::optional<QFont> plainFont;  // for text without a font of its own
  TextDrawCache* cache = layout.drawCache.get();
  std::unique_lock<std::mutex> lock;
  const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
  if (cache) {
    lock = std::unique_lock(cache->mutex);
    if (cache->dpi != dpi) {
      cache->fragments.clear();
      cache->dpi = dpi;
      cache->drawn = false;
    }
  }
  const bool keep = cache && keepsShapedGlyphs() && std::exchange(cache->drawn, true);
  size_t index = 0;
  for (const TextLine& line : layout.lines) {
    for (const TextFragment& f : line.fragments) {
      const size_t slot = index++;
      const TextAttributes& a = f.run >= 0 ? runs[size_t(f.run)].attributes : none;
      if (!a.font && !plainFont) plainFont = this->font(12);
      const QFont& font = a.font ? *a.font : *plainFont;
      const QColor color = a.color ? *a.color : defaultColor;
      const double x = origin.x() + line.rect.left() + f.x;
      const double base = origin.y() + line.baseline - a.baselineOffset.value_or(0);
      if (a.backgroundColor)
        p.fillRect(QRectF(x, origin.y() + line.rect.top(), f.width, line.rect.height()), *a.backgroundColor);
      if (a.attachment) {
        const QRectF b = a.attachment->bounds;
        for (int i = 0; i < f.length; ++i) {
          const QRectF r(x + i * b.width(), base - b.y() - b.height(), b.width(), b.height());
          if (!a.attachment->image.isNull()) p.drawImage(r, a.attachment->image);
        }
        continue;
      }
      const double kern = a.kern.value_or(0);
      // Glyphs under a painter's opacity leave its fast path: the painter blends them span by
      // span and hands larger glyphs to its worker threads, a wake-up for each. In the pen's
      // colour the same coverage takes the path every other text takes.
      const double opacity = p.opacity();
      if (opacity < 1) {
        QColor folded = color.isValid() ? color : QColor(Qt::black);
        folded.setAlphaF(folded.alphaF() * float(opacity));
        p.setPen(penFor(folded));
        p.setOpacity(1);
      } else {
        p.setPen(penFor(color));
      }
      if (keep && keepsGlyphs(f)) {
        if (cache->fragments.size() <= slot) cache->fragments.resize(slot + 1);
        std::optional<FragmentGlyphs>& kept = cache->fragments[slot];
        if (!kept || kept->kern != kern || !(kept->font == font))
          kept = shape(f.display, font, kern, fontForDevice(font, p, kern), p);
        if (kept->shaped) kept->shaped->lineAt(0).draw(&p, QPointF(x, base - kept->ascent));
      } else {
        drawFragment(p, f.display, font, kern, QPointF(x, base));
      }
      if (opacity < 1) p.setOpacity(opacity);
      const double size = font.pointSizeF();
      if (a.underline != UnderlineStyle::None)
        strokeDecoration(p, a.underline, a.underlineColor.value_or(color), x, f.width, base + descent(font) * 0.4, size);
      if (a.strikethrough != UnderlineStyle::None)
        strokeDecoration(p, a.strikethrough, a.strikethroughColor.value_or(color), x, f.width,
                         base - ascent(font) * 0.3, size);
    }
  }
}

void TextMetrics::drawFragment(QPainter& p, const QString& text, const QFont& font, double kern,
                               const QPointF& at) const {
  p.setFont(fontForDevice(font, p, kern));
  p.drawText(at, text);
}

void FixedMetrics::drawFragment(QPainter& p, const QString& text, const QFont& font, double kern,
                                const QPointF& at) const {
  // Letters, digits and the other narrow characters in the monospaced face of the family,
  // whose glyphs are all half an em wide: centred in cells of equal width they stand evenly
  // spaced, where the proportional face would leave "wi f i" with gaps beside each narrow
  // letter.
  const QFont& device = fontForDevice(font, p, 0);
  QFont narrow = device;
  static const bool hasMono = QFontDatabase::hasFamily(QStringLiteral("Noto Sans Mono CJK SC"));
  if (hasMono) narrow.setFamily(QStringLiteral("Noto Sans Mono CJK SC"));
  const QFontMetricsF wideMetrics(device, p.device()), narrowMetrics(narrow, p.device());
  double x = at.x();
  int start = 0;
  for (const int end : boundaries(text, QTextBoundaryFinder::Grapheme)) {
    const QString character = text.mid(start, end - start);
    const double cell = advance(character, font, kern);
    const bool wide = isWide(character.toUcs4().value(0));
    p.setFont(wide ? device : narrow);
    const double drawn = (wide ? wideMetrics : narrowMetrics).horizontalAdvance(character);
    p.drawText(QPointF(x + (cell - drawn) / 2, at.y()), character);
    x += cell;
    start = end;
  }
}

void TextMetrics::drawText(QPainter& p, const QString& text, const QFont& font, const QColor& color,
                           const QPointF& topLeft) const {
  TextAttributes a;
  a.font = font;
  a.color = color;
  draw(p, layout(AttributedString(text, a), TextLayoutOptions()), topLeft, color);
}

// ---------------------------------------------------------------- the bundled fonts

namespace {
const QString kFamily = QStringLiteral("Noto Sans CJK SC");
QString g_family;
std::once_flag g_regularOnce;
std::once_flag g_boldOnce;

// Whether the font database (the system's fonts, or ones added before) already has
// `family` in `weight`. Adding a font file the system already lists makes the font engine
// parse every face of the collection again, which is most of a cold start.
bool databaseHas(const QString& family, int weight) {
  if (!QFontDatabase::hasFamily(family)) return false;
  const QStringList styles = QFontDatabase::styles(family);
  return std::any_of(styles.begin(), styles.end(),
                     [&](const QString& style) { return QFontDatabase::weight(family, style) == weight; });
}

// Adds the bundled file as an application font; true when it holds the family.
bool addBundledFile(const QString& file) {
  const int id = QFontDatabase::addApplicationFont(file);
  if (id < 0) {
    qCWarning(lcFoundation) << "text: cannot load the bundled font" << file;
    return false;
  }
  return QFontDatabase::applicationFontFamilies(id).contains(kFamily);
}

// The regular face: from the system when it has it, else from the bundled file.
void registerFonts() {
  std::call_once(g_regularOnce, [] {
    if (databaseHas(kFamily, QFont::Normal) ||
        addBundledFile(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")))
      g_family = kFamily;
  });
}

// The bold face, on the first bold font asked for.
void registerBoldFont() {
  registerFonts();
  std::call_once(g_boldOnce, [] {
    if (g_family.isEmpty() || databaseHas(kFamily, QFont::Bold)) return;
    addBundledFile(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"));
  });
}

const QPaintDevice* measuringDevice() {
  static QImage device = [] {
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    return img;
  }();
  return &device;
}
}  // namespace

FontTextMetrics::FontTextMetrics() { registerFonts(); }

QString FontTextMetrics::family() {
  registerFonts();
  return g_family;
}

namespace {
// The family's medium face, registered the first time a medium or semibold font is asked
// for (most screens never do, and start-up does not pay for it).
void registerMediumFace() {
  registerFonts();
  static std::once_flag once;
  std::call_once(once, [] {
    const QString file = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc");
    if (g_family.isEmpty() || databaseHas(kFamily, QFont::Medium) || !QFileInfo::exists(file)) return;
    addBundledFile(file);
  });
}
}  // namespace

QFont FontTextMetrics::font(double size, FontWeight weight) const {
  if (weight == FontWeight::Medium || weight == FontWeight::Semibold) registerMediumFace();
  if (weight == FontWeight::Semibold || weight == FontWeight::Bold) registerBoldFont();
  // Every label asks for its font: the fonts made are kept by size and weight, and the
  // copies handed out share one font, which later compares equal at once.
  struct Made {
    double size;
    FontWeight weight;
    QString family;
    QFont font;
  };
  constexpr size_t kFontsKept = 64;
  thread_local std::vector<Made> made;
  const QString& family = g_family;
  for (const Made& m : made)
    if (m.size == size && m.weight == weight && m.family == family) return m.font;
  QFont f(family.isEmpty() ? QStringLiteral("Sans") : family);
  f.setPointSizeF(size);
  // The nearest installed face draws the weight (Qt's matching by weight).
  f.setWeight(qtWeight(weight));
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  if (made.size() == kFontsKept) made.erase(made.begin());
  made.push_back({size, weight, family, f});
  return f;
}

namespace {
// The vertical metrics of the font used last (most measurements repeat one font), read
// once: the font metrics look the font engine up again at every read, and each line of a
// layout reads them three times.
struct VerticalMetrics {
  double ascent = 0, descent = 0;
};
VerticalMetrics metricsFor(const QFont& font) {
  // The fonts read last are kept (a row's labels take turns with a few).
  thread_local RecentlyMade<QFont, VerticalMetrics> read;
  if (const VerticalMetrics* kept = read.find([&](const QFont& f) { return f == font; })) return *kept;
  QFont f = font;
  f.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF fm(f, measuringDevice());
  return read.keep(font, VerticalMetrics{fm.ascent(), fm.descent()});
}
}  // namespace

namespace {
// A kept width: the font, kern and text it was measured for.
struct WidthKey {
  QFont font;
  double kern = 0;
  QString text;
  size_t hash = 0;
  bool operator==(const WidthKey& k) const { return hash == k.hash && kern == k.kern && text == k.text && font == k.font; }
};
struct WidthKeyHash {
  size_t operator()(const WidthKey& k) const { return k.hash; }
};
}  // namespace

double FontTextMetrics::advance(const QString& text, const QFont& font, double kern) const {
  if (text.isEmpty()) return 0;
  // Rows measure the same titles every time a screen opens, and design advances make the
  // font engine load each glyph: widths are kept by font, kern and text. The bundled font
  // is the same for every instance, so the widths are shared by all of them. Only short
  // texts (titles, names, labels) are kept, so the cache stays small whatever it measures.
  constexpr qsizetype kLongestKept = 256;
  if (text.size() > kLongestKept) return prefixAdvances(text, font, kern).last();
  static std::mutex mutex;
  static LruCache<WidthKey, double, WidthKeyHash> widths(2048);
  const WidthKey key{font, kern, text, qHashMulti(0, font, kern, text)};
  {
    std::lock_guard lock(mutex);
    if (const double* width = widths.find(key)) return *width;
  }
  const double width = prefixAdvances(text, font, kern).last();
  std::lock_guard lock(mutex);
  widths.insert(key, width);
  return width;
}

namespace {
// A table from small keys (characters, glyphs) to values, in pages of 256 made when a key
// of theirs is first stored: a lookup is two loads, where a hash took most of a run's
// measuring.
template <typename Value>
class PagedTable {
 public:
  explicit PagedTable(Value missing) : m_missing(missing) {}
  Value find(quint32 key) const {
    const size_t page = key >> 8;
    return page < m_pages.size() && m_pages[page] ? (*m_pages[page])[key & 0xff] : m_missing;
  }
  bool contains(quint32 key) const { return !isMissing(find(key)); }
  void insert(quint32 key, Value value) {
    const size_t page = key >> 8;
    if (page >= m_pages.size()) m_pages.resize(page + 1);
    if (!m_pages[page]) {
      m_pages[page] = std::make_unique<std::array<Value, 256>>();
      m_pages[page]->fill(m_missing);
    }
    Value& slot = (*m_pages[page])[key & 0xff];
    if (isMissing(slot)) ++m_size;
    slot = value;
  }
  qsizetype size() const { return m_size; }
  void clear() {
    m_pages.clear();
    m_size = 0;
  }
  bool isMissing(Value v) const {
    if constexpr (std::is_floating_point_v<Value>) return std::isnan(v);
    else return v == m_missing;
  }

 private:
  Value m_missing;
  std::vector<std::unique_ptr<std::array<Value, 256>>> m_pages;
  qsizetype m_size = 0;
};

constexpr quint32 kNoGlyph = 0xffffffffu;

// The glyph table of a font at its point size in pixels, with the design advances of the
// glyphs measured so far. The font engine loads a glyph's outline to give its advance, at
// every call: a screen of rows measuring its titles again and again spent most of its
// measuring there. A font with a legacy kerning table is measured whole each time, since
// its advances depend on the pairs.
struct FontGlyphs {
  QFont font;
  QRawFont raw;
  bool kerned = false;
  PagedTable<double> advances{std::numeric_limits<double>::quiet_NaN()};
  // The glyph of each character looked up so far: the font engine finds a glyph by itself
  // only for the first few hundred characters and asks the font file for every other one
  // (each Chinese character, at every measuring). A character's glyph does not depend on
  // its neighbours.
  PagedTable<quint32> glyphOf{kNoGlyph};
};

// The fonts measured last, the latest first (a screen uses a handful), per thread.
FontGlyphs& glyphsFor(const QFont& font) {
  constexpr size_t kFontsKept = 8;
  constexpr qsizetype kGlyphsKept = 8192;
  thread_local std::vector<std::unique_ptr<FontGlyphs>> kept;
  auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k->font == font; });
  if (found == kept.end()) {
    auto entry = std::make_unique<FontGlyphs>();
    entry->font = font;
    QFont f = font;
    f.setHintingPreference(QFont::PreferNoHinting);
    entry->raw = QRawFont::fromFont(f);
    entry->raw.setPixelSize(font.pointSizeF());
    entry->kerned = !entry->raw.fontTable("kern").isEmpty();
    if (kept.size() == kFontsKept) kept.pop_back();
    kept.insert(kept.begin(), std::move(entry));
    found = kept.begin();
  } else if (found != kept.begin()) {
    std::rotate(kept.begin(), found, found + 1);
    found = kept.begin();
  }
  FontGlyphs& glyphs = **found;
  if (glyphs.advances.size() > kGlyphsKept) glyphs.advances.clear();
  if (glyphs.glyphOf.size() > kGlyphsKept) glyphs.glyphOf.clear();
  return glyphs;
}

// The glyph of each character of `text` (a surrogate pair is one), as the raw font maps
// the string: the characters not looked up before are mapped by it in one call.
QList<quint32> glyphIndexes(FontGlyphs& font, const QString& text) {
  QList<quint32> out;
  out.reserve(text.size());
  QString missing;
  QList<qsizetype> missingAt;
  const QChar* t = text.constData();
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    char32_t c = t[i].unicode();
    qsizetype units = 1;
    if (t[i].isHighSurrogate() && i + 1 < size && t[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(t[i], t[i + 1]);
      units = 2;
    }
    const quint32 glyph = font.glyphOf.find(c);
    if (glyph != kNoGlyph) {
      out << glyph;
    } else {
      missingAt << out.size();
      missing.append(t + i, units);
      out << 0;
    }
    i += units - 1;
  }
  if (missing.isEmpty()) return out;
  const QList<quint32> found = font.raw.glyphIndexesForString(missing);
  // A character mapped to other than one glyph: the whole text is mapped as it is.
  if (found.size() != missingAt.size()) return font.raw.glyphIndexesForString(text);
  qsizetype at = 0;
  for (qsizetype k = 0; k < missingAt.size(); ++k) {
    const qsizetype index = missingAt[k];
    out[index] = found[k];
    char32_t c = missing.at(at).unicode();
    qsizetype units = 1;
    if (missing.at(at).isHighSurrogate() && at + 1 < missing.size() && missing.at(at + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(missing.at(at), missing.at(at + 1));
      units = 2;
    }
    if (found[k] != kNoGlyph) font.glyphOf.insert(c, found[k]);
    at += units;
  }
  return out;
}

// The design advances of `glyphs`, with pair kerning where the font has it.
QList<QPointF> advancesOf(FontGlyphs& font, const QList<quint32>& glyphs) {
  if (font.kerned) return font.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances);
  QList<quint32> missing;
  QSet<quint32> asked;
  for (quint32 g : glyphs)
    if (!font.advances.contains(g) && !asked.contains(g)) {
      asked.insert(g);
      missing << g;
    }
  if (!missing.isEmpty()) {
    const QList<QPointF> measured = font.raw.advancesForGlyphIndexes(missing, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < missing.size() && i < measured.size(); ++i) font.advances.insert(missing[i], measured[i].x());
  }
  QList<QPointF> out;
  out.reserve(glyphs.size());
  for (quint32 g : glyphs) {
    const double advance = font.advances.find(g);
    out << QPointF(std::isnan(advance) ? 0 : advance, 0);
  }
  return out;
}

// Fills `out` (text.size() + 1 widths) from the glyphs and advances looked up before, in
// one walk; false, with `out` unfinished, at the first character or glyph not met yet.
bool knownPrefixAdvances(const FontGlyphs& font, const QString& text, double kern, double* out) {
  const QChar* t = text.constData();
  const int size = int(text.size());
  double x = 0;
  for (int i = 0; i < size; ++i) {
    char32_t c = t[i].unicode();
    out[i] = x;
    if (QChar::isHighSurrogate(c) && i + 1 < size && t[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(t[i], t[i + 1]);
      out[++i] = x;
    }
    // A zero-width space (what a control character is laid out as) is drawn as nothing,
    // where the font would measure its missing glyph.
    if (c == kZeroWidthSpace) continue;
    const quint32 glyph = font.glyphOf.find(c);
    if (glyph == kNoGlyph) return false;
    const double advance = font.advances.find(glyph);
    if (std::isnan(advance)) return false;
    x += advance;
    x += kern;
  }
  out[size] = x;
  return true;
}
}  // namespace

QList<double> FontTextMetrics::prefixAdvances(const QString& text, const QFont& font, double kern) const {
  // One pass over the glyphs of the whole run: design advances with pair kerning.
  QList<double> result(text.size() + 1, 0.0);
  FontGlyphs& glyphs = glyphsFor(font);
  // Most runs hold only characters measured before.
  if (!glyphs.kerned && knownPrefixAdvances(glyphs, text, kern, result.data())) return result;
  const QList<QPointF> advances = advancesOf(glyphs, glyphIndexes(glyphs, text));
  // One glyph per code point: walk the text, stepping over surrogate pairs. Positions
  // inside a surrogate pair count as its start.
  double* out = result.data();
  const QChar* t = text.constData();
  const QPointF* adv = advances.constData();
  const int size = int(text.size()), glyphCount = int(advances.size());
  double x = 0;
  int g = 0;
  for (int i = 0; i < size; ++i) {
    if (t[i].isLowSurrogate() && i > 0 && t[i - 1].isHighSurrogate()) {
      out[i] = out[i - 1];
      continue;
    }
    out[i] = x;
    if (t[i].unicode() != kZeroWidthSpace) {
      if (g < glyphCount) x += adv[g].x();
      x += kern;
    }
    ++g;
  }
  out[size] = x;
  return result;
}

double FontTextMetrics::ascent(const QFont& font) const { return metricsFor(font).ascent; }
double FontTextMetrics::descent(const QFont& font) const { return metricsFor(font).descent; }
double FontTextMetrics::lineHeight(const QFont& font) const {
  // The height of a line of "reference": ascent plus descent of the font.
  const VerticalMetrics m = metricsFor(font);
  return m.ascent + m.descent;
}

// ---------------------------------------------------------------- fixed metrics

bool FixedMetrics::isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

double FixedMetrics::advance(const QString& text, const QFont& font, double kern) const {
  const double size = font.pointSizeF();
  double w = 0;
  for (char32_t c : text.toUcs4())
    if (c != kZeroWidthSpace) w += (isWide(c) ? size : 0.55 * size) + kern;
  return w;
}

double FixedMetrics::ascent(const QFont& font) const { return font.pointSizeF(); }
double FixedMetrics::descent(const QFont& font) const { return 0.2 * font.pointSizeF(); }
double FixedMetrics::lineHeight(const QFont& font) const { return 1.2 * font.pointSizeF(); }

}  // namespace zq::ui
