/*
 * Converts between JSON text and Qt's value tree, and offers a quick byte-level reader for an
 * array holding one string. Parsing and writing both get a bare top-level value past QJsonDocument
 * by wrapping it in a one-element array. The quick reader alternates between copying plain runs
 * and decoding single escapes, and gives up with nothing as soon as the input departs from the one
 * shape it knows. Failures of the two conversions are returned in the result with a reason, while
 * a missing input gives an empty result without an error.
 */
#include "base/JSONParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstring>

namespace zq {

namespace {

bool isJSONBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the run at `p` (at most `n` bytes) that a string copies as it is: up to a
// quote, a backslash or a control character.
qsizetype plainRun(const char* p, qsizetype n) {
  qsizetype i = 0;
  // Eight bytes at a time: a byte is special when it is '"' or '\\', or below 0x20.
  constexpr quint64 kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  // Non-zero exactly when some byte of the word is zero. A borrow can also mark a byte above the
  // zero one, so the result tells that there is a match, not where.
  const auto hasZero = [](quint64 v) { return (v - kOnes) & ~v & kHighs; };
  for (; i + 8 <= n; i += 8) {
    quint64 word;
    // Copied with memcpy because the address may not be aligned for a 64-bit read.
    std::memcpy(&word, p + i, sizeof word);
    // Below 0x20: none of the byte's three high bits is set.
    const quint64 control = hasZero(word & 0xE0E0E0E0E0E0E0E0u);
    if (control | hasZero(word ^ (kOnes * '"')) | hasZero(word ^ (kOnes * '\\'))) break;
  }
  // Finds the exact stopping byte within the word that broke the loop above, and handles the last
  // bytes that do not fill a word.
  while (i < n) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below 0x20.
    const auto c = static_cast<unsigned char>(p[i]);
    if (c == '"' || c == '\\' || c < 0x20) break;
    ++i;
  }
  return i;
}

template <typename T>
JSONResult<T> failure(const QString& reason) {
  return JSONResult<T>{std::nullopt, QString::fromLatin1(kJSONParserError), reason};
}

// Walks arrays and objects recursively and stops at the first number that is not finite. It runs
// before writing because QJsonDocument would put null in place of such a number.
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
  // The bounds test matters for blank text, where the loop has run to the end. Such text takes the
  // wrapped path.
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
  // Wrapping lets some inputs parse that are not one value: an empty text becomes "[]" with no
  // elements, and "1,2" becomes "[1,2]" with two.
  if (array.size() != 1) {
    return failure<QJsonValue>(array.isEmpty() ? QStringLiteral("no value") : QStringLiteral("garbage at the end"));
  }
  return {array.first(), {}, {}};
}

std::optional<QByteArray> soleTextOfJSONArray(QByteArrayView utf8) {
  const char* p = utf8.data();
  const qsizetype n = utf8.size();
  qsizetype i = 0;
  const auto skipBlanks = [&] {
    while (i < n && isJSONBlank(p[i])) ++i;
  };
  skipBlanks();
  if (i >= n || p[i] != '[') return std::nullopt;
  ++i;
  skipBlanks();
  if (i >= n || p[i] != '"') return std::nullopt;
  ++i;
  // The text is never longer than its escaped form.
  QByteArray out(n - i, Qt::Uninitialized);
  char* o = out.data();
  for (;;) {
    const qsizetype run = plainRun(p + i, n - i);
    std::memcpy(o, p + i, size_t(run));
    o += run;
    i += run;
    if (i >= n) return std::nullopt;  // no closing quote
    const char c = p[i++];
    if (c == '"') break;
    if (c != '\\') return std::nullopt;  // a control character inside the string
    if (i >= n) return std::nullopt;
    switch (p[i++]) {
      case '"': *o++ = '"'; break;
      case '\\': *o++ = '\\'; break;
      case '/': *o++ = '/'; break;
      case 'b': *o++ = '\b'; break;
      case 'f': *o++ = '\f'; break;
      case 'n': *o++ = '\n'; break;
      case 'r': *o++ = '\r'; break;
      case 't': *o++ = '\t'; break;
      case 'u': {
        // All four digits must be present before the loop reads them.
        if (n - i < 4) return std::nullopt;
        int u = 0;
        for (int k = 0; k < 4; ++k) {
          const int d = hexDigit(p[i + k]);
          if (d < 0) return std::nullopt;
          u = u * 16 + d;
        }
        i += 4;
        // Surrogate code units have no UTF-8 form of their own.
        if (u >= 0xD800 && u <= 0xDFFF) return std::nullopt;
        // Picks the shortest UTF-8 form: 00e9 becomes the two bytes C3 A9, 20ac the three bytes E2
        // 82 AC.
        if (u < 0x80) {
          *o++ = char(u);
        } else if (u < 0x800) {
          *o++ = char(0xC0 | (u >> 6));
          *o++ = char(0x80 | (u & 0x3F));
        } else {
          *o++ = char(0xE0 | (u >> 12));
          *o++ = char(0x80 | ((u >> 6) & 0x3F));
          *o++ = char(0x80 | (u & 0x3F));
        }
        break;
      }
      default: return std::nullopt;
    }
  }
  skipBlanks();
  // A second element ends the attempt here, at its comma.
  if (i >= n || p[i] != ']') return std::nullopt;
  ++i;
  skipBlanks();
  if (i != n) return std::nullopt;
  // Cuts the unused tail, which was never initialized.
  out.truncate(o - out.constData());
  // The bytes copied as they are must be UTF-8 (the escapes wrote well-formed sequences).
  if (!QByteArrayView(out).isValidUtf8()) return std::nullopt;
  return out;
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
  // A QJsonDocument root must be an array or object, so true is written as the six bytes "[true]",
  // of which the middle four are kept.
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  // Strip the brackets of the one-element array.
  return {QString::fromUtf8(array.mid(1, array.size() - 2)), {}, {}};
}

}  // namespace zq
