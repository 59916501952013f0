#pragma once
// Null-tolerant reading of parsed replies. The service sends JSON null wherever it has no
// value, and readers throughout the app treat such a field as text, number, dictionary or
// array without testing it first. A ReplyValue answers every typed accessor for null (and
// for a missing member) with what an empty text, the number 0, an empty dictionary or an
// empty array would answer, whichever first has the operation:
//   text operations -> "" (length 0, equal only to the empty text, no prefix, not found)
//   integer, floating and Boolean value -> 0, 0.0, false
//   count, lookup by key, all keys -> 0, absent, empty list
//   first, last, element by index -> absent
// Numbers and texts answer the numeric accessors as the service's values are meant:
// a number loses its fraction toward zero, a text gives its leading decimal number.
#include <QJsonValue>
#include <QString>
#include <QStringList>

class QLatin1String;

namespace zq {

class ReplyValue {
 public:
  ReplyValue() = default;  // a missing member
  ReplyValue(const QJsonValue& value) : m_value(value) {}  // NOLINT: implicit on purpose

  const QJsonValue& json() const { return m_value; }

  bool isMissing() const { return m_value.isUndefined(); }
  bool isNull() const { return m_value.isNull(); }
  // Missing or JSON null: no value at all.
  bool isAbsent() const { return m_value.isUndefined() || m_value.isNull(); }
  bool isString() const { return m_value.isString(); }
  bool isNumber() const { return m_value.isDouble(); }
  bool isBool() const { return m_value.isBool(); }
  bool isObject() const { return m_value.isObject(); }
  bool isArray() const { return m_value.isArray(); }

  // Text operations: a string answers for itself; everything else as the empty text.
  QString text() const;
  qsizetype length() const;
  bool isEqualToString(const QString& other) const;
  bool hasPrefix(const QString& prefix) const;
  bool hasSuffix(const QString& suffix) const;
  bool containsString(const QString& needle) const;
  // Position of `needle`, or -1 when it is not found (always -1 for an absent value).
  qsizetype indexOf(const QString& needle) const;

  // Numeric values. Numbers lose their fraction toward zero; intValue then keeps the low
  // 32 bits (two's complement), the 64-bit forms saturate outside their range. A text
  // gives its leading decimal number (after blanks, with an optional sign), held to the
  // range of the result; a text without one gives 0. Booleans give 1 and 0.
  int intValue() const;
  qint64 longLongValue() const;
  quint64 unsignedLongLongValue() const;
  double doubleValue() const;
  // A number is true when non-zero; a text when it starts (after blanks, signs and zeros)
  // with Y, y, T, t or a digit 1-9.
  bool boolValue() const;

  // Dictionary and array operations; a value of another kind answers as an empty one.
  qsizetype count() const;
  ReplyValue value(const QString& key) const;
  ReplyValue value(QLatin1String key) const;
  ReplyValue operator[](const QString& key) const { return value(key); }
  QStringList allKeys() const;
  ReplyValue at(qsizetype index) const;
  ReplyValue first() const;
  ReplyValue last() const;

 private:
  QJsonValue m_value{QJsonValue::Undefined};
};

// Leading-number readings of a text, as ReplyValue applies them (exposed for callers that
// hold plain texts). Blanks are spaces, tabs and line breaks.
qint64 leadingInteger(QStringView text, qint64 min, qint64 max);
quint64 leadingUnsigned(QStringView text);
double leadingDouble(QStringView text);

}  // namespace zq
