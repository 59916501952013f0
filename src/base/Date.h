#pragma once
// Times shown in lists and the player: minutes and seconds, relative-time texts ("刚刚",
// "3分钟前", ...), day texts, rounded durations, and date texts to and from seconds since
// 1970. Formatting uses the Chinese (China) locale and the device's local time zone; the
// current time is the foundation clock's.
#include <QString>

namespace zq {

// "%02d:%02d" of whole minutes and seconds; minutes do not wrap into hours (4503 → 75:03).
QString formatSecondsToString(double seconds);
// The day text of a moment: "" before 2000, "M月d日" in this year or later (or when
// `hideYear`), else "yyyy-M-d".
QString formatSecondsToDate(double secondsSince1970, bool hideYear);
QString formatSecondsToStringWithformat(const QString& pattern, double secondsSince1970);
// Appends the "yyyy-MM-dd HH:mm:ss" text of a moment, as formatSecondsToStringWithformat
// gives it, written digit by digit (for texts made of many moments).
void appendDateTimeText(QString& out, double secondsSince1970);
// Seconds since 1970 of `text` read with `pattern` in local time, or 0 when it does not parse.
double formatStringToSecondsWithformat(const QString& text, const QString& pattern);

// "刚刚", "N秒前", "N分钟前", "N小时前", "N天前", then the day text. Within a minute of now
// it tells MinuteTurn that the text counts seconds (a timed label then moves each second).
QString autoBeforeTimeStringFormatFromSeconds(double secondsSince1970, bool hideYear = false);
// The same for a "yyyy-MM-dd HH:mm:ss" text.
QString autoBeforeTimeStringFormatFromDateString(const QString& dateText);
// "今天 HH:mm" today, "MM-dd HH:mm" this year, else "yyyy-MM-dd HH:mm".
QString autoMonthAndDayStringFormatFromSeconds(double secondsSince1970);
// "N天", "N小时" or "N分钟", rounded at the half of the next smaller unit.
QString formatStringWithInterval(double seconds);

}  // namespace zq
