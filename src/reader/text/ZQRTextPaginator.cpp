#include "reader/text/ZQRTextPaginator.h"

#include "platform/ui/TextMetrics.h"

#include <QFont>
#include <QImage>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>

namespace zq {

std::atomic<int> ZQRTextPaginator::s_layouts{0};
std::atomic<qint64> ZQRTextPaginator::s_laidOut{0};

namespace {

// Layout units are the view layer's points: the layouts are made for a device of 72 dots
// per inch, where a point is one unit.
QPaintDevice* zqrPointDevice() {
  thread_local QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return &device;
}

QFont zqrFontOf(const ZQRParagraphStyle& style) {
  QFont font(style.family.isEmpty() ? QStringLiteral("Sans") : style.family);
  font.setPointSizeF(style.fontSize);
  font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

// A paragraph is laid out in runs of at most this many UTF-16 units, so that one line
// costs the same in a paragraph of any length (a layout's cost grows faster than its text
// where nothing breaks it, as in a long unbroken Latin run).
constexpr qsizetype kZQRRunLength = 2048;
// How far back from a run's cut a grapheme boundary is looked for.
constexpr qsizetype kZQRBoundaryWindow = 128;

// The end of a run of paragraph `p` that starts at `from`: the paragraph's end when it is
// near, else a grapheme boundary at most kZQRRunLength after `from`.
qsizetype zqrRunEnd(const QString& text, const ZQRParagraph& p, qsizetype from) {
  const qsizetype paragraphEnd = p.start + p.length;
  qsizetype end = from + kZQRRunLength;
  if (end >= paragraphEnd) return paragraphEnd;
  // The boundaries of a window before the cut (and a few units after it, for the cluster
  // that the cut may fall in).
  const qsizetype windowStart = std::max(from, end - kZQRBoundaryWindow);
  const qsizetype windowEnd = std::min(paragraphEnd, end + 8);
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData() + windowStart,
                                windowEnd - windowStart);
  graphemes.setPosition(end - windowStart);
  qsizetype boundary = graphemes.isAtBoundary() ? graphemes.position() : graphemes.toPreviousBoundary();
  if (boundary > 0) return windowStart + boundary;
  // One cluster longer than the window (hostile text): cut it, never inside a surrogate pair.
  if (text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate()) --end;
  return end;
}

// One run of a paragraph laid out at a width: `lines` of its layout are kept (a run that
// stops before the paragraph's end drops its last line, which the cut may have shortened;
// the next run starts there, so the lines are those of the whole paragraph).
struct ZQRRun {
  std::unique_ptr<QTextLayout> layout;
  qsizetype start = 0;  // in the styled text
  qsizetype next = 0;   // where the next run starts
  int lines = 0;
  bool endsParagraph = false;
};

ZQRRun zqrLayoutRun(const ZQRStyledText& text, const ZQRParagraph& p, qsizetype from, double width,
                    std::atomic<qint64>& laidOut) {
  const ZQRParagraphStyle& style = p.title ? text.titleStyle : text.bodyStyle;
  const qsizetype paragraphEnd = p.start + p.length;
  const qsizetype end = zqrRunEnd(text.text, p, from);
  laidOut.fetch_add(end - from, std::memory_order_relaxed);
  ZQRRun run;
  run.start = from;
  run.layout = std::make_unique<QTextLayout>(text.text.mid(from, end - from), zqrFontOf(style), zqrPointDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Justified lines are spread by zqrJustifiedRuns; the breaks do not depend on it.
  option.setAlignment(Qt::AlignLeft);
  option.setUseDesignMetrics(true);
  run.layout->setTextOption(option);
  run.layout->setCacheEnabled(true);
  run.layout->beginLayout();
  for (;;) {
    QTextLine line = run.layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
  }
  run.layout->endLayout();
  const int count = run.layout->lineCount();
  run.endsParagraph = end >= paragraphEnd;
  if (run.endsParagraph || count <= 1) {
    run.lines = count;
    run.next = end;
  } else {
    run.lines = count - 1;
    run.next = from + run.layout->lineAt(count - 1).textStart();
  }
  if (run.next >= paragraphEnd) run.endsParagraph = true;
  return run;
}

// The glyphs of a justified line. The slack goes, in equal shares, into the places where a
// typesetter opens a mixed line: each gap beside a wide character and each space between
// words; letters of a Latin word stay together. A line with fewer than two such places (a
// lone space between two long words) stays ragged rather than tear one gap open.
QList<QGlyphRun> zqrJustifiedRuns(const QTextLine& line, const QString& text) {
  const int from = line.textStart();
  int end = from + line.textLength();
  while (end > from && text.at(end - 1).isSpace() && text.at(end - 1) != QChar(0x3000)) --end;
  const double slack = line.width() - line.naturalTextWidth();
  if (slack <= 0.01 || end <= from) return line.glyphRuns();
  // Grapheme cluster starts of the line's text, then the places that open.
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData() + from, end - from);
  QList<int> starts;
  for (qsizetype at = 0; at >= 0 && at < end - from; at = clusters.toNextBoundary()) starts.append(from + int(at));
  auto firstOf = [&](int at) -> char32_t {
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
      return QChar::surrogateToUcs4(c, text.at(at + 1));
    return c.unicode();
  };
  QList<int> opens;  // the cluster starts before which the line opens
  for (qsizetype i = 1; i < starts.size(); ++i)
    if (ui::justificationOpensBetween(firstOf(int(starts.at(i - 1))), firstOf(int(starts.at(i)))))
      opens.append(starts.at(i));
  if (opens.size() < 2) return line.glyphRuns();
  const double share = slack / double(opens.size());
  QList<QGlyphRun> runs;
  int segmentStart = from;
  for (qsizetype i = 0; i <= opens.size(); ++i) {
    const int segmentEnd = i < opens.size() ? opens.at(i) : end;
    for (QGlyphRun run : line.glyphRuns(segmentStart, segmentEnd - segmentStart)) {
      if (i > 0) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.rx() += share * double(i);
        run.setPositions(positions);
      }
      runs.append(run);
    }
    segmentStart = segmentEnd;
  }
  return runs;
}

// Walks the lines from offset `from` (a paragraph's start or a line's start, inside
// paragraph `first`), placing them on pages of `size`; `visit` gets each placed line and
// whether it starts a new page, and answers false to stop. Runs are laid out as the walk
// reaches them, so a walk that stops early lays out only what it visited.
void zqrWalk(const ZQRStyledText& text, const QSizeF& size, qsizetype first, qsizetype from, bool withGlyphs,
             std::atomic<qint64>& laidOut, const std::function<bool(ZQRPlacedLine&, bool newPage)>& visit) {
  const double width = std::max(1.0, size.width());
  const double height = std::max(1.0, size.height());
  double y = 0;
  bool pageHasLine = false;
  for (qsizetype pi = first; pi < text.paragraphs.size(); ++pi) {
    const ZQRParagraph& p = text.paragraphs.at(pi);
    const ZQRParagraphStyle& style = p.title ? text.titleStyle : text.bodyStyle;
    qsizetype at = pi == first ? std::clamp(from, p.start, p.start + p.length) : p.start;
    bool paragraphDone = false;
    while (!paragraphDone) {
      ZQRRun run = zqrLayoutRun(text, p, at, width, laidOut);
      for (int li = 0; li < run.lines; ++li) {
        QTextLine line = run.layout->lineAt(li);
        const bool firstOfParagraph = run.start == p.start && li == 0;
        double before = firstOfParagraph ? style.spacingBefore : style.lineSpacing;
        bool newPage = !pageHasLine;
        if (pageHasLine && y + before + line.height() > height) {
          newPage = true;
          y = 0;
        }
        if (newPage) before = 0;
        y += before;
        ZQRPlacedLine placed;
        placed.start = run.start + line.textStart();
        placed.length = line.textLength();
        placed.position = QPointF(0, y);
        placed.width = line.width();
        placed.naturalWidth = line.naturalTextWidth();
        placed.height = line.height();
        placed.title = p.title;
        placed.lastOfParagraph = run.endsParagraph && li == run.lines - 1;
        if (withGlyphs) {
          line.setPosition(QPointF(0, 0));
          placed.glyphRuns = style.justify && !placed.lastOfParagraph ? zqrJustifiedRuns(line, run.layout->text())
                                                                    : line.glyphRuns();
        }
        y += line.height();
        pageHasLine = true;
        if (!visit(placed, newPage)) return;
      }
      paragraphDone = run.endsParagraph || run.next <= at;
      at = run.next;
    }
    y += style.spacingAfter;
  }
}

}  // namespace

