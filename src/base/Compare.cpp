/*
 * Parses and compares times, turning an invalid QDateTime into an empty optional or a false
 * answer.
 */
#include "base/Compare.h"

namespace zq {

std::optional<QDateTime> dateFromString(const QString& text) {
  QDateTime date = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!date.isValid()) return std::nullopt;
  return date;
}

bool isLaterThanDate(const QDateTime& date, const QDateTime& other) {
  return other.isValid() && date.isValid() && date > other;
}

}  // namespace zq
