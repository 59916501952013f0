/*
 * Turns a variant into its request text and escapes text for URLs. canonicalValueText() picks the
 * form by the variant's type; appendCanonicalValueText() must yield the same characters, so a
 * change to one has to be made in the other. Escaping is a separate step on finished text: neither
 * value function does it.
 */
#include "platform/foundation/ValueText.h"

#include <QLocale>
#include <QVariant>
#include <charconv>
#include <cmath>

namespace zq {

QString canonicalValueText(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::Long: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::Char: case QMetaType::SChar:
      return QString::number(value.toLongLong());
    case QMetaType::UInt: case QMetaType::ULong: case QMetaType::ULongLong: case QMetaType::UShort:
    case QMetaType::UChar:
      // Unsigned types need their own branch: 18446744073709551615 read as a signed number would
      // come out as -1.
      return QString::number(value.toULongLong());
    case QMetaType::Double: case QMetaType::Float: {
      const double d = value.toDouble();
      // Whole numbers that fit exactly are written without a decimal point or exponent.
      if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0) {
        // 3.0 becomes 3 and -0.0 becomes 0. The bound is 2^53, far inside the range of qint64, so
        // the cast cannot overflow.
        return QString::number(qint64(d));
      }
      return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default: return value.toString();
  }
}

void appendCanonicalValueText(QString& out, const QVariant& value) {
  // The longest integers, -9223372036854775808 and 18446744073709551615, take 20 characters each,
  // so to_chars cannot run out of room and its error code needs no check.
  char digits[24];
  std::to_chars_result written{};
  switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::Long: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::Char: case QMetaType::SChar:
      written = std::to_chars(digits, digits + sizeof digits, value.toLongLong());
      break;
    case QMetaType::UInt: case QMetaType::ULong: case QMetaType::ULongLong: case QMetaType::UShort:
    case QMetaType::UChar:
      written = std::to_chars(digits, digits + sizeof digits, value.toULongLong());
      break;
    case QMetaType::QString:
      // The type case makes this cast valid: constData() points at the QString itself, which is
      // appended without a temporary copy.
      out += *static_cast<const QString*>(value.constData());
      return;
    default:
      out += canonicalValueText(value);
      return;
  }
  out += QLatin1StringView(digits, written.ptr - digits);
}

QString percentEscape(const QString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  const QByteArray utf8 = text.toUtf8();
  QString out;
  out.reserve(utf8.size() * 3);
  for (const char ch : utf8) {
    // Where char is signed, bytes from 0x80 up are negative and would index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += QChar(c);
    } else {
      // One character may give several escapes: "é" is the bytes C3 A9 and becomes %C3%A9. A space
      // becomes %20, not a plus sign.
      out += QChar('%');
      out += QChar(kHex[c >> 4]);
      out += QChar(kHex[c & 0xF]);
    }
  }
  return out;
}

}  // namespace zq
