/*
 * Reads numbers and texts leniently from JSON values and counts the integer reads in a
 * process-wide atomic counter.
 */
#include "API/ZQReplyValues.h"

#include <atomic>
#include <cmath>

namespace zq {

namespace {
std::atomic<qint64> s_replyIntegerReads{0};
}  // namespace

qint64 replyIntegerReadCount() { return s_replyIntegerReads.load(std::memory_order_relaxed); }

std::optional<qint64> replyInteger(const QJsonValue& value) {
  s_replyIntegerReads.fetch_add(1, std::memory_order_relaxed);
  if (value.isDouble()) {
    const double d = value.toDouble();
    // The limit lies just under 2^63 (about 9.223e18), so the cast below cannot overflow: 3.0
    // gives 3, while 3.5 and 9.21e18 give none.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.2e18) return std::nullopt;
    return qint64(d);
  }
  if (value.isString()) {
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    if (ok) return n;
  }
  return std::nullopt;
}

QString replyText(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
  return QString();
}

}  // namespace zq
