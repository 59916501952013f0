/*
 * Keeps the layout of a page apart from its painting. New content only drops the layout mark,
 * `render` rebuilds the lines when the mark is gone or the size has changed, and painting replays
 * the stored glyph runs. A caller therefore follows `setContent` with `render`. Colours are
 * applied while painting, so changing them needs a repaint but no new layout.
 */
#include "reader/reading/ui/CTDisplayView.h"

#include "widgets/ui/ZQAppStyle.h"

#include <QPainter>

namespace zq {

CTDisplayView::CTDisplayView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setBackgroundColor(style::kClear);
  setUserInteractionEnabled(false);
}

void CTDisplayView::setContent(const ZQRStyledText& text, const ZQRPageRange& page) {
  // The same text (shared, not copied) in the same look on the same page keeps its lines.
  const bool same = text.text.constData() == m_text.text.constData() && text.text.size() == m_text.text.size() &&
                    text.paragraphs.size() == m_text.paragraphs.size() && text.titleStyle == m_text.titleStyle &&
                    text.bodyStyle == m_text.bodyStyle && page == m_page;
  // Equal characters in a different buffer count as new content: the pointer test is cheap and
  // errs towards laying out again.
  if (same) return;
  m_text = text;
  m_page = page;
  // Without this reset `render` would see an unchanged size and keep the previous page's lines.
  m_laidOut.reset();
}

void CTDisplayView::setColors(const QColor& title, const QColor& body) {
  m_title = title;
  m_body = body;
  setNeedsDisplay();
}

void CTDisplayView::render() {
  const QSizeF size = bounds().size();
  if (m_laidOut && *m_laidOut == size) return;
  m_lines = ZQRTextPaginator::linesOfPage(m_text, size, m_page, true);
  m_laidOut = size;
  setNeedsDisplay();
}

QString CTDisplayView::visibleText() const {
  QString out;
  // Line starts and lengths are offsets into the whole text, not into the page.
  for (const ZQRPlacedLine& line : m_lines) out += m_text.text.mid(line.start, line.length);
  return out;
}

void CTDisplayView::drawRect(QPainter& painter, const QRectF& rect) {
  ui::View::drawRect(painter, rect);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const ZQRPlacedLine& line : m_lines) {
    // The pen gives glyph runs their colour, so it is set per line before the runs are drawn.
    painter.setPen(line.title ? m_title : m_body);
    for (const QGlyphRun& run : line.glyphRuns) painter.drawGlyphRun(line.position, run);
  }
  painter.restore();
}

}  // namespace zq
