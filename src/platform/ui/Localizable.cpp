/*
 * Looks a key up in a JSON table of languages that is parsed on the first call and then kept, so a
 * missing file is reported once and later calls return their keys.
 */
#include "platform/ui/Localizable.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace zq::ui {

namespace {
const QJsonObject& table() {
  static const QJsonObject t = [] {
    QFile f(zq::Paths::resource(QStringLiteral("localizable.json")));
    if (!f.open(QIODevice::ReadOnly)) {
      zq::reportMisuse("ui", QStringLiteral("localizable.json missing from the resources"));
      return QJsonObject();
    }
    return QJsonDocument::fromJson(f.readAll()).object();
  }();
  return t;
}
}  // namespace

QString localizedSystemString(const QString& key) {
  const QString locale = zq::Device::profile().locale;
  QJsonObject lang = table().value(locale).toObject();
  // With no entry for pt_BR, or an empty one, the part before the underscore, pt, is tried.
  if (lang.isEmpty()) lang = table().value(locale.section(QLatin1Char('_'), 0, 0)).toObject();
  const QString v = lang.value(key).toString();
  return v.isEmpty() ? key : v;
}

}  // namespace zq::ui
