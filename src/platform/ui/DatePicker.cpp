#include "platform/ui/DatePicker.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>

namespace zq::ui {

DatePicker::DatePicker(QObject* parent) : Control(parent), m_date(Clock::current()->now()) {
  setOpaque(false);
  setFrame(QRectF(0, 0, 320, 216));
}

void DatePicker::setMode(Mode mode) {
  m_mode = mode;
  setNeedsDisplay();
}

QDateTime DatePicker::clamp(const QDateTime& d) const {
  if (m_min.isValid() && d < m_min) return m_min;
  if (m_max.isValid() && d > m_max) return m_max;
  return d;
}

void DatePicker::setDate(const QDateTime& date, bool) {
  if (!date.isValid()) return;
  m_date = clamp(date);
  setNeedsDisplay();
}

void DatePicker::setMinimumDate(const QDateTime& date) {
  m_min = date;
  if (m_min.isValid() && m_max.isValid() && m_max < m_min) m_max = m_min;
  m_date = clamp(m_date);
  setNeedsDisplay();
}

void DatePicker::setMaximumDate(const QDateTime& date) {
  m_max = date;
  if (m_min.isValid() && m_max.isValid() && m_min > m_max) m_min = m_max;
  m_date = clamp(m_date);
  setNeedsDisplay();
}

int DatePicker::wheelCount() const {
  switch (m_mode) {
    case Mode::Date: return 3;
    case Mode::Time: return 2;
    case Mode::DateAndTime: return 5;
  }
  return 3;
}

QRectF DatePicker::wheelRect(int i) const {
  const QRectF b = bounds();
  const double w = b.width() / wheelCount();
  return QRectF(b.x() + i * w, b.y(), w, b.height());
}

// Wheels: date modes start with year, month, day; time adds hour and minute.
QDateTime DatePicker::stepped(int i, const QDateTime& d, int delta) const {
  const int unit = m_mode == Mode::Time ? i + 3 : i;
  switch (unit) {
    case 0: return d.addYears(delta);
    case 1: return d.addMonths(delta);
    case 2: return d.addDays(delta);
    case 3: return d.addSecs(3600LL * delta);
    default: return d.addSecs(60LL * delta);
  }
}

QString DatePicker::wheelText(int i, const QDateTime& d) const {
  const int unit = m_mode == Mode::Time ? i + 3 : i;
  switch (unit) {
    case 0: return QString::number(d.date().year());
    case 1: return QString::number(d.date().month());
    case 2: return QString::number(d.date().day());
    case 3: return QStringLiteral("%1").arg(d.time().hour(), 2, 10, QLatin1Char('0'));
    default: return QStringLiteral("%1").arg(d.time().minute(), 2, 10, QLatin1Char('0'));
  }
}

bool DatePicker::stepWheel(int i, int delta) {
  if (i < 0 || i >= wheelCount()) return false;
  const QDateTime next = clamp(stepped(i, m_date, delta));
  if (next == m_date) return false;
  m_date = next;
  setNeedsDisplay();
  return true;
}

void DatePicker::drawRect(QPainter& p, const QRectF& rect) {
  auto& m = TextMetrics::shared();
  const QFont font = m.font(21);
  const double rowH = 36;
  const double mid = rect.center().y();
  p.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 0.5));
  p.drawLine(QPointF(rect.left(), mid - rowH / 2), QPointF(rect.right(), mid - rowH / 2));
  p.drawLine(QPointF(rect.left(), mid + rowH / 2), QPointF(rect.right(), mid + rowH / 2));
  for (int i = 0; i < wheelCount(); ++i) {
    const QRectF w = wheelRect(i);
    for (int k = -2; k <= 2; ++k) {
      const QDateTime d = stepped(i, m_date, k);
      const bool outside = (m_min.isValid() && d < m_min) || (m_max.isValid() && d > m_max);
      QColor ink = k == 0 ? QColor(Qt::black) : QColor(0xaa, 0xaa, 0xaa);
      if (outside) ink = QColor(0xdd, 0xdd, 0xdd);
      const QString text = wheelText(i, d);
      const QSizeF s = m.singleLineSize(text, font);
      m.drawText(p, text, font, ink, QPointF(w.center().x() - s.width() / 2, mid + k * rowH - s.height() / 2));
    }
  }
}

void DatePicker::endTracking(Touch* touch, TouchEvent*) {
  if (!isTouchInside()) return;
  const QPointF at = touch->locationInView(this);
  for (int i = 0; i < wheelCount(); ++i) {
    const QRectF w = wheelRect(i);
    if (at.x() < w.left() || at.x() >= w.right()) continue;
    const double dy = at.y() - w.center().y();
    if (std::abs(dy) < 18) return;
    if (stepWheel(i, dy > 0 ? 1 : -1)) sendActionsForControlEvents(ValueChanged);
    return;
  }
}

QString DatePicker::accessibilityValue() const { return m_date.toString(Qt::ISODate); }

}  // namespace zq::ui
