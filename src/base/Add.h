#pragma once
// Insert into a dictionary that skips a missing key or value, for building parameters and
// records from optional fields.
#include <QVariantMap>

namespace zq {

// Stores `value` under `key` unless the value is invalid (missing) or the key null.
void addObject(QVariantMap& dictionary, const QVariant& value, const QString& key);

}  // namespace zq
