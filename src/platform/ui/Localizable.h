#pragma once
// The view layer's own button texts ("Delete", "Cancel", …) in the device profile's
// language, read from resources/localizable.json; the key itself when none is found.
#include <QString>

namespace zq::ui {

QString localizedSystemString(const QString& key);

}  // namespace zq::ui
