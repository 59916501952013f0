#pragma once
// The "operations" argument of the service's gateway: one line for each carried call (its
// path, "?" and its parameters sorted by key, as in URLString.h), written as a compact JSON
// array in the calls' order, so that no path or value can break the list apart.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zq {

enum class GatewayValues {
  // Values percent-escaped (the app's batch calls).
  Escaped,
  // Values as they are (the reader's gateway calls); a value holding "&", "=", "?" or "#"
  // would read back as parameters of its own, so such a line is refused.
  Plain,
};

// The operation line of one call; none when `path` is null or a plain value is refused.
std::optional<QString> gatewayOperationLine(const QString& path, const QVariantMap& params, GatewayValues values);
// The JSON array of `lines`, compact.
QString gatewayOperationsText(const QStringList& lines);

}  // namespace zq
