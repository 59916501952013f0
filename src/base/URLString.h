#pragma once
// The canonical request string: path, "?", then the parameters as key=value pairs sorted
// by key (code-point order, case-sensitive) and joined by "&". The server recomputes the
// request signature from it, so every byte counts.
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zq {

// Values unescaped. Nothing when `path` is null.
std::optional<QString> createURLStringWithPath(const QString& path, const QVariantMap& params);
// Values percent-escaped (UTF-8; all but ASCII letters, digits and "-._~"); keys as they are.
std::optional<QString> createEncodeURLStringWithPath(const QString& path, const QVariantMap& params);

}  // namespace zq
