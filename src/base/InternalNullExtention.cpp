/*
 * Reads one held JSON value as text, number, Boolean, dictionary or array. An accessor tests the
 * kind first and answers a wrong kind with an empty text, zero, false or a missing value. The
 * numeric accessors hand strings to the leading-number readers, which skip blanks, take a sign and
 * stop at the first character that does not fit; JSON numbers go through a 64-bit conversion
 * instead. The text tests build on text() and indexOf(), and first and last on at(). Lookups
 * return a ReplyValue even when nothing is found, so they can be chained through absent members.
 */
#include "base/InternalNullExtention.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace zq {

namespace {

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

qsizetype skipBlanks(QStringView text, qsizetype i) {
  while (i < text.size() && isBlank(text[i])) ++i;
  return i;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A finite double truncated toward zero, saturated to the 64-bit range (NaN gives 0).
qint64 saturatedInt64(double d) {
  // NaN and out-of-range values must be handled before the cast below, which is undefined for
  // them.
  if (std::isnan(d)) return 0;
  d = std::trunc(d);
  // As a double this constant rounds to 2^63, so whatever passes both range tests fits the cast.
  if (d >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(d);
}

// The integer a JSON number holds: exact for integers the parser kept as such (ids beyond
// 2^53 included), truncated toward zero for the others.
qint64 numberAsInt64(const QJsonValue& v) {
  const qint64 exact = v.toInteger(0);
  // Zero is ambiguous here: the number may be 0, or toInteger may have returned its default
  // because the number is no exact integer. Both take the double path: 2.7 gives 0 here and then
  // 2.
  if (exact != 0) return exact;
  return saturatedInt64(v.toDouble());
}

}  // namespace

// The range must include 0, because a negative reading is checked only against min and a positive
// one only against max.
qint64 leadingInteger(QStringView text, qint64 min, qint64 max) {
  qsizetype i = skipBlanks(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // Accumulate as a negative number so that the minimum of the range fits.
  qint64 acc = 0;
  bool saturated = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    const int digit = text[i].unicode() - u'0';
    if (!saturated) {
      // The division truncates toward zero, so this refuses exactly the digits that would pass the
      // minimum. After 922337203685477580 a digit 8 still fits and gives the minimum itself, while
      // 9 saturates.
      if (acc < (std::numeric_limits<qint64>::min() + digit) / 10) {
        saturated = true;
        acc = std::numeric_limits<qint64>::min();
      } else {
        acc = acc * 10 - digit;
      }
    }
  }
  if (negative) return acc < min ? min : acc;
  // The minimum has no positive counterpart in 64 bits, so it must be caught before the negation.
  // "9223372036854775808" gets here without having saturated.
  if (saturated || acc == std::numeric_limits<qint64>::min()) return max;
  const qint64 positive = -acc;
  return positive > max ? max : positive;
}

quint64 leadingUnsigned(QStringView text) {
  qsizetype i = skipBlanks(text, 0);
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    // A minus sign settles the result whatever follows, so "-5" gives 0.
    if (text[i] == u'-') return 0;
    ++i;
  }
  quint64 acc = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    const quint64 digit = quint64(text[i].unicode() - u'0');
    // Tested before multiplying, since unsigned overflow would wrap silently. After
    // 1844674407370955161 a digit 5 gives the maximum exactly, and 6 already saturates.
    if (acc > (std::numeric_limits<quint64>::max() - digit) / 10) return std::numeric_limits<quint64>::max();
    acc = acc * 10 + digit;
  }
  return acc;
}

double leadingDouble(QStringView text) {
  const qsizetype start = skipBlanks(text, 0);
  qsizetype i = start;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  // Counts digits on both sides of the point, so ".5" is a number while "." or a lone sign is not.
  qsizetype digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  // An exponent counts only when it has digits of its own.
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    // Looks ahead with a separate index, leaving i before the "e" unless a digit follows: "3e+"
    // reads as 3, "12e3x" as 12000.
    qsizetype j = i + 1;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  bool ok = false;
  const double d = text.sliced(start, i - start).toString().toDouble(&ok);
  return ok ? d : 0.0;
}

QString ReplyValue::text() const {
  if (m_value.isString()) return m_value.toString();
  return QStringLiteral("");
}

qsizetype ReplyValue::length() const { return m_value.isString() ? m_value.toString().size() : 0; }

// Compares through text(), so an absent value equals the empty text, and the number 5 does not
// equal "5".
bool ReplyValue::isEqualToString(const QString& other) const { return text() == other; }

