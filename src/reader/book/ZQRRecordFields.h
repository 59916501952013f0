#pragma once
// How the reader's book records copy one reply member into a field: only when the member
// holds a value, and only a value that reads as the field's kind (a text, or a number kept
// as its decimal text; an integer from a number or a numeric text). A null, an object or
// a list under a key leaves the field as it was.
#include <QJsonObject>
#include <QString>

#include "base/InternalNullExtention.h"
#include "models/ReplyReading.h"
#include "platform/foundation/ValueText.h"

namespace zq::rrecord {

inline bool holdsValue(const QJsonObject& dict, QLatin1String key) {
  const QJsonValue v = dict.value(key);
  return !v.isUndefined() && !v.isNull();
}

// One lookup of the member: a record copies several fields of every book of a page.
inline void copyText(const QJsonObject& dict, QLatin1String key, QString& field) {
  const QJsonValue v = dict.value(key);
  QString text;
  if (v.isString())
    text = v.toString();
  else if (v.isDouble() || v.isBool())
    text = canonicalValueText(v.toVariant());
  if (!text.isNull()) field = text;
}

inline void copyInteger(const QJsonObject& dict, QLatin1String key, qint64& field) {
  const QJsonValue v = dict.value(key);
  if (v.isDouble() || v.isString()) field = ReplyValue(v).longLongValue();
}

}  // namespace zq::rrecord
