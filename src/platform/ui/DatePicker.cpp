/*
 * Holds one date-time and shows it as a row of wheels, one per unit. A tap goes from endTracking
 * to stepWheel, which computes the neighbour with stepped, clamps it and reports whether anything
 * changed. drawRect uses the same stepped for the rows around the middle, so the picture and the
 * taps agree on how a wheel turns. ValueChanged is sent from endTracking alone, which keeps
 * setters and direct stepWheel calls silent.
 */
#include "platform/ui/DatePicker.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <QTimeZone>
#include <algorithm>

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
  // An invalid bound means no limit on that side.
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
  // When the bounds cross, the one set last wins and drags the other along: a minimum of 10 May
  // over a maximum of 1 May makes both 10 May, and the date follows through clamp.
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

// Wheels: date modes start with year, month, day; time adds hour and minute. Each wheel
// turns round within the unit above it, as a wheel of a real picker does: the days of
// the date's own month (28 to 31 of them), the twelve months, the hours of a day, the
// minutes of an hour; a day past the end of a shorter month settles on its last day.
QDateTime DatePicker::stepped(int i, const QDateTime& d, int delta) const {
  // Units are 0 year, 1 month, 2 day, 3 hour, 4 minute. Time mode has only wheels 0 and 1, so they
  // shift to 3 and 4; wheelText must use the same mapping.
  const int unit = m_mode == Mode::Time ? i + 3 : i;
  // The remainder of a negative number is negative in C++, hence the second addition: -1 of 12
  // gives -1 + 12 = 11.
  const auto wrap = [](int value, int count) { return ((value % count) + count) % count; };
  const QDate day = d.date();
  const QTime time = d.time();
  switch (unit) {
    // Years do not wrap; addYears moves 29 February to 28 February when the new year has no such
    // day.
    case 0: return d.addYears(delta);
    case 1: {
      // Wraps on a zero-based month and keeps the year: December plus 1 gives 12 % 12 = 0, so
      // January of the same year.
      const int month = wrap(day.month() - 1 + delta, 12) + 1;
      const QDate first(day.year(), month, 1);
      // The day is cut to the new month's length, as QDate would be invalid otherwise: 31 January
      // stepped by 1 becomes 28 February in a common year.
      return QDateTime(QDate(day.year(), month, std::min(day.day(), first.daysInMonth())), time, d.timeZone());
    }
    case 2: {
      const int days = day.daysInMonth();
      return QDateTime(QDate(day.year(), day.month(), wrap(day.day() - 1 + delta, days) + 1), time, d.timeZone());
    }
    case 3: return QDateTime(day, QTime(wrap(time.hour() + delta, 24), time.minute(), time.second(), time.msec()), d.timeZone());
    default: return QDateTime(day, QTime(time.hour(), wrap(time.minute() + delta, 60), time.second(), time.msec()), d.timeZone());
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
  // A step that clamping undoes counts as no change, so a tap against a bound sends no
  // ValueChanged.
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
  // The wheels turn inside the picker's frame: rows beyond it are cut at its edges.
  p.save();
  p.setClipRect(rect, Qt::IntersectClip);
  p.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 0.5));
  p.drawLine(QPointF(rect.left(), mid - rowH / 2), QPointF(rect.right(), mid - rowH / 2));
  p.drawLine(QPointF(rect.left(), mid + rowH / 2), QPointF(rect.right(), mid + rowH / 2));
  for (int i = 0; i < wheelCount(); ++i) {
    const QRectF w = wheelRect(i);
    for (int k = -2; k <= 2; ++k) {
      // Left unclamped on purpose of the test below: rows past a bound still show their own value,
      // in the palest ink.
      const QDateTime d = stepped(i, m_date, k);
      const bool outside = (m_min.isValid() && d < m_min) || (m_max.isValid() && d > m_max);
      QColor ink = k == 0 ? QColor(Qt::black) : QColor(0xaa, 0xaa, 0xaa);
      if (outside) ink = QColor(0xdd, 0xdd, 0xdd);
      const QString text = wheelText(i, d);
      const QSizeF s = m.singleLineSize(text, font);
      m.drawText(p, text, font, ink, QPointF(w.center().x() - s.width() / 2, mid + k * rowH - s.height() / 2));
    }
  }
  p.restore();
}

void DatePicker::endTracking(Touch* touch, TouchEvent*) {
  if (!isTouchInside()) return;
  const QPointF at = touch->locationInView(this);
  for (int i = 0; i < wheelCount(); ++i) {
    const QRectF w = wheelRect(i);
    // The right edge is excluded, so a tap on the line between two wheels belongs to the right
    // one.
    if (at.x() < w.left() || at.x() >= w.right()) continue;
    const double dy = at.y() - w.center().y();
    // Half of the 36-point row drawn in drawRect: a tap on the middle row changes nothing.
    if (std::abs(dy) < 18) return;
    // The distance does not count: a tap two rows below the middle steps by 1, just like one on
    // the next row.
    if (stepWheel(i, dy > 0 ? 1 : -1)) sendActionsForControlEvents(ValueChanged);
    return;
  }
}

QString DatePicker::accessibilityValue() const { return m_date.toString(Qt::ISODate); }

}  // namespace zq::ui
