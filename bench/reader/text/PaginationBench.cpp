// The e-book reader's pages of a 100,000-character chapter: the chapter's text set as the
// reader sets it (its title and paragraphs, the reader's default title and body looks) and
// paginated into the reader's page box; against bare QTextLayouts over the same text and
// box (one per paragraph, the same placing rules: spacing between lines and before and
// after paragraphs, none before a page's first line, no line across two pages; the
// floor). Before timing, both sides must give the same page breaks.
// A page turn: the next page laid out and drawn as the reader's page view draws it,
// against the same page's paragraphs laid out with QTextLayout and their lines drawn with
// QPainter; both pages must have the same pixels.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/text/ZQRStyledText.h"
#include "reader/text/ZQRTextPaginator.h"
#include "support/FloorFrame.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"

namespace {

using namespace zq;

constexpr int kLetters = 100000;
const QSizeF kPageBox(335, 575);  // the reader's text frame on a 375 × 667 phone
constexpr double kScale = 2;
constexpr int kTurnedPage = 40;   // a page in the middle of the chapter

// Paragraphs of 60 to 400 characters: ideographs and punctuation, now and then a Latin word
// or a number, indented with ideographic spaces as the sources are.
const QString& chapterBody() {
  static const QString body = [] {
    const QString sentences[] = {
        QStringLiteral("雨后的港口弥漫着潮湿的气息，码头上的灯一盏接一盏地亮起来。"),
        QStringLiteral("他把那封信又读了一遍，信纸的边角已经被手指磨得发软。"),
        QStringLiteral("“你还记得那年冬天吗？”她问，声音轻得像是怕惊动了什么。"),
        QStringLiteral("船票上印着 Harbour Line 的字样，日期是 1987 年 11 月 3 日。"),
        QStringLiteral("风从海面上吹来，带着盐和铁锈的味道，吹乱了他额前的头发。"),
        QStringLiteral("没有人知道灯塔的守夜人去了哪里，只留下一本写满数字的笔记。"),
    };
    QString text;
    quint32 seed = 7;
    while (text.size() < kLetters) {
      seed = seed * 1103515245u + 12345u;
      const int length = 60 + int((seed >> 8) % 340);
      QString paragraph = QStringLiteral("\u3000\u3000");
      while (paragraph.size() < length) {
        seed = seed * 1103515245u + 12345u;
        paragraph += sentences[(seed >> 10) % 6];
      }
      text += paragraph + QLatin1Char('\n');
    }
    text.truncate(kLetters);
    return text;
  }();
  return body;
}

const QString kTitle = QStringLiteral("第十二章 雾港来信");

// The reader's default looks: 18-point body, justified, and its 22-point bold title.
ZQRParagraphStyle titleStyle() {
  ZQRParagraphStyle s;
  s.family = ui::TextMetrics::shared().font(18).family();
  s.fontSize = 22;
  s.bold = true;
  s.spacingBefore = 2;
  s.spacingAfter = 9;
  s.lineSpacing = 10.8;
  return s;
}
ZQRParagraphStyle bodyStyle() {
  ZQRParagraphStyle s;
  s.family = titleStyle().family;
  s.fontSize = 18;
  s.lineSpacing = 9;
  s.spacingBefore = 12.6;
  s.justify = true;
  return s;
}

// ---- ours ----

[[gnu::noinline]] QList<ZQRPageRange> oursPaginate() {
  const ZQRStyledText text = ZQRStyledText::make(kTitle, chapterBody(), titleStyle(), bodyStyle());
  return ZQRTextPaginator::paginate(text, kPageBox);
}

void BM_Paginate100k_Ours(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(oursPaginate().size());
}

// ---- the floor ----

struct FloorStyle {
  explicit FloorStyle(const ZQRParagraphStyle& s) : style(s), font(s.family) {
    font.setPointSizeF(s.fontSize);
    font.setWeight(s.bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lines are laid out ragged and justified when drawn (floorJustified).
    option.setAlignment(Qt::AlignLeft);
    option.setUseDesignMetrics(true);
  }
  ZQRParagraphStyle style;
  QFont font;
  QTextOption option;
};

struct FloorParagraph {
  qsizetype start = 0;
  QString text;
  bool title = false;
};

struct FloorChapter {
  QString text;
  std::vector<FloorParagraph> paragraphs;
};

// The title and the body's lines without their indentation, blank lines left out, joined
// by "\n".
FloorChapter floorChapter(const QString& title, const QString& body) {
  FloorChapter chapter;
  const auto add = [&](QString paragraph, bool isTitle) {
    if (!chapter.text.isEmpty()) chapter.text += QLatin1Char('\n');
    chapter.paragraphs.push_back({chapter.text.size(), paragraph, isTitle});
    chapter.text += paragraph;
  };
  add(title.simplified(), true);
  for (const QString& line : body.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) add(trimmed, false);
  }
  return chapter;
}

std::unique_ptr<QTextLayout> floorLayout(const FloorParagraph& p, const FloorStyle& look) {
  auto layout = std::make_unique<QTextLayout>(p.text, look.font, zq::bench::floorMeasuringDevice());
  layout->setTextOption(look.option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
    line.setLineWidth(kPageBox.width());
  layout->endLayout();
  return layout;
}

// Places the lines from paragraph `first`, line `firstLine` on; `visit(paragraph, line, y,
// newPage, last)` (`last`: the paragraph's last line) answers false to stop.
template <typename Visit>
void floorPlace(const FloorChapter& chapter, const FloorStyle& title, const FloorStyle& body, size_t first,
                int firstLine, Visit visit) {
  double y = 0;
  bool pageHasLine = false;
  for (size_t pi = first; pi < chapter.paragraphs.size(); ++pi) {
    const FloorParagraph& p = chapter.paragraphs[pi];
    const FloorStyle& look = p.title ? title : body;
    const auto layout = floorLayout(p, look);
    for (int li = pi == first ? firstLine : 0; li < layout->lineCount(); ++li) {
      QTextLine line = layout->lineAt(li);
      double before = li == 0 ? look.style.spacingBefore : look.style.lineSpacing;
      bool newPage = !pageHasLine;
      if (pageHasLine && y + before + line.height() > kPageBox.height()) {
        newPage = true;
        y = 0;
      }
      if (newPage) before = 0;
      y += before;
      if (!visit(p, line, y, newPage, li == layout->lineCount() - 1)) return;
      y += line.height();
      pageHasLine = true;
    }
    y += look.style.spacingAfter;
  }
}

[[gnu::noinline]] QList<ZQRPageRange> floorPaginate(const FloorStyle& title, const FloorStyle& body) {
  const FloorChapter chapter = floorChapter(kTitle, chapterBody());
  QList<ZQRPageRange> pages;
  floorPlace(chapter, title, body, 0, 0, [&](const FloorParagraph& p, const QTextLine& line, double, bool newPage, bool) {
    const qsizetype start = p.start + line.textStart();
    if (newPage) pages.append({start, 0});
    pages.last().length = start + line.textLength() - pages.last().start;
    return true;
  });
  return pages;
}

void BM_Paginate100k_Floor(benchmark::State& state) {
  const FloorStyle title(titleStyle()), body(bodyStyle());
  for (auto _ : state) benchmark::DoNotOptimize(floorPaginate(title, body).size());
}

// ---- a page turn ----

// Characters set on the em grid (ideographs, kana, hangul, full-width forms, the
// punctuation of Chinese text, emoji).
bool floorIsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x2014 || c == 0x2026 ||
         (c >= 0x2018 && c <= 0x201D);
}

// A justified line's glyphs, as a typesetter opens a mixed line: the slack in equal shares
// into each gap beside a wide character and each space between words (a line with fewer
// than two such places stays ragged).
QList<QGlyphRun> floorJustified(const QTextLine& line, const QString& text) {
  const int from = line.textStart();
  int end = from + line.textLength();
  while (end > from && text.at(end - 1).isSpace() && text.at(end - 1) != QChar(0x3000)) --end;
  const double slack = line.width() - line.naturalTextWidth();
  if (slack <= 0.01 || end <= from) return line.glyphRuns();
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.constData() + from, end - from);
  QList<int> starts;
  for (qsizetype at = 0; at >= 0 && at < end - from; at = clusters.toNextBoundary()) starts.append(from + int(at));
  const auto first = [&](int at) -> char32_t {
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
      return QChar::surrogateToUcs4(c, text.at(at + 1));
    return c.unicode();
  };
  const auto space = [](char32_t c) { return c != 0x3000 && QChar::isSpace(c); };
  QList<int> opens;
  for (qsizetype i = 1; i < starts.size(); ++i) {
    const char32_t before = first(starts.at(i - 1)), after = first(starts.at(i));
    if (space(before) || (!space(after) && (floorIsWide(before) || floorIsWide(after)))) opens.append(starts.at(i));
  }
  if (opens.size() < 2) return line.glyphRuns();
  const double share = slack / double(opens.size());
  QList<QGlyphRun> runs;
  int segment = from;
  for (qsizetype i = 0; i <= opens.size(); ++i) {
    const int segmentEnd = i < opens.size() ? opens.at(i) : end;
    for (QGlyphRun run : line.glyphRuns(segment, segmentEnd - segment)) {
      QList<QPointF> positions = run.positions();
      for (QPointF& at : positions) at.rx() += share * double(i);
      run.setPositions(positions);
      runs.append(run);
    }
    segment = segmentEnd;
  }
  return runs;
}

