#include "platform/ui/PageControl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zq::ui {

namespace {
constexpr double kDot = 7;
constexpr double kGap = 9;
}

PageControl::PageControl(QObject* parent) : Control(parent) { setOpaque(false); }

void PageControl::setNumberOfPages(int pages) {
  m_pages = std::max(0, pages);
  if (m_current.get() >= m_pages) setCurrentPage(std::max(0, m_pages - 1));
  setHidden(m_hidesForSingle && m_pages <= 1);
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  const int p = std::clamp(page, 0, std::max(0, m_pages - 1));
  m_current.set(p);
  m_displayed = p;
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool on) {
  m_hidesForSingle = on;
  setHidden(on && m_pages <= 1);
}

void PageControl::updateCurrentPageDisplay() {
  m_displayed = m_current.get();
  setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const QColor& c) {
  m_dot = c;
  setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& c) {
  m_currentDot = c;
  setNeedsDisplay();
}

QSizeF PageControl::sizeForNumberOfPages(int pages) {
  return {pages <= 0 ? 0 : pages * kDot + (pages - 1) * kGap, 37};
}

QRectF PageControl::dotRect(int index) const {
  const QRectF b = bounds();
  const double total = sizeForNumberOfPages(m_pages).width();
  const double x0 = b.x() + (b.width() - total) / 2;
  return QRectF(x0 + index * (kDot + kGap), b.y() + (b.height() - kDot) / 2, kDot, kDot);
}

void PageControl::drawRect(QPainter& p, const QRectF& rect) {
  // Only the dots inside the bounds and the rect being drawn: thousands of pages put most
  // of their dots far outside the control (a picture dot may stand out of its rect by a
  // dot's width on each side, so those just outside count too).
  // Only the horizontal extent counts: dots may stand above or below a low control.
  double left = bounds().left(), right = bounds().right();
  if (rect.width() > 0) {
    left = std::max(left, rect.left());
    right = std::min(right, rect.right());
  }
  if (p.hasClipping()) {
    const QRectF clip = p.clipBoundingRect();
    left = std::max(left, clip.left());
    right = std::min(right, clip.right());
  }
  if (m_pages <= 0 || right < left) return;
  const double x0 = dotRect(0).x();
  const double pitch = kDot + kGap;
  const double lastIndex = m_pages - 1;
  const int first = int(std::clamp(std::ceil((left - x0 - 2 * kDot) / pitch), 0.0, lastIndex));
  const int last = int(std::clamp(std::floor((right - x0 + kDot) / pitch), 0.0, lastIndex));
  for (int i = first; i <= last; ++i) drawDot(p, dotRect(i), i, i == m_displayed);
}

void PageControl::drawDot(QPainter& p, const QRectF& rect, int, bool current) {
  p.setPen(Qt::NoPen);
  p.setBrush(current ? m_currentDot : m_dot);
  p.drawEllipse(rect);
}

void PageControl::endTracking(Touch* touch, TouchEvent*) {
  if (!isTouchInside() || m_pages <= 1) return;
  const double x = touch->locationInView(this).x();
  const int page = x < bounds().center().x() ? m_current.get() - 1 : m_current.get() + 1;
  if (page < 0 || page >= m_pages) return;
  m_current.set(page);
  if (!m_defers) m_displayed = page;
  setNeedsDisplay();
  sendActionsForControlEvents(ValueChanged);
}

QString PageControl::accessibilityValue() const {
  return QStringLiteral("%1/%2").arg(m_current.get() + 1).arg(m_pages);
}

}  // namespace zq::ui
