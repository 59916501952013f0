#include "app/ZQRemoteSwitch.h"

#include "app/ZQOnlineParams.h"
#include "platform/foundation/Device.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace zq {

namespace {

// A mask given as an integer or as a text of digits.
std::optional<qint64> maskValue(const QJsonValue& v) {
  if (v.isDouble()) {
    const QVariant exact = v.toVariant();  // keeps integers beyond 2^53 exact
    bool ok = false;
    const qint64 n = exact.toLongLong(&ok);
    if (ok) return n;
    return std::nullopt;
  }
  if (v.isString()) {
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (ok) return n;
  }
  return std::nullopt;
}

}  // namespace

QString ZQRemoteSwitch::appVersionStr() { return Bundle::info().shortVersion; }

QVariantMap ZQRemoteSwitch::controlParas() { return {{QStringLiteral("channel"), QStringLiteral("appStore")}}; }

QVariantMap ZQRemoteSwitch::defaultValueForAppVersions() {
  return {{QStringLiteral("2.4.1"), QVariant::fromValue<quint64>(3)}};
}

qint64 ZQRemoteSwitch::zqRemoteSwitchOnlineValue(bool* found) {
  qint64 result = std::numeric_limits<qint64>::max();
  const auto text = ZQOnlineParams::value(QStringLiteral("zq_remote_switch"));
  if (!text || text->isEmpty()) return result;
  const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
  if (object.isEmpty()) return result;

  const QJsonArray versions = object.value(QLatin1String("appVers")).toArray();
  qsizetype index = -1;
  const QString version = appVersionStr();
  for (qsizetype i = 0; i < versions.size(); ++i) {
    if (versions.at(i).isString() && versions.at(i).toString() == version) {
      index = i;
      break;
    }
  }
  const QVariantMap control = controlParas();
  for (auto it = control.constBegin(); it != control.constEnd(); ++it) {
    const QJsonObject entry = object.value(it.key()).toObject();
    if (entry.isEmpty()) continue;
    const QJsonArray list = entry.value(it.value().toString()).toArray();
    if (index < 0 || index >= list.size()) continue;
    const auto mask = maskValue(list.at(index));
    if (!mask) continue;  // a mask that is not a number says nothing
    result &= *mask;
    if (found) *found = true;
  }
  return result;
}

qint64 ZQRemoteSwitch::zqRemoteSwitchDefaultValue() {
  return defaultValueForAppVersions().value(appVersionStr()).toLongLong();
}

bool ZQRemoteSwitch::isRemoteSwitchOffForType(quint64 bits) {
  bool found = false;
  const qint64 online = zqRemoteSwitchOnlineValue(&found);
  const quint64 mask = quint64(found ? online : zqRemoteSwitchDefaultValue());
  return (mask & bits) != 0;
}

}  // namespace zq
