#include "reader/reading/ui/CTDisplayView.h"

#include <QPainter>

namespace zq {

CTDisplayView::CTDisplayView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setBackgroundColor(Qt::transparent);
  setUserInteractionEnabled(false);
}

void CTDisplayView::setContent(const ZQRStyledText& text, const ZQRPageRange& page) {
  m_text = text;
  m_page = page;
}

void CTDisplayView::setColors(const QColor& title, const QColor& body) {
  m_title = title;
  m_body = body;
  setNeedsDisplay();
}

void CTDisplayView::render() {
  m_lines = ZQRTextPaginator::linesOfPage(m_text, bounds().size(), m_page, true);
  setNeedsDisplay();
}

QString CTDisplayView::visibleText() const {
  QString out;
  for (const ZQRPlacedLine& line : m_lines) out += m_text.text.mid(line.start, line.length);
  return out;
}

void CTDisplayView::drawRect(QPainter& painter, const QRectF& rect) {
  ui::View::drawRect(painter, rect);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const ZQRPlacedLine& line : m_lines) {
    painter.setPen(line.title ? m_title : m_body);
    for (const QGlyphRun& run : line.glyphRuns) painter.drawGlyphRun(line.position, run);
  }
  painter.restore();
}

}  // namespace zq
