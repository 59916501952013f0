/*
 * Writes a digit string in Chinese numerals. It walks from the highest digit down, pairing each
 * non-zero digit with the unit of its position and folding runs of zeros, then joins the parts and
 * trims both ends.
 */
#include "pay/Order.h"

#include <QStringList>

namespace zq {

QString chineseCharacterConvertFromArebicNumStr(const QString& arebicNumStr) {
  static const QString kDigits = QStringLiteral("零一二三四五六七八九");
  // Units by position from the last digit leftwards.
  static const QStringList kUnits = {QStringLiteral("个"), QStringLiteral("十"), QStringLiteral("百"),
                                     QStringLiteral("千"), QStringLiteral("万"), QStringLiteral("十"),
                                     QStringLiteral("百"), QStringLiteral("千"), QStringLiteral("亿"),
                                     QStringLiteral("十"), QStringLiteral("百"), QStringLiteral("千"),
                                     QStringLiteral("兆")};
  const qsizetype length = arebicNumStr.size();
  if (length == 0 || length > kUnits.size()) return QString();
  for (QChar c : arebicNumStr)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString();
  if (arebicNumStr == QLatin1String("0")) return QStringLiteral("零");

  const QString zero = QStringLiteral("零");
  QStringList parts;
  for (qsizetype i = 0; i < length; ++i) {
    const int digit = arebicNumStr.at(i).unicode() - '0';
    const qsizetype position = length - 1 - i;
    if (digit != 0) {
      parts << QString(kDigits.at(digit)) + kUnits.at(position);
      continue;
    }
    QString part = zero;
    // A zero at position 4 or 8 must still name its group: for "1000000" the pending "零" is
    // dropped and "万" follows "一百", giving "一百万".
    if (position == 4 || position == 8) {
      if (!parts.isEmpty() && parts.last() == zero) parts.removeLast();
      part = kUnits.at(position);
      // "万" right after "亿" would name an empty group of ten-thousands.
      if (position == 4 && !parts.isEmpty() && parts.last().endsWith(QStringLiteral("亿"))) part = zero;
    }
    // Adjacent zeros collapse into one "零", so "1005" reads "一千零五".
    if (parts.isEmpty() || parts.last() != part) parts << part;
  }
  QString result = parts.join(QString());
  // The last character is either the "个" of a non-zero final digit or a trailing "零"; neither is
  // spoken. "10" becomes "一十零", then "一十", and the next step shortens it to "十".
  result.chop(1);
  if (result.startsWith(QStringLiteral("一十"))) result.remove(0, 1);
  return result;
}

}  // namespace zq
