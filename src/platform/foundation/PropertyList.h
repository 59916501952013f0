#pragma once
// Reads and writes the XML property-list subset: dict, array, string, integer, real,
// true/false, date and data, mapped to QVariant (QVariantMap, QVariantList, QString,
// qint64, double, bool, QDateTime, QByteArray).
#include <QString>
#include <QVariant>
#include <optional>

namespace zq::plist {

// The root value, or nothing (with `error` set) when the text is not a property list.
std::optional<QVariant> parse(const QByteArray& xml, QString* error = nullptr);
std::optional<QVariant> readFile(const QString& path, QString* error = nullptr);

QByteArray serialize(const QVariant& root);
// Atomic write.
bool writeFile(const QString& path, const QVariant& root);

}  // namespace zq::plist
