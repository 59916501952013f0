/*
 * Draws a centred column of titles and turns a touch's height into a title index. Drawing and hit
 * testing share the same entry height and top offset, so the title picked is the one drawn under
 * the finger. A touch starts tracking, which swaps the background colour and reports titles
 * through onSelect until the touch ends or is cancelled.
 */
#include "platform/ui/TableViewIndex.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zq::ui {

TableViewIndex::TableViewIndex(QObject* parent) : View(parent) {
  setOpaque(false);
  // It refuses the table's pan, so its touches need no delay to tell a scroll apart.
  associated().set<bool>("zq.touchesNeverDelayed", true);
}

void TableViewIndex::setTitles(const QStringList& titles) {
  m_titles = titles;
  setNeedsDisplay();
}

void TableViewIndex::setTextColor(const QColor& color) {
  m_textColor = color;
  setNeedsDisplay();
}

void TableViewIndex::setIndexBackgroundColor(const QColor& color) {
  m_background = color;
  // While a finger is down the tracking colour shows; the new one waits in m_background for
  // endTracking.
  if (!m_isTracking) setBackgroundColor(color);
}

void TableViewIndex::setTrackingBackgroundColor(const QColor& color) {
  m_tracking = color;
  if (m_isTracking) setBackgroundColor(color);
}

double TableViewIndex::preferredWidth() const {
  const QFont font = TextMetrics::shared().font(kFontSize, true);
  double widest = 0;
  for (const QString& t : m_titles) widest = std::max(widest, TextMetrics::shared().singleLineSize(t, font).width());
  // The 6 leaves 3 free on each side of the widest title.
  return std::max(kMinimumWidth, widest + 6);
}

double TableViewIndex::entryHeight() const {
  if (m_titles.isEmpty()) return 0;
  // Entries shrink to fit but never grow past the maximum: 26 titles get 10 each in a height of
  // 260, and 15 each in 400.
  return std::min(kMaximumEntryHeight, bounds().height() / double(m_titles.size()));
}

QRectF TableViewIndex::rectForEntry(int index) const {
  if (index < 0 || index >= m_titles.size()) return {};
  const double h = entryHeight();
  // Half of the unused height goes above the titles: 26 entries of 15 in 400 leave 10, so the
  // first starts at 5.
  const double top = (bounds().height() - h * double(m_titles.size())) / 2;
  return QRectF(0, top + h * index, bounds().width(), h);
}

int TableViewIndex::entryAtY(double y) const {
  const double h = entryHeight();
  // No titles or no height: there is nothing to pick, and the division below needs a positive
  // height.
  if (h <= 0) return -1;
  const double top = (bounds().height() - h * double(m_titles.size())) / 2;
  const int i = int(std::floor((y - top) / h));
  // A finger dragged past either end keeps the first or last title.
  return std::clamp(i, 0, int(m_titles.size()) - 1);
}

void TableViewIndex::drawRect(QPainter& p, const QRectF&) {
  const QFont font = TextMetrics::shared().font(kFontSize, true);
  for (int i = 0; i < m_titles.size(); ++i) {
    const QRectF r = rectForEntry(i);
    const QSizeF size = TextMetrics::shared().singleLineSize(m_titles[i], font);
    const QPointF topLeft(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2);
    TextMetrics::shared().drawText(p, m_titles[i], font, m_textColor, topLeft);
  }
}

bool TableViewIndex::gestureRecognizerShouldBegin(GestureRecognizer* recognizer) {
  // The table's pan, swipe and long press stay off a finger on the index.
  return recognizer->view() == this;
}

void TableViewIndex::track(const TouchSet& touches) {
  if (touches.isEmpty()) return;
  const int i = entryAtY(touches.first()->locationInView(this).y());
  // Moves within one title report nothing new.
  if (i < 0 || i == m_last) return;
  m_last = i;
  if (onSelect) onSelect(i);
}

void TableViewIndex::touchesBegan(const TouchSet& touches, TouchEvent*) {
  m_isTracking = true;
  // With no last title, the first touch reports even the title picked last time.
  m_last = -1;
  setBackgroundColor(m_tracking);
  track(touches);
}

void TableViewIndex::touchesMoved(const TouchSet& touches, TouchEvent*) {
  if (m_isTracking) track(touches);
}

void TableViewIndex::endTracking() {
  m_isTracking = false;
  m_last = -1;
  setBackgroundColor(m_background);
}

void TableViewIndex::touchesEnded(const TouchSet&, TouchEvent*) { endTracking(); }
void TableViewIndex::touchesCancelled(const TouchSet&, TouchEvent*) { endTracking(); }

}  // namespace zq::ui
