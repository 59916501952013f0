/*
 * Converts between a download record and the comma-separated task id that identifies its transfer
 * job. Reading an id back restores only the three numbers, so the remaining fields of the new
 * record hold their defaults.
 */
#include "models/ZQDownloadItem.h"

#include <QStringList>
#include <limits>

namespace zq {

namespace {

// Reads a decimal integer from the start of `piece` the way the C library does: leading
// blanks, an optional sign, then digits up to the first other character.
qint64 leadingInteger(const QString& piece) {
  int i = 0;
  const int n = piece.size();
  while (i < n && (piece[i] == QLatin1Char(' ') || piece[i] == QLatin1Char('\t') || piece[i] == QLatin1Char('\n') ||
                   piece[i] == QLatin1Char('\r') || piece[i] == QLatin1Char('\v') || piece[i] == QLatin1Char('\f'))) {
    ++i;
  }
  bool negative = false;
  if (i < n && (piece[i] == QLatin1Char('+') || piece[i] == QLatin1Char('-'))) {
    negative = piece[i] == QLatin1Char('-');
    ++i;
  }
  quint64 value = 0;
  constexpr quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max());
  bool overflow = false;
  for (; i < n && piece[i] >= QLatin1Char('0') && piece[i] <= QLatin1Char('9'); ++i) {
    const quint64 digit = static_cast<quint64>(piece[i].unicode() - '0');
    // The magnitude may grow to limit + 1, which is 2^63, because the smallest qint64 needs it.
    // The test runs before the multiplication, so value itself never wraps; once overflow is set,
    // the remaining digits are only skipped.
    if (value > (limit + 1 - digit) / 10) overflow = true;
    if (!overflow) value = value * 10 + digit;
  }
  // A magnitude of exactly 2^63 fits only with a minus sign; without one the result is clamped to
  // the maximum.
  if (overflow || value > limit + (negative ? 1 : 0)) {
    return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
  }
  // 2^63 has no positive qint64 counterpart to negate, so the minimum is returned directly.
  if (negative) return value == limit + 1 ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(value);
  return static_cast<qint64>(value);
}

}  // namespace

QString ZQDownloadItem::getTaskId() const {
  return QStringLiteral("%1,%2,%3").arg(dId).arg(dEntityId).arg(entityType);
}

std::shared_ptr<ZQDownloadItem> ZQDownloadItem::downloadWithTaskId(const QString& taskId) {
  auto item = std::make_shared<ZQDownloadItem>();
  const QStringList pieces = taskId.split(QLatin1Char(','));
  // The id "7,42" gives dId 7, dEntityId 42 and entityType 0; pieces after the third are ignored.
  if (pieces.size() > 0) item->dId = leadingInteger(pieces[0]);
  if (pieces.size() > 1) item->dEntityId = leadingInteger(pieces[1]);
  if (pieces.size() > 2) item->entityType = leadingInteger(pieces[2]);
  return item;
}

}  // namespace zq
