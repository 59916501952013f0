#pragma once
// The readings through which the reply parsers turn members of a JSON object into record
// fields. A missing member and JSON null both read as absent: 0 for numbers, a null
// QString for text (an absent text), which the records' setters may replace by their
// defaults. Every id is read at 64 bits.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <optional>

namespace zq::read {

// Signed 32-bit reading widened into a 64-bit field: a number loses its fraction toward zero
// and keeps its low 32 bits; a text gives its leading decimal number held to the 32-bit range.
qint64 int32(const QJsonObject& object, QLatin1String key);
// The same at 64 bits (numbers saturate outside the range).
qint64 int64(const QJsonObject& object, QLatin1String key);
quint64 uint64(const QJsonObject& object, QLatin1String key);
// A number, or a text's leading decimal number.
double real(const QJsonObject& object, QLatin1String key);
// Read as a double, then truncated toward zero.
qint64 realToInt64(const QJsonObject& object, QLatin1String key);
// A string member as it is; any other kind reads as absent (a null QString).
QString text(const QJsonObject& object, QLatin1String key);
// Like text(), but a number or boolean is kept as its decimal text (12, 2.5, 1) so that a
// field whose users read it as a number still carries the value.
QString textOrNumber(const QJsonObject& object, QLatin1String key);
// A date text read with `pattern` (for example "yyyy-MM-dd HH:mm:ss") in the device's local
// time zone, as seconds since 1970; a text that does not match gives 0; a member that is
// absent or not a text gives the current time.
double date(const QJsonObject& object, QLatin1String key, const QString& pattern);

// The current time in seconds since 1970, from the app's clock.
double nowSeconds();

// The value as an object, or nullopt when it is absent or of another kind.
std::optional<QJsonObject> object(const QJsonValue& value);
// The member `key` as an array, or nullopt when it is missing, null or of another kind.
std::optional<QJsonArray> array(const QJsonObject& object, QLatin1String key);

}  // namespace zq::read
