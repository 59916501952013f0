/*
 * Turns members of a JSON object into plain values for the record parsers, with a fallback value
 * in place of an error. The number readings hand the member to ReplyValue, which does the
 * conversion; the text, object and array readings check the JSON kind themselves and answer absent
 * for another kind. A caller therefore cannot tell a missing number from a real 0.
 */
#include "models/ReplyReading.h"

#include "base/Date.h"

#include "base/InternalNullExtention.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ValueText.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace zq::read {

qint64 int32(const QJsonObject& object, QLatin1String key) {
  return ReplyValue(object.value(key)).intValue();
}

qint64 int64(const QJsonObject& object, QLatin1String key) {
  return ReplyValue(object.value(key)).longLongValue();
}

quint64 uint64(const QJsonObject& object, QLatin1String key) {
  return ReplyValue(object.value(key)).unsignedLongLongValue();
}

double real(const QJsonObject& object, QLatin1String key) {
  return ReplyValue(object.value(key)).doubleValue();
}

qint64 realToInt64(const QJsonObject& object, QLatin1String key) {
  const double d = real(object, key);
  if (std::isnan(d)) return 0;
  // As a double this constant rounds up to 2^63, one past the largest qint64, so >= also stops
  // 2^63 itself, whose cast would be undefined. NaN is handled first because it would fail both
  // comparisons and reach the cast. For example 1e19 gives the maximum and -2.7 gives -2.
  if (d >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(std::trunc(d));
}

QString text(const QJsonObject& object, QLatin1String key) {
  const QJsonValue v = object.value(key);
  return v.isString() ? v.toString() : QString();
}

QString textOrNumber(const QJsonObject& object, QLatin1String key) {
  const QJsonValue v = object.value(key);
  if (v.isString()) return v.toString();
  if (v.isDouble() || v.isBool()) return canonicalValueText(v.toVariant());
  return QString();
}

double nowSeconds() { return Clock::current()->nowSeconds(); }

double date(const QJsonObject& object, QLatin1String key, const QString& pattern) {
  const QJsonValue v = object.value(key);
  if (!v.isString()) return nowSeconds();
  return formatStringToSecondsWithformat(v.toString(), pattern);
}

std::optional<QJsonObject> object(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  return value.toObject();
}

std::optional<QJsonArray> array(const QJsonObject& object, QLatin1String key) {
  const QJsonValue v = object.value(key);
  if (!v.isArray()) return std::nullopt;
  return v.toArray();
}

}  // namespace zq::read