QList<ZQRPageRange> ZQRTextPaginator::paginate(const ZQRStyledText& text, const QSizeF& size) {
  s_layouts.fetch_add(1);
  QList<ZQRPageRange> pages;
  zqrWalk(text, size, 0, 0, false, s_laidOut, [&](ZQRPlacedLine& line, bool newPage) {
    if (newPage || pages.isEmpty()) pages.append({line.start, 0});
    ZQRPageRange& page = pages.last();
    page.length = line.start + line.length - page.start;
    return true;
  });
  if (pages.isEmpty()) pages.append({0, 0});
  return pages;
}

QList<ZQRPlacedLine> ZQRTextPaginator::linesOfPage(const ZQRStyledText& text, const QSizeF& size,
                                                   const ZQRPageRange& page, bool withGlyphs) {
  QList<ZQRPlacedLine> lines;
  if (page.length <= 0) return lines;
  // The paragraph holding the page's start; the page starts on one of its lines, where
  // the walk starts laying out.
  const auto after = std::upper_bound(text.paragraphs.cbegin(), text.paragraphs.cend(), page.start,
                                      [](qsizetype offset, const ZQRParagraph& p) { return offset < p.start; });
  if (text.paragraphs.isEmpty()) return lines;
  const qsizetype pi = std::max<qsizetype>(0, (after - text.paragraphs.cbegin()) - 1);
  const qsizetype end = page.start + page.length;
  zqrWalk(text, size, pi, page.start, withGlyphs, s_laidOut, [&](ZQRPlacedLine& line, bool newPage) {
    if (line.start >= end || (newPage && !lines.isEmpty())) return false;
    lines.append(std::move(line));
    return true;
  });
  return lines;
}

qsizetype ZQRTextPaginator::pageIndexOfOffset(const QList<ZQRPageRange>& pages, qsizetype offset) {
  for (qsizetype i = 0; i < pages.size(); ++i) {
    if (offset < pages.at(i).start + pages.at(i).length) return i;
  }
  return std::max<qsizetype>(0, pages.size() - 1);
}

}  // namespace zq
