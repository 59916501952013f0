#include "base/ZQAddition.h"

#include "platform/foundation/ValueText.h"

#include <QStringList>

namespace zq {

namespace {

bool isNumber(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Double: case QMetaType::Float:
      return true;
    default: return false;
  }
}

}  // namespace

bool isPureNumberStr(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t cp = text[i].unicode();
    if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (!QChar::isDigit(cp)) return false;
  }
  return true;
}

QString stringByRemoveBlankLins(const QString& text) {
  const QString joined = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
  return joined.isNull() ? QString(QLatin1String("")) : joined;
}

std::optional<QString> componentsUnionStrArray(const QVariantList& array, const QVariant& separator) {
  if (separator.metaType().id() != QMetaType::QString) return std::nullopt;
  QStringList parts;
  for (const QVariant& item : array) {
    if (isNumber(item)) parts.append(canonicalValueText(item));
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(separator.toString());
}

}  // namespace zq
