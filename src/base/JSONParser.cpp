#include "base/JSONParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace zq {

namespace {

template <typename T>
JSONResult<T> failure(const QString& reason) {
  return JSONResult<T>{std::nullopt, QString::fromLatin1(kJSONParserError), reason};
}

bool finiteTree(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Double: return std::isfinite(value.toDouble());
    case QJsonValue::Array: {
      const QJsonArray array = value.toArray();
      for (const QJsonValue& item : array) {
        if (!finiteTree(item)) return false;
      }
      return true;
    }
    case QJsonValue::Object: {
      const QJsonObject object = value.toObject();
      for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!finiteTree(it.value())) return false;
      }
      return true;
    }
    default: return true;
  }
}

}  // namespace

JSONResult<QJsonValue> JSONObject(const QString& text) {
  if (text.isNull()) return {};
  return JSONObject(text.toUtf8());
}

JSONResult<QJsonValue> JSONObject(const QByteArray& utf8) {
  if (utf8.isNull()) return {};
  qsizetype first = 0;
  while (first < utf8.size() && QChar::isSpace(static_cast<unsigned char>(utf8[first]))) ++first;
  const bool container = first < utf8.size() && (utf8[first] == '{' || utf8[first] == '[');

  QJsonParseError error{};
  if (container) {
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) return failure<QJsonValue>(error.errorString());
    return {doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), {}, {}};
  }
  // A bare value: parse it as the only element of an array.
  QByteArray wrapped;
  wrapped.reserve(utf8.size() + 2);
  wrapped.append('[').append(utf8).append(']');
  const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
  if (error.error != QJsonParseError::NoError) return failure<QJsonValue>(error.errorString());
  const QJsonArray array = doc.array();
  if (array.size() != 1) {
    return failure<QJsonValue>(array.isEmpty() ? QStringLiteral("no value") : QStringLiteral("garbage at the end"));
  }
  return {array.first(), {}, {}};
}

JSONResult<QString> stringWithJSONObject(const QJsonValue& value) {
  if (value.isUndefined()) return {};
  if (!finiteTree(value)) return failure<QString>(QStringLiteral("number not representable in JSON"));
  if (value.isObject()) {
    return {QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)), {}, {}};
  }
  if (value.isArray()) {
    return {QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)), {}, {}};
  }
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  // Strip the brackets of the one-element array.
  return {QString::fromUtf8(array.mid(1, array.size() - 2)), {}, {}};
}

}  // namespace zq
