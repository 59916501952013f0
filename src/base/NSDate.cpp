/*
 * Turns dates into local-time text and compares two such texts. The formatting functions all end
 * in stringForDateWithUnit, and the "now" variants read the time from the shared Clock.
 */
#include "base/NSDate.h"

#include "base/Compare.h"
#include "platform/foundation/Clock.h"

#include <QDateTime>
#include <QLocale>

namespace zq {

namespace {

const QString& longPattern() {
  static const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  return pattern;
}

}  // namespace

QString stringForDate(const QDateTime& date) { return stringForDateWithUnit(date, 0); }

QString stringForDateWithUnit(const QDateTime& date, int unit) {
  // An invalid date gives a null string, not a placeholder text.
  if (!date.isValid()) return QString();
  return QLocale().toString(date.toLocalTime(), unit == 1 ? QStringLiteral("yyyy-MM-dd") : longPattern());
}

QString stringForNowDate() { return stringForDate(Clock::current()->now()); }
QString stringForNowDateWithUnit(int unit) { return stringForDateWithUnit(Clock::current()->now(), unit); }

bool isStringDateLaterThanString(const QString& text, const QString& other) {
  const std::optional<QDateTime> a = dateFromString(text);
  const std::optional<QDateTime> b = dateFromString(other);
  // False also covers a text that does not parse, so it does not prove "earlier or equal".
  return a && b && *a > *b;
}

}  // namespace zq
