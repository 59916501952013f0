#pragma once
// Picks a date (year, month, day wheels) or a time (hour, minute) between a minimum and
// a maximum. A tap above or below the middle of a wheel steps it; each wheel turns round
// within the unit above it (the days of the month shown, the months of the year) and is
// drawn inside the picker's frame only. Value-changed follows user changes only.
#include "platform/ui/Control.h"

#include <QDateTime>

namespace zq::ui {

class DatePicker : public Control {
 public:
  enum class Mode { Date, Time, DateAndTime };
  explicit DatePicker(QObject* parent = nullptr);
  Mode mode() const { return m_mode; }
  void setMode(Mode mode);
  QDateTime date() const { return m_date; }
  // Clamped to [minimum, maximum].
  void setDate(const QDateTime& date, bool animated = false);
  QDateTime minimumDate() const { return m_min; }
  void setMinimumDate(const QDateTime& date);
  QDateTime maximumDate() const { return m_max; }
  void setMaximumDate(const QDateTime& date);
  // The wheels shown, left to right, and the rect of wheel `i`.
  int wheelCount() const;
  QRectF wheelRect(int i) const;
  // Steps wheel `i` by `delta` units (as a tap does), clamped; true when it changed.
  bool stepWheel(int i, int delta);

  QSizeF intrinsicContentSize() const override { return {-1, 216}; }
  void drawRect(QPainter& painter, const QRectF& rect) override;
  void endTracking(Touch* touch, TouchEvent* event) override;
  QString accessibilityValue() const override;

 private:
  QDateTime clamp(const QDateTime& d) const;
  QString wheelText(int i, const QDateTime& d) const;
  QDateTime stepped(int i, const QDateTime& d, int delta) const;
  Mode m_mode = Mode::Date;
  QDateTime m_date, m_min, m_max;
};

}  // namespace zq::ui
