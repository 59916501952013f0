#include "reader/text/ZQRTextPaginator.h"

#include <QFont>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>

namespace zq {

std::atomic<int> ZQRTextPaginator::s_layouts{0};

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

// Lays one paragraph out at `width`.
std::unique_ptr<QTextLayout> zqrLayoutParagraph(const ZQRStyledText& text, const ZQRParagraph& p, double width) {
  const ZQRParagraphStyle& style = p.title ? text.titleStyle : text.bodyStyle;
  auto layout = std::make_unique<QTextLayout>(text.text.mid(p.start, p.length), zqrFontOf(style), zqrPointDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setAlignment(style.justify ? Qt::AlignJustify : Qt::AlignLeft);
  option.setUseDesignMetrics(true);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  for (;;) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
  }
  layout->endLayout();
  return layout;
}

// Walks the lines from paragraph `first`, line `firstLine`, placing them on pages of
// `size`; `visit` gets each placed line and whether it starts a new page, and answers
// false to stop.
void zqrWalk(const ZQRStyledText& text, const QSizeF& size, qsizetype first, int firstLine, bool withGlyphs,
             const std::function<bool(ZQRPlacedLine&, bool newPage)>& visit) {
  const double width = std::max(1.0, size.width());
  const double height = std::max(1.0, size.height());
  double y = 0;
  bool pageHasLine = false;
  for (qsizetype pi = first; pi < text.paragraphs.size(); ++pi) {
    const ZQRParagraph& p = text.paragraphs.at(pi);
    const ZQRParagraphStyle& style = p.title ? text.titleStyle : text.bodyStyle;
    auto layout = zqrLayoutParagraph(text, p, width);
    const int count = layout->lineCount();
    for (int li = (pi == first ? firstLine : 0); li < count; ++li) {
      QTextLine line = layout->lineAt(li);
      double before = li == 0 ? style.spacingBefore : style.lineSpacing;
      bool newPage = !pageHasLine;
      if (pageHasLine && y + before + line.height() > height) {
        newPage = true;
        y = 0;
      }
      if (newPage) before = 0;
      y += before;
      ZQRPlacedLine placed;
      placed.start = p.start + line.textStart();
      placed.length = line.textLength();
      placed.position = QPointF(0, y);
      placed.width = line.width();
      placed.naturalWidth = line.naturalTextWidth();
      placed.height = line.height();
      placed.title = p.title;
      placed.lastOfParagraph = li == count - 1;
      if (withGlyphs) {
        line.setPosition(QPointF(0, 0));
        placed.glyphRuns = line.glyphRuns();
      }
      y += line.height();
      pageHasLine = true;
      if (!visit(placed, newPage)) return;
    }
    y += style.spacingAfter;
  }
}

}  // namespace

QList<ZQRPageRange> ZQRTextPaginator::paginate(const ZQRStyledText& text, const QSizeF& size) {
  s_layouts.fetch_add(1);
  QList<ZQRPageRange> pages;
  zqrWalk(text, size, 0, 0, false, [&](ZQRPlacedLine& line, bool newPage) {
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
  // The paragraph holding the page's start, and the line of it that starts there.
  qsizetype pi = 0;
  while (pi + 1 < text.paragraphs.size() && text.paragraphs.at(pi + 1).start <= page.start) ++pi;
  if (pi >= text.paragraphs.size()) return lines;
  int firstLine = 0;
  {
    const ZQRParagraph& p = text.paragraphs.at(pi);
    auto layout = zqrLayoutParagraph(text, p, std::max(1.0, size.width()));
    for (int li = 0; li < layout->lineCount(); ++li) {
      if (p.start + layout->lineAt(li).textStart() <= page.start) firstLine = li;
    }
  }
  const qsizetype end = page.start + page.length;
  zqrWalk(text, size, pi, firstLine, withGlyphs, [&](ZQRPlacedLine& line, bool newPage) {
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
