#pragma once
// Date texts in "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd") in the device's local time.
#include <QString>

class QDateTime;

namespace zq {

QString stringForDate(const QDateTime& date);
// Unit 0: "yyyy-MM-dd HH:mm:ss"; unit 1: "yyyy-MM-dd"; other units as unit 0.
QString stringForDateWithUnit(const QDateTime& date, int unit);
QString stringForNowDate();
QString stringForNowDateWithUnit(int unit);
// True when both texts parse and `text` is strictly later than `other`.
bool isStringDateLaterThanString(const QString& text, const QString& other);

}  // namespace zq