bool ReplyValue::hasPrefix(const QString& prefix) const {
  // The empty text has no prefix, not even the empty one.
  return !prefix.isEmpty() && text().startsWith(prefix);
}

bool ReplyValue::hasSuffix(const QString& suffix) const {
  return !suffix.isEmpty() && text().endsWith(suffix);
}

bool ReplyValue::containsString(const QString& needle) const { return indexOf(needle) >= 0; }

qsizetype ReplyValue::indexOf(const QString& needle) const {
  // QString finds an empty needle at position 0, so without this test containsString would be true
  // for it.
  if (needle.isEmpty()) return -1;
  return text().indexOf(needle);
}

int ReplyValue::intValue() const {
  if (m_value.isString()) {
    return int(leadingInteger(m_value.toString(), std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max()));
  }
  // Wraps where the string branch clamps: the number 3000000000 gives -1294967296, the text
  // "3000000000" gives 2147483647.
  if (m_value.isDouble()) return int(quint32(quint64(numberAsInt64(m_value)) & 0xffffffffu));
  if (m_value.isBool()) return m_value.toBool() ? 1 : 0;
  return 0;
}

qint64 ReplyValue::longLongValue() const {
  if (m_value.isString()) {
    return leadingInteger(m_value.toString(), std::numeric_limits<qint64>::min(),
                          std::numeric_limits<qint64>::max());
  }
  if (m_value.isDouble()) return numberAsInt64(m_value);
  if (m_value.isBool()) return m_value.toBool() ? 1 : 0;
  return 0;
}

quint64 ReplyValue::unsignedLongLongValue() const {
  if (m_value.isString()) return leadingUnsigned(m_value.toString());
  if (m_value.isDouble()) {
    const double d = m_value.toDouble();
    // Only values from 2^63 up are taken from the double, since qint64 cannot hold them. Smaller
    // ones go through numberAsInt64, which keeps integers beyond 2^53 exact.
    if (d >= 9223372036854775808.0) {
      return d >= 18446744073709551615.0 ? std::numeric_limits<quint64>::max() : quint64(d);
    }
    return quint64(numberAsInt64(m_value));
  }
  if (m_value.isBool()) return m_value.toBool() ? 1 : 0;
  return 0;
}

double ReplyValue::doubleValue() const {
  if (m_value.isString()) return leadingDouble(m_value.toString());
  if (m_value.isDouble()) return m_value.toDouble();
  if (m_value.isBool()) return m_value.toBool() ? 1.0 : 0.0;
  return 0.0;
}

bool ReplyValue::boolValue() const {
  if (m_value.isBool()) return m_value.toBool();
  // Tests the number before any truncation, so 0.5 is true although longLongValue gives 0 for it.
  if (m_value.isDouble()) return m_value.toDouble() != 0.0;
  if (!m_value.isString()) return false;
  const QString s = m_value.toString();
  qsizetype i = skipBlanks(s, 0);
  while (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  while (i < s.size() && s[i] == u'0') ++i;
  if (i >= s.size()) return false;
  // The first character after blanks, signs and zeros decides: " -07" is true through its 7, while
  // "0.5" stops at the point and is false.
  const QChar c = s[i];
  return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

qsizetype ReplyValue::count() const {
  if (m_value.isObject()) return m_value.toObject().size();
  if (m_value.isArray()) return m_value.toArray().size();
  return 0;
}

ReplyValue ReplyValue::value(const QString& key) const {
  if (!m_value.isObject()) return {};
  // QJsonObject returns an undefined value for an unknown key, which becomes a missing ReplyValue,
  // distinct from a member that holds null.
  return ReplyValue(m_value.toObject().value(key));
}

ReplyValue ReplyValue::value(QLatin1String key) const {
  if (!m_value.isObject()) return {};
  return ReplyValue(m_value.toObject().value(key));
}

QStringList ReplyValue::allKeys() const {
  if (!m_value.isObject()) return {};
  return m_value.toObject().keys();
}

ReplyValue ReplyValue::at(qsizetype index) const {
  if (!m_value.isArray()) return {};
  const QJsonArray array = m_value.toArray();
  if (index < 0 || index >= array.size()) return {};
  return ReplyValue(array.at(index));
}

ReplyValue ReplyValue::first() const { return at(0); }

// An empty array gives index -1, which at() turns into a missing value. An object has a count too,
// but at() refuses anything that is not an array.
ReplyValue ReplyValue::last() const { return at(count() - 1); }

}  // namespace zq
