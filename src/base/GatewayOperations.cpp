#include "base/GatewayOperations.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "base/URLString.h"
#include "platform/foundation/ValueText.h"

namespace zq {

namespace {

bool addsParameters(const QString& text) {
  for (const QChar c : text) {
    if (c == QLatin1Char('&') || c == QLatin1Char('=') || c == QLatin1Char('?') || c == QLatin1Char('#')) return true;
  }
  return false;
}

}  // namespace

std::optional<QString> gatewayOperationLine(const QString& path, const QVariantMap& params, GatewayValues values) {
  if (values == GatewayValues::Escaped) return createEncodeURLStringWithPath(path, params);
  for (auto it = params.cbegin(); it != params.cend(); ++it) {
    if (addsParameters(canonicalValueText(it.value()))) return std::nullopt;
  }
  return createURLStringWithPath(path, params);
}

QString gatewayOperationsText(const QStringList& lines) {
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lines)).toJson(QJsonDocument::Compact));
}

}  // namespace zq
