#pragma once
// Builds JSON values for the parser tests from text: any JSON value, scalars included.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace zq::test {

inline QJsonValue json(const char* text) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text + "]", &error);
  if (error.error != QJsonParseError::NoError) qFatal("bad fixture: %s", text);
  return doc.array().at(0);
}

// The values that are not an object: every parser must turn these down without a record.
inline QList<QJsonValue> nonObjects() {
  return {QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Null), json("[1, 2]"),
          json("\"text\""), json("42"), json("true")};
}

}  // namespace zq::test
