#pragma once
// Pages of a styled chapter text. One function lays the text out into a frame and gives
// the pages as UTF-16 ranges of whole lines; the same walk, started at a page's first
// line, gives the lines of that page for drawing (only what the page shows is laid out
// again, which gives the same lines). A paragraph is laid out in bounded runs (a few
// thousand units, cut at a grapheme boundary; a run that stops inside the paragraph drops
// its last line and the next starts there), so a line costs the same in a paragraph of
// any length: breaks between ideographs, Latin words kept whole unless longer than a
// line, never inside a grapheme; every line but a paragraph's last is justified when the
// style says so. Lines are placed by hand: the spacing between lines, before and after
// paragraphs; no line spans two pages, and the spacing before a paragraph is dropped at a
// page's top. Hinting is off and design metrics
// on, so pages are the same in every process.
//
// Reentrant: each call builds its own fonts and layouts; call it from any thread.
#include <QGlyphRun>
#include <QList>
#include <QSizeF>
#include <atomic>
#include <functional>

#include "reader/text/ZQRStyledText.h"

namespace zq {

struct ZQRPageRange {
  qsizetype start = 0;
  qsizetype length = 0;
  bool operator==(const ZQRPageRange& other) const = default;
};

struct ZQRPlacedLine {
  qsizetype start = 0;   // in the styled text
  qsizetype length = 0;
  QPointF position;      // of the line's top left, in the frame
  double width = 0;      // the laid-out width
  double naturalWidth = 0;
  double height = 0;
  bool title = false;
  bool lastOfParagraph = false;
  QList<QGlyphRun> glyphRuns;  // only when asked for
};

class ZQRTextPaginator {
 public:
  ZQRTextPaginator() = delete;

  // Bumped whenever the placing rules change, so that stored pages are laid out again.
  static constexpr int kLayoutVersion = 1;

  // The pages of `text` in a frame of `size`. An empty text has one empty page.
  static QList<ZQRPageRange> paginate(const ZQRStyledText& text, const QSizeF& size);
  // The lines of the page that starts at `page.start`, placed as paginate places them.
  static QList<ZQRPlacedLine> linesOfPage(const ZQRStyledText& text, const QSizeF& size, const ZQRPageRange& page,
                                          bool withGlyphs);
  // The index of the page holding `offset` (the last page for an offset past the end).
  static qsizetype pageIndexOfOffset(const QList<ZQRPageRange>& pages, qsizetype offset);

  // How many times paginate has laid a whole text out (tests of the page file).
  static int layoutCount() { return s_layouts.load(); }
  // How many UTF-16 units all calls have handed to text layouts so far (the work done).
  static qint64 laidOutLength() { return s_laidOut.load(); }

 private:
  static std::atomic<int> s_layouts;
  static std::atomic<qint64> s_laidOut;
};

}  // namespace zq
