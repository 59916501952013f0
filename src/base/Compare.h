#pragma once
// Dates from "yyyy-MM-dd HH:mm:ss" texts (local time) and their order.
#include <QDateTime>
#include <optional>

namespace zq {

std::optional<QDateTime> dateFromString(const QString& text);
// True when `other` is present and `date` is strictly later.
bool isLaterThanDate(const QDateTime& date, const QDateTime& other);

}  // namespace zq