const ZQRStyledText& styledChapter() {
  static const ZQRStyledText text = ZQRStyledText::make(kTitle, chapterBody(), titleStyle(), bodyStyle());
  return text;
}
const QList<ZQRPageRange>& chapterPages() {
  static const QList<ZQRPageRange> pages = ZQRTextPaginator::paginate(styledChapter(), kPageBox);
  return pages;
}

const QColor kInk(0x33, 0x33, 0x33);

// The next page set on the page view, laid out and drawn.
[[gnu::noinline]] QImage oursTurn(CTDisplayView& view, int page) {
  view.setContent(styledChapter(), chapterPages().at(page));
  view.render();
  return ui::renderView(&view, kScale, false);
}

void BM_PageTurn_Ours(benchmark::State& state) {
  CTDisplayView view(QRectF(QPointF(0, 0), kPageBox));
  view.setColors(kInk, kInk);
  int page = kTurnedPage;
  for (auto _ : state) {
    const QImage frame = oursTurn(view, page);
    benchmark::DoNotOptimize(frame.constBits());
    page = page == kTurnedPage ? kTurnedPage + 1 : kTurnedPage;
  }
}

// The page's paragraphs from the one holding its start (laid out once more to find the
// line the page starts with), laid out with QTextLayout, and the page's lines drawn where
// the placing rules put them.
[[gnu::noinline]] QImage floorTurn(const FloorChapter& chapter, const FloorStyle& title, const FloorStyle& body, const ZQRPageRange& page) {
  QImage frame(int(kPageBox.width() * kScale), int(kPageBox.height() * kScale), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  painter.scale(kScale, kScale);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(kInk);
  size_t first = 0;
  while (first + 1 < chapter.paragraphs.size() && chapter.paragraphs[first + 1].start <= page.start) ++first;
  int firstLine = 0;
  {
    const FloorParagraph& p = chapter.paragraphs[first];
    const auto layout = floorLayout(p, p.title ? title : body);
    for (int li = 0; li < layout->lineCount(); ++li)
      if (p.start + layout->lineAt(li).textStart() <= page.start) firstLine = li;
  }
  const qsizetype end = page.start + page.length;
  bool drawing = false;
  floorPlace(chapter, title, body, first, firstLine,
             [&](const FloorParagraph& p, const QTextLine& line, double y, bool newPage, bool last) {
               if (p.start + line.textStart() >= end || (newPage && drawing)) return false;
               drawing = true;
               const QList<QGlyphRun> runs =
                   !p.title && body.style.justify && !last ? floorJustified(line, p.text) : line.glyphRuns();
               for (const QGlyphRun& run : runs) painter.drawGlyphRun(QPointF(0, y) - line.position(), run);
               return true;
             });
  painter.end();
  return frame;
}

void BM_PageTurn_Floor(benchmark::State& state) {
  const FloorChapter chapter = floorChapter(kTitle, chapterBody());
  const FloorStyle title(titleStyle()), body(bodyStyle());
  int page = kTurnedPage;
  for (auto _ : state) {
    const QImage frame = floorTurn(chapter, title, body, chapterPages().at(page));
    benchmark::DoNotOptimize(frame.constBits());
    page = page == kTurnedPage ? kTurnedPage + 1 : kTurnedPage;
  }
}

BENCHMARK(BM_Paginate100k_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Paginate100k_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PageTurn_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PageTurn_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

QString check() {
  const FloorStyle title(titleStyle()), body(bodyStyle());
  const QList<ZQRPageRange> ours = oursPaginate(), floor = floorPaginate(title, body);
  qsizetype differing = -1;
  for (qsizetype i = 0; i < std::min(ours.size(), floor.size()); ++i)
    if (!(ours.at(i) == floor.at(i))) {
      differing = i;
      break;
    }
  std::printf("pages of %d characters: ours %lld, floor %lld%s\n", kLetters, static_cast<long long>(ours.size()),
              static_cast<long long>(floor.size()),
              differing < 0 ? ", the same breaks" : qPrintable(QStringLiteral(", the breaks differ from page %1").arg(differing)));
  if (ours.size() < kTurnedPage + 2 || ours != floor) return QStringLiteral("the two sides broke the pages differently");
  const FloorChapter chapter = floorChapter(kTitle, chapterBody());
  CTDisplayView view(QRectF(QPointF(0, 0), kPageBox));
  view.setColors(kInk, kInk);
  for (int page : {kTurnedPage, kTurnedPage + 1}) {
    const QImage a = oursTurn(view, page), b = floorTurn(chapter, title, body, chapterPages().at(page));
    const QString label = QStringLiteral("page %1").arg(page + 1);
    if (!bench::sameScreen(qPrintable(label), a, b, 0.002))
      return QStringLiteral("the two sides drew %1 differently").arg(label);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(argc, argv, check,
                                             {{"pagination of a 100,000-character chapter / QTextLayout",
                                               "BM_Paginate100k_Ours", "BM_Paginate100k_Floor"},
                                              {"page turn / QTextLayout + QPainter", "BM_PageTurn_Ours",
                                               "BM_PageTurn_Floor"}});
}
