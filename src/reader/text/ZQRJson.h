#pragma once
// Lenient readings of reply values for the reader's records: a value of the wrong type
// reads as empty or 0, never as a failure.
#include <QJsonValue>
#include <QString>

#include "API/ZQReplyValues.h"

namespace zq::zqrjson {

inline qint64 integerOf(const QJsonValue& v) {
  if (v.isDouble()) {
    const double d = v.toDouble();
    if (d >= -9.0e18 && d <= 9.0e18) return static_cast<qint64>(d);
    return 0;
  }
  return replyInteger(v).value_or(0);
}
inline double doubleOf(const QJsonValue& v) {
  if (v.isDouble()) return v.toDouble();
  if (v.isString()) return v.toString().toDouble();
  return 0;
}
// Text as it stands, a number in decimal form; empty for anything else.
inline QString textOf(const QJsonValue& v) {
  const QString t = replyText(v);
  return t.isNull() ? QStringLiteral("") : t;
}

}  // namespace zq::zqrjson
