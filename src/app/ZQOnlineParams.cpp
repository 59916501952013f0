#include "app/ZQOnlineParams.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "platform/foundation/Paths.h"

namespace zq {

namespace {

ZQOnlineParams::Source& source() {
  static ZQOnlineParams::Source s;
  return s;
}

// Until the analytics service is wired in: the parameters in <library>/online_parameters.json.
std::optional<QString> fromLocalFile(const QString& key) {
  const auto bytes = files::readAll(Paths::library() + QStringLiteral("/online_parameters.json"));
  if (!bytes) return std::nullopt;
  const QJsonValue v = QJsonDocument::fromJson(*bytes).object().value(key);
  if (v.isString()) return v.toString();
  if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
  if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return std::nullopt;
}

}  // namespace

std::optional<QString> ZQOnlineParams::value(const QString& key) {
  if (source()) return source()(key);
  return fromLocalFile(key);
}

void ZQOnlineParams::setSource(Source s) { source() = std::move(s); }

}  // namespace zq
