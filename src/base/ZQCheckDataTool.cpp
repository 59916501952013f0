#include "base/ZQCheckDataTool.h"

#include <QRegularExpression>

bool ZQCheckDataTool::baseCheckForRegEx(const QString& pattern, const QString& text) {
  if (text.isNull()) return false;
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::UseUnicodePropertiesOption);
  return re.isValid() && re.match(text).hasMatch();
}

bool ZQCheckDataTool::checkForEmail(const QString& text) {
  return baseCheckForRegEx(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"), text);
}

bool ZQCheckDataTool::checkForMobilePhoneNo(const QString& text) {
  return baseCheckForRegEx(QStringLiteral("^1[34578][0-9]\\d{8}$"), text);
}

bool ZQCheckDataTool::checkForPhoneNo(const QString& text) {
  return baseCheckForRegEx(QStringLiteral("^(\\d{3,4}-)\\d{7,8}$"), text);
}

bool ZQCheckDataTool::checkForIdCard(const QString& text) {
  return baseCheckForRegEx(QStringLiteral("(^[0-9]{15}$)|([0-9]{17}([0-9]|X)$)"), text);
}

bool ZQCheckDataTool::checkForPasswordWithShortest(int shortest, int longest, const QString& password) {
  return baseCheckForRegEx(QStringLiteral("^[a-zA-Z0-9]{%1,%2}+$").arg(shortest).arg(longest), password);
}

bool ZQCheckDataTool::checkForNumberAndCase(const QString& text) {
  return baseCheckForRegEx(QStringLiteral("^[A-Za-z0-9]+$"), text);
}

bool ZQCheckDataTool::checkForLowerCase(const QString& text) { return baseCheckForRegEx(QStringLiteral("^[a-z]+$"), text); }

bool ZQCheckDataTool::checkForUpperCase(const QString& text) { return baseCheckForRegEx(QStringLiteral("^[A-Z]+$"), text); }

bool ZQCheckDataTool::checkForLowerAndUpperCase(const QString& text) {
  return baseCheckForRegEx(QStringLiteral("^[A-Za-z]+$"), text);
}

bool ZQCheckDataTool::checkForSpecialChar(const QString& text) {
  return baseCheckForRegEx(QStringLiteral("[^%&',;=?$\\x22]+"), text);
}

bool ZQCheckDataTool::checkForNumber(const QString& text) { return baseCheckForRegEx(QStringLiteral("^[0-9]*$"), text); }

bool ZQCheckDataTool::checkForNumberWithLength(const QString& length, const QString& text) {
  return baseCheckForRegEx(QStringLiteral("^\\d{%1}$").arg(length), text);
}
